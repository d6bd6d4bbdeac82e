// What the browser tests share: the built site served from 127.0.0.1,
// Debian's chromium driven by playwright-core, a program's page as a
// learner uses it (keys, paste, the rows the terminal shows, the status),
// and the same program on Linux in tmux with the same keys.
//
// The build under test comes from SORTDEMO_BUILD: "jspi" runs the page as
// chromium has it; "asyncify" takes JSPI away from the page before it
// loads, so that it runs the asyncified programs as a browser without JSPI.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before } from "node:test";
import { pathToFileURL } from "node:url";
import { serve } from "./serve.mjs";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through ctest (the web preset)`);
  return value;
};

export const build = env("SORTDEMO_BUILD");
const { chromium } = await import(
  pathToFileURL(join(env("SORTDEMO_NPM"), "node_modules/playwright-core/index.mjs")).href
);

// The time of day that both sides hold still (a whole millisecond, which the
// page's clock and libc++'s microseconds both keep exactly).
export const stillClockMs = 1767225600123;

// The programs as the build declares them (programs.json in the build):
// each one's name, summary, manual page and the files of its sort.
export const declared = JSON.parse(readFileSync(env("SORTDEMO_PROGRAMS"), "utf8")).programs;
export const programs = declared.map((program) => program.name);

// The site served and the browser started for one test file, both closed
// after its tests: `session.site` and `session.browser` once it has begun.
export function siteAndBrowser() {
  const session = { site: null, browser: null };
  before(async () => {
    session.site = await serve(env("SORTDEMO_SITE"));
    session.browser = await chromium.launch({
      executablePath: env("SORTDEMO_CHROMIUM"),
      // Root in a container has no sandbox to drop into.
      args: ["--no-sandbox"],
    });
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.close();
  });
  return session;
}

// Waits until `check` gives something (not false, empty or none), or fails
// after `ms` with what `describe` says.
export async function until(check, describe, ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${await describe()}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const trimRows = (rows) => {
  const trimmed = rows.map((row) => row.replace(/\u00a0/g, " ").trimEnd());
  while (trimmed.length && trimmed[trimmed.length - 1] === "") trimmed.pop();
  return trimmed;
};

// A program in the page.
export class PageRun {
  // Opens `site.url` for `name` (null: no program named) in a new page.
  // `prepare(page)` runs before the page loads (routes, init scripts).
  // `device` gives the rest of the browser's context (touch, a phone, a
  // locale).
  static async open(browser, site, name, { prepare, clock = true, viewport, device = {} } = {}) {
    const context = await browser.newContext({ viewport: viewport ?? { width: 1600, height: 1000 }, ...device });
    const page = await context.newPage();
    const run = new PageRun(context, page);
    page.on("pageerror", (error) => run.errors.push(error.message));
    if (build === "asyncify") {
      await page.addInitScript(() => {
        delete WebAssembly.Suspending;
        delete WebAssembly.promising;
      });
    }
    if (clock) {
      await page.addInitScript((ms) => {
        Date.now = () => ms;
      }, stillClockMs);
    }
    if (prepare) await prepare(page);
    await page.goto(name === null ? site.url : `${site.url}?program=${name}`);
    return run;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
  }

  close() {
    return this.context.close();
  }

  // The terminal's rows as the page shows them, trailing blanks and blank
  // rows at the end left out.
  async rows() {
    return trimRows(
      await this.page.$$eval(".xterm-rows > div", (rows) => rows.map((row) => row.textContent)),
    );
  }

  screen() {
    return this.rows().then((rows) => rows.join("\n"));
  }

  // Waits until the terminal shows `text` somewhere.
  async waitFor(text) {
    return until(
      async () => (await this.screen()).includes(text),
      async () => `${JSON.stringify(text)} in the page; it shows:\n${await this.screen()}`,
    );
  }

  async focus() {
    await this.page.focus(".xterm-helper-textarea");
  }

  // Keys, as a learner types them: text, or a key by its name
  // ("Enter", "Backspace", "Control+c", "Control+d").
  async type(text) {
    await this.focus();
    await this.page.keyboard.type(text);
  }

  async press(key) {
    await this.focus();
    await this.page.keyboard.press(key);
  }

  // Text pasted from the clipboard into the terminal.
  async paste(text) {
    await this.focus();
    await this.page.evaluate((pasted) => {
      const data = new DataTransfer();
      data.setData("text/plain", pasted);
      document
        .querySelector(".xterm-helper-textarea")
        .dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, text);
  }

  // The status the page shows at the end of the run, once it has shown
  // everything the program wrote.
  async status() {
    const status = await this.page.waitForSelector("body[data-status]", { state: "attached", timeout: 30000 });
    return Number(await status.getAttribute("data-status"));
  }

  // What the page's focus is on: an element's id, "terminal" for the
  // terminal's own input, or its tag.
  focused() {
    return this.page.evaluate(() => {
      const active = document.activeElement;
      if (active?.classList.contains("xterm-helper-textarea")) return "terminal";
      return active?.id || active?.tagName.toLowerCase();
    });
  }

  async statusText() {
    return (await this.page.textContent("#status")).trim();
  }

  async message() {
    return this.page.evaluate(() => {
      const message = document.getElementById("message");
      return message.hidden ? "" : message.textContent;
    });
  }
}

// The same program on Linux, in an 80x25 tmux terminal with the time of day
// held still. Its status is written to a file when it ends; the pane then
// keeps showing what the program left.
export class LinuxRun {
  constructor(name) {
    this.dir = mkdtempSync(join(tmpdir(), "sortdemo-web-"));
    this.socket = join(this.dir, "tmux");
    this.statusFile = join(this.dir, "status");
    const program = join(env("SORTDEMO_LINUX"), name, name);
    const command =
      // A handler, not an ignored signal, so that Ctrl-C reaches the program
      // as it would from a shell, and the status is still written.
      `trap : INT; STILL_CLOCK_NS=${stillClockMs}000000 LD_PRELOAD=${env("SORTDEMO_STILL_CLOCK")} ${program}; ` +
      `echo $? > ${this.statusFile}; exec sleep 600`;
    this.tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "sh", "-c", command);
  }

  tmux(...args) {
    const result = spawnSync(env("SORTDEMO_TMUX"), ["-S", this.socket, ...args], {
      encoding: "utf8",
      env: { ...process.env, TERM: "xterm-256color", LANG: "C.UTF-8" },
    });
    if (result.status !== 0) throw new Error(`tmux ${args.join(" ")}: ${result.stderr}`);
    return result.stdout;
  }

  rows() {
    return trimRows(this.tmux("capture-pane", "-p").split("\n"));
  }

  screen() {
    return this.rows().join("\n");
  }

  async waitFor(text) {
    return until(
      () => this.screen().includes(text),
      () => `${JSON.stringify(text)} on Linux; it shows:\n${this.screen()}`,
    );
  }

  // tmux's names for the page's keys.
  type(text) {
    this.tmux("send-keys", "-l", text);
  }

  press(key) {
    const names = { Enter: "Enter", Backspace: "BSpace", "Control+c": "C-c", "Control+d": "C-d" };
    this.tmux("send-keys", names[key]);
  }

  paste(text) {
    this.tmux("set-buffer", "--", text.replace(/\n/g, "\r"));
    this.tmux("paste-buffer");
  }

  async status() {
    await until(
      () => existsSync(this.statusFile) && readFileSync(this.statusFile, "utf8").endsWith("\n"),
      () => `the Linux program's end; it shows:\n${this.screen()}`,
      30000,
    );
    return Number(readFileSync(this.statusFile, "utf8"));
  }

  close() {
    spawnSync(env("SORTDEMO_TMUX"), ["-S", this.socket, "kill-server"]);
    rmSync(this.dir, { recursive: true, force: true });
  }
}
