// The page's choice of language, in node: shared/texts.js's languageOf, and the
// copy in index.html that names a file which did not load, on one table.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";
const { languageOf } = await siteModule("shared/texts.js");

const page = readFileSync(new URL("../site/index.html", import.meta.url), "utf8");
const copy = page.match(/^( *)function languageOf\(chosen, preferred\) \{\n[\s\S]*?\n\1\}$/m);
assert.ok(copy, "index.html has no function languageOf");
const pageLanguageOf = new Function(`${copy[0]}\nreturn languageOf;`)();

const cases = [
  // chosen, the browser's languages, the page's language
  [null, ["ru-RU", "en"], "ru"],
  [null, ["en-GB", "ru"], "en"],
  [null, ["de-DE", "ru", "en"], "ru"],
  [null, ["de-DE", "fr"], "en"],
  [null, [], "en"],
  [null, ["RU"], "ru"],
  [null, [undefined], "en"],
  ["en", ["ru-RU"], "en"],
  ["ru", ["en-US"], "ru"],
  ["de", ["ru-RU"], "ru"],
  ["", ["ru"], "ru"],
];

test("the language: the one chosen, else the browser's first that the page has, else English; the same in index.html", () => {
  for (const [chosen, preferred, expected] of cases) {
    const what = `chosen ${chosen}, the browser's ${JSON.stringify(preferred)}`;
    assert.equal(languageOf(chosen, preferred), expected, `shared/texts.js, ${what}`);
    assert.equal(pageLanguageOf(chosen, preferred), expected, `index.html, ${what}`);
  }
});

// A text named twice in one language would be the second one only, the
// first lost without a word: each language's names, each once, the same
// in both.
test("each text of each language is named once, and both languages name the same texts", () => {
  const source = readFileSync(new URL("../site/shared/texts.js", import.meta.url), "utf8");
  const block = (from, to) => source.slice(source.indexOf(from), source.indexOf(to));
  const names = (text) => [...text.matchAll(/^ {4}(\w+):/gm)].map((match) => match[1]);
  const english = names(block("\n  en: {", "\n  ru: {"));
  const russian = names(block("\n  ru: {", "\nconst remembered"));
  for (const [language, list] of [["en", english], ["ru", russian]]) {
    assert.deepEqual(list.filter((name, i) => list.indexOf(name) !== i), [], `${language}: named twice`);
  }
  assert.deepEqual([...english].sort(), [...russian].sort());
  assert.ok(english.length > 100, `the texts found: ${english.length}`);
});
