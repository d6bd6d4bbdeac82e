// The page's side of a program's host (console/web/web_host.cc): the
// program's keys, its output into the terminal, Ctrl-C, and the few WASI
// calls that the C library makes (the clocks, the command line, the end).
//
// A read waits for keys, and a write for the terminal to show what it was
// given; both suspend the program meanwhile. Where the browser can suspend a
// WebAssembly call itself (JSPI: WebAssembly.Suspending), the program is the
// plain build; elsewhere it is the build that binaryen's asyncify made, which
// unwinds its calls to wait and winds them up again.

import { access, mostValues, stateWord, stepWords, waitingImports, word } from "./program_interface.js";

export const canSuspend =
  typeof WebAssembly === "object" &&
  typeof WebAssembly.Suspending === "function" &&
  typeof WebAssembly.promising === "function";

// How the program ended: proc_exit's status.
class Exit {
  constructor(status) {
    this.status = status;
  }
}

// Output in the terminal's queue beyond this many bytes makes the program
// wait until the queue is down to the lower mark: a run then ends when its
// output is shown, and Ctrl-C during the output is seen within a moment.
const queueHigh = 128 * 1024;
const queueLow = 32 * 1024;

const wasiBadf = 8;
const wasiInval = 28;
const wasiNosys = 52;

// The keys typed, as the terminal gives them, for the program to read.
// Ctrl-C is not a key here: it sets the program's flag and wakes its read,
// and what was typed before it is dropped, as a terminal drops it.
export class Keys {
  constructor() {
    this.queue = [];
    this.waiter = null;
    this.interrupted = false;
    this.onInterrupt = null;
  }

  type(bytes) {
    if (this.interrupted) return;  // nothing reads keys any more
    const stop = bytes.indexOf(3);
    if (stop >= 0) {
      this.queue = [];
      this.interrupted = true;
      if (this.onInterrupt) this.onInterrupt();
      this.wake();
      return;
    }
    if (bytes.length === 0) return;
    this.queue.push(bytes);
    this.wake();
  }

  wake() {
    const waiter = this.waiter;
    this.waiter = null;
    if (waiter) waiter();
  }

  // How many typed bytes wait to be read: none once Ctrl-C is typed, which
  // drops what was typed before it (as a terminal does) and all after it.
  get typedAhead() {
    return this.queue.reduce((sum, bytes) => sum + bytes.length, 0);
  }

  // At most `size` bytes, once there are any; null after Ctrl-C.
  take(size) {
    if (this.interrupted) return null;
    if (this.queue.length === 0) return undefined;
    const first = this.queue[0];
    if (first.length <= size) {
      this.queue.shift();
      return first;
    }
    this.queue[0] = first.subarray(size);
    return first.subarray(0, size);
  }

  async next(size) {
    for (;;) {
      const bytes = this.take(size);
      if (bytes !== undefined) return bytes;
      await new Promise((resolve) => {
        this.waiter = resolve;
      });
    }
  }
}

// The program's memory, once the program is instantiated. Its views are
// made again only when the memory has grown (a new buffer): the clock alone
// is read at every row that the program writes.
class ProgramMemory {
  constructor() {
    this.memory = null;
    this.byteView = null;
    this.dataView = null;
  }

  bytes() {
    if (this.byteView?.buffer !== this.memory.buffer) this.byteView = new Uint8Array(this.memory.buffer);
    return this.byteView;
  }

  view() {
    if (this.dataView?.buffer !== this.memory.buffer) this.dataView = new DataView(this.memory.buffer);
    return this.dataView;
  }
}

// The program's output on its way into the terminal: while more than
// queueHigh bytes wait to be shown, the program waits until queueLow are
// left.
class TerminalOutput {
  constructor(terminal) {
    this.terminal = terminal;
    this.queued = 0;
    this.drained = null;
  }

  // Undefined while there is room for more; otherwise a promise of the room.
  write(bytes) {
    this.queued += bytes.length;
    this.terminal.write(bytes, () => this.shown(bytes.length));
    if (this.queued <= queueHigh) return undefined;
    return new Promise((resolve) => {
      this.drained = resolve;
    });
  }

  shown(count) {
    this.queued -= count;
    if (this.drained && this.queued <= queueLow) {
      const resolve = this.drained;
      this.drained = null;
      resolve();
    }
  }
}

// The values of a run that chose none: every one the program's generator's.
const drawnByProgram = { drawing() {}, chosen: () => -1 };

// The imports of module "sortdemo", as console/web/web_host.cc declares them
// and says what each gives. `read` and `write` give their result or a
// promise of it, on which the build's driver suspends the program. `room`
// learns where the asyncified build keeps its calls while it waits.
// `onWait(what)` is told what the program waits for once a read has no
// keys ("number" or "enter"), and null once an Enter has reached it: the
// line is then done, and what the program writes next is its answer.
// `values` answers the program's draws (shared/input.js's answers).
function sortdemoImports(memory, keys, output, terminal, room, onWait, watcher, values) {
  let lineFor = "number";
  let flagAt = 0;
  const raise = () => {
    if (flagAt !== 0) memory.view().setInt32(flagAt, 1, true);
    watcher?.interrupted();
  };
  keys.onInterrupt = raise;
  // The program's texts that steps point at (files' names, a check and its
  // names), which stay where they are for the whole run: by where each is.
  const texts = new Map();
  const textAt = (at) => {
    if (!texts.has(at)) {
      const bytes = memory.bytes();
      const end = bytes.indexOf(0, at);
      texts.set(at, new TextDecoder().decode(bytes.subarray(at, end)));
    }
    return texts.get(at);
  };
  // A check's state (console/host.h's WatchedState) at `at`: the check as
  // written, the names of its variables and their values.
  const namesAt = new Map();  // each check's names, as a list, by where they are
  const stateAt = (at) => {
    const view = memory.view();
    const field = (name) => at + 4 * stateWord[name];
    const count = Math.min(view.getInt32(field("count"), true), mostValues);
    // (A view of the program's memory: the watcher copies the values at once.)
    const values = new Int32Array(memory.memory.buffer, field("values"), count);
    const names = view.getUint32(field("names"), true);
    if (!namesAt.has(names)) namesAt.set(names, textAt(names).split(", "));
    return { holds: textAt(view.getUint32(field("holds"), true)), names: namesAt.get(names), values };
  };
  return {
    begin(flag, calls, size) {
      flagAt = flag;
      room.at = calls;
      room.size = size;
      if (keys.interrupted) raise();
    },
    read(buffer, size) {
      const put = (got) => {
        if (got === null) return -1;
        memory.bytes().set(got, buffer);
        if (got.includes(13) || got.includes(10)) onWait(null);
        return got.length;
      };
      const now = keys.take(size);
      if (now !== undefined) return put(now);
      onWait(lineFor);
      return keys.next(size).then(put);
    },
    reading_line(what) {
      lineFor = what === 0 ? "number" : "enter";
    },
    write(data, size) {
      return output.write(memory.bytes().slice(data, data + size));
    },
    terminal_width() {
      return terminal.cols;
    },
    drawing(count, seed) {
      values.drawing(count, BigInt.asUintN(64, seed).toString());
    },
    chosen(n) {
      return values.chosen(n);
    },
    watching() {
      return watcher?.watching() ? 1 : 0;
    },
    watch_begins(what, values, count) {
      const copy = new Int16Array(count);
      for (let i = 0; i < count; ++i) copy[i] = memory.view().getInt16(values + 2 * i, true);
      watcher.begins(what === 0 ? "array" : "lists", copy);
    },
    // Each step is stepWords 32-bit words (console/host.h, through
    // host/program_interface.js): numbers, where its file's name is, which
    // goes to the watcher as that name, and where a check's state is, which
    // goes to it as the state (null for every other step). The figures, if
    // any, are two 32-bit numbers: C and M.
    show_steps(steps, count, next, passBegins, figures) {
      if (!watcher) return 0;
      const words = new Int32Array(memory.memory.buffer, steps, count * stepWords).slice();
      const files = [];
      const states = [];
      for (let i = 0; i < count; ++i) {
        const at = stepWords * i;
        files.push(textAt(words[at + word.file]));
        states.push(words[at + word.access] === access.check ? stateAt(words[at + word.state] >>> 0) : null);
      }
      const ended = figures === 0 ? null : { c: memory.view().getInt32(figures, true), m: memory.view().getInt32(figures + 4, true) };
      return watcher.handOver(words, files, states, next, passBegins !== 0, ended);
    },
  };
}

// The WASI calls that the C library makes: the command line (the program's
// name, then `args`), no environment, the clocks, standard output and error (into
// the terminal: --help, messages outside the dialogue), and the end, which
// throws Exit. Any other call the module imports is answered "not here".
function wasiImports(memory, module, name, terminal, timeOfDay, more) {
  const args = [name, ...more];
  const encoder = new TextEncoder();
  const wasi = {
    args_sizes_get(countAt, sizeAt) {
      memory.view().setUint32(countAt, args.length, true);
      memory.view().setUint32(sizeAt, args.reduce((n, a) => n + encoder.encode(a).length + 1, 0), true);
      return 0;
    },
    args_get(pointersAt, textAt) {
      for (const [i, arg] of args.entries()) {
        memory.view().setUint32(pointersAt + 4 * i, textAt, true);
        const text = encoder.encode(arg + "\0");
        memory.bytes().set(text, textAt);
        textAt += text.length;
      }
      return 0;
    },
    environ_sizes_get(countAt, sizeAt) {
      memory.view().setUint32(countAt, 0, true);
      memory.view().setUint32(sizeAt, 0, true);
      return 0;
    },
    environ_get() {
      return 0;
    },
    clock_time_get(clock, precision, timeAt) {
      // 0: the time of day; the others: a clock that never goes back.
      const ms = clock === 0 ? timeOfDay() : performance.now();
      memory.view().setBigUint64(timeAt, BigInt(Math.round(ms * 1000)) * 1000n, true);
      return 0;
    },
    fd_write(fd, iovs, iovCount, writtenAt) {
      if (fd !== 1 && fd !== 2) return wasiBadf;
      let total = 0;
      for (let i = 0; i < iovCount; ++i) {
        const at = memory.view().getUint32(iovs + 8 * i, true);
        const length = memory.view().getUint32(iovs + 8 * i + 4, true);
        terminal.write(memory.bytes().slice(at, at + length));
        total += length;
      }
      memory.view().setUint32(writtenAt, total, true);
      return 0;
    },
    fd_fdstat_get(fd) {
      return fd <= 2 ? wasiNosys : wasiBadf;
    },
    fd_seek() {
      return wasiInval;
    },
    fd_close() {
      return 0;
    },
    proc_exit(status) {
      throw new Exit(status);
    },
  };
  for (const entry of WebAssembly.Module.imports(module)) {
    if (entry.module === "wasi_snapshot_preview1" && !(entry.name in wasi)) {
      wasi[entry.name] = () => wasiNosys;
    }
  }
  return wasi;
}

const exitStatus = (error) => {
  if (error instanceof Exit) return error.status;
  throw error;
};

// The program's imports, each that may wait made suspendable by `wrap`.
const withWaiting = (sortdemo, wrap) => ({
  ...sortdemo,
  ...Object.fromEntries(waitingImports.map((name) => [name, wrap(sortdemo[name])])),
});

// The plain build, where the browser suspends a WebAssembly call itself
// (JSPI) on the promise that an import gives.
async function runSuspending(module, memory, sortdemo, wasi) {
  const instance = await WebAssembly.instantiate(module, {
    sortdemo: withWaiting(sortdemo, (call) => new WebAssembly.Suspending(call)),
    wasi_snapshot_preview1: wasi,
  });
  memory.memory = instance.exports.memory;
  return WebAssembly.promising(instance.exports._start)().then(() => 0, exitStatus);
}

// The asyncified build. An import that has to wait saves the program's
// calls (asyncify_start_unwind) and returns; _start then returns too, and
// once the wait is over the calls are wound up again
// (asyncify_start_rewind, _start once more) until the import is reached
// again, which this time gives what the wait brought.
async function runAsyncified(module, memory, sortdemo, wasi, room) {
  let exports = null;
  let waiting = null;
  let result;
  const rewinding = 2;
  const suspendable = (call) => (...args) => {
    if (exports.asyncify_get_state() === rewinding) {
      exports.asyncify_stop_rewind();
      return result;
    }
    const value = call(...args);
    if (!(value instanceof Promise)) return value;
    memory.view().setUint32(room.at, room.at + 8, true);
    memory.view().setUint32(room.at + 4, room.at + room.size, true);
    exports.asyncify_start_unwind(room.at);
    waiting = value;
    return 0;
  };
  const instance = await WebAssembly.instantiate(module, {
    sortdemo: withWaiting(sortdemo, suspendable),
    wasi_snapshot_preview1: wasi,
  });
  exports = instance.exports;
  memory.memory = exports.memory;
  try {
    for (;;) {
      exports._start();
      if (waiting === null) return 0;
      exports.asyncify_stop_unwind();
      result = await waiting;
      waiting = null;
      exports.asyncify_start_rewind(room.at);
    }
  } catch (error) {
    return exitStatus(error);
  }
}

// Runs one program to its end: `module` is a compiled WebAssembly.Module
// (the plain build where `suspending`, else the asyncified one), `keys` a
// Keys, `terminal` an xterm Terminal (or what has its `cols` and `write`);
// `onWait` as sortdemoImports says; `timeOfDay` the clock that the program
// reads the time of day from, in milliseconds; `watcher`, if any, the
// watch view's side of the steps (watch/pace.js: watching, begins, handOver,
// interrupted). Resolves to the exit status.
export async function runProgram({ module, name, args = [], keys, terminal, suspending, onWait = () => {}, timeOfDay = () => Date.now(), watcher = null, values = drawnByProgram }) {
  const memory = new ProgramMemory();
  const room = { at: 0, size: 0 };
  const sortdemo = sortdemoImports(memory, keys, new TerminalOutput(terminal), terminal, room, onWait, watcher, values);
  const wasi = wasiImports(memory, module, name, terminal, timeOfDay, args);
  if (suspending) return runSuspending(module, memory, sortdemo, wasi);
  return runAsyncified(module, memory, sortdemo, wasi, room);
}
