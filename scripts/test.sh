#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build and the Debian package made of it, then
# the whole project again (Qt included, benchmarks off) under AddressSanitizer and
# UndefinedBehaviorSanitizer, where the first report of either fails the test that made it; then
# every fuzz target of fuzz/ for 20 seconds (scripts/fuzz.sh). Each part says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/vireo-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

part_start=$SECONDS
part() { echo "test.sh: $1 took $((SECONDS - part_start)) s"; part_start=$SECONDS; }
part setup

# Line tables only (-g1): enough for a backtrace's file:line, and about a third less compile time
# on the Qt-heavy files than full debug information.
bash scripts/build.sh "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
part build
ctest --test-dir build --output-on-failure -j"$(nproc)"
part tests
# The Debian package of that build: made by cpack, its contents, Depends line and desktop files
# checked (a few seconds).
bash tests/packaging/check_package.sh build
part package

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Line tables only (-g1): all a sanitizer report needs for file:line, and a quarter less compile
# time on the Qt-heavy files than full debug information.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVIREO_WITH_QT=ON \
      -DVIREO_SANITIZE=ON -DVIREO_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)"
part "sanitizer build"
# Leaks are checked everywhere but in the tests labelled "qt": fontconfig and Qt keep
# allocations until exit, which LeakSanitizer would report as leaks of ours.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE qt
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L qt
part "sanitizer tests"

bash scripts/fuzz.sh 20
part "fuzzing (build and 20 s per target)"
echo "test.sh: all parts took $SECONDS s"
