// How the terminal's columns meet their frame, in node: the size that fits,
// the size shown at a text scale, and the pan that keeps the cursor in view.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";
const { fittingSize, panToShow, shownSize } = await siteModule("page/terminal_fit.js");

// A screen of 80 columns whose cell is 0.6 of the font size, in whole pixels.
const widthAt = (size) => Math.round(80 * 0.6 * size);

test("the size that fits: the largest in twentieths of a pixel, half a pixel spare", () => {
  for (const [available, size] of [
    [480.5, 10], // 480 fits with half a pixel to spare
    [480.4, 9.95],
    [0, 0],
    [-3, 0],
    [100000, 40],
  ]) {
    assert.equal(fittingSize(widthAt, available), size, `${available} px`);
  }
});

test("the size shown: scaled, never more than fits, the source below where that holds more, panning only below 12 px", () => {
  const below = (fits) => () => fits;
  for (const [base, scale, fitsBelow, shown] of [
    [14.55, 1, below(25), { size: 14.55, below: false, pans: false }],
    [14.55, 1.125, below(25), { size: 16.35, below: true, pans: false }],
    [14.55, 2, below(25), { size: 25, below: true, pans: false }],
    [14.55, 1.5, null, { size: 14.55, below: false, pans: false }], // the source below already
    [20, 1.25, below(20), { size: 20, below: false, pans: false }], // nothing wider below
    [14.55, 0.75, below(25), { size: 12, below: false, pans: false }],
    [7.3, 1, below(7.3), { size: 12, below: false, pans: true }], // a phone
    [7.3, 2, below(7.3), { size: 14.6, below: false, pans: true }],
  ]) {
    assert.deepEqual(shownSize(base, scale, fitsBelow), shown, `${base} px at ${scale}`);
  }
});

test("the pan that keeps the cursor in view, two cells to spare", () => {
  for (const [x, shift] of [
    [100, 0],
    [370, 17], // past the right edge: 370 + 7 + 14 - 374
    [20, -10], // past the left edge: 20 - 14 - 16
    [30, 0], // 30 - 14 is the left edge itself
  ]) {
    assert.equal(panToShow(x, 7, 16, 374, 14), shift, `${x}`);
  }
});
