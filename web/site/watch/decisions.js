// What the watch view decides, as plain functions of plain data, so that
// node tests them on tables of cases: what a key does, what the view shows
// of the counters, the screen reader's words for the values, the page's
// address with the view open or closed, the groups shaded in a list, and
// which kind of steps the controls name. The view (watch/watch.js) only draws
// and wires what these give. No DOM here.
import { addressWithChanges } from "../page/address.js";

// What `key` does with the focus on a `target` of the view: "button" or
// "box" (Space presses it), "slider" (it takes its arrows, Home, End and
// the page keys), "field" (a text field, which takes every key), or
// "other". Null where the key is the control's own or no key of the
// view's, and with Ctrl, Alt or Meta held, which are the browser's.
export function keyAction(key, target, held = {}) {
  if (held.ctrl || held.alt || held.meta || target === "field") return null;
  const slider = target === "slider";
  const pressable = target === "button" || target === "box";
  const actions = {
    " ": pressable ? null : "playOrPause",
    ArrowRight: slider ? null : "forward",
    ArrowLeft: slider ? null : "back",
    End: slider ? null : "toEnd",
    Home: slider ? null : "toStart",
    PageUp: slider ? null : "passBefore",
    PageDown: slider ? null : "passAfter",
    "+": "faster",
    "=": "faster",
    "-": "slower",
  };
  return actions[key] ?? null;
}

// The counters that the view shows with `step` on view (null before the
// first): an array program's only; as they stand at the step, which at a
// pass's last step are the figures the pass ended with; before any step,
// the last figures handed over (a sort of no step has its figures too).
export function countersShown(steps, step) {
  if (steps.kind !== "array") return null;
  return step ? steps.countersAt(step.n) : steps.passFigures.at(-1) ?? null;
}

// The kind of steps that the view's controls name: the sort's on view, and
// before it begins the program's own ("lists" for the list program).
export const stepsKind = (steps, program) => steps?.kind ?? (program.kind === "list" ? "lists" : "array");

// The screen reader's words for what the view shows: the elements in
// order, or each list of the pass on view with its values.
export function valuesWords(steps, view, shown, text) {
  if (steps.kind === "array") return `${text.watchBars("array")}: ${view.values.join(" ")}`;
  const { sources, targets } = view.ofStep(shown);
  return [...sources, ...targets].map((id) => `${text.listName(id)}: ${view.list(id).values.join(" ")}`).join("; ");
}

// Whether the value at `i` (from 0) of a list is in a shaded group: every
// other group of `group` values, from the second.
export const shaded = (i, group) => Math.floor(i / group) % 2 === 1;

// The page's address `href` with the view open (`watch`, with no value) or
// closed (no `watch`), the rest of it as it was.
export const addressWith = (href, open) => addressWithChanges(href, { watch: open ? "" : null });
