#!/usr/bin/env bash
# The real program on a virtual X screen with its own session bus: it shows its window with the
# frames drawn, hovering the first link underlines it (a thin line, nothing else changes), command
# 1021 arrives over D-Bus, and Esc ends the program cleanly.
# Usage: end_to_end.sh PROGRAM   (run inside dbus-run-session and xvfb-run)
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work"
"$program" &
pid=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^OrvaneTest$' | head -1)"
[ -n "$wid" ] || fail "no window"
sleep 1
import -window root "$work/start.png"

# The renderer drew into the real window: the PaleGreen background of "wood" is on the screen.
convert "$work/start.png" txt:"$work/start.txt"
grep -q '#98FB98' "$work/start.txt" || fail "no drawing in the frames"

# The first link: its pure link-coloured pixels (the glyphs' cores), topmost frame first.
link="$(grep -m1 '#0000FF' "$work/start.txt" | cut -d: -f1)"
[ -n "$link" ] || fail "no link drawn"
xdotool mousemove 5 5
sleep 0.3
import -window root "$work/before.png"
xdotool mousemove "${link%,*}" "${link#*,}"
sleep 0.5
import -window root "$work/hover.png"
box="$(compare "$work/before.png" "$work/hover.png" -compose src -highlight-color white -lowlight-color black \
       "$work/diff.png" 2>/dev/null; convert "$work/diff.png" -trim -format '%w %h %X %Y' info:)" || true
read -r w h x y <<<"$box"
[ "${h:-0}" -le 2 ] && [ "${w:-0}" -ge 10 ] || fail "hover should draw just an underline, changed: $box"

reply="$(gdbus call --session --dest org.example.OrvaneTest --object-path /MainDialog \
         --method org.example.OrvaneTest.MainDialog.SendCommand 1021)"
[ "$reply" = "()" ] || fail "SendCommand answered: $reply"

xdotool windowfocus --sync "$wid" key Escape
status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "Esc did not end the program"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "end to end: ok (hover changed ${w}x${h} at $x,$y)"
