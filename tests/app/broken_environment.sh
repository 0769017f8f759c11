#!/usr/bin/env bash
# The program and the render tool started in a broken environment: each setting that Qt would
# follow into gigabytes of surfaces, a window of no size, an endless read or an abort is answered
# with one line on standard error that names it and exit status 1, within a bounded time and a
# bounded resident size; a sound setting still renders.
# Usage: broken_environment.sh PROGRAM RENDER_TOOL   (run inside xvfb-run)
set -uo pipefail
program="$1"
render="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work"
failures=0

# Runs a command, killing it past 10 s or 1 GB resident (the faults reached 20 GB in 10 s).
# Sets status and peak (kB).
bounded() {
    "$@" >"$work/out" 2>"$work/err" &
    local pid=$! rss
    peak=0
    for _ in $(seq 1 200); do
        kill -0 "$pid" 2>/dev/null || break
        rss="$(awk '/^VmRSS:/{print $2}' "/proc/$pid/status" 2>/dev/null || true)"
        [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak="$rss"
        if [ "$peak" -gt 1000000 ]; then kill -9 "$pid"; break; fi
        sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid"
    status=$?
}

# row NAME PATTERN COMMAND...: exit status 1 and exactly one line on standard error matching PATTERN.
row() {
    local name="$1" pattern="$2"
    shift 2
    bounded "$@"
    local lines
    lines="$(wc -l <"$work/err")"
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qE -- "$pattern" "$work/err"; then
        echo "FAIL: $name: status $status, peak ${peak} kB, standard error ($lines lines):" >&2
        head -c 600 "$work/err" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name: $(cat "$work/err")"
    fi
}

xcb=(env QT_QPA_PLATFORM=xcb)
default=(env -u QT_QPA_PLATFORM)
for factor in 1000 0 nan inf 0.0001 -1; do
    row "program, QT_SCALE_FACTOR=$factor" "^orvanetest: QT_SCALE_FACTOR=$factor: " \
        "${xcb[@]}" QT_SCALE_FACTOR="$factor" "$program"
done
row "program, QT_FONT_DPI=100000" '^orvanetest: QT_FONT_DPI=100000: ' "${xcb[@]}" QT_FONT_DPI=100000 "$program"
row "program, a ratio of 32 from two settings" 'QT_SCALE_FACTOR=4, QT_FONT_DPI=768: .* 32' \
    "${xcb[@]}" QT_SCALE_FACTOR=4 QT_FONT_DPI=768 "$program"
row "program, -stylesheet /dev/zero" '^orvanetest: -stylesheet /dev/zero: ' "${xcb[@]}" "$program" -stylesheet /dev/zero
row "program, --stylesheet=FIFO" '^orvanetest: -stylesheet .*fifo: ' \
    bash -c 'mkfifo "$1/fifo" && exec env QT_QPA_PLATFORM=xcb "$2" --stylesheet="$1/fifo"' - "$work" "$program"
row "program, no display" '^orvanetest: .*DISPLAY not set.*: could not connect to display' \
    "${default[@]}" -u DISPLAY -u WAYLAND_DISPLAY "$program"
row "program, -display :999" '^orvanetest: .*-display :999.*: could not connect to display :999' \
    "${default[@]}" "$program" -display :999
row "program, -platform nosuch" '^orvanetest: .*-platform nosuch.*"nosuch"' "${default[@]}" "$program" -platform nosuch
row "program, QT_QPA_PLATFORM=nosuch" '^orvanetest: .*QT_QPA_PLATFORM=nosuch' env QT_QPA_PLATFORM=nosuch "$program"

row "render tool, QT_SCALE_FACTOR=1000" '^orvanetest-render: QT_SCALE_FACTOR=1000: ' \
    env QT_SCALE_FACTOR=1000 "$render" -o "$work/x.png" text
row "render tool, QT_FONT_DPI=100000" '^orvanetest-render: QT_FONT_DPI=100000: ' \
    env QT_FONT_DPI=100000 "$render" -o "$work/x.png" text
row "render tool, xcb without a display" '^orvanetest-render: .*QT_QPA_PLATFORM=xcb, DISPLAY not set' \
    env -u DISPLAY QT_QPA_PLATFORM=xcb "$render" -o "$work/x.png" text
row "render tool, QT_QPA_PLATFORM=nosuch" '^orvanetest-render: .*QT_QPA_PLATFORM=nosuch' \
    env QT_QPA_PLATFORM=nosuch "$render" -o "$work/x.png" text

# A sound setting is taken: ratio 2 renders twice the pixels.
bounded env -u QT_QPA_PLATFORM QT_SCALE_FACTOR=2 "$render" -o "$work/two.png" text
size="$(identify -format '%w %h' "$work/two.png" 2>/dev/null || true)"
if [ "$status" -ne 0 ] || [ "$size" != "510 30" ]; then
    echo "FAIL: render tool, QT_SCALE_FACTOR=2: status $status, image '$size'" >&2
    failures=$((failures + 1))
fi
exit $((failures > 0))
