// The web page's speed in one browser engine, against a yardstick in the
// same run:
//   - listsort with 32,767 values, from its Enter to all its output shown,
//     against the same page writing the same transcript into a terminal of
//     the same options with no program running;
//   - the longest task of the page during that output;
//   - from loading the page (served from 127.0.0.1) to the first prompt;
//   - from Ctrl-C during that output to the status shown;
//   - heapsort's 500 values watched: every step to the end, and playing at
//     each speed, with the longest time between the page's frames;
//   - listsort's 32,767 values watched to the end: the time, what the
//     browser's processes hold more than at the prompt (their resident
//     memory, as ps gives it, garbage not yet collected included) and, in
//     chromium, which can be asked to collect it, the page's heap then
//     (objects and array buffers, the program's memory among them);
//   - each program's .wasm, gzipped.
// Each build that the engine runs (chromium and Firefox: JSPI and
// asyncified; WebKit: asyncified); rounds interleaved, medians shown. The
// longest task is measured where the engine reports long tasks (chromium).
//
//   node bench/web_page.mjs [build folder, default build/web] [rounds, default 7] [engine, default chromium]
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { engines } from "../web/tests/engines.mjs";
import { serve } from "../web/tests/serve.mjs";
import { findEngines } from "./web_engines.mjs";

const buildDir = resolve(process.argv[2] ?? "build/web");
const rounds = Number(process.argv[3] ?? 7);
const engine = process.argv[4] ?? "chromium";
const siteDir = join(buildDir, "web/site");
// The page's host as the built site holds it, beside what the build made for it.
const { Keys, runProgram } = await import(pathToFileURL(join(siteDir, "host/host.js")).href);
findEngines(buildDir);
const builds = engine === "webkit" ? ["asyncify"] : ["jspi", "asyncify"];
const stillMs = 1767225600123;
const count = "32767";

// The transcript that the page's listsort writes with the clock held at
// stillMs: the same program run here, its output kept.
async function transcript() {
  const realNow = Date.now;
  Date.now = () => stillMs;
  const module = await WebAssembly.compile(readFileSync(join(siteDir, "programs/listsort.async.wasm")));
  const parts = [];
  const terminal = { cols: 80, write: (bytes, done) => { parts.push(Buffer.from(bytes)); if (done) queueMicrotask(done); } };
  const keys = new Keys();
  keys.type(new TextEncoder().encode(`${count}\r\r`));
  await runProgram({ module, name: "listsort", keys, terminal, suspending: false });
  Date.now = realNow;
  return Buffer.concat(parts);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// What the page records for the benchmark: long tasks, the first prompt.
function watch(stillMs) {
  Date.now = () => stillMs;
  window.benchmark = { longTasks: [], prompt: null };
  if (PerformanceObserver.supportedEntryTypes?.includes("longtask")) {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.benchmark.longTasks.push([entry.startTime, entry.duration]);
    }).observe({ type: "longtask", buffered: true });
  }
  const seen = () => {
    if (window.benchmark.prompt === null && document.querySelector(".xterm-rows")?.textContent.includes("Введите")) {
      window.benchmark.prompt = performance.now();
    } else if (window.benchmark.prompt === null) {
      requestAnimationFrame(seen);
    }
  };
  requestAnimationFrame(seen);
}

// Waits until `fn` gives something in the page.
async function waitIn(page, fn, ms = 60000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await page.evaluate(fn);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// listsort's page, at its prompt, from the site of the build: each build's
// site is served with what sets the page up before its scripts (the
// asyncified one with JSPI taken away).
async function openListsort(browser, sites, asyncified) {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.goto(`${asyncified ? sites.asyncify : sites.jspi}?program=listsort`);
  await waitIn(page, () => window.benchmark.prompt !== null);
  await page.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
  return page;
}

// From here on the page notes when the next key goes down (`enter`) and
// when the status shows (`shown`). The key is seen on its way down to the
// terminal's textarea: WebKit calls the textarea's own listeners in the
// order they were added, the widget's first, and the program's first slice
// of work (a microtask of the widget's listener) would run before a
// listener of the textarea's heard of the key.
function timeFromNextKey(page) {
  return page.evaluate(() => {
    window.addEventListener("keydown", () => { window.benchmark.enter ??= performance.now(); }, { capture: true });
    new MutationObserver(() => {
      if (document.body.dataset.status !== undefined) window.benchmark.shown ??= performance.now();
    }).observe(document.body, { attributes: true });
  });
}

async function programRun(browser, sites, asyncified) {
  const page = await openListsort(browser, sites, asyncified);
  const prompt = await page.evaluate(() => window.benchmark.prompt);
  await page.type(count);
  await timeFromNextKey(page);
  // The final Enter typed ahead: the program ends as soon as its output is out.
  await page.press("Enter");
  await page.press("Enter");
  await waitIn(page, () => window.benchmark.shown !== undefined);
  const result = await page.evaluate(() => {
    const { enter, shown, longTasks } = window.benchmark;
    const during = longTasks.filter(([start, length]) => start + length >= enter && start <= shown);
    return { ms: shown - enter, longest: Math.max(0, ...during.map(([, length]) => length)) };
  });
  await page.close();
  return { ...result, prompt };
}

// Ctrl-C during the output: from the key to the status shown.
async function ctrlCRun(browser, sites, asyncified) {
  const page = await openListsort(browser, sites, asyncified);
  await page.type(count);
  await page.press("Enter");
  await waitIn(page, () => document.querySelectorAll(".xterm-rows > div:not(:empty)").length > 10);
  await timeFromNextKey(page);
  await page.press("Control+c");
  await waitIn(page, () => window.benchmark.shown !== undefined);
  const ms = await page.evaluate(() => window.benchmark.shown - window.benchmark.enter);
  const status = await page.evaluate(() => document.body.dataset.status);
  await page.close();
  if (status !== "255") throw new Error(`Ctrl-C ended listsort with status ${status}`);
  return ms;
}

// The yardstick: the same page, its program waiting at the prompt, and a
// second terminal of the same options and font in its frame that is given
// the program's transcript as the program writes it (in pieces, each with
// its callback) and is done when it has drawn the last.
async function yardstickRun(browser, sites, bytes) {
  const page = await openListsort(browser, sites, false);
  const result = await page.evaluate(async (data) => {
    const { Terminal } = await import("./vendor/xterm.js");
    const { terminalOptions } = await import("./page/page.js");
    const shown = document.querySelector("#terminal");
    const fontSize = parseFloat(getComputedStyle(shown.querySelector(".xterm-rows")).fontSize);
    const place = document.createElement("div");
    shown.replaceWith(place);
    const terminal = new Terminal({ ...terminalOptions, fontSize });
    terminal.open(place);
    const transcript = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    // The decoding above is no part of the terminal's work.
    await new Promise((resolve) => setTimeout(resolve, 50));
    const start = performance.now();
    const piece = 64 * 1024;
    // The flow control of the page's host: past 128 KiB in the queue, wait
    // until it is down to 32 KiB.
    let queued = 0;
    let drained = null;
    for (let at = 0; at < transcript.length; at += piece) {
      const part = transcript.subarray(at, at + piece);
      queued += part.length;
      terminal.write(part, () => {
        queued -= part.length;
        if (drained && queued <= 32 * 1024) {
          drained();
          drained = null;
        }
      });
      if (queued > 128 * 1024) await new Promise((resolve) => { drained = resolve; });
    }
    await new Promise((resolve) => terminal.write("", resolve));
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const end = performance.now();
    const during = window.benchmark.longTasks.filter(([s, l]) => s + l >= start && s <= end);
    return { ms: end - start, longest: Math.max(0, ...during.map(([, l]) => l)) };
  }, bytes.toString("base64"));
  await page.close();
  return result;
}

// heapsort's 500 values watched (about 660,000 steps in its two sorts):
// from the first step on view to the last, "to the end" pressed at each
// sort's end; then played for a second at each speed. Measured in the page
// by its animation frames: the longest time between two of them (no frame
// drawn meanwhile: a task of that length), and the frames in which the
// bars moved.
async function watchedAtFirstStep(browser, sites, asyncified) {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.goto(`${asyncified ? sites.asyncify : sites.jspi}?program=heapsort&watch`);
  await waitIn(page, () => document.body.dataset.waits === "number");
  await page.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
  await page.type("500");
  await page.press("Enter");
  await waitIn(page, () => document.getElementById("watch").dataset.shown === "1");
  return page;
}

async function watchRun(browser, sites, asyncified) {
  const page = await watchedAtFirstStep(browser, sites, asyncified);
  const toEnd = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const panel = document.getElementById("watch");
        const start = performance.now();
        let last = start;
        let longest = 0;
        const frame = (now) => {
          longest = Math.max(longest, now - last);
          last = now;
          if (panel.dataset.ended === "true" && panel.dataset.shown === panel.dataset.made) {
            resolve({ ms: performance.now() - start, longest, steps: Number(panel.dataset.made) });
            return;
          }
          document.getElementById("watch-end").click();
          requestAnimationFrame(frame);
        };
        document.getElementById("watch-end").click();
        requestAnimationFrame(frame);
      }),
  );
  await page.close();
  const played = [];
  const playing = await watchedAtFirstStep(browser, sites, asyncified);
  const speeds = await playing.evaluate(() => Number(document.getElementById("watch-speed").max) + 1);
  for (let speed = 0; speed < speeds; ++speed) {
    played.push(
      await playing.evaluate(
        (index) =>
          new Promise((resolve) => {
            const panel = document.getElementById("watch");
            const slider = document.getElementById("watch-speed");
            slider.value = String(index);
            slider.dispatchEvent(new Event("input"));
            const from = Number(panel.dataset.shown);
            document.getElementById("watch-play").click();
            const start = performance.now();
            let last = start;
            let longest = 0;
            let moved = 0;
            let shown = from;
            const frame = (now) => {
              longest = Math.max(longest, now - last);
              last = now;
              if (Number(panel.dataset.shown) !== shown) {
                shown = Number(panel.dataset.shown);
                moved += 1;
              }
              if (now - start < 1000) {
                requestAnimationFrame(frame);
                return;
              }
              document.getElementById("watch-play").click();
              resolve({ speed: document.getElementById("watch-speed-value").textContent, steps: shown - from, frames: moved, longest });
            };
            requestAnimationFrame(frame);
          }),
        speed,
      ),
    );
  }
  await playing.close();
  return { toEnd, played };
}

// The resident memory of the browser's processes, in kilobytes.
function browserMemory() {
  let kilobytes = 0;
  for (const line of execFileSync("ps", ["-eo", "rss=,args="]).toString().split("\n")) {
    const [, rss, args] = line.match(/^\s*(\d+)\s+(.*)$/) ?? [];
    if (args && /chromium|firefox|WebKit|MiniBrowser/.test(args) && !/node|ps /.test(args.split(" ")[0])) kilobytes += Number(rss);
  }
  return kilobytes;
}

// listsort's 32,767 values watched, "to the end" pressed at the end of each
// pass: the time from its first step on view to its last, and the browser's
// memory then, against that at the prompt.
async function listsortWatched(browser, sites, asyncified) {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  await page.goto(`${asyncified ? sites.asyncify : sites.jspi}?program=listsort&watch`);
  await waitIn(page, () => document.body.dataset.waits === "number");
  await page.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
  const before = browserMemory();
  await page.type(count);
  await page.press("Enter");
  await waitIn(page, () => document.getElementById("watch").dataset.shown === "1");
  const toEnd = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const panel = document.getElementById("watch");
        const start = performance.now();
        const frame = () => {
          if (panel.dataset.ended === "true" && panel.dataset.shown === panel.dataset.made) {
            resolve({ ms: performance.now() - start, steps: Number(panel.dataset.made) });
            return;
          }
          document.getElementById("watch-end").click();
          requestAnimationFrame(frame);
        };
        frame();
      }),
  );
  const after = browserMemory();
  let heap = null;
  if (engine === "chromium") {
    const session = await page.native.context().newCDPSession(page.native);
    await session.send("HeapProfiler.collectGarbage");
    const { usedSize, backingStorageSize = 0 } = await session.send("Runtime.getHeapUsage");
    heap = (usedSize + backingStorageSize) / 2 ** 20;
  }
  await page.close();
  return { ...toEnd, grown: (after - before) / 1024, heap };
}

const bytes = await transcript();
const watching = `(${watch})(${stillMs});`;
const served = {
  jspi: await serve(siteDir, { inject: watching }),
  asyncify: await serve(siteDir, { inject: `delete WebAssembly.Suspending; delete WebAssembly.promising;\n${watching}` }),
};
const sites = { jspi: served.jspi.url, asyncify: served.asyncify.url };
const browser = await engines[engine].launch();
const figures = { jspi: [], asyncify: [], yardstick: [] };
const ctrlC = { jspi: [], asyncify: [] };
for (let round = 0; round < rounds; ++round) {
  figures.yardstick.push(await yardstickRun(browser, sites, bytes));
  for (const build of builds) {
    figures[build].push(await programRun(browser, sites, build === "asyncify"));
    ctrlC[build].push(await ctrlCRun(browser, sites, build === "asyncify"));
  }
}
const watched = {};
for (const build of builds) watched[build] = await watchRun(browser, sites, build === "asyncify");
const listsWatched = {};
for (const build of builds) listsWatched[build] = await listsortWatched(browser, sites, build === "asyncify");
await browser.close();
for (const site of Object.values(served)) await site.close();
// Long tasks are reported by chromium only.
const longest = (ms) => (engine === "chromium" ? `${ms.toFixed(0)} ms` : "not reported by this engine");

const yardstick = median(figures.yardstick.map((f) => f.ms));
if (process.env.BENCH_ROUNDS) console.log(JSON.stringify({ yardstick: figures.yardstick.map((f) => Math.round(f.ms)), jspi: figures.jspi.map((f) => Math.round(f.ms)), asyncify: figures.asyncify.map((f) => Math.round(f.ms)) }));
console.log(`${engine}, listsort ${count}: a transcript of ${bytes.length} bytes; ${rounds} rounds, medians`);
console.log(`  yardstick (the page's terminal given the transcript): ${yardstick.toFixed(0)} ms, longest task ${longest(median(figures.yardstick.map((f) => f.longest)))}`);
for (const build of builds) {
  const ms = median(figures[build].map((f) => f.ms));
  const worst = Math.max(...figures[build].map((f) => f.longest));
  const prompt = median(figures[build].map((f) => f.prompt));
  console.log(`  ${build}: Enter to all shown ${ms.toFixed(0)} ms = ${(ms / yardstick).toFixed(2)} x yardstick; longest task ${longest(worst)} (worst round); first prompt ${prompt.toFixed(0)} ms after loading; Ctrl-C during the output to the status shown ${median(ctrlC[build]).toFixed(0)} ms (worst ${Math.max(...ctrlC[build]).toFixed(0)})`);
}
console.log("heapsort 500 watched:");
for (const build of builds) {
  const { toEnd, played } = watched[build];
  console.log(`  ${build}: every step to the end (${toEnd.steps} steps) ${toEnd.ms.toFixed(0)} ms, longest time between frames ${toEnd.longest.toFixed(0)} ms`);
  for (const p of played) {
    console.log(`    playing at ${p.speed}: ${p.steps} steps in a second, the bars moved in ${p.frames} frames, longest time between frames ${p.longest.toFixed(0)} ms`);
  }
}
console.log(`listsort ${count} watched:`);
for (const build of builds) {
  const { ms, steps, grown, heap } = listsWatched[build];
  const collected = heap === null ? "" : `; the page's heap, its garbage collected, ${heap.toFixed(0)} MB`;
  console.log(`  ${build}: every step to the end (${steps} steps) ${ms.toFixed(0)} ms; the browser's memory ${grown.toFixed(0)} MB more than at the prompt${collected}`);
}
console.log(".wasm gzipped (gzip -9):");
for (const file of readdirSync(join(siteDir, "programs")).sort()) {
  const data = readFileSync(join(siteDir, "programs", file));
  console.log(`  ${file}: ${data.length} bytes, ${gzipSync(data, { level: 9 }).length} gzipped`);
}
