// What the page's address asks for, as a plain function of its query and
// the programs declared, so that node tests it on a table of cases. No DOM
// here.

// `search` (location.search) and the programs of programs.json: the methods
// compared (`?compare`); else the program that `program` names (the first
// declared without one), with the watch view open where `watch` is there;
// or, where no program has that name, the name asked for.
export function askedFor(search, programs) {
  const address = new URLSearchParams(search);
  if (address.has("compare")) return { compare: true };
  const name = address.get("program") ?? programs[0].name;
  const program = programs.find((p) => p.name === name);
  if (!program) return { missing: name };
  return { program, watch: address.has("watch") };
}
