// What the terminal does with a key and with a swipe, as plain functions of
// plain data, so that node tests them on tables of cases. No DOM here.

// A key pressed with the focus in the terminal. Tab and Esc are keys of the
// program's there; Esc then Tab (or Shift+Tab) leaves the terminal for the
// next (or the previous) control, and once no program reads keys (`reads`
// false: the run has ended) Tab alone does. The Esc still reaches the
// program, which takes it as the start of a key sequence and so ignores
// it, as on a terminal. Gives where the focus goes ("next", "previous", or
// null: the key is the program's) and whether Esc stands last, which a
// lone Shift, Ctrl, Alt or Meta leaves as it was. WebKitGTK names
// Shift+Tab's key "Unidentified"; its code is Tab's.
export function afterKey({ key, code, shift }, escaped, reads) {
  if ((key === "Tab" || code === "Tab") && (escaped || !reads)) return { leave: shift ? "previous" : "next", escaped: false };
  if (["Shift", "Control", "Alt", "Meta"].includes(key)) return { leave: null, escaped };
  return { leave: null, escaped: key === "Escape" };
}

// Whether a key is the browser's own, which the terminal leaves to it: the
// address bar (Ctrl+L, Alt+D, F6) and the next or the previous tab
// (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown, Ctrl+PageUp).
export function browsersOwn({ key, code, ctrl = false, alt = false }) {
  const name = key.length === 1 ? key.toLowerCase() : key;
  if (ctrl && !alt && (name === "l" || code === "KeyL")) return true;
  if (alt && !ctrl && (name === "d" || code === "KeyD")) return true;
  if (key === "F6") return true;
  return ctrl && ["Tab", "PageDown", "PageUp"].includes(key);
}

// The text of an input event in the terminal's entry that the widget takes
// no notice of, for the page to type: in screen reader mode the widget
// types a key's text at the key itself and leaves the input that follows
// to the screen reader, so text that comes as input alone, with no key of
// its own (a soft keyboard's, dictation's, some input methods'), would be
// lost. `keyed` is whether a key with a text of its own (one character)
// came before the input. Gives null where the widget has typed it.
export function keylessText({ inputType, data }, keyed, screenReaderMode) {
  return screenReaderMode && !keyed && inputType === "insertText" && data ? data : null;
}

// A swipe's start at `at` ({x, y}).
export const swipeFrom = (at) => ({ last: at, along: null, moved: 0 });

// A swipe moved on to `now`: up and down scrolls the rows back and forth,
// sideways pans the 80 columns (where the frame pans them); which of the
// two is the first clear move's. Gives the swipe as it stands then, the
// columns to pan by (pixels) and the whole rows to scroll by, what is less
// than a row (`rowHeight` pixels) carried to the next move.
export function swipeTo(swipe, now, rowHeight) {
  const dx = swipe.last.x - now.x;
  const dy = swipe.last.y - now.y;
  const along = swipe.along ?? (Math.abs(dx) > Math.abs(dy) ? "columns" : Math.abs(dy) > 0 ? "rows" : null);
  if (along === "columns") return { swipe: { ...swipe, last: now, along }, pan: dx, rows: 0 };
  const moved = swipe.moved + dy;
  const rows = Math.trunc(moved / rowHeight);
  return { swipe: { last: now, along, moved: moved - rows * rowHeight }, pan: 0, rows };
}
