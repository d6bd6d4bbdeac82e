// The source beside the terminal in node: the highlighter's markup a line
// at a time, and the scroll that brings the line lit into view.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";
const { markupByLine, scrollToShow } = await siteModule("page/source_lines.js");

const text = (html) => html.replace(/<[^>]*>/g, "");

test("the markup a line at a time: each line numbered, its spans closed and opened again, the text as it was", () => {
  const cases = [
    ["one line", "int x;", ['<span class="line" data-line="1">int x;</span>']],
    [
      "a comment across two lines",
      '<span class="c">/* a\nb */</span> x\n',
      [
        '<span class="line" data-line="1"><span class="c">/* a</span>\n</span>',
        '<span class="line" data-line="2"><span class="c">b */</span> x\n</span>',
        '<span class="line" data-line="3"></span>',
      ],
    ],
    [
      "spans within spans, and an empty line",
      '<span class="a"><span class="b">if</span>\n\n</span>y',
      [
        '<span class="line" data-line="1"><span class="a"><span class="b">if</span></span>\n</span>',
        '<span class="line" data-line="2"><span class="a"></span>\n</span>',
        '<span class="line" data-line="3"><span class="a"></span>y</span>',
      ],
    ],
  ];
  for (const [label, markup, lines] of cases) {
    const split = markupByLine(markup);
    assert.equal(split, lines.join(""), label);
    assert.equal(text(split), text(markup), `${label}: the text`);
  }
});

test("a line lit scrolls into view a third of the way down, and a line in view stays", () => {
  const frame = { top: 100, bottom: 400 };
  const cases = [
    [{ top: 150, bottom: 170 }, 0],
    [{ top: 100, bottom: 400 }, 0],
    [{ top: 390, bottom: 410 }, 190],
    [{ top: 40, bottom: 60 }, -160],
  ];
  for (const [line, by] of cases) assert.equal(scrollToShow(line, frame, 300), by, JSON.stringify(line));
  // A low box: the line as low as it fits whole; one taller than the box at its top.
  const low = { top: 100, bottom: 160 };
  assert.equal(scrollToShow({ top: 200, bottom: 245 }, low, 60), 85);
  assert.equal(scrollToShow({ top: 200, bottom: 280 }, low, 60), 100);
});
