// A program run with no terminal, as the comparison of the methods runs it:
// its count and then Enter typed at its prompts as a learner types them,
// everything it writes kept as its transcript, and the figures that the
// transcript shows read from it.
import { Keys, runProgram } from "../host/host.js";

// How long a run may hold the page before what it writes waits for the
// next task, so that the page answers keys and clicks meanwhile.
const sliceMs = 8;

// The next task of the page, after whatever waits to be done (a key, a
// click, a frame): sooner than a timer, which browsers hold back.
export function nextTask() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}

// The terminal of a run with no screen: 80 columns, every byte kept. What it
// is given counts as shown at once, until the run has held the page for a
// slice; from then on it is shown at the next task, and the host makes the
// program wait once enough is queued (host/host.js, TerminalOutput).
class TranscriptTerminal {
  constructor() {
    this.cols = 80;
    this.chunks = [];
    this.sliceStart = performance.now();
    this.pending = [];
  }

  write(bytes, shown) {
    this.chunks.push(bytes);
    if (!shown) return;
    if (this.pending.length === 0 && performance.now() - this.sliceStart < sliceMs) {
      shown();
      return;
    }
    this.pending.push(shown);
    if (this.pending.length > 1) return;
    nextTask().then(() => {
      const waiting = this.pending;
      this.pending = [];
      this.sliceStart = performance.now();
      for (const done of waiting) done();
    });
  }

  text() {
    const decoder = new TextDecoder();
    return this.chunks.map((chunk) => decoder.decode(chunk, { stream: true })).join("") + decoder.decode();
  }
}

// Runs the program (`module` compiled as host/host.js runProgram takes it) with
// `count` typed at its prompt and Enter at its final wait, its time of day
// held at `timeOfDay` (milliseconds), which seeds its values. Gives
// { status, transcript } at its end; `stop` (if given) is called with a
// function that stops the run as Ctrl-C does. `args`, `watcher` and
// `values` go to runProgram as they are.
export async function runWithCount({ module, name, count, timeOfDay, suspending, stop = () => {}, args, watcher, values }) {
  const keys = new Keys();
  const terminal = new TranscriptTerminal();
  const encoder = new TextEncoder();
  let typed = false;
  const onWait = (what) => {
    if (what === "enter") {
      keys.type(encoder.encode("\r"));
    } else if (what === "number" && !typed) {
      typed = true;
      keys.type(encoder.encode(`${count}\r`));
    } else if (what === "number") {
      // Asked for a count again: the count was not taken; nothing more to type.
      keys.type(Uint8Array.of(3));
    }
  };
  stop(() => keys.type(Uint8Array.of(3)));
  const status = await runProgram({ module, name, keys, terminal, suspending, onWait, timeOfDay: () => timeOfDay, args, watcher, values });
  return { status, transcript: terminal.text() };
}

// The transcript as text: the terminal's control sequences (the clearing of
// the screen) left out, its rows as the program ended them.
const rowsOf = (transcript) => transcript.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, "").split(/\r?\n/);

// The figures of an array program's two counter reports: C and M of the sort
// of the random values, then of the sort of the sorted values. Each report
// gives each figure after an equals sign; the rows are joined first, since
// a report may wrap at the right edge. Null when the transcript does not
// hold both reports.
export function arrayFigures(transcript) {
  const joined = rowsOf(transcript).join("");
  const figures = [...joined.matchAll(/=\s*(-?\d+)/g)].map((match) => Number(match[1]));
  if (figures.length !== 4) return null;
  return { random: { c: figures[0], m: figures[1] }, sorted: { c: figures[2], m: figures[3] } };
}

// The number of merge passes that listsort's transcript shows. Under its
// prompt every list stands in rows of ten values (80 columns) and ends at
// its first row that is not full (an empty row when it has a multiple of
// ten values): the drawn values, then one block a moment, the split and
// each pass (the two working lists and an empty row), then the sorted
// values. Null when the transcript is not of that form.
export function mergePasses(transcript) {
  const rows = rowsOf(transcript).slice(1);
  while (rows.length > 0 && rows[rows.length - 1].trim() === "") rows.pop();
  // Whether each list holds any value.
  const lists = [];
  let values = false;
  for (const row of rows) {
    values ||= row.trim() !== "";
    if (row.length < 80) {
      lists.push(values);
      values = false;
    }
  }
  if (values) lists.push(values);
  const blocks = (lists.length - 2) / 3;
  if (!Number.isInteger(blocks) || blocks < 1) return null;
  for (let block = 0; block < blocks; ++block) {
    if (lists[1 + 3 * block + 2]) return null;
  }
  return blocks - 1;
}
