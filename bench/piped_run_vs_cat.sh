#!/usr/bin/env bash
# A whole run of shellsort, quicksort and heapsort with 500 values, standard input and
# output both pipes, against `cat` writing the same transcript into the same
# kind of pipe. A run must cost at most twice as much as the cat: the programs
# are meant to be bound by their start-up, not by their sorts.
#
#   bench/piped_run_vs_cat.sh        (installs the benchmarks' packages if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source .ci/packages.sh
ensure_packages build bench

cmake --preset release > /dev/null
cmake --build --preset release --target shellsort quicksort heapsort > /dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="printf '500\\n\\n'"
failed=0
for name in shellsort quicksort heapsort; do
  program=build/release/$name/$name
  transcript=$work/$name.txt
  eval "$input" | "$program" > "$transcript"
  hyperfine --style basic --output=pipe --warmup 100 --runs 1000 \
    --export-json "$work/$name.json" \
    "$input | $program" "$input | cat $transcript"
  python3 - "$work/$name.json" "$name" <<'PY' || failed=1
import json, sys
run, cat = json.load(open(sys.argv[1]))["results"]
ratio = run["median"] / cat["median"]
print(f"{sys.argv[2]}: median {run['median'] * 1e3:.2f} ms, cat {cat['median'] * 1e3:.2f} ms, "
      f"ratio {ratio:.2f} (means {run['mean'] * 1e3:.2f} / {cat['mean'] * 1e3:.2f} ms)")
sys.exit(0 if ratio <= 2 else 1)
PY
done
exit $failed
