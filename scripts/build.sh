#!/usr/bin/env bash
# Configures and builds Vireo in ./build (Release with debug info), all targets. ccache is used
# when it is installed (it makes rebuilds of a clean clone fast; nothing depends on it). Any
# arguments are passed to cmake's configure step (scripts/test.sh asks for line tables only).
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build build -j"$(nproc)"
