// The pace of a watched run: the program makes a step only once the view
// lets it, so the step on view is never behind the program's output. No
// DOM here.
//
// Two sides meet in Pace. The program's (host/host.js) asks whether anyone
// watches, says that a sort begins and hands over its steps, waiting on
// the promise that `handOver` gives. The view's is plain data, `view`: the
// step on view, the last step the program may make and how the view moves
// (paused, playing at a speed, running to the end of the pass), which each
// of the learner's moves below turns into the next such state, as a
// function of it and of the steps made so far.
import { Steps } from "./steps.js";

// Steps a second, from one a second to one a frame and beyond, where a
// frame shows many.
export const speeds = [1, 2, 5, 10, 30, 60, 250, 1000, 10000];

// How the step on view moves.
export const paused = "paused";
export const playing = "playing";
export const toTheEnd = "to the end";  // of the pass: the program runs on to its end

// The view's state before any sort: `shown`, the step on view; `allowed`,
// the last step the program may make; `follow`, whether the step on view
// follows the steps as they come; `owed`, playing, the steps due by the
// clock and not yet moved (a fraction carried from frame to frame);
// `target`, playing, the step due on view by now; `goal`, a step asked for
// and not made yet, which the view follows the steps to (0: none);
// `intoNext`, running to the end of a pass, whether the view goes on to the
// next pass's first step.
export const viewAtRest = Object.freeze({ shown: 0, allowed: 0, mode: paused, speed: 10, follow: false, owed: 0, target: 0, goal: 0, intoNext: false });

// The moves of the view: each gives the next state.
export const moves = {
  // A sort begins: paused at its first step.
  begins: (view) => ({ ...view, shown: 0, allowed: 1, mode: paused, follow: true }),

  // Steps have come, `steps` now holding them; `next` the step the
  // program wants to make (0: none, its steps are all here), `passBegins`
  // whether that one begins a pass.
  arrived(view, steps, next, passBegins) {
    let { shown, mode, follow, allowed, goal, intoNext } = view;
    if (next === 0 && mode === toTheEnd) mode = paused;
    if (goal > 0) {
      shown = Math.min(goal, steps.count);
      if (shown === goal || next === 0) goal = 0;
      follow = goal > 0;
    } else if (mode === playing) {
      shown = Math.max(shown, Math.min(view.target, steps.count));
    } else if (follow && steps.count > shown) {
      shown = steps.count;
      follow = mode === toTheEnd;
    }
    // Running to the end of a pass, the first step of the next one waits.
    if (next !== 0 && mode === toTheEnd && passBegins && steps.count > 0) {
      mode = paused;
      follow = false;
      allowed = steps.count;
      // On to the next pass: its first step is the goal.
      if (intoNext) {
        intoNext = false;
        goal = allowed = steps.count + 1;
        follow = true;
      }
    }
    return { ...view, shown, mode, follow, allowed, goal, intoNext };
  },

  // To step `n` (from 1): at once where it is made; else the program runs
  // on to it, the view following, and waits there (at the last step where
  // the sort ends before it).
  goTo(view, steps, n) {
    const step = Math.max(1, Math.trunc(n));
    const at = { ...view, mode: paused, follow: false, goal: 0, intoNext: false };
    if (step <= steps.count || steps.ended) return { ...at, shown: Math.min(step, steps.count) };
    return { ...at, shown: steps.count, follow: true, goal: step, allowed: Math.max(view.allowed, step) };
  },

  // To the first step of the pass on view (from it, of the pass before).
  toPassStart(view, steps) {
    const from = Math.max(view.shown, 1);
    let pass = steps.passOf(from);
    if (steps.passStart(pass) === from && pass > 0) pass -= 1;
    return moves.goTo(view, steps, steps.passStart(pass));
  },

  // To the first step of the pass after the one on view: at once where it
  // is made; else the program runs on to the end of this pass and makes
  // the first step of the next.
  toNextPass(view, steps) {
    const end = steps.passEnd(Math.max(view.shown, 1));
    if (end !== null && (end < steps.count || steps.ended)) return moves.goTo(view, steps, end + 1);
    return { ...moves.toEnd(view, steps), intoNext: true };
  },

  forward(view, steps) {
    if (view.shown < steps.count) return { ...view, mode: paused, shown: view.shown + 1 };
    if (steps.ended) return { ...view, mode: paused };
    return { ...view, mode: paused, follow: true, allowed: Math.max(view.allowed, steps.count + 1) };
  },

  back: (view) => ({ ...view, mode: paused, follow: false, goal: 0, shown: view.shown > 1 ? view.shown - 1 : view.shown }),

  play: (view) => ({ ...view, mode: playing, follow: false, goal: 0, owed: 0 }),

  pause: (view) => ({ ...view, mode: paused }),

  setSpeed: (view, speed) => ({ ...view, speed, owed: 0 }),

  // To the last step of the pass on view (from its last step, of the next
  // pass): at once where it is made; else the program runs on to the first
  // step of the pass after it, and waits there.
  toEnd(view, steps) {
    let from = Math.max(view.shown, 1);
    if (steps.passEnd(from) === from) from += 1;
    const end = from > steps.count && steps.ended ? steps.count : steps.passEnd(from);
    if (end !== null) return { ...view, mode: paused, goal: 0, shown: Math.max(view.shown, end) };
    return { ...view, mode: toTheEnd, follow: true, goal: 0, shown: steps.count, allowed: 2 ** 31 - 1 };
  },

  // Playing: `seconds` since the last frame move the step on view on by
  // the speed, and let the program make what is due and not made yet.
  // Rounded, with what is left carried: at one step a frame, each frame
  // moves one step, however the frames' times vary.
  tick(view, steps, seconds) {
    if (view.mode !== playing) return view;
    const owed = view.owed + view.speed * Math.min(seconds, 0.25);
    const move = Math.round(owed);
    if (move <= 0) return { ...view, owed };
    const target = view.shown + move;
    const next = { ...view, owed: owed - move, target };
    if (steps.ended && target >= steps.count) return { ...next, shown: steps.count, mode: paused };
    return { ...next, shown: Math.min(target, steps.count), allowed: Math.max(view.allowed, target > steps.count ? target : 0) };
  },

  closed: (view) => ({ ...view, mode: paused }),
};

export class Pace {
  // `onChange()` after every move; `onBegins()` once a sort begins, its
  // steps there.
  constructor(onChange = () => {}, onBegins = () => {}) {
    this.onChange = onChange;
    this.onBegins = onBegins;
    this.open = false;    // the watch view is open
    this.steps = null;    // of the sort watched, once it begins
    this.view = viewAtRest;
    // The program's side: waiting for step `waitingFor`, and when it last
    // gave way to the page.
    this.waiter = null;
    this.waitingFor = 0;
    this.gaveWay = 0;
  }

  get shown() {
    return this.view.shown;
  }

  get mode() {
    return this.view.mode;
  }

  get speed() {
    return this.view.speed;
  }

  // The view moves to `view`; the program goes on where that lets it.
  moveTo(view) {
    this.view = view;
    this.wake();
    this.onChange();
  }

  // A new run: nothing of the last one's sort is shown.
  newRun() {
    this.steps = null;
    this.moveTo({ ...viewAtRest, speed: this.view.speed });
  }

  // The program's side.
  watching() {
    return this.open;
  }

  begins(kind, values) {
    this.steps = new Steps(kind, values);
    this.moveTo(moves.begins(this.view));
    this.onBegins();
  }

  // Steps handed over (as Steps.add takes them: their words, files and
  // check states), and the next one the program wants to make (0: none,
  // the sort's steps are all here); `figures`, the C and M counters at the
  // end of the pass of the last step made, if that pass has ended. Gives
  // the last step it may make, or a promise of it; 0 once the view
  // is closed.
  handOver(words, files, states, next, passBegins, figures = null) {
    const steps = this.steps;
    steps.add(words, files, states);
    if (figures) steps.passFigures[steps.passOf(steps.count)] = figures;
    if (passBegins) steps.passBegins(next);
    if (next === 0) steps.ended = true;
    this.view = moves.arrived(this.view, steps, next, passBegins);
    this.onChange();
    if (!this.open) return this.leftUnwatched();
    if (next === 0 || next <= this.view.allowed) return next === 0 ? this.view.allowed : this.givenWay();
    this.waitingFor = next;
    return new Promise((resolve) => {
      this.waiter = resolve;
    });
  }

  // The program runs on: past a frame's time since it last gave way, it
  // waits for the page's next task, so that the page draws meanwhile and no
  // task of the program's runs long.
  givenWay() {
    const now = performance.now();
    if (now - this.gaveWay < 12) return this.view.allowed;
    this.gaveWay = now;
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        this.gaveWay = performance.now();
        resolve(this.open ? this.view.allowed : this.leftUnwatched());
      };
      channel.port2.postMessage(null);
    });
  }

  // The view closed: the program goes on without it, and its sort's steps
  // from here on are not kept (`steps.cut`, where the sort has not ended).
  // Gives the 0 that tells it so.
  leftUnwatched() {
    if (this.steps && !this.steps.ended) this.steps.cut = true;
    return 0;
  }

  // Ctrl-C: the view pauses, and the program goes on from its wait, to stop.
  interrupted() {
    this.view = moves.pause(this.view);
    this.wake(true);
    this.onChange();
  }

  wake(always = false) {
    if (this.waiter && (always || !this.open || this.view.allowed >= this.waitingFor)) {
      const resolve = this.waiter;
      this.waiter = null;
      resolve(this.open ? this.view.allowed : this.leftUnwatched());
    }
  }

  // The view's side: each of the learner's moves.
  setOpen(open) {
    this.open = open;
    this.moveTo(open ? this.view : moves.closed(this.view));
  }

  // Lets the program make steps up to `last`.
  allow(last) {
    this.moveTo({ ...this.view, allowed: Math.max(this.view.allowed, last) });
  }

  forward() {
    if (this.steps) this.moveTo(moves.forward(this.view, this.steps));
  }

  back() {
    if (this.steps) this.moveTo(moves.back(this.view));
  }

  play() {
    if (this.steps) this.moveTo(moves.play(this.view));
  }

  pause() {
    this.moveTo(moves.pause(this.view));
  }

  toEnd() {
    if (this.steps) this.moveTo(moves.toEnd(this.view, this.steps));
  }

  goTo(n) {
    if (this.steps) this.moveTo(moves.goTo(this.view, this.steps, n));
  }

  toStart() {
    this.goTo(1);
  }

  toPassStart() {
    if (this.steps) this.moveTo(moves.toPassStart(this.view, this.steps));
  }

  toNextPass() {
    if (this.steps) this.moveTo(moves.toNextPass(this.view, this.steps));
  }

  setSpeed(speed) {
    this.moveTo(moves.setSpeed(this.view, speed));
  }

  tick(seconds) {
    if (!this.steps || this.view.mode !== playing) return;
    const view = moves.tick(this.view, this.steps, seconds);
    if (view.shown !== this.view.shown || view.mode !== this.view.mode || view.allowed !== this.view.allowed) {
      this.moveTo(view);
    } else {
      this.view = view;
    }
  }
}
