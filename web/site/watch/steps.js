// The steps of a watched sort as the program hands them over (each
// stepWords numbers, console/host.h's WatchedStep, as host/program_interface.js
// gives its layout), what the view shows at each of them, and the steps as
// CSV. No DOM here: the watch view (watch/watch.js) draws what this holds.
import { access, accessNames, csvHeader, mostValues, stepWords as wordsPerStep, word } from "../host/program_interface.js";
import { csv } from "../shared/csv.js";

// The fields of a step (Steps.step) under the CSV's names for them.
const csvField = { other_list: "otherList", other_position: "otherPosition" };

// Whether an element's index is one of the n elements (1..n): a cell
// below the array (a sentinel) is drawn apart, left of the elements.
const inArray = (index, n) => index >= 1 && index <= n;

// The places of the bars in a row: a cell below the array that the sort
// named (from `lowest`, the lowest index named, up to 0) each in a place of
// its own at the left, then a place left empty, then elements 1..n.
// Gives how many places there are and the place of each index (from 0).
export function barPlaces(n, lowest) {
  const below = lowest < 1 ? 1 - lowest + 1 : 0;
  return { places: below + n, placeOf: (index) => (index >= 1 ? below + index - 1 : index - lowest) };
}

// Every step made, in order, from step 1; the values that the sort began
// on; where each pass began (the first step after output of the program's:
// of a sort after the values shown, of a merge pass after the lists shown).
export class Steps {
  constructor(kind = "array", values = new Int16Array(0)) {
    this.kind = kind;  // "array" or "lists"
    this.initial = Int16Array.from(values);
    this.words = new Int32Array(wordsPerStep * 1024);
    this.count = 0;
    this.fileNames = [];
    this.fileIndex = new Map();
    this.files = new Uint8Array(1024);
    this.passStarts = [];  // step numbers
    this.ended = false;  // the sort's steps are all here
    this.cut = false;  // the view was closed before the sort ended: the steps after are not kept
    // The array as the steps made so far leave it, and what each write
    // wrote over, so that a step can be taken back.
    this.now = Int16Array.from(values);
    this.before = new Int16Array(1024);
    // The cells below the array that a step named: the lowest index, and
    // each cell's value as the steps made so far leave it. Such a cell
    // holds 0 until a step says otherwise, as every cell of the programs'
    // arrays does when a run begins.
    this.lowest = 1;
    this.nowBelow = new Map();
    // The lists: of each pass (by its index), the lists it takes values
    // from and those it builds, in the order first named.
    this.passLists = [];
    // An array program's C and M counters at the end of each pass (of
    // each sort), by its index: the figures that the program shows.
    this.passFigures = [];
    // The checks of the sort's invariant, the c-th of them (from 0): its
    // step number, checks[c]; what it checks, one of a few
    // ({invariant, holds, names}), checked[checkKinds[c]]; its values,
    // mostValues numbers from checkValues[c * mostValues].
    this.checks = [];
    this.checkKinds = [];
    this.checkValues = new Int32Array(mostValues * 256);
    this.checked = [];
  }

  // The state of the c-th check: its check's name ("chains_in_order"), the
  // check as written, its step, the variables' names in order and the
  // variables by name.
  checkState(c) {
    const { invariant, holds, names } = this.checked[this.checkKinds[c]];
    const at = c * mostValues;
    return { invariant, holds, step: this.checks[c], names, variables: Object.fromEntries(names.map((name, k) => [name, this.checkValues[at + k]])) };
  }

  // The index of the last check up to step `n`, -1 before the first.
  lastCheck(n) {
    let low = 0;
    let high = this.checks.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (this.checks[middle] <= n) low = middle + 1;
      else high = middle;
    }
    return low - 1;
  }

  // The state that the last check up to step `n` named (null before the
  // first): its check's name ("chains_in_order"), the check as written, the
  // step it was made at, and the variables by name.
  stateAt(n) {
    const c = this.lastCheck(n);
    return c < 0 ? null : this.checkState(c);
  }

  // The counters as they stand at step `n`: at the last step of a pass, as
  // the pass left them.
  countersAt(n) {
    const step = this.step(n);
    const ended = this.passEnd(n) === n ? this.passFigures[this.passOf(n)] : undefined;
    return ended ?? { c: step.c, m: step.m };
  }

  // `words`: stepWords numbers a step; `files`: each step's file; `states`:
  // each step's check state as the program gave it ({holds, names,
  // values}), or null.
  add(words, files, states = []) {
    const count = files.length;
    while (this.count + count > this.files.length) this.grow();
    this.words.set(words.subarray(0, count * wordsPerStep), this.count * wordsPerStep);
    for (let i = 0; i < count; ++i) {
      const n = this.count + i;
      if (!this.fileIndex.has(files[i])) {
        this.fileIndex.set(files[i], this.fileNames.length);
        this.fileNames.push(files[i]);
      }
      this.files[n] = this.fileIndex.get(files[i]);
      const at = n * wordsPerStep;
      const made = this.words[at + word.access];
      const where = this.words[at + word.list_or_index];
      if (made === access.check && states[i]) {
        const { holds, names, values } = states[i];
        let kind = this.checked.findIndex((checked) => checked.holds === holds);
        if (kind < 0) kind = this.checked.push({ invariant: holds.slice(0, holds.indexOf("(")), holds, names }) - 1;
        const c = this.checks.length;
        if ((c + 1) * mostValues > this.checkValues.length) {
          const more = new Int32Array(this.checkValues.length * 2);
          more.set(this.checkValues);
          this.checkValues = more;
        }
        this.checkValues.set(values.length > mostValues ? values.slice(0, mostValues) : values, c * mostValues);
        this.checks.push(n + 1);
        this.checkKinds.push(kind);
      }
      if ((made === access.read || made === access.write) && where < this.lowest) this.lowest = where;
      if (made === access.write && inArray(where, this.now.length)) {
        this.before[n] = this.now[where - 1];
        this.now[where - 1] = this.words[at + word.value];
      } else if (made === access.write && where < 1) {
        this.before[n] = this.nowBelow.get(where) ?? 0;
        this.nowBelow.set(where, this.words[at + word.value]);
      } else if (made === access.copy) {
        const from = this.words[at + word.c_or_from_list];
        const lists = this.listsOfPass(this.passOf(n + 1));
        if (!lists.targets.includes(where)) lists.targets.push(where);
        if (!lists.sources.includes(from)) lists.sources.push(from);
      }
    }
    this.count += count;
  }

  grow() {
    const words = new Int32Array(this.words.length * 2);
    words.set(this.words);
    this.words = words;
    for (const column of ["files", "before"]) {
      const longer = new this[column].constructor(this[column].length * 2);
      longer.set(this[column]);
      this[column] = longer;
    }
  }

  // The step about to be made, `next`, begins a pass.
  passBegins(next) {
    if (this.passStarts.at(-1) !== next) this.passStarts.push(next);
  }

  // The index of the pass that step `n` is in (0 for the first).
  passOf(n) {
    let low = 0;
    let high = this.passStarts.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (this.passStarts[middle] <= n) low = middle + 1;
      else high = middle;
    }
    return Math.max(0, low - 1);
  }

  // The number of the pass (or the sort) that step `n` belongs to, from
  // 1: how many passes began up to it.
  passNumber(n) {
    const pass = this.passOf(n);
    return this.passStarts[pass] !== undefined && this.passStarts[pass] <= n ? pass + 1 : 0;
  }

  // The first step of pass `pass` (by its index): step 1 before any pass
  // began.
  passStart(pass) {
    return this.passStarts[pass] ?? 1;
  }

  // The last step of the pass that step `n` is in, once it is known.
  passEnd(n) {
    const next = this.passStarts[this.passOf(n) + 1];
    if (next !== undefined) return next - 1;
    return this.ended ? this.count : null;
  }

  listsOfPass(pass) {
    while (this.passLists.length <= pass) this.passLists.push({ sources: [], targets: [] });
    return this.passLists[pass];
  }

  // Step `n` (from 1) as its fields.
  step(n) {
    const at = (n - 1) * wordsPerStep;
    const w = (field) => this.words[at + word[field]];
    const made = accessNames[w("access")];
    const c = made === "check" ? this.lastCheck(n) : -1;
    const state = c >= 0 && this.checks[c] === n ? this.checkState(c) : null;
    const step = {
      n,
      access: made,
      file: this.fileNames[this.files[n - 1]],
      line: w("line"),
      value: w("value"),
      invariant: state?.invariant ?? "",
      state: state ? state.names.map((name) => `${name}=${state.variables[name]}`).join(" ") : "",
    };
    if (this.kind === "array") return { ...step, index: w("list_or_index"), c: w("c_or_from_list"), m: w("m_or_from_position") };
    return { ...step, list: w("list_or_index"), position: w("position"), otherList: w("c_or_from_list"), otherPosition: w("m_or_from_position") };
  }

  // Every step so far as CSV, after its header row: each column the step's
  // field of that name, "step" its number.
  // As CSV in a spreadsheet's `format` (shared/csv.js), the columns of the
  // program's own (console/host.h), which the steps build writes.
  csv(format) {
    const columns = csvHeader[this.kind].split(",");
    const rows = [columns];
    for (let n = 1; n <= this.count; ++n) {
      const s = { ...this.step(n), step: n, sort: this.passNumber(n), pass: this.passNumber(n) };
      rows.push(columns.map((column) => s[csvField[column] ?? column]));
    }
    return csv(rows, format);
  }
}

// The elements as they stand after step `shown`, moved there a step at a
// time from where they stood: forward by each write, back by what it wrote
// over.
export class ArrayView {
  constructor(steps) {
    this.steps = steps;
    this.values = Int16Array.from(steps.initial);
    this.below = new Map();  // of the cells below the array: as in Steps
    this.shown = 0;
  }

  // The value of the cell at `index`, an element or a cell below them.
  valueAt(index) {
    return index >= 1 ? this.values[index - 1] : this.below.get(index) ?? 0;
  }

  moveTo(target) {
    const { words, before } = this.steps;
    const n = this.values.length;
    const put = (at, value) => {
      if (words[at + word.access] !== access.write) return;
      const index = words[at + word.list_or_index];
      if (inArray(index, n)) this.values[index - 1] = value;
      else if (index < 1) this.below.set(index, value);
    };
    for (; this.shown < target; ++this.shown) {
      const at = this.shown * wordsPerStep;
      put(at, words[at + word.value]);
    }
    for (; this.shown > target; --this.shown) {
      const at = (this.shown - 1) * wordsPerStep;
      put(at, before[this.shown - 1]);
    }
  }
}

// The lists as they stand after step `shown`: each list's values in list
// order, and which of them have been copied on (taken).
export class ListsView {
  constructor(steps) {
    this.steps = steps;
    this.lists = new Map([[0, { values: Array.from(steps.initial), taken: Array(steps.initial.length).fill(false) }]]);
    this.shown = 0;
  }

  list(id) {
    if (!this.lists.has(id)) this.lists.set(id, { values: [], taken: [] });
    return this.lists.get(id);
  }

  moveTo(target) {
    const w = this.steps.words;
    // A copy: onto the end of one list, from a place of another.
    const copied = (at, taken) => {
      const onto = this.list(w[at + word.list_or_index]);
      this.list(w[at + word.c_or_from_list]).taken[w[at + word.m_or_from_position] - 1] = taken;
      return onto;
    };
    for (; this.shown < target; ++this.shown) {
      const at = this.shown * wordsPerStep;
      if (w[at + word.access] !== access.copy) continue;
      const onto = copied(at, true);
      onto.values.push(w[at + word.value]);
      onto.taken.push(false);
    }
    for (; this.shown > target; --this.shown) {
      const at = (this.shown - 1) * wordsPerStep;
      if (w[at + word.access] !== access.copy) continue;
      const onto = copied(at, false);
      onto.values.pop();
      onto.taken.pop();
    }
  }

  // The lists of the pass that step `n` is in, to show: those it takes
  // from, then those it builds; the run length of its groups (the split
  // deals single values, each merge pass doubles the runs it merges).
  ofStep(n) {
    const pass = this.steps.passOf(Math.max(n, 1));
    const { sources, targets } = this.steps.listsOfPass(pass);
    // By number, whichever list the pass happened to name first.
    const inOrder = (lists) => [...lists].sort((a, b) => a - b);
    return { sources: sources.length > 0 ? inOrder(sources) : [0], targets: inOrder(targets), group: 2 ** Math.max(0, pass - 1) };
  }
}

// The box of bar i (from 0) in a row of bars `bar` wide from `left`, whose
// bottom is at `bottom` and whose tallest (the value `most`) is `room`
// high: at least a pixel high, a pixel apart where there is room for the
// gap, and at least `thinnest` wide.
export function barBox(i, value, { left, bar, bottom, room, most }, thinnest = 0.5) {
  const h = Math.max(1, (value / most) * room);
  return { x: left + i * bar, y: bottom - h, w: Math.max(bar - (bar > 3 ? 1 : 0), thinnest), h };
}

// The values that a bar's height stands for: 0 up to the largest value
// there is, at least 1.
export function highest(values) {
  let most = 1;
  for (const value of values) if (value > most) most = value;
  return most;
}
