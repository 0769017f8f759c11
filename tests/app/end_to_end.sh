#!/usr/bin/env bash
# The real program on a virtual X screen with its own session bus: it shows its window with the
# frames drawn, hovering the first link underlines it (a thin line, nothing else changes), typed
# markup is drawn after F7 and its app link answers a click with a message box, command 1021
# arrives over D-Bus, and Esc ends the program cleanly.
# Usage: end_to_end.sh PROGRAM   (run inside dbus-run-session and xvfb-run)
set -euo pipefail
program="$1"
work="$(mktemp -d)"
# E2E_SHOTS=DIR keeps the screenshots for a look.
trap 'kill "$pid" 2>/dev/null || true; [ -n "${E2E_SHOTS:-}" ] && cp "$work"/*.png "$E2E_SHOTS"/; rm -rf "$work"' EXIT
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

# Type markup into the text box (its centre, from the dialog's size in dialog units: 325 x 263,
# edit at 15,40 sized 295 x 12), redraw with F7, and click the new link in the first frame.
read -r wx wy ww wh < <(xdotool getwindowgeometry --shell "$wid" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')
xdotool mousemove $((wx + 162 * ww / 325)) $((wy + 46 * wh / 263)) click 1
sleep 0.3
xdotool key --window "$wid" ctrl+a
xdotool type --delay 20 '<b>Typed</b> <a href="app:WM_APP_COMMAND2">go here</a>'
xdotool key F7
sleep 0.7
import -window root "$work/typed.png"
convert "$work/typed.png" txt:"$work/typed.txt"
grep -q '#98FB98' "$work/typed.txt" && fail "the frames still show the sample text after F7"
link="$(grep -m1 '#0000FF' "$work/typed.txt" | cut -d: -f1)"
[ -n "$link" ] || fail "the typed link was not drawn"
xdotool mousemove "${link%,*}" "${link#*,}"
sleep 0.3
xdotool click 1
box_wid=""
for _ in $(seq 1 50); do
    box_wid="$(xdotool search --onlyvisible --name '^orvanetest$' 2>/dev/null | grep -v "^$wid\$" | head -1 || true)"
    [ -n "$box_wid" ] && break
    sleep 0.1
done
[ -n "$box_wid" ] || fail "clicking the app link showed no message box"
sleep 0.3
import -window root "$work/message.png"
xdotool windowfocus --sync "$box_wid" key Return
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^orvanetest$' 2>/dev/null | grep -q "^$box_wid\$" || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^orvanetest$' 2>/dev/null | grep -q "^$box_wid\$" &&
    fail "the message box did not close"

reply="$(gdbus call --session --dest org.example.OrvaneTest --object-path /MainDialog \
         --method org.example.OrvaneTest.MainDialog.SendCommand 1021)"
[ "$reply" = "()" ] || fail "SendCommand answered: $reply"

xdotool windowfocus --sync "$wid" key Escape
status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "Esc did not end the program"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "end to end: ok (hover changed ${w}x${h} at $x,$y)"
