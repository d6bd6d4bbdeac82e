#!/usr/bin/env bash
# Whole runs through pipes, side by side: listsort with 32,767 values against
# `cat` of its transcript, and shellsort, quicksort and heapsort with 500
# values against `cat` of theirs and against a minimal C program (cc -O2,
# the C library linked dynamically, a main that writes one line). Standard
# input and output are pipes; all commands run interleaved, round after
# round, and the table shows medians, their ratios and the goals. Fails
# (status 1) when a ratio is above its goal or a run fails.
#
#   bench/piped_run_vs_cat.sh [--rounds N] [--before BUILD_DIR]
#
# BUILD_DIR holds the same programs built from another commit (its
# build/bench, say); they run in the same rounds and are shown beside.
# The timer is bench/piped_timer.c, built here with cc.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=300
before=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --before) before=$(cd "$2" && pwd); shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--before BUILD_DIR]" >&2; exit 2 ;;
  esac
done
programs=(listsort shellsort quicksort heapsort)

cmake --preset bench > /dev/null
cmake --build --preset bench --target "${programs[@]}" > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/piped_timer" bench/piped_timer.c
printf '#include <stdio.h>\nint main(void) {\n  puts("Hello, world");\n  return 0;\n}\n' > "$work/c_program.c"
cc -O2 -o "$work/c_program" "$work/c_program.c"
printf '32767\n\n' > "$work/listsort.in"
for name in shellsort quicksort heapsort; do printf '500\n\n' > "$work/$name.in"; done
: > "$work/nothing"

# One line per command: name, standard input, program and arguments, by tabs.
spec=$work/spec
for name in "${programs[@]}"; do
  program=build/bench/$name/$name
  "$program" < "$work/$name.in" > "$work/$name.txt"
  printf '%s\t%s\t%s\n' "$name" "$work/$name.in" "$program" >> "$spec"
  printf 'cat %s\t%s\t/bin/cat\t%s\n' "$name" "$work/nothing" "$work/$name.txt" >> "$spec"
  if [ -n "$before" ]; then
    printf 'before %s\t%s\t%s\n' "$name" "$work/$name.in" "$before/$name/$name" >> "$spec"
  fi
done
printf 'C program\t%s\t%s\n' "$work/nothing" "$work/c_program" >> "$spec"

echo "$rounds interleaved rounds of $(wc -l < "$spec") commands..." >&2
"$work/piped_timer" "$rounds" 20 "$spec" > "$work/times"
peak=$("$work/piped_timer" --peak "$work/listsort.in" build/bench/listsort/listsort)
peak_before=-1
[ -n "$before" ] && peak_before=$("$work/piped_timer" --peak "$work/listsort.in" "$before/listsort/listsort")

python3 - "$work/times" "$peak" "$peak_before" <<'PY'
import sys

runs = {}
for line in open(sys.argv[1]):
    name, median, p10, p90, _, failed = line.rstrip("\n").split("\t")
    runs[name] = (float(median), float(p10), float(p90), int(failed))
peak_kib, peak_before_kib = int(sys.argv[2]), int(sys.argv[3])

# program: what it is measured against, and the most it may cost.
goals = {"listsort": ("cat", 1.30), "shellsort": ("C", 1.15), "quicksort": ("C", 1.15),
         "heapsort": ("C", 1.40)}
c_ms = runs["C program"][0]
failures = [name for name, run in runs.items() if run[3]]
above = []

print(f"{'program':<10} {'median ms':>9} {'p10-p90 ms':>12} {'x cat':>6} {'x C':>6}  {'goal':<12}"
      f"{'before ms':>10} {'x cat':>6} {'x C':>6}")
for name, (against, goal) in goals.items():
    ms, p10, p90, _ = runs[name]
    cat_ms = runs[f"cat {name}"][0]
    ratios = {"cat": ms / cat_ms, "C": ms / c_ms}
    if ratios[against] > goal:
        above.append(name)
    row = (f"{name:<10} {ms:9.3f} {p10:5.2f}-{p90:<6.2f} {ratios['cat']:6.2f} {ratios['C']:6.2f}  "
           f"{'<= %.2f x %s' % (goal, against):<12}")
    if f"before {name}" in runs:
        before_ms = runs[f"before {name}"][0]
        row += f"{before_ms:10.3f} {before_ms / cat_ms:6.2f} {before_ms / c_ms:6.2f}"
    print(row)
for name in goals:
    print(f"{'cat ' + name:<14} {runs['cat ' + name][0]:5.3f}")
print(f"{'C program':<14} {c_ms:5.3f}")
line = f"peak resident memory of listsort 32,767: {peak_kib / 1024:.2f} MiB (goal <= 4 MiB)"
if peak_before_kib >= 0:
    line += f", before {peak_before_kib / 1024:.2f} MiB"
print(line)
if peak_kib > 4 * 1024:
    above.append("listsort memory")
if failures:
    print("runs that failed:", ", ".join(failures))
if above:
    print("above the goal:", ", ".join(above))
sys.exit(1 if above or failures else 0)
PY
