// What the page's address asks for, and the addresses the page gives (of
// the run on the screen, of another program), as plain functions of the
// query and the programs declared, so that node tests them on tables of
// cases. No DOM here.
import { inputKinds, typedValues } from "../shared/input.js";

// The most a seed can be: the programs' --seed takes 0 to 2^64 - 1.
const mostSeed = 2n ** 64n - 1n;

// `search` (location.search) and the programs of programs.json: the methods
// compared (`?compare`); else the program that `program` names (the first
// declared without one); or, where no program has that name, the name
// asked for; or the race (raceAskedFor). With a program:
// - watch: the watch view open (`watch`, or a `step`);
// - seed: the seed whose values the program draws (null with none;
//   badSeed what was given where it is no whole number from 0 to
//   2^64 - 1, in decimal);
// - input: the values of the run, { kind } (`input`, random by default;
//   badInput an unknown kind) or { typed } (`values`, as typedValues takes
//   them; badValues what typedValues said of them where they are not);
// - count: typed for the learner at the first prompt, as it is (null with
//   none; badCount what was given where it is empty, longer than 40
//   characters or holds a control character); with values, their count
//   (countNotValues a count given beside them that is another);
// - step: the step the watch view is brought to (null with none; badStep
//   what was given where it is no whole number from 1);
// - lang: the page's language, "en" or "ru" (null with none; badLang
//   another).
export function askedFor(search, programs) {
  const address = new URLSearchParams(search);
  const lang = address.get("lang");
  const language = lang === null ? {} : lang === "en" || lang === "ru" ? { lang } : { badLang: lang };
  if (address.has("compare")) return { compare: true, ...language };
  if (address.has("race")) return { ...raceAskedFor(address, programs), ...language };
  const name = address.get("program") ?? programs[0].name;
  const program = programs.find((p) => p.name === name);
  if (!program) return { missing: name, ...language };
  const asked = { program, watch: address.has("watch"), seed: null, input: { kind: "random" }, count: null, step: null, lang: null, ...language };
  const count = address.get("count");
  // (No control character: the count is typed as keys, and one would be a key of its own.)
  if (count !== null && /^[^\x00-\x1f\x7f]{1,40}$/u.test(count)) asked.count = count;
  else if (count !== null) asked.badCount = count;
  valuesAsked(address, program, asked);
  const step = address.get("step");
  if (step !== null && /^0*[1-9][0-9]{0,8}$/.test(step)) {
    asked.step = Number(step);
    asked.watch = true;
  } else if (step !== null) {
    asked.badStep = step;
  }
  return asked;
}

// The seed, the kind of values or the values typed that `address` gives
// for `program` (its range and most count), into `asked` as askedFor says.
function valuesAsked(address, program, asked) {
  const seed = address.get("seed");
  if (seed !== null && /^[0-9]{1,20}$/.test(seed) && BigInt(seed) <= mostSeed) asked.seed = BigInt(seed).toString();
  else if (seed !== null) asked.badSeed = seed;
  const kind = address.get("input");
  if (kind !== null && inputKinds.includes(kind)) asked.input = { kind };
  else if (kind !== null) asked.badInput = kind;
  const values = address.get("values");
  if (values !== null) {
    const typed = typedValues(values, program);
    if (typed.values) {
      asked.input = { typed: typed.values };
      const length = String(typed.values.length);
      if (asked.count !== null && asked.count !== length) asked.countNotValues = asked.count;
      asked.count = length;
    } else {
      asked.badValues = typed;
    }
  }
}

// The count of a race where none is given.
export const raceCount = 20;

// The race (`?race=shellsort,heapsort`): the array programs it names, in
// the order declared (all of them where it names fewer than two; badRace
// the names that are no array program's); their values as a program's
// page takes them (seed, input, values); and the count, a whole number
// from 1 to the least of their most (raceCount with none; badCount what
// was given where it is not).
function raceAskedFor(address, programs) {
  const arrays = programs.filter((program) => program.kind === "array");
  const named = (address.get("race") ?? "").split(",").filter((name) => name !== "");
  const unknown = named.filter((name) => !arrays.some((program) => program.name === name));
  let race = arrays.filter((program) => named.includes(program.name));
  if (race.length < 2) race = arrays;
  const most = Math.min(...race.map((program) => program.most));
  const asked = { race, seed: null, input: { kind: "random" }, count: null, lang: null };
  if (unknown.length > 0) asked.badRace = unknown;
  const count = address.get("count");
  if (count !== null && /^[0-9]{1,6}$/.test(count) && Number(count) >= 1 && Number(count) <= most) asked.count = count;
  else if (count !== null) asked.badCount = count;
  // The values typed: as the least of the programs takes them.
  valuesAsked(address, { values: race[0].values, most }, asked);
  asked.count = Number(asked.count ?? raceCount);
  return asked;
}

// The page's address `href` with each of `changes` set to its value (null:
// taken out), the rest as it was; an empty value is written with no "="
// (`&watch`).
export function addressWithChanges(href, changes) {
  const address = new URL(href);
  for (const [name, value] of Object.entries(changes)) {
    if (value === null) address.searchParams.delete(name);
    else address.searchParams.set(name, value);
  }
  return address.toString().replace(/([?&])(\w+)=(?=&|#|$)/g, "$1$2");
}

// The address of the run on the screen, from the page's `href`: its
// program, the page's language, its values (their kind and seed, or the
// values typed, whose count the page types), the count that drew them, and
// the watch view with the step on view where it is open.
export function runLink(href, { program, lang, input, seed, count, watch, step }) {
  const address = new URL(href);
  address.search = "";
  const query = [`program=${encodeURIComponent(program)}`, `lang=${lang}`];
  if (input.typed) query.push(`values=${input.typed.join(",")}`);
  else if (input.kind !== "random") query.push(`input=${input.kind}`);
  if (!input.typed && seed !== null) query.push(`seed=${seed}`);
  if (!input.typed && count !== null) query.push(`count=${encodeURIComponent(count)}`);
  if (watch) query.push(step > 0 ? `step=${step}` : "watch");
  address.search = `?${query.join("&")}`;
  address.hash = "";
  return address.toString();
}

// The address of another program's page (or of the methods compared, for
// "compare", or of the race, "race"), from the page's `search`: the language and the watch view
// as they are, and the kind of values chosen.
export function programLink(search, name) {
  const address = new URLSearchParams(search);
  const view = name === "compare" || name === "race";
  const query = [view ? name : `program=${encodeURIComponent(name)}`];
  if (address.has("lang")) query.push(`lang=${encodeURIComponent(address.get("lang"))}`);
  if (view) return `?${query.join("&")}`;
  const kind = address.get("input");
  if (kind !== null && inputKinds.includes(kind) && kind !== "random") query.push(`input=${kind}`);
  if (address.has("watch") || address.has("step")) query.push("watch");
  return `?${query.join("&")}`;
}

// The address of the race on the screen: its programs, its values (their
// kind and seed, or the values typed) and its count, in the page's
// language.
export function raceLink(href, { programs, lang, input, seed, count }) {
  const address = new URL(href);
  const query = [`race=${programs.join(",")}`, `lang=${lang}`];
  if (input.typed) query.push(`values=${input.typed.join(",")}`);
  else if (input.kind !== "random") query.push(`input=${input.kind}`);
  if (!input.typed) query.push(`seed=${seed}`, `count=${count}`);
  address.search = `?${query.join("&")}`;
  address.hash = "";
  return address.toString();
}
