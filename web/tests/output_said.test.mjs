// What the page tells a screen reader of a long stretch of output.
import assert from "node:assert/strict";
import { test } from "node:test";
import { longOutputSaid } from "../site/page/output_said.js";

const values = (count) => Array.from({ length: Math.ceil(count / 10) }, (_, row) => Array.from({ length: Math.min(10, count - 10 * row) }, (_, i) => String(row * 10 + i).padStart(8)).join(""));

test("a stretch the widget reads whole is left to it; a longer one is counted, with its counters or its last rows", () => {
  const cases = [
    ["twenty rows", values(200), null],
    ["blank rows are not counted", [...values(200), "", "   ", ""], null],
    [
      "shellsort's 200 values",
      ["", "Несортированный массив", ...values(200), "Отсортированный массив", ...values(200), " Несортированный массив - С= 3473;      М=  1519", " Отсортированный массив - С= 1954;      М = 0", ""],
      { numbers: 400, rows: ["Несортированный массив - С= 3473; М= 1519", "Отсортированный массив - С= 1954; М = 0"] },
    ],
    ["negative numbers count", [...values(200), "-1 -22 3"], { numbers: 203, rows: ["180 181 182 183 184 185 186 187 188 189", "190 191 192 193 194 195 196 197 198 199", "-1 -22 3"] }],
    ["no counters: the last three rows", ["a", ...values(200), "b c"], { numbers: 200, rows: ["180 181 182 183 184 185 186 187 188 189", "190 191 192 193 194 195 196 197 198 199", "b c"] }],
  ];
  for (const [what, rows, said] of cases) assert.deepEqual(longOutputSaid(rows), said, what);
});
