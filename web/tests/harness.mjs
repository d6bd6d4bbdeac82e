// What the browser tests share: the built site served from 127.0.0.1, the
// browser of the engine under test (engines.mjs), a program's page as a
// learner uses it (keys, paste, the rows the terminal shows, the status),
// and the same program on Linux in tmux with the same keys.
//
// The engine comes from SORTDEMO_ENGINE (chromium, firefox or webkit), the
// build under test from SORTDEMO_BUILD: "jspi" runs the page as the engine
// has it; "asyncify" takes JSPI away from the page before it loads, so that
// it runs the asyncified programs as a browser without JSPI.
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before } from "node:test";
import { engines } from "./engines.mjs";
import { serve } from "./serve.mjs";

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through ctest (the web preset)`);
  return value;
};

export const build = env("SORTDEMO_BUILD");
export const engine = env("SORTDEMO_ENGINE");

// The time of day that both sides hold still (a whole millisecond, which the
// page's clock and libc++'s microseconds both keep exactly).
export const stillClockMs = 1767225600123;

// The programs as the build declares them (programs.json in the build):
// each one's name, summary, manual page and the files of its sort.
export const declared = JSON.parse(readFileSync(env("SORTDEMO_PROGRAMS"), "utf8")).programs;
export const programs = declared.map((program) => program.name);
// The names of the array programs, in their order, and of the list program.
export const arrayPrograms = declared.filter((program) => program.kind === "array").map((program) => program.name);
export const listProgram = declared.find((program) => program.kind === "list").name;

// The browser of the engine under test, started for one test file and
// closed after its tests: `session.browser` once it has begun.
export function browserSession() {
  const session = { browser: null };
  before(async () => {
    session.browser = await engines[engine].launch();
  });
  after(async () => {
    await session.browser?.close();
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

// What every page of a test finds in place before its own scripts: the
// errors it raises, kept for the test to read; the clock held still; JSPI
// taken away for the asyncified build; and `script`, the test's own.
function pageSetUp({ clock, script }) {
  return [
    "window.pageErrors = [];",
    'window.addEventListener("error", (event) => { if (!event.target || event.target === window) window.pageErrors.push(String(event.message)); });',
    'window.addEventListener("unhandledrejection", (event) => window.pageErrors.push(String(event.reason)));',
    build === "asyncify" ? "delete WebAssembly.Suspending; delete WebAssembly.promising;" : "",
    clock ? `Date.now = () => ${stillClockMs};` : "",
    script ?? "",
  ].join("\n");
}

// Every text of the page that falls below WCAG's contrast (4.5:1, or 3:1
// for large text), from the computed styles: its colour against the first
// background under it, both blended over what is below where they are not
// opaque. The terminal's own cells (white on black) and disabled controls
// are left out. Gives the failures as "text: ratio".
export function lowContrast() {
  const rgba = (value) => {
    const [r, g, b, a = 1] = value.match(/[\d.]+/g).map(Number);
    return { r, g, b, a };
  };
  const over = (top, bottom) => ({
    r: top.r * top.a + bottom.r * (1 - top.a),
    g: top.g * top.a + bottom.g * (1 - top.a),
    b: top.b * top.a + bottom.b * (1 - top.a),
    a: 1,
  });
  const background = (node) => {
    const layers = [];
    for (let at = node; at; at = at.parentElement) {
      const color = rgba(getComputedStyle(at).backgroundColor);
      if (color.a > 0) layers.push(color);
      if (color.a >= 1) break;
    }
    return layers.reduceRight((below, layer) => over(layer, below), { r: 255, g: 255, b: 255, a: 1 });
  };
  const luminance = ({ r, g, b }) => {
    const [R, G, B] = [r, g, b].map((v) => v / 255).map((v) => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4));
    return 0.2126 * R + 0.7152 * G + 0.0722 * B;
  };
  const failures = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let text = walker.nextNode(); text; text = walker.nextNode()) {
    const node = text.parentElement;
    if (!text.textContent.trim() || !node || node.closest(".xterm, [disabled], [hidden], noscript, script, style")) continue;
    if (node.getClientRects().length === 0 || getComputedStyle(node).visibility === "hidden") continue;
    const style = getComputedStyle(node);
    const bottom = background(node);
    const ink = over(rgba(style.color), bottom);
    const [light, dark] = [luminance(ink), luminance(bottom)].sort((a, b) => b - a);
    const ratio = (light + 0.05) / (dark + 0.05);
    const size = parseFloat(style.fontSize);
    const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
    if (ratio < (large ? 3 : 4.5) - 0.005) failures.push(`${text.textContent.trim().slice(0, 40)}: ${ratio.toFixed(2)}`);
  }
  return failures;
}

// A program in the page.
export class PageRun {
  // Opens the site for `name` (null: no program named) in a new page of its
  // own, served by a server of its own. `script` runs in the page before
  // its own scripts; `respond(path)` answers requests in the site's place
  // (see serve.mjs); `device` is the rest of a chromium page's context
  // (touch, a phone, a locale).
  //
  // With `file`, the site's file of that name is opened from its folder
  // (file://), with no server and nothing set up in the page. `address`
  // is what follows the site's address in place of the program's name
  // ("?compare"). `root` is a folder served in place of the built site.
  static async open(browser, name, { clock = true, viewport, device, script, respond, file, address, root } = {}) {
    const served = root ?? env("SORTDEMO_SITE");
    const site = file ? null : await serve(served, { inject: pageSetUp({ clock, script }), respond });
    // A page that cannot be opened leaves no server behind, which would keep
    // the test's process from ending.
    let page = null;
    try {
      page = await browser.newPage({ viewport: viewport ?? { width: 1600, height: 1000 }, device });
      const url = file ? pathToFileURL(join(env("SORTDEMO_SITE"), file)).href : site.url;
      await page.goto(address !== undefined ? `${url}${address}` : name === null ? url : `${url}?program=${name}`);
    } catch (error) {
      await page?.close().catch(() => {});
      await site?.close();
      throw error;
    }
    return new PageRun(site, page);
  }

  constructor(site, page) {
    this.site = site;
    this.browserPage = page;
  }

  async close() {
    try {
      await this.browserPage.close();
    } finally {
      await this.stopServing();
    }
  }

  // The site's server gone, as a network lost.
  async stopServing() {
    const site = this.site;
    this.site = null;
    await site?.close();
  }

  // The errors that the page raised.
  get errors() {
    return this.evaluate(() => window.pageErrors ?? []);
  }

  // `fn(arg)` run in the page; what it gives (or the promise it gives).
  evaluate(fn, arg) {
    return this.browserPage.evaluate(fn, arg);
  }

  reload() {
    return this.browserPage.reload();
  }

  click(selector) {
    return this.browserPage.click(selector);
  }

  screenshot(path) {
    return this.browserPage.screenshot(path);
  }

  // Whether the engine's accessibility tree gives the element that role.
  hasRole(selector, role) {
    return this.browserPage.hasRole(selector, role);
  }

  // The names in the engine's whole accessibility tree (chromium only).
  accessibleNames() {
    return this.browserPage.accessibleNames();
  }

  // Text typed into a field of the page in place of what it holds.
  async fill(selector, value) {
    await this.evaluate((s) => {
      const field = document.querySelector(s);
      field.focus();
      field.select();
    }, selector);
    await this.browserPage.type(value);
  }

  // A key pressed wherever the focus is.
  key(name) {
    return this.browserPage.press(name);
  }

  text(selector) {
    return this.evaluate((s) => document.querySelector(s)?.textContent ?? null, selector);
  }

  attribute(selector, name) {
    return this.evaluate(([s, n]) => document.querySelector(s)?.getAttribute(n) ?? null, [selector, name]);
  }

  count(selector) {
    return this.evaluate((s) => document.querySelectorAll(s).length, selector);
  }

  // Shown in the page (not hidden, and laid out).
  visible(selector) {
    return this.evaluate((s) => {
      const node = document.querySelector(s);
      return Boolean(node && !node.hidden && node.offsetParent !== null);
    }, selector);
  }

  // The terminal's rows as the page shows them, trailing blanks and blank
  // rows at the end left out.
  async rows() {
    return trimRows(await this.evaluate(() => [...document.querySelectorAll(".xterm-rows > div")].map((row) => row.textContent)));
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

  focus() {
    return this.evaluate(() => document.querySelector(".xterm-helper-textarea").focus());
  }

  // Keys, as a learner types them into the terminal: text, or a key by its
  // name ("Enter", "Backspace", "Control+c", "Control+d").
  async type(text) {
    await this.focus();
    await this.browserPage.type(text);
  }

  async press(key) {
    await this.focus();
    await this.browserPage.press(key);
  }

  // What the page's focus is on: an element's id, "terminal" for the
  // terminal's own input, or its tag.
  focused() {
    return this.evaluate(() => {
      const active = document.activeElement;
      if (active?.classList.contains("xterm-helper-textarea")) return "terminal";
      return active?.id || active?.tagName.toLowerCase();
    });
  }

  // Text pasted from the clipboard into the terminal.
  async paste(text) {
    await this.focus();
    await this.evaluate((pasted) => {
      // What a paste event carries, made here: not every engine takes it
      // from the event's initialiser.
      const data = new DataTransfer();
      data.setData("text/plain", pasted);
      const event = new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true });
      Object.defineProperty(event, "clipboardData", { value: data });
      document.querySelector(".xterm-helper-textarea").dispatchEvent(event);
    }, text);
  }

  // The status the page shows at the end of the run, once it has shown
  // everything the program wrote.
  async status() {
    const status = await until(
      () => this.evaluate(() => document.body.dataset.status ?? null),
      async () => `the end of the run; the page shows:\n${await this.screen()}`,
      30000,
    );
    return Number(status);
  }

  async statusText() {
    return (await this.text("#status")).trim();
  }

  async message() {
    return this.evaluate(() => {
      const message = document.getElementById("message");
      return message.hidden ? "" : message.textContent;
    });
  }
}

// The same program on Linux, in an 80x25 tmux terminal with the time of day
// held still (at `timeMs`, by default the page's). Its status is written to
// a file when it ends; the pane then keeps showing what the program left.
export class LinuxRun {
  constructor(name, timeMs = stillClockMs) {
    this.dir = mkdtempSync(join(tmpdir(), "sortdemo-web-"));
    this.socket = join(this.dir, "tmux");
    this.statusFile = join(this.dir, "status");
    const program = join(env("SORTDEMO_LINUX"), name, name);
    const command =
      // A handler, not an ignored signal, so that Ctrl-C reaches the program
      // as it would from a shell, and the status is still written.
      `trap : INT; STILL_CLOCK_NS=${timeMs}000000 LD_PRELOAD=${env("SORTDEMO_STILL_CLOCK")} ${program}; ` +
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

// What the Linux program writes into a pipe, given `input` and its
// arguments `args`, with its time of day held still at `timeMs`; with
// `steps`, the steps of its sorts as CSV that its watched twin in the steps
// build writes (on standard error) instead.
export function linuxOutput(name, input, timeMs, { steps = false, args = [] } = {}) {
  const program = steps ? join(env("SORTDEMO_LINUX_STEPS"), name, `${name}_watched`) : join(env("SORTDEMO_LINUX"), name, name);
  const result = spawnSync(program, args, {
    input,
    encoding: "utf8",
    maxBuffer: 1 << 28,
    env: { ...process.env, STILL_CLOCK_NS: `${timeMs}000000`, LD_PRELOAD: env("SORTDEMO_STILL_CLOCK") },
  });
  if (result.status !== 0) throw new Error(`${name}: status ${result.status}: ${result.stderr}`);
  return steps ? result.stderr : result.stdout;
}
