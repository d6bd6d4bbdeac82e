// The methods compared (?compare): every run's figures are the Linux
// program's with the same count and time of day; the table's medians,
// lowest and highest follow from them; the plots hold a point for every
// figure of the table; the CSV is the table; bad counts are refused where
// they are typed; a stop and a reload keep what is done; the keyboard alone
// reaches every control and the table, which a screen reader reads as a
// table; what C and M count comes from each sort's header.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { LinuxRun, PageRun, arrayPrograms, browserSession, declared, engine, linuxOutput, listProgram, lowContrast, programs, stillClockMs, until } from "./harness.mjs";

const session = browserSession();
const sourceRoot = join(import.meta.dirname, "..", "..");

// The comparison that most tests look at, small enough for every engine:
// counts at the edges (1, a row of ten, the largest) and between.
const asked = { counts: "500, 1 7 10 64", runs: "3", listCounts: "32767 1 2 13 1000" };
const counts = [1, 7, 10, 64, 500];
const listCounts = [1, 2, 13, 1000, 32767];

// Every download the page starts, kept in the page as its name and text.
const keepDownloads = `
  window.downloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.call(this);
    const name = this.download;
    window.downloads.push(fetch(this.href).then((r) => r.blob()).then(async (blob) => ({ name, type: blob.type, size: blob.size, head: [...new Uint8Array(await blob.slice(0, 24).arrayBuffer())], text: blob.type.startsWith("text/") ? await blob.text() : "" })));
  };`;

const openView = (options = {}) => PageRun.open(session.browser, null, { address: "?compare", script: keepDownloads, ...options });

const ready = (page) =>
  until(
    () => page.evaluate(() => document.body.dataset.comparing === "ready"),
    async () => `the view, ready; the page says: ${await page.message()}`,
  );

// Waits for the comparison to end, and says how it ended.
const ended = (page) =>
  until(
    () => page.evaluate(() => (["done", "stopped", "failed"].includes(document.body.dataset.comparing) ? document.body.dataset.comparing : null)),
    async () => `the end of the comparison; it shows: ${await page.text("#compare-done")}`,
    120000,
  );

async function compare(page, { counts: c, runs, listCounts: l, inputs = ["random"] }) {
  await page.fill("#counts", c);
  await page.fill("#runs", runs);
  await page.fill("#list-counts", l);
  await page.evaluate((chosen) => {
    for (const box of document.querySelectorAll("#compare-inputs input")) box.checked = chosen.includes(box.value);
  }, inputs);
  await page.click("#compare-start");
  return ended(page);
}

// The rows of a table as the page shows them: each cell's text, and for
// each run's transcript button its run and its time of day.
const tableRows = (page, id) =>
  page.evaluate((table) =>
    [...document.querySelectorAll(`#${table} tbody tr`)].map((row) => ({
      cells: [...row.cells].map((cell) => cell.textContent),
      runs: [...row.querySelectorAll("button.run")].map((button) => ({ run: Number(button.dataset.run), time: Number(button.dataset.time) })),
    })),
  id);

// "median (lowest–highest)" as numbers.
function spreadOf(cell) {
  const match = /^(-?[\d.]+) \((-?\d+)–(-?\d+)\)$/.exec(cell);
  assert.ok(match, `a cell of the form "median (lowest–highest)": ${JSON.stringify(cell)}`);
  return { median: Number(match[1]), lowest: Number(match[2]), highest: Number(match[3]) };
}

// The four figures that the Linux program reports, read from its output
// on its own: every number after an equals sign, the rows joined.
function linuxFigures(name, count, timeMs) {
  const output = linuxOutput(name, `${count}\n\n`, timeMs).replace(/\r?\n/g, "");
  const figures = [...output.matchAll(/=\s*(-?\d+)/g)].map((match) => Number(match[1]));
  assert.equal(figures.length, 4, `${name} ${count} on Linux reports four figures`);
  return figures;
}

// A view of its own with that comparison done, for `check(page)`; closed
// after it.
async function withComparison(check) {
  const view = await openView();
  try {
    await ready(view);
    assert.equal(await compare(view, asked), "done");
    await check(view);
    assert.deepEqual(await view.errors, []);
  } finally {
    await view.close();
  }
}

test("every run's figures are the Linux program's with the same count and time of day; each count's median, lowest and highest follow", () =>
  withComparison(async (page) => {
    const rows = await tableRows(page, "figures");
    assert.deepEqual(
      rows.map((row) => row.cells.slice(0, 3).join(" ")),
      arrayPrograms.flatMap((name) => counts.map((count) => `${name} ${count} random`)),
    );
    const times = new Set();
    for (const { cells, runs } of rows) {
      const [name, count] = [cells[0], Number(cells[1])];
      assert.deepEqual(runs.map((run) => run.run), [1, 2, 3], `${name} ${count}: a transcript for each run`);
      const figures = runs.map((run) => {
        assert.ok(!times.has(run.time), `${name} ${count}: each run has a time of day of its own`);
        times.add(run.time);
        return linuxFigures(name, count, run.time);
      });
      // Of three runs, the middle figure, the lowest and the highest.
      for (let i = 0; i < 4; ++i) {
        const [lowest, median, highest] = figures.map((f) => f[i]).sort((a, b) => a - b);
        assert.equal(cells[3 + i], `${median} (${lowest}–${highest})`, `${name} ${count}, figure ${i + 1}`);
      }
    }
    // The clock stands still in the page: each run takes the next millisecond.
    assert.equal(Math.min(...times), stillClockMs);
    // The sorted values' figures of shellsort are the same in every run:
    // 10n - 46 comparisons and no move for n >= 8.
    const shell500 = rows.find((row) => row.cells[0] === "shellsort" && row.cells[1] === "500");
    assert.equal(shell500.cells[5], "4954 (4954–4954)");
    assert.equal(shell500.cells[6], "0 (0–0)");

    const passes = await tableRows(page, "passes");
    assert.deepEqual(
      passes.map((row) => row.cells.slice(0, 2).map(Number)),
      listCounts.map((n) => [n, Math.floor(Math.log2(n))]),
    );
  }));

test("a run's transcript, opened from the table, is what the Linux program shows with its count and time of day", () =>
  withComparison(async (page) => {
    for (const [table, name, count, run] of [["figures", "quicksort", 64, 2], ["passes", listProgram, 1000, 1]]) {
      const selector = `#${table} tr[data-key^="${table === "figures" ? `${name} ${count}` : count}"] button.run[data-run="${run}"]`;
      const time = Number(await page.attribute(selector, "data-time"));
      await page.click(selector);
      await until(() => page.evaluate(() => document.getElementById("transcript").dataset.shown === "yes"), () => "the transcript");
      const shown = await page.evaluate(() =>
        [...document.querySelectorAll("#transcript-terminal .xterm-rows > div")].map((row) => row.textContent.replace(/\u00a0/g, " ").trimEnd()),
      );
      while (shown.length > 0 && shown[shown.length - 1] === "") shown.pop();
      const linux = new LinuxRun(name, time);
      try {
        await linux.waitFor(declared.find((program) => program.name === name).prompt.trimEnd());
        linux.type(String(count));
        linux.press("Enter");
        // The run's last row, and the program waits for Enter.
        await linux.waitFor(shown[shown.length - 1]);
        linux.press("Enter");
        assert.equal(await linux.status(), 0);
        assert.deepEqual(shown, linux.rows(), `${name} ${count} run ${run}`);
      } finally {
        linux.close();
      }
      await page.key("Escape");
      assert.equal(await page.evaluate(() => document.getElementById("transcript").open), false);
    }
  }));

test("the plots hold a point for every figure of the table, on linear and on log-log axes", () =>
  withComparison(async (page) => {
    const rows = await tableRows(page, "figures");
    const plotted = (id) =>
      page.evaluate((canvasId) => {
        const chart = globalThis.Chart.getChart(document.getElementById(canvasId));
        const area = chart.chartArea;
        return chart.data.datasets
          .map((dataset, index) => ({ dataset, meta: chart.getDatasetMeta(index) }))
          .filter(({ dataset }) => !dataset.guide)
          .map(({ dataset, meta }) => ({
            name: dataset.label,
            points: dataset.data.map((point, i) => {
              const element = meta.data[i];
              const inside = !element.skip && element.x >= area.left - 1 && element.x <= area.right + 1 && element.y >= area.top - 1 && element.y <= area.bottom + 1;
              return { x: point.x, y: point.y, inside };
            }),
          }));
      }, id);
    const plots = [["random", "c", 3], ["random", "m", 4], ["sorted", "c", 5], ["sorted", "m", 6]];
    for (const log of [false, true]) {
      await page.click(`input[name="axes"][value="${log ? "log" : "linear"}"]`);
      await until(
        () =>
          page.evaluate(
            (l) => [...document.querySelectorAll("#compare canvas")].every((canvas) => globalThis.Chart.getChart(canvas).options.scales.x.type === (l ? "logarithmic" : "linear")),
            log,
          ),
        () => "the axes changed in every plot",
      );
      for (const [sort, counter, column] of plots) {
        const series = await plotted(`plot-${sort}-${counter}`);
        assert.deepEqual(series.map((s) => s.name), arrayPrograms);
        for (const { name, points } of series) {
          const expected = rows
            .filter((row) => row.cells[0] === name)
            .map((row) => ({ x: Number(row.cells[1]), y: spreadOf(row.cells[column]).median, inside: true }))
            .filter((point) => !log || point.y > 0);
          assert.deepEqual(points, expected, `${name}, ${counter} of ${sort} values, ${log ? "log-log" : "linear"} axes`);
        }
      }
      // The guides: each with a dash of its own, behind the series, its scale
    // and the program it is fitted to in the legend.
    const guides = await page.evaluate(() => {
      const chart = globalThis.Chart.getChart(document.getElementById("plot-random-c"));
      return chart.data.datasets.filter((dataset) => dataset.guide).map((dataset) => ({ label: dataset.label, dash: JSON.stringify(dataset.borderDash), order: dataset.order }));
    });
    assert.equal(guides.length, 2, JSON.stringify(guides));
    assert.notEqual(guides[0].dash, guides[1].dash);
    for (const guide of guides) {
      assert.match(guide.label, new RegExp(`^(n²|n log₂ n) × [\\d.]+ \\((${arrayPrograms.join("|")})\\)$`));
      assert.equal(guide.order, 1, "drawn behind the series");
    }
    // shellsort's M of sorted values is 0: left out on log axes, and said so.
      assert.equal(await page.visible("#log-note"), log);
      const passes = await plotted("plot-passes");
      assert.deepEqual(passes[0].points, listCounts.map((n) => ({ x: n, y: Math.floor(Math.log2(n)), inside: true })).filter((p) => !log || p.y > 0));
    }
    await page.click('input[name="axes"][value="linear"]');
  }));

test("the CSV is the table; each plot downloads as an image", () =>
  withComparison(async (page) => {
    await page.evaluate(() => {
      window.downloads = [];
    });
    await page.click("#figures-csv");
    await page.click("#passes-csv");
    await page.click("#plots figure:first-of-type button");
    await until(() => page.evaluate(() => window.downloads.length === 3), () => "three downloads");
    const [figures, passes, image] = await page.evaluate(() => Promise.all(window.downloads));
    // Lines of fields, a field in double quotes where it holds a comma.
    const lines = (csv) =>
      csv
        .trimEnd()
        .split("\r\n")
        .map((line) => [...line.matchAll(/("(?:[^"]|"")*"|[^,]*)(?:,|$)/g)].slice(0, -1).map((m) => m[1].replace(/^"(.*)"$/, "$1").replace(/""/g, '"')));
    const rows = await tableRows(page, "figures");
    const csv = lines(figures.text);
    assert.equal(figures.name, "sorting-methods-compared.csv");
    assert.deepEqual([figures.head.slice(0, 3), passes.head.slice(0, 3)], [[0xef, 0xbb, 0xbf], [0xef, 0xbb, 0xbf]], "UTF-8, said by a byte-order mark");
    assert.equal(csv[0].length, 4 + 4 * 3);
    assert.deepEqual(
      csv.slice(1),
      rows.map((row) => {
        const spreads = row.cells.slice(3, 7).map(spreadOf);
        return [row.cells[0], row.cells[1], row.cells[2], String(row.runs.length), ...spreads.flatMap((s) => [s.median, s.lowest, s.highest].map(String))];
      }),
    );
    const passRows = await tableRows(page, "passes");
    assert.deepEqual(lines(passes.text).slice(1), passRows.map((row) => row.cells.slice(0, 2)));
      assert.equal(image.type, "image/png");
    // A PNG's width: the four bytes after its signature and IHDR's head.
    const width = image.head.slice(16, 20).reduce((sum, byte) => sum * 256 + byte, 0);
    assert.ok(width >= 1600, `an image for a slide: ${width} pixels wide`);
  }));

test("the kinds of values: a row and a plot for each kind chosen; sorted values sort as the sorted values do", async () => {
  const view = await openView();
  try {
    await ready(view);
    assert.equal(await compare(view, { counts: "10 40", runs: "2", listCounts: "4", inputs: ["random", "sorted", "few"] }), "done");
    const rows = await tableRows(view, "figures");
    assert.deepEqual(
      rows.map((row) => row.cells.slice(0, 3).join(" ")),
      arrayPrograms.flatMap((name) => ["random", "already sorted", "few distinct (at most five)"].flatMap((kind) => [10, 40].map((count) => `${name} ${count} ${kind}`))),
    );
    // Already sorted: the first sort's figures are those of the second,
    // which sorts the same values, in every program.
    for (const row of rows.filter((one) => one.cells[2] === "already sorted")) {
      assert.deepEqual(row.cells.slice(3, 5), row.cells.slice(5, 7), row.cells.slice(0, 2).join(" "));
    }
    // Four plots a kind, under its name where there is more than random.
    const plots = await view.evaluate(() => [...document.querySelectorAll("#array-plots canvas")].map((canvas) => canvas.id));
    assert.deepEqual(plots, ["random", "sorted", "few"].flatMap((kind) =>
      ["random-c", "random-m", "sorted-c", "sorted-m"].map((figure) => (kind === "random" ? `plot-${figure}` : `plot-${kind}-${figure}`))));
    assert.deepEqual(await view.evaluate(() => [...document.querySelectorAll("#array-plots h4")].map((h) => h.textContent)),
      ["Values: random", "Values: already sorted", "Values: few distinct (at most five)"]);
    // A transcript of a kind's run shows the values of that kind.
    const selector = `#figures tr[data-key="${arrayPrograms[0]} 10 sorted"] button.run[data-run="1"]`;
    await view.click(selector);
    await until(() => view.evaluate(() => document.getElementById("transcript").dataset.shown === "yes"), () => "the transcript");
    const drawn = await view.evaluate(() => {
      const rows = [...document.querySelectorAll("#transcript-terminal .xterm-rows > div")].map((row) => row.textContent);
      return (rows.join("\n").match(/-?\d+/g) ?? []).slice(1, 11).map(Number);
    });
    assert.deepEqual(drawn, [...drawn].sort((a, b) => a - b), `sorted values in the transcript: ${drawn}`);
    assert.deepEqual(await view.errors, []);
  } finally {
    await view.close();
  }
});

test("the keyboard alone reaches every control, the table's transcripts as one stop of Tab among which the arrows move, a transcript, and back", () =>
  withComparison(async (page) => {
    // From the first link of the page.
    await page.evaluate(() => document.querySelector("nav a").focus());
    const reached = [];
    for (let i = 0; i < 60; ++i) {
      await page.key("Tab");
      const here = await page.evaluate(() => {
        const active = document.activeElement;
        if (active.matches("button.run")) return `run ${active.closest("tr").dataset.key} ${active.dataset.run}`;
        if (active.name === "axes") return `axes ${active.value}`;
        return active.id || active.textContent.trim() || active.tagName.toLowerCase();
      });
      reached.push(here);
      if (here === `run ${arrayPrograms[0]} 1 1`) break;
    }
    for (const wanted of ["counts", "runs", "list-counts", "compare-start", "compare-clear", "figures-frame", `run ${arrayPrograms[0]} 1 1`]) {
      assert.ok(reached.includes(wanted), `Tab reaches ${wanted}: ${reached.join(", ")}`);
    }
    assert.ok(reached.some((here) => here.startsWith("axes")), `Tab reaches the axes: ${reached.join(", ")}`);
    assert.ok(reached.indexOf("counts") < reached.indexOf("figures-frame"));
    // The arrows among the table's transcripts: the next run, the row's
    // last, the next row's first; Home, End.
    const at = () => page.evaluate(() => `${document.activeElement.closest("tr")?.dataset.key} ${document.activeElement.dataset.run}`);
    const first = arrayPrograms[0];
    for (const [key, wanted] of [
      ["ArrowRight", `${first} 1 2`], ["ArrowRight", `${first} 1 3`], ["ArrowRight", `${first} 7 1`],
      ["ArrowLeft", `${first} 1 3`], ["End", `${arrayPrograms[arrayPrograms.length - 1]} 500 3`], ["Home", `${first} 1 1`],
      ["ArrowDown", `${first} 1 2`],
    ]) {
      await page.key(key);
      assert.equal(await at(), wanted, key);
    }
    // The one stop of Tab is the run last reached; Tab leaves the table.
    await page.key("Tab");
    assert.equal(await page.focused(), "figures-csv");
    await page.key("Shift+Tab");
    assert.equal(await at(), `${first} 1 2`);
    await page.key("Enter");
    await until(() => page.evaluate(() => document.getElementById("transcript").dataset.shown === "yes"), () => "the transcript");
    await page.key("Escape");
    assert.equal(await page.evaluate(() => document.getElementById("transcript").open), false);
    assert.equal(await at(), `${first} 1 2`, "the focus is back on its button");
  }));

test("a screen reader reads the tables as tables and the plots as images", () =>
  withComparison(async (page) => {
    for (const [selector, role] of [
      ["#figures-frame", "region"],
      ["#figures", "table"],
      ["#figures thead th", "columnheader"],
      ["#figures tbody th", "rowheader"],
      ["#figures tbody td", "cell"],
      ["#passes", "table"],
      ["#passes tbody th", "rowheader"],
      ["#plot-random-c", "img"],
    ]) {
      assert.ok(await page.hasRole(selector, role), `${selector} is a ${role} to a screen reader`);
    }
  }));

test("what C and M count, under each program's terminal and in the view, is its sort's header comment", () =>
  withComparison(async (page) => {
    const headerComment = (name) => {
      const sort = declared.find((program) => program.name === name).sort[0];
      const header = readFileSync(join(sourceRoot, dirname(sort), `${sort.split("/")[1].replace(/\.cc$/, ".h")}`), "utf8");
      const comment = /((?:\/\/ .*\n)+)using sort_data::Counters;/.exec(header);
      assert.ok(comment, `${name}: the comment above its use of the counters`);
      return comment[1].split("\n").filter(Boolean).map((line) => line.slice(3)).join(" ");
    };
    const inView = await page.evaluate(() => [...document.querySelectorAll("#what-counts dd")].map((dd) => dd.textContent));
    assert.deepEqual(inView, arrayPrograms.map(headerComment));
    for (const name of programs) {
      const own = await PageRun.open(session.browser, name);
      try {
        await until(() => own.evaluate(() => document.body.dataset.waits === "number"), () => `${name}'s prompt`);
        if (name === listProgram) {
          assert.equal(await own.visible("#counters"), false, `${name} has no counters`);
        } else {
          assert.equal(await own.text("#counters-text"), headerComment(name));
          assert.equal(await own.visible("#counters"), true);
        }
      } finally {
        await own.close();
      }
    }
  }));

test("a count outside 1..500 or not a number is refused where it is typed, with a message", async () => {
  const view = await openView();
  try {
    await ready(view);
    for (const [field, typed, message] of [
      ["#counts", "10 abc", '"abc" is not a count from 1 to 500'],
      ["#counts", "0", '"0" is not a count from 1 to 500'],
      ["#counts", "10 501", '"501" is not a count from 1 to 500'],
      ["#counts", " ", "Give at least one count"],
      ["#runs", "0", '"0" is not a number of runs'],
      ["#runs", "2.5", '"2.5" is not a number of runs'],
      ["#list-counts", "40000", '"40000" is not a count from 1 to 32767'],
    ]) {
      await view.fill(field, typed);
      const shown = await view.text(`${field}-message`);
      assert.ok(shown.includes(message), `${field} "${typed}": ${shown}`);
      assert.equal(await view.attribute(field, "aria-invalid"), "true");
      await view.click("#compare-start");
      assert.equal(await view.evaluate(() => document.body.dataset.comparing), "ready", "nothing runs");
      assert.equal(await view.focused(), field.slice(1), "the field that is wrong has the focus");
      await view.fill(field, field === "#runs" ? "1" : "1 2");
      assert.equal(await view.text(`${field}-message`), "");
      assert.equal(await view.attribute(field, "aria-invalid"), "false");
    }
    assert.deepEqual(await view.errors, []);
  } finally {
    await view.close();
  }
});

// Counts enough for a comparison that no engine ends before a test stops it.
const manyCounts = Array.from({ length: 41 }, (_, i) => 100 + 10 * i).join(" ");

test("a stop, a reload and a Compare again keep every run done and go on from there", async () => {
  const view = await openView();
  try {
    await ready(view);
    await view.click("#compare-clear");
    await view.fill("#counts", manyCounts);
    await view.fill("#runs", "20");
    await view.fill("#list-counts", "32767");
    await view.click("#compare-start");
    await until(
      () => view.evaluate(() => document.querySelectorAll("#figures button.run").length >= 4),
      () => "a few runs done",
    );
    await view.click("#compare-stop");
    assert.equal(await ended(view), "stopped");
    const stopped = await tableRows(view, "figures");
    const done = stopped.flatMap((row) => row.runs.map((run) => `${row.cells[0]} ${row.cells[1]} ${run.run} ${run.time}`));
    assert.ok(done.length >= 4 && done.length < 41 * arrayPrograms.length * 20, `${done.length} runs done before the stop`);

    await view.reload();
    await ready(view);
    const kept = await tableRows(view, "figures");
    assert.deepEqual(kept, stopped, "the reloaded view shows what was done");
    assert.equal(await view.evaluate(() => document.getElementById("counts").value), manyCounts);

    // The first count alone, now: its runs done are kept, the rest made.
    await view.fill("#counts", "100");
    await view.fill("#list-counts", "1");
    await view.click("#compare-start");
    assert.equal(await ended(view), "done");
    const all = (await tableRows(view, "figures")).flatMap((row) => row.runs.map((run) => `${row.cells[0]} ${row.cells[1]} ${run.run} ${run.time}`));
    assert.equal(all.length, arrayPrograms.length * 20);
    const first = done.filter((run) => run.split(" ")[1] === "100");
    assert.ok(first.length >= 4, "the stop came within the first count");
    for (const run of first) assert.ok(all.includes(run), `${run} kept, not run again`);
    assert.deepEqual(await view.errors, []);
  } finally {
    await view.close();
  }
});

test("a reload in the middle of a comparison keeps every run that it showed", async () => {
  const view = await openView();
  try {
    await ready(view);
    await view.fill("#counts", manyCounts);
    await view.fill("#runs", "20");
    await view.click("#compare-start");
    await until(() => view.evaluate(() => document.querySelectorAll("#figures button.run").length >= 6), () => "a few runs shown");
    const shown = (await tableRows(view, "figures")).flatMap((row) => row.runs.map((run) => `${row.cells[0]} ${row.cells[1]} ${run.run} ${run.time}`));
    await view.reload();
    await ready(view);
    const kept = (await tableRows(view, "figures")).flatMap((row) => row.runs.map((run) => `${row.cells[0]} ${row.cells[1]} ${run.run} ${run.time}`));
    for (const run of shown) assert.ok(kept.includes(run), `${run}, shown before the reload, is kept`);
    assert.deepEqual(await view.errors, []);
  } finally {
    await view.close();
  }
});

test("a plotting library that does not load is named in the view", async () => {
  const view = await openView({ respond: (path) => (path.endsWith("/vendor/chart.umd.min.js") ? { status: 404, body: "gone" } : null) });
  try {
    await until(() => view.message(), () => "a message");
    assert.match(await view.message(), /vendor\/chart\.umd\.min\.js \(404/);
    assert.equal(await view.visible("#message"), true);
  } finally {
    await view.close();
  }
});

test("what the tab kept in another form is left out; what is of this form is shown", async () => {
  const keptBefore = JSON.stringify({
    counts: 7,
    array: [
      { program: "shellsort", count: "x", run: 1, time: 1 },
      { program: "bubblesort", count: 5, run: 1, time: 2, random: { c: 1, m: 1 }, sorted: { c: 1, m: 1 } },
      { program: "heapsort", count: 3, run: 1, time: 3, random: { c: 7, m: 8 }, sorted: { c: 7, m: 9 } },
      { program: "heapsort", count: 3, run: 1, time: 4, input: "shuffled", random: { c: 7, m: 8 }, sorted: { c: 7, m: 9 } },
      null,
    ],
    list: "none",
    inputs: ["bogus"],
  });
  const view = await openView({ script: `sessionStorage.setItem("sortdemo-comparison", ${JSON.stringify(keptBefore)});` });
  try {
    await ready(view);
    assert.deepEqual(await tableRows(view, "figures"), [
      { cells: ["heapsort", "3", "random", "7 (7–7)", "8 (8–8)", "7 (7–7)", "9 (9–9)", "1"], runs: [{ run: 1, time: 3 }] },
    ]);
    // Kept from before there were kinds: random values; a kind not known, left out.
    assert.deepEqual(await view.evaluate(() => [...document.querySelectorAll("#compare-inputs input:checked")].map((box) => box.value)), ["random"]);
    assert.equal(await view.evaluate(() => document.getElementById("counts").value), "10 20 30 50 70 100 150 200 300 400 500");
    assert.deepEqual(await view.errors, []);
  } finally {
    await view.close();
  }
});

test("on a projector, 1920 by 1080, the four plots are in view at once, the table below them, in both languages", async () => {
  for (const language of ["en", "ru"]) {
    const view = await openView({ viewport: { width: 1920, height: 1080 }, script: `${keepDownloads}\nlocalStorage.setItem("sortdemo-language", "${language}");` });
    try {
      await ready(view);
      const placed = await view.evaluate(() => {
        document.getElementById("plots").scrollIntoView();
        const box = (node) => node.getBoundingClientRect();
        return {
          plots: [...document.querySelectorAll("#plots figure")].map((figure) => ({ top: box(figure).top, bottom: box(figure).bottom, left: box(figure).left, right: box(figure).right })),
          table: box(document.getElementById("figures-frame")).top,
          height: innerHeight,
          width: document.documentElement.clientWidth,
        };
      });
      assert.equal(placed.plots.length, 4);
      for (const plot of placed.plots) {
        assert.ok(plot.top >= -1 && plot.bottom <= placed.height && plot.left >= 0 && plot.right <= placed.width, `${language}: a plot in view: ${JSON.stringify(plot)}`);
      }
      assert.ok(placed.table >= Math.max(...placed.plots.map((plot) => plot.bottom)), `${language}: the table below the plots`);
    } finally {
      await view.close();
    }
  }
});

test("every text of the view at WCAG's contrast, light and dark, and every plot's series at 3:1 against its white", { skip: engine !== "chromium" && "the dark page is asked for in chromium" }, async () => {
  for (const colorScheme of ["light", "dark"]) {
    const view = await openView({ device: { colorScheme } });
    try {
      await ready(view);
      assert.equal(await compare(view, { counts: "10 20", runs: "1", listCounts: "100" }), "done");
      assert.deepEqual(await view.evaluate(lowContrast), [], colorScheme);
      const colors = await view.evaluate(() =>
        [...document.querySelectorAll("#compare canvas")].flatMap((canvas) =>
          globalThis.Chart.getChart(canvas).data.datasets.map((dataset) => dataset.borderColor),
        ),
      );
      const luminance = (hex) =>
        [1, 3, 5]
          .map((i) => parseInt(hex.slice(i, i + 2), 16) / 255)
          .map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
          .reduce((sum, v, i) => sum + [0.2126, 0.7152, 0.0722][i] * v, 0);
      for (const color of new Set(colors)) assert.ok(1.05 / (luminance(color) + 0.05) >= 3, `${color} against white`);
    } finally {
      await view.close();
    }
  }
});

test("a picture of the view, for docs/web.md", async () => {
  if (!process.env.SORTDEMO_SCREENSHOT) return;
  const view = await openView({ viewport: { width: 1920, height: 1080 } });
  try {
    await ready(view);
    await compare(view, { counts: "10 20 30 50 70 100 150 200 300 400 500", runs: "5", listCounts: "1 2 4 8 16 100 1000 10000 32767" });
    await view.evaluate(() => document.activeElement?.blur());
    await view.screenshot(join(dirname(process.env.SORTDEMO_SCREENSHOT), "compare.png"));
  } finally {
    await view.close();
  }
});
