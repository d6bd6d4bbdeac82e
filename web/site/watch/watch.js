// The watch view: the sort of the run in the terminal, step by step. The
// bars (or the working lists) as the steps on view leave them, the step in
// words, the line of the sort that made it lit in the source, the
// controls and their keys, a tone a step, and the steps as CSV. What it
// shows is in watch/steps.js, what it decides in watch/decisions.js, the
// pace in watch/pace.js and the drawing in watch/draw.js; this wires.
import { addressWith, countersShown, keyAction, stepsKind, valuesWords } from "./decisions.js";
import { blankCanvas, colours, drawArray, drawLists, stripes, swatch } from "./draw.js";
import { ArrayView, highest, ListsView } from "./steps.js";
import { arrayMethod, legendKinds, listsMethod, stepSaid, variablesLine } from "./method.js";
import { Pace, speeds } from "./pace.js";

const element = (id) => document.getElementById(id);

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

// The view's keys (keyAction) wherever the focus is in `box`, but for a
// control's own: each does its action of `actions`, once for a key held.
export function takeKeys(box, actions) {
  const targetOf = (node) => {
    if (node instanceof HTMLButtonElement) return "button";
    if (node instanceof HTMLInputElement) return node.type === "range" ? "slider" : node.type === "checkbox" ? "box" : "field";
    if (node instanceof HTMLSelectElement) return "field";
    return "other";
  };
  box.addEventListener("keydown", (event) => {
    const action = keyAction(event.key, targetOf(event.target), { ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey });
    if (!action) return;
    event.preventDefault();
    if (!event.repeat) actions[action]();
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

  // The address's step, as the first sort watched begins.
  const pace = new Pace(
    () => {
      dirty = true;
    },
    () => {
      if (asked === null || askedOf !== null) return;
      askedOf = pace.steps;
      pace.goTo(asked);
    },
  );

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
  takeKeys(panel, actions);

  // The view and the source beside the terminal take the window's height
  // below where they begin; below the terminal, side by side, the window's
  // whole height, brought into the window as a run's sort begins and as
  // the view opens (page.css). Either way the lit line is in the window
  // with the bars and the controls.
  const side = element("side");
  const below = () => document.body.classList.contains("source-below") && matchMedia("(width > 72rem)").matches;
  let laidBelow = null;
  const fitSide = () => {
    laidBelow = below();
    const top = laidBelow ? 0 : side.getBoundingClientRect().top + scrollY;
    side.style.setProperty("--side-height", `${Math.max(320, Math.floor(innerHeight - top - 4))}px`);
  };
  const bringIntoWindow = () => {
    if (!below()) return;
    const { top, bottom } = side.getBoundingClientRect();
    if (top < 0 || bottom > innerHeight) side.scrollIntoView({ block: "start" });
  };
  addEventListener("resize", fitSide);
  let placedFor = null;

  const setOpen = (open) => {
    panel.hidden = !open;
    fitSide();
    placedFor = null;
    toggle.setAttribute("aria-pressed", String(open));
    document.body.classList.toggle("watching", open);
    pace.setOpen(open);
    history.replaceState(null, "", addressWith(location.href, open));
    if (!open) lightLine(null);
    dirty = true;
  };
  toggle.addEventListener("click", () => setOpen(panel.hidden));

  // The bars as a slider over the steps made, for a screen reader: a
  // control whose keys are the view's (described by them), its value the
  // step on view in words.
  const setBars = (now, most, words) => {
    canvas.setAttribute("aria-valuemax", String(most));
    canvas.setAttribute("aria-valuenow", String(now));
    canvas.setAttribute("aria-valuetext", words);
  };
  canvas.addEventListener("focus", () => (dirty = true));
  canvas.addEventListener("blur", () => (dirty = true));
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
      setBars(0, 0, text.watchWaits);
      return;
    }
    // Where the address's step is beyond the sort, it says so.
    if (asked !== null && askedOf === steps && pace.view.goal === 0) {
      if (asked > steps.count) tell(text.stepBeyond(asked, steps.count));
      asked = null;
    }
    if (laidBelow !== below()) {
      fitSide();
      placedFor = null;
    }
    if (placedFor !== steps) {
      placedFor = steps;
      bringIntoWindow();
    }
    if (!view || view.steps !== steps) view = steps.kind === "array" ? new ArrayView(steps) : new ListsView(steps);
    view.moveTo(pace.shown);
    const step = pace.shown > 0 ? steps.step(pace.shown) : null;
    const { context, width, height } = blankCanvas(canvas);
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
    const standing = countersShown(steps, step);
    counters.textContent = standing ? text.watchCounters(standing.c, standing.m) : "";
    const line = step ? lightLine(step.file, step.line) : "";
    const said = stepSaid(steps, step, state, text, { line, counters: counters.textContent });
    position.textContent = steps.cut ? `${said.position}. ${text.watchNotKept(steps.count)}` : said.position;
    slider.max = String(Math.max(1, steps.count));
    slider.value = String(Math.max(1, pace.shown));
    slider.setAttribute("aria-valuetext", said.position);
    panel.dataset.shown = String(pace.shown);
    panel.dataset.made = String(steps.count);
    panel.dataset.ended = String(steps.ended);
    // The step in words, spoken by a screen reader when stepping, not
    // while playing; on the bars, a slider over the steps, as their value.
    const playing = pace.mode === "playing";
    words.setAttribute("aria-live", playing || document.activeElement === canvas ? "off" : "polite");
    if (!playing) setBars(pace.shown, steps.count, said.words + said.forReader);
    const forReader = document.createElement("span");
    forReader.className = "visually-hidden";
    forReader.textContent = said.forReader;
    words.replaceChildren(said.words, forReader);
    // The values as the bars show them, for a screen reader, when not playing.
    if (pace.mode !== "playing") element("watch-values").textContent = valuesWords(steps, view, pace.shown, text);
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
  // Drawn again when the bars change their size, and the lit line brought
  // into view again when the source's box changes its size.
  const resized = new ResizeObserver(() => {
    dirty = true;
  });
  resized.observe(canvas);
  resized.observe(element("source"));

  toggle.hidden = false;
  setOpen(opened);
  return pace;
}
