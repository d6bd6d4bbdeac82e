// What the page's address asks for, in node: the methods compared, a
// program and its watch view, a name that no program has.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { addressWithChanges, askedFor, programLink, raceCount, raceLink, runLink } = await siteModule("page/address.js");

test("the address asks for the methods compared, a program with or without its watch view, its seed and its count, or a name no program has", () => {
  const programs = [{ name: "zsort", values: [0, 99], most: 500 }, { name: "asort", values: [10, 99], most: 4 }];
  // What a program's page asks for where the address says nothing more.
  const z = { program: programs[0], watch: false, seed: null, input: { kind: "random" }, count: null, step: null, lang: null };
  const a = { ...z, program: programs[1] };
  const cases = [
    ["", z],
    ["?program=asort", a],
    ["?program=asort&watch", { ...a, watch: true }],
    ["?watch", { ...z, watch: true }],
    ["?watch=&program=zsort", { ...z, watch: true }],
    ["?program=asort&seed=7", { ...a, seed: "7" }],
    ["?seed=007&watch", { ...z, watch: true, seed: "7" }],
    ["?seed=0", { ...z, seed: "0" }],
    ["?seed=18446744073709551615", { ...z, seed: "18446744073709551615" }],
    ["?seed=18446744073709551616", { ...z, badSeed: "18446744073709551616" }],
    ["?seed=-1", { ...z, badSeed: "-1" }],
    ["?seed=1e3", { ...z, badSeed: "1e3" }],
    ["?seed=", { ...z, badSeed: "" }],
    ["?seed=%207", { ...z, badSeed: " 7" }],
    ["?count=20&seed=3", { ...z, seed: "3", count: "20" }],
    ["?count=abc", { ...z, count: "abc" }],  // typed as is: the program says what it says
    ["?count=%2420", { ...z, count: "$20" }],
    ["?count=", { ...z, badCount: "" }],
    ["?count=1%0A2", { ...z, badCount: "1\n2" }],
    [`?count=${"9".repeat(41)}`, { ...z, badCount: "9".repeat(41) }],
    ["?compare", { compare: true }],
    ["?compare&program=asort", { compare: true }],
    ["?compare&lang=ru", { compare: true, lang: "ru" }],
    ["?program=nosort", { missing: "nosort" }],
    ["?program=nosort&lang=en", { missing: "nosort", lang: "en" }],
    ["?program=", { missing: "" }],
  ];
  for (const [search, asked] of cases) assert.deepEqual(askedFor(search, programs), asked, search || "no query");
});

test("the address names the values, a step and the language; what it gets wrong is said and changes nothing else", () => {
  const programs = [{ name: "zsort", values: [0, 99], most: 500 }, { name: "asort", values: [10, 99], most: 4 }];
  const z = { program: programs[0], watch: false, seed: null, input: { kind: "random" }, count: null, step: null, lang: null };
  const a = { ...z, program: programs[1] };
  const cases = [
    ["?input=reversed&seed=5", { ...z, input: { kind: "reversed" }, seed: "5" }],
    ...["random", "sorted", "few", "almost"].map((kind) => [`?input=${kind}`, { ...z, input: { kind } }]),
    ["?input=shuffled", { ...z, badInput: "shuffled" }],
    ["?input=", { ...z, badInput: "" }],
    ["?values=12,5,40", { ...z, input: { typed: [12, 5, 40] }, count: "3" }],
    ["?values=12%205%20%2B40&count=3", { ...z, input: { typed: [12, 5, 40] }, count: "3" }],
    ["?values=12,5&count=9", { ...z, input: { typed: [12, 5] }, count: "2", countNotValues: "9" }],
    ["?values=0,99", { ...z, input: { typed: [0, 99] }, count: "2" }],
    ["?values=12,x,40", { ...z, badValues: { bad: "value", word: "x" } }],
    ["?values=12,100", { ...z, badValues: { bad: "value", word: "100" } }],
    ["?values=1.5", { ...z, badValues: { bad: "value", word: "1.5" } }],
    ["?values=", { ...z, badValues: { bad: "none", word: "" } }],
    ["?program=asort&values=9", { ...a, badValues: { bad: "value", word: "9" } }],
    ["?program=asort&values=10,11,12,13,14", { ...a, badValues: { bad: "many", word: "10,11,12,13,14" } }],
    ["?program=asort&values=10,11,12,13&input=sorted", { ...a, input: { typed: [10, 11, 12, 13] }, count: "4" }],
    ["?step=40", { ...z, watch: true, step: 40 }],
    ["?step=007&watch", { ...z, watch: true, step: 7 }],
    ...["0", "-3", "4.5", "", "9999999999"].map((step) => [`?step=${step}`, { ...z, badStep: step }]),
    ["?lang=ru", { ...z, lang: "ru" }],
    ["?lang=en&program=asort", { ...a, lang: "en" }],
    ["?lang=de", { ...z, badLang: "de" }],
  ];
  for (const [search, asked] of cases) assert.deepEqual(askedFor(search, programs), asked, search);
});

test("the link to the run on the screen holds what shows it again; the program links keep the view and the language", () => {
  const page = "https://example.org/sorting/?program=zsort&seed=1#top";
  const run = { program: "zsort", lang: "en", input: { kind: "random" }, seed: "42", count: "12", watch: false, step: 0 };
  const links = [
    [run, "https://example.org/sorting/?program=zsort&lang=en&seed=42&count=12"],
    [{ ...run, lang: "ru", input: { kind: "few" }, watch: true, step: 40 }, "https://example.org/sorting/?program=zsort&lang=ru&input=few&seed=42&count=12&step=40"],
    [{ ...run, watch: true }, "https://example.org/sorting/?program=zsort&lang=en&seed=42&count=12&watch"],
    [{ ...run, input: { typed: [12, 5, 40] }, count: "3" }, "https://example.org/sorting/?program=zsort&lang=en&values=12,5,40"],
    [{ ...run, count: null }, "https://example.org/sorting/?program=zsort&lang=en&seed=42"],
  ];
  for (const [shown, link] of links) {
    assert.equal(runLink(page, shown), link);
    // Opened, the link asks for that run.
    const asked = askedFor(new URL(link).search, [{ name: "zsort", values: [0, 99], most: 500 }]);
    assert.deepEqual([asked.input, asked.seed, asked.count, asked.watch, asked.step ?? 0, asked.lang], [
      shown.input, shown.input.typed ? null : shown.seed, shown.count, shown.watch, shown.step, shown.lang]);
  }
  const others = [
    ["?program=zsort&lang=ru&watch&seed=3", "asort", "?program=asort&lang=ru&watch"],
    ["?program=zsort&step=40&input=reversed&values=1", "asort", "?program=asort&input=reversed&watch"],
    ["?program=zsort&input=bogus", "asort", "?program=asort"],
    ["", "asort", "?program=asort"],
    ["?lang=en&watch", "compare", "?compare&lang=en"],
    ["?lang=ru&program=zsort&input=few", "race", "?race&lang=ru"],
  ];
  for (const [search, name, link] of others) assert.equal(programLink(search, name), link, `${search} to ${name}`);
});

test("the race: the array programs it names, two at least, on the values and the count the address gives", () => {
  const [shell, quick, heap, list] = [
    { name: "shellsort", kind: "array", values: [0, 99], most: 500 },
    { name: "quicksort", kind: "array", values: [0, 99], most: 300 },
    { name: "heapsort", kind: "array", values: [0, 99], most: 500 },
    { name: "listsort", kind: "list", values: [10, 99], most: 32767 },
  ];
  const programs = [shell, quick, heap, list];
  const all = { race: [shell, quick, heap], seed: null, input: { kind: "random" }, count: raceCount, lang: null };
  const cases = [
    ["?race", all],
    ["?race=heapsort,shellsort", { ...all, race: [shell, heap] }],
    ["?race=heapsort", all],
    ["?race=heapsort,listsort,bogosort", { ...all, badRace: ["listsort", "bogosort"] }],
    ["?race=shellsort,quicksort&input=reversed&seed=5&count=300", { ...all, race: [shell, quick], input: { kind: "reversed" }, seed: "5", count: 300 }],
    ["?race=shellsort,quicksort&count=301", { ...all, race: [shell, quick], badCount: "301" }],
    ["?race&count=0", { ...all, badCount: "0" }],
    ["?race&count=x", { ...all, badCount: "x" }],
    ["?race&values=3,1,2", { ...all, input: { typed: [3, 1, 2] }, count: 3 }],
    ["?race&values=3,100", { ...all, badValues: { bad: "value", word: "100" } }],
    ["?race&input=odd&seed=x&lang=ru", { ...all, badInput: "odd", badSeed: "x", lang: "ru" }],
  ];
  for (const [search, asked] of cases) assert.deepEqual(askedFor(search, programs), asked, search);
  const link = raceLink("https://example.org/s/?race#x", { programs: ["shellsort", "heapsort"], lang: "en", input: { kind: "few" }, seed: "9", count: 30 });
  assert.equal(link, "https://example.org/s/?race=shellsort,heapsort&lang=en&input=few&seed=9&count=30");
  const again = askedFor(new URL(link).search, programs);
  assert.deepEqual([again.race, again.input, again.seed, again.count], [[shell, heap], { kind: "few" }, "9", 30]);
  assert.equal(raceLink("https://example.org/s/", { programs: ["shellsort", "heapsort"], lang: "ru", input: { typed: [5, 4] }, seed: "9", count: 2 }),
    "https://example.org/s/?race=shellsort,heapsort&lang=ru&values=5,4");
});

test("the page's address changed: each name set or taken out, the rest as it was, an empty value with no equals sign", () => {
  const cases = [
    ["http://h/?program=shellsort&watch", { input: "few" }, "http://h/?program=shellsort&watch&input=few"],
    ["http://h/?program=shellsort&input=few&seed=3", { input: null, values: "1,2" }, "http://h/?program=shellsort&seed=3&values=1%2C2"],
    ["http://h/?lang=en&watch#top", { lang: "ru" }, "http://h/?lang=ru&watch#top"],
    ["http://h/?program=heapsort", { watch: "" }, "http://h/?program=heapsort&watch"],
    ["http://h/", { missing: null }, "http://h/"],
  ];
  for (const [href, changes, address] of cases) {
    assert.equal(addressWithChanges(href, changes), address, JSON.stringify(changes));
  }
  // The values set so read back as they were given.
  const typed = addressWithChanges("http://h/?program=shellsort", { values: "12,5,40" });
  assert.deepEqual(askedFor(new URL(typed).search, [{ name: "shellsort", values: [0, 99], most: 500 }]).input, { typed: [12, 5, 40] });
});
