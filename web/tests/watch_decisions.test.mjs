// What the watch view decides, in node, on tables of cases: each key with
// the focus on each kind of control, the counters shown, the screen
// reader's words, the address, the groups shaded, the kind of steps named.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { addressWith, countersShown, keyAction, shaded, stepsKind, valuesWords } = await siteModule("watch/decisions.js");
const { ArrayView, ListsView, Steps } = await siteModule("watch/steps.js");
const { textsIn } = await siteModule("shared/texts.js");

test("each key does its action but where the control has the focus that takes it, and never with Ctrl, Alt or Meta", () => {
  // key: its action on the bars (other), a button, a box, a slider.
  const cases = {
    " ": ["playOrPause", null, null, "playOrPause"],
    ArrowRight: ["forward", "forward", "forward", null],
    ArrowLeft: ["back", "back", "back", null],
    End: ["toEnd", "toEnd", "toEnd", null],
    "+": ["faster", "faster", "faster", "faster"],
    "=": ["faster", "faster", "faster", "faster"],
    "-": ["slower", "slower", "slower", "slower"],
    Enter: [null, null, null, null],
    a: [null, null, null, null],
  };
  for (const [key, actions] of Object.entries(cases)) {
    ["other", "button", "box", "slider"].forEach((target, i) => {
      assert.equal(keyAction(key, target), actions[i], `${JSON.stringify(key)} on a ${target}`);
    });
    for (const held of ["ctrl", "alt", "meta"]) assert.equal(keyAction(key, "other", { [held]: true }), null, `${held}+${key}`);
  }
});

test("the counters shown: an array's as they stand at the step, a pass's figures at its last step, none for lists", () => {
  const steps = new Steps("array", [2, 1]);
  const words = new Int32Array(16);
  words.set([0, 5, 1, 0, 2, 3, 4, 0, 1, 5, 1, 0, 1, 3, 5, 0]);
  steps.add(words, ["sort.cc", "sort.cc"]);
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
  const words = new Int32Array(16);
  words.set([2, 1, 1, 1, 30, 0, 1, 0, 2, 1, 2, 1, 10, 0, 2, 0]);
  lists.passBegins(1);
  lists.add(words, ["number_list.cc", "number_list.cc"]);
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
