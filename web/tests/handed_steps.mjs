// Steps as the program hands them over to the watch view, for the node
// tests: the words of each step in the layout that the program states
// (host/program_interface.js, from console/host.h), its file and, of a
// check, its state.
import { siteModule } from "./site_modules.mjs";

const { stepWords, word } = await siteModule("host/program_interface.js");

// Steps as the program hands them over: their numbers in the order of a
// step's fields (the file's and the state's places in the program's memory
// are not read here), their files, and a check's state ({holds, names,
// values}) where a step gives one last.
export function handed(...steps) {
  const words = new Int32Array(steps.length * stepWords);
  const fields = ["access", "line", "list_or_index", "position", "value", "c_or_from_list", "m_or_from_position"];
  steps.forEach((step, i) => fields.forEach((field, k) => (words[stepWords * i + word[field]] = step[k])));
  const files = steps.map((step) => (typeof step[7] === "string" ? step[7] : "sort.cc"));
  const states = steps.map((step) => step.find((field) => typeof field === "object") ?? null);
  return [words, files, states];
}

