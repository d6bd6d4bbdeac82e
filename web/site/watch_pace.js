// The pace of a watched run: the program makes a step only once the view
// lets it, so the step on view is never behind the program's output. The
// program's side (host.js) asks whether anyone watches, says that a sort
// begins and hands over its steps, waiting on the promise that `handOver`
// gives; the view's side moves the step on view: forward, back, playing at
// a speed, to the end of the pass (or of the sort). No DOM here.
import { Steps } from "./watch_steps.js";

// Steps a second, from one a second to one a frame and beyond, where a
// frame shows many.
export const speeds = [1, 2, 5, 10, 30, 60, 250, 1000, 10000];

export class Pace {
  constructor(onChange = () => {}) {
    this.open = false;       // the watch view is open
    this.steps = null;       // of the sort watched, once it begins
    this.shown = 0;          // the step on view
    this.allowed = 0;        // the last step the program may make
    this.mode = "paused";    // or "playing", "to the end"
    this.speed = 10;
    this.onChange = onChange;
    this.waiter = null;      // the program, waiting for step `waitingFor`
    this.waitingFor = 0;
    this.owed = 0;           // steps to move while playing, by the clock
    this.follow = false;     // the step on view follows the steps as they come
    this.target = 0;         // playing: the step due on view by now
    this.gaveWay = 0;        // when the program last waited for the page
  }

  // A new run: nothing of the last one's sort is shown.
  newRun() {
    this.steps = null;
    this.shown = 0;
    this.mode = "paused";
    this.onChange();
  }

  // The program's side.
  watching() {
    return this.open;
  }

  begins(kind, values) {
    this.steps = new Steps(kind, values);
    this.shown = 0;
    this.allowed = 1;  // the watch begins paused at the sort's first step
    this.mode = "paused";
    this.follow = true;
    this.onChange();
  }

  // Steps handed over, and the next one the program wants to make (0:
  // none, the sort's steps are all here); `figures`, the C and M counters
  // at the end of the pass of the last step made, if that pass has ended.
  // Gives the last step it may make, or a promise of it; 0 once the view
  // is closed.
  handOver(words, files, next, passBegins, figures = null) {
    const steps = this.steps;
    steps.add(words, files);
    if (figures) steps.passFigures[steps.passOf(steps.count)] = figures;
    if (passBegins) steps.passBegins(next);
    if (next === 0) {
      steps.ended = true;
      if (this.mode === "to the end") this.mode = "paused";
    }
    if (this.mode === "playing") {
      this.shown = Math.max(this.shown, Math.min(this.target, steps.count));
    } else if (this.follow && steps.count > this.shown) {
      this.shown = steps.count;
      this.follow = this.mode === "to the end";
    }
    this.onChange();
    if (!this.open) return 0;
    if (next === 0) return this.allowed;
    // Running to the end of a pass, the first step of the next one waits.
    if (this.mode === "to the end" && passBegins && steps.count > 0) {
      this.mode = "paused";
      this.follow = false;
      this.allowed = steps.count;
      this.onChange();
    }
    if (next <= this.allowed) return this.givenWay();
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
    if (now - this.gaveWay < 12) return this.allowed;
    this.gaveWay = now;
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => {
        channel.port1.close();
        this.gaveWay = performance.now();
        resolve(this.open ? this.allowed : 0);
      };
      channel.port2.postMessage(null);
    });
  }

  // Ctrl-C: the program goes on from its wait, to stop.
  interrupted() {
    this.wake(true);
  }

  wake(always = false) {
    if (this.waiter && (always || !this.open || this.allowed >= this.waitingFor)) {
      const resolve = this.waiter;
      this.waiter = null;
      resolve(this.open ? this.allowed : 0);
    }
  }

  // The view's side.
  setOpen(open) {
    this.open = open;
    if (!open) this.mode = "paused";
    this.wake();
    this.onChange();
  }

  // Lets the program make steps up to `last`.
  allow(last) {
    if (last > this.allowed) this.allowed = last;
    this.wake();
  }

  forward() {
    if (!this.steps) return;
    this.mode = "paused";
    if (this.shown < this.steps.count) {
      this.shown += 1;
    } else if (!this.steps.ended) {
      this.follow = true;
      this.allow(this.steps.count + 1);
    }
    this.onChange();
  }

  back() {
    if (!this.steps) return;
    this.mode = "paused";
    this.follow = false;
    if (this.shown > 1) this.shown -= 1;
    this.onChange();
  }

  play() {
    if (!this.steps) return;
    this.mode = "playing";
    this.follow = false;
    this.owed = 0;
    this.onChange();
  }

  pause() {
    this.mode = "paused";
    this.onChange();
  }

  // To the last step of the pass on view (from its last step, of the next
  // pass): at once where it is made; else the program runs on to the first
  // step of the pass after it, and waits there.
  toEnd() {
    const steps = this.steps;
    if (!steps) return;
    let from = Math.max(this.shown, 1);
    if (steps.passEnd(from) === from) from += 1;
    const end = from > steps.count && steps.ended ? steps.count : steps.passEnd(from);
    this.mode = "paused";
    if (end !== null) {
      this.shown = Math.max(this.shown, end);
    } else {
      this.mode = "to the end";
      this.follow = true;
      this.shown = steps.count;
      this.allow(2 ** 31 - 1);
    }
    this.onChange();
  }

  setSpeed(speed) {
    this.speed = speed;
    this.owed = 0;
    this.onChange();
  }

  // Playing: `seconds` since the last frame move the step on view on by
  // the speed, and the program makes what it has not made yet.
  tick(seconds) {
    if (this.mode !== "playing" || !this.steps) return;
    // Rounded, with what is left carried: at one step a frame, each frame
    // moves one step, however the frames' times vary.
    this.owed += this.speed * Math.min(seconds, 0.25);
    const move = Math.round(this.owed);
    if (move <= 0) return;
    this.owed -= move;
    const target = this.shown + move;
    this.target = target;
    if (this.steps.ended && target >= this.steps.count) {
      this.shown = this.steps.count;
      this.mode = "paused";
    } else {
      this.shown = Math.min(target, this.steps.count);
      if (target > this.steps.count) this.allow(target);
    }
    this.onChange();
  }
}
