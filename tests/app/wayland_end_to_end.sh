#!/usr/bin/env bash
# The real program on a headless Wayland compositor (weston), with a session bus of its own: it
# shows its main dialog at its designed size with the frames drawn and a link in link colour, and
# takes command 1021 over D-Bus. Ends the program and the compositor.
# Usage: wayland_end_to_end.sh PROGRAM   (run inside dbus-run-session)
set -euo pipefail
program="$1"
source "$(cd "$(dirname "$0")" && pwd)/weston_session.sh"
start_weston headless-backend.so --debug

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
pid=$!

# A screenshot of the whole output, as FILE.png and its pixels as FILE.txt.
shoot() {
    rm -f "$work"/wayland-screenshot-*.png
    (cd "$work" && WAYLAND_DISPLAY="$socket" weston-screenshooter >/dev/null 2>&1) || return 1
    mv "$work"/wayland-screenshot-*.png "$work/$1.png" 2>/dev/null || return 1
    convert "$work/$1.png" txt:"$work/$1.txt"
}

# The frames are drawn once the PaleGreen background of "wood" shows.
drawn=""
for _ in $(seq 1 60); do
    kill -0 "$pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended"; }
    if shoot start && grep -q '#98FB98' "$work/start.txt"; then drawn=1; break; fi
    sleep 0.25
done
[ -n "$drawn" ] || fail "no drawing in the frames"
grep -q '#0000FF' "$work/start.txt" || fail "no link drawn"

# Laid out in dialog units at 6 x 13 pixels: the "wood" highlights of the first and the third frame
# start 60 dialog units apart, 98 pixels down (90 with a 12-pixel cell).
rows="$(grep '#98FB98' "$work/start.txt" | cut -d: -f1 | cut -d, -f2 | sort -nu)"
first="$(head -1 <<<"$rows")"
last="$(awk 'NR > 1 && $1 != prev + 1 { start = $1 } { prev = $1 } END { print start }' <<<"$rows")"
[ $((last - first)) -eq 98 ] || fail "the frames are $((last - first)) pixels apart, designed 98"
read -r w h < <(convert "$work/start.png" -fill black +opaque '#EFEFEF' -fill white -opaque '#EFEFEF' \
                   -trim -format '%w %h\n' info:)
[ "$w" -ge 488 ] && [ "$w" -le 500 ] || fail "the dialog is $w pixels wide, designed 488"

# Command 1021 from another program arrives over the session bus while the dialog runs.
reply="$(gdbus call --session --dest org.example.OrvaneTest --object-path /MainDialog \
         --method org.example.OrvaneTest.MainDialog.SendCommand 1021)"
[ "$reply" = "()" ] || fail "SendCommand answered: $reply"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "wayland end to end: ok (dialog ${w}x${h})"
