#!/usr/bin/env bash
# Builds the fuzz target with clang, libFuzzer and the sanitizers in
# build-fuzz/ (only what it needs) and fuzzes for a while.
#   scripts/fuzz.sh [seconds (default 60)] [more libFuzzer options...]
# New inputs go to build-fuzz/corpus; a failing input lands in
# build-fuzz/artifacts/ and fails the run: keep it in tests/fuzz/regressions/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$here/build-fuzz"

CC=clang CXX=clang++ TRV_TARGET=fuzz_configuration "$here/scripts/setup.sh" "$build" -DTRV_FUZZ=ON

mkdir -p "$build/corpus" "$build/artifacts"
log="$build/fuzz.log"
status=0
# The corpus folder first: libFuzzer adds what it finds there only.
(cd "$build" && \
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$build/xdg-runtime" \
    ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$build/bin/fuzz_configuration" -max_total_time="$seconds" -print_final_stats=1 \
        -max_len=16384 -timeout=30 -artifact_prefix="$build/artifacts/" \
        -dict="$here/tests/fuzz/xml.dict" "$@" \
        "$build/corpus" "$here/examples/configurations/BottlingLine" "$here/tests/fuzz/corpus" \
        "$here/tests/fuzz/regressions") \
    >"$log" 2>&1 || status=$?

# One process ends with its final stats; fork mode (-fork=N) only with the
# running total of its jobs ("#N: ... time: Ts").
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{s += $1} END {print s + 0}')"
speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | awk '{s += $1} END {print s + 0}')"
if [ "$runs" -eq 0 ]; then
    last="$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)"
    if [ -n "$last" ]; then
        runs="$(echo "$last" | sed -E 's/^#([0-9]+):.*/\1/')"
        elapsed="$(echo "$last" | sed -E 's/.* time: ([0-9]+)s.*/\1/')"
        speed=$((runs / (elapsed > 0 ? elapsed : 1)))
    fi
fi
echo "fuzz: $runs executions in ${seconds} s, $speed exec/s (log: $log)"
if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz: the target failed; the input is in $build/artifacts/ - keep it in tests/fuzz/regressions/"
    exit "$status"
fi
