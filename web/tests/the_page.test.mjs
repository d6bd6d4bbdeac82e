// The page around the terminal: the program that the address names, the
// source of its sort as it was compiled, the terminal at 80 columns on a
// laptop and on a projector, the screen reader's rows, and a clear message
// wherever the programs cannot run.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { test } from "node:test";
import { PageRun, browserSession, declared, engine, linuxOutput, lowContrast, programs, stillClockMs, until } from "./harness.mjs";
import { siteModule } from "./site_modules.mjs";

const { generator, valuesOf } = await siteModule("shared/input.js");

const sourceRoot = join(import.meta.dirname, "..", "..");
const sortSources = Object.fromEntries(declared.map((program) => [program.name, program.sort]));

const session = browserSession();

// Touch, a phone's screen and the browser's language are emulated in
// chromium's pages only.
const emulated = engine === "chromium" ? false : "touch, a phone and a locale are emulated in chromium only";

// A picture for docs/web.md beside the one asked for (SORTDEMO_SCREENSHOT).
async function pictureBeside(page, name) {
  if (process.env.SORTDEMO_SCREENSHOT) await page.screenshot(join(dirname(process.env.SORTDEMO_SCREENSHOT), name));
}

async function withPage(name, options, body) {
  const page = await PageRun.open(session.browser, name, options);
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
      assert.equal(await page.text("#program-name"), name);
      assert.equal(await page.attribute("nav a[aria-current=page]", "href"), `?program=${name}`);
      const files = await page.evaluate(() => [...document.querySelectorAll("#source h3")].map((h) => h.textContent));
      assert.deepEqual(files, sortSources[name].map((path) => basename(path)));
      await until(
        () => page.evaluate(() => [...document.querySelectorAll("#source code")].every((code) => code.querySelector(".hljs-keyword"))),
        () => "the highlighted source",
      );
      const shown = await page.evaluate(() => [...document.querySelectorAll("#source code")].map((code) => code.textContent));
      assert.deepEqual(
        shown,
        sortSources[name].map((path) => readFileSync(join(sourceRoot, path), "utf8")),
      );
      assert.deepEqual(await page.errors, []);
    });
  });
}

// The numbers of a screen or a transcript, from the `first` (from 0) on,
// `count` of them (all with none).
const numbersOf = (text, first = 0, count = Infinity) => (text.match(/-?\d+/g) ?? []).slice(first, first + count).join(" ");

// Waits until the page's terminal shows the numbers that `expected` gives.
async function untilNumbers(page, expected, pick, what) {
  let shown = "";
  await until(
    async () => {
      shown = pick((await page.rows()).join("\n"));
      return shown === expected;
    },
    () => `${what}, ${expected}; the page shows ${shown}`,
  );
}

test("a seed in the address draws the values of the program's --seed, whatever the time of day; one that is no number is said so", async () => {
  const seed = "18446744073709551615";
  for (const name of programs) {
    await withPage(name, { address: `?program=${name}&seed=${seed}` }, async (page) => {
      await until(() => page.evaluate(() => document.body.dataset.waits === "number"), () => "the prompt");
      assert.match(await page.text("#run-note"), new RegExp(`seed ${seed}.*${name} --seed ${seed}`));
      await page.type("12");
      await page.press("Enter");
      // The Linux program with the same seed, an hour later by its clock.
      const transcript = linuxOutput(name, "12\n\n", stillClockMs + 3600000, { args: ["--seed", seed] });
      const drawn = (text) => numbersOf(text, 1, 12);
      await untilNumbers(page, drawn(transcript), drawn, `${name}: the values drawn`);
      assert.deepEqual(await page.errors, []);
    });
  }
  // The count of the address typed for the learner, as if typed: the same
  // run as the Linux program's with that seed and those keys.
  await withPage("quicksort", { address: "?program=quicksort&seed=3&count=15" }, async (page) => {
    const transcript = linuxOutput("quicksort", "15\n\n", stillClockMs, { args: ["--seed", "3"] });
    await until(() => page.evaluate(() => document.body.dataset.waits === "enter"), () => "the final wait, with no key typed");
    await untilNumbers(page, numbersOf(transcript), (text) => numbersOf(text), "the count, the values and the figures");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
  });
  await withPage("shellsort", { address: "?program=shellsort&count=abc" }, async (page) => {
    assert.equal(await page.status(), 106, "the count typed: what the program gives for it");
  });
  await withPage("heapsort", { address: "?program=heapsort&seed=seven" }, async (page) => {
    await until(() => page.evaluate(() => document.body.dataset.waits === "number"), () => "the prompt");
    assert.match(await page.text("#run-note"), /"seven" in the address is no seed/);
    await page.type("3");
    await page.press("Enter");
    await until(() => page.evaluate(() => document.body.dataset.waits === "enter"), () => "the run as with no seed");
  });
});

// Where the watch view stands: the step on view, the steps made, whether
// the sort has ended.
const watchAt = (page) =>
  page.evaluate(() => {
    const panel = document.getElementById("watch");
    return { shown: Number(panel.dataset.shown ?? 0), made: Number(panel.dataset.made ?? 0), ended: panel.dataset.ended === "true" };
  });

test("a lesson in a link: the kind of values or the learner's own, the count, the step; the link to the run shows it again", async () => {
  // Reversed values of seed 5, the count typed for the learner.
  await withPage("shellsort", { address: "?program=shellsort&input=reversed&seed=5&count=10" }, async (page) => {
    const expected = valuesOf("reversed", 10, [0, 99], generator("5")).join(" ");
    await untilNumbers(page, expected, (text) => numbersOf(text, 1, 10), "the reversed values");
    assert.match(await page.text("#run-note"), /^Values: reversed, from seed 5/);
    assert.equal(await page.evaluate(() => document.getElementById("values-kind").value), "reversed");
  });
  // The learner's own values: their count typed, the values as given.
  await withPage("listsort", { address: "?program=listsort&values=12,50,99,10" }, async (page) => {
    await untilNumbers(page, "4 12 50 99 10", (text) => numbersOf(text, 0, 5), "the count and the values typed");
    assert.match(await page.text("#run-note"), /12, 50, 99, 10, as typed/);
  });
  // A value out of the program's range: said, and the values are random.
  await withPage("heapsort", { address: "?program=heapsort&values=12,100&step=0&lang=de" }, async (page) => {
    await until(() => page.evaluate(() => document.body.dataset.waits === "number"), () => "the prompt, no count typed");
    const note = await page.text("#run-note");
    for (const said of [/"100" is not a whole number from 0 to 99/, /"0" in the address is no step/, /"de" in the address is no language/]) assert.match(note, said);
  });
  // A step beyond the sort: its last step, and said so.
  await withPage("quicksort", { address: "?program=quicksort&seed=1&count=3&step=100000" }, async (page) => {
    await until(async () => (await watchAt(page)).ended && (await page.text("#run-note")).includes("beyond"), () => "the sort's end, said");
    const at = await watchAt(page);
    assert.equal(at.shown, at.made);
    assert.match(await page.text("#run-note"), new RegExp(`The sort has ${at.made} steps: step 100000 of the address is beyond it`));
  });
  // A run chosen on the page: few values, the view at a step typed; its
  // link opened in a page of its own shows the same values and step.
  let link = "";
  let screen = "";
  await withPage("heapsort", { address: "?program=heapsort&lang=en&watch" }, async (page) => {
    await until(() => page.evaluate(() => document.body.dataset.waits === "number"), () => "the prompt");
    await page.evaluate(() => {
      const kind = document.getElementById("values-kind");
      kind.value = "few";
      kind.dispatchEvent(new Event("change"));
    });
    assert.match(await page.evaluate(() => location.search), /input=few/);
    await until(() => page.evaluate(() => document.body.dataset.waits === "number"), () => "the prompt");
    await page.type("20");
    await page.press("Enter");
    await until(async () => (await watchAt(page)).shown === 1, () => "the sort's first step");
    await page.evaluate(() => {
      document.getElementById("watch-step-typed").value = "40";
      document.getElementById("watch-go").requestSubmit();
    });
    await until(async () => (await watchAt(page)).shown === 40, () => "step 40");
    await page.click("#copy-link");
    await until(() => page.attribute("#link-said", "data-link"), () => "the link");
    link = await page.attribute("#link-said", "data-link");
    screen = numbersOf(await page.screen());
    assert.equal(new Set(numbersOf(screen, 1, 20).split(" ")).size <= 5, true, "few distinct values");
    assert.match(await page.attribute("nav a[data-program=shellsort]", "href"), /^\?program=shellsort&lang=en&input=few&watch$/);
  });
  const address = new URL(link);
  assert.match(address.search, /^\?program=heapsort&lang=en&input=few&seed=\d+&count=20&step=40$/);
  // Opened in a page of its own, served, and in the page in one file, opened from its folder.
  for (const where of [{}, { file: "sorting-demos.html" }]) {
    await withPage("heapsort", { ...where, address: address.search }, async (page) => {
      await until(async () => (await watchAt(page)).shown === 40, () => "the link's step");
      assert.equal(numbersOf(await page.screen()), screen, "the same values on the screen");
    });
  }
});

test("the address without a program opens the first; a name not known is said so", async () => {
  await withPage(null, {}, async (page) => {
    await page.waitFor("Вводите колличество эллемнетов вмассиве:");
    assert.equal(await page.text("#program-name"), "shellsort");
  });
  await withPage("bubblesort", {}, async (page) => {
    await until(() => page.message(), () => "a message");
    assert.equal(
      await page.message(),
      `There is no program called "bubblesort" here: choose one of ${programs.join(", ")}.`,
    );
    assert.equal(await page.count("nav a"), programs.length + 2, "each program, the methods compared and the race");
  });
});

test("the terminal holds 80 columns by 25 rows, on a laptop and on a projector", async () => {
  for (const width of [1000, 1600, 2560]) {
    await withPage("listsort", { viewport: { width, height: 1000 } }, async (page) => {
      await page.waitFor("Введите количество");
      await page.type("3".repeat(90));
      await page.waitFor("3".repeat(70));
      const size = await page.evaluate(() => {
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
    await page.screenshot(process.env.SORTDEMO_SCREENSHOT);
  });
});

test("screen reader mode, on unless turned off, puts the terminal's text where a screen reader reads it; turned off, it is remembered", async () => {
  await withPage("heapsort", {}, async (page) => {
    await page.waitFor("Вводите колличество");
    assert.equal(await page.evaluate(() => document.getElementById("reader").checked), true, "on at first");
    await page.type("12");
    await page.press("Enter");
    await page.waitFor("C=");
    const read = await until(
      () =>
        page.evaluate(() => {
          const tree = document.querySelector(".xterm-accessibility-tree");
          return tree && tree.textContent.includes("Отсортированный массив") ? tree.textContent : null;
        }),
      () => "the accessibility tree with the sorted array",
    );
    assert.match(read, /Вводите колличество эллемнетов вмассиве: +12/);
    await page.click("#reader");
    await until(() => page.evaluate(() => document.querySelector(".xterm-accessibility-tree") === null), () => "the rows gone, turned off");
    await page.reload();
    await page.waitFor("Вводите колличество");
    assert.equal(await page.evaluate(() => document.getElementById("reader").checked), false, "off, remembered");
    assert.equal(await page.evaluate(() => document.querySelector(".xterm-accessibility-tree")), null);
  });
});

test("with screen reader mode on, as it is at first, the run's values, its counters and its status are in the accessibility tree as they come", { skip: emulated }, async () => {
  await withPage("shellsort", {}, async (page) => {
    await page.waitFor("Вводите колличество");
    await page.type("12");
    await page.press("Enter");
    await page.waitFor("Отсортированный массив - С=");
    // The rows as the screen shows them, each in the tree.
    const rows = (await page.rows()).filter((row) => /\d/.test(row));
    const named = async () => (await page.accessibleNames()).map((name) => name.replace(/\s+/g, " ").trim());
    const has = (names, row) => names.some((name) => name.includes(row.replace(/\s+/g, " ").trim()));
    await until(async () => {
      const names = await named();
      return rows.every((row) => has(names, row));
    }, async () => `every row with a number in the tree: ${JSON.stringify(rows)}`);
    assert.ok(rows.some((row) => /=\s*\d/.test(row)), `the counters among them: ${JSON.stringify(rows)}`);
    await page.press("Enter");
    assert.equal(await page.status(), 0);
    const status = await page.text("#status");
    await until(async () => (await named()).some((name) => name.includes(status)), () => `the status "${status}" in the tree`);
  });
});

test("every text of every program's page at WCAG's contrast, the source's highlighting too, light and dark", { skip: emulated }, async () => {
  for (const colorScheme of ["light", "dark"]) {
    for (const name of programs) {
      await withPage(name, { device: { colorScheme } }, async (page) => {
        await until(() => page.evaluate(() => document.querySelectorAll("#source .hljs-keyword").length > 0), () => "the source highlighted");
        assert.deepEqual(await page.evaluate(lowContrast), [], `${name}, ${colorScheme}`);
      });
    }
  }
});

test("every control's accessible name holds the text it shows, in both languages", async () => {
  for (const language of ["en", "ru"]) {
    await withPage("listsort", { script: `localStorage.setItem("sortdemo-language", "${language}");` }, async (page) => {
      await page.waitFor("Введите количество");
      const controls = await page.evaluate(() =>
        [...document.querySelectorAll("button, a[href], input")]
          .filter((node) => node.offsetParent !== null)
          .map((node) => {
            const shown = (node.labels?.[0] ?? node).textContent.replace(/\s+/g, " ").trim();
            return { shown, name: node.getAttribute("aria-label") ?? shown };
          }),
      );
      assert.ok(controls.length > 5);
      for (const { shown, name } of controls) {
        assert.ok(name.toLowerCase().includes(shown.toLowerCase()), `${language}: "${name}" holds "${shown}"`);
      }
    });
  }
});

const failing = [
  ["the program's .wasm", /\/programs\/.*\.wasm$/, /^The page could not load programs\/listsort(\.async)?\.wasm \(404 Not Found\)\.$/],
  ["the list of programs", /\/programs\.json$/, /^The page could not load programs\.json \(404 Not Found\)\.$/],
  ["the terminal widget", /\/vendor\/xterm\.js$/, /^The page could not load .*page\.js\. Reload it to try again\.$/],
];
for (const [what, pattern, message] of failing) {
  test(`${what} that fails to load is named in the page`, async () => {
    const respond = (path) => (pattern.test(path) ? { status: 404, body: "not found" } : null);
    await withPage("listsort", { respond }, async (page) => {
      await until(() => page.message(), () => "a message");
      assert.match(await page.message(), message);
      assert.equal(await page.visible("#message"), true);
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
  const respond = (path) => (path.endsWith(".wasm") ? { status: 200, type: "application/wasm", body: trapping } : null);
  await withPage("heapsort", { respond }, async (page) => {
    await until(() => page.message(), () => "a message");
    assert.match(await page.message(), /^heapsort stopped unexpectedly in the browser \((unreachable|Unreachable).*\)\. Run it again to start afresh\.$/);
    assert.equal(await page.visible("#again"), true);
  });
});

test("a browser without WebAssembly is told so", async () => {
  await withPage("quicksort", { script: "delete globalThis.WebAssembly;" }, async (page) => {
    await until(() => page.message(), () => "a message");
    assert.match(await page.message(), /^This browser cannot run WebAssembly/);
    assert.match(await page.text("#terminal"), /^This browser cannot run WebAssembly/);
  });
});

// Every text the status showed, in turn, from the page's load on.
const statusesSeen = `
  window.statusesSeen = [];
  document.addEventListener("DOMContentLoaded", () => {
    const status = document.getElementById("status");
    const note = () => {
      if (window.statusesSeen.at(-1) !== status.textContent) window.statusesSeen.push(status.textContent);
    };
    note();
    new MutationObserver(note).observe(status, { childList: true, characterData: true, subtree: true });
  });`;

test("the status says what the program waits for, nothing while it writes, and how it ended", async () => {
  await withPage("listsort", { script: statusesSeen }, async (page) => {
    await page.waitFor("Введите количество");
    await until(async () => (await page.statusText()) === "listsort waits for a count: type a number and press Enter.", () => "the count's status");
    await page.type("2000");
    await page.press("Enter");
    await until(async () => (await page.statusText()).endsWith("listsort waits for Enter."), () => "the final wait's status");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
    const seen = await page.evaluate(() => window.statusesSeen);
    // (The sort's 2000 values, before, after and at each pass, are more
    // than the terminal widget reads at once: the status counts them.)
    assert.deepEqual(seen, [
      "",
      "listsort waits for a count: type a number and press Enter.",
      "",
      `26000 numbers shown; the last rows: ${seen[3].split("; the last rows: ")[1].split(". listsort")[0]}. listsort waits for Enter.`,
      "",
      "listsort ended normally (status 0).",
    ]);
    assert.match(seen[3], /the last rows: ( *\d+)+; ( *\d+)+; ( *\d+)+\. /, "the last rows of the sorted values");
  });
});

test("the terminal has the focus before the page's load ends, and what is typed at once is the program's, the browser's own keys not; the widget speaks the page's language, the program's output marked Russian", async () => {
  const focusAtLoad = 'addEventListener("load", () => { window.focusAtLoad = String(document.activeElement?.className ?? document.activeElement); });';
  for (const [lang, input] of [["en", "The program's terminal: type here"], ["ru", "Терминал программы: вводите здесь"]]) {
    await withPage("shellsort", { address: `?program=shellsort&lang=${lang}`, script: focusAtLoad }, async (page) => {
      // (A driver may give the page back before its load ends.)
      const atLoad = await until(() => page.evaluate(() => window.focusAtLoad), () => "the load's end");
      assert.match(atLoad, /xterm-helper-textarea/, "the terminal's entry focused as the load ends");
      // Typed as soon as the page is loaded, perhaps before the program
      // runs; the browser's own keys are not the program's.
      await page.key("Control+l");
      await page.key("Alt+d");
      await page.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
      await page.type("12");
      await page.press("Enter");
      await page.waitFor("Отсортированный массив - С=");
      assert.match(await page.screen(), /Вводите колличество эллемнетов вмассиве: +12\n/);
      const marks = await page.evaluate(() => {
        const entry = document.querySelector(".xterm-helper-textarea");
        return { html: document.documentElement.lang, terminal: document.getElementById("terminal").lang, entry: entry.lang, label: entry.getAttribute("aria-label") };
      });
      assert.deepEqual(marks, { html: lang, terminal: "ru", entry: lang, label: input });
    });
  }
});

test("the keyboard alone: Esc then Tab leaves the terminal, Tab alone is the program's, and every control is reached", async () => {
  await withPage("shellsort", {}, async (page) => {
    await page.waitFor("Вводите колличество");
    assert.equal(await page.focused(), "terminal");
    await page.press("Tab");
    assert.equal(await page.focused(), "terminal", "Tab is a key of the program");
    await page.press("Escape");
    await page.key("Shift+Tab");
    assert.equal(await page.focused(), "reader", "screen reader mode, offered before the terminal");
    await page.key("Tab");
    assert.equal(await page.focused(), "terminal", "Tab from the control before comes back");
    // During a run, Esc then Tab goes on to the button of the watch view,
    // beside the terminal.
    await page.key("Escape");
    await page.key("Tab");
    assert.equal(await page.focused(), "watch-toggle");
    // From the page's start, Tab reaches the program links, the methods
    // compared and the buttons, the choice of values, then the terminal.
    await page.evaluate(() => {
      const heading = document.querySelector("h1");
      heading.tabIndex = -1;
      heading.focus();
    });
    const reached = [];
    // A link a program, one to the methods compared and one to the race.
    const links = Array(programs.length + 2).fill("a");
    for (let i = 0; i < links.length + 7; ++i) {
      await page.key("Tab");
      reached.push(await page.focused());
    }
    assert.deepEqual(reached, [...links, "smaller", "larger", "layout", "language", "values-kind", "reader", "terminal"]);
    // A count that is no number ends the program; nothing reads keys any
    // more, and Tab alone reaches Run again.
    await page.type("x");
    await page.press("Enter");
    assert.equal(await page.status(), 106);
    await page.key("Tab");
    assert.equal(await page.focused(), "again");
  });
});

test("on a tablet: keys on the screen for Ctrl-C, Backspace and Enter, a keyboard for numbers, and a swipe scrolls back", { skip: emulated }, async () => {
  const device = { hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
  await withPage("listsort", { viewport: { width: 820, height: 1180 }, device }, async (page) => {
    await page.waitFor("Введите количество");
    assert.equal(await page.visible("#keys"), true);
    assert.equal(await page.attribute(".xterm-helper-textarea", "inputmode"), "numeric");
    const native = page.browserPage.native;
    await page.type("1234");
    await native.tap("#keys button:has-text('Backspace')");
    await native.tap("#keys button:has-text('Enter')");
    // The count's row may scroll off before a look at the screen: it is
    // read at the end, once a swipe has brought it back.
    await until(async () => (await page.statusText()).endsWith("listsort waits for Enter."), () => "the final wait");
    await pictureBeside(page, "tablet.png");
    const top = () => page.evaluate(() => document.querySelector(".xterm-rows > div").textContent);
    await until(async () => !/Введите/.test(await top()), () => "the prompt scrolled off the screen");
    // A finger drawn down the terminal brings the first rows back.
    const cdp = await page.browserPage.context.newCDPSession(native);
    const box = await native.locator("#terminal").boundingBox();
    const x = box.x + box.width / 2;
    const touch = (type, y) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
    const swipe = async () => {
      await touch("touchStart", box.y + 20);
      for (let y = box.y + 20; y < box.y + box.height - 10; y += 20) await touch("touchMove", y);
      await touch("touchEnd");
    };
    const before = await top();
    await swipe();
    await until(async () => (await top()) !== before, () => "rows scrolled back by a swipe");
    for (let i = 0; i < 10 && !/Введите/.test(await top()); ++i) await swipe();
    assert.match(await top(), /Введите количество элементов в массиве= 123\s*$/, "the prompt back at the top, with the count as typed");
    await native.tap("#keys button:has-text('Ctrl-C')");
    assert.equal(await page.status(), 255);
  });
});

// The terminal's text size in the first frame that shows the prompt.
const promptSizeSeen = `
  const seen = () => {
    const rows = document.querySelector(".xterm-rows");
    if (rows && rows.textContent.includes("Введите")) window.promptFontSize = getComputedStyle(rows).fontSize;
    else requestAnimationFrame(seen);
  };
  requestAnimationFrame(seen);`;

test("the 80 columns fit their frame clear of the scroll bar, to the pixel, at widths from a projector's to a small tablet's, the prompt shown at the size kept", async () => {
  for (const width of [1920, 1600, 1366, 1280, 1152, 1024, 900, 820, 768]) {
    await withPage("listsort", { viewport: { width, height: 1000 }, script: promptSizeSeen }, async (page) => {
      await page.waitFor("Введите количество");
      await page.type("500");
      await page.press("Enter");
      await until(async () => (await page.statusText()).endsWith("listsort waits for Enter."), () => "the final wait");
      const measure = () =>
        page.evaluate(() => {
          const frame = document.getElementById("terminal-frame");
          const inner = frame.getBoundingClientRect().right - parseFloat(getComputedStyle(frame).paddingRight);
          const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
          const bar = document.querySelector(".xterm .scrollbar.vertical")?.getBoundingClientRect();
          return { screen: screen.right, inner, bar: bar?.left ?? inner };
        });
      // The font is fitted in one step, before the prompt is shown.
      const fit = await measure();
      assert.ok(fit.screen <= fit.inner, `${width}: the screen ends at ${fit.screen}, within the frame's ${fit.inner}`);
      assert.ok(fit.screen <= fit.bar, `${width}: the screen ends at ${fit.screen}, left of the scroll bar at ${fit.bar}`);
      const sizes = await page.evaluate(() => [window.promptFontSize, getComputedStyle(document.querySelector(".xterm-rows")).fontSize]);
      assert.equal(sizes[0], sizes[1], `${width}: the prompt was first shown at ${sizes[0]}, the text is now ${sizes[1]}`);
      assert.deepEqual(await page.errors, []);
    });
  }
});

test("at 1280 by 720: the source below gives the terminal 18 px at least, and A+ never pushes a column out of the frame", async () => {
  const measure = (page) =>
    page.evaluate(() => {
      const frame = document.getElementById("terminal-frame");
      const inner = frame.getBoundingClientRect().right - parseFloat(getComputedStyle(frame).paddingRight);
      return {
        font: parseFloat(getComputedStyle(document.querySelector(".xterm-rows")).fontSize),
        screen: document.querySelector(".xterm-screen").getBoundingClientRect().right,
        inner,
      };
    });
  const resized = async (page, before) =>
    until(async () => {
      const now = await measure(page);
      return now.font !== before.font ? now : null;
    }, () => "the text at a new size");
  await withPage("listsort", { viewport: { width: 1280, height: 720 } }, async (page) => {
    await page.waitFor("Введите количество");
    await page.type("12");
    await page.press("Enter");
    await until(async () => (await page.statusText()).endsWith("listsort waits for Enter."), () => "the final wait");
    const beside = await measure(page);
    await page.click("#layout");
    const below = await resized(page, beside);
    assert.ok(below.font >= 18, `the source below: ${below.font} px`);
    assert.ok(below.screen <= below.inner, `the 80 columns in the frame: ${below.screen} of ${below.inner}`);
    await pictureBeside(page, "projector.png");
    await page.click("#layout");
    let last = await resized(page, below);
    assert.equal(last.font, beside.font, "beside again");
    for (let step = 1; step <= 4; ++step) {
      await page.click("#larger");
      const now = await resized(page, last);
      assert.ok(now.font > last.font, `A+ ${step}: ${last.font} to ${now.font} px`);
      assert.ok(now.screen <= now.inner, `A+ ${step}: the 80 columns in the frame: ${now.screen} of ${now.inner}`);
      last = now;
    }
  });
});

test("on a phone, upright and turned, the terminal's text is at least 12 px and keeps its 80 columns, follows the cursor and pans with a swipe", { skip: emulated }, async () => {
  const device = { hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
  for (const viewport of [{ width: 390, height: 844 }, { width: 844, height: 390 }]) {
    await withPage("listsort", { viewport, device }, async (page) => {
      await page.waitFor("Введите количество");
      // What is typed is in view: the cursor, after "12", inside the frame.
      const cursorInFrame = () =>
        page.evaluate(() => {
          const frame = document.getElementById("terminal-frame").getBoundingClientRect();
          const screen = document.querySelector(".xterm-screen").getBoundingClientRect();
          const terminal = document.querySelector(".xterm");
          const cols = 80;
          const cell = screen.width / cols;
          const row = document.querySelector(".xterm-rows > div");
          const column = row.textContent.replace(/\s+$/, "").length;
          const x = screen.left + column * cell;
          return { inside: x >= frame.left && x + cell <= frame.right, x, frame: [frame.left, frame.right], terminal: Boolean(terminal) };
        });
      await page.type("12");
      await page.waitFor("массиве= 12");
      const typed = await cursorInFrame();
      assert.ok(typed.inside, `${viewport.width}: the cursor after "12" at ${typed.x}, in the frame ${typed.frame}`);
      // A finger drawn from right to left moves the columns.
      const native = page.browserPage.native;
      const cdp = await page.browserPage.context.newCDPSession(native);
      const box = await native.locator("#terminal-frame").boundingBox();
      const y = box.y + box.height / 2;
      const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
      const panned = () => page.evaluate(() => document.getElementById("terminal-frame").scrollLeft);
      const pans = await page.evaluate(() => document.getElementById("terminal-frame").classList.contains("pans"));
      if (pans) {
        const before = await panned();
        await touch("touchStart", box.x + box.width - 20);
        for (let x = box.x + box.width - 20; x > box.x + 20; x -= 20) await touch("touchMove", x);
        await touch("touchEnd");
        const after = await panned();
        assert.notEqual(after, before, `${viewport.width}: a swipe from right to left pans the columns (${before} to ${after})`);
      }
      await page.press("Backspace");
      await page.press("Backspace");
      // Typed past the row's end: the program folds it at 80 columns.
      await page.type("3".repeat(25));
      await until(async () => (await page.screen()).split("3").length - 1 === 25, async () => `the 25 typed: ${await page.screen()}`);
      const seen = await page.evaluate(() => ({
        font: parseFloat(getComputedStyle(document.querySelector(".xterm-rows")).fontSize),
        page: document.documentElement.scrollWidth,
        window: window.innerWidth,
      }));
      assert.ok(seen.font >= 12, `${viewport.width}: text of ${seen.font} px`);
      if (viewport.width < viewport.height) await pictureBeside(page, "phone.png");
      assert.ok(seen.page <= seen.window, `${viewport.width}: the page (${seen.page} px) is no wider than the screen`);
      const rows = await page.rows();
      assert.equal(rows[0].length, 80, "the prompt's row is folded at 80 columns by the program");
    });
  }
});

test("the text size of the terminal and the source, larger and smaller, is remembered", async () => {
  await withPage("heapsort", {}, async (page) => {
    await page.waitFor("Вводите колличество");
    const sizes = () =>
      page.evaluate(() => ({
        terminal: parseFloat(getComputedStyle(document.querySelector(".xterm-rows")).fontSize),
        source: parseFloat(getComputedStyle(document.querySelector("#source code")).fontSize),
      }));
    await until(() => page.count("#source code"), () => "the source");
    const before = await sizes();
    await page.click("#larger");
    await page.click("#larger");
    const larger = await until(async () => {
      const now = await sizes();
      return now.terminal > before.terminal && now.source > before.source ? now : null;
    }, async () => `larger text than ${JSON.stringify(before)}: ${JSON.stringify(await sizes())}`);
    await page.reload();
    await page.waitFor("Вводите колличество");
    await until(async () => (await sizes()).source === larger.source, () => "the size remembered");
  });
});

test("the page's own texts in Russian or English, by the browser's language and by the switch, remembered", { skip: emulated }, async () => {
  await withPage("shellsort", { device: { locale: "ru-RU" } }, async (page) => {
    await page.waitFor("Вводите колличество");
    const shown = () =>
      page.evaluate(() => ({
        lang: document.documentElement.lang,
        heading: document.querySelector("h1").textContent,
        status: document.getElementById("status").textContent,
      }));
    await until(async () => (await shown()).status !== "", () => "a status");
    assert.deepEqual(await shown(), {
      lang: "ru",
      heading: "Демонстрация сортировок",
      status: "shellsort ждёт количество: введите число и нажмите Enter.",
    });
    await page.click("#language");
    await page.waitFor("Вводите колличество");
    await until(async () => (await shown()).status !== "", () => "a status");
    assert.deepEqual(await shown(), {
      lang: "en",
      heading: "Sorting demonstrations",
      status: "shellsort waits for a count: type a number and press Enter.",
    });
    await page.reload();
    await page.waitFor("Вводите колличество");
    assert.equal((await shown()).lang, "en", "the choice is remembered");
  });
});

test("offline: the published page keeps every file, and runs with the network gone", { skip: emulated }, async () => {
  await withPage("listsort", {}, async (page) => {
    await page.waitFor("Введите количество");
    await until(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller)), () => "the offline worker in charge");
    assert.equal(await page.attribute("link[rel=manifest]", "href"), "manifest.webmanifest");
    await page.stopServing();
    await page.reload();
    await page.waitFor("Введите количество");
    await page.type("3");
    await page.press("Enter");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
    assert.match(await page.text("#source"), /merge_next_groups/);
  });
});

test("a new build of the published site reaches a learner whose page the old build's worker serves", async () => {
  // The old build, its files a week old, as a site left alone that long.
  const root = mkdtempSync(join(tmpdir(), "sortdemo-site-"));
  try {
    cpSync(process.env.SORTDEMO_SITE, root, { recursive: true });
    const weekAgo = new Date(Date.now() - 7 * 24 * 3600 * 1000);
    for (const file of readdirSync(root, { recursive: true })) utimesSync(join(root, file), weekAgo, weekAgo);
    const heading = () => page.text("h1");
    let page = null;
    await withPage("listsort", { root }, async (opened) => {
      page = opened;
      await page.waitFor("Введите количество");
      await until(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller)), () => "the offline worker in charge");
      const before = await heading();

      // A new build put in its place: a new heading, the worker made again.
      const texts = join(root, "shared/texts.js");
      writeFileSync(texts, readFileSync(texts, "utf8").replace('heading: "Sorting demonstrations"', 'heading: "Sorting demonstrations, rebuilt"'));
      execFileSync(process.execPath, [
        join(import.meta.dirname, "..", "offline", "make_offline.mjs"), root, process.env.SORTDEMO_SITE_FILES,
        join(import.meta.dirname, "..", "offline", "sw.js"),
      ]);
      const version = /const version = "([0-9a-f]+)"/.exec(readFileSync(join(root, "sw.js"), "utf8"))[1];

      // The next load finds the new worker, which offers the new page.
      await page.reload();
      await page.waitFor("Введите количество");
      await until(() => page.visible("#update"), async () => `the offer of the new version; the heading is ${await heading()}`);
      assert.equal(await heading(), before, "this load was the old build's");
      await page.reload();
      await page.waitFor("Введите количество");
      assert.equal(await heading(), "Sorting demonstrations, rebuilt");
      assert.equal(await page.visible("#update"), false);
      assert.deepEqual(await page.evaluate(() => caches.keys()), [`sorting-demos-${version}`], "the new build's cache alone");
    });
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

test("the page in one file runs opened from a folder, with no server", async () => {
  await withPage("shellsort", { file: "sorting-demos.html" }, async (page) => {
    await page.waitFor("Вводите колличество");
    await page.type("12");
    await page.press("Enter");
    await page.waitFor("Отсортированный массив");
    await page.press("Enter");
    assert.equal(await page.status(), 0);
    assert.match(await page.text("#source"), /shell_sort/);
    assert.deepEqual(await page.errors, []);
  });
});

test("the site's page opened from its folder runs, or says to open the page in one file", async () => {
  await withPage("heapsort", { file: "index.html" }, async (page) => {
    const outcome = await until(
      async () => ((await page.screen()).includes("Вводите колличество") ? "runs" : await page.message()),
      () => "the prompt or a message",
    );
    if (outcome !== "runs") assert.match(outcome, /^This browser does not run the page opened from a folder\. Open sorting-demos\.html/);
  });
});
