#!/usr/bin/env bash
# The real program as a screen reader reads it: on a virtual X screen with a session bus of its
# own and the accessibility bus on it, the reader (Debian's python3 with pyatspi) walks the main
# dialog, its frames and their links, the open palette, the sample-text window, the About box and
# a message box, prints the tree and checks roles, names and states; it activates an app link
# through its action and moves in the palette with the keys.
# Usage: accessibility_end_to_end.sh PROGRAM   (run inside dbus-run-session and xvfb-run)
set -euo pipefail
program="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
bus=""
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$bus" ] && kill "$bus" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"${ATSPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}" --launch-immediately &
bus=$!
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work"
"$program" &
pid=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^OrvaneTest$' | head -1)"
[ -n "$wid" ] || fail "no window"

# Debian's own interpreter: a python3 earlier on PATH may not see Debian's pyatspi.
timeout 240 /usr/bin/python3 "$here/accessibility_reader.py" "$wid" || fail "the reader found faults"

xdotool windowfocus --sync "$wid" key Escape
status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "Esc did not end the program"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "accessibility end to end: ok"
