// The watch view, as a learner sees it: the steps of the very run in the
// terminal, against the steps that the program's own test build writes for
// the same seed (the time of day held still on both sides); the terminal
// held at the step on view; the controls and their keys; and the odd
// moments (a count of 0, error 106, Ctrl-C, a reload, the view closed).
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { PageRun, browserSession, declared, engine, linuxOutput, lowContrast, listProgram, programs, stillClockMs, until } from "./harness.mjs";

const session = browserSession();

// Keeps what the page offers for download, for the test to read.
// (The file is not saved: a browser's bar of downloads would take the
// room of the pages after it.)
const keepDownloads =
  "URL.createObjectURL = ((make) => (blob) => { window.downloaded = blob; return make.call(URL, blob); })(URL.createObjectURL);" +
  "HTMLAnchorElement.prototype.click = ((click) => function () { if (!this.download) click.call(this); })(HTMLAnchorElement.prototype.click);";

// The page of `name` with its watch view open, once the program waits for its count.
async function watching(name) {
  const page = await PageRun.open(session.browser, name, { address: `?program=${name}&watch`, script: keepDownloads });
  await until(
    () => page.evaluate(() => document.body.dataset.waits === "number"),
    () => "the prompt",
  );
  return page;
}

// Where the view is: the step on view, the steps made, whether the sort's
// steps are all made.
const where = (page) =>
  page.evaluate(() => {
    const panel = document.getElementById("watch");
    return { shown: Number(panel.dataset.shown ?? 0), made: Number(panel.dataset.made ?? 0), ended: panel.dataset.ended === "true" };
  });

async function waitFor(page, wanted, what) {
  let now = null;
  await until(
    async () => {
      now = await where(page);
      return wanted(now);
    },
    () => `${what}; the view is at ${JSON.stringify(now)}`,
    60000,
  );
  return now;
}

// The last C and M figures of a transcript (C and M Latin or Cyrillic).
function lastFigures(text) {
  const all = [...text.matchAll(/[CС]\s*=\s*(-?\d+)[^\d-]*?[MМ]\s*=\s*(-?\d+)/g)];
  const [, c, m] = all.at(-1);
  return `C = ${c}, M = ${m}`;
}

// Every step to the end: "to the end" of each pass (or sort) in turn.
async function toTheEnd(page) {
  let now = null;
  await until(
    async () => {
      now = await where(page);
      if (now.ended && now.shown === now.made) return true;
      await page.click("#watch-end");
      return false;
    },
    () => `the end of the sort; the view is at ${JSON.stringify(now)}`,
    120000,
  );
}

const downloadedSteps = (page) =>
  page.evaluate(async () => {
    window.downloaded = null;
    document.getElementById("watch-csv").click();
    // The file's bytes as downloaded (text() would drop its byte-order mark).
    const bytes = await window.downloaded.arrayBuffer();
    const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes);
    const digest = await crypto.subtle.digest("SHA-256", bytes);
    return { digest: [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join(""), rows: text.split("\n").length - 1, head: text.slice(0, 400) };
  });

// A picture of the program mid-sort for docs/web.md, beside the one asked
// for (SORTDEMO_SCREENSHOT): a few steps on, paused there.
async function pictureMidSort(page, name) {
  if (!process.env.SORTDEMO_SCREENSHOT) return;
  await page.evaluate(() => document.getElementById("watch-forward").focus());
  for (let i = 0; i < 24; ++i) await page.key("ArrowRight");
  await waitFor(page, (now) => now.shown === 25, "25 steps on");
  await page.evaluate(() => document.getElementById("watch").scrollIntoView({ block: "end" }));
  await page.screenshot(join(dirname(process.env.SORTDEMO_SCREENSHOT), `watch-${name}.png`));
  await page.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
}

const counts = Object.fromEntries(programs.map((name) => [name, name === listProgram ? [1, 20, 1000] : [1, 2, 20, 500]]));

for (const name of programs) {
  test(`${name}: the steps watched are the program's own, row for row, and the view ends where the terminal does`, async () => {
    for (const count of counts[name]) {
      const page = await watching(name);
      try {
        const transcriptNow = linuxOutput(name, `${count}\n\n`, stillClockMs);
        const drawn = (transcriptNow.match(/-?\d+/g) ?? []).slice(1, count + 1).map(Number);  // after the count typed
        const expected = linuxOutput(name, `${count}\n\n`, stillClockMs, { steps: true });
        const steps = expected.split("\n").length - 2;
        await page.type(String(count));
        await page.press("Enter");
        if (steps > 0) {
          // Paused at the sort's first step: the terminal ends with the
          // last row of the values drawn, and no sorted value is shown yet.
          await waitFor(page, (now) => now.shown === 1, `${count}: paused at the first step`);
          await page.press("ArrowRight");  // in the terminal: a key of the program's, not the view's
          const first = await page.rows();
          const lastRow = first.at(-1).match(/-?\d+/g).map(Number);
          assert.deepEqual(lastRow, drawn.slice(-lastRow.length), `${count}: the last row of the values drawn, at the first step`);
          assert.doesNotMatch(first.join("\n"), /Отсортированный|Сортированный массив -|[CС]\s*=/, `${count}: nothing after the values drawn`);
          assert.equal((await where(page)).shown, 1, `${count}: still at the first step`);
          if (count === 20) await pictureMidSort(page, name);
        }
        await toTheEnd(page);
        const got = await downloadedSteps(page);
        assert.equal(got.rows, steps + 1, `${count}: the rows of the CSV`);
        // The page's, for a spreadsheet in English: a byte-order mark, and each line ended by CR LF.
        const forSpreadsheet = "\uFEFF" + expected.replace(/\n/g, "\r\n");
        assert.equal(got.digest, createHash("sha256").update(forSpreadsheet).digest("hex"), `${count}: the CSV, row for row; it begins ${JSON.stringify(got.head)}, the program's ${JSON.stringify(forSpreadsheet.slice(0, 400))}`);

        // The bars after the last step are the sorted values that the
        // terminal shows, and the counters its last figures.
        const order = declared.find((program) => program.name === name).order;
        const sorted = drawn.sort((a, b) => (order === "ascending" ? a - b : b - a)).join(" ");
        const values = await page.text("#watch-values");
        assert.ok(values.endsWith(sorted), `${count}: the bars ${values.slice(0, 200)}… are the sorted values ${sorted.slice(0, 200)}…`);
        if (name !== listProgram) assert.equal(await page.text("#watch-counters"), lastFigures(transcriptNow), `${count}: the counters`);
        assert.deepEqual(await page.errors, []);
      } finally {
        await page.close();
      }
    }
  });
}

// The state of the last check up to step `n` in the program's own CSV, as
// the view lists its variables ("h = 5, i = 14, j = 9, x = 37"): "" before
// the first check.
function checkedState(csv, n) {
  const rows = csv.trim().split("\n").slice(1, n + 1).map((row) => row.split(","));
  const access = csv.split("\n")[0].split(",").indexOf("access");
  const last = rows.findLast((row) => row[access] === "check");
  return last ? last.at(-1).split(" ").map((named) => named.replace("=", " = ")).join(", ") : "";
}

for (const name of programs) {
  test(`${name}: the state drawn at every step is the one that the program's last check named`, async () => {
    const page = await watching(name);
    try {
      const count = 8;
      const expected = linuxOutput(name, `${count}\n\n`, stillClockMs, { steps: true });
      await page.type(String(count));
      await page.press("Enter");
      await waitFor(page, (now) => now.shown === 1, "the first step");
      await page.evaluate(() => document.getElementById("watch-forward").focus());
      let checks = 0;
      for (let n = 1; n <= 60; ++n) {
        const now = await where(page);
        if (now.ended && now.shown === now.made) break;
        const shown = await page.text("#watch-state");
        const state = checkedState(expected, now.shown);
        if (state === "") assert.equal(shown, "", `step ${now.shown}: no check yet`);
        else assert.ok(shown.endsWith(`(${state})`), `step ${now.shown}: "${shown}" names ${state}`);
        if ((await page.text("#watch-step")).includes("invariant holds")) checks += 1;
        await page.key("ArrowRight");
        await waitFor(page, (next) => next.shown === now.shown + 1, `step ${now.shown + 1}`);
      }
      assert.ok(checks > 0, "a check among the steps");
      // Back across a check: the state of the check before it.
      const now = await where(page);
      await page.key("ArrowLeft");
      await waitFor(page, (back) => back.shown === now.shown - 1, "a step back");
      assert.ok((await page.text("#watch-state")).endsWith(`(${checkedState(expected, now.shown - 1)})`), "the state a step back");
      // Ctrl-C with a state on view stops the program as anywhere.
      if (!now.ended) {
        await page.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
        await page.press("Control+c");
        assert.equal(await page.status(), 255, "Ctrl-C with a state on view");
      }
      assert.deepEqual(await page.errors, []);
    } finally {
      await page.close();
    }
  });
}

async function withWatch(name, options, body) {
  const page = await PageRun.open(session.browser, name, { address: `?program=${name}&watch`, script: keepDownloads, ...options });
  try {
    await body(page);
    assert.deepEqual(await page.errors, []);
  } finally {
    await page.close();
  }
}

const pressed = (page, id, value) =>
  until(
    async () => (await page.attribute(`#${id}`, "aria-pressed")) === value,
    () => `${id} pressed ${value}`,
  );

const prompted = (page) =>
  until(
    () => page.evaluate(() => document.body.dataset.waits === "number"),
    () => "the prompt",
  );

// The count typed at the prompt: the watch paused at the sort's first step.
async function atTheFirstStep(page, count) {
  await prompted(page);
  await page.type(String(count));
  await page.press("Enter");
  await waitFor(page, (now) => now.shown === 1, "the first step");
}

// Watches a sort of `count` to its end, then ends the run with Enter.
async function watchedToTheEnd(page, count) {
  await prompted(page);
  await page.type(String(count));
  await page.press("Enter");
  await toTheEnd(page);
  await page.press("Enter");
  assert.equal(await page.status(), 0);
}

test("the watch view opens beside the terminal, by its address, in the page in one file, and offline", async () => {
  await withWatch("quicksort", { address: "?program=quicksort" }, async (page) => {
    await prompted(page);
    assert.equal(await page.visible("#watch"), false, "closed unless asked for");
    await page.click("#watch-toggle");
    await pressed(page, "watch-toggle", "true");
    assert.match(await page.evaluate(() => location.search), /^\?program=quicksort&watch$/, "an address a teacher can link");
    await watchedToTheEnd(page, 7);
  });
  await withWatch("heapsort", { file: "sorting-demos.html", address: "?program=heapsort&watch" }, async (page) => {
    await watchedToTheEnd(page, 5);
  });
  if (engine === "chromium") {
    await withWatch("listsort", {}, async (page) => {
      await prompted(page);
      await until(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller)), () => "the offline worker in charge");
      await page.stopServing();
      await page.reload();
      await watchedToTheEnd(page, 9);
    });
  }
});

test("the controls and their keys: forward, back, play, the speed, to the end", async () => {
  await withWatch("heapsort", {}, async (page) => {
    await atTheFirstStep(page, 20);
    await page.evaluate(() => document.getElementById("watch-forward").focus());
    await page.key("ArrowLeft");
    assert.equal((await where(page)).shown, 1, "a step back at the first step stays there");
    await page.key("ArrowRight");
    await waitFor(page, (now) => now.shown === 2 && now.made === 2, "a step forward, made");
    await page.key("ArrowLeft");
    await waitFor(page, (now) => now.shown === 1 && now.made === 2, "a step back, over the steps made");
    const before = await page.text("#watch-speed-value");
    await page.evaluate(() => document.getElementById("watch-bars").focus());  // Space on a button presses it
    await page.key(" ");
    await pressed(page, "watch-play", "true");  // Space plays
    await page.key("+");
    await page.key("+");
    assert.notEqual(await page.text("#watch-speed-value"), before, "+ speeds it up while playing");
    const playing = (await where(page)).shown;
    await waitFor(page, (now) => now.shown > playing + 2, "playing on at the new speed");
    await page.key(" ");
    await pressed(page, "watch-play", "false");  // Space pauses
    await page.key("End");
    // At the end of the first sort the terminal shows its figures, and the
    // counters are those figures.
    let screen = "";
    await until(
      async () => /C=\s*\d+; M=\s*\d+/.test((screen = await page.screen())),
      () => `the figures of the first sort; the terminal shows:\n${screen}`,
    );
    await until(
      async () => (await page.text("#watch-counters")) === lastFigures(screen),
      async () => `the counters ${await page.text("#watch-counters")} as the figures of ${lastFigures(screen)}`,
    );
    for (const id of ["watch-back", "watch-play", "watch-forward", "watch-end"]) {
      assert.ok(await page.attribute(`#${id}`, "aria-keyshortcuts"), `${id} names its key`);
    }
    assert.match(await page.text("#watch-keys"), /Space.*→.*←.*End/);
  });
});

test("odd moments: a count of 0, error 106, Ctrl-C paused and playing, a reload, the view closed mid-sort", async () => {
  for (const name of programs) {
    await withWatch(name, {}, async (page) => {
      await watchedToTheEnd(page, 0);
    });
  }
  await withWatch("shellsort", {}, async (page) => {
    await prompted(page);
    await page.type("abc");
    await page.press("Enter");
    assert.equal(await page.status(), 106);
    assert.equal(await page.visible("#watch-waits"), true, "no sort began");
  });
  for (const playing of [false, true]) {
    await withWatch("quicksort", {}, async (page) => {
      await atTheFirstStep(page, 300);
      if (playing) {
        await page.evaluate(() => {
          const speed = document.getElementById("watch-speed");
          speed.value = speed.max;
          speed.dispatchEvent(new Event("input"));
          document.getElementById("watch-play").click();
        });
        await waitFor(page, (now) => now.shown > 50, "playing");
      }
      await page.press("Control+c");
      assert.equal(await page.status(), 255, playing ? "Ctrl-C while playing" : "Ctrl-C while paused");
      assert.deepEqual([await page.text("#watch-play"), await page.attribute("#watch-play", "aria-pressed")], ["Play", "false"], "paused by Ctrl-C");
    });
  }
  // A key held down acts once: its repeats do nothing.
  await withWatch("shellsort", {}, async (page) => {
    await atTheFirstStep(page, 20);
    await page.evaluate(() => {
      const bars = document.getElementById("watch-bars");
      for (const repeat of [false, true, true, true]) bars.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight", repeat, bubbles: true }));
    });
    await waitFor(page, (now) => now.shown === 2, "one step on, for the key and its repeats");
    assert.equal((await where(page)).shown, 2);
  });
  // Run again: nothing of the last run stays on view.
  await withWatch("heapsort", {}, async (page) => {
    await watchedToTheEnd(page, 5);
    await page.click("#again");
    const shown = async () => [await page.text("#watch-position"), await page.text("#watch-step"), await page.visible("#watch-waits")];
    await until(async () => JSON.stringify(await shown()) === JSON.stringify(["", "", true]), async () => `the view cleared at the next frame: ${JSON.stringify(await shown())}`);
  });
  await withWatch("listsort", {}, async (page) => {
    await atTheFirstStep(page, 30);
    await page.reload();
    await prompted(page);
    assert.equal(await page.visible("#watch"), true, "the view open again after a reload");
    await watchedToTheEnd(page, 4);
  });
  await withWatch("heapsort", {}, async (page) => {
    await atTheFirstStep(page, 500);
    await page.click("#watch-toggle");
    await until(
      () => page.evaluate(() => document.body.dataset.waits === "enter"),
      () => "the program's final wait",
    );
    // Opened again, the view says that the steps it missed were not kept.
    await page.click("#watch-toggle");
    await until(async () => /the steps after step 1 were not kept/.test(await page.text("#watch-position")), () => "the steps not kept, said");
    await page.press("Enter");
    assert.equal(await page.status(), 0, "closed, the view lets the program run on");
  });
});

test("listsort's longest list watched to its end", async () => {
  await withWatch(listProgram, {}, async (page) => {
    await watchedToTheEnd(page, 32767);
    const values = (await page.text("#watch-values")).split(": ").at(-1).split(" ").map(Number);
    assert.equal(values.length, 32767);
    assert.ok(values.every((value, i) => i === 0 || values[i - 1] <= value), "the last list in order");
  });
});

test("on a phone, a tablet and a projector the bars fit and the controls are on the screen; its texts at WCAG's contrast", { skip: engine === "chromium" ? false : "devices and colour schemes are emulated in chromium only" }, async () => {
  const layouts = [
    ["phone", { width: 390, height: 844 }, { hasTouch: true, isMobile: true, deviceScaleFactor: 3 }],
    ["tablet", { width: 820, height: 1180 }, { hasTouch: true, isMobile: true, deviceScaleFactor: 2 }],
    ["projector", { width: 1920, height: 1080 }, {}],
  ];
  for (const [label, viewport, device] of layouts) {
    await withWatch("heapsort", { viewport, device }, async (page) => {
      await atTheFirstStep(page, 20);
      const placed = await page.evaluate(() => {
        const box = (node) => node.getBoundingClientRect();
        const controls = [...document.querySelectorAll("#watch-controls button, #watch-controls input")].map((node) => [node.id, box(node).left, box(node).right]);
        return { width: innerWidth, height: innerHeight, page: document.documentElement.scrollWidth, bars: box(document.getElementById("watch-bars")), controls };
      });
      assert.ok(placed.page <= placed.width, `${label}: nothing wider than the screen (${placed.page} > ${placed.width})`);
      assert.ok(placed.bars.left >= 0 && placed.bars.right <= placed.width, `${label}: the bars within the width`);
      for (const [id, left, right] of placed.controls) assert.ok(left >= 0 && right <= placed.width, `${label}: ${id} on the screen`);
      if (label === "projector") {
        assert.ok(placed.bars.width >= 0.5 * placed.width && placed.bars.height >= 0.35 * placed.height, `the bars fill the view: ${placed.bars.width}x${placed.bars.height}`);
      }
    });
  }
  for (const colorScheme of ["light", "dark"]) {
    await withWatch("listsort", { device: { colorScheme } }, async (page) => {
      await atTheFirstStep(page, 20);
      assert.deepEqual(await page.evaluate(lowContrast), [], colorScheme);
    });
  }
});

// Whether the element that `selector` names is in the window, whole, and
// not hidden by a box that scrolls it (its rows in view), the page not
// scrolled (or, `scrolled`, scrolled wherever the page put it).
const inView = (page, selector, scrolled = false) =>
  page.evaluate(([s, scrolled]) => {
    const node = document.querySelector(s);
    if (!node || (scrollY !== 0 && !scrolled)) return `${s}: ${node ? `the page scrolled to ${scrollY}` : "none"}`;
    const { top, bottom, left, right } = node.getBoundingClientRect();
    if (top < 0 || bottom > innerHeight || left < 0 || right > innerWidth) return `${s} at ${Math.round(top)}..${Math.round(bottom)} of ${innerHeight}`;
    for (let box = node.parentElement; box; box = box.parentElement) {
      if (!/auto|scroll|hidden/.test(getComputedStyle(box).overflowY)) continue;
      const frame = box.getBoundingClientRect();
      if (top < frame.top - 1 || bottom > frame.bottom + 1) return `${s} at ${Math.round(top)}..${Math.round(bottom)}, outside its box's ${Math.round(frame.top)}..${Math.round(frame.bottom)}`;
    }
    return "";
  }, [selector, scrolled]);

test("in a classroom: at 1280 by 720 and 1920 by 1080 the bars, the step's words, the controls and the lit line are all in the window, for every program, at its steps, the source beside the terminal or below it; A+ keeps the bars and the line there", async () => {
  const seen = ["#watch-bars", "#watch-step", "#watch-controls", "#source .line.lit"];
  for (const viewport of [{ width: 1280, height: 720 }, { width: 1920, height: 1080 }]) {
    for (const name of programs) {
      for (const step of [25, 100000]) {
        await withWatch(name, { viewport, address: `?program=${name}&seed=3&count=20&step=${step}&lang=en` }, async (page) => {
          await waitFor(page, (now) => now.shown === Math.min(step, now.made) && (step <= now.made || now.ended), `${name} at ${viewport.width}x${viewport.height}, step ${step}`).catch(async (error) => {
            const seen = await page.evaluate(() => new Promise((resolve) => {
              const at = performance.now();
              requestAnimationFrame(() => resolve({ visibility: document.visibilityState, frameAfter: performance.now() - at, rows: document.querySelector(".xterm-rows")?.textContent.slice(0, 80) }));
              setTimeout(() => resolve({ visibility: document.visibilityState, frame: "none in 2 s", rows: document.querySelector(".xterm-rows")?.textContent.slice(0, 80) }), 2000);
            }));
            throw new Error(`${error.message}: ${JSON.stringify(seen)}`);
          });
          await until(() => page.evaluate(() => document.querySelector("#source .line.lit") !== null), () => "the lit line");
          for (const selector of seen) assert.equal(await inView(page, selector), "", `${name} at ${viewport.width}x${viewport.height}, step ${step}`);
        });
      }
    }
    await withWatch("heapsort", { viewport, address: "?program=heapsort&seed=3&count=20&step=30&lang=en" }, async (page) => {
      await waitFor(page, (now) => now.shown === 30, "step 30");
      const before = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("watch-step")).fontSize));
      await page.click("#larger");
      await page.click("#larger");
      await until(async () => (await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById("watch-step")).fontSize))) > before, () => "the step's words larger");
      for (const selector of ["#watch-bars", "#source .line.lit"]) {
        await until(async () => (await inView(page, selector)) === "", async () => `A+ twice at ${viewport.width}x${viewport.height}: ${await inView(page, selector)}`);
      }
      await page.click("#smaller");
      await page.click("#smaller");
    });
    // The source below the terminal, which takes the whole width: the page
    // brings the view and the source into the window, where they stay as
    // the learner steps.
    for (const name of programs) {
      await withWatch(name, { viewport, address: `?program=${name}&seed=3&count=20&step=25&lang=en` }, async (page) => {
        await waitFor(page, (now) => now.shown === 25, `${name}, step 25`);
        await page.click("#layout");
        const allInView = async () => {
          for (const selector of seen) if ((await inView(page, selector, true)) !== "") return false;
          return true;
        };
        const failing = async () => (await Promise.all(seen.map((selector) => inView(page, selector, true)))).join("; ");
        await until(allInView, async () => `${name} at ${viewport.width}x${viewport.height}, the source below: ${await failing()}`);
        assert.ok((await page.evaluate(() => scrollY)) > 0, "the page brought the view into the window");
        // Where the view stands in the window (a pixel's change allowed: the
        // engine may keep it in place by the scroll as the page above it settles).
        const sideTop = () => page.evaluate(() => document.getElementById("side").getBoundingClientRect().top);
        const placed = await sideTop();
        await page.click("#watch-forward");
        await page.click("#watch-pass-after");
        await waitFor(page, (now) => now.shown > 26, `${name}, the next pass`);
        await until(allInView, async () => `${name} at ${viewport.width}x${viewport.height}, the source below, a pass on: ${await failing()}`);
        const now = await sideTop();
        assert.ok(Math.abs(now - placed) <= 1, `the view stays where it is as the learner steps: at ${placed}, then ${now}`);
      });
    }
  }
});

// What the bars' canvas is drawn with, frame by frame: each text's box as
// the engine measures it, and each rectangle filled, in the page's pixels;
// a frame begins as the canvas is filled white whole.
const recordDrawing = `(() => {
  const frames = (window.drawnFrames = []);
  const { fillText, fillRect } = CanvasRenderingContext2D.prototype;
  const ours = (context) => context.canvas.id === "watch-bars";
  CanvasRenderingContext2D.prototype.fillRect = function (x, y, w, h) {
    if (ours(this)) {
      const width = this.canvas.clientWidth, height = this.canvas.clientHeight;
      if (x === 0 && y === 0 && w === width && h === height) frames.push({ width, height, texts: [], boxes: [], drawn: 0 });
      else if (frames.length > 0) frames.at(-1).boxes.push({ left: x, right: x + w, top: y, bottom: y + h, order: frames.at(-1).drawn++ });
    }
    return fillRect.apply(this, arguments);
  };
  CanvasRenderingContext2D.prototype.fillText = function (text, x, y) {
    if (ours(this)) {
      const m = this.measureText(text);
      if (frames.length > 0) frames.at(-1).texts.push({ text: String(text), left: x - m.actualBoundingBoxLeft, right: x + m.actualBoundingBoxRight, top: y - m.actualBoundingBoxAscent, bottom: y + m.actualBoundingBoxDescent, order: frames.at(-1).drawn++ });
    }
    return fillText.apply(this, arguments);
  };
})();`;

// What does not fit in the frames drawn: a text out of the canvas, two
// texts over each other (but the level's name, which has a ground of its
// own over the values), the level's name under what is drawn after it, a
// list's name over its bars; and a text of the view wider than its box.
const unfitting = (page, lists) =>
  page.evaluate((lists) => {
    const failures = new Set();
    const meet = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    for (const { width, height, texts, boxes } of window.drawnFrames.splice(0)) {
      const at = `in ${Math.round(width)}x${Math.round(height)}`;
      const level = texts.filter((t) => / = /.test(t.text));
      for (const t of texts) {
        if (t.left < -0.5 || t.right > width + 0.5 || t.top < -0.5 || t.bottom > height + 0.5) failures.add(`"${t.text}" at ${Math.round(t.left)}..${Math.round(t.right)}, ${Math.round(t.top)}..${Math.round(t.bottom)} ${at}`);
      }
      const others = texts.filter((t) => !level.includes(t));
      for (let i = 0; i < others.length; ++i)
        for (let j = i + 1; j < others.length; ++j) if (meet(others[i], others[j])) failures.add(`"${others[i].text}" over "${others[j].text}" ${at}`);
      for (const t of level) for (const box of boxes) if (box.order > t.order && meet(t, box)) failures.add(`"${t.text}" under a box drawn after it ${at}`);
      if (lists) for (const t of texts) for (const box of boxes) if (meet(t, box)) failures.add(`"${t.text}" over its bars ${at}`);
    }
    for (const node of document.querySelectorAll("#watch :is(p, span, label, button, summary, h3)")) {
      if (node.getClientRects().length === 0 || !node.textContent.trim() || node.closest(".visually-hidden")) continue;
      if (node.scrollWidth > node.clientWidth + 1 && getComputedStyle(node).display !== "inline") failures.add(`"${node.textContent.trim().slice(0, 40)}" wider than its box`);
    }
    return [...failures].slice(0, 12);
  }, lists);

test("every name in the view fits its place, in both languages, at every size", async () => {
  const cases = [...programs.map((name) => [name, name === listProgram ? 20 : 16]), ...programs.filter((name) => name !== listProgram).map((name) => [name, 90])];
  // A phone, where the bars are also drawn narrower, and a projector,
  // where they are also drawn at a laptop's width.
  for (const [viewport, narrower] of [[{ width: 360, height: 740 }, "12rem"], [{ width: 1920, height: 1080 }, "40rem"]]) {
    for (const lang of ["en", "ru"]) {
      for (const [name, count] of cases) {
        await withWatch(name, { viewport, script: keepDownloads + recordDrawing, address: `?program=${name}&seed=5&count=${count}&step=1&lang=${lang}` }, async (page) => {
          await waitFor(page, (now) => now.shown === 1, `${name} ${count}, its first step`);
          await toTheEnd(page);
          const made = (await where(page)).made;
          // Steps spread over the whole run, at each of a few widths of the bars.
          // (The view draws in its own animation frame, asked for before this one.)
          const frames = await page.evaluate(
            async ([made, narrower]) => {
              const bars = document.getElementById("watch-bars");
              const slider = document.getElementById("watch-slider");
              for (const width of ["", narrower]) {
                bars.style.width = width;
                for (let k = 0; k < 30; ++k) {
                  slider.value = String(1 + Math.floor((k * (made - 1)) / 29));
                  slider.dispatchEvent(new Event("input"));
                  await new Promise(requestAnimationFrame);
                }
              }
              return window.drawnFrames.length;
            },
            [made, narrower],
          );
          assert.ok(frames >= 60, `frames drawn: ${frames}`);
          assert.deepEqual(await unfitting(page, name === listProgram), [], `${name} ${count} at ${viewport.width}x${viewport.height}, ${lang}`);
        });
      }
    }
  }
});

test("a screen reader hears each step as the learner steps, not while playing", async () => {
  await withWatch("shellsort", {}, async (page) => {
    await atTheFirstStep(page, 30);
    assert.equal(await page.attribute("#watch-step", "aria-live"), "polite");
    // The words shown, then for the screen reader the line's text, the position and the counters.
    const said = await page.text("#watch-step");
    const lit = (await page.text("#source .line.lit")).trim();
    assert.match(said, /^line \d+: elements\[\d+\] = \d+ (read|written); the line: /);
    assert.ok(said.includes(`; the line: ${lit}. Step 1 of `), said);
    // On the bars, a slider over the steps, the same words are its value.
    assert.equal(await page.attribute("#watch-bars", "aria-valuetext"), said);
    assert.equal(await page.attribute("#watch-bars", "aria-valuenow"), "1");
    await page.click("#watch-play");
    await until(async () => (await page.attribute("#watch-step", "aria-live")) === "off", () => "quiet while playing");
    await page.click("#watch-play");
    await until(async () => (await page.attribute("#watch-step", "aria-live")) === "polite", () => "heard again once paused");
  });
});

// Counts the tones that the page starts.
const countTones =
  "window.tones = 0; { const start = OscillatorNode.prototype.start; OscillatorNode.prototype.start = function (...when) { window.tones += 1; return start.apply(this, when); }; }";

test("sound, off at first: a tone a step once it is on, and on or off remembered", async () => {
  await withWatch("heapsort", { script: `${keepDownloads}\n${countTones}` }, async (page) => {
    await prompted(page);
    assert.equal(await page.evaluate(() => document.getElementById("watch-sound").checked), false, "off at first");
    await page.type("10");
    await page.press("Enter");
    await waitFor(page, (now) => now.shown === 1, "the first step");
    await page.click("#watch-forward");
    await waitFor(page, (now) => now.shown === 2, "a step, in silence");
    assert.equal(await page.evaluate(() => window.tones), 0);
    // Space on the box turns it on: the view's Space is the box's there.
    await page.evaluate(() => {
      document.getElementById("watch-more").open = true;
      document.getElementById("watch-sound").focus();
    });
    await page.key(" ");
    await until(() => page.evaluate(() => document.getElementById("watch-sound").checked), () => "the sound on");
    await page.click("#watch-forward");
    await waitFor(page, (now) => now.shown === 3, "a step");
    await until(() => page.evaluate(() => window.tones === 1), () => "its tone");
    await page.reload();
    await prompted(page);
    assert.equal(await page.evaluate(() => document.getElementById("watch-sound").checked), true, "remembered");
  });
});
