// The methods compared without a page, in node: the runs that the fields
// ask for, each count's median and range, the tables' rows and CSV, the
// plots' series and what the tab keeps, on tables of cases with figures
// worked out by hand.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";
const { parseCounts, parseRuns } = await siteModule("compare/fields.js");
const { arrayCsv, arrayRows, arraySeries, jobsOf, listCsv, listRows, listSeries, spread, spreadText } = await siteModule("compare/figures.js");
const { keptState, programKinds, stateToKeep } = await siteModule("compare/state.js");
const { fittedScale, growths, seriesOfGuide, styleOf } = await siteModule("compare/plot.js");
const { pageTexts, textsIn } = await siteModule("shared/texts.js");

// Programs of both kinds as programs.json declares them, in an order that
// is not the alphabet's; the smaller most of the array programs holds.
const programs = [
  { name: "zsort", kind: "array", most: 500 },
  { name: "asort", kind: "array", most: 400 },
  { name: "lsort", kind: "list", most: 32767 },
];
const kinds = programKinds(programs);
const text = pageTexts();

// An array program's run with its four figures.
const run = (program, count, number, [rc, rm, sc, sm], time = 1000 + number) => ({
  program, count, run: number, time, random: { c: rc, m: rm }, sorted: { c: sc, m: sm },
});
const listRun = (count, passes, time = 5000 + count) => ({ program: "lsort", count, run: 1, time, passes });

test("the programs' kinds: the array programs in declared order, the list program, the most of each", () => {
  assert.deepEqual(kinds, { array: ["zsort", "asort"], list: "lsort", most: { array: 400, list: 32767 } });
});

test("the counts and runs typed: whole numbers within the limits, at most 60 counts and 20 runs", () => {
  const cases = [
    // typed, most, what comes of it
    ["10 20 30", 500, { counts: [10, 20, 30] }],
    ["30,10;20  10", 500, { counts: [10, 20, 30] }],
    ["1 500", 500, { counts: [1, 500] }],
    ["501", 500, { error: text.badCount("501", 500) }],
    ["0", 500, { error: text.badCount("0", 500) }],
    ["-3", 500, { error: text.badCount("-3", 500) }],
    ["2.5", 500, { error: text.badCount("2.5", 500) }],
    ["1e2", 500, { error: text.badCount("1e2", 500) }],
    [" ", 500, { error: text.noCounts(500) }],
    [Array.from({ length: 60 }, (_, i) => i + 1).join(" "), 500, { counts: Array.from({ length: 60 }, (_, i) => i + 1) }],
    [Array.from({ length: 61 }, (_, i) => i + 1).join(" "), 500, { error: text.tooManyCounts(60) }],
    // a repeat is one count
    [`${Array.from({ length: 60 }, (_, i) => i + 1).join(" ")} 60`, 500, { counts: Array.from({ length: 60 }, (_, i) => i + 1) }],
  ];
  for (const [typed, most, expected] of cases) assert.deepEqual(parseCounts(typed, most), expected, `counts "${typed}"`);
  for (const [typed, expected] of [
    ["1", { runs: 1 }],
    [" 20 ", { runs: 20 }],
    ["21", { error: text.badRuns("21", 20) }],
    ["0", { error: text.badRuns("0", 20) }],
    ["2.5", { error: text.badRuns("2.5", 20) }],
    ["", { error: text.badRuns("", 20) }],
  ]) {
    assert.deepEqual(parseRuns(typed), expected, `runs "${typed}"`);
  }
});

test("the jobs: each count from the smallest, each kind of values, each array program in declared order, each run; then the list program's", () => {
  const job = (program, count, run, input = "random") => ({ program, count, run, input });
  assert.deepEqual(jobsOf({ counts: [3, 7], runs: 2, listCounts: [1, 4] }, kinds), [
    job("zsort", 3, 1), job("zsort", 3, 2), job("asort", 3, 1), job("asort", 3, 2),
    job("zsort", 7, 1), job("zsort", 7, 2), job("asort", 7, 1), job("asort", 7, 2),
    job("lsort", 1, 1), job("lsort", 4, 1),
  ]);
  assert.deepEqual(jobsOf({ counts: [3], runs: 1, listCounts: [4], inputs: ["random", "reversed"] }, kinds), [
    job("zsort", 3, 1), job("asort", 3, 1), job("zsort", 3, 1, "reversed"), job("asort", 3, 1, "reversed"), job("lsort", 4, 1),
  ]);
});

test("a count's median, lowest and highest: the middle figure, or of an even number the mean of the two middle ones", () => {
  for (const [values, expected, shown] of [
    [[7], { median: 7, lowest: 7, highest: 7 }, "7 (7–7)"],
    [[9, 1, 5], { median: 5, lowest: 1, highest: 9 }, "5 (1–9)"],
    [[4, 10], { median: 7, lowest: 4, highest: 10 }, "7 (4–10)"],
    [[10, 3, 4, 1], { median: 3.5, lowest: 1, highest: 10 }, "3.5 (1–10)"],
    [[5, 5, 5, 2], { median: 5, lowest: 2, highest: 5 }, "5 (2–5)"],
    [[8, 8, 8], { median: 8, lowest: 8, highest: 8 }, "8 (8–8)"],
    [[100, 20, 3, 1000, 20, 7], { median: 20, lowest: 3, highest: 1000 }, "20 (3–1000)"],
  ]) {
    assert.deepEqual(spread(values), expected, `${values}`);
    assert.equal(spreadText(spread(values)), shown);
  }
});

// Runs given out of order: two programs, an odd and an even number of runs
// a count, a count whose figures tie.
const done = [
  run("asort", 5, 2, [13, 6, 4, 0]),
  run("zsort", 10, 1, [40, 30, 9, 0]),
  run("asort", 5, 1, [10, 8, 4, 0]),
  run("zsort", 2, 1, [1, 1, 1, 0]),
  run("zsort", 10, 2, [44, 31, 9, 0]),
  run("zsort", 10, 3, [41, 20, 9, 0]),
  run("zsort", 2, 2, [1, 1, 1, 0]),
  listRun(1000, 9),
  listRun(3, 1),
  { ...run("zsort", 2, 1, [3, 2, 1, 0]), input: "reversed" },
];

test("the table's rows: a program (declared order) and count (rising) a row, its runs in order, each figure's spread", () => {
  const rows = arrayRows(done, kinds);
  assert.deepEqual(
    rows.map((row) => [row.key, row.runs.map((r) => r.run), row.figures.map(spreadText)]),
    [
      ["zsort 2", [1, 2], ["1 (1–1)", "1 (1–1)", "1 (1–1)", "0 (0–0)"]],
      ["zsort 10", [1, 2, 3], ["41 (40–44)", "30 (20–31)", "9 (9–9)", "0 (0–0)"]],
      ["zsort 2 reversed", [1], ["3 (3–3)", "2 (2–2)", "1 (1–1)", "0 (0–0)"]],
      ["asort 5", [1, 2], ["11.5 (10–13)", "7 (6–8)", "4 (4–4)", "0 (0–0)"]],
    ],
  );
  assert.deepEqual(
    listRows(done, kinds).map((row) => [row.key, row.count, row.passes, row.runs.length]),
    [["3", 3, 1, 1], ["1000", 1000, 9, 1]],
  );
});

test("the CSV: a byte-order mark, the header in the page's language, a row a line, as that language's spreadsheets read it", () => {
  const rows = arrayRows(done, kinds);
  assert.equal(
    arrayCsv(rows, textsIn("en")),
    "\uFEFF" +
      [
        "Program,Count,Values,Runs," +
          '"C, values drawn: median","C, values drawn: lowest","C, values drawn: highest",' +
          '"M, values drawn: median","M, values drawn: lowest","M, values drawn: highest",' +
          '"C, values sorted: median","C, values sorted: lowest","C, values sorted: highest",' +
          '"M, values sorted: median","M, values sorted: lowest","M, values sorted: highest"',
        "zsort,2,random,2,1,1,1,1,1,1,1,1,1,0,0,0",
        "zsort,10,random,3,41,40,44,30,20,31,9,9,9,0,0,0",
        "zsort,2,reversed,1,3,3,3,2,2,2,1,1,1,0,0,0",
        "asort,5,random,2,11.5,10,13,7,6,8,4,4,4,0,0,0",
        "",
      ].join("\r\n"),
  );
  // Russian: ";" between the fields, the decimal comma.
  assert.equal(
    arrayCsv(rows, textsIn("ru")),
    "\uFEFF" +
      [
        "Программа;Количество;Значения;Запуски;" +
          "C, исходный массив: медиана;C, исходный массив: наименьшее;C, исходный массив: наибольшее;" +
          "M, исходный массив: медиана;M, исходный массив: наименьшее;M, исходный массив: наибольшее;" +
          "C, отсортированный массив: медиана;C, отсортированный массив: наименьшее;C, отсортированный массив: наибольшее;" +
          "M, отсортированный массив: медиана;M, отсортированный массив: наименьшее;M, отсортированный массив: наибольшее",
        "zsort;2;случайные;2;1;1;1;1;1;1;1;1;1;0;0;0",
        "zsort;10;случайные;3;41;40;44;30;20;31;9;9;9;0;0;0",
        "zsort;2;в обратном порядке;1;3;3;3;2;2;2;1;1;1;0;0;0",
        "asort;5;случайные;2;11,5;10;13;7;6;8;4;4;4;0;0;0",
        "",
      ].join("\r\n"),
  );
  assert.equal(listCsv(listRows(done, kinds), textsIn("en")), "\uFEFFCount,Merge passes\r\n3,1\r\n1000,9\r\n");
  assert.equal(listCsv(listRows(done, kinds), textsIn("ru")), "\uFEFFКоличество;Проходы слияния\r\n3;1\r\n1000;9\r\n");
  assert.equal(arrayCsv([], text).split("\r\n").length, 2, "no runs: the header alone");
  // A field that holds the separator or a quote is quoted.
  const quoted = { ...textsIn("en"), program: 'Program, "name"' };
  assert.ok(arrayCsv([], quoted).startsWith('\uFEFF"Program, ""name""",Count,'));
});

test("the plots' series: a series an array program a figure, a point a count at its median with its range", () => {
  const series = arraySeries(arrayRows(done, kinds), kinds);
  assert.deepEqual(Object.keys(series), ["random.c", "random.m", "sorted.c", "sorted.m"]);
  // A plot for each kind of values: the reversed values' of their runs alone.
  const kinded = arraySeries(arrayRows(done, kinds), kinds, ["random", "reversed"]);
  assert.deepEqual(Object.keys(kinded), ["random.c", "random.m", "sorted.c", "sorted.m", "reversed.random.c", "reversed.random.m", "reversed.sorted.c", "reversed.sorted.m"]);
  assert.deepEqual(kinded["reversed.random.c"], [{ name: "zsort", points: [{ x: 2, y: 3, lowest: 3, highest: 3 }] }, { name: "asort", points: [] }]);
  assert.deepEqual(kinded["random.c"], series["random.c"]);
  assert.deepEqual(series["random.m"], [
    { name: "zsort", points: [{ x: 2, y: 1, lowest: 1, highest: 1 }, { x: 10, y: 30, lowest: 20, highest: 31 }] },
    { name: "asort", points: [{ x: 5, y: 7, lowest: 6, highest: 8 }] },
  ]);
  assert.deepEqual(listSeries(listRows(done, kinds), kinds), [
    { name: "lsort", points: [{ x: 3, y: 1, lowest: 1, highest: 1 }, { x: 1000, y: 9, lowest: 9, highest: 9 }] },
  ]);
});

test("what the tab keeps comes back: each field, the axes, the runs of both kinds", () => {
  const fields = { counts: "5 2 10", runs: "3", listCounts: "3 1000", log: true };
  const keptNow = JSON.parse(JSON.stringify(stateToKeep(fields, done, kinds)));
  const back = keptState(kinds, keptNow);
  for (const field of ["counts", "runs", "listCounts", "log"]) assert.deepEqual(back[field], fields[field], field);
  assert.deepEqual([...back.array, ...back.list].map((r) => `${r.program} ${r.count} ${r.run}`).sort(), done.map((r) => `${r.program} ${r.count} ${r.run}`).sort());
  assert.deepEqual(back.list, done.filter((r) => r.program === "lsort"));
  assert.equal(keptState(kinds, stateToKeep({ ...fields, log: false }, [], kinds)).log, false);
});

test("what the tab kept in another form is left out", () => {
  for (const [loaded, expected] of [
    [null, {}],
    ["text", {}],
    [{ counts: 7, runs: "2", log: "yes" }, { runs: "2", log: false, array: [], list: [] }],
    [
      {
        array: [
          run("zsort", "x", 1, [1, 1, 1, 1]),
          run("bubblesort", 5, 1, [1, 1, 1, 1]),
          run("asort", 3, 1, [7, 8, 7, "9"]),
          { ...run("asort", 3, 2, [7, 8, 7, 9]), sorted: null },
          run("asort", 3, 3, [7, 8, 7, 9]),
          run("lsort", 3, 1, [7, 8, 7, 9]),
          null,
        ],
        list: [listRun(4, 2), { ...listRun(8, "3") }, { ...listRun(16, 4), program: "asort" }, { ...listRun(32, 5), time: 1.5 }],
      },
      { log: false, array: [run("asort", 3, 3, [7, 8, 7, 9])], list: [listRun(4, 2)] },
    ],
  ]) {
    assert.deepEqual(keptState(kinds, loaded), expected, JSON.stringify(loaded));
  }
});

test("a guide's scale: least squares over every median of one series, the same whichever point is noisy", () => {
  const square = growths["n²"];
  for (const [points, scale] of [
    [[{ x: 10, y: 25 }, { x: 20, y: 100 }], 0.25],
    // (40·10² + 90·20²) / (10⁴ + 20⁴): the fit of both points, not the last alone
    [[{ x: 10, y: 40 }, { x: 20, y: 90 }], (40 * 100 + 90 * 400) / (100 * 100 + 400 * 400)],
    [[{ x: 0, y: 5 }, { x: 1, y: 0 }], 0],
    [[], 0],
  ]) {
    assert.equal(fittedScale(square, points), scale, JSON.stringify(points));
  }
  const series = [
    { name: "slow", points: [{ x: 10, y: 50 }, { x: 500, y: 60000 }] },
    { name: "fast", points: [{ x: 10, y: 30 }, { x: 500, y: 4000 }] },
    { name: "none", points: [{ x: 10, y: 0 }, { x: 500, y: 0 }] },
  ];
  assert.equal(seriesOfGuide("n²", series).name, "slow");
  assert.equal(seriesOfGuide("n log₂ n", series).name, "fast");
  assert.equal(seriesOfGuide("n²", [series[2]]), null);
});

test("seven programs' plots told apart in greyscale: each its own marker and its own line style", () => {
  const styles = [...Array(7).keys()].map(styleOf);
  assert.equal(new Set(styles.map((style) => style.pointStyle)).size, 7, "markers");
  assert.equal(new Set(styles.map((style) => JSON.stringify(style.borderDash))).size, 7, "line styles");
  assert.equal(new Set(styles.map((style) => style.color)).size, 7, "colours");
});
