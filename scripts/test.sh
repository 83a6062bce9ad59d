#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build, then the Qt-free core again under
# AddressSanitizer and UndefinedBehaviorSanitizer (the core is where outside bytes are parsed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/vireo-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVIREO_WITH_QT=OFF \
      -DVIREO_SANITIZE=ON -DVIREO_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
