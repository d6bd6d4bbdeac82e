// The page's side of a program's host (console/web/web_host.cc): the
// program's keys, its output into the terminal, Ctrl-C, and the few WASI
// calls that the C library makes (the clocks, the command line, the end).
//
// A read waits for keys, and a write for the terminal to show what it was
// given; both suspend the program meanwhile. Where the browser can suspend a
// WebAssembly call itself (JSPI: WebAssembly.Suspending), the program is the
// plain build; elsewhere it is the build that binaryen's asyncify made, which
// unwinds its calls to wait and winds them up again.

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

// Runs one program to its end: `module` is a compiled WebAssembly.Module
// (the plain build where canSuspend, else the asyncified one), `keys` a
// Keys, `terminal` an xterm Terminal. Resolves to the exit status.
export async function runProgram({ module, name, keys, terminal, suspending }) {
  let memory = null;
  let exports = null;  // of the asyncified build
  const bytes = () => new Uint8Array(memory.buffer);
  const view = () => new DataView(memory.buffer);

  let queued = 0;
  let drained = null;
  const wrote = (count) => {
    queued -= count;
    if (drained && queued <= queueLow) {
      const resolve = drained;
      drained = null;
      resolve();
    }
  };

  // What the program imports from the page; each of read and write gives a
  // number or a promise of one.
  const read = (buffer, size) => {
    const put = (got) => {
      if (got === null) return -1;
      bytes().set(got, buffer);
      return got.length;
    };
    const now = keys.take(size);
    if (now !== undefined) return put(now);
    return keys.next(size).then(put);
  };
  const write = (data, size) => {
    const copy = bytes().slice(data, data + size);
    queued += size;
    terminal.write(copy, () => wrote(size));
    if (queued <= queueHigh) return 1;
    return new Promise((resolve) => {
      drained = resolve;
    }).then(() => 1);
  };
  const terminalWidth = () => terminal.cols;
  // Where Ctrl-C is written, and the room for the asyncified build's calls.
  let interruptFlag = 0;
  let suspendedCalls = 0;
  let suspendedSize = 0;
  const begin = (flag, calls, size) => {
    interruptFlag = flag;
    suspendedCalls = calls;
    suspendedSize = size;
    if (keys.interrupted) view().setInt32(interruptFlag, 1, true);
  };
  keys.onInterrupt = () => {
    if (interruptFlag !== 0) view().setInt32(interruptFlag, 1, true);
  };

  const args = [name];
  const encoder = new TextEncoder();
  const wasi = {
    args_sizes_get(countAt, sizeAt) {
      view().setUint32(countAt, args.length, true);
      view().setUint32(sizeAt, args.reduce((n, a) => n + encoder.encode(a).length + 1, 0), true);
      return 0;
    },
    args_get(pointersAt, textAt) {
      for (const [i, arg] of args.entries()) {
        view().setUint32(pointersAt + 4 * i, textAt, true);
        const text = encoder.encode(arg + "\0");
        bytes().set(text, textAt);
        textAt += text.length;
      }
      return 0;
    },
    environ_sizes_get(countAt, sizeAt) {
      view().setUint32(countAt, 0, true);
      view().setUint32(sizeAt, 0, true);
      return 0;
    },
    environ_get() {
      return 0;
    },
    clock_time_get(clock, precision, timeAt) {
      // 0: the time of day; the others: a clock that never goes back.
      const ms = clock === 0 ? Date.now() : performance.now();
      view().setBigUint64(timeAt, BigInt(Math.round(ms * 1000)) * 1000n, true);
      return 0;
    },
    fd_write(fd, iovs, iovCount, writtenAt) {
      // Standard output outside the terminal's dialogue (--help) and
      // standard error: shown in the terminal too.
      if (fd !== 1 && fd !== 2) return wasiBadf;
      let total = 0;
      for (let i = 0; i < iovCount; ++i) {
        const at = view().getUint32(iovs + 8 * i, true);
        const length = view().getUint32(iovs + 8 * i + 4, true);
        terminal.write(bytes().slice(at, at + length));
        total += length;
      }
      view().setUint32(writtenAt, total, true);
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
  // Any other WASI call the C library might make is answered "not here".
  for (const entry of WebAssembly.Module.imports(module)) {
    if (entry.module === "wasi_snapshot_preview1" && !(entry.name in wasi)) {
      wasi[entry.name] = () => wasiNosys;
    }
  }

  const ended = (error) => {
    if (error instanceof Exit) return error.status;
    throw error;
  };

  // The asyncified build. An import that has to wait saves the program's
  // calls (asyncify_start_unwind) and returns; _start then returns too, and
  // once the wait is over the calls are wound up again
  // (asyncify_start_rewind, _start once more) until the import is reached
  // again, which this time gives what the wait brought.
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
    view().setUint32(suspendedCalls, suspendedCalls + 8, true);
    view().setUint32(suspendedCalls + 4, suspendedCalls + suspendedSize, true);
    exports.asyncify_start_unwind(suspendedCalls);
    waiting = value;
    return 0;
  };
  // With JSPI the browser suspends the program itself where an import gives
  // a promise.
  const waits = suspending ? (call) => new WebAssembly.Suspending(call) : suspendable;
  const instance = await WebAssembly.instantiate(module, {
    sortdemo: { read: waits(read), write: waits(write), terminal_width: terminalWidth, begin },
    wasi_snapshot_preview1: wasi,
  });
  memory = instance.exports.memory;
  if (suspending) return WebAssembly.promising(instance.exports._start)().then(() => 0, ended);

  exports = instance.exports;
  try {
    for (;;) {
      exports._start();
      if (waiting === null) return 0;
      exports.asyncify_stop_unwind();
      result = await waiting;
      waiting = null;
      exports.asyncify_start_rewind(suspendedCalls);
    }
  } catch (error) {
    return ended(error);
  }
}
