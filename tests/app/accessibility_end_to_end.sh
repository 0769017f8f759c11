#!/usr/bin/env bash
# The real program as a screen reader reads it: on a virtual X screen with a session bus of its
# own and the accessibility bus on it, with or without a window manager, the reader (Debian's
# python3 with pyatspi) walks the windows, prints the tree and what a reader hears, and checks its
# table of rows (see accessibility_reader.py).
# Usage: accessibility_end_to_end.sh PROGRAM RENDER_TOOL [WINDOW_MANAGER]
#        (run inside dbus-run-session and xvfb-run)
set -euo pipefail
program="$1"
render="$2"
wm="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
chmod 700 "$work"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL${wm:+ (with $wm)}: $*" >&2; exit 1; }

"${ATSPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}" --launch-immediately &
pids+=($!)
source "$(cd "$(dirname "$0")" && pwd)/x_session.sh"
[ -z "$wm" ] || start_window_manager "$wm" "$work/wm.log"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work"
"$program" &
pid=$!
pids+=($pid)
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^OrvaneTest$' | head -1)"
[ -n "$wid" ] || fail "no window"

# Debian's own interpreter: a python3 earlier on PATH may not see Debian's pyatspi.
timeout 240 /usr/bin/python3 "$here/accessibility_reader.py" "$wid" "$render" ${wm:+wm} || fail "the reader found faults"

xdotool windowfocus --sync "$wid" key Escape
status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "Esc did not end the program"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "accessibility end to end${wm:+ with $wm}: ok"
