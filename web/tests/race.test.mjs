// The race in each engine: the array programs on the same values, each
// lane the very run of its program, played together and each at its own
// pace, each one's figures at its end as its terminal would show them.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { PageRun, arrayPrograms, browserSession, linuxOutput, listProgram, stillClockMs, until } from "./harness.mjs";

const session = browserSession();

// Where each lane stands: its program, the step on view, the steps made,
// whether its run has ended, and its figures' words.
const lanesOf = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("#race-lanes .lane")].map((lane) => ({
      name: lane.dataset.program,
      shown: Number(lane.dataset.shown),
      made: Number(lane.dataset.made),
      ended: lane.dataset.ended === "true",
      figures: lane.querySelector(".lane-figures").textContent,
    })),
  );

test("the race: every array program on one seed's values, together a step at a time, each at its own pace, and each one's figures at its end", async () => {
  const page = await PageRun.open(session.browser, null, { address: `?race=${arrayPrograms.join(",")}&seed=11&count=12&lang=en` });
  try {
    await until(async () => (await lanesOf(page)).length === arrayPrograms.length && (await lanesOf(page)).every((lane) => lane.shown === 1), () => "every lane at its first step");
    assert.deepEqual((await lanesOf(page)).map((lane) => lane.name), arrayPrograms);
    // Together: one step forward for all.
    await page.click("#race-forward");
    await until(async () => (await lanesOf(page)).every((lane) => lane.shown === 2), () => "every lane at step 2");
    // One lane on its own: the first three steps on; the others stay.
    const first = `#race-lanes .lane[data-program=${arrayPrograms[0]}] .lane-controls button:last-child`;
    for (let i = 0; i < 3; ++i) await page.click(first);
    await until(async () => (await lanesOf(page))[0].shown === 5, () => "the first lane at step 5");
    assert.deepEqual((await lanesOf(page)).slice(1).map((lane) => lane.shown), arrayPrograms.slice(1).map(() => 2));
    // All to the end: each lane's figures are those its program prints for these values.
    await page.click("#race-end");
    await until(async () => (await lanesOf(page)).every((lane) => lane.ended && lane.shown === lane.made), () => "every lane at its end", 60000);
    for (const lane of await lanesOf(page)) {
      const transcript = linuxOutput(lane.name, "12\n\n", stillClockMs, { args: ["--seed", "11"] });
      const figures = transcript.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, "").replace(/\r?\n/g, "").match(/=\s*-?\d+/g).map((f) => f.replace(/[=\s]/g, ""));
      assert.match(lane.figures, new RegExp(`^${lane.made} steps\\. The values drawn: C = ${figures[0]}, M = ${figures[1]}; the values sorted: C = ${figures[2]}, M = ${figures[3]}\\.$`), lane.name);
    }
    assert.match(await page.text("#race-summary"), /^All done\. Fewest steps: /);
    // The bars of every lane, as the race shows them, for docs/web.md.
    if (process.env.SORTDEMO_SCREENSHOT) await page.screenshot(join(dirname(process.env.SORTDEMO_SCREENSHOT), "race.png"));
    assert.equal(await page.evaluate(() => location.search), `?race=${arrayPrograms.join(",")}&lang=en&seed=11&count=12`);
    assert.deepEqual(await page.errors, []);
  } finally {
    await page.close();
  }
});

test("the race on values of a kind: every lane the same values; what the address gets wrong is said", async () => {
  // Two array programs, named after the list program, and the list program itself.
  const raced = [arrayPrograms.at(-1), arrayPrograms[0]];
  const page = await PageRun.open(session.browser, null, { address: `?race=${raced[0]},${listProgram},${raced[1]}&input=reversed&seed=4&count=600&lang=en` });
  try {
    await until(async () => (await lanesOf(page)).length === 2 && (await lanesOf(page)).every((lane) => lane.shown === 1), () => "two lanes");
    const note = await page.text("#race-note");
    assert.match(note, new RegExp(`"${listProgram}" in the address: no array program of that name`));
    assert.match(note, /"600" is not a count from 1 to/);
    // The values that each lane's sort began on: the same, reversed.
    const began = await page.evaluate(() => [...document.querySelectorAll("#race-lanes .lane")].map((lane) => lane.dataset.values));
    assert.equal(began[0], began[1]);
    const values = began[0].split(",").map(Number);
    assert.equal(values.length, 20);
    assert.deepEqual(values, [...values].sort((a, b) => b - a));
  } finally {
    await page.close();
  }
});
