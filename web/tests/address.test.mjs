// What the page's address asks for, in node: the methods compared, a
// program and its watch view, a name that no program has.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { askedFor } = await siteModule("page/address.js");

test("the address asks for the methods compared, a program with or without its watch view, or a name no program has", () => {
  const programs = [{ name: "zsort" }, { name: "asort" }];
  const cases = [
    ["", { program: programs[0], watch: false }],
    ["?program=asort", { program: programs[1], watch: false }],
    ["?program=asort&watch", { program: programs[1], watch: true }],
    ["?watch", { program: programs[0], watch: true }],
    ["?watch=&program=zsort", { program: programs[0], watch: true }],
    ["?compare", { compare: true }],
    ["?compare&program=asort", { compare: true }],
    ["?program=nosort", { missing: "nosort" }],
    ["?program=", { missing: "" }],
  ];
  for (const [search, asked] of cases) assert.deepEqual(askedFor(search, programs), asked, search || "no query");
});
