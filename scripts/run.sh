#!/usr/bin/env bash
# Sets up, builds and starts the program's main job.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec build/bin/vireo-decode --stream data/demo.stream
