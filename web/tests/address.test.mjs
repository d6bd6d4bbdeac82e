// What the page's address asks for, in node: the methods compared, a
// program and its watch view, a name that no program has.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { askedFor } = await siteModule("page/address.js");

test("the address asks for the methods compared, a program with or without its watch view, its seed and its count, or a name no program has", () => {
  const programs = [{ name: "zsort" }, { name: "asort" }];
  const cases = [
    ["", { program: programs[0], watch: false, seed: null, count: null }],
    ["?program=asort", { program: programs[1], watch: false, seed: null, count: null }],
    ["?program=asort&watch", { program: programs[1], watch: true, seed: null, count: null }],
    ["?watch", { program: programs[0], watch: true, seed: null, count: null }],
    ["?watch=&program=zsort", { program: programs[0], watch: true, seed: null, count: null }],
    ["?program=asort&seed=7", { program: programs[1], watch: false, seed: "7", count: null }],
    ["?seed=007&watch", { program: programs[0], watch: true, seed: "7", count: null }],
    ["?seed=0", { program: programs[0], watch: false, seed: "0", count: null }],
    ["?seed=18446744073709551615", { program: programs[0], watch: false, seed: "18446744073709551615", count: null }],
    ["?seed=18446744073709551616", { program: programs[0], watch: false, seed: null, count: null, badSeed: "18446744073709551616" }],
    ["?seed=-1", { program: programs[0], watch: false, seed: null, count: null, badSeed: "-1" }],
    ["?seed=1e3", { program: programs[0], watch: false, seed: null, count: null, badSeed: "1e3" }],
    ["?seed=", { program: programs[0], watch: false, seed: null, count: null, badSeed: "" }],
    ["?seed=%207", { program: programs[0], watch: false, seed: null, count: null, badSeed: " 7" }],
    ["?count=20&seed=3", { program: programs[0], watch: false, seed: "3", count: "20" }],
    ["?count=abc", { program: programs[0], watch: false, seed: null, count: "abc" }],  // typed as is: the program says what it says
    ["?count=%2420", { program: programs[0], watch: false, seed: null, count: "$20" }],
    ["?count=", { program: programs[0], watch: false, seed: null, count: null, badCount: "" }],
    ["?count=1%0A2", { program: programs[0], watch: false, seed: null, count: null, badCount: "1\n2" }],
    [`?count=${"9".repeat(41)}`, { program: programs[0], watch: false, seed: null, count: null, badCount: "9".repeat(41) }],
    ["?compare", { compare: true }],
    ["?compare&program=asort", { compare: true }],
    ["?program=nosort", { missing: "nosort" }],
    ["?program=", { missing: "" }],
  ];
  for (const [search, asked] of cases) assert.deepEqual(askedFor(search, programs), asked, search || "no query");
});
