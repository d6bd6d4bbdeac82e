// The page: the program that the address names (?program=listsort), its
// terminal, the source of its sort beside it, what the program waits for,
// its status at the end and a way to run it again; keys on the screen for a
// touch device, the text size, and the page's language.
import { Terminal } from "./vendor/xterm.js";
import hljs from "./vendor/highlight/core.min.js";
import cpp from "./vendor/highlight/cpp.min.js";
import { fetchOk } from "./files.js";
import { canSuspend, Keys, runProgram } from "./host.js";
import { chooseLanguage, language, pageTexts } from "./texts.js";

hljs.registerLanguage("cpp", cpp);

// The terminal: 80 columns by 25 rows, with every row of listsort's
// longest run kept above the screen.
export const terminalOptions = {
  cols: 80,
  rows: 25,
  scrollback: 60000,
  // A terminal's own output processing makes a line end CR LF.
  convertEol: true,
  cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 16,
};

// The smallest text the terminal is drawn in: below it a narrow screen pans
// the 80 columns sideways instead.
const smallestFont = 12;
const text = pageTexts();
const element = (id) => document.getElementById(id);

function showMessage(message) {
  const box = element("message");
  box.textContent = message;
  box.hidden = false;
  const loading = element("loading");
  if (loading) loading.textContent = message;
}

// The page's own texts in its language, and the switch to the other one.
function showTexts() {
  document.documentElement.lang = language();
  // A text that names the programs is filled in by its view (texts.js).
  for (const node of document.querySelectorAll("[data-text]")) {
    if (typeof text[node.dataset.text] === "string") node.textContent = text[node.dataset.text];
  }
  for (const node of document.querySelectorAll("[data-label]")) node.setAttribute("aria-label", text[node.dataset.label]);
  const other = element("language");
  other.textContent = text.switchTo;
  other.setAttribute("aria-label", text.switchLabel);
  other.lang = language() === "ru" ? "en" : "ru";
  other.addEventListener("click", () => {
    chooseLanguage(language() === "ru" ? "en" : "ru");
    location.reload();
  });
}

// The text size of the terminal and the source together, a step of an
// eighth at a time, remembered: 1 is the size that fits the screen.
const scale = {
  key: "sortdemo-text-size",
  get() {
    try {
      const value = Number(localStorage.getItem(this.key));
      return value >= 0.5 && value <= 3 ? value : 1;
    } catch {
      return 1;
    }
  },
  set(value) {
    try {
      localStorage.setItem(this.key, String(value));
    } catch {
      // kept for this page only
    }
    document.documentElement.style.setProperty("--text-scale", String(value));
  },
};

// The terminal's font: as large as the frame allows for 80 columns clear of
// the scroll bar, times the chosen text size, never below smallestFont
// (then the frame pans sideways). The widget lays its cells out in whole
// device pixels, so the size is checked against what it measured and made
// smaller until the screen fits, and not made larger again than the size
// that overshot (`limit.below`, until the frame's width changes). Gives
// whether it changed the size.
function fitFont(terminal, limit) {
  const frame = element("terminal-frame");
  const screen = frame.querySelector(".xterm-screen");
  if (!screen || !screen.offsetWidth) return false;
  const bar = frame.querySelector(".xterm .scrollbar.vertical");
  const style = getComputedStyle(frame);
  const available =
    frame.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - (bar ? bar.offsetWidth : 14);
  const size = terminal.options.fontSize;
  const fitting = Math.floor(((size * available) / screen.offsetWidth) * 10) / 10;
  const larger = fitting * scale.get();
  const pans = larger < smallestFont || scale.get() > 1;
  frame.classList.toggle("pans", pans);
  let wanted = Math.min(40 * scale.get(), Math.max(smallestFont, larger));
  if (!pans) {
    // Rounded up to whole pixels, the cells may overshoot at a size that
    // the ratio allows: no size from there up is taken again.
    if (screen.offsetWidth > available) limit.below = Math.min(limit.below, size - 0.25);
    wanted = Math.max(smallestFont, Math.min(wanted, limit.below));
  }
  if (Math.abs(wanted - size) < 0.1) return false;
  terminal.options.fontSize = wanted;
  return true;
}

// Fits the font again whenever the frame's width changes, a frame later, so
// that no resize notification is left undelivered. Gives `refit`, which
// fits afresh (a new text size), and `fitted`, a promise kept once the
// first fits are done and the size stays, or after a second at most (a tab
// not shown draws no frames).
function keepFitted(terminal) {
  let width = 0;
  let pending = false;
  // Fits under way: each goes on from frame to frame until the size stays.
  let fitting = 0;
  let settle;
  const fitted = new Promise((resolve) => {
    settle = resolve;
    setTimeout(resolve, 1000);
  });
  const ended = () => {
    fitting -= 1;
    if (fitting === 0 && !pending) settle();
  };
  const limit = { below: Infinity };
  // The widget measures its cells at a later frame: fit again once the
  // screen has its new width, until the size stays.
  // A size may leave the width as it was (the same whole pixels a cell):
  // then after a few frames the fit goes on all the same.
  const screenWidth = () => element("terminal-frame").querySelector(".xterm-screen")?.offsetWidth ?? 0;
  const refit = (steps = 24, measuredAt = null, waited = 0) => {
    if (measuredAt !== null && screenWidth() === measuredAt && waited < 3) {
      requestAnimationFrame(() => refit(steps, measuredAt, waited + 1));
      return;
    }
    const before = screenWidth();
    if (fitFont(terminal, limit) && steps > 0) requestAnimationFrame(() => refit(steps - 1, before, 0));
    else ended();
  };
  const fit = () => {
    pending = false;
    fitting += 1;
    refit();
  };
  new ResizeObserver((entries) => {
    const now = entries[0].contentRect.width;
    if (now === width || pending) return;
    width = now;
    limit.below = Infinity;
    pending = true;
    requestAnimationFrame(fit);
  }).observe(element("terminal-frame"));
  // A new text size: fitted afresh.
  const refitAfresh = () => {
    limit.below = Infinity;
    fit();
  };
  return { refit: refitAfresh, fitted };
}

async function showSources(program) {
  const panel = element("source");
  for (const file of program.sources) {
    const heading = document.createElement("h3");
    heading.textContent = file;
    const pre = document.createElement("pre");
    const code = document.createElement("code");
    code.className = "language-cpp";
    pre.append(code);
    panel.append(heading, pre);
    try {
      const source = await (await fetchOk(`sources/${file}`)).text();
      code.innerHTML = hljs.highlight(source, { language: "cpp" }).value;
    } catch (error) {
      code.textContent = error.message;
    }
  }
}

// The links to every program and to the methods compared, the one shown
// marked.
function showPrograms(programs, shown) {
  const nav = element("programs");
  const add = (href, name, title, current) => {
    const link = document.createElement("a");
    link.href = href;
    link.textContent = name;
    if (title) link.title = title;
    if (current) link.setAttribute("aria-current", "page");
    nav.append(link);
  };
  for (const p of programs) add(`?program=${p.name}`, p.name, summary(p), p === shown);
  add("?compare", text.compareLink, "", shown === "compare");
}

const summary = (program) => text.summaryOf(program);

// Every element that Tab reaches, in the page's order.
const focusable = () =>
  [...document.querySelectorAll("a[href], button, input, textarea, select, [tabindex]")].filter(
    (node) => node.tabIndex >= 0 && !node.disabled && node.offsetParent !== null,
  );

// Tab and Esc are keys of the program while the terminal has the focus; Esc
// then Tab (or Shift+Tab) leaves it for the next (or previous) control. The
// Esc still reaches the program, which takes it as the start of a key
// sequence and so ignores it, as on a terminal.
function letTabLeave(terminal) {
  let escaped = false;
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type !== "keydown") return true;
    // WebKitGTK names Shift+Tab's key "Unidentified"; its code is Tab's.
    if ((event.key === "Tab" || event.code === "Tab") && escaped) {
      escaped = false;
      event.preventDefault();
      const all = focusable();
      const here = all.indexOf(terminal.textarea);
      const next = all[(here + (event.shiftKey ? all.length - 1 : 1)) % all.length];
      next?.focus();
      return false;
    }
    if (!["Shift", "Control", "Alt", "Meta"].includes(event.key)) escaped = event.key === "Escape";
    return true;
  });
}

// Keys on the screen for what a soft keyboard lacks, shown on a touch
// device: each sends what its hardware key sends. A swipe scrolls the
// terminal's rows; a tap asks for the keyboard of a number.
function forTouch(terminal) {
  const keys = element("keys");
  keys.hidden = !(navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches);
  for (const button of keys.querySelectorAll("button[data-send]")) {
    button.addEventListener("click", () => {
      terminal.input(JSON.parse(`"${button.dataset.send}"`), true);
      terminal.focus();
    });
  }
  terminal.textarea?.setAttribute("inputmode", "numeric");
  terminal.textarea?.setAttribute("enterkeyhint", "enter");
  const area = element("terminal");
  let lastY = null;
  let moved = 0;
  area.addEventListener("touchstart", (event) => {
    lastY = event.touches[0].clientY;
    moved = 0;
  }, { passive: true });
  area.addEventListener("touchmove", (event) => {
    if (lastY === null) return;
    const y = event.touches[0].clientY;
    const rowHeight = area.querySelector(".xterm-rows > div")?.offsetHeight || 16;
    moved += lastY - y;
    lastY = y;
    const rows = Math.trunc(moved / rowHeight);
    if (rows !== 0) {
      terminal.scrollLines(rows);
      moved -= rows * rowHeight;
    }
    event.preventDefault();
  }, { passive: false });
  area.addEventListener("touchend", () => {
    lastY = null;
  });
}

// The text size buttons, for the terminal and the source together (or the
// plots of the methods compared).
function sizeButtons(refit) {
  scale.set(scale.get());
  const step = (by) => () => {
    scale.set(Math.min(3, Math.max(0.5, Math.round((scale.get() + by) * 8) / 8)));
    refit();
  };
  element("larger").addEventListener("click", step(0.125));
  element("smaller").addEventListener("click", step(-0.125));
}

// The terminal in its frame, its font fitted to the frame from now on, and
// the screen reader's rows at the reader's choice. Gives the terminal and a
// promise kept once its font is fitted (keepFitted).
function openTerminal() {
  element("terminal").replaceChildren();
  const terminal = new Terminal({ ...terminalOptions });
  terminal.open(element("terminal"));
  const { refit, fitted } = keepFitted(terminal);
  refit();
  const reader = element("reader");
  reader.addEventListener("change", () => {
    terminal.options.screenReaderMode = reader.checked;
  });
  letTabLeave(terminal);
  forTouch(terminal);
  sizeButtons(refit);
  return { terminal, fitted };
}

// One run of the program on a cleared terminal, to its status; what it
// waits for meanwhile; Run again shown at the end.
async function runOnce(program, module, terminal, session) {
  const status = element("status");
  const again = element("again");
  again.hidden = true;
  status.textContent = "";
  delete document.body.dataset.waits;
  terminal.reset();
  terminal.focus();
  element("message").hidden = true;
  session.keys = new Keys();
  const onWait = (what) => {
    if (what) document.body.dataset.waits = what;
    else delete document.body.dataset.waits;
    status.textContent =
      what === "number" ? text.waitsForNumber(program.name) : what === "enter" ? text.waitsForEnter(program.name) : "";
  };
  let code;
  try {
    code = await runProgram({ module, name: program.name, keys: session.keys, terminal, suspending: canSuspend, onWait });
  } catch (error) {
    // A trap of the program itself: no status to show, but a way to start
    // afresh.
    if (!(error instanceof WebAssembly.RuntimeError)) throw error;
    showMessage(text.trapped(program.name, error.message));
    status.textContent = "";
    again.hidden = false;
    return;
  } finally {
    session.keys = null;
    delete document.body.dataset.waits;
  }
  // The status once the terminal shows everything the program wrote: its
  // last bytes are parsed, and drawn at the next frame.
  await new Promise((resolve) => terminal.write("", resolve));
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  status.textContent = text.ended(program.name, code);
  document.body.dataset.status = String(code);
  again.hidden = false;
}

async function main() {
  showTexts();
  if (typeof WebAssembly !== "object") {
    showMessage(text.noWebAssembly);
    return;
  }
  const { programs } = await (await fetchOk("programs.json")).json();
  const address = new URLSearchParams(location.search);
  if (address.has("compare")) {
    showPrograms(programs, "compare");
    const { showComparison } = await import("./compare.js");
    const view = await showComparison({ programs, terminalOptions, textScale: () => scale.get() });
    sizeButtons(() => view.rescale());
    return;
  }
  const asked = address.get("program") ?? programs[0].name;
  const program = programs.find((p) => p.name === asked);
  showPrograms(programs, program);
  if (!program) {
    showMessage(text.noSuchProgram(asked, programs.map((p) => p.name).join(", ")));
    return;
  }
  document.title = text.title(program.name);
  element("program-name").textContent = program.name;
  const described = summary(program);
  element("summary").textContent = described[0].toUpperCase() + described.slice(1) + ".";
  if (program.counters) {
    element("counters-text").textContent = program.counters;
    element("counters").hidden = false;
  }
  const sources = showSources(program);

  const file = `programs/${program.name}${canSuspend ? "" : ".async"}.wasm`;
  const module = await WebAssembly.compile(await (await fetchOk(file)).arrayBuffer());
  const { terminal, fitted } = openTerminal();
  // The keys go to the run under way, if any.
  const session = { keys: null };
  const encoder = new TextEncoder();
  terminal.onData((data) => session.keys?.type(encoder.encode(data)));
  element("again").addEventListener("click", () => {
    delete document.body.dataset.status;
    runOnce(program, module, terminal, session).catch(failed);
  });
  // The program starts once the font has its size: its prompt is shown
  // at the size it keeps, and its first run does not share the page with
  // the fitting (in WebKit a dozen sizes over a quarter of a second).
  await fitted;
  await runOnce(program, module, terminal, session);
  await sources;
}

function failed(error) {
  showMessage(error instanceof Error ? error.message : String(error));
  element("status").textContent = "";
}

main().catch(failed);

// Every file of the site kept for use offline, where the page is served.
if ("serviceWorker" in navigator && location.protocol !== "file:" && !globalThis.sortdemoFiles) {
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
