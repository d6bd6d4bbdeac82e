// The method in view: what the watch view draws of the state that the last
// check of the sort's invariant named (watch/steps.js's stateAt), as the
// check reads it. The program names the check and its variables (INVARIANT
// in its sort); this says how each check's variables mark the bars. No DOM
// here: the view (watch/watch.js) draws what this gives.

// Of an array program's state, at the step on view, for elements 1..n:
// - `variables`: each name and value, in the order the check names them;
// - `marks`: an index the check names, as a mark under its bar (those
//   outside 1..n left out), a name for each;
// - `regions`: stretches of elements with what the check says of them:
//   "range" (the part being sorted), "low" and "high" (no greater, no less
//   than the pivot), "heap" (the heap), "done" (in their final places);
// - `chain`: the indices of the chain being sorted, or of the path that
//   the held value went down in the heap, if any, and `picked`, which of
//   them ("chain" or "path");
// - `level`: a value drawn as a line across the bars (the pivot, the
//   value held), if any.
// Null before the first check.
export function arrayMethod(state, n) {
  if (!state) return null;
  const v = state.variables;
  const variables = state.names.map((name) => ({ name, value: v[name] }));
  const inArray = (index) => index >= 1 && index <= n;
  const marks = (...names) => names.filter((name) => inArray(v[name])).map((name) => ({ name, index: v[name] }));
  const stretch = (from, to, kind) => (from <= to ? [{ from: Math.max(from, 1), to: Math.min(to, n), kind }] : []);
  switch (state.invariant) {
    case "chains_in_order": {
      // elements[i] goes into its chain of step h: i, i-h, i-2h, ... down to 1.
      const chain = [];
      for (let index = v.i; index >= 1; index -= v.h) chain.unshift(index);
      return { variables, marks: marks("i", "j"), regions: [], chain, picked: "chain", level: { name: "x", value: v.x } };
    }
    case "partitioned":
      return {
        variables,
        marks: marks("i", "j"),
        regions: [...stretch(v.left, v.right, "range"), ...stretch(v.left, v.i - 1, "low"), ...stretch(v.j + 1, v.right, "high")],
        chain: [],
        picked: null,
        level: { name: "pivot", value: v.pivot },
      };
    case "heap_order_on_path": {
      // From s down to i, each a parent of the next.
      const path = [];
      for (let p = v.i; p >= v.s && p >= 1; p = Math.floor(p / 2)) path.unshift(p);
      return {
        variables,
        marks: marks("s", "i", "j"),
        regions: [...stretch(1, v.last, "heap"), ...stretch(v.last + 1, n, "done")],
        chain: path,
        picked: "path",
        level: null,
      };
    }
    case "min_heap":
      return { variables, marks: [], regions: [...stretch(1, v.last, "heap"), ...stretch(v.last + 1, n, "done")], chain: [], picked: null, level: null };
    case "sorted_tail":
      return { variables, marks: marks("k"), regions: [...stretch(1, v.k, "heap"), ...stretch(v.k + 1, v.n, "done")], chain: [], picked: null, level: null };
    default:
      return { variables, marks: [], regions: [], chain: [], picked: null, level: null };
  }
}

// Of the list program's state: the run length k of the pass on view (each
// working list a series of runs of k values), its pass (1 for k = 1), or,
// after the last merge, the result whole; null before the first check.
export function listsMethod(state) {
  if (!state) return null;
  const variables = state.names.map((name) => ({ name, value: state.variables[name] }));
  const k = state.variables.k;
  if (k === undefined) return { variables, k: state.variables.n, pass: null, result: true };
  return { variables, k, pass: Math.log2(k) + 1, result: false };
}

// The variables as the view lists them: "h = 5, i = 14, j = 9, x = 37".
export const variablesLine = (variables) => variables.map(({ name, value }) => `${name} = ${value}`).join(", ");

// The size in pixels of the font that writes the values on their bars:
// `n` elements, drawn in `places` bars (the cells below the array among
// them) across `width`, `digits` the most characters of one; as large as a
// bar's width allows, up to 12; 0 where they do not fit (more than `most`
// elements, or a font under 8 pixels).
export function valuesFont(n, places, width, digits, most = 40) {
  const size = Math.min(12, Math.floor(width / Math.max(places, 1) / (0.62 * digits)));
  return n <= most && size >= 8 ? size : 0;
}

// What the colours of the method's regions stand for, for the legend: each
// kind that the state on view draws, in the order drawn.
export function legendKinds(method) {
  if (!method) return [];
  const kinds = method.regions.map((region) => region.kind);
  if (method.chain.length > 0) kinds.push(method.picked);
  if (method.level) kinds.push(method.level.name === "pivot" ? "pivot" : "held");
  return [...new Set(kinds)];
}

// Which sort of an array program the step `n` is in, from 1: the second
// (of the values the first has sorted) begins with the second pass.
export const sortOf = (steps, n) => Math.min(steps.passOf(Math.max(n, 1)), 1) + 1;

// What the view says of the step on view (`step`, null before the first;
// `state`, the last check's up to it) in the language of `text`: its
// `position` ("Step 25 of 25 made so far", with the sort of an array
// program), its `words`, which the step that begins the second sort
// starts by saying so, and what a screen reader hears after them,
// `forReader`: on a check's step the state's words, which stand in full
// below the bars; the text of the line lit (`line`, as the source shows
// it), the position, and the counters shown (`counters`), which a
// screen reader would not find beside the words.
export function stepSaid(steps, step, state, text, { line = "", counters = "" } = {}) {
  const shown = step?.n ?? 0;
  const array = steps.kind === "array";
  const sort = array && shown > 0 ? `, ${text.watchSort(sortOf(steps, shown))}` : "";
  const secondBegins = array && step !== null && steps.passStarts[1] === step.n;
  const position = text.watchPosition(shown, steps.count, steps.ended) + sort;
  const checked = step?.access === "check" && state ? `: ${text.methodWords(state)}` : "";
  return {
    position,
    words: step ? [secondBegins ? text.watchSecondSort : "", text.stepWords(step)].filter(Boolean).join(" ") : "",
    forReader: step ? `${checked}${line ? text.watchLineReads(line) : ""}. ${position}.${counters ? ` ${counters}.` : ""}` : "",
  };
}
