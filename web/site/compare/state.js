import { inputKinds } from "../shared/input.js";

// What the methods compared keeps: the runs done, for the browser's tab
// (sessionStorage), so that a stop, a reload, leaving and coming back or the
// language switch lose none of them, and each run's time of day.

// The programs as the build declares them (programs.json): the names of
// those with C and M counters, in their order, and the one with merge
// passes; the most values a count of each kind gives.
export function programKinds(programs) {
  const array = programs.filter((program) => program.kind === "array");
  const list = programs.find((program) => program.kind === "list");
  return {
    array: array.map((program) => program.name),
    list: list?.name ?? null,
    most: { array: Math.min(...array.map((program) => program.most)), list: list?.most ?? 0 },
  };
}

// What is done, kept for the tab.
export const kept = {
  key: "sortdemo-comparison",
  load() {
    try {
      return JSON.parse(sessionStorage.getItem(this.key)) ?? null;
    } catch {
      return null;
    }
  },
  save(state) {
    try {
      sessionStorage.setItem(this.key, JSON.stringify(state));
    } catch {
      // kept in this page only
    }
  },
};

// What the tab keeps: the fields' texts (counts, runs, listCounts), the
// kinds of values chosen (inputs), the axes (log) and the runs done
// (`results`), the array programs' apart from the list program's.
export function stateToKeep(fields, results, kinds) {
  const { counts, runs, listCounts, inputs, log } = fields;
  return {
    counts,
    runs,
    listCounts,
    inputs,
    log,
    array: results.filter((result) => result.program !== kinds.list),
    list: results.filter((result) => result.program === kinds.list),
  };
}

// What the tab kept (`loaded`, kept.load()), as far as it is of the form
// this page keeps (a page of another version may have kept something
// else): the fields' texts, the axes, and the runs whose figures are all
// numbers, of the programs that `kinds` (programKinds) has.
export function keptState(kinds, loaded) {
  if (typeof loaded !== "object" || loaded === null) return {};
  const state = {};
  for (const field of ["counts", "runs", "listCounts"]) if (typeof loaded[field] === "string") state[field] = loaded[field];
  state.log = loaded.log === true;
  if (Array.isArray(loaded.inputs)) {
    const inputs = inputKinds.filter((kind) => loaded.inputs.includes(kind));
    if (inputs.length > 0) state.inputs = inputs;
  }
  const numbers = (...values) => values.every((value) => Number.isSafeInteger(value));
  const known = (result) =>
    typeof result === "object" && result !== null && numbers(result.count, result.run, result.time) &&
    (result.input === undefined || inputKinds.includes(result.input));
  state.array = (Array.isArray(loaded.array) ? loaded.array : []).filter(
    (result) =>
      known(result) && kinds.array.includes(result.program) &&
      numbers(result.random?.c, result.random?.m, result.sorted?.c, result.sorted?.m),
  );
  state.list = (Array.isArray(loaded.list) ? loaded.list : []).filter(
    (result) => known(result) && result.program === kinds.list && numbers(result.passes),
  );
  return state;
}

// A time of day for each run, each a millisecond after the last at least,
// so that no two runs draw the same values.
export class RunClock {
  constructor() {
    this.last = 0;
  }

  seen(time) {
    this.last = Math.max(this.last, time);
  }

  next() {
    this.last = Math.max(Date.now(), this.last + 1);
    return this.last;
  }
}

// The key of a run among the runs done (of random values, the key it had
// before there were kinds).
export const runKey = (program, count, run, input = "random") =>
  input === "random" ? `${program} ${count} ${run}` : `${program} ${count} ${run} ${input}`;
