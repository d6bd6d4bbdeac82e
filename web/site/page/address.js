// What the page's address asks for, as a plain function of its query and
// the programs declared, so that node tests it on a table of cases. No DOM
// here.

// The most a seed can be: the programs' --seed takes 0 to 2^64 - 1.
const mostSeed = 2n ** 64n - 1n;

// `search` (location.search) and the programs of programs.json: the methods
// compared (`?compare`); else the program that `program` names (the first
// declared without one), with the watch view open where `watch` is there,
// and the values of the seed that `seed` gives (null with none; `badSeed`
// what was given where it is no whole number from 0 to 2^64 - 1, in
// decimal), and the count that `count` types for the learner at the first
// prompt, as it is (null with none; `badCount` what was given where it is
// empty, longer than 40 characters or holds a control character); or,
// where no program has that name, the name asked for.
export function askedFor(search, programs) {
  const address = new URLSearchParams(search);
  if (address.has("compare")) return { compare: true };
  const name = address.get("program") ?? programs[0].name;
  const program = programs.find((p) => p.name === name);
  if (!program) return { missing: name };
  const asked = { program, watch: address.has("watch"), seed: null, count: null };
  const seed = address.get("seed");
  if (seed !== null && /^[0-9]{1,20}$/.test(seed) && BigInt(seed) <= mostSeed) asked.seed = BigInt(seed).toString();
  else if (seed !== null) asked.badSeed = seed;
  const count = address.get("count");
  // (No control character: the count is typed as keys, and one would be a key of its own.)
  if (count !== null && /^[^\x00-\x1f\x7f]{1,40}$/u.test(count)) asked.count = count;
  else if (count !== null) asked.badCount = count;
  return asked;
}
