// The page around the terminal: the program that the address names, the
// source of its sort as it was compiled, the terminal at 80 columns on a
// laptop and on a projector, the screen reader's rows, and a clear message
// wherever the programs cannot run.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { basename, join } from "node:path";
import { test } from "node:test";
import { PageRun, declared, programs, siteAndBrowser, until } from "./harness.mjs";

const sourceRoot = join(import.meta.dirname, "..", "..");
const sortSources = Object.fromEntries(declared.map((program) => [program.name, program.sort]));

const session = siteAndBrowser();

async function withPage(name, options, body) {
  const page = await PageRun.open(session.browser, session.site, name, options);
  try {
    await body(page);
  } finally {
    await page.close();
  }
}

for (const name of programs) {
  test(`${name}: its page, its terminal and the source of its sort as compiled`, async () => {
    await withPage(name, {}, async (page) => {
      await until(
        async () => (await page.rows()).length > 0,
        () => "the program's prompt",
      );
      assert.equal(await page.page.textContent("#program-name"), name);
      assert.equal(await page.page.getAttribute("nav a[aria-current=page]", "href"), `?program=${name}`);
      const files = await page.page.$$eval("#source h3", (headings) => headings.map((h) => h.textContent));
      assert.deepEqual(files, sortSources[name].map((path) => basename(path)));
      await until(
        () => page.page.$$eval("#source code", (codes) => codes.every((code) => code.querySelector(".hljs-keyword"))),
        () => "the highlighted source",
      );
      const shown = await page.page.$$eval("#source code", (codes) => codes.map((code) => code.textContent));
      assert.deepEqual(
        shown,
        sortSources[name].map((path) => readFileSync(join(sourceRoot, path), "utf8")),
      );
      assert.deepEqual(page.errors, []);
    });
  });
}

test("the address without a program opens the first; a name not known is said so", async () => {
  await withPage(null, {}, async (page) => {
    await page.waitFor("Вводите колличество эллемнетов вмассиве:");
    assert.equal(await page.page.textContent("#program-name"), "shellsort");
  });
  await withPage("bubblesort", {}, async (page) => {
    await until(() => page.message(), () => "a message");
    assert.equal(
      await page.message(),
      `There is no program called "bubblesort" here: choose one of ${programs.join(", ")}.`,
    );
    assert.equal(await page.page.locator("nav a").count(), programs.length);
  });
});

test("the terminal holds 80 columns by 25 rows, on a laptop and on a projector", async () => {
  for (const width of [1000, 1600, 2560]) {
    await withPage("listsort", { viewport: { width, height: 1000 } }, async (page) => {
      await page.waitFor("Введите количество");
      await page.type("3".repeat(90));
      await page.waitFor("3".repeat(70));
      const size = await page.page.evaluate(() => {
        const frame = document.getElementById("terminal-frame").getBoundingClientRect();
        const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
        return { frame: frame.width, screen: screen.width, rows: document.querySelectorAll(".xterm-rows > div").length };
      });
      assert.equal(size.rows, 25);
      assert.ok(size.screen <= size.frame, `the terminal (${size.screen}px) fits its frame (${size.frame}px)`);
      assert.ok(size.screen >= size.frame * 0.85, `the terminal (${size.screen}px) fills its frame (${size.frame}px)`);
      // The prompt's row is folded at 80 columns by the program, not by the page.
      const rows = await page.rows();
      assert.equal(rows.at(-2).length, 80);
    });
  }
});

// The picture of the page in docs/web.md: listsort's passes beside its
// source, as a learner sees them.
test("a screenshot of a run, where the tests are asked for one", { skip: !process.env.SORTDEMO_SCREENSHOT }, async () => {
  await withPage("listsort", {}, async (page) => {
    await page.waitFor("Введите количество");
    await page.type("12");
    await page.press("Enter");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
    await page.page.screenshot({ path: process.env.SORTDEMO_SCREENSHOT });
  });
});

test("screen reader mode puts the terminal's text where a screen reader reads it", async () => {
  await withPage("heapsort", {}, async (page) => {
    await page.waitFor("Вводите колличество");
    await page.page.check("#reader");
    await page.type("12");
    await page.press("Enter");
    await page.waitFor("C=");
    const read = await until(
      () =>
        page.page.evaluate(() => {
          const tree = document.querySelector(".xterm-accessibility-tree");
          return tree && tree.textContent.includes("Отсортированный массив") ? tree.textContent : null;
        }),
      () => "the accessibility tree with the sorted array",
    );
    assert.match(read, /Вводите колличество эллемнетов вмассиве: +12/);
  });
});

const failing = [
  ["the program's .wasm", "**/programs/*.wasm", /^The page could not load programs\/listsort(\.async)?\.wasm \(404 Not Found\)\.$/],
  ["the list of programs", "**/programs.json", /^The page could not load programs\.json \(404 Not Found\)\.$/],
  ["the terminal widget", "**/vendor/xterm.js", /^The page could not load .*page\.js\. Reload it to try again\.$/],
];
for (const [what, pattern, message] of failing) {
  test(`${what} that fails to load is named in the page`, async () => {
    const prepare = (page) => page.route(pattern, (route) => route.fulfill({ status: 404, body: "not found" }));
    await withPage("listsort", { prepare }, async (page) => {
      await until(() => page.message(), () => "a message");
      assert.match(await page.message(), message);
      assert.equal(await page.page.isVisible("#message"), true);
    });
  });
}

// A module whose _start traps at once (unreachable), in place of a program.
const trapping = Buffer.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // magic, version
  0x01, 0x04, 0x01, 0x60, 0x00, 0x00, // one type: () -> ()
  0x03, 0x02, 0x01, 0x00, // one function of it
  0x05, 0x03, 0x01, 0x00, 0x01, // one memory of one page
  0x07, 0x13, 0x02, 0x06, ...Buffer.from("memory"), 0x02, 0x00, 0x06, ...Buffer.from("_start"), 0x00, 0x00,
  0x0a, 0x05, 0x01, 0x03, 0x00, 0x00, 0x0b, // its body: unreachable
]);

test("a program that traps is said to have stopped, and can be run again", async () => {
  const prepare = (page) =>
    page.route("**/programs/*.wasm", (route) => route.fulfill({ status: 200, contentType: "application/wasm", body: trapping }));
  await withPage("heapsort", { prepare }, async (page) => {
    await until(() => page.message(), () => "a message");
    assert.match(await page.message(), /^heapsort stopped unexpectedly in the browser \(unreachable.*\)\. Run it again to start afresh\.$/);
    assert.equal(await page.page.isVisible("#again"), true);
  });
});

test("a browser without WebAssembly is told so", async () => {
  const prepare = (page) => page.addInitScript(() => delete globalThis.WebAssembly);
  await withPage("quicksort", { prepare }, async (page) => {
    await until(() => page.message(), () => "a message");
    assert.match(await page.message(), /^This browser cannot run WebAssembly/);
    assert.match(await page.page.textContent("#terminal"), /^This browser cannot run WebAssembly/);
  });
});
