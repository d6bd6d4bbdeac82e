// The values a lesson chooses for a run: random (the program's own
// generator, as in a terminal), already sorted, reversed, few distinct
// values, almost sorted, or typed by the learner. The page answers the
// program's draws with them (host/host.js). No DOM here.

export const inputKinds = ["random", "sorted", "reversed", "few", "almost"];

// The most distinct values of `few`.
export const fewDistinct = 5;

// A small generator of the page's own (mulberry32), seeded from the run's
// seed, for the kinds that the page makes: one seed gives the same values
// in every browser. Gives numbers from 0 up to 1.
export function generator(seed) {
  const wide = BigInt(seed);
  let state = Number((wide ^ (wide >> 32n)) & 0xffffffffn);
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// `count` values of `kind` from `lowest` to `highest`, drawn with `random`
// (a generator's): null for random, which the program draws itself.
// Sorted and reversed are values drawn at random, put in the order the
// program sorts them into (`order`, "ascending" or "descending") and
// against it; few takes each value from at most five drawn; almost sorted
// is sorted with about one value in ten swapped with one of the next three.
export function valuesOf(kind, count, [lowest, highest], random, order = "ascending") {
  if (kind === "random") return null;
  const below = (n) => Math.floor(random() * n);
  const draw = () => lowest + below(highest - lowest + 1);
  if (kind === "few") {
    const chosen = [];
    while (chosen.length < Math.min(fewDistinct, highest - lowest + 1)) {
      const value = draw();
      if (!chosen.includes(value)) chosen.push(value);
    }
    return Array.from({ length: count }, () => chosen[below(chosen.length)]);
  }
  const values = Array.from({ length: count }, draw).sort((a, b) => a - b);
  if ((kind === "reversed") === (order === "ascending")) values.reverse();
  if (kind === "almost" && count > 1) {
    for (let swaps = Math.max(1, Math.round(count / 10)); swaps > 0; --swaps) {
      const i = below(count - 1);
      const j = Math.min(count - 1, i + 1 + below(3));
      [values[i], values[j]] = [values[j], values[i]];
    }
  }
  return values;
}

// The values typed by the learner (`text`, whole numbers between commas or
// blanks) for `program` (programs.json's: its range and most count):
// `{ values }`, or `{ bad, word }` where they are none (bad "none"), a word
// is no whole number in the program's range ("value") or there are more
// than the program takes ("many").
export function typedValues(text, program) {
  const words = text.split(/[\s,;]+/u).filter((word) => word !== "");
  if (words.length === 0) return { bad: "none", word: text };
  if (words.length > program.most) return { bad: "many", word: text };
  const [lowest, highest] = program.values;
  const values = [];
  for (const word of words) {
    const value = /^[+-]?[0-9]{1,6}$/.test(word) ? Number(word) : NaN;
    if (!(value >= lowest && value <= highest)) return { bad: "value", word };
    values.push(value);
  }
  return { values };
}

// The answers of a run's draws (host/host.js's `values`): `drawing(count,
// seed)` as the run begins to draw `count` values, its generator seeded
// with `seed` (a decimal text), then `chosen(n)` for each draw, which
// gives the next value less the program's lowest, or -1 where the
// program's generator draws it (random, and past the values typed). `input`
// is { kind } or { typed: values }, read as each run begins to draw.
export function answers(input, program) {
  let values = null;
  let next = 0;
  return {
    drawing(count, seed) {
      const { kind, typed } = typeof input === "function" ? input() : input;
      values = typed ?? valuesOf(kind, Math.max(0, count), program.values, generator(seed), program.order);
      next = 0;
    },
    chosen(n) {
      if (values === null || next >= values.length) return -1;
      const value = values[next++] - program.values[0];
      return value >= 0 && value < n ? value : -1;
    },
  };
}
