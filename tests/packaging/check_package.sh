#!/usr/bin/env bash
# Builds the Debian package from an existing build folder (cpack) and checks it: its name and
# version (the project's), its Depends line (computed, with the libraries the programs link),
# its contents (programs, data, desktop files, icons, manual pages, completion; nothing outside
# /usr), that the desktop entry and the AppStream metadata validate, and that the packaged
# programs answer --version with that version.
#
#   tests/packaging/check_package.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
fail() { echo "check_package: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$build/package/vireo_${version}_${arch}.deb"
[ -f "$deb" ] || fail "expected $deb, found: $(ls "$build/package")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vireo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
depends=$(field Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6 libqt6svg6 \
           libasound2; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
outside=$(grep -vE '^/(usr/)?$|^/usr/' <<<"$contents" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
programs=(vireo vireo-decode vireo-render vireo-send pipit-listen vireo-sampler-sim vireo-encode-stream)
expected=(/usr/share/vireo/language.ini /usr/share/applications/vireo.desktop
          /usr/share/metainfo/org.example.vireo.metainfo.xml /usr/share/mime/packages/vireo.xml
          /usr/share/icons/hicolor/scalable/apps/vireo.svg)
for size in 16 22 24 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/vireo.png"); done
for p in "${programs[@]}"; do
    expected+=("/usr/bin/$p" "/usr/share/man/man1/$p.1.gz" "/usr/share/bash-completion/completions/$p")
done
for f in "${expected[@]}"; do
    grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
grep -q '^/usr/share/vireo/help/.' <<<"$contents" || fail "the package holds no help document"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/vireo.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.example.vireo.metainfo.xml" >"$root/as.log" 2>&1 ||
    { cat "$root/as.log" >&2; fail "the AppStream metadata does not validate"; }
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.example.vireo.metainfo.xml" ||
    fail "the AppStream release is not $version"
for p in "${programs[@]}"; do
    out=$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/$p" --version)
    [ "$out" = "$p $version" ] || fail "$p --version says '$out', not '$p $version'"
    zcat "$root/usr/share/man/man1/$p.1.gz" | grep -q "Vireo $version" || fail "$p.1 does not carry the version"
done
# Completion as bash runs it after a Tab: options from the program's --help, then the values.
complete_words() {  # words of the command line, the last one being completed
    PATH="$root/usr/bin:$PATH" bash -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        _vireo_complete
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ \
        "$root/usr/share/bash-completion/completions/vireo-decode" "$@"
}
[ "$(complete_words vireo-decode --list-p)" = "--list-ports " ] || fail "completing --list-p gave '$(complete_words vireo-decode --list-p)'"
formats=$(complete_words vireo-decode --export "")
for f in pronto mode2 flipper durations; do
    [[ " $formats" == *" $f "* ]] || fail "completing after --export gave '$formats', without $f"
done
[ "$(complete_words vireo --la)" = "--lang " ] || fail "completing vireo --la gave '$(complete_words vireo --la)'"
echo "check_package: $deb ($(du -k "$deb" | cut -f1) KiB, $(wc -l <<<"$contents") entries) is fine"
