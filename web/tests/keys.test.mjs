// The page's keys on their way to the program (Keys in web/site/host/host.js),
// without a browser: what a read of a given size takes, and Ctrl-C.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";
const { Keys } = await siteModule("host/host.js");

const bytes = (count, value = 0x31) => new Uint8Array(count).fill(value);

test("a read takes what was typed, at most its size, and never nothing", () => {
  const cases = [
    // typed chunks, the size of each read, the lengths the reads take
    [[4096], 4096, [4096]],
    [[4095], 4096, [4095]],
    [[4097], 4096, [4096, 1]],
    [[10000], 4096, [4096, 4096, 1808]],
    [[3, 5], 4096, [3, 5]],
  ];
  for (const [typed, size, taken] of cases) {
    const keys = new Keys();
    for (const count of typed) keys.type(bytes(count));
    const lengths = [];
    for (let got = keys.take(size); got !== undefined; got = keys.take(size)) lengths.push(got.length);
    assert.deepEqual(lengths, taken, `typed ${typed}, read ${size} at a time`);
  }
});

test("Ctrl-C wakes a read that waits, drops what was typed before it and after it, and ends every read after it", async () => {
  const keys = new Keys();
  let told = 0;
  keys.onInterrupt = () => ++told;
  const waiting = keys.next(4096);
  keys.type(Uint8Array.of(0x32, 0x03, 0x33));
  assert.equal(told, 1);
  assert.equal(await waiting, null);
  assert.equal(keys.take(4096), null);

  for (const [before, after] of [[[5], []], [[4097, 3], [7]], [[], [1, 1]]]) {
    const typedAhead = new Keys();
    for (const count of before) typedAhead.type(bytes(count));
    assert.equal(typedAhead.typedAhead, before.reduce((a, b) => a + b, 0), `typed ${before}`);
    typedAhead.type(Uint8Array.of(0x03));
    for (const count of after) typedAhead.type(bytes(count));
    assert.equal(typedAhead.typedAhead, 0, `typed ${before}, Ctrl-C, then ${after}: nothing kept`);
    assert.equal(typedAhead.take(4096), null);
  }
});
