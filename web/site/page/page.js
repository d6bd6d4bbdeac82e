// The page: the program that the address names (?program=listsort), its
// terminal, the source of its sort beside it, what the program waits for,
// its status at the end and a way to run it again; keys on the screen for a
// touch device, the text size, and the page's language.
import { Terminal } from "../vendor/xterm.js";
import hljs from "../vendor/highlight/core.min.js";
import cpp from "../vendor/highlight/cpp.min.js";
import { fetchOk } from "../shared/files.js";
import { addressWithChanges, askedFor, programLink, runLink } from "./address.js";
import { answers, inputKinds, typedValues } from "../shared/input.js";
import { afterKey, browsersOwn, keylessText, swipeFrom, swipeTo } from "./terminal_touch_keys.js";
import { canSuspend, Keys, runProgram } from "../host/host.js";
import { longOutputSaid } from "./output_said.js";
import { markupByLine, scrollToShow } from "./source_lines.js";
import { fittingSize, panToShow, shownSize } from "./terminal_fit.js";
import { chooseLanguage, language, pageTexts } from "../shared/texts.js";
import { watchView } from "../watch/watch.js";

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
  // A text that names the programs is filled in by its view (shared/texts.js).
  for (const node of document.querySelectorAll("[data-text]")) {
    if (typeof text[node.dataset.text] === "string") node.textContent = text[node.dataset.text];
  }
  for (const node of document.querySelectorAll("[data-label]")) node.setAttribute("aria-label", text[node.dataset.label]);
  // The terminal holds the programs' Russian; what the page says in it, its own language.
  element("loading").lang = language();
  Terminal.strings.promptLabel = text.terminalInput;
  Terminal.strings.tooMuchOutput = text.tooMuchOutput;
  const other = element("language");
  other.textContent = text.switchTo;
  other.setAttribute("aria-label", text.switchLabel);
  other.lang = language() === "ru" ? "en" : "ru";
  other.addEventListener("click", () => {
    const code = language() === "ru" ? "en" : "ru";
    chooseLanguage(code);
    // A language in the address would hold: it changes too.
    if (new URLSearchParams(location.search).has("lang")) location.assign(addressWithChanges(location.href, { lang: code }));
    else location.reload();
  });
}

// A choice of the reader's that the page remembers (localStorage), read
// back through `read` from its text (null for none); where the browser
// keeps nothing (a private window, some pages opened from a folder), it is
// kept for this page alone.
function remembered(key, read) {
  let kept = null;
  return {
    get() {
      if (kept !== null) return read(kept);
      try {
        return read(localStorage.getItem(key));
      } catch {
        return read(null);
      }
    },
    set(value) {
      kept = String(value);
      try {
        localStorage.setItem(key, kept);
      } catch {
        // kept for this page only
      }
    },
  };
}

// The text size of the terminal and the source together, a step of an
// eighth at a time: 1 is the size that fits the screen.
const textSize = remembered("sortdemo-text-size", (text) => {
  const value = Number(text);
  return value >= 0.5 && value <= 3 ? value : 1;
});
const scale = {
  get: () => textSize.get(),
  set(value) {
    textSize.set(value);
    document.documentElement.style.setProperty("--text-scale", String(value));
  },
};
// The source below the terminal, where the learner chose to give the
// terminal the page's whole width.
const sourceBelow = remembered("sortdemo-source-below", (text) => text === "true");
// Screen reader mode: on unless the reader has turned it off.
const readerMode = remembered("sortdemo-screen-reader", (text) => text !== "false");

// The width of the terminal's screen at a font size, as the widget
// measures it: its columns times the width of a "W" in the font at that
// size, on a canvas (or, where that has no font metrics, in a line of 32
// of them on the page), rounded to whole pixels.
function screenWidthAt(terminal) {
  const family = terminal.options.fontFamily;
  let measure;
  try {
    const context = new OffscreenCanvas(100, 100).getContext("2d");
    const probe = context.measureText("W");
    if (!("width" in probe && "fontBoundingBoxAscent" in probe && "fontBoundingBoxDescent" in probe)) throw new Error();
    measure = (size) => {
      context.font = `${size}px ${family}`;
      return context.measureText("W").width;
    };
  } catch {
    const line = document.createElement("span");
    line.textContent = "W".repeat(32);
    line.setAttribute("aria-hidden", "true");
    Object.assign(line.style, { position: "absolute", visibility: "hidden", whiteSpace: "pre", fontKerning: "none", fontFamily: family });
    document.body.append(line);
    measure = (size) => {
      line.style.fontSize = `${size}px`;
      return line.offsetWidth / 32;
    };
  }
  return (size) => Math.round(terminal.cols * measure(size));
}

// The room for the terminal's screen in its frame as the page is laid out
// now: its width less its padding and the terminal's scroll bar.
function frameRoom() {
  const frame = element("terminal-frame");
  const bar = frame.querySelector(".xterm .scrollbar.vertical");
  const style = getComputedStyle(frame);
  return frame.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - (bar ? bar.offsetWidth : 14);
}

// The terminal's font as shownSize chooses it, the source beside the
// terminal or below it (sourceBelow, the learner's choice, or a text larger
// than fits beside it, but while the sort is watched, when a larger text is
// the view's and the source's and the terminal keeps its place). Gives
// whether it changed the size.
function fitFont(terminal, widthAt) {
  const body = document.body;
  const chosen = sourceBelow.get();
  body.classList.toggle("source-below", chosen);
  const base = fittingSize(widthAt, frameRoom());
  if (base === 0) return false;
  const fitsBelow = () => {
    body.classList.add("source-below");
    return fittingSize(widthAt, frameRoom());
  };
  const watching = body.classList.contains("watching");
  const { size, below, pans } = shownSize(base, scale.get(), chosen || watching ? null : fitsBelow);
  body.classList.toggle("source-below", chosen || below);
  element("terminal-frame").classList.toggle("pans", pans);
  if (size === terminal.options.fontSize) return false;
  terminal.options.fontSize = size;
  return true;
}

// Fits the font whenever the frame's width changes and at a new text size
// (`refit`). Gives `fitted`, a promise kept once the font has the size that
// the frame's first width gives, or after a second at most (a tab not shown
// delivers no resize notification).
function keepFitted(terminal) {
  const widthAt = screenWidthAt(terminal);
  let width = null;
  let settle;
  const fitted = new Promise((resolve) => {
    settle = resolve;
    setTimeout(resolve, 1000);
  });
  const refit = () => fitFont(terminal, widthAt);
  // (Fitted at the next frame, not in the observer's own turn, where a
  // font that changes the frame's height would be a size it never hears of.)
  new ResizeObserver((entries) => {
    const now = entries[0].contentRect.width;
    if (now === width) return;
    width = now;
    requestAnimationFrame(() => {
      refit();
      settle();
    });
  }).observe(element("terminal-frame"));
  return { refit, fitted };
}

async function showSources(program) {
  const panel = element("source");
  for (const file of program.sources) {
    const heading = document.createElement("h3");
    heading.textContent = file;
    const pre = document.createElement("pre");
    pre.dataset.file = file;
    const code = document.createElement("code");
    code.className = "language-cpp";
    pre.append(code);
    panel.append(heading, pre);
    try {
      const source = await (await fetchOk(`sources/${file}`)).text();
      code.innerHTML = markupByLine(hljs.highlight(source, { language: "cpp" }).value);
      // A line lit before its file arrived is lit now.
      if (wantedLit?.file === file) lightLine(wantedLit.file, wantedLit.line);
    } catch (error) {
      code.textContent = error.message;
    }
  }
}

// The line last asked to be lit, lit again once its file is shown.
let wantedLit = null;

// Lights a line of a source shown, scrolled into its panel's view (again
// where the panel has moved or changed its size); null lights none. Gives
// the line's text ("" where its file is not shown yet).
function lightLine(file, line) {
  wantedLit = file === null ? null : { file, line };
  const lit = document.querySelector("#source .line.lit");
  const pre = file === null ? null : document.querySelector(`#source pre[data-file="${CSS.escape(file)}"]`);
  const now = pre?.querySelector(`.line[data-line="${line}"]`) ?? null;
  if (lit !== now) lit?.classList.remove("lit");
  if (!now) return "";
  now.classList.add("lit");
  // The box that scrolls it: its file's, or while watching the sources'.
  let box = now.parentElement;
  while (box && !(box.scrollHeight > box.clientHeight && /auto|scroll/.test(getComputedStyle(box).overflowY))) box = box.parentElement;
  if (box && box !== document.documentElement) box.scrollTop += scrollToShow(now.getBoundingClientRect(), box.getBoundingClientRect(), box.clientHeight);
  return now.textContent.trim();
}

// The links to every program and to the methods compared, the one shown
// marked, each keeping the language, the watch view and the kind of values
// as the address has them now (linksFollow, whenever it changes).
function showPrograms(programs, shown) {
  const nav = element("programs");
  const add = (name, label, title, current) => {
    const link = document.createElement("a");
    link.dataset.program = name;
    link.textContent = label;
    if (title) link.title = title;
    if (current) link.setAttribute("aria-current", "page");
    nav.append(link);
  };
  for (const p of programs) add(p.name, p.name, summary(p), p === shown);
  add("compare", text.compareLink, "", shown === "compare");
  add("race", text.raceLink, "", shown === "race");
  linksFollow();
}

function linksFollow() {
  for (const link of document.querySelectorAll("#programs a[data-program]")) link.href = programLink(location.search, link.dataset.program);
}

// The page's address with `changes` (addressWithChanges); the program
// links follow.
function setInAddress(changes) {
  history.replaceState(null, "", addressWithChanges(location.href, changes));
  linksFollow();
}

const summary = (program) => text.summaryOf(program);

// Every element that Tab reaches, in the page's order.
const focusable = () =>
  [...document.querySelectorAll("a[href], button, input, textarea, select, [tabindex]")].filter(
    (node) => node.tabIndex >= 0 && !node.disabled && node.offsetParent !== null,
  );

// Esc then Tab leaves the terminal (afterKey says where the focus goes);
// the browser's own keys are left to it.
function letTabLeave(terminal, reads) {
  let escaped = false;
  terminal.attachCustomKeyEventHandler((event) => {
    if (browsersOwn({ key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey })) return false;
    if (event.type !== "keydown") return true;
    const after = afterKey({ key: event.key, code: event.code, shift: event.shiftKey }, escaped, reads());
    escaped = after.escaped;
    if (!after.leave) return true;
    event.preventDefault();
    const all = focusable();
    const here = all.indexOf(terminal.textarea);
    all[(here + (after.leave === "previous" ? all.length - 1 : 1)) % all.length]?.focus();
    return false;
  });
}

// The text that comes into the terminal's entry with no key of its own,
// typed where the widget takes no notice of it (keylessText).
function typeKeylessText(terminal) {
  let keyed = false;
  terminal.textarea.addEventListener("keydown", (event) => {
    keyed = event.key.length === 1;
  });
  terminal.textarea.addEventListener("input", (event) => {
    const text = keylessText(event, keyed, terminal.options.screenReaderMode);
    keyed = false;
    if (text !== null) terminal.input(text, true);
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
  // A swipe scrolls the rows or pans the columns (swipeTo).
  const area = element("terminal");
  const frame = element("terminal-frame");
  const at = (event) => ({ x: event.touches[0].clientX, y: event.touches[0].clientY });
  let swipe = null;
  area.addEventListener("touchstart", (event) => {
    swipe = swipeFrom(at(event));
  }, { passive: true });
  area.addEventListener("touchmove", (event) => {
    if (swipe === null) return;
    event.preventDefault();
    const rowHeight = area.querySelector(".xterm-rows > div")?.offsetHeight || 16;
    const moved = swipeTo(swipe, at(event), rowHeight);
    swipe = moved.swipe;
    if (moved.pan !== 0) frame.scrollLeft += moved.pan;
    if (moved.rows !== 0) terminal.scrollLines(moved.rows);
  }, { passive: false });
  area.addEventListener("touchend", () => {
    swipe = null;
  });
  // Where the frame pans, it follows the cursor sideways as the learner
  // types and as the program writes, a few columns to spare.
  const follow = () => {
    if (!frame.classList.contains("pans")) return;
    const screen = area.querySelector(".xterm-screen");
    if (!screen) return;
    const cell = screen.getBoundingClientRect().width / terminal.cols;
    const x = screen.getBoundingClientRect().left + terminal.buffer.active.cursorX * cell;
    const view = frame.getBoundingClientRect();
    const style = getComputedStyle(frame);
    const left = view.left + parseFloat(style.paddingLeft);
    const right = view.right - parseFloat(style.paddingRight);
    frame.scrollLeft += panToShow(x, cell, left, right, 2 * cell);
  };
  terminal.onCursorMove(follow);
  terminal.onWriteParsed(follow);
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

// The button that puts the source below the terminal, giving the terminal
// the page's whole width, or beside it again.
function layoutButton(refit) {
  const layout = element("layout");
  layout.hidden = false;
  const showLayout = () => {
    const below = sourceBelow.get();
    layout.setAttribute("aria-pressed", String(below));
  };
  showLayout();
  layout.addEventListener("click", () => {
    sourceBelow.set(!sourceBelow.get());
    showLayout();
    refit();
  });
}

// The terminal in its frame, its font fitted to the frame from now on, and
// the screen reader's rows at the reader's choice; `session` holds the keys
// of the run under way, if any. Gives the terminal and a promise kept once
// its font is fitted (keepFitted).
function openTerminal(session) {
  element("terminal").replaceChildren();
  const terminal = new Terminal({ ...terminalOptions });
  terminal.open(element("terminal"));
  terminal.textarea.lang = language();
  const { refit, fitted } = keepFitted(terminal);
  refit();
  const reader = element("reader");
  reader.checked = readerMode.get();
  terminal.options.screenReaderMode = reader.checked;
  reader.addEventListener("change", () => {
    readerMode.set(reader.checked);
    terminal.options.screenReaderMode = reader.checked;
  });
  letTabLeave(terminal, () => session.keys !== null);
  typeKeylessText(terminal);
  forTouch(terminal);
  sizeButtons(refit);
  layoutButton(refit);
  return { terminal, fitted };
}

// One run of the program on a cleared terminal, to its status; what it
// waits for meanwhile; Run again shown at the end. The run draws the
// values that `lesson` chooses (its input, as it stands when the run draws,
// and its seed); `count` is typed for the learner at the prompt.
async function runOnce(program, module, terminal, session, lesson, count = null) {
  const again = element("again");
  again.hidden = true;
  setStatus("");
  delete document.body.dataset.waits;
  terminal.reset();
  terminal.focus();
  element("message").hidden = true;
  // The keys typed before the first run began are its own, after the
  // count of the address, typed ahead for the learner with its Enter.
  const early = session.keys;
  session.keys = new Keys();
  if (count !== null) session.keys.type(new TextEncoder().encode(`${count}\r`));
  if (early?.interrupted) session.keys.type(new Uint8Array([3]));
  for (const bytes of early?.queue ?? []) session.keys.type(bytes);
  // Where the output since the last wait is longer than the widget reads,
  // what it showed. (Rows are counted from the scrollback's first.)
  const cursorRow = () => terminal.buffer.active.baseY + terminal.buffer.active.cursorY;
  let waitedAt = 0;
  const longOutput = () => {
    const now = cursorRow();
    const rows = [];
    for (let y = waitedAt; y <= now; ++y) rows.push(terminal.buffer.active.getLine(y)?.translateToString(true) ?? "");
    waitedAt = now;
    const said = longOutputSaid(rows);
    return said ? text.longOutput(said.numbers, said.rows.join("; ")) : "";
  };
  session.watcher.newRun();
  // What the run drew, for the link to it: its seed and its count.
  session.drawn = null;
  const chosen = answers(() => lesson.input, program);
  const values = {
    drawing(drawnCount, seed) {
      session.drawn = { count: drawnCount, seed };
      chosen.drawing(drawnCount, seed);
    },
    chosen: (n) => chosen.chosen(n),
  };
  let waiting = null;
  let told = 0;
  const onWait = (what) => {
    if (what) document.body.dataset.waits = what;
    else delete document.body.dataset.waits;
    // Said once for each wait, not again at each key read.
    if (what === waiting) return;
    waiting = what;
    const mine = ++told;
    if (!what) {
      setStatus("");
      // The line typed is the learner's: what follows it is the program's answer.
      terminal.write("", () => (waitedAt = cursorRow() + 1));
      return;
    }
    // Said once the terminal has parsed what the program wrote before it waits.
    const waits = what === "number" ? text.waitsForNumber(program.name) : text.waitsForEnter(program.name);
    terminal.write("", () => mine === told && setStatus([longOutput(), waits].filter(Boolean).join(" ")));
  };
  let code;
  try {
    code = await runProgram({
      module,
      name: program.name,
      args: lesson.seed === null ? [] : ["--seed", lesson.seed],
      values,
      keys: session.keys,
      terminal,
      suspending: canSuspend,
      onWait,
      watcher: session.watcher,
    });
  } catch (error) {
    // A trap of the program itself: no status to show, but a way to start
    // afresh.
    if (!(error instanceof WebAssembly.RuntimeError)) throw error;
    showMessage(text.trapped(program.name, error.message));
    setStatus("");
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
  setStatus([code === 0 ? longOutput() : "", text.ended(program.name, code)].filter(Boolean).join(" "));
  document.body.dataset.status = String(code);
  again.hidden = false;
}

async function main() {
  showTexts();
  if (typeof WebAssembly !== "object") {
    showMessage(text.noWebAssembly);
    return;
  }
  // A program's terminal is opened and focused at once, before the page's
  // load ends: a screen reader is then in its focus mode there, not
  // reading the page aloud. The keys typed before the program starts are
  // kept for its first run.
  const address = new URLSearchParams(location.search);
  const session = { keys: new Keys(), drawn: null, watcher: null };
  const opened = address.has("compare") || address.has("race") ? null : openTerminal(session);
  opened?.terminal.focus();
  const encoder = new TextEncoder();
  opened?.terminal.onData((data) => session.keys?.type(encoder.encode(data)));
  const { programs } = await (await fetchOk("programs.json")).json();
  const asked = askedFor(location.search, programs);
  if (asked.compare) {
    showPrograms(programs, "compare");
    viewInPlace("compare", "comparing", text.compareHeading);
    const { showComparison } = await import("../compare/compare.js");
    const view = await showComparison({ programs, terminalOptions, readerMode: readerMode.get(), textScale: () => scale.get() });
    sizeButtons(() => view.rescale());
    return;
  }
  if (asked.race) {
    showPrograms(programs, "race");
    viewInPlace("race", "racing", text.raceHeading);
    const { showRace } = await import("../race/race.js");
    const view = await showRace({ programs, asked });
    sizeButtons(() => view.rescale());
    return;
  }
  const { program } = asked;
  showPrograms(programs, program);
  if (!program) {
    opened?.terminal.dispose();
    element("terminal-frame").hidden = true;
    showMessage(text.noSuchProgram(asked.missing, programs.map((p) => p.name).join(", ")));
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
  // The values of the run: their kind, or the learner's own, and the seed
  // of the address (as the program's --seed draws them). What the address
  // gets wrong is said, and the run draws as it would without it.
  const lesson = { input: asked.input, seed: asked.seed };
  const problems = [
    asked.badSeed !== undefined && text.badSeed(asked.badSeed),
    asked.badCount !== undefined && text.countInAddress(asked.badCount),
    asked.badInput !== undefined && text.badInput(asked.badInput),
    asked.badValues !== undefined && text.badValues(asked.badValues, program),
    asked.countNotValues !== undefined && text.countNotValues(asked.countNotValues, asked.input.typed.length),
    asked.badStep !== undefined && text.badStep(asked.badStep),
    asked.badLang !== undefined && text.badLang(asked.badLang),
  ].filter(Boolean);
  const note = element("run-note");
  const showNote = (more = []) => {
    const { input, seed } = lesson;
    const values = input.typed
      ? text.typedNote(input.typed)
      : input.kind !== "random"
        ? text.valuesNote(text.valuesKinds[input.kind], seed)
        : seed !== null
          ? text.seeded(program.name, seed)
          : "";
    note.textContent = [values, ...problems, ...more].filter(Boolean).join(" ");
    note.hidden = note.textContent === "";
  };
  showNote();
  chooseValues(program, lesson, showNote);

  const file = `programs/${program.name}${canSuspend ? "" : ".async"}.wasm`;
  const module = await WebAssembly.compile(await (await fetchOk(file)).arrayBuffer());
  // The keys go to the run under way, if any; its sort is watched while
  // the watch view is open.
  const tell = (message) => showNote([message]);
  session.watcher = watchView({ program, text, lightLine, remembered, opened: asked.watch, step: asked.step, tell });
  element("watch-toggle").addEventListener("click", linksFollow);
  copyLinkButton(program, lesson, session, asked);
  const { terminal, fitted } = opened;
  element("again").addEventListener("click", () => {
    delete document.body.dataset.status;
    // The learner's own values are counted for them at every run.
    const count = lesson.input.typed ? String(lesson.input.typed.length) : null;
    runOnce(program, module, terminal, session, lesson, count).catch(failed);
  });
  // The program starts once the font has its size: its prompt is shown
  // at the size it keeps, and its first run does not share the page with
  // the fitting (in WebKit a dozen sizes over a quarter of a second).
  await fitted;
  // The address's count at the first run only: Run again waits for the learner's.
  await runOnce(program, module, terminal, session, lesson, asked.count);
  await sources;
}

// A view in place of the program's (the methods compared, the race): the
// run and the source hidden, the page's message (a file that did not load)
// shown in the view, the body's class and the title its own.
function viewInPlace(id, bodyClass, heading) {
  element("run").hidden = true;
  element("source").hidden = true;
  const view = element(id);
  view.hidden = false;
  view.insertBefore(element("message"), view.children[1]);
  document.body.classList.add(bodyClass);
  document.title = text.title(heading);
}

// The values chosen beside the terminal: a kind, or the learner's own,
// typed and checked; kept in the address. They are the values of the next
// run that draws (`lesson.input`); `showNote` says what they are.
function chooseValues(program, lesson, showNote) {
  const kind = element("values-kind");
  const typedLabel = element("values-typed-label");
  const typed = element("values-typed");
  const use = element("values-use");
  for (const name of [...inputKinds, "typed"]) {
    const option = document.createElement("option");
    option.value = name;
    option.textContent = text.valuesKinds[name];
    kind.append(option);
  }
  kind.value = lesson.input.typed ? "typed" : lesson.input.kind;
  if (lesson.input.typed) typed.value = lesson.input.typed.join(", ");
  const showTyped = () => {
    typedLabel.hidden = use.hidden = kind.value !== "typed";
  };
  showTyped();
  kind.addEventListener("change", () => {
    showTyped();
    if (kind.value === "typed") {
      typed.focus();
      return;
    }
    lesson.input = { kind: kind.value };
    setInAddress({ input: kind.value === "random" ? null : kind.value, values: null });
    showNote([text.valuesNext]);
  });
  element("values-choice").addEventListener("submit", (event) => {
    event.preventDefault();
    const given = typedValues(typed.value, program);
    if (!given.values) {
      showNote([text.badValues(given, program)]);
      return;
    }
    lesson.input = { typed: given.values };
    setInAddress({ values: given.values.join(","), input: null, count: null, seed: null });
    showNote([text.valuesNext]);
  });
}

// "Copy the link to this run": the address of what the screen shows (the
// run's values by their seed and count, or the learner's own, the watch
// view and its step, the language), copied, or shown to copy by hand where
// the browser does not let the page copy.
function copyLinkButton(program, lesson, session, asked) {
  const said = element("link-said");
  element("copy-link").addEventListener("click", async () => {
    const pace = session.watcher;
    const drawn = session.drawn;
    const link = runLink(location.href, {
      program: program.name,
      lang: language(),
      input: lesson.input,
      seed: drawn ? drawn.seed : lesson.seed,
      count: drawn ? String(drawn.count) : asked.count,
      watch: pace.open,
      step: pace.open ? pace.shown : 0,
    });
    try {
      await navigator.clipboard.writeText(link);
      said.textContent = text.linkCopied;
    } catch {
      const field = document.createElement("input");
      field.readOnly = true;
      field.value = link;
      field.setAttribute("aria-label", text.copyLink);
      said.replaceChildren(text.linkToCopy, " ", field);
      field.select();
    }
    said.dataset.link = link;
  });
}

function failed(error) {
  showMessage(error instanceof Error ? error.message : String(error));
  setStatus("");
}

// The run's status, written only where it changes: a screen reader says
// each change once.
function setStatus(words) {
  const status = element("status");
  if (status.textContent !== words) status.textContent = words;
}

main().catch(failed);

// Every file of the site kept for use offline, where the page is served.
// The browser looks for a new sw.js at every load: a new build's worker
// takes over from the one that served this page, whose files are the old
// build's, so the page offers to load the new ones (the next load has them
// anyway). The first worker of all takes over a page that is already new.
if ("serviceWorker" in navigator && location.protocol !== "file:" && !globalThis.sortdemoFiles) {
  const servedBy = navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (servedBy) element("update").hidden = false;
  });
  element("update-reload").addEventListener("click", () => location.reload());
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
