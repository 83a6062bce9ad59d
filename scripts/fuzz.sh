#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (build-fuzz/), then runs each for SECONDS (default 60), two at a
# time. The committed seeds in fuzz/corpus/<target>/ are read but never changed; what a run
# finds goes to build-fuzz/corpus/<target>/ and is kept for the next run. A crash, a leak, a
# sanitizer report or a failed check stops that target and leaves its input in
# build-fuzz/artifacts/<target>/; copy it to fuzz/reproducers/<target>/ once fixed, so the
# regular tests replay it from then on.
#
#   scripts/fuzz.sh [SECONDS]      e.g. scripts/fuzz.sh 600 for the full run
#   FUZZ_JOBS=1 scripts/fuzz.sh    one target at a time
#   FUZZ_TARGETS="decode ini_text" scripts/fuzz.sh 30
#
# At the end a table gives each target's executions, coverage (edges, features) and result.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-2}"
out=build-fuzz

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# -O1 with line tables only: the usual libFuzzer build, quick to compile (the fuzz step of CI
# compiles the core once more) and still with file:line in every report.
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" \
      -DCMAKE_CXX_COMPILER=clang++ -DVIREO_WITH_QT=OFF -DVIREO_BENCH=OFF -DVIREO_FUZZ=ON \
      "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$(nproc)" --target fuzz_all

targets="${FUZZ_TARGETS:-$(ls fuzz/corpus)}"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

run_one() {
    local t="$1" seconds="$2" out="$3"
    local max_len=4096
    case "$t" in
        capture_files) max_len=16384 ;;  # room for three list records
    esac
    mkdir -p "$out/corpus/$t" "$out/artifacts/$t"
    "$out/bin/fuzz_$t" "$out/corpus/$t" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len="$max_len" \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/artifacts/$t/" \
        >"$out/fuzz-$t.log" 2>&1
}
export -f run_one
status=0
printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out" || status=1

printf '%-16s %12s %8s %8s %8s  %s\n' target executions edges features corpus result
for t in $targets; do
    log="$out/fuzz-$t.log"
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    line=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$line")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$line")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$line")
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|check failed|SUMMARY' "$log"; then
        result="FAILED (see $log)"
        status=1
    else
        result=ok
    fi
    printf '%-16s %12s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
exit $status
