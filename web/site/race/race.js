// The race (?race=shellsort,heapsort): two or more of the array programs
// on the same values, each the real program given its count and Enter
// (compare/runs.js), each sort watched step by step on a pace of its own
// (watch/pace.js) and drawn as the watch view draws it (watch/draw.js):
// played together, a step at a time for all, or each lane at its own pace;
// each lane's figures at its end. The same seed and kind of values give
// every program the same values, as its page would.
import { canSuspend } from "../host/host.js";
import { fetchOk } from "../shared/files.js";
import { answers, inputKinds } from "../shared/input.js";
import { language, pageTexts } from "../shared/texts.js";
import { raceLink } from "../page/address.js";
import { arrayFigures, runWithCount } from "../compare/runs.js";
import { countersShown } from "../watch/decisions.js";
import { blankCanvas, colours, drawArray, stripes } from "../watch/draw.js";
import { takeKeys } from "../watch/watch.js";
import { arrayMethod, stepSaid, variablesLine } from "../watch/method.js";
import { Pace, speeds } from "../watch/pace.js";
import { ArrayView } from "../watch/steps.js";

const text = pageTexts();
const element = (id) => document.getElementById(id);

function make(tag, properties = {}, ...children) {
  const node = Object.assign(document.createElement(tag), properties);
  node.append(...children);
  return node;
}

// A seed of the page's choosing, where the race names none.
const newSeed = () => crypto.getRandomValues(new BigUint64Array(1))[0].toString();

// One program's lane: its bars, the state its check named, its position
// and counters, its own controls, and its figures at its end.
class Lane {
  constructor(program, module, parent, onChange) {
    this.program = program;
    this.module = module;
    this.dirty = true;
    this.pace = new Pace(() => {
      this.dirty = true;
      onChange();
    });
    this.pace.setOpen(true);
    this.result = null;
    this.stop = null;
    this.view = null;
    this.striped = {};
    this.canvas = make("canvas", { className: "lane-bars" });
    this.canvas.setAttribute("role", "img");
    this.canvas.setAttribute("aria-label", text.raceBars(program.name));
    this.state = make("p", { className: "lane-state" });
    this.position = make("p", { className: "lane-position" });
    this.figures = make("p", { className: "lane-figures" });
    this.play = make("button", { type: "button", textContent: text.watchPlay });
    const back = make("button", { type: "button", textContent: "←" });
    back.setAttribute("aria-label", `${text.watchBack}: ${program.name}`);
    const forward = make("button", { type: "button", textContent: "→" });
    forward.setAttribute("aria-label", `${text.watchForward}: ${program.name}`);
    this.play.setAttribute("aria-label", `${text.watchPlay}: ${program.name}`);
    back.addEventListener("click", () => this.pace.back());
    forward.addEventListener("click", () => this.pace.forward());
    this.play.addEventListener("click", () => (this.pace.mode === "playing" ? this.pace.pause() : this.pace.play()));
    this.box = make("article", { className: "lane" }, make("h3", { textContent: program.name }), this.canvas, this.state, this.position,
      make("div", { className: "lane-controls" }, back, this.play, forward), this.figures);
    this.box.dataset.program = program.name;
    parent.append(this.box);
  }

  // A run of `count` values of `input` drawn from `seed`, put in `order`
  // where they are sorted or reversed (the same for every lane, so that
  // every lane has the same values); its figures once it has ended. Any run
  // under way is stopped first.
  async run({ count, input, seed, order }) {
    await this.end();
    this.pace.newRun();
    this.result = null;
    this.view = null;
    const running = runWithCount({
      module: this.module, name: this.program.name, count, timeOfDay: Date.now(), suspending: canSuspend,
      stop: (stop) => (this.stop = stop), args: ["--seed", seed], watcher: this.pace, values: answers(input, { ...this.program, order }),
    });
    this.running = running;
    const { status, transcript } = await running;
    if (this.running !== running) return;
    this.result = { status, figures: arrayFigures(transcript) };
    this.dirty = true;
  }

  // The run under way stopped, as Ctrl-C stops it, and ended.
  async end() {
    const running = this.running;
    this.running = null;
    if (!running) return;
    this.stop?.();
    await running.catch(() => {});
  }

  draw() {
    this.dirty = false;
    const { pace } = this;
    const steps = pace.steps;
    this.play.textContent = pace.mode === "playing" ? text.watchPause : text.watchPlay;
    this.play.setAttribute("aria-pressed", String(pace.mode === "playing"));
    this.box.dataset.shown = String(pace.shown);
    this.box.dataset.made = String(steps?.count ?? 0);
    this.box.dataset.ended = String(Boolean(steps?.ended && this.result));
    const { context, width, height } = blankCanvas(this.canvas);
    if (!steps) {
      this.state.textContent = this.position.textContent = this.figures.textContent = "";
      return;
    }
    if (!this.view || this.view.steps !== steps) {
      this.view = new ArrayView(steps);
      this.box.dataset.values = steps.initial.join(",");
    }
    this.view.moveTo(pace.shown);
    const step = pace.shown > 0 ? steps.step(pace.shown) : null;
    const state = steps.stateAt(pace.shown);
    const method = arrayMethod(state, this.view.values.length);
    this.striped.write ??= stripes(context, colours.write);
    drawArray(context, width, height, this.view, step, this.striped, method);
    this.state.textContent = state ? `${text.methodWords(state)} (${variablesLine(method.variables)})` : "";
    const standing = countersShown(steps, step);
    const said = stepSaid(steps, step, state, text);
    this.position.textContent = standing ? `${said.position}. ${text.watchCounters(standing.c, standing.m)}` : said.position;
    const figures = this.result?.figures;
    this.figures.textContent = figures ? text.raceFigures(steps.count, figures) : "";
  }
}

// The race, in place of the program's view (page/page.js): `asked` as
// page/address.js's askedFor gives it (the programs, their values and count).
export async function showRace({ programs, asked }) {
  const section = element("race");
  for (const node of section.querySelectorAll("[data-text]")) {
    if (typeof text[node.dataset.text] === "string") node.textContent = text[node.dataset.text];
  }
  const arrays = programs.filter((program) => program.kind === "array");
  const note = element("race-note");
  note.textContent = [
    asked.badRace && text.badRace(asked.badRace),
    asked.badCount !== undefined && text.badRaceCount(asked.badCount, Math.min(...asked.race.map((p) => p.most))),
    asked.badSeed !== undefined && text.badSeed(asked.badSeed),
    asked.badInput !== undefined && text.badInput(asked.badInput),
    asked.badValues !== undefined && text.badValues(asked.badValues, { ...asked.race[0], most: Math.min(...asked.race.map((p) => p.most)) }),
  ].filter(Boolean).join(" ");
  note.hidden = note.textContent === "";

  // The form: the programs, the values, the count, the seed.
  const chosen = element("race-programs");
  for (const program of arrays) {
    const box = make("input", { type: "checkbox", value: program.name, checked: asked.race.includes(program) });
    chosen.append(make("label", {}, box, ` ${program.name}`));
  }
  const kind = element("race-kind");
  for (const name of [...inputKinds, ...(asked.input.typed ? ["typed"] : [])]) kind.append(make("option", { value: name, textContent: text.valuesKinds[name] }));
  kind.value = asked.input.typed ? "typed" : asked.input.kind;
  const count = element("race-count");
  count.value = String(asked.count);
  count.max = String(Math.min(...arrays.map((p) => p.most)));
  const seed = element("race-seed");
  seed.value = asked.seed ?? "";

  const modules = new Map();
  const moduleOf = async (program) => {
    if (!modules.has(program.name)) {
      const file = `programs/${program.name}${canSuspend ? "" : ".async"}.wasm`;
      modules.set(program.name, WebAssembly.compile(await (await fetchOk(file)).arrayBuffer()));
    }
    return modules.get(program.name);
  };

  const lanesBox = element("race-lanes");
  let lanes = [];
  let dirty = true;
  const changed = () => {
    dirty = true;
  };
  const speed = element("race-speed");
  const speedValue = element("race-speed-value");
  speed.max = String(speeds.length - 1);
  speed.value = String(speeds.indexOf(10));
  const showSpeed = () => {
    const now = speeds[Number(speed.value)];
    speedValue.textContent = text.watchSpeedValue(now);
    speed.setAttribute("aria-valuetext", text.watchSpeedValue(now));
    for (const lane of lanes) lane.pace.setSpeed(now);
  };
  speed.addEventListener("input", showSpeed);
  const changeSpeed = (by) => {
    speed.value = String(Math.min(speeds.length - 1, Math.max(0, Number(speed.value) + by)));
    showSpeed();
  };

  // The race under way: its programs, values, seed and count, in the address.
  let race = null;
  const start = async () => {
    const names = [...chosen.querySelectorAll("input:checked")].map((box) => box.value);
    const raced = arrays.filter((program) => names.includes(program.name));
    if (raced.length < 2) {
      note.textContent = text.raceTooFew;
      note.hidden = false;
      return;
    }
    const wanted = Number(count.value);
    const most = Math.min(...raced.map((p) => p.most));
    const typed = kind.value === "typed" ? asked.input.typed : null;
    if (!typed && !(Number.isInteger(wanted) && wanted >= 1 && wanted <= most)) {
      note.textContent = text.badRaceCount(count.value, most);
      note.hidden = false;
      return;
    }
    if (!/^[0-9]{0,20}$/.test(seed.value) || (seed.value !== "" && BigInt(seed.value) > 2n ** 64n - 1n)) {
      note.textContent = text.badSeed(seed.value);
      note.hidden = false;
      return;
    }
    note.hidden = true;
    if (seed.value === "") seed.value = newSeed();
    race = { programs: raced.map((p) => p.name), input: typed ? { typed } : { kind: kind.value }, seed: seed.value, count: typed ? typed.length : wanted };
    history.replaceState(null, "", raceLink(location.href, { ...race, lang: language() }));
    await Promise.all(lanes.map((lane) => lane.end()));
    lanesBox.replaceChildren();
    const compiled = await Promise.all(raced.map(moduleOf));
    lanes = raced.map((program, i) => new Lane(program, compiled[i], lanesBox, changed));
    lanesBox.style.setProperty("--lanes", String(lanes.length));
    showSpeed();
    section.dataset.race = "running";
    // Sorted and reversed as the first program raced sorts.
    const runs = lanes.map((lane) => lane.run({ ...race, order: raced[0].order }));
    Promise.all(runs).then(() => {
      if (runs.length === lanes.length && lanes.every((lane) => lane.result)) section.dataset.race = "done";
    });
  };
  element("race-form").addEventListener("submit", (event) => {
    event.preventDefault();
    start().catch((error) => {
      note.textContent = error.message;
      note.hidden = false;
    });
  });

  // Together: every lane at once.
  const all = (move) => () => {
    for (const lane of lanes) move(lane.pace);
  };
  const together = {
    playOrPause: () => {
      const playing = lanes.some((lane) => lane.pace.mode === "playing");
      for (const lane of lanes) (playing ? lane.pace.pause() : lane.pace.play());
    },
    forward: all((pace) => pace.forward()),
    back: all((pace) => pace.back()),
    toEnd: all((pace) => pace.goTo(2 ** 31 - 1)),
    toStart: all((pace) => pace.toStart()),
    passBefore: all((pace) => pace.toPassStart()),
    passAfter: all((pace) => pace.toNextPass()),
    faster: () => changeSpeed(1),
    slower: () => changeSpeed(-1),
  };
  const playAll = element("race-play");
  playAll.addEventListener("click", together.playOrPause);
  element("race-back").addEventListener("click", together.back);
  element("race-forward").addEventListener("click", together.forward);
  element("race-first").addEventListener("click", together.toStart);
  element("race-end").addEventListener("click", together.toEnd);
  takeKeys(element("race-view"), together);

  let lastFrame = null;
  const frame = (time) => {
    if (lastFrame !== null) for (const lane of lanes) lane.pace.tick((time - lastFrame) / 1000);
    lastFrame = time;
    const playing = lanes.some((lane) => lane.pace.mode === "playing");
    playAll.textContent = playing ? text.racePauseAll : text.racePlayAll;
    playAll.setAttribute("aria-pressed", String(playing));
    if (dirty) {
      dirty = false;
      for (const lane of lanes) if (lane.dirty) lane.draw();
      const ended = lanes.length > 0 && lanes.every((lane) => lane.result && lane.pace.shown === lane.pace.steps?.count);
      element("race-summary").textContent = ended ? text.raceSummary(lanes.map((lane) => ({ name: lane.program.name, steps: lane.pace.steps.count }))) : "";
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  new ResizeObserver(() => {
    dirty = true;
    for (const lane of lanes) lane.dirty = true;
  }).observe(lanesBox);

  await start();
  return {
    // The text size changed (page.css scales the race's words): the lanes drawn again.
    rescale() {
      for (const lane of lanes) lane.dirty = true;
      dirty = true;
    },
  };
}
