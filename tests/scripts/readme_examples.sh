#!/usr/bin/env bash
# The README's command examples print what it shows. Every line "$ COMMAND" in a fenced block is
# run, as typed, in a scratch folder where the project's files are at hand and with the built tools
# on PATH; what it prints (both streams) must be the lines after it, up to the next command or the
# block's end, and it must succeed.
# Usage: readme_examples.sh README TOOL_DIR...
set -uo pipefail
readme="$1"; shift
root="$(cd "$(dirname "$readme")" && pwd)"
tools="$(IFS=:; echo "$*")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
commands=0
failures=0

check() {
    local command="$1" expected="$2" dir="$work/$commands" actual status
    mkdir "$dir"
    ln -s "$root"/* "$dir"/
    actual="$(cd "$dir" && env -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR -u QT_FONT_DPI \
              PATH="$tools:$PATH" bash -c "$command" 2>&1)"
    status=$?
    if [ "$status" -ne 0 ] || [ "$actual" != "$expected" ]; then
        echo "FAIL: \$ $command"
        echo "  exit status $status; the README shows (<), it printed (>):"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") | sed 's/^/  /'
        failures=$((failures + 1))
    fi
}

in_block=0 command="" expected="" pending=0
flush() {
    [ "$pending" -eq 0 ] || { commands=$((commands + 1)); check "$command" "${expected%$'\n'}"; }
    pending=0 expected=""
}
while IFS= read -r line; do
    if [[ "$line" == '```'* ]]; then
        flush
        in_block=$((1 - in_block))
    elif [ "$in_block" -eq 1 ] && [[ "$line" == '$ '* ]]; then
        flush
        command="${line#\$ }" pending=1
    elif [ "$pending" -eq 1 ]; then
        expected+="$line"$'\n'
    fi
done <"$readme"
flush

[ "$commands" -gt 0 ] || { echo "FAIL: no command examples found in $readme"; exit 1; }
[ "$failures" -eq 0 ] || exit 1
echo "readme examples: ok"
