#!/usr/bin/env bash
# Makes the Debian package build/package/vireo_<version>_<arch>.deb: sets up, builds (as
# scripts/build.sh does), then lets CPack install the programs, data, desktop files, manual
# pages and completion under /usr and compute the dependencies with dpkg-shlibdeps. Install it
# with `sudo apt-get install ./build/package/vireo_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
rm -rf build/package
(cd build && cpack -G DEB)
ls build/package/vireo_*.deb
