// The watch view's logic in node: the steps as the program hands them
// over, the bars and lists at any step forward and back, the CSV, and the
// pace that lets the program make a step only once the view shows it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { handed } from "./handed_steps.mjs";
import { siteModule } from "./site_modules.mjs";

const { Pace } = await siteModule("watch/pace.js");
const { ArrayView, barBox, barPlaces, ListsView, Steps } = await siteModule("watch/steps.js");

// The accesses as the program numbers them (console/host.h's Access).
const read = 0;
const write = 1;
const copy = 2;
const compare = 3;
const check = 4;

// An exchange of elements 1 (30) and 2 (10), as an exchange reads and
// writes them, with the counters as they stand.
const exchange = [
  [read, 7, 1, 0, 30, 0, 0],
  [read, 7, 2, 0, 10, 0, 0],
  [write, 7, 1, 0, 10, 0, 1],
  [write, 7, 2, 0, 30, 1, 1],
];

test("the bars move forward by each write and back by what it wrote over, at any step", () => {
  const steps = new Steps("array", [30, 10, 20]);
  steps.add(...handed(...exchange, [read, 9, 3, 0, 20, 1, 1], [write, 9, 1, 0, 20, 2, 2]));
  const view = new ArrayView(steps);
  const cases = [
    [0, [30, 10, 20]],
    [2, [30, 10, 20]],
    [3, [10, 10, 20]],
    [4, [10, 30, 20]],
    [6, [20, 30, 20]],
    [1, [30, 10, 20]],
    [5, [10, 30, 20]],
    [0, [30, 10, 20]],
  ];
  for (const [shown, values] of cases) {
    view.moveTo(shown);
    assert.deepEqual([...view.values], values, `after step ${shown}`);
  }
});

test("a cell below the array (a sentinel): a bar of its own left of the elements, apart, moved by its writes", () => {
  const steps = new Steps("array", [5, 6]);
  steps.add(...handed([read, 3, 0, 0, 0, 0, 0], [read, 3, -7, 0, 0, 0, 0], [write, 4, 0, 0, 6, 0, 0], [write, 4, 2, 0, 9, 0, 0]));
  assert.equal(steps.lowest, -7, "the lowest cell named");
  assert.deepEqual(steps.step(2), { n: 2, access: "read", file: "sort.cc", line: 3, value: 0, index: -7, c: 0, m: 0, invariant: "", state: "" });
  const view = new ArrayView(steps);
  const cases = [
    [2, [5, 6], 0],
    [3, [5, 6], 6],
    [4, [5, 9], 6],
    [2, [5, 6], 0],
  ];
  for (const [shown, values, sentinel] of cases) {
    view.moveTo(shown);
    assert.deepEqual([...view.values, view.valueAt(0)], [...values, sentinel], `after step ${shown}`);
  }
  assert.equal(view.valueAt(-7), 0);
  // Cells -7..0 in places 0..7, one left empty, elements 1 and 2 in 9 and 10.
  const { places, placeOf } = barPlaces(2, steps.lowest);
  assert.deepEqual([places, placeOf(-7), placeOf(0), placeOf(1), placeOf(2)], [11, 0, 7, 9, 10]);
  const plain = barPlaces(2, 1);
  assert.deepEqual([plain.places, plain.placeOf(1), plain.placeOf(2)], [2, 0, 1], "no cell below named: the elements alone");
});

test("the CSV: a header row, then every step in order, as the program's test build writes it, for a spreadsheet in each language", () => {
  const english = { separator: ",", decimal: "." };
  const russian = { separator: ";", decimal: "," };
  // As the steps build writes it, with the byte-order mark and the CR LF of a spreadsheet's.
  const asWritten = (rows, format) => "\uFEFF" + rows.map((row) => row.replaceAll(",", format.separator) + "\r\n").join("");
  const arrays = new Steps("array", [30, 10]);
  arrays.passBegins(1);
  arrays.add(...handed(...exchange.slice(0, 2).map((step) => [...step, "heap_sort.cc"])));
  arrays.passBegins(3);
  arrays.add(...handed(...exchange.slice(2).map((step) => [...step, "heap_sort.cc"])));
  arrays.add(...handed([check, 49, 0, 0, 0, 1, 1, "heap_sort.cc", { holds: "heap_order_on_path(elements, s, i, last)", names: ["s", "i", "j", "x", "last"], values: [1, 2, 4, 30, 2] }]));
  const arrayRows = [
    "step,sort,file,line,access,index,value,c,m,invariant,state",
    "1,1,heap_sort.cc,7,read,1,30,0,0,,",
    "2,1,heap_sort.cc,7,read,2,10,0,0,,",
    "3,2,heap_sort.cc,7,write,1,10,0,1,,",
    "4,2,heap_sort.cc,7,write,2,30,1,1,,",
    "5,2,heap_sort.cc,49,check,0,0,1,1,heap_order_on_path,s=1 i=2 j=4 x=30 last=2",
  ];
  for (const format of [english, russian]) assert.equal(arrays.csv(format), asWritten(arrayRows, format), format.separator);
  const lists = new Steps("lists", [20, 10]);
  lists.passBegins(1);
  lists.add(...handed([copy, 120, 1, 1, 20, 0, 1, "number_list.cc"], [copy, 120, 2, 1, 10, 0, 2, "number_list.cc"]));
  lists.passBegins(3);
  lists.add(...handed([compare, 64, 2, 1, 10, 1, 1, "number_list.cc"], [copy, 65, 3, 1, 10, 2, 1, "number_list.cc"]));
  const listRows = [
    "step,pass,file,line,access,list,position,value,other_list,other_position,invariant,state",
    "1,1,number_list.cc,120,copy,1,1,20,0,1,,",
    "2,1,number_list.cc,120,copy,2,1,10,0,2,,",
    "3,2,number_list.cc,64,compare,2,1,10,1,1,,",
    "4,2,number_list.cc,65,copy,3,1,10,2,1,,",
  ];
  for (const format of [english, russian]) assert.equal(lists.csv(format), asWritten(listRows, format), format.separator);
  assert.equal(new Steps("array", []).csv(english), asWritten([arrayRows[0]], english), "no step: the header alone");
});

test("the lists of each pass: what it takes from, what it builds, its groups, forward and back", () => {
  // Three values: the split deals them to lists 1 and 2; the pass merges
  // groups of one onto lists 3 and 4.
  const steps = new Steps("lists", [30, 10, 20]);
  steps.passBegins(1);
  steps.add(...handed([copy, 1, 1, 1, 30, 0, 1], [copy, 1, 2, 1, 10, 0, 2], [copy, 1, 1, 2, 20, 0, 3]));
  steps.passBegins(4);
  steps.add(...handed([compare, 2, 2, 1, 10, 1, 1], [copy, 3, 3, 1, 10, 2, 1], [copy, 4, 3, 2, 30, 1, 1], [copy, 4, 4, 1, 20, 1, 2]));
  steps.ended = true;
  const view = new ListsView(steps);
  assert.deepEqual(view.ofStep(2), { sources: [0], targets: [1, 2], group: 1 });
  assert.deepEqual(view.ofStep(5), { sources: [1, 2], targets: [3, 4], group: 1 });
  const at = (n) => {
    view.moveTo(n);
    return Object.fromEntries([...view.lists].map(([id, list]) => [id, list.values.map((v, i) => (list.taken[i] ? `(${v})` : String(v))).join(" ")]));
  };
  assert.deepEqual(at(3), { 0: "(30) (10) (20)", 1: "30 20", 2: "10" });
  assert.deepEqual(at(6), { 0: "(30) (10) (20)", 1: "(30) 20", 2: "(10)", 3: "10 30" });
  assert.deepEqual(at(7), { 0: "(30) (10) (20)", 1: "(30) (20)", 2: "(10)", 3: "10 30", 4: "20" });
  assert.deepEqual(at(2), { 0: "(30) (10) 20", 1: "30", 2: "10", 3: "", 4: "" });
  assert.equal(steps.passEnd(2), 3);
  assert.equal(steps.passEnd(4), 7);
});

test("listsort's five values falling, worked by hand: each pass's lists and groups, every copy filed under its pass", () => {
  // 50 40 30 20 10. The split deals them to lists 1 and 2; the pass of
  // groups of one merges onto 3 and 4, that of groups of two onto 5 and 6;
  // the last merge makes 7. A copy: onto list:position, value, from
  // list:position; a comparison: the head taken, its value, the other head.
  const c = (onto, at, value, from, fromAt) => [copy, 1, onto, at, value, from, fromAt];
  const vs = (list, at, value, other, otherAt) => [compare, 1, list, at, value, other, otherAt];
  const passes = [
    [c(1, 1, 50, 0, 1), c(2, 1, 40, 0, 2), c(1, 2, 30, 0, 3), c(2, 2, 20, 0, 4), c(1, 3, 10, 0, 5)],
    [vs(2, 1, 40, 1, 1), c(3, 1, 40, 2, 1), c(3, 2, 50, 1, 1), vs(2, 2, 20, 1, 2), c(4, 1, 20, 2, 2), c(4, 2, 30, 1, 2), c(3, 3, 10, 1, 3)],
    [vs(4, 1, 20, 3, 1), c(5, 1, 20, 4, 1), vs(4, 2, 30, 3, 1), c(5, 2, 30, 4, 2), c(5, 3, 40, 3, 1), c(5, 4, 50, 3, 2), c(6, 1, 10, 3, 3)],
    [vs(6, 1, 10, 5, 1), c(7, 1, 10, 6, 1), c(7, 2, 20, 5, 1), c(7, 3, 30, 5, 2), c(7, 4, 40, 5, 3), c(7, 5, 50, 5, 4)],
  ];
  const steps = new Steps("lists", [50, 40, 30, 20, 10]);
  const firsts = [];
  for (const pass of passes) {
    firsts.push(steps.count + 1);
    steps.passBegins(steps.count + 1);
    steps.add(...handed(...pass));
  }
  steps.ended = true;
  const view = new ListsView(steps);
  const expected = [
    { sources: [0], targets: [1, 2], group: 1 },
    { sources: [1, 2], targets: [3, 4], group: 1 },
    { sources: [3, 4], targets: [5, 6], group: 2 },
    { sources: [5, 6], targets: [7], group: 4 },
  ];
  expected.forEach((lists, pass) => {
    const first = firsts[pass];
    const last = first + passes[pass].length - 1;
    assert.deepEqual(view.ofStep(first), lists, `pass ${pass}, its first step`);
    assert.deepEqual(view.ofStep(last), lists, `pass ${pass}, its last step`);
    assert.equal(steps.passEnd(first), last);
  });
  view.moveTo(steps.count);
  assert.deepEqual(view.list(7).values, [10, 20, 30, 40, 50]);
  assert.ok([0, 1, 2, 3, 4, 5, 6].every((id) => view.list(id).taken.every(Boolean)), "every list taken whole");

  // One value: the split, then the last merge of list 1 with the empty list
  // 2, which begins with a copy.
  const one = new Steps("lists", [42]);
  one.passBegins(1);
  one.add(...handed(c(1, 1, 42, 0, 1)));
  one.passBegins(2);
  one.add(...handed(c(3, 1, 42, 1, 1)));
  one.ended = true;
  assert.deepEqual(new ListsView(one).ofStep(1), { sources: [0], targets: [1], group: 1 });
  assert.deepEqual(new ListsView(one).ofStep(2), { sources: [1], targets: [3], group: 1 });
});

// Steps a second while playing, over ten seconds of frames at a steady rate.
test("playing moves the step on view at the speed set, at 30, 60 and 144 frames a second", async () => {
  const { speeds } = await siteModule("watch/pace.js");
  for (const speed of speeds) {
    for (const fps of [30, 60, 144]) {
      const pace = new Pace();
      pace.setOpen(true);
      pace.begins("array", [1]);
      const count = speed * 10 + 10;
      const words = new Int32Array(count * 8).fill(0);
      pace.handOver(words, Array(count).fill("sort.cc"), 0, false);
      while (pace.shown > 1) pace.back();
      pace.setSpeed(speed);
      pace.play();
      for (let frame = 0; frame < fps * 10; ++frame) pace.tick(1 / fps);
      const moved = pace.shown - 1;
      assert.ok(Math.abs(moved - speed * 10) <= 1, `${speed} a second at ${fps} frames a second: ${moved} steps in ten seconds`);
    }
  }
});

test("the counters at a pass's last step are those the pass ended with, as the program shows them", () => {
  const pace = new Pace();
  pace.setOpen(true);
  pace.begins("array", [30, 10]);
  pace.handOver(...handed(), 1, true);
  pace.handOver(...handed(exchange[0]), 2, false);
  pace.allow(10);
  pace.handOver(...handed(...exchange.slice(1)), 0, false, { c: 7, m: 9 });
  assert.deepEqual(pace.steps.countersAt(3), { c: 0, m: 1 }, "within the pass: as the step stands");
  assert.deepEqual(pace.steps.countersAt(4), { c: 7, m: 9 }, "its last step: the figures");
});

// A program on a pace, as console/watch.cc hands its steps over: before
// each step that it may not make yet, and before the first step of each
// pass (each of `passes` a count of steps, output after each); all that is
// left at its end.
async function program(pace, passes) {
  const events = [];
  let made = 0;
  let allowed = 0;
  let batch = [];
  pace.begins("array", [1, 2, 3]);
  for (const count of passes) {
    for (let i = 0; i < count; ++i) {
      const next = made + 1;
      if (next > allowed || i === 0) {
        allowed = await pace.handOver(...handed(...batch), next, i === 0);
        batch = [];
        if (allowed === 0) return events;
      }
      batch.push([read, 1, 1, 0, 1, 0, 0]);
      made = next;
      events.push(`step ${made}`);
    }
    events.push("output");
  }
  await pace.handOver(...handed(...batch), 0, false);
  return events;
}

// Until the program waits for the view, or has ended (`run.ended`).
async function settled(pace, run) {
  while (pace.waiter === null && !run.ended) await new Promise((resolve) => setImmediate(resolve));
}

// The program on `pace`, to be awaited for its events.
function started(pace, passes) {
  const run = { ended: false };
  run.events = program(pace, passes).finally(() => {
    run.ended = true;
  });
  return run;
}

test("the program makes a step only once the view lets it: paused at the first, forward, back, to the end", async () => {
  const pace = new Pace();
  pace.setOpen(true);
  const run = started(pace, [5]);
  const events = run.events;
  await settled(pace, run);
  assert.equal(pace.shown, 1, "the watch begins paused at the sort's first step");
  assert.equal(pace.steps.count, 1);
  pace.back();
  assert.equal(pace.shown, 1, "a step back at the first step stays there");
  pace.forward();
  await settled(pace, run);
  assert.deepEqual([pace.shown, pace.steps.count], [2, 2], "forward makes the next step");
  pace.back();
  assert.deepEqual([pace.shown, pace.steps.count], [1, 2], "back goes over the steps made; the program does not move");
  pace.forward();
  await settled(pace, run);
  assert.deepEqual([pace.shown, pace.steps.count], [2, 2], "forward over a step made makes none");
  pace.toEnd();
  const all = await events;
  assert.deepEqual(all, ["step 1", "step 2", "step 3", "step 4", "step 5", "output"]);
  assert.deepEqual([pace.shown, pace.steps.count, pace.steps.ended], [5, 5, true]);
});

test("to the end of a pass stops before the next pass's first step; playing runs on by the clock", async () => {
  const pace = new Pace();
  pace.setOpen(true);
  const run = started(pace, [3, 4]);
  const events = run.events;
  await settled(pace, run);
  pace.toEnd();
  await settled(pace, run);
  assert.deepEqual([pace.shown, pace.steps.count, pace.mode], [3, 3, "paused"], "the first pass's last step, the next not made");
  pace.setSpeed(4);
  pace.play();
  pace.tick(0.1);
  await settled(pace, run);
  assert.deepEqual([pace.shown, pace.steps.count], [3, 3], "a tenth of a second at four steps a second: none yet");
  pace.tick(0.15);
  await settled(pace, run);
  assert.deepEqual([pace.shown, pace.steps.count], [4, 4], "a quarter of a second: one step, made as it is due");
  pace.setSpeed(1000);
  pace.tick(0.1);
  await settled(pace, run);
  pace.tick(0.016);
  assert.deepEqual(await events, ["step 1", "step 2", "step 3", "output", "step 4", "step 5", "step 6", "step 7", "output"]);
  assert.deepEqual([pace.shown, pace.mode], [7, "paused"], "played to the end, then paused");
});

test("any step at once: a step typed, the start, the pass before and after, made as they are asked for", async () => {
  const pace = new Pace();
  pace.setOpen(true);
  // Three passes: steps 1-3, 4-7 and 8-9.
  const run = started(pace, [3, 4, 2]);
  const events = run.events;
  await settled(pace, run);
  const at = () => [pace.shown, pace.steps.count];
  const cases = [
    ["a step not made yet: the program runs on to it and waits", () => pace.goTo(5), [5, 5]],
    ["a step made: at once, nothing made", () => pace.goTo(2), [2, 5]],
    ["the next pass, made", () => pace.toNextPass(), [4, 5]],
    ["the start of its own pass, from its first step: the pass before", () => pace.toPassStart(), [1, 5]],
    ["the next pass from the first", () => pace.toNextPass(), [4, 5]],
    ["from within the second pass, its start", () => (pace.goTo(6), pace.toPassStart()), [4, 6]],
    ["the next pass, not made: its first step made and shown", () => pace.toNextPass(), [8, 8]],
    ["the start", () => pace.toStart(), [1, 8]],
    ["a step beyond the sort: its last step", () => pace.goTo(50), [9, 9]],
    ["the next pass from the last: stays", () => pace.toNextPass(), [9, 9]],
  ];
  for (const [what, move, expected] of cases) {
    move();
    await settled(pace, run);
    assert.deepEqual(at(), expected, what);
    assert.equal(pace.mode, "paused", what);
  }
  assert.deepEqual(await events, ["step 1", "step 2", "step 3", "output", "step 4", "step 5", "step 6", "step 7", "output", "step 8", "step 9", "output"]);
});

test("closing the view lets the program run on; Ctrl-C wakes it from its wait", async () => {
  const closed = new Pace();
  closed.setOpen(true);
  const run = started(closed, [4]);
  const events = run.events;
  await settled(closed, run);
  closed.setOpen(false);
  assert.deepEqual(await events, ["step 1"], "no step is made for the view once it is closed");
  assert.equal(closed.steps.cut, true, "the steps after it are not kept, and the view can say so");
  const watchedToEnd = new Pace();
  watchedToEnd.setOpen(true);
  const whole = started(watchedToEnd, [2]);
  watchedToEnd.toEnd();
  await whole.events;
  watchedToEnd.setOpen(false);
  assert.equal(watchedToEnd.steps.cut, false, "a sort watched to its end keeps every step");

  const stopped = new Pace();
  stopped.setOpen(true);
  stopped.begins("array", [1]);
  stopped.handOver(...handed(), 1, true);
  const wait = stopped.handOver(...handed(exchange[0]), 2, false);
  assert.ok(wait instanceof Promise && stopped.waiter !== null, "waiting");
  stopped.play();
  stopped.interrupted();
  assert.equal(await wait, 1, "Ctrl-C: the program goes on from its wait, to stop");
  assert.equal(stopped.mode, "paused", "and the view no longer plays");
});

test("at one step a frame, every frame moves one step, however the frames' times vary", () => {
  const pace = new Pace();
  pace.setOpen(true);
  pace.begins("array", [1]);
  pace.handOver(...handed(...Array(40).fill([read, 1, 1, 0, 1, 0, 0])), 0, false);
  pace.back();
  assert.equal(pace.shown, 39);
  for (let i = 0; i < 38; ++i) pace.back();
  pace.setSpeed(60);
  pace.play();
  const moves = [];
  for (const ms of [16.4, 17, 16.6, 15.9, 17.4, 16.7, 16.5, 16.9, 16.2, 17.1]) {
    const before = pace.shown;
    pace.tick(ms / 1000);
    moves.push(pace.shown - before);
  }
  assert.deepEqual(moves, Array(10).fill(1));
});

test("a bar's box: its height from the value, at least a pixel; a pixel apart where there is room; the thinnest", () => {
  const row = { left: 10, bar: 8, bottom: 100, room: 50, most: 99 };
  const cases = [
    [[0, 99, row], { x: 10, y: 50, w: 7, h: 50 }],
    [[2, 0, row], { x: 26, y: 99, w: 7, h: 1 }],
    [[1, 49.5, { ...row, bar: 2 }], { x: 12, y: 75, w: 2, h: 25 }],
    [[0, 99, { ...row, bar: 0.1 }], { x: 10, y: 50, w: 0.5, h: 50 }],
    [[0, 99, { ...row, bar: 0.1 }, 2], { x: 10, y: 50, w: 2, h: 50 }],
  ];
  for (const [args, box] of cases) assert.deepEqual(barBox(...args), box, JSON.stringify(args));
});

test("the state on view is the last check's up to the step, forward and back across the checks", () => {
  const steps = new Steps("array", [30, 10]);
  const state = (i) => ({ holds: "chains_in_order(elements, h, i - 1)", names: ["h", "i", "j", "x"], values: [1, i, i - 1, 10] });
  steps.add(...handed([read, 20, 2, 0, 10, 0, 0], [check, 22, 0, 0, 0, 0, 0, state(2)], ...exchange, [check, 22, 0, 0, 0, 2, 2, state(3)], [read, 20, 1, 0, 10, 2, 2]));
  const cases = [
    [0, null],
    [1, null],
    [2, 2],
    [6, 2],
    [7, 7],
    [8, 7],
    [3, 2],
    [1, null],
  ];
  for (const [n, at] of cases) {
    const shown = steps.stateAt(n);
    assert.equal(shown?.step ?? null, at, `at step ${n}`);
    if (shown) assert.deepEqual(shown.variables, { h: 1, i: at === 2 ? 2 : 3, j: at === 2 ? 1 : 2, x: 10 });
  }
  assert.equal(steps.step(7).invariant, "chains_in_order");
  assert.equal(steps.step(7).state, "h=1 i=3 j=2 x=10");
  // The check names no element: the bars stay as they were.
  const view = new ArrayView(steps);
  view.moveTo(2);
  assert.deepEqual([...view.values], [30, 10]);
});
