// The page: the program that the address names (?program=listsort), its
// terminal, the source of its sort beside it, its status at the end and a
// way to run it again.
import { Terminal } from "./vendor/xterm.js";
import hljs from "./vendor/highlight/core.min.js";
import cpp from "./vendor/highlight/cpp.min.js";
import { canSuspend, Keys, runProgram } from "./host.js";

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

const element = (id) => document.getElementById(id);

function showMessage(text) {
  const message = element("message");
  message.textContent = text;
  message.hidden = false;
  const loading = element("loading");
  if (loading) loading.textContent = text;
}

async function fetchOk(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`The page could not load ${url} (${response.status} ${response.statusText}).`);
  return response;
}

// The terminal's font is as large as its column allows, for 80 columns: a
// projector shows the same screen as a laptop, only larger.
function fitFont(terminal) {
  const frame = element("terminal-frame");
  const screen = frame.querySelector(".xterm-screen");
  if (!screen) return;
  const available = frame.clientWidth - 16;
  const size = terminal.options.fontSize;
  const wanted = Math.max(6, Math.min(40, Math.floor((size * available) / screen.offsetWidth * 10) / 10));
  if (Math.abs(wanted - size) >= 0.1) terminal.options.fontSize = wanted;
}

function statusText(name, status) {
  if (status === 0) return `${name} ended normally (status 0).`;
  if (status === 255) return `${name} was stopped by Ctrl-C (status 255).`;
  // Run-time errors are numbered from 100 up, as their messages say.
  if (status >= 100 && status < 255) return `${name} stopped with run-time error ${status} (status ${status}).`;
  return `${name} ended with status ${status}.`;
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
      const text = await (await fetchOk(`sources/${file}`)).text();
      code.innerHTML = hljs.highlight(text, { language: "cpp" }).value;
    } catch (error) {
      code.textContent = error.message;
    }
  }
}

// The links to every program, the one shown marked.
function showPrograms(programs, shown) {
  const nav = element("programs");
  for (const p of programs) {
    const link = document.createElement("a");
    link.href = `?program=${p.name}`;
    link.textContent = p.name;
    link.title = p.summary;
    if (p === shown) link.setAttribute("aria-current", "page");
    nav.append(link);
  }
}

// The terminal in its frame, its font fitted to the frame from now on, and
// the screen reader's rows at the reader's choice.
function openTerminal() {
  element("terminal").replaceChildren();
  const terminal = new Terminal({ ...terminalOptions });
  terminal.open(element("terminal"));
  fitFont(terminal);
  new ResizeObserver(() => fitFont(terminal)).observe(element("terminal-frame"));
  const reader = element("reader");
  reader.addEventListener("change", () => {
    terminal.options.screenReaderMode = reader.checked;
  });
  return terminal;
}

// One run of the program on a cleared terminal, to its status; Run again
// shown at the end.
async function runOnce(program, module, terminal, session) {
  const status = element("status");
  const again = element("again");
  again.hidden = true;
  status.textContent = `${program.name} is running.`;
  terminal.reset();
  terminal.focus();
  element("message").hidden = true;
  session.keys = new Keys();
  let code;
  try {
    code = await runProgram({ module, name: program.name, keys: session.keys, terminal, suspending: canSuspend });
  } catch (error) {
    // A trap of the program itself: no status to show, but a way to start
    // afresh.
    if (!(error instanceof WebAssembly.RuntimeError)) throw error;
    showMessage(`${program.name} stopped unexpectedly in the browser (${error.message}). Run it again to start afresh.`);
    status.textContent = "";
    again.hidden = false;
    return;
  } finally {
    session.keys = null;
  }
  // The status once the terminal shows everything the program wrote: its
  // last bytes are parsed, and drawn at the next frame.
  await new Promise((resolve) => terminal.write("", resolve));
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  status.textContent = statusText(program.name, code);
  document.body.dataset.status = String(code);
  again.hidden = false;
}

async function main() {
  if (typeof WebAssembly !== "object") {
    showMessage("This browser cannot run WebAssembly, which the programs are built as. A recent Chrome, Edge, Firefox or Safari can.");
    return;
  }
  const { programs } = await (await fetchOk("programs.json")).json();
  const asked = new URLSearchParams(location.search).get("program") ?? programs[0].name;
  const program = programs.find((p) => p.name === asked);
  showPrograms(programs, program);
  if (!program) {
    showMessage(`There is no program called "${asked}" here: choose one of ${programs.map((p) => p.name).join(", ")}.`);
    return;
  }
  document.title = `${program.name}: sorting demonstrations`;
  element("program-name").textContent = program.name;
  element("summary").textContent = program.summary[0].toUpperCase() + program.summary.slice(1) + ".";
  const sources = showSources(program);

  const file = `programs/${program.name}${canSuspend ? "" : ".async"}.wasm`;
  const module = await WebAssembly.compile(await (await fetchOk(file)).arrayBuffer());
  const terminal = openTerminal();
  // The keys go to the run under way, if any.
  const session = { keys: null };
  const encoder = new TextEncoder();
  terminal.onData((data) => session.keys?.type(encoder.encode(data)));
  element("again").addEventListener("click", () => {
    delete document.body.dataset.status;
    runOnce(program, module, terminal, session).catch(failed);
  });
  await runOnce(program, module, terminal, session);
  await sources;
}

function failed(error) {
  showMessage(error instanceof Error ? error.message : String(error));
  element("status").textContent = "";
}

main().catch(failed);
