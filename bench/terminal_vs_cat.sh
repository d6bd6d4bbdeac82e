#!/usr/bin/env bash
# listsort with its largest list (32,767 values, a 4.5 MB trace) written into
# a real terminal, a tmux pane, against `cat` of the same transcript into the
# same pane: the terminal is the bottleneck for both, so the run should cost
# at most 1.1 times the cat. The two alternate, round by round, in the same
# pane; each round's order is swapped so that drift hits both alike. The
# write calls of each are counted once with strace.
#
#   bench/terminal_vs_cat.sh [rounds]   (needs tmux; strace for the counts)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-10}
command -v tmux > /dev/null || { echo "tmux is not installed" >&2; exit 2; }

cmake --preset release > /dev/null
cmake --build --preset release --target listsort > /dev/null
program=$PWD/build/release/listsort/listsort

work=$(mktemp -d)
socket=$work/tmux.sock
trap 'tmux -S "$socket" kill-server 2> /dev/null || true; rm -rf "$work"' EXIT
printf '32767\n\n' | "$program" > "$work/transcript"

# Runs inside the pane, so that both write to its terminal.
cat > "$work/rounds.sh" <<EOF
run() { printf '32767\\n\\n' | "$program"; }
show() { cat "$work/transcript"; }
for round in \$(seq $rounds); do
  if [ \$((round % 2)) -eq 1 ]; then first=run second=show; else first=show second=run; fi
  t0=\$EPOCHREALTIME; \$first; t1=\$EPOCHREALTIME; \$second; t2=\$EPOCHREALTIME
  echo "\$first \$t0 \$t1 \$second \$t1 \$t2" >> "$work/times"
done
if command -v strace > /dev/null; then
  strace -f -c -e trace=write -o "$work/run.writes" bash -c "printf '32767\\n\\n' | $program"
  strace -f -c -e trace=write -o "$work/cat.writes" cat "$work/transcript"
fi
touch "$work/done"
exec sleep 600
EOF
LANG=C.UTF-8 tmux -u -S "$socket" new-session -d -x 80 -y 40 "bash --norc $work/rounds.sh"
until [ -e "$work/done" ]; do sleep 0.2; done

python3 - "$work" <<'PY'
import statistics, sys
from pathlib import Path
work = Path(sys.argv[1])
times = {"run": [], "show": []}
for line in (work / "times").read_text().split("\n"):
    if line:
        a, a0, a1, b, b0, b1 = line.split()
        times[a].append(float(a1) - float(a0))
        times[b].append(float(b1) - float(b0))
run, cat = statistics.median(times["run"]), statistics.median(times["show"])
ratio = run / cat
print(f"listsort 32767 into a tmux pane: median {run * 1e3:.0f} ms, cat of its transcript "
      f"{cat * 1e3:.0f} ms, ratio {ratio:.2f} over {len(times['run'])} rounds")
print("  each round, run / cat:", " ".join(f"{r / c:.2f}" for r, c in zip(times["run"], times["show"])))

def writes(name):
    path = work / f"{name}.writes"
    if not path.exists():
        return "not counted (strace is not installed)"
    for line in path.read_text().split("\n"):
        fields = line.split()
        if fields and fields[-1] == "write":
            return fields[3]
    return "0"
print(f"  write calls: listsort {writes('run')}, cat {writes('cat')}")
sys.exit(0 if ratio <= 1.1 else 1)
PY
