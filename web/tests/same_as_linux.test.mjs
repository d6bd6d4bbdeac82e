// For the same keys the page shows what the Linux terminal shows: each case
// runs in the page and on Linux in tmux, both with the time of day held
// still (so both draw the same values), and the two screens must agree at
// every "same" step and at the end, with the same status.
import assert from "node:assert/strict";
import { test } from "node:test";
import { LinuxRun, PageRun, arrayPrograms, browserSession, listProgram, programs, until } from "./harness.mjs";

// Steps: "same" waits until the two screens agree (and fails with both if
// they never do); ["type", text], ["press", key] and ["paste", text] are
// keys. Every case ends the program.
const same = "same";
const type = (text) => ["type", text];
const press = (key) => ["press", key];
const paste = (text) => ["paste", text];
const enter = press("Enter");
const backspace = (count) => Array(count).fill(press("Backspace"));

const arrays = arrayPrograms;
const every = programs;
const list = [listProgram];
const cases = [
  ["a run", every, [same, type("20"), enter, same, enter]],
  ["one value", every, [same, type("1"), enter, same, enter]],
  ["Backspace, then the count typed again", every, [same, type("123"), ...backspace(3), type("9"), enter, same, enter]],
  ["Cyrillic keys at the prompt: a run-time error", every, [same, type("пять"), same, enter]],
  ["a count beyond the array: cut to its size", arrays, [same, type("501"), enter, same, enter]],
  ["a number too large for the count: a run-time error", every, [same, type("99999999999"), enter]],
  ["the largest array", arrays, [same, type("500"), enter, same, enter]],
  ["a count beyond the list", list, [same, type("32768"), enter, same, enter]],
  ["the longest list, to its last row", list, [same, type("32767"), enter, same, enter]],
  ["keys typed ahead of the program", every, [same, type("7"), enter, enter]],
  ["keys typed while the list's output is shown", list, [same, type("32767"), enter, type("xyz"), enter]],
  ["a pasted block of lines", every, [same, paste("12\n\n")]],
  ["Ctrl-C at the prompt", every, [same, type("4"), press("Control+c")]],
  ["Ctrl-D at the prompt: no count, a run-time error", every, [same, press("Control+d")]],
  ["Ctrl-C at the final wait", every, [same, type("4"), enter, same, press("Control+c")]],
  [
    "the 80-column wrap, and Backspace back across it",
    [arrays[0], listProgram],
    [same, type("1".repeat(70)), same, ...backspace(40), same, type("2".repeat(5)), same, ...backspace(36), type("6"), enter, same, enter],
  ],
];

const session = browserSession();

async function sameScreens(page, linux) {
  let shown = "";
  let linuxShows = "";
  await until(
    async () => {
      shown = await page.screen();
      linuxShows = linux.screen();
      return shown !== "" && shown === linuxShows;
    },
    () => `the same screens; the page shows:\n${shown}\nLinux shows:\n${linuxShows}`,
  );
}

for (const [label, names, steps] of cases) {
  for (const name of names) {
    test(`${name}: ${label}`, async () => {
      const page = await PageRun.open(session.browser, name);
      const linux = new LinuxRun(name);
      try {
        for (const step of steps) {
          if (step === same) {
            await sameScreens(page, linux);
            continue;
          }
          const [what, argument] = step;
          await page[what](argument);
          linux[what](argument);
        }
        const [pageStatus, linuxStatus] = await Promise.all([page.status(), linux.status()]);
        assert.equal(pageStatus, linuxStatus, "the status");
        assert.equal(await page.screen(), linux.screen(), "the screen at the end");
        assert.deepEqual(await page.errors, []);
      } finally {
        linux.close();
        await page.close();
      }
    });
  }
}
