// What only the page has: Ctrl-C while listsort's output is still being
// shown, the status at the end and a way to run again, input no terminal
// would send at once, and a reload in the middle of a run.
import assert from "node:assert/strict";
import { test } from "node:test";
import { PageRun, browserSession, until } from "./harness.mjs";

const session = browserSession();

const listsortPrompt = "Введите количество элементов в массиве=";

async function withPage(name, body) {
  const page = await PageRun.open(session.browser, name);
  try {
    await body(page);
    assert.deepEqual(await page.errors, [], "errors in the page");
  } finally {
    await page.close();
  }
}

// listsort asked for its 32,767 values, and the first rows of them out:
// tens of thousands are to come.
async function startLongestList(page) {
  await page.waitFor(listsortPrompt);
  await page.type("32767");
  await page.press("Enter");
  await until(
    async () => (await page.rows()).length > 10,
    async () => `rows of values; the page shows:\n${await page.screen()}`,
  );
}

// The terminal's rows below its screen as well: every row of the run.
const allRows = (page) =>
  page.evaluate(() => {
    const viewport = document.querySelector(".xterm-viewport");
    return viewport.scrollHeight / (viewport.clientHeight / 25);
  });

test("Ctrl-C during listsort's output stops it at once: ^C and status 255", async () => {
  await withPage("listsort", async (page) => {
    await startLongestList(page);
    await page.press("Control+c");
    assert.equal(await page.status(), 255);
    const rows = await page.rows();
    assert.equal(rows.at(-1), "^C", "the last row");
    assert.match(rows.at(-2), /^( +-?\d+)+$/, "a row of values before it");
    // Far fewer rows than the whole run's 55,000.
    assert.ok((await allRows(page)) < 40000, "the output went on after Ctrl-C");
    assert.equal(await page.statusText(), "listsort was stopped by Ctrl-C (status 255).");
  });
});

test("a pasted megabyte at the prompt: the number is too long, run-time error 106", async () => {
  await withPage("shellsort", async (page) => {
    await page.waitFor("Вводите колличество");
    await page.paste(`${"7".repeat(1 << 20)}\n\n`);
    assert.equal(await page.status(), 106);
    assert.match((await page.rows()).at(-1), /^Runtime error 106 at [0-9A-F]{4}:[0-9A-F]{4}\.$/);
    assert.equal(await page.statusText(), "shellsort stopped with run-time error 106 (status 106).");
  });
});

test("run again: a new run on a cleared terminal, and its own status", async () => {
  await withPage("quicksort", async (page) => {
    await page.waitFor("Введите количество");
    await page.press("Control+c");
    assert.equal(await page.status(), 255);
    await page.click("#again");
    await until(
      async () => /^\D*Введите количество\D*$/.test(await page.screen()),
      async () => `the prompt alone; the page shows:\n${await page.screen()}`,
    );
    assert.equal(await page.visible("#again"), false, "Run again is hidden during a run");
    await page.type("5");
    await page.press("Enter");
    await page.waitFor("Сортированный массив -");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
    assert.equal(await page.statusText(), "quicksort ended normally (status 0).");
  });
});

test("a reload in the middle of a run starts the program afresh", async () => {
  await withPage("listsort", async (page) => {
    await startLongestList(page);
    await page.reload();
    await page.waitFor(listsortPrompt);
    assert.doesNotMatch(await page.screen(), /\d/, "the cleared screen and the prompt alone");
    await page.type("3");
    await page.press("Enter");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
  });
});
