// Drawing a watched sort on a canvas: an array's elements as bars, with
// the state that the last check of its invariant named, or the working
// lists of a pass; the step on view marked by its access. The watch view
// (watch/watch.js) and the race (race/race.js) draw with these.
import { barBox, barPlaces, highest } from "./steps.js";
import { shaded } from "./decisions.js";
import { valuesFont } from "./method.js";

// Colours that colour-blind readers tell apart (Okabe and Ito's), and each
// access drawn in a shape of its own as well: a read outlined with a dot
// under its bar, a write filled with stripes and a square under it.
// The canvas at its size on the page in device pixels, white: its context,
// drawn in the page's pixels, and its width and height in them.
export function blankCanvas(canvas) {
  const scale = devicePixelRatio || 1;
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  if (canvas.width !== Math.round(width * scale) || canvas.height !== Math.round(height * scale)) {
    canvas.width = Math.round(width * scale);
    canvas.height = Math.round(height * scale);
  }
  const context = canvas.getContext("2d");
  context.setTransform(scale, 0, 0, scale, 0, 0);
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, width, height);
  return { context, width, height };
}

export const colours = { bar: "#7f7f7f", below: "#b3b3b3", belowGround: "#ececec", read: "#0072B2", write: "#D55E00", taken: "#d9d9d9", group: "#56B4E9" };

export function stripes(context, colour) {
  const tile = new OffscreenCanvas(8, 8);
  const c = tile.getContext("2d");
  c.fillStyle = colour;
  c.fillRect(0, 0, 8, 8);
  c.strokeStyle = "rgba(255,255,255,0.7)";
  c.lineWidth = 2;
  c.beginPath();
  c.moveTo(-2, 10);
  c.lineTo(10, -2);
  c.stroke();
  return context.createPattern(tile, "repeat");
}

// The grounds and colours of what the method's check says of the elements
// (watch/method.js): the part being sorted and the heap on pale grounds,
// the bars in their final places, no greater and no less than the pivot,
// and of the chain being sorted each in a colour of its own.
const grounds = { range: "#e8f1fa", heap: "#f6f0dc" };
const methodColours = { done: "#009E73", low: "#56B4E9", high: "#E69F00", chain: "#CC79A7", path: "#CC79A7", level: "#000000" };
// A legend's swatch: the pivot and the value held are the level's line.
export const swatch = (kind) => grounds[kind] ?? methodColours[kind] ?? methodColours.level;

// Draws the elements as bars, and left of them, apart, each cell below the
// array that the sort named (a sentinel), paler; the state that the last
// check named (`method`, watch/method.js) on and under them; the step's
// cell marked by its access. Where they fit, each bar's value is written on
// it and its index under it.
export function drawArray(context, width, height, view, step, striped, method) {
  const values = view.values;
  const n = values.length;
  const lowest = view.steps.lowest;
  const { places, placeOf } = barPlaces(n, lowest);
  const below = [];
  for (let index = lowest; index < 1; ++index) below.push(index);
  const bar = width / Math.max(places, 1);
  const belowValues = below.map((index) => view.valueAt(index));
  // What is written on and under the bars: the values, the indices.
  const labels = [...values, ...belowValues, lowest, n].map(String);
  const digits = Math.max(...labels.map((label) => label.length));
  // (Smaller where the engine's font is wider than the estimate.)
  let font = valuesFont(n, places, width, digits);
  if (font > 0) {
    context.font = `${font}px sans-serif`;
    const widest = Math.max(...labels.map((label) => context.measureText(label).width));
    if (widest > bar - 1) font = Math.floor((font * (bar - 1)) / widest);
    if (font < 8) font = 0;
  }
  const written = font > 0;
  // Under the bars: the step's mark, the indices where they fit, the marks
  // of the indices that the check names (in their font).
  const markRow = 18;
  const indexRow = written ? 14 : 0;
  context.font = "bold 13px sans-serif";
  const names = method ? namesPlaced(context, method.marks, (index) => (placeOf(index) + 0.5) * bar, width) : [];
  const namesRow = 14 * Math.max(0, ...names.map((name) => name.row + 1)) + (names.length > 0 ? 2 : 0);
  context.font = `${font || 12}px sans-serif`;
  const room = height - markRow - indexRow - namesRow;
  const most = highest([...values, ...belowValues]);
  const row = { left: 0, bar, bottom: room, room: room - (written ? 14 : 0), most };
  const columns = (from, to) => ({ x: placeOf(from) * bar, w: (to - from + 1) * bar });
  const kindOf = new Map();
  for (const region of method?.regions ?? []) {
    if (region.kind in grounds) {
      const { x, w } = columns(region.from, region.to);
      context.fillStyle = grounds[region.kind];
      context.fillRect(x, 0, w, room);
    } else {
      for (let index = region.from; index <= region.to; ++index) kindOf.set(index, region.kind);
    }
  }
  for (const index of method?.chain ?? []) kindOf.set(index, method.picked);
  for (let i = 0; i < n; ++i) {
    const { x, y, w, h } = barBox(placeOf(i + 1), values[i], row);
    context.fillStyle = methodColours[kindOf.get(i + 1)] ?? colours.bar;
    context.fillRect(x, y, w, h);
  }
  // The cells below the array on a ground of their own, so that a cell
  // that holds 0 shows as a cell too.
  if (below.length > 0) {
    context.fillStyle = colours.belowGround;
    context.fillRect(0, 0, below.length * bar, room);
  }
  context.fillStyle = colours.below;
  for (const index of below) {
    const { x, y, w, h } = barBox(placeOf(index), view.valueAt(index), row);
    context.fillRect(x, y, w, h);
  }
  // The heap's end, a line after its last element.
  const heap = method?.regions.find((region) => region.kind === "heap");
  if (heap) {
    const { x, w } = columns(heap.from, heap.to);
    context.fillStyle = "#000000";
    context.fillRect(x + w - 1, 0, 2, room);
  }
  context.textAlign = "center";
  context.textBaseline = "bottom";
  if (written) {
    context.fillStyle = "#000000";
    const indices = [...below];
    for (let index = 1; index <= n; ++index) indices.push(index);
    for (const index of indices) {
      const { x, y, w } = barBox(placeOf(index), view.valueAt(index), row);
      context.fillText(String(view.valueAt(index)), x + w / 2, y - 1);
      context.fillText(String(index), x + w / 2, room + markRow + indexRow);
    }
  }
  // The step's cell, marked by its access, under the level's line and name.
  if (step && step.access !== "check" && step.index >= lowest && step.index <= n) {
    const { x, y, w, h } = barBox(placeOf(step.index), view.valueAt(step.index), row, 2);
    if (step.access === "write") {
      context.fillStyle = striped.write;
      context.fillRect(x, y, w, h);
      context.fillRect(x + w / 2 - 5, room + 4, 10, 10);
    } else {
      context.fillStyle = "#ffffff";
      context.fillRect(x, y, w, h);
      context.strokeStyle = colours.read;
      context.lineWidth = Math.min(3, Math.max(1, w / 3));
      context.strokeRect(x, y, w, h);
      context.fillStyle = colours.read;
      context.beginPath();
      context.arc(x + w / 2, room + 9, 5, 0, 2 * Math.PI);
      context.fill();
    }
  }
  // The value that the check holds or partitions around, as a line across
  // the bars of its range (all of them where it has none).
  if (method?.level) {
    const range = method.regions.find((region) => region.kind === "range");
    const { x, w } = range ? columns(range.from, range.to) : columns(1, n);
    const y = row.bottom - Math.max(1, (method.level.value / most) * row.room);
    context.strokeStyle = methodColours.level;
    context.lineWidth = 2;
    context.setLineDash([6, 4]);
    context.beginPath();
    context.moveTo(x, y);
    context.lineTo(x + w, y);
    context.stroke();
    context.setLineDash([]);
    // Its name on a ground of its own, over the values written on the bars,
    // above the line (below it where the line is near the top). Kept within
    // the bars where the range ends near their right.
    const label = `${method.level.name} = ${method.level.value}`;
    context.textAlign = "left";
    const labelWidth = context.measureText(label).width + 4;
    const at = Math.max(0, Math.min(x, width - labelWidth));
    const top = y - 16 >= 0 ? y - 16 : y + 2;
    context.fillStyle = "rgba(255,255,255,0.85)";
    context.fillRect(at, top, labelWidth, 14);
    context.fillStyle = methodColours.level;
    context.fillText(label, at + 2, top + 14);
    context.textAlign = "center";
  }
  // The indices that the check names, by name under their bars.
  context.fillStyle = "#000000";
  context.font = "bold 13px sans-serif";
  for (const { label, x, row } of names) context.fillText(label, x, room + markRow + indexRow + 14 * (row + 1));
}

// The names of the indices that the check names, each under its bar (at
// `centre(index)`) and within the width: two at one index share its place,
// and a name that would meet the one before goes a row lower.
function namesPlaced(context, marks, centre, width) {
  const at = new Map();
  for (const { name, index } of marks) at.set(index, [...(at.get(index) ?? []), name]);
  const rows = [];
  return [...at]
    .sort(([a], [b]) => a - b)
    .map(([index, names]) => {
      const label = `${names.join(",")}↑`;
      const half = context.measureText(label).width / 2 + 1;
      const x = Math.max(half, Math.min(width - half, centre(index)));
      let row = 0;
      while (rows[row] !== undefined && rows[row] > x - half) ++row;
      rows[row] = x + half;
      return { label, x, row };
    });
}

// Draws the lists of the pass on view, one row each: those it takes from
// (what is taken pale), then those it builds; groups of the pass in
// alternate shades; the step's cells marked as in drawArray.
export function drawLists(context, width, height, view, step, striped, names) {
  const { sources, targets, group } = view.ofStep(step ? step.n : 1);
  const rows = [...sources, ...targets];
  const rowHeight = height / Math.max(rows.length, 1);
  // The lists' names, in the room the longest of them takes: at most a
  // third of the width and a row's height, in a smaller font where 13 px
  // is more.
  context.font = "13px sans-serif";
  const longest = Math.max(1, ...rows.map((id) => context.measureText(names(id)).width));
  const size = Math.max(6, Math.min(13, Math.floor((13 * (width * 0.35 - 8)) / longest), Math.floor(rowHeight * 0.8)));
  context.font = `${size}px sans-serif`;
  const label = Math.ceil((longest * size) / 13) + 8;
  const bar = (width - label) / Math.max(1, view.steps.initial.length);
  const most = highest(view.steps.initial);
  context.textBaseline = "middle";
  rows.forEach((id, index) => {
    const list = view.list(id);
    const top = index * rowHeight;
    const row = { left: label, bar, bottom: top + rowHeight - 4, room: rowHeight - 8, most };
    context.fillStyle = "#000000";
    context.fillText(names(id), 0, top + rowHeight / 2);
    for (let i = 0; i < list.values.length; ++i) {
      context.fillStyle = list.taken[i] ? colours.taken : shaded(i, group) ? colours.group : colours.bar;
      const { x, y, w, h } = barBox(i, list.values[i], row);
      context.fillRect(x, y, w, h);
    }
    if (!step) return;
    const mark = (position, filled) => {
      if (position < 1 || position > list.values.length) return;
      const { x, y, w, h } = barBox(position - 1, list.values[position - 1], row, 2);
      if (filled) {
        context.fillStyle = striped.write;
        context.fillRect(x, y, w, h);
      } else {
        context.strokeStyle = colours.read;
        context.lineWidth = 2;
        context.strokeRect(x, y, w, h);
      }
    };
    if (step.list === id) mark(step.position, true);
    if (step.otherList === id) mark(step.otherPosition, false);
  });
}
