// The methods compared (?compare): the array programs run over counts that
// the teacher chooses, several runs a count, each run the real program of
// the page given its count and Enter (compare/runs.js), its C and M figures read
// from its transcript; each count's median, lowest and highest in a table
// and in plots against the count; listsort's merge passes likewise. What
// is done is kept for the browser's tab (sessionStorage), so that stopping,
// leaving and coming back, or switching the language, loses none of it;
// a run's transcript is shown again by running it once more with its count
// and its time of day, which draw the same values. This is the view: the
// figures themselves are compare/figures.js's, what the tab keeps
// compare/state.js's.
import { Terminal } from "../vendor/xterm.js";
import { download, fetchOk } from "../shared/files.js";
import { canSuspend } from "../host/host.js";
import { loadPlotting, Plot, styleOf } from "./plot.js";
import { arrayFigures, mergePasses, nextTask, runWithCount } from "./runs.js";
import { defaults, Field, parseCounts, parseRuns } from "./fields.js";
import { arrayCsv, arrayRows, arraySeries, figures, groupKey, inputOf, jobsOf, listCsv, listRows, listSeries, plotKey, spreadText } from "./figures.js";
import { answers, inputKinds } from "../shared/input.js";
import { keptState, kept, programKinds, RunClock, runKey, stateToKeep } from "./state.js";
import { FigureTable, runButtons, timeText } from "./tables.js";
import { pageTexts } from "../shared/texts.js";

const text = pageTexts();
const element = (id) => document.getElementById(id);
const figureName = ({ sort, counter }) => text.figure(counter.toUpperCase(), sort);

// A plot in a figure of its own in `box`, with a button that downloads it
// as `fileName`.
function makePlot(box, { id, title, yTitle, fileName, fontSize }) {
  const figure = document.createElement("figure");
  figure.className = "plot";
  const frame = document.createElement("div");
  frame.className = "plot-frame";
  const canvas = document.createElement("canvas");
  canvas.id = id;
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", text.plotLabel(title));
  figure.setAttribute("aria-label", text.plotLabel(title));
  frame.append(canvas);
  const caption = document.createElement("figcaption");
  const save = document.createElement("button");
  save.type = "button";
  save.textContent = text.downloadImage;
  save.setAttribute("aria-label", text.downloadImageOf(title));
  caption.append(save);
  figure.append(frame, caption);
  box.append(figure);
  const plot = new Plot(canvas, { title, xTitle: text.count, yTitle, fontSize });
  save.addEventListener("click", async () => download(await plot.image(), fileName));
  return plot;
}

// The plots: one a figure of the array programs for each kind of values
// chosen (arrayPlots), and the list program's passes.
function makePlots(fontSize, kinds, inputs) {
  // What the grey guide curves are, once above the plots.
  for (const [box, note] of [["plots", text.guidesNote], ["list-plots", text.passesNote]]) {
    const said = document.createElement("p");
    said.className = "plot-note";
    said.textContent = note;
    element(box).append(said);
  }
  const arrays = document.createElement("div");
  arrays.id = "array-plots";
  element("plots").append(arrays);
  const plots = arrayPlots(fontSize, inputs, {});
  plots.passes = makePlot(element("list-plots"), {
    id: "plot-passes",
    title: text.passesTitle(kinds),
    yTitle: text.passes,
    fileName: `${kinds.list}-passes.png`,
    fontSize,
  });
  return plots;
}

// The array programs' plots, into `plots` by plotKey, in place of those of
// other kinds of values: a figure a plot for each kind in `inputs`, under
// the kind's name where there is any but random.
function arrayPlots(fontSize, inputs, plots) {
  for (const key of Object.keys(plots)) {
    if (key === "passes") continue;
    plots[key].destroy();
    delete plots[key];
  }
  const box = element("array-plots");
  box.replaceChildren();
  for (const input of inputs) {
    if (inputs.length > 1 || input !== "random") {
      const heading = document.createElement("h4");
      heading.textContent = text.plotsOf(text.valuesKinds[input]);
      box.append(heading);
    }
    for (const figure of figures) {
      const counter = figure.counter.toUpperCase();
      const random = input === "random";
      plots[plotKey(input, figure)] = makePlot(box, {
        id: random ? `plot-${figure.sort}-${figure.counter}` : `plot-${input}-${figure.sort}-${figure.counter}`,
        title: random ? figureName(figure) : `${figureName(figure)} (${text.valuesKinds[input]})`,
        yTitle: counter,
        fileName: random ? `${counter}-${figure.sort}.png` : `${counter}-${figure.sort}-${input}.png`,
        fontSize,
      });
    }
  }
  return plots;
}

// The view, in place of the program's (page/page.js): its texts, those that
// name programs filled in, and what each array program's counters count.
function openView(programs, kinds) {
  const view = element("compare");
  for (const node of view.querySelectorAll("[data-text]")) {
    const named = text[node.dataset.text];
    if (typeof named === "function") node.textContent = named(kinds);
  }
  showWhatCounts(Object.fromEntries(programs.map((program) => [program.name, program])), kinds.array);
  for (const header of document.querySelectorAll("th[data-figure]")) {
    const [sort, counter] = header.dataset.figure.split(" ");
    header.textContent = figureName({ sort, counter });
  }
}

// The fields and what the tab kept: the counts and runs asked for, the
// axes, and the runs done (`results`, by runKey), with the clock that gives
// each new run a time of day of its own; `save` keeps them all for the tab.
function keptComparison(kinds) {
  const state = { ...defaults, log: false, array: [], list: [], ...keptState(kinds, kept.load()) };
  const results = new Map();
  const clock = new RunClock();
  for (const result of [...state.array, ...state.list]) {
    results.set(runKey(result.program, result.count, result.run, result.input), result);
    clock.seen(result.time);
  }
  const fields = {
    counts: new Field("counts", (value) => parseCounts(value, kinds.most.array)),
    runs: new Field("runs", parseRuns),
    listCounts: new Field("list-counts", (value) => parseCounts(value, kinds.most.list)),
  };
  for (const [name, field] of Object.entries(fields)) field.input.value = state[name];
  // The kinds of values, a box each; random alone at first.
  const inputsBox = element("compare-inputs");
  for (const kind of inputKinds) {
    const box = document.createElement("input");
    box.type = "checkbox";
    box.value = kind;
    box.checked = (state.inputs ?? ["random"]).includes(kind);
    const label = document.createElement("label");
    label.append(box, ` ${text.valuesKinds[kind]}`);
    inputsBox.append(label);
  }
  const inputs = () => [...inputsBox.querySelectorAll("input:checked")].map((box) => box.value);
  const inputsMessage = element("compare-inputs-message");
  for (const radio of document.querySelectorAll('input[name="axes"]')) radio.checked = (radio.value === "log") === state.log;
  const log = () => document.querySelector('input[name="axes"][value="log"]').checked;
  const save = () =>
    kept.save(
      stateToKeep(
        { counts: fields.counts.input.value, runs: fields.runs.input.value, listCounts: fields.listCounts.input.value, inputs: inputs(), log: log() },
        [...results.values()],
        kinds,
      ),
    );
  // The runs that the fields ask for, or null with the focus on the first
  // field that is wrong.
  const wanted = () => {
    const all = [fields.counts, fields.runs, fields.listCounts];
    const chosen = all.map((field) => field.validate());
    const wrong = chosen.findIndex((result) => result.error);
    if (wrong >= 0) {
      all[wrong].input.focus();
      return null;
    }
    inputsMessage.textContent = inputs().length === 0 ? text.noInputs : "";
    if (inputs().length === 0) {
      inputsBox.querySelector("input").focus();
      return null;
    }
    return jobsOf({ counts: chosen[0].counts, runs: chosen[1].runs, listCounts: chosen[2].counts, inputs: inputs() }, kinds);
  };
  return { results, clock, fields, inputs, log, save, wanted };
}

// The tables' rows and the plots' series, drawn from the runs done.
class ComparisonDrawing {
  constructor({ kinds, kept, style, plots, open }) {
    this.kinds = kinds;
    this.kept = kept;
    this.style = style;
    this.plots = plots;
    this.open = open;
    this.arrayTable = new FigureTable(element("figures"), figures.length + 1, (key) => {
      const [program, count, input = "random"] = key.split(" ");
      return (kinds.array.indexOf(program) * inputKinds.length + inputKinds.indexOf(input)) * 1e6 + Number(count);
    });
    this.listTable = new FigureTable(element("passes"), 2, (key) => Number(key));
    this.drawing = Promise.resolve();
    this.redraw = null;
    this.drawnAt = -Infinity;
  }

  clearTables() {
    this.arrayTable.clear();
    this.listTable.clear();
  }

  // `changed`: which plots to draw again ("array", "list"). The tables at
  // once, then each plot in a task of its own, so that no drawing holds
  // the page long.
  async draw(changed) {
    const { kinds, kept, plots } = this;
    const done = [...kept.results.values()];
    const rows = arrayRows(done, kinds);
    for (const row of rows) {
      const cells = this.arrayTable.row(row.key, [row.program, String(row.count), text.valuesKinds[row.input]]).cells;
      row.figures.forEach((figure, i) => {
        cells[3 + i].textContent = spreadText(figure);
      });
      runButtons(cells[3 + figures.length], row.runs, this.open);
    }
    const passes = listRows(done, kinds);
    for (const row of passes) {
      const cells = this.listTable.row(row.key, [String(row.count)]).cells;
      cells[1].textContent = String(row.passes);
      runButtons(cells[2], row.runs, this.open);
    }
    this.arrayTable.keepOneTabStop();
    this.listTable.keepOneTabStop();
    element("log-note").hidden = !kept.log();
    const axes = { log: kept.log() };
    const styled = (series) => series.map((one) => ({ ...one, style: this.style[one.name] }));
    if (changed.includes("array")) {
      const inputs = this.shownInputs;
      const series = arraySeries(rows, kinds, inputs);
      for (const input of inputs) {
        for (const figure of figures) {
          await nextTask();
          plots[plotKey(input, figure)]?.show(styled(series[plotKey(input, figure)]), ["n²", "n log₂ n"], axes);
        }
      }
    }
    if (changed.includes("list")) {
      await nextTask();
      plots.passes.show(styled(listSeries(passes, kinds)), ["log₂ n"], { ...axes, exact: true, line: false });
    }
  }

  // Draws again, after any drawing under way; resolves when all is drawn.
  render(changed = ["array", "list"]) {
    this.drawing = this.drawing.then(() => this.draw(changed));
    return this.drawing;
  }

  // While the runs go on, what is done is kept and drawn again a few times
  // a second (the first run's at once), with what has changed since.
  renderSoon(what) {
    const redrawEvery = 250;
    if (this.redraw) {
      this.redraw.changed.add(what);
      return;
    }
    this.redraw = { changed: new Set([what]) };
    setTimeout(() => {
      const { changed } = this.redraw;
      this.redraw = null;
      this.drawnAt = performance.now();
      this.kept.save();
      this.render([...changed]);
    }, Math.max(0, this.drawnAt + redrawEvery - performance.now()));
  }
}

// Runs each of `jobs` not done yet, in order, until the last or until
// `running.stopped`; each result into `kept.results` as it comes, then
// `onResult(kind)`. Gives what failed, or null.
async function runJobs(jobs, { kinds, kept, moduleOf, valuesOf, running, onResult }) {
  try {
    for (const job of jobs) {
      if (running.stopped) break;
      if (kept.results.has(runKey(job.program, job.count, job.run, job.input))) continue;
      const time = kept.clock.next();
      const run = await runWithCount({
        module: await moduleOf(job.program),
        name: job.program,
        count: job.count,
        timeOfDay: time,
        suspending: canSuspend,
        stop: (stopRun) => {
          running.stopRun = stopRun;
        },
        values: valuesOf(job),
      });
      if (running.stopped) break;
      const read = job.program === kinds.list ? mergePasses(run.transcript) : arrayFigures(run.transcript);
      if (run.status !== 0 || read === null) return text.runFailed(job.program, job.count, run.status);
      const result = { ...job, time, ...(job.program === kinds.list ? { passes: read } : read) };
      kept.results.set(runKey(job.program, job.count, job.run, job.input), result);
      onResult(job.program === kinds.list ? "list" : "array");
      await nextTask();
    }
  } catch (error) {
    return error instanceof Error ? error.message : String(error);
  }
  return null;
}

// The program's build for this browser, compiled once.
function programModules() {
  const modules = {};
  return (name) => {
    modules[name] ??= fetchOk(`programs/${name}${canSuspend ? "" : ".async"}.wasm`)
      .then((response) => response.arrayBuffer())
      .then((bytes) => WebAssembly.compile(bytes));
    return modules[name];
  };
}

export async function showComparison({ programs, terminalOptions, readerMode, textScale }) {
  const kinds = programKinds(programs);
  openView(programs, kinds);
  // Each program's style, in the order declared.
  const style = Object.fromEntries(programs.map((program, index) => [program.name, styleOf(index)]));
  const kept = keptComparison(kinds);
  const { results, save, wanted } = kept;

  await loadPlotting();
  const fontSize = () => Math.round(15 * textScale());
  const plots = makePlots(fontSize(), kinds, kept.inputs());
  // Each run's values, of its kind (shared/input.js), seeded by its time of day.
  const byName = Object.fromEntries(programs.map((program) => [program.name, program]));
  const valuesOf = (run) => answers({ kind: inputOf(run) }, byName[run.program]);
  const moduleOf = programModules();
  // A run's transcript, in a dialog.
  const dialog = transcriptDialog({ ...terminalOptions, screenReaderMode: readerMode }, moduleOf, valuesOf);
  const open = (result) =>
    dialog.open(result).catch((error) => {
      element("transcript-note").textContent = error instanceof Error ? error.message : String(error);
    });
  const drawing = new ComparisonDrawing({ kinds, kept, style, plots, open });
  drawing.shownInputs = kept.inputs();

  const progress = element("compare-progress");
  const done = element("compare-done");
  const status = element("compare-status");
  const start = element("compare-start");
  const stop = element("compare-stop");
  const clear = element("compare-clear");
  const showProgress = (jobs) => {
    const have = jobs.filter((job) => results.has(runKey(job.program, job.count, job.run, job.input))).length;
    progress.max = Math.max(1, jobs.length);
    progress.value = have;
    done.textContent = text.runsDone(have, jobs.length);
  };
  // (Compare and Clear are marked unavailable, not disabled: the focus
  // stays on the button pressed, where a screen reader's learner left it.)
  const setRunning = (on) => {
    start.setAttribute("aria-disabled", String(on));
    clear.setAttribute("aria-disabled", String(on));
    stop.disabled = !on;
  };

  // The runs that the fields ask for, those that they no longer ask for
  // left out first.
  let running = null;
  const compare = async () => {
    const jobs = wanted();
    if (!jobs) return;
    const asked = new Set(jobs.map((job) => runKey(job.program, job.count, job.run, job.input)));
    for (const key of [...results.keys()]) if (!asked.has(key)) results.delete(key);
    // A plot for each kind of values chosen.
    const inputs = kept.inputs();
    if (inputs.join() !== drawing.shownInputs.join()) {
      arrayPlots(fontSize(), inputs, plots);
      drawing.shownInputs = inputs;
    }
    drawing.clearTables();
    save();
    drawing.render();
    showProgress(jobs);
    running = { stopRun: null, stopped: false };
    setRunning(true);
    status.textContent = text.comparing;
    document.body.dataset.comparing = "running";
    const failure = await runJobs(jobs, {
      kinds,
      kept,
      moduleOf,
      valuesOf,
      running,
      onResult: (kind) => {
        showProgress(jobs);
        drawing.renderSoon(kind);
      },
    });
    running = null;
    setRunning(false);
    save();
    await drawing.render();
    showProgress(jobs);
    // Said once the tables stand, a frame after they are built.
    await new Promise(requestAnimationFrame);
    const complete = jobs.every((job) => results.has(runKey(job.program, job.count, job.run, job.input)));
    status.textContent = failure ?? (complete ? text.compared : text.comparisonStopped);
    document.body.dataset.comparing = failure ? "failed" : complete ? "done" : "stopped";
  };

  // The buttons and the fields.
  element("compare-form").addEventListener("submit", (event) => {
    event.preventDefault();
    if (!running) compare();
  });
  stop.addEventListener("click", () => {
    if (!running) return;
    running.stopped = true;
    running.stopRun?.();
  });
  clear.addEventListener("click", () => {
    if (running) return;
    results.clear();
    drawing.clearTables();
    save();
    drawing.render();
    const jobs = wanted();
    if (jobs) showProgress(jobs);
    status.textContent = "";
  });
  for (const radio of document.querySelectorAll('input[name="axes"]')) {
    radio.addEventListener("change", () => {
      save();
      drawing.render();
    });
  }
  for (const field of Object.values(kept.fields)) field.input.addEventListener("change", save);
  // Leaving in the middle of a comparison: the runs done since the last
  // drawing are kept too.
  addEventListener("pagehide", save);
  const csvFile = (csv, name) => download(new Blob([csv], { type: "text/csv;charset=utf-8" }), name);
  element("figures-csv").addEventListener("click", () =>
    csvFile(arrayCsv(arrayRows([...results.values()], kinds), text), "sorting-methods-compared.csv"),
  );
  element("passes-csv").addEventListener("click", () =>
    csvFile(listCsv(listRows([...results.values()], kinds), text), `${kinds.list}-passes.csv`),
  );

  await drawing.render();
  const jobs = wanted();
  if (jobs) showProgress(jobs);
  document.body.dataset.comparing = "ready";
  return {
    // The text size changed: the plots' lettering with it.
    rescale() {
      for (const plot of Object.values(plots)) plot.setFontSize(fontSize());
    },
  };
}

// What each array program's counters count, as its sort's header says
// (programs.json, from the build).
function showWhatCounts(described, arrayPrograms) {
  const list = element("what-counts");
  for (const name of arrayPrograms) {
    const term = document.createElement("dt");
    term.textContent = name;
    const definition = document.createElement("dd");
    definition.textContent = described[name]?.counters ?? "";
    definition.lang = "en";
    list.append(term, definition);
  }
}

// The dialog that shows a run's transcript in a terminal, as the run's own
// page showed it: the run is made once more with its count and its time of
// day.
function transcriptDialog(terminalOptions, moduleOf, valuesOf) {
  const dialog = element("transcript");
  let terminal = null;
  let showing = 0;
  dialog.addEventListener("close", () => {
    ++showing;
  });
  return {
    async open(result) {
      const mine = ++showing;
      const kind = inputOf(result) === "random" ? "" : ` (${text.valuesKinds[inputOf(result)]})`;
      element("transcript-heading").textContent = text.transcriptOf(result.program, result.count, result.run) + kind;
      element("transcript-note").textContent = text.transcriptNote(timeText(result.time));
      if (!dialog.open) dialog.showModal();
      if (!terminal) {
        terminal = new Terminal({ ...terminalOptions, fontSize: 14, cursorBlink: false, disableStdin: true });
        terminal.open(element("transcript-terminal"));
        // Esc closes the dialog, also from the terminal.
        terminal.attachCustomKeyEventHandler((event) => event.key !== "Escape");
      }
      element("transcript-close").focus();
      terminal.reset();
      delete dialog.dataset.shown;
      const run = await runWithCount({
        module: await moduleOf(result.program),
        name: result.program,
        count: result.count,
        timeOfDay: result.time,
        suspending: canSuspend,
        values: valuesOf(result),
      });
      if (mine !== showing) return;
      // Shown once the terminal has drawn its last rows, at a frame after
      // it has parsed them.
      terminal.write(run.transcript, () =>
        requestAnimationFrame(() =>
          requestAnimationFrame(() => {
            if (mine === showing) dialog.dataset.shown = "yes";
          }),
        ),
      );
    },
  };
}
