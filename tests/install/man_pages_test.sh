#!/usr/bin/env bash
# The manual pages format without a warning (groff -ww, and man -l as a reader runs it) and
# describe every option each program's --help lists.
#   man_pages_test.sh MAN_DIR ORVANETEST ORVANETEST_RENDER
set -euo pipefail
dir=$1
declare -A programs=([orvanetest]=$2 [orvanetest-render]=$3)
failed=0
for name in "${!programs[@]}"; do
    page="$dir/$name.1"
    warnings=$(LC_ALL=C.UTF-8 groff -ww -man -Tutf8 -z "$page" 2>&1)
    warnings+=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)
    if [ -n "$warnings" ]; then
        echo "$page: $warnings"
        failed=1
    fi
    # Options are the words that begin a line of the help's option list.
    options=$(QT_QPA_PLATFORM=offscreen "${programs[$name]}" --help | grep -oE '^  +--?[a-z][a-z-]*' | tr -d ' ')
    [ -n "$options" ] || { echo "$name --help lists no options"; failed=1; }
    for option in $options; do
        if ! grep -qF -- "${option//-/\\-}" "$page"; then
            echo "$page does not describe $option"
            failed=1
        fi
    done
done
exit "$failed"
