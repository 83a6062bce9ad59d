#!/usr/bin/env bash
# Every option that a program's --help prints is described in its manual page.
#
#   man_options_test.sh BIN_DIR MAN_DIR PROGRAM...
#
# An option is any word of the usage text that starts with - or -- and a letter (so "ir-ctl"
# and "+-50" are no options); the manual page counts it when it holds the word with roff's
# escaped hyphens (\-) read as hyphens.
set -euo pipefail
bin=$1 man=$2
shift 2
status=0
for program in "$@"; do
    page="$man/$program.1"
    if [ ! -f "$page" ]; then
        echo "$program: no manual page $page"
        status=1
        continue
    fi
    # Standard output only: a sanitizer's report on standard error is no usage text.
    help=$(QT_QPA_PLATFORM=offscreen "$bin/$program" --help 2>/dev/null || true)
    options=$(grep -oP '(?<![\w\-])--?[A-Za-z][\w\-]*' <<<"$help" | sort -u)
    if [ -z "$options" ]; then
        echo "$program: --help printed no options"
        status=1
        continue
    fi
    described=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page" | grep -oP '(?<![\w\-])--?[A-Za-z][\w\-]*' | sort -u)
    missing=$(comm -23 <(echo "$options") <(echo "$described"))
    for option in $missing; do
        echo "$program: $option is in --help but not in $page"
        status=1
    done
    echo "$program: $(wc -w <<<"$options") options checked"
done
exit $status
