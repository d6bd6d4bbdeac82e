// The values a lesson chooses, in node: each kind's values for a table of
// counts and seeds, the same from one seed in every run, the values typed
// checked, and the answers the page gives the program's draws.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { answers, generator, inputKinds, typedValues, valuesOf } = await siteModule("shared/input.js");

const ascending = (values) => values.every((v, i) => i === 0 || values[i - 1] <= v);
const descending = (values) => ascending([...values].reverse());
// How many values stand where the sorted values would not.
const outOfPlace = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return values.filter((v, i) => v !== sorted[i]).length;
};

test("each kind of values holds what its name says, for every count and seed, within the program's range", () => {
  for (const range of [[0, 99], [10, 99], [3, 5]]) {
    for (const count of [1, 2, 3, 10, 40, 500]) {
      for (const seed of ["0", "7", "18446744073709551615"]) {
        const of = (kind) => valuesOf(kind, count, range, generator(seed));
        const where = `${range} ${count} ${seed}`;
        assert.equal(of("random"), null, "random: the program's own draws");
        for (const kind of ["sorted", "reversed", "few", "almost"]) {
          const values = of(kind);
          assert.equal(values.length, count, `${kind} ${where}`);
          assert.ok(values.every((v) => Number.isInteger(v) && v >= range[0] && v <= range[1]), `${kind} ${where}`);
          assert.deepEqual(of(kind), values, `${kind}: one seed, one set of values ${where}`);
        }
        assert.ok(ascending(of("sorted")), where);
        assert.ok(descending(of("reversed")), where);
        assert.ok(new Set(of("few")).size <= 5, where);
        // A few out of place: never more than six in ten.
        assert.ok(outOfPlace(of("almost")) <= Math.max(2, Math.ceil(count / 10) * 2), where);
      }
    }
  }
  // Many values: some kinds show their point plainly.
  const many = (kind, seed = "3") => valuesOf(kind, 500, [0, 99], generator(seed));
  assert.ok(new Set(many("few")).size >= 4, "few: several values, each many times");
  assert.ok(outOfPlace(many("almost")) > 0, "almost: not sorted");
  assert.ok(new Set(many("sorted")).size > 50, "sorted: values over the whole range");
  assert.notDeepEqual(many("sorted", "3"), many("sorted", "4"), "another seed, other values");
  assert.deepEqual(inputKinds, ["random", "sorted", "reversed", "few", "almost"]);
  // For a program that sorts largest first, sorted is in its order and reversed against it.
  const down = (kind) => valuesOf(kind, 30, [0, 99], generator("8"), "descending");
  assert.ok(descending(down("sorted")) && ascending(down("reversed")));
  assert.ok(outOfPlace([...down("almost")].reverse()) > 0 && outOfPlace([...down("almost")].reverse()) <= 6);
});

test("the values typed: whole numbers in the program's range, at most its count, between commas or blanks", () => {
  const program = { values: [10, 99], most: 3 };
  const cases = [
    ["12,5", { bad: "value", word: "5" }],
    ["12, 50 ,99", { values: [12, 50, 99] }],
    [" 10;11 ", { values: [10, 11] }],
    ["+12", { values: [12] }],
    ["12,,13", { values: [12, 13] }],
    ["10,11,12,13", { bad: "many", word: "10,11,12,13" }],
    ["1e2", { bad: "value", word: "1e2" }],
    ["0x10", { bad: "value", word: "0x10" }],
    ["١٢", { bad: "value", word: "١٢" }],
    ["", { bad: "none", word: "" }],
    [" , ", { bad: "none", word: " , " }],
    ["9999999", { bad: "value", word: "9999999" }],
  ];
  for (const [text, expected] of cases) assert.deepEqual(typedValues(text, program), expected, JSON.stringify(text));
});

test("the answers to the program's draws: the values less its lowest, or -1 where the program's generator draws", () => {
  const program = { values: [10, 99], most: 500 };
  const drawn = (input, count, draws = count) => {
    const run = answers(input, program);
    run.drawing(count, "5");
    return Array.from({ length: draws }, () => run.chosen(90));
  };
  assert.deepEqual(drawn({ kind: "random" }, 4), [-1, -1, -1, -1]);
  assert.deepEqual(drawn({ typed: [12, 50, 99] }, 3), [2, 40, 89]);
  assert.deepEqual(drawn({ typed: [12, 50] }, 4), [2, 40, -1, -1], "past the values typed: the generator's");
  const reversed = drawn({ kind: "reversed" }, 6).map((v) => v + 10);
  assert.deepEqual(reversed, valuesOf("reversed", 6, [10, 99], generator("5")));
  // A second run of the same answers draws the same again.
  let kind = "few";
  const run = answers(() => ({ kind }), program);
  run.drawing(5, "5");
  const first = Array.from({ length: 5 }, () => run.chosen(90));
  run.drawing(5, "5");
  assert.deepEqual(Array.from({ length: 5 }, () => run.chosen(90)), first);
  run.drawing(5, "6");
  assert.notDeepEqual(Array.from({ length: 5 }, () => run.chosen(90)), first, "another seed");
  kind = "random";
  run.drawing(5, "5");
  assert.equal(run.chosen(90), -1, "the kind as the run begins to draw");
  // A count of none (an array program's count of 0 or less): no values.
  const none = answers({ kind: "sorted" }, program);
  none.drawing(-7, "5");
  assert.equal(none.chosen(90), -1);
  // A value the program would not draw is not given.
  const narrow = answers({ typed: [99] }, program);
  narrow.drawing(1, "5");
  assert.equal(narrow.chosen(50), -1);
});
