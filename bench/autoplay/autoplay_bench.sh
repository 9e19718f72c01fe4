#!/bin/sh
# Autoplay of one course on one core, start-up included: wall time and peak memory from
# /usr/bin/time -v, the ratio of simulated to wall seconds, and a check that two runs print the
# same bytes. Goal: at least 300x real time for the first course.
#   bench/autoplay/autoplay_bench.sh [BINARY] [COURSE]
set -eu
BIN=${1:-build/release/app/kickabout}
COURSE=${2:-meadow}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for run in 1 2; do
  mkdir -p "$WORK/data$run"
  /usr/bin/time -v -o "$WORK/time$run" taskset -c 0 "$BIN" --headless --log-level error \
    --data-dir "$WORK/data$run" --autoplay "$COURSE" >"$WORK/out$run" 2>"$WORK/err$run"
done
if ! cmp -s "$WORK/out1" "$WORK/out2"; then
  echo "FAIL: two runs printed different output" >&2
  diff "$WORK/out1" "$WORK/out2" >&2 || true
  exit 1
fi
summary=$(tail -n 1 "$WORK/out1")
sim=$(echo "$summary" | sed -n 's/.*"simulatedSeconds":\([0-9.]*\).*/\1/p')
for run in 1 2; do
  wall=$(sed -n 's/.*Elapsed (wall clock) time.*: \(.*\)/\1/p' "$WORK/time$run" |
         awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time$run")
  ratio=$(awk -v s="$sim" -v w="$wall" 'BEGIN { printf "%.0f", (w > 0 ? s / w : 0) }')
  echo "run $run: $summary wall ${wall}s (start-up included) peak ${rss} kB ratio ${ratio}x"
done
echo "output identical on two runs"
awk -v r="$ratio" 'BEGIN { exit (r >= 300 ? 0 : 1) }' || { echo "below 300x real time" >&2; exit 2; }
