// What the terminal does with a key and a swipe, in node: where Tab takes
// the focus after Esc and at the end of a run, and how a swipe's moves
// become rows scrolled or columns panned.
import assert from "node:assert/strict";
import { test } from "node:test";
import { siteModule } from "./site_modules.mjs";

const { afterKey, browsersOwn, keylessText, swipeFrom, swipeTo } = await siteModule("page/terminal_touch_keys.js");

test("Tab leaves the terminal after Esc, or once no program reads keys; any other key is the program's", () => {
  const tab = { key: "Tab", code: "Tab", shift: false };
  const cases = [
    // key, Esc last, a program reads keys: where the focus goes, Esc last after it.
    [tab, false, true, null, false],
    [tab, true, true, "next", false],
    [{ ...tab, shift: true }, true, true, "previous", false],
    [{ key: "Unidentified", code: "Tab", shift: true }, true, true, "previous", false],
    [tab, false, false, "next", false],
    [{ key: "Escape", code: "Escape" }, false, true, null, true],
    [{ key: "Shift", code: "ShiftLeft" }, true, true, null, true],
    [{ key: "Control", code: "ControlLeft" }, true, true, null, true],
    [{ key: "1", code: "Digit1" }, true, true, null, false],
  ];
  for (const [key, escaped, reads, leave, after] of cases) {
    assert.deepEqual(afterKey(key, escaped, reads), { leave, escaped: after }, `${key.key} after ${escaped ? "Esc" : "another key"}, ${reads ? "reading" : "ended"}`);
  }
});

test("a swipe scrolls whole rows, what is less carried, or pans the columns, as its first clear move goes", () => {
  // Down by 10 pixels at a time over rows 16 high: a row at the second move
  // and at the fourth, the rest carried.
  let swipe = swipeFrom({ x: 100, y: 100 });
  const rows = [];
  for (let i = 1; i <= 4; ++i) {
    const moved = swipeTo(swipe, { x: 100 + (i % 2), y: 100 - 10 * i }, 16);
    swipe = moved.swipe;
    rows.push(moved.rows);
    assert.equal(moved.pan, 0);
  }
  assert.deepEqual(rows, [0, 1, 0, 1]);
  assert.equal(swipe.along, "rows");
  // Sideways first: it pans, and stays panning when it turns down.
  swipe = swipeFrom({ x: 100, y: 100 });
  let moved = swipeTo(swipe, { x: 80, y: 95 }, 16);
  assert.deepEqual([moved.pan, moved.rows, moved.swipe.along], [20, 0, "columns"]);
  moved = swipeTo(moved.swipe, { x: 78, y: 50 }, 16);
  assert.deepEqual([moved.pan, moved.rows], [2, 0]);
  // No move yet: no direction.
  assert.equal(swipeTo(swipeFrom({ x: 5, y: 5 }), { x: 5, y: 5 }, 16).swipe.along, null);
});

test("the browser's own keys are left to it: the address bar and the tabs; the program keeps the rest", () => {
  const cases = [
    [{ key: "l", code: "KeyL", ctrl: true }, true],
    [{ key: "L", code: "KeyL", ctrl: true }, true],
    [{ key: "д", code: "KeyL", ctrl: true }, true],
    [{ key: "d", code: "KeyD", alt: true }, true],
    [{ key: "F6", code: "F6" }, true],
    [{ key: "Tab", code: "Tab", ctrl: true }, true],
    [{ key: "PageDown", code: "PageDown", ctrl: true }, true],
    [{ key: "c", code: "KeyC", ctrl: true }, false],
    [{ key: "l", code: "KeyL" }, false],
    [{ key: "d", code: "KeyD", ctrl: true }, false],
    [{ key: "Tab", code: "Tab" }, false],
    [{ key: "PageDown", code: "PageDown" }, false],
    [{ key: "l", code: "KeyL", ctrl: true, alt: true }, false],
  ];
  for (const [key, own] of cases) assert.equal(browsersOwn(key), own, JSON.stringify(key));
});

test("text with no key of its own is typed by the page in screen reader mode, where the widget takes no notice of it; nothing else is", () => {
  const typed = { inputType: "insertText", data: "п" };
  const cases = [
    ["a soft keyboard's letter, screen reader mode", typed, false, true, "п"],
    ["dictation's words", { inputType: "insertText", data: "двенадцать" }, false, true, "двенадцать"],
    ["a key's letter: the widget typed it at the key", typed, true, true, null],
    ["not in screen reader mode: the widget types it", typed, false, false, null],
    ["an input method's composition: the widget's", { inputType: "insertCompositionText", data: "п" }, false, true, null],
    ["a deletion", { inputType: "deleteContentBackward", data: null }, false, true, null],
    ["a paste: the widget's", { inputType: "insertFromPaste", data: null }, false, true, null],
  ];
  for (const [what, event, keyed, mode, text] of cases) assert.equal(keylessText(event, keyed, mode), text, what);
});
