#!/usr/bin/env bash
# Whole runs through pipes, side by side: every declared program with the
# most values a count gives it (listsort 32,767, the array programs 500)
# against `cat` of theirs and against a minimal C program (cc -O2,
# the C library linked dynamically, a main that writes one line). Standard
# input and output are pipes; all commands run interleaved, round after
# round, and the table shows medians, their ratios and the goals. Then
# listsort's peak resident memory, and the growth of merge_sort_list's time
# per doubling of n from the in-process benchmark (listsort_bench). Fails
# (status 1) when a figure is above its goal or a run fails.
#
#   bench/piped_run_vs_cat.sh [--rounds N] [--before BUILD_DIR]
#
# BUILD_DIR holds the same programs built from another commit (its
# build/bench, say); they run in the same rounds and are shown beside, and
# first both builds' transcripts are compared byte for byte for a range of
# counts, with the clock that seeds the generator held still (an
# LD_PRELOAD shim) so that both draw the same values.
# The timer is bench/piped_timer.c, built here with cc.
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
ensure_packages build bench

rounds=300
before=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --before) before=$(cd "$2" && pwd); shift 2 ;;
    *) echo "usage: $0 [--rounds N] [--before BUILD_DIR]" >&2; exit 2 ;;
  esac
done
cmake --preset bench > /dev/null
# Every program that the build declares, each run with the most values a
# count gives it.
mapfile -t programs < <(cmake -P cmake/program_names.cmake build/bench/programs.json 2>&1)
cmake --build --preset bench --target "${programs[@]}" listsort_bench > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/piped_timer" bench/piped_timer.c
printf '#include <stdio.h>\nint main(void) {\n  puts("Hello, world");\n  return 0;\n}\n' > "$work/c_program.c"
cc -O2 -o "$work/c_program" "$work/c_program.c"
python3 - build/bench/programs.json "$work" <<'PYTHON'
import json, sys
for program in json.load(open(sys.argv[1]))["programs"]:
    open(f"{sys.argv[2]}/{program['name']}.in", "w").write(f"{program['most']}\n\n")
PYTHON
: > "$work/nothing"

if [ -n "$before" ]; then
  cc -O2 -shared -fPIC -o "$work/still_clock.so" tests/still_clock/still_clock.c -ldl
  compared=0
  differ=0
  for name in "${programs[@]}"; do
    for count in 0 1 2 7 10 11 499 500 501 4097 32767 65535 -3 '$7FFF' x; do
      for ns in 1 987654321012; do
        transcript() {
          printf '%s\n\n' "$count" | STILL_CLOCK_NS=$ns LD_PRELOAD="$work/still_clock.so" "$1" || true
        }
        compared=$((compared + 1))
        if ! cmp -s <(transcript "build/bench/$name/$name") <(transcript "$before/$name/$name"); then
          echo "transcripts differ: $name, count $count" >&2
          differ=$((differ + 1))
        fi
      done
    done
  done
  echo "$compared transcripts compared with the build before: $differ differ" >&2
  [ "$differ" -eq 0 ] || exit 1
fi

# One line per command: name, standard input, program and arguments, by tabs.
commands=$work/commands
for name in "${programs[@]}"; do
  program=build/bench/$name/$name
  "$program" < "$work/$name.in" > "$work/$name.txt"
  printf '%s\t%s\t%s\n' "$name" "$work/$name.in" "$program" >> "$commands"
  printf 'cat %s\t%s\t/bin/cat\t%s\n' "$name" "$work/nothing" "$work/$name.txt" >> "$commands"
  if [ -n "$before" ]; then
    printf 'before %s\t%s\t%s\n' "$name" "$work/$name.in" "$before/$name/$name" >> "$commands"
  fi
done
printf 'C program\t%s\t%s\n' "$work/nothing" "$work/c_program" >> "$commands"

echo "$rounds interleaved rounds of $(wc -l < "$commands") commands..." >&2
"$work/piped_timer" "$rounds" 20 "$commands" > "$work/times"
peak=$("$work/piped_timer" --peak "$work/listsort.in" build/bench/listsort/listsort)
peak_before=-1
[ -n "$before" ] && peak_before=$("$work/piped_timer" --peak "$work/listsort.in" "$before/listsort/listsort")

echo "merge_sort_list in process..." >&2
# The sizes' repetitions interleaved, so that a slow stretch of the machine
# falls on all of them alike and not on the growth between two of them; 15
# of each, as with 9 the figure moved by 0.05 from one run to the next.
in_process() {
  "$1" --benchmark_filter=BM_merge_sort_list --benchmark_repetitions=15 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2> /dev/null
}
in_process build/bench/bench/listsort_bench > "$work/sort.json"
echo '{}' > "$work/sort_before.json"
before_bench=$before/bench/listsort_bench
[ -x "$before_bench" ] || before_bench=$before/listsort/listsort_bench  # where builds before kept it
if [ -n "$before" ] && [ -x "$before_bench" ]; then
  in_process "$before_bench" > "$work/sort_before.json"
fi

python3 - "$work/times" "$peak" "$peak_before" "$work/sort.json" "$work/sort_before.json" build/bench/programs.json <<'PY'
import json
import math
import sys

runs = {}
for line in open(sys.argv[1]):
    name, median, p10, p90, _, failed = line.rstrip("\n").split("\t")
    runs[name] = (float(median), float(p10), float(p90), int(failed))
peak_kib, peak_before_kib = int(sys.argv[2]), int(sys.argv[3])

# Each program's speed goal, as its declaration gives it (SPEED_GOAL, kept
# with the figures it rests on in docs/speed.md): what it is measured
# against, and the most it may cost; a program without a goal yet is shown
# against cat.
goals = {program["name"]: (program["speed_goal"]["against"], program["speed_goal"]["most"])
         for program in json.load(open(sys.argv[6]))["programs"] if program["speed_goal"]}
programs = [name for name in runs if name != "C program" and not name.startswith(("cat ", "before "))]
c_ms = runs["C program"][0]
failures = [name for name, run in runs.items() if run[3]]
above = []

print(f"{'program':<10} {'median ms':>9} {'p10-p90 ms':>12} {'x cat':>6} {'x C':>6}  {'goal':<12}"
      f"{'before ms':>10} {'x cat':>6} {'x C':>6}")
for name in programs:
    against, goal = goals.get(name, ("cat", float("inf")))
    ms, p10, p90, _ = runs[name]
    cat_ms = runs[f"cat {name}"][0]
    ratios = {"cat": ms / cat_ms, "C": ms / c_ms}
    if ratios[against] > goal:
        above.append(name)
    row = (f"{name:<10} {ms:9.3f} {p10:5.2f}-{p90:<6.2f} {ratios['cat']:6.2f} {ratios['C']:6.2f}  "
           f"{'<= %.2f x %s' % (goal, against) if name in goals else 'none yet':<12}")
    if f"before {name}" in runs:
        before_ms = runs[f"before {name}"][0]
        row += f"{before_ms:10.3f} {before_ms / cat_ms:6.2f} {before_ms / c_ms:6.2f}"
    print(row)
for name in programs:
    print(f"{'cat ' + name:<14} {runs['cat ' + name][0]:5.3f}")
print(f"{'C program':<14} {c_ms:5.3f}")
line = f"peak resident memory of listsort 32,767: {peak_kib / 1024:.2f} MiB (goal <= 4 MiB)"
if peak_before_kib >= 0:
    line += f", before {peak_before_kib / 1024:.2f} MiB"
print(line)
if peak_kib > 4 * 1024:
    above.append("listsort memory")


def sort_medians(path):
    """n: median ms of merge_sort_list, from listsort_bench's JSON."""
    medians = {}
    for b in json.load(open(path)).get("benchmarks", []):
        if b.get("aggregate_name") == "median":
            medians[int(b["run_name"].split("/")[1])] = b["real_time"]
    return medians


def growth(medians):
    """The time's growth per doubling of n over the whole range, and each step's."""
    ns = sorted(medians)
    whole = (medians[ns[-1]] / medians[ns[0]]) ** (1 / math.log2(ns[-1] / ns[0]))
    return whole, [medians[b] / medians[a] for a, b in zip(ns, ns[1:])]


sort = sort_medians(sys.argv[4])
whole, steps = growth(sort)
print(f"merge_sort_list in process, median ms: " +
      ", ".join(f"{n:,} {ms:.3f}" for n, ms in sorted(sort.items())))
line = (f"  growth per doubling from {min(sort):,} to {max(sort):,}: {whole:.2f} (goal <= 2.10),"
        f" steps {' '.join(f'{x:.2f}' for x in steps)}")
before_sort = sort_medians(sys.argv[5])
if before_sort:
    line += f"; before {growth(before_sort)[0]:.2f}, {before_sort[max(before_sort)]:.3f} ms at {max(before_sort):,}"
print(line)
if whole > 2.10:
    above.append("merge_sort_list growth")
if failures:
    print("runs that failed:", ", ".join(failures))
if above:
    print("above the goal:", ", ".join(above))
sys.exit(1 if above or failures else 0)
PY
