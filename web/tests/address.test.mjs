// What the page's address asks for, in node: the methods compared, a
// program and its watch view, a name that no program has.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { askedFor } = await siteModule("page/address.js");

test("the address asks for the methods compared, a program with or without its watch view and its seed, or a name no program has", () => {
  const programs = [{ name: "zsort" }, { name: "asort" }];
  const cases = [
    ["", { program: programs[0], watch: false, seed: null }],
    ["?program=asort", { program: programs[1], watch: false, seed: null }],
    ["?program=asort&watch", { program: programs[1], watch: true, seed: null }],
    ["?watch", { program: programs[0], watch: true, seed: null }],
    ["?watch=&program=zsort", { program: programs[0], watch: true, seed: null }],
    ["?program=asort&seed=7", { program: programs[1], watch: false, seed: "7" }],
    ["?seed=007&watch", { program: programs[0], watch: true, seed: "7" }],
    ["?seed=0", { program: programs[0], watch: false, seed: "0" }],
    ["?seed=18446744073709551615", { program: programs[0], watch: false, seed: "18446744073709551615" }],
    ["?seed=18446744073709551616", { program: programs[0], watch: false, seed: null, badSeed: "18446744073709551616" }],
    ["?seed=-1", { program: programs[0], watch: false, seed: null, badSeed: "-1" }],
    ["?seed=1e3", { program: programs[0], watch: false, seed: null, badSeed: "1e3" }],
    ["?seed=", { program: programs[0], watch: false, seed: null, badSeed: "" }],
    ["?seed=%207", { program: programs[0], watch: false, seed: null, badSeed: " 7" }],
    ["?compare", { compare: true }],
    ["?compare&program=asort", { compare: true }],
    ["?program=nosort", { missing: "nosort" }],
    ["?program=", { missing: "" }],
  ];
  for (const [search, asked] of cases) assert.deepEqual(askedFor(search, programs), asked, search || "no query");
});
