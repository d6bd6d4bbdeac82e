// The CSVs of the methods compared and of the steps watched, opened in a
// real spreadsheet: LibreOffice
// Calc, headless, reads each language's file as a spreadsheet of that
// language does (its separator, its decimal mark, its language for
// numbers) and writes it out as a sheet, whose cells are read back: every
// header text as the page wrote it, every figure a number.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";
const { arrayCsv, arrayRows, listCsv, listRows } = await siteModule("compare/figures.js");
const { programKinds } = await siteModule("compare/state.js");
const { textsIn } = await siteModule("shared/texts.js");
const { Steps } = await siteModule("watch/steps.js");
const { accessNames } = await siteModule("host/program_interface.js");
const { handed } = await import("./handed_steps.mjs");

const kinds = programKinds([
  { name: "heapsort", kind: "array", most: 500 },
  { name: "listsort", kind: "list", most: 32767 },
]);
const run = (count, number, [rc, rm, sc, sm]) => ({
  program: "heapsort", count, run: number, time: number, random: { c: rc, m: rm }, sorted: { c: sc, m: sm },
});
// Two runs of 10 values, so that two medians fall between whole numbers.
const results = [run(10, 1, [30, 20, 25, 12]), run(10, 2, [31, 23, 25, 12]), run(500, 1, [9000, 4500, 9500, 4600])];
const passes = [{ program: "listsort", count: 32767, run: 1, time: 9, passes: 14 }];

// How a spreadsheet of each language reads a CSV: LibreOffice's CSV filter
// options (separator, quote and character set as character codes, the
// first line, no column formats, the language that reads the numbers).
const spreadsheets = { en: "CSV:44,34,76,1,,1033", ru: "CSV:59,34,76,1,,1049" };

// The cells of a flat OpenDocument sheet, row by row: a number as a
// number, a text as its text.
function cellsOf(sheet) {
  const rows = [];
  for (const [, row] of sheet.matchAll(/<table:table-row[^>]*>([\s\S]*?)<\/table:table-row>/g)) {
    const cells = [];
    for (const [, attributes, , content] of row.matchAll(/<table:table-cell([^>]*?)(\/>|>([\s\S]*?)<\/table:table-cell>)/g)) {
      // Equal cells side by side are written once, with their number.
      const times = Number(/table:number-columns-repeated="(\d+)"/.exec(attributes)?.[1] ?? 1);
      let cell = null;
      if (/office:value-type="float"/.test(attributes)) cell = Number(/office:value="([^"]*)"/.exec(attributes)[1]);
      else if (content) cell = [...content.matchAll(/<text:p>([^<]*)<\/text:p>/g)].map((m) => m[1]).join("\n");
      if (cell !== null) cells.push(...Array(times).fill(cell));
    }
    if (cells.length > 0) rows.push(cells);
  }
  return rows;
}

function opened(csv, language) {
  const folder = mkdtempSync(join(tmpdir(), "sortdemo-csv-"));
  try {
    writeFileSync(join(folder, "figures.csv"), csv);
    execFileSync(process.env.SORTDEMO_SOFFICE ?? "soffice", [
      `-env:UserInstallation=${pathToFileURL(join(folder, "profile")).href}`,
      "--headless", "--convert-to", "fods", `--infilter=${spreadsheets[language]}`, "--outdir", folder,
      join(folder, "figures.csv"),
    ], { stdio: "ignore", timeout: 120000 });
    return cellsOf(readFileSync(join(folder, "figures.fods"), "utf8"));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const figures = [
  ["heapsort", 10, "random", 2, 30.5, 30, 31, 21.5, 20, 23, 25, 25, 25, 12, 12, 12],
  ["heapsort", 500, "random", 1, 9000, 9000, 9000, 4500, 4500, 4500, 9500, 9500, 9500, 4600, 4600, 4600],
];

for (const [language, header, listHeader] of [
  ["en", ["Program", "Count", "Values", "Runs", "C, values drawn: median", "C, values drawn: lowest", "C, values drawn: highest"], ["Count", "Merge passes"]],
  ["ru", ["Программа", "Количество", "Значения", "Запуски", "C, исходный массив: медиана", "C, исходный массив: наименьшее", "C, исходный массив: наибольшее"], ["Количество", "Проходы слияния"]],
]) {
  test(`the ${language} CSV in a spreadsheet of that language: the headers as written, every figure a number`, () => {
    const text = textsIn(language);
    const sheet = opened(arrayCsv(arrayRows(results, kinds), text), language);
    assert.equal(sheet[0].length, 16);
    assert.deepEqual(sheet[0].slice(0, 7), header);
    assert.match(sheet[0][15], language === "en" ? /^M, values sorted: highest$/ : /^M, отсортированный массив: наибольшее$/);
    assert.deepEqual(sheet.slice(1), figures.map((row) => row.map((cell) => (cell === "random" ? text.valuesKinds.random : cell))));
    assert.deepEqual(opened(listCsv(listRows(passes, kinds), text), language), [listHeader, [32767, 14]]);
  });
}

// Steps as the watch view downloads them: a few of an array's sorts, with
// a check whose state holds blanks and "=", and a few of lists'.
function watchedSteps() {
  const at = (name) => accessNames.indexOf(name);
  const array = new Steps("array", [30, 10]);
  array.passBegins(1);
  array.add(...handed([at("read"), 7, 1, 0, 30, 0, 0, "heap_sort.cc"], [at("write"), 7, 2, 0, 10, 1, 1, "heap_sort.cc"]));
  array.passBegins(3);
  array.add(...handed([at("check"), 49, 0, 0, 0, 2, 5, "heap_sort.cc", { holds: "min_heap(elements, last)", names: ["last"], values: [2] }]));
  const lists = new Steps("lists", [20, 10]);
  lists.passBegins(1);
  lists.add(...handed([at("copy"), 120, 1, 1, 20, 0, 1, "number_list.cc"]));
  lists.passBegins(2);
  lists.add(...handed([at("compare"), 64, 2, 1, 10, 1, 1, "number_list.cc"]));
  return { array, lists };
}

for (const language of ["en", "ru"]) {
  test(`the steps' CSV in a spreadsheet of the ${language} language: its header as written, every number a number`, () => {
    const { array, lists } = watchedSteps();
    const format = textsIn(language).csv;
    assert.deepEqual(opened(array.csv(format), language), [
      ["step", "sort", "file", "line", "access", "index", "value", "c", "m", "invariant", "state"],
      [1, 1, "heap_sort.cc", 7, "read", 1, 30, 0, 0],
      [2, 1, "heap_sort.cc", 7, "write", 2, 10, 1, 1],
      [3, 2, "heap_sort.cc", 49, "check", 0, 0, 2, 5, "min_heap", "last=2"],
    ]);
    assert.deepEqual(opened(lists.csv(format), language), [
      ["step", "pass", "file", "line", "access", "list", "position", "value", "other_list", "other_position", "invariant", "state"],
      [1, 1, "number_list.cc", 120, "copy", 1, 1, 20, 0, 1],
      [2, 2, "number_list.cc", 64, "compare", 2, 1, 10, 1, 1],
    ]);
  });
}
