// What the watch view decides, in node, on tables of cases: each key with
// the focus on each kind of control, the counters shown, the screen
// reader's words, the address, the groups shaded, the kind of steps named.
import assert from "node:assert/strict";
import { test } from "node:test";
import { handed } from "./handed_steps.mjs";
import { siteModule } from "./site_modules.mjs";

const { addressWith, countersShown, keyAction, shaded, stepsKind, valuesWords } = await siteModule("watch/decisions.js");
const { ArrayView, ListsView, Steps } = await siteModule("watch/steps.js");
const { textsIn } = await siteModule("shared/texts.js");
const { arrayMethod, legendKinds, listsMethod, sortOf, stepSaid, valuesFont, variablesLine } = await siteModule("watch/method.js");

test("each key does its action but where the control has the focus that takes it, and never with Ctrl, Alt or Meta", () => {
  // key: its action on the bars (other), a button, a box, a slider, a text field.
  const cases = {
    " ": ["playOrPause", null, null, "playOrPause", null],
    ArrowRight: ["forward", "forward", "forward", null, null],
    ArrowLeft: ["back", "back", "back", null, null],
    End: ["toEnd", "toEnd", "toEnd", null, null],
    Home: ["toStart", "toStart", "toStart", null, null],
    PageUp: ["passBefore", "passBefore", "passBefore", null, null],
    PageDown: ["passAfter", "passAfter", "passAfter", null, null],
    "+": ["faster", "faster", "faster", "faster", null],
    "=": ["faster", "faster", "faster", "faster", null],
    "-": ["slower", "slower", "slower", "slower", null],
    Enter: [null, null, null, null, null],
    a: [null, null, null, null, null],
  };
  for (const [key, actions] of Object.entries(cases)) {
    ["other", "button", "box", "slider", "field"].forEach((target, i) => {
      assert.equal(keyAction(key, target), actions[i], `${JSON.stringify(key)} on a ${target}`);
    });
    for (const held of ["ctrl", "alt", "meta"]) assert.equal(keyAction(key, "other", { [held]: true }), null, `${held}+${key}`);
  }
});

test("the counters shown: an array's as they stand at the step, a pass's figures at its last step, none for lists", () => {
  const steps = new Steps("array", [2, 1]);
  steps.add(...handed([0, 5, 1, 0, 2, 3, 4], [1, 5, 1, 0, 1, 3, 5]));
  steps.passBegins(1);
  steps.passFigures[0] = { c: 7, m: 9 };
  steps.ended = true;
  const cases = [
    [null, { c: 7, m: 9 }],
    [steps.step(1), { c: 3, m: 4 }],
    [steps.step(2), { c: 7, m: 9 }],
  ];
  for (const [step, shown] of cases) assert.deepEqual(countersShown(steps, step), shown, `at ${step?.n ?? "no step"}`);
  assert.equal(countersShown(new Steps("array", [1]), null), null, "before any figures");
  assert.equal(countersShown(new Steps("lists", [1]), null), null, "lists have none");
});

test("the screen reader's words: the elements in order, or each list of the pass on view", () => {
  const text = textsIn("en");
  const array = new Steps("array", [30, 10, 20]);
  assert.equal(valuesWords(array, new ArrayView(array), 0, text), "The elements as bars, their heights the values: 30 10 20");
  const lists = new Steps("lists", [30, 10]);
  lists.passBegins(1);
  lists.add(...handed([2, 1, 1, 1, 30, 0, 1], [2, 1, 2, 1, 10, 0, 2]));
  const view = new ListsView(lists);
  view.moveTo(1);
  assert.equal(valuesWords(lists, view, 1, text), "the list taken: 30 10; list 1: 30; list 2: ");
  assert.equal(valuesWords(lists, view, 1, textsIn("ru")), "исходный список: 30 10; список 1: 30; список 2: ");
});

test("the address: watch with no value while open, none when closed, the rest as it was", () => {
  const cases = [
    ["http://h/?program=shellsort", true, "http://h/?program=shellsort&watch"],
    ["http://h/?program=shellsort&watch", true, "http://h/?program=shellsort&watch"],
    ["http://h/?program=shellsort&watch", false, "http://h/?program=shellsort"],
    ["http://h/?watch&program=heapsort", false, "http://h/?program=heapsort"],
    ["http://h/?program=listsort#top", true, "http://h/?program=listsort&watch#top"],
    ["file:///x/sorting-demos.html", true, "file:///x/sorting-demos.html?watch"],
    ["http://h/?nowatch=1", true, "http://h/?nowatch=1&watch"],
  ];
  for (const [href, open, address] of cases) assert.equal(addressWith(href, open), address, `${href} ${open ? "opened" : "closed"}`);
});

test("the groups shaded: every other group of the pass's size, from the second", () => {
  const cases = [
    [1, "-+-+-+-+"],
    [2, "--++--++"],
    [4, "----++++"],
    [8, "--------"],
  ];
  for (const [group, marks] of cases) {
    assert.equal([...Array(8).keys()].map((i) => (shaded(i, group) ? "+" : "-")).join(""), marks, `groups of ${group}`);
  }
});

test("the kind of steps named: the sort's on view, else the program's", () => {
  assert.equal(stepsKind(null, { kind: "list" }), "lists");
  assert.equal(stepsKind(null, { kind: "array" }), "array");
  assert.equal(stepsKind(new Steps("lists", []), { kind: "array" }), "lists");
});

// A check's state as Steps keeps it (its check's name, the variables by name).
const stateOf = (holds, variables) => ({
  invariant: holds.slice(0, holds.indexOf("(")),
  holds,
  names: Object.keys(variables),
  variables,
});

test("the method in view: each check's variables as marks, regions, the chain and the level on the bars", () => {
  const cases = [
    // Shell sort, h = 2, inserting elements[7] = 4: its chain 1, 3, 5, 7;
    // j = 5 is the first index the scan looks at; x as a line.
    [
      stateOf("chains_in_order(elements, h, i - 1)", { h: 2, i: 7, j: 5, x: 4 }),
      8,
      { marks: [{ name: "i", index: 7 }, { name: "j", index: 5 }], regions: [], chain: [1, 3, 5, 7], picked: "chain", level: { name: "x", value: 4 } },
    ],
    // j in a sentinel cell, below the array: no mark for it.
    [
      stateOf("chains_in_order(elements, h, i - 1)", { h: 8, i: 9, j: 1, x: 0 }),
      9,
      { marks: [{ name: "i", index: 9 }, { name: "j", index: 1 }], regions: [], chain: [1, 9], picked: "chain", level: { name: "x", value: 0 } },
    ],
    [
      stateOf("chains_in_order(elements, h, i - 1)", { h: 5, i: 6, j: 1, x: 7 }),
      6,
      { marks: [{ name: "i", index: 6 }, { name: "j", index: 1 }], regions: [], chain: [1, 6], picked: "chain", level: { name: "x", value: 7 } },
    ],
    // quicksort on 3..9 with i = 6 and j = 4 crossed: 3..5 low, 5..9 high.
    [
      stateOf("partitioned(elements, left, i, j, right, pivot)", { left: 3, right: 9, i: 6, j: 4, pivot: 50, depth: 2 }),
      10,
      {
        marks: [{ name: "i", index: 6 }, { name: "j", index: 4 }],
        regions: [{ from: 3, to: 9, kind: "range" }, { from: 3, to: 5, kind: "low" }, { from: 5, to: 9, kind: "high" }],
        chain: [],
        picked: null,
        level: { name: "pivot", value: 50 },
      },
    ],
    // Nothing scanned past yet: no low, no high. Then i and j past the
    // ends of a range of one: no marks for them.
    [
      stateOf("partitioned(elements, left, i, j, right, pivot)", { left: 1, right: 2, i: 1, j: 2, pivot: 5, depth: 1 }),
      2,
      { marks: [{ name: "i", index: 1 }, { name: "j", index: 2 }], regions: [{ from: 1, to: 2, kind: "range" }], chain: [], picked: null, level: { name: "pivot", value: 5 } },
    ],
    [
      stateOf("partitioned(elements, left, i, j, right, pivot)", { left: 1, right: 1, i: 2, j: 0, pivot: 5, depth: 1 }),
      1,
      {
        marks: [],
        regions: [{ from: 1, to: 1, kind: "range" }, { from: 1, to: 1, kind: "low" }, { from: 1, to: 1, kind: "high" }],
        chain: [],
        picked: null,
        level: { name: "pivot", value: 5 },
      },
    ],
    // heapsort: the sift of s = 2 in the heap 1..6 of 8, its tail 7..8 in
    // place; the path that x went down: 2, then 4.
    [
      stateOf("heap_order_on_path(elements, s, i, last)", { s: 2, i: 4, j: 8, x: 9, last: 6 }),
      8,
      {
        marks: [{ name: "s", index: 2 }, { name: "i", index: 4 }, { name: "j", index: 8 }],
        regions: [{ from: 1, to: 6, kind: "heap" }, { from: 7, to: 8, kind: "done" }],
        chain: [2, 4],
        picked: "path",
        level: null,
      },
    ],
    // x stopped where it was: a path of s alone.
    [
      stateOf("heap_order_on_path(elements, s, i, last)", { s: 3, i: 3, j: 6, x: 1, last: 7 }),
      7,
      { marks: [{ name: "s", index: 3 }, { name: "i", index: 3 }, { name: "j", index: 6 }], regions: [{ from: 1, to: 7, kind: "heap" }], chain: [3], picked: "path", level: null },
    ],
    [stateOf("min_heap(elements, last)", { last: 5 }), 6, { marks: [], regions: [{ from: 1, to: 5, kind: "heap" }, { from: 6, to: 6, kind: "done" }], chain: [], picked: null, level: null }],
    [
      stateOf("sorted_tail(elements, k, n)", { k: 1, n: 2 }),
      2,
      { marks: [{ name: "k", index: 1 }], regions: [{ from: 1, to: 1, kind: "heap" }, { from: 2, to: 2, kind: "done" }], chain: [], picked: null, level: null },
    ],
  ];
  for (const [state, n, shown] of cases) {
    const { variables, ...rest } = arrayMethod(state, n);
    assert.deepEqual(rest, shown, state.holds + " " + JSON.stringify(state.variables));
    assert.deepEqual(variables, state.names.map((name) => ({ name, value: state.variables[name] })), "the variables in the check's order");
  }
  assert.equal(arrayMethod(null, 5), null, "before the first check");
  assert.equal(variablesLine(arrayMethod(cases[0][0], 8).variables), "h = 2, i = 7, j = 5, x = 4");
  // The legend: each kind drawn, once, in the order drawn.
  assert.deepEqual(legendKinds(arrayMethod(cases[0][0], 8)), ["chain", "held"]);
  assert.deepEqual(legendKinds(arrayMethod(cases[3][0], 10)), ["range", "low", "high", "pivot"]);
  assert.deepEqual(legendKinds(arrayMethod(cases[6][0], 8)), ["heap", "done", "path"]);
  assert.deepEqual(legendKinds(null), []);
  for (const [state, n] of cases) {
    for (const kind of legendKinds(arrayMethod(state, n))) {
      for (const language of ["en", "ru"]) assert.ok(textsIn(language).watchLegend[kind], `${language}: a word for ${kind}`);
    }
  }
});

test("the method of the lists: the pass and its runs, or the result", () => {
  const cases = [
    [{ k: 1, n: 7 }, { k: 1, pass: 1, result: false }],
    [{ k: 4, n: 9 }, { k: 4, pass: 3, result: false }],
    [{ n: 9 }, { k: 9, pass: null, result: true }],
  ];
  for (const [variables, shown] of cases) {
    const { variables: named, ...rest } = listsMethod(stateOf("runs_in_order(first, k)", variables));
    assert.deepEqual(rest, shown, JSON.stringify(variables));
    assert.deepEqual(named.map(({ name }) => name), Object.keys(variables));
  }
});

test("the state in words, in both languages, for every check the programs make", () => {
  const cases = [
    [stateOf("chains_in_order(elements, h, i - 1)", { h: 5, i: 14, j: 9, x: 37 }), "pass h = 5: inserting elements[14] = 37 into its chain", "проход h = 5: вставка elements[14] = 37 в её цепочку"],
    [
      stateOf("partitioned(elements, left, i, j, right, pivot)", { left: 1, right: 8, i: 3, j: 6, pivot: 42, depth: 1 }),
      "call 1 deep on elements[1..8], pivot 42: elements[1..2] ≤ 42 ≤ elements[7..8]",
      "вызов глубины 1 для elements[1..8], опорное значение 42: elements[1..2] ≤ 42 ≤ elements[7..8]",
    ],
    [
      stateOf("heap_order_on_path(elements, s, i, last)", { s: 2, i: 4, j: 8, x: 9, last: 6 }),
      "heap elements[1..6]: 9 sifted down from elements[2] to elements[4], in heap order along its path",
      "пирамида elements[1..6]: 9 просеяно из elements[2] в elements[4], по его пути порядок пирамиды",
    ],
    [
      stateOf("min_heap(elements, last)", { last: 6 }),
      "the heap elements[1..6] built anew: its smallest value at the root, elements[1]",
      "пирамида elements[1..6] построена заново: наименьшее значение в вершине, elements[1]",
    ],
    [
      stateOf("sorted_tail(elements, k, n)", { k: 5, n: 8 }),
      "pass done: elements[6..8] hold the smallest values, in place; the heap is elements[1..5]",
      "проход закончен: в elements[6..8] наименьшие значения на своих местах; пирамида — elements[1..5]",
    ],
    [stateOf("runs_in_order(first, k)", { k: 1, n: 6 }), "pass 1, k = 1: each working list is runs of 1 value in order", "проход 1, k = 1: каждый рабочий список — серии по 1 по порядку"],
    [stateOf("runs_in_order(first, k)", { k: 4, n: 9 }), "pass 3, k = 4: each working list is runs of 4 values in order", "проход 3, k = 4: каждый рабочий список — серии по 4 по порядку"],
    [stateOf("runs_in_order(result, n)", { n: 9 }), "the result: all 9 values in order", "результат: все значения (9) по порядку"],
  ];
  for (const [state, en, ru] of cases) {
    assert.equal(textsIn("en").methodWords(state), en);
    assert.equal(textsIn("ru").methodWords(state), ru);
  }
});

test("which sort a step is in, and the font of the values on their bars", () => {
  const steps = new Steps("array", [2, 1]);
  steps.add(...handed(...Array(6).fill([0, 5, 1, 0, 2, 0, 0])));
  steps.passBegins(1);
  steps.passBegins(4);
  assert.deepEqual([1, 3, 4, 6].map((n) => sortOf(steps, n)), [1, 1, 2, 2]);
  // The font of the values on the bars: as large as a bar allows, up to
  // 12 pixels; none under 8 or past 40 elements.
  const fonts = [
    [[40, 40, 520, 2], 10],  // 13 pixels a bar
    [[20, 20, 800, 2], 12],
    [[41, 41, 2000, 2], 0],
    [[40, 40, 400, 2], 8],
    [[40, 40, 380, 2], 0],
    [[20, 29, 520, 2], 12],  // eight sentinels, a gap and 20 values
    [[40, 49, 700, 2], 11],  // 40 values and the sentinels at a laptop's width
    [[1, 1, 30, 3], 12],
  ];
  for (const [[n, places, width, digits], font] of fonts) assert.equal(valuesFont(n, places, width, digits), font, `${n} values in ${places} bars, ${width} wide`);
});

test("what the view says of the step on view: its position and sort, the second sort's beginning, and for the screen reader a check's state, the line's text, the position and the counters", () => {
  const text = textsIn("en");
  const steps = new Steps("array", [2, 1]);
  const state = { holds: "sorted_tail(elements, k, n)", names: ["k", "n"], values: [1, 2] };
  steps.add(...handed([0, 5, 1, 0, 2, 0, 0], [4, 9, 0, 0, 0, 1, 1, state], [0, 5, 1, 0, 1, 1, 1]));
  steps.passBegins(1);
  steps.passBegins(3);
  const seen = { line: "x = elements[1];", counters: "C = 1, M = 1" };
  const cases = [
    [0, {}, { position: "Step 0 of 3 made so far", words: "", forReader: "" }],
    [
      1,
      {},
      {
        position: "Step 1 of 3 made so far, sort 1 of 2, of the values drawn",
        words: "line 5: elements[1] = 2 read",
        forReader: ". Step 1 of 3 made so far, sort 1 of 2, of the values drawn.",
      },
    ],
    [
      1,
      seen,
      {
        position: "Step 1 of 3 made so far, sort 1 of 2, of the values drawn",
        words: "line 5: elements[1] = 2 read",
        forReader: "; the line: x = elements[1];. Step 1 of 3 made so far, sort 1 of 2, of the values drawn. C = 1, M = 1.",
      },
    ],
    [
      2,
      {},
      {
        position: "Step 2 of 3 made so far, sort 1 of 2, of the values drawn",
        words: "line 9: the invariant holds",
        forReader: ": pass done: elements[2..2] hold the smallest values, in place; the heap is elements[1..1]. Step 2 of 3 made so far, sort 1 of 2, of the values drawn.",
      },
    ],
    [
      3,
      {},
      {
        position: "Step 3 of 3 made so far, sort 2 of 2, of the values the first sort left in order",
        words: "The second sort begins, on the values that the first left in order. line 5: elements[1] = 1 read",
        forReader: ". Step 3 of 3 made so far, sort 2 of 2, of the values the first sort left in order.",
      },
    ],
  ];
  for (const [n, shown, said] of cases) {
    const step = n > 0 ? steps.step(n) : null;
    assert.deepEqual(stepSaid(steps, step, steps.stateAt(n), text, shown), said, `step ${n}, ${JSON.stringify(shown)}`);
  }
  const lists = new Steps("lists", [1]);
  assert.equal(stepSaid(lists, null, null, text).position, "Step 0 of 0 made so far", "no sort named for lists");
});
