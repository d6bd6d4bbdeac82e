// The figures of the methods compared, from the runs done, with no page:
// the runs that the fields ask for, each count's median and range, the
// tables' rows, their CSV and the plots' series. The array programs run on
// each kind of values chosen (shared/input.js); a run of a kind is one of
// its own, in its own row, plot and series.
import { csv } from "../shared/csv.js";
import { inputKinds } from "../shared/input.js";

// The four figures of an array run: which sort (of the values drawn, then
// of the values sorted), which counter; `key` names its plot and its series.
export const figures = [
  { sort: "random", counter: "c" },
  { sort: "random", counter: "m" },
  { sort: "sorted", counter: "c" },
  { sort: "sorted", counter: "m" },
].map((figure) => ({ ...figure, key: `${figure.sort}.${figure.counter}` }));

// The runs that the fields ask for (parsed: counts, runs, listCounts, and
// the kinds of values, `inputs`, random with none), in the order they are
// run: each count from the smallest, each kind, each array program in its
// declared order, each run; then the list program's counts, one run each,
// of random values (its passes are its count's alone). `kinds` is
// programKinds (compare/state.js).
export function jobsOf({ counts, runs, listCounts, inputs = ["random"] }, kinds) {
  const jobs = [];
  for (const count of counts) {
    for (const input of inputs) {
      for (const program of kinds.array) {
        for (let run = 1; run <= runs; ++run) jobs.push({ program, count, run, input });
      }
    }
  }
  for (const count of listCounts) jobs.push({ program: kinds.list, count, run: 1, input: "random" });
  return jobs;
}

// The kind of values of a run done: random for one kept before there were kinds.
export const inputOf = (result) => result.input ?? "random";

// A key of each program, count and kind (random's is the key it had before
// there were kinds).
export const groupKey = (program, count, input) => (input === "random" ? `${program} ${count}` : `${program} ${count} ${input}`);

// The median, lowest and highest of some numbers: of an even number, the
// median is the mean of the two middle ones.
export function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  const median = sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
  return { median, lowest: sorted[0], highest: sorted[sorted.length - 1] };
}

// A table's cell: "median (lowest–highest)".
export const spreadText = ({ median, lowest, highest }) => `${median} (${lowest}–${highest})`;

// The runs of each count of a program (of one kind of values), each group
// in the order of its runs.
function groupsOf(results, program, input = "random") {
  const groups = new Map();
  for (const result of results) {
    if (result.program !== program || inputOf(result) !== input) continue;
    if (!groups.has(result.count)) groups.set(result.count, []);
    groups.get(result.count).push(result);
  }
  for (const group of groups.values()) group.sort((a, b) => a.run - b.run);
  return [...groups.entries()].sort(([a], [b]) => a - b);
}

// The rows of the array programs' table: a program (in declared order),
// kind of values (in their order) and count (rising) a row, with its runs
// and the spread of each figure.
export function arrayRows(results, kinds) {
  return kinds.array.flatMap((program) =>
    inputKinds.flatMap((input) =>
      groupsOf(results, program, input).map(([count, runs]) => ({
        key: groupKey(program, count, input),
        program,
        count,
        input,
        runs,
        figures: figures.map(({ sort, counter }) => spread(runs.map((result) => result[sort][counter]))),
      })),
    ),
  );
}

// The rows of the list program's table: a count (rising) a row, with its
// run and its merge passes.
export function listRows(results, kinds) {
  return groupsOf(results, kinds.list).map(([count, runs]) => ({ key: String(count), count, runs, passes: runs[0].passes }));
}

// The array programs' table as CSV, its headers in the page's language
// (`text`): each figure's median, lowest and highest.
export function arrayCsv(rows, text) {
  const figureName = ({ sort, counter }) => text.figure(counter.toUpperCase(), sort);
  const header = [text.program, text.count, text.valuesLabel, text.runs, ...figures.flatMap((figure) => {
    const name = figureName(figure);
    return [text.medianOf(name), text.lowestOf(name), text.highestOf(name)];
  })];
  return csv(
    [
      header,
      ...rows.map((row) => [row.program, row.count, text.valuesKinds[row.input], row.runs.length, ...row.figures.flatMap((f) => [f.median, f.lowest, f.highest])]),
    ],
    text.csv,
  );
}

export function listCsv(rows, text) {
  return csv([[text.count, text.passes], ...rows.map((row) => [row.count, row.passes])], text.csv);
}

// The plots' series: for each kind of values and figure (by plotKey), a
// series an array program, a point a count at its median, with its range.
export function arraySeries(rows, kinds, inputs = ["random"]) {
  return Object.fromEntries(
    inputs.flatMap((input) =>
      figures.map((figure, i) => [
        plotKey(input, figure),
        kinds.array.map((program) => ({
          name: program,
          points: rows
            .filter((row) => row.program === program && row.input === input)
            .map((row) => ({ x: row.count, y: row.figures[i].median, lowest: row.figures[i].lowest, highest: row.figures[i].highest })),
        })),
      ]),
    ),
  );
}

// The key of the plot of a figure for a kind of values (random's is the
// figure's own key).
export const plotKey = (input, figure) => (input === "random" ? figure.key : `${input}.${figure.key}`);

export function listSeries(rows, kinds) {
  return [{ name: kinds.list, points: rows.map((row) => ({ x: row.count, y: row.passes, lowest: row.passes, highest: row.passes })) }];
}
