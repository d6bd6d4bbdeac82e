// The fields of the methods compared: the counts of the array programs, the
// runs a count and the list program's counts, each checked as it is typed.
import { pageTexts } from "../shared/texts.js";

const text = pageTexts();

// At most how many counts and runs (the largest count of each kind is the
// programs' own: programKinds in compare/state.js).
const mostCounts = 60;
const mostRuns = 20;
// What the fields hold at first.
export const defaults = {
  counts: "10 20 30 50 70 100 150 200 300 400 500",
  runs: "5",
  listCounts: "1 2 3 4 7 8 15 16 100 1000 10000 16383 16384 32767",
};


// The counts typed in a field: whole numbers from 1 to `most`, between
// blanks or commas; { counts } in rising order without repeats, or
// { error } saying what is wrong.
export function parseCounts(value, most) {
  const words = value.split(/[\s,;]+/).filter(Boolean);
  if (words.length === 0) return { error: text.noCounts(most) };
  const counts = new Set();
  for (const word of words) {
    if (!/^\d+$/.test(word) || Number(word) < 1 || Number(word) > most) return { error: text.badCount(word, most) };
    counts.add(Number(word));
  }
  if (counts.size > mostCounts) return { error: text.tooManyCounts(mostCounts) };
  return { counts: [...counts].sort((a, b) => a - b) };
}

export function parseRuns(value) {
  const runs = value.trim();
  if (!/^\d+$/.test(runs) || Number(runs) < 1 || Number(runs) > mostRuns) return { error: text.badRuns(value.trim(), mostRuns) };
  return { runs: Number(runs) };
}

// A field of the form with its message: checked as it is typed, and once
// more before a comparison starts.
export class Field {
  constructor(id, check) {
    this.input = document.getElementById(id);
    this.message = document.getElementById(`${id}-message`);
    this.check = check;
    this.input.addEventListener("input", () => this.validate());
  }

  validate() {
    const result = this.check(this.input.value);
    const error = result.error ?? "";
    this.message.textContent = error;
    this.input.setAttribute("aria-invalid", error ? "true" : "false");
    this.input.setCustomValidity(error);
    return result;
  }
}
