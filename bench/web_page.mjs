// The web page's speed in chromium, against a yardstick in the same run:
//   - listsort with 32,767 values, from its Enter to all its output shown,
//     against the same page writing the same transcript into a terminal of
//     the same options with no program running;
//   - the longest task of the page during that output;
//   - from loading the page (served from 127.0.0.1) to the first prompt;
//   - from Ctrl-C during that output to the status shown;
//   - each program's .wasm, gzipped.
// Both builds (JSPI and asyncified); rounds interleaved, medians shown.
//
//   node bench/web_page.mjs [build folder, default build/web] [rounds, default 7]
import { readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { serve } from "../web/tests/serve.mjs";
import { Keys, runProgram } from "../web/site/host.js";

const buildDir = resolve(process.argv[2] ?? "build/web");
const rounds = Number(process.argv[3] ?? 7);
const siteDir = join(buildDir, "web/site");
const { chromium } = await import(
  pathToFileURL(join(buildDir, "web/npm/node_modules/playwright-core/index.mjs")).href
);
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
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.benchmark.longTasks.push([entry.startTime, entry.duration]);
  }).observe({ type: "longtask", buffered: true });
  const seen = () => {
    if (window.benchmark.prompt === null && document.querySelector(".xterm-rows")?.textContent.includes("Введите")) {
      window.benchmark.prompt = performance.now();
    } else if (window.benchmark.prompt === null) {
      requestAnimationFrame(seen);
    }
  };
  requestAnimationFrame(seen);
}

// listsort's page, at its prompt; without JSPI where `asyncified`.
async function openListsort(browser, url, asyncified) {
  const page = await browser.newPage({ viewport: { width: 1600, height: 1000 } });
  if (asyncified) await page.addInitScript(() => { delete WebAssembly.Suspending; delete WebAssembly.promising; });
  await page.addInitScript(watch, stillMs);
  await page.goto(`${url}?program=listsort`);
  await page.waitForFunction(() => window.benchmark.prompt !== null);
  return page;
}

// From here on the page notes when the next key goes down (`enter`) and
// when the status shows (`shown`).
function timeFromNextKey(page) {
  return page.evaluate(() => {
    const textarea = document.querySelector(".xterm-helper-textarea");
    textarea.addEventListener("keydown", () => { window.benchmark.enter ??= performance.now(); }, { capture: true });
    new MutationObserver(() => {
      if (document.body.dataset.status !== undefined) window.benchmark.shown ??= performance.now();
    }).observe(document.body, { attributes: true });
  });
}

async function programRun(browser, url, asyncified) {
  const page = await openListsort(browser, url, asyncified);
  const prompt = await page.evaluate(() => window.benchmark.prompt);
  await page.focus(".xterm-helper-textarea");
  await page.keyboard.type(count);
  await timeFromNextKey(page);
  // The final Enter typed ahead: the program ends as soon as its output is out.
  await page.keyboard.press("Enter");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.benchmark.shown !== undefined, null, { timeout: 60000 });
  const result = await page.evaluate(() => {
    const { enter, shown, longTasks } = window.benchmark;
    const during = longTasks.filter(([start, length]) => start + length >= enter && start <= shown);
    return { ms: shown - enter, longest: Math.max(0, ...during.map(([, length]) => length)) };
  });
  await page.close();
  return { ...result, prompt };
}

// Ctrl-C during the output: from the key to the status shown.
async function ctrlCRun(browser, url, asyncified) {
  const page = await openListsort(browser, url, asyncified);
  await page.focus(".xterm-helper-textarea");
  await page.keyboard.type(count);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelectorAll(".xterm-rows > div:not(:empty)").length > 10);
  await timeFromNextKey(page);
  await page.keyboard.press("Control+c");
  await page.waitForFunction(() => window.benchmark.shown !== undefined, null, { timeout: 60000 });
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
async function yardstickRun(browser, url, bytes) {
  const page = await openListsort(browser, url, false);
  const result = await page.evaluate(async (data) => {
    const { Terminal } = await import("./vendor/xterm.js");
    const { terminalOptions } = await import("./page.js");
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

const bytes = await transcript();
const site = await serve(siteDir);
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox"] });
const figures = { jspi: [], asyncify: [], yardstick: [] };
const ctrlC = { jspi: [], asyncify: [] };
for (let round = 0; round < rounds; ++round) {
  figures.yardstick.push(await yardstickRun(browser, site.url, bytes));
  figures.jspi.push(await programRun(browser, site.url, false));
  figures.asyncify.push(await programRun(browser, site.url, true));
  ctrlC.jspi.push(await ctrlCRun(browser, site.url, false));
  ctrlC.asyncify.push(await ctrlCRun(browser, site.url, true));
}
await browser.close();
await site.close();

const yardstick = median(figures.yardstick.map((f) => f.ms));
if (process.env.BENCH_ROUNDS) console.log(JSON.stringify({ yardstick: figures.yardstick.map((f) => Math.round(f.ms)), jspi: figures.jspi.map((f) => Math.round(f.ms)), asyncify: figures.asyncify.map((f) => Math.round(f.ms)) }));
console.log(`listsort ${count}: a transcript of ${bytes.length} bytes; ${rounds} rounds, medians`);
console.log(`  yardstick (the page's terminal given the transcript): ${yardstick.toFixed(0)} ms, longest task ${median(figures.yardstick.map((f) => f.longest)).toFixed(0)} ms`);
for (const build of ["jspi", "asyncify"]) {
  const ms = median(figures[build].map((f) => f.ms));
  const longest = Math.max(...figures[build].map((f) => f.longest));
  const prompt = median(figures[build].map((f) => f.prompt));
  console.log(`  ${build}: Enter to all shown ${ms.toFixed(0)} ms = ${(ms / yardstick).toFixed(2)} x yardstick; longest task ${longest.toFixed(0)} ms (worst round); first prompt ${prompt.toFixed(0)} ms after loading; Ctrl-C during the output to the status shown ${median(ctrlC[build]).toFixed(0)} ms (worst ${Math.max(...ctrlC[build]).toFixed(0)})`);
}
console.log(".wasm gzipped (gzip -9):");
for (const file of readdirSync(join(siteDir, "programs")).sort()) {
  const data = readFileSync(join(siteDir, "programs", file));
  console.log(`  ${file}: ${data.length} bytes, ${gzipSync(data, { level: 9 }).length} gzipped`);
}
