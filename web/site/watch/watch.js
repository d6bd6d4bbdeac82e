// The watch view: the sort of the run in the terminal, step by step. The
// bars (or the working lists) as the steps on view leave them, the step in
// words, the line of the sort that made it lit in the source, the
// controls and their keys, a tone a step, and the steps as CSV. What it
// shows is in watch/steps.js, what it decides in watch/decisions.js and
// the pace in watch/pace.js; this draws and wires.
import { addressWith, countersShown, keyAction, shaded, stepsKind, valuesWords } from "./decisions.js";
import { ArrayView, barBox, barPlaces, highest, ListsView } from "./steps.js";
import { arrayMethod, legendKinds, listsMethod, stepSaid, valuesFont, variablesLine } from "./method.js";
import { Pace, speeds } from "./pace.js";

const element = (id) => document.getElementById(id);

// Colours that colour-blind readers tell apart (Okabe and Ito's), and each
// access drawn in a shape of its own as well: a read outlined with a dot
// under its bar, a write filled with stripes and a square under it.
const colours = { bar: "#7f7f7f", below: "#b3b3b3", belowGround: "#ececec", read: "#0072B2", write: "#D55E00", taken: "#d9d9d9", group: "#56B4E9" };

function stripes(context, colour) {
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

// A short tone at a pitch from the value, two octaves over the values' range.
class Tones {
  constructor() {
    this.context = null;
    this.volume = 0.3;
  }

  play(value, most) {
    this.context ??= new AudioContext();
    // Made before the learner touched the page (the sound remembered on),
    // the context waits for a gesture: each step's click is one.
    if (this.context.state === "suspended") this.context.resume().catch(() => {});
    const now = this.context.currentTime;
    const tone = this.context.createOscillator();
    const gain = this.context.createGain();
    tone.frequency.value = 220 * 2 ** ((2 * Math.max(0, value)) / most);
    gain.gain.setValueAtTime(this.volume, now);
    gain.gain.exponentialRampToValueAtTime(0.001, now + 0.08);
    tone.connect(gain).connect(this.context.destination);
    tone.start(now);
    tone.stop(now + 0.09);
  }
}

// The grounds and colours of what the method's check says of the elements
// (watch/method.js): the part being sorted and the heap on pale grounds,
// the bars in their final places, no greater and no less than the pivot,
// and of the chain being sorted each in a colour of its own.
const grounds = { range: "#e8f1fa", heap: "#f6f0dc" };
const methodColours = { done: "#009E73", low: "#56B4E9", high: "#E69F00", chain: "#CC79A7", path: "#CC79A7", level: "#000000" };
// A legend's swatch: the pivot and the value held are the level's line.
const swatch = (kind) => grounds[kind] ?? methodColours[kind] ?? methodColours.level;

// Draws the elements as bars, and left of them, apart, each cell below the
// array that the sort named (a sentinel), paler; the state that the last
// check named (`method`, watch/method.js) on and under them; the step's
// cell marked by its access. Where they fit, each bar's value is written on
// it and its index under it.
function drawArray(context, width, height, view, step, striped, method) {
  const values = view.values;
  const n = values.length;
  const lowest = view.steps.lowest;
  const { places, placeOf } = barPlaces(n, lowest);
  const below = [];
  for (let index = lowest; index < 1; ++index) below.push(index);
  const bar = width / Math.max(places, 1);
  const belowValues = below.map((index) => view.valueAt(index));
  const digits = Math.max(...[...values, ...belowValues, lowest, n].map((value) => String(value).length));
  const font = valuesFont(n, places, width, digits);
  const written = font > 0;
  context.font = `${font || 12}px sans-serif`;
  // Under the bars: the step's mark, the indices where they fit, the marks
  // of the indices that the check names.
  const markRow = 18;
  const indexRow = written ? 14 : 0;
  const namesRow = method ? 16 : 0;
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
    // Its name on a ground of its own, over the values written on the bars.
    const label = `${method.level.name} = ${method.level.value}`;
    context.textAlign = "left";
    context.fillStyle = "rgba(255,255,255,0.85)";
    context.fillRect(x, y - 16, context.measureText(label).width + 4, 14);
    context.fillStyle = methodColours.level;
    context.fillText(label, x + 2, y - 2);
    context.textAlign = "center";
  }
  // The indices that the check names, by name under their bars; two at one
  // index share its place.
  if (method) {
    const at = new Map();
    for (const { name, index } of method.marks) at.set(index, [...(at.get(index) ?? []), name]);
    context.fillStyle = "#000000";
    context.font = "bold 13px sans-serif";
    for (const [index, names] of at) {
      const { x, w } = barBox(placeOf(index), 0, row);
      context.fillText(`${names.join(",")}↑`, x + w / 2, height - 1);
    }
  }
  if (!step || step.access === "check" || step.index < lowest || step.index > n) return;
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

// Draws the lists of the pass on view, one row each: those it takes from
// (what is taken pale), then those it builds; groups of the pass in
// alternate shades; the step's cells marked as in drawArray.
function drawLists(context, width, height, view, step, striped, names) {
  const { sources, targets, group } = view.ofStep(step ? step.n : 1);
  const rows = [...sources, ...targets];
  const rowHeight = height / Math.max(rows.length, 1);
  // The lists' names, in the room the longest of them takes.
  context.font = "13px sans-serif";
  const label = Math.min(Math.round(width * 0.35), Math.ceil(Math.max(0, ...rows.map((id) => context.measureText(names(id)).width))) + 8);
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

// The watch view of `program` beside its terminal: `lightLine(file, line)`
// lights a line of the source shown (null: none); `remembered` keeps a
// choice of the learner's (page/page.js); `step`, a step to bring the view
// to once the sort begins (null: none), and `tell(message)` saying where
// that step is beyond the sort. Gives the pace, which the page hands to each
// run as its watcher.
export function watchView({ program, text, lightLine, remembered, opened, step: stepAsked = null, tell = () => {} }) {
  const panel = element("watch");
  const toggle = element("watch-toggle");
  const canvas = element("watch-bars");
  const words = element("watch-step");
  const position = element("watch-position");
  const counters = element("watch-counters");
  const stateShown = element("watch-state");
  const legend = element("watch-legend");
  let legendShown = "";
  // What the program's counters do while a sort runs, where it needs saying.
  const note = element("watch-note");
  note.textContent = program.kind === "array" ? text.watchCountersNote(program.name) : "";
  const play = element("watch-play");
  const slider = element("watch-slider");
  const typed = element("watch-step-typed");
  const passBefore = element("watch-pass-before");
  const passAfter = element("watch-pass-after");
  const csvColumns = element("watch-csv-columns");
  // The step the address asked for, once the sort it is of begins.
  let asked = stepAsked;
  let askedOf = null;
  const speed = element("watch-speed");
  const speedValue = element("watch-speed-value");
  const sound = element("watch-sound");
  const volume = element("watch-volume");
  const tones = new Tones();
  let dirty = true;
  let view = null;
  let lastFrame = null;
  let lastSpoken = 0;

  const pace = new Pace(() => {
    dirty = true;
  });

  // The sound, off until the learner turns it on; remembered.
  const soundOn = remembered("sortdemo-watch-sound", (kept) => kept === "true");
  sound.checked = soundOn.get();
  sound.addEventListener("change", () => soundOn.set(sound.checked));
  volume.addEventListener("input", () => {
    tones.volume = Number(volume.value) / 100;
  });
  tones.volume = Number(volume.value) / 100;

  speed.max = String(speeds.length - 1);
  speed.value = String(speeds.indexOf(pace.speed));
  const showSpeed = () => {
    speedValue.textContent = text.watchSpeedValue(pace.speed);
    speed.setAttribute("aria-valuetext", text.watchSpeedValue(pace.speed));
  };
  speed.addEventListener("input", () => {
    pace.setSpeed(speeds[Number(speed.value)]);
    showSpeed();
  });
  const changeSpeed = (by) => {
    speed.value = String(Math.min(speeds.length - 1, Math.max(0, Number(speed.value) + by)));
    pace.setSpeed(speeds[Number(speed.value)]);
    showSpeed();
  };
  showSpeed();

  const playOrPause = () => (pace.mode === "playing" ? pace.pause() : pace.play());
  element("watch-back").addEventListener("click", () => pace.back());
  element("watch-forward").addEventListener("click", () => pace.forward());
  element("watch-end").addEventListener("click", () => pace.toEnd());
  element("watch-start").addEventListener("click", () => pace.toStart());
  passBefore.addEventListener("click", () => pace.toPassStart());
  passAfter.addEventListener("click", () => pace.toNextPass());
  slider.addEventListener("input", () => pace.goTo(Number(slider.value)));
  element("watch-go").addEventListener("submit", (event) => {
    event.preventDefault();
    const wanted = Number(typed.value);
    if (Number.isInteger(wanted) && wanted >= 1) pace.goTo(wanted);
  });
  play.addEventListener("click", playOrPause);
  element("watch-csv").addEventListener("click", () => {
    if (!pace.steps) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([pace.steps.csv(text.csv)], { type: "text/csv" }));
    link.download = `${program.name}-steps.csv`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });
  // The view's keys, wherever its focus is, but for a control's own: Space
  // on a button or a box presses it, and a slider takes its arrows and End.
  const actions = {
    playOrPause,
    forward: () => pace.forward(),
    back: () => pace.back(),
    toEnd: () => pace.toEnd(),
    toStart: () => pace.toStart(),
    passBefore: () => pace.toPassStart(),
    passAfter: () => pace.toNextPass(),
    faster: () => changeSpeed(1),
    slower: () => changeSpeed(-1),
  };
  const targetOf = (node) => {
    if (node instanceof HTMLButtonElement) return "button";
    if (node instanceof HTMLInputElement) return node.type === "range" ? "slider" : node.type === "checkbox" ? "box" : "field";
    return "other";
  };
  panel.addEventListener("keydown", (event) => {
    const action = keyAction(event.key, targetOf(event.target), { ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey });
    if (!action) return;
    event.preventDefault();
    // A key held acts once, not at every repeat.
    if (!event.repeat) actions[action]();
  });

  const setOpen = (open) => {
    panel.hidden = !open;
    toggle.setAttribute("aria-pressed", String(open));
    document.body.classList.toggle("watching", open);
    pace.setOpen(open);
    history.replaceState(null, "", addressWith(location.href, open));
    if (!open) lightLine(null);
    dirty = true;
  };
  toggle.addEventListener("click", () => setOpen(panel.hidden));

  const striped = {};
  const draw = () => {
    const steps = pace.steps;
    element("watch-waits").hidden = steps !== null;
    const kind = stepsKind(steps, program);
    if (csvColumns.dataset.kind !== kind) {
      csvColumns.dataset.kind = kind;
      csvColumns.textContent = text.watchCsvColumns(kind);
    }
    element("watch-end").textContent = text.watchToEnd(kind);
    passBefore.textContent = text.watchPassBefore(kind);
    passAfter.textContent = text.watchPassAfter(kind);
    play.textContent = pace.mode === "playing" ? text.watchPause : text.watchPlay;
    play.setAttribute("aria-pressed", String(pace.mode === "playing"));
    slider.disabled = !steps;
    if (!steps) {
      // A new run: nothing of the last one's sort stays on view.
      canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height);
      for (const node of [words, position, counters, stateShown, legend, element("watch-values")]) node.replaceChildren();
      legendShown = "";
      view = null;
      lightLine(null);
      return;
    }
    // The address's step, once, when the first sort watched begins.
    if (asked !== null && askedOf === null) {
      askedOf = steps;
      pace.goTo(asked);
    }
    if (asked !== null && askedOf === steps && pace.view.goal === 0) {
      if (asked > steps.count) tell(text.stepBeyond(asked, steps.count));
      asked = null;
    }
    if (!view || view.steps !== steps) view = steps.kind === "array" ? new ArrayView(steps) : new ListsView(steps);
    view.moveTo(pace.shown);
    const step = pace.shown > 0 ? steps.step(pace.shown) : null;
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
    striped.write ??= stripes(context, colours.write);
    // The state that the last check of the invariant named, drawn and said.
    const state = steps.stateAt(pace.shown);
    const method = steps.kind === "array" ? arrayMethod(state, view.values.length) : listsMethod(state);
    if (steps.kind === "array") drawArray(context, width, height, view, step, striped, method);
    else drawLists(context, width, height, view, step, striped, (id) => text.listName(id));
    stateShown.textContent = state ? `${text.methodWords(state)} (${variablesLine(method.variables)})` : "";
    const kinds = steps.kind === "array" ? legendKinds(method) : [];
    if (kinds.join() !== legendShown) {
      legendShown = kinds.join();
      legend.replaceChildren(
        ...kinds.map((kind) => {
          const item = document.createElement("span");
          item.style.setProperty("--swatch", swatch(kind));
          item.textContent = text.watchLegend[kind];
          return item;
        }),
      );
    }
    note.hidden = note.textContent === "";  // once the sort's counters show
    const said = stepSaid(steps, step, state, text);
    position.textContent = steps.cut ? `${said.position}. ${text.watchNotKept(steps.count)}` : said.position;
    slider.max = String(Math.max(1, steps.count));
    slider.value = String(Math.max(1, pace.shown));
    slider.setAttribute("aria-valuetext", said.position);
    const standing = countersShown(steps, step);
    counters.textContent = standing ? text.watchCounters(standing.c, standing.m) : "";
    panel.dataset.shown = String(pace.shown);
    panel.dataset.made = String(steps.count);
    panel.dataset.ended = String(steps.ended);
    // The step in words, spoken by a screen reader when stepping, not
    // while playing.
    words.setAttribute("aria-live", pace.mode === "playing" ? "off" : "polite");
    const forReader = document.createElement("span");
    forReader.className = "visually-hidden";
    forReader.textContent = said.forReader;
    words.replaceChildren(said.words, forReader);
    // The values as the bars show them, for a screen reader, when not playing.
    if (pace.mode !== "playing") element("watch-values").textContent = valuesWords(steps, view, pace.shown, text);
    if (step) lightLine(step.file, step.line);
    if (step && sound.checked && pace.shown !== lastSpoken) tones.play(step.value, highest(steps.initial));
    lastSpoken = pace.shown;
  };

  const frame = (time) => {
    if (lastFrame !== null) pace.tick((time - lastFrame) / 1000);
    lastFrame = time;
    if (dirty && !panel.hidden) {
      dirty = false;
      draw();
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  new ResizeObserver(() => {
    dirty = true;
  }).observe(canvas);

  toggle.hidden = false;
  setOpen(opened);
  return pace;
}
