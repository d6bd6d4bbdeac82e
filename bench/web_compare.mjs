// The page's comparison of the methods (?compare) with its default counts
// in one browser engine, against a yardstick in the same run:
//   - from a click on Compare to the comparison done (its table and plots
//     drawn), against the same runs of the same programs made one after
//     another in the same page with nothing drawn (compare/runs.js alone);
//   - the longest task of the page during the comparison (where the engine
//     reports long tasks: chromium);
//   - from the click to the first row of the table.
// Rounds interleaved, medians shown; the page's own build for the engine
// (JSPI where it has it).
//
//   node bench/web_compare.mjs [build folder, default build/web] [rounds, default 5] [engine, default chromium]
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { engines } from "../web/tests/engines.mjs";
import { serve } from "../web/tests/serve.mjs";
import { findEngines } from "./web_engines.mjs";

const buildDir = resolve(process.argv[2] ?? "build/web");
const rounds = Number(process.argv[3] ?? 5);
const engine = process.argv[4] ?? "chromium";
findEngines(buildDir);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Long tasks, where the engine reports them, from the page's start.
const watching = `
  window.longest = 0;
  try {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longest = Math.max(window.longest, entry.duration);
    }).observe({ type: "longtask" });
  } catch {}`;

async function waitIn(page, fn, ms = 120000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await page.evaluate(fn);
    if (value) return value;
    if (Date.now() > end) throw new Error("the page did not get there in time");
    await new Promise((r) => setTimeout(r, 20));
  }
}

// The view's comparison, its defaults as a teacher finds them.
async function viewRun(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
  try {
    await page.goto(`${url}?compare`);
    await waitIn(page, () => document.body.dataset.comparing === "ready");
    const times = await page.evaluate(
      () =>
        new Promise((resolve) => {
          // What an earlier round left in this tab (one MiniBrowser tab for all).
          document.getElementById("compare-clear").click();
          window.longest = 0;
          const start = performance.now();
          let firstRow = null;
          new MutationObserver(() => {
            firstRow ??= document.querySelector("#figures tbody tr") ? performance.now() - start : null;
          }).observe(document.getElementById("figures"), { childList: true, subtree: true });
          const check = () => {
            if (document.body.dataset.comparing === "done") resolve({ ms: performance.now() - start, firstRow, longest: window.longest });
            else setTimeout(check, 5);
          };
          document.getElementById("compare-start").click();
          check();
        }),
    );
    return times;
  } finally {
    await page.close();
  }
}

// The same runs in the same page, with nothing drawn.
async function yardstickRun(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
  try {
    await page.goto(`${url}?compare`);
    await waitIn(page, () => document.body.dataset.comparing === "ready");
    const declared = JSON.parse(readFileSync(join(buildDir, "web/site/programs.json"), "utf8")).programs;
    const arrayPrograms = declared.filter((program) => program.kind === "array").map((program) => program.name);
    const listProgram = declared.find((program) => program.kind === "list").name;
    return await page.evaluate(async ({ arrayPrograms, listProgram }) => {
      const { runWithCount, nextTask } = await import("./compare/runs.js");
      const { canSuspend } = await import("./host/host.js");
      const parse = (id) => document.getElementById(id).value.split(/[\s,]+/).filter(Boolean).map(Number);
      const counts = parse("counts");
      const runs = Number(document.getElementById("runs").value);
      const listCounts = parse("list-counts");
      const modules = {};
      for (const name of [...arrayPrograms, listProgram]) {
        const bytes = await (await fetch(`programs/${name}${canSuspend ? "" : ".async"}.wasm`)).arrayBuffer();
        modules[name] = await WebAssembly.compile(bytes);
      }
      const start = performance.now();
      let time = Date.now();
      const jobs = [];
      for (const count of counts) for (const name of arrayPrograms) for (let run = 0; run < runs; ++run) jobs.push([name, count]);
      for (const count of listCounts) jobs.push([listProgram, count]);
      for (const [name, count] of jobs) {
        await runWithCount({ module: modules[name], name, count, timeOfDay: ++time, suspending: canSuspend });
        await nextTask();
      }
      return { ms: performance.now() - start, runs: jobs.length };
    }, { arrayPrograms, listProgram });
  } finally {
    await page.close();
  }
}

const site = await serve(join(buildDir, "web/site"), { inject: watching });
const browser = await engines[engine].launch();
const view = [];
const yardstick = [];
let runs = 0;
try {
  for (let round = 0; round < rounds; ++round) {
    view.push(await viewRun(browser, site.url));
    const bare = await yardstickRun(browser, site.url);
    yardstick.push(bare.ms);
    runs = bare.runs;
  }
} finally {
  await browser.close();
  await site.close();
}
const viewMs = median(view.map((v) => v.ms));
const bareMs = median(yardstick);
console.log(`${engine}, the default comparison (${runs} runs); ${rounds} rounds, medians`);
console.log(`  Compare to done:        ${viewMs.toFixed(0)} ms (goal: within 5000 ms)`);
console.log(`  the same runs, bare:    ${bareMs.toFixed(0)} ms  -> the view takes ${(viewMs / bareMs).toFixed(2)} x`);
console.log(`  first row of the table: ${median(view.map((v) => v.firstRow)).toFixed(0)} ms`);
console.log(
  `  longest task:           ${engine === "chromium" ? `${Math.max(...view.map((v) => v.longest)).toFixed(0)} ms (the longest of all rounds; goal: at most 100)` : "not reported by this engine"}`,
);
