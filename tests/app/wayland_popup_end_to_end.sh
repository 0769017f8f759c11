#!/usr/bin/env bash
# The colour palette on a Wayland compositor (weston in a virtual X screen, so that xdotool can move
# its pointer): a click on the text colour's arrow opens the palette as a popup right under the
# button, Esc closes it with the program still running, and so does a click outside it.
# Usage: wayland_popup_end_to_end.sh PROGRAM   (run inside xvfb-run)
set -euo pipefail
program="$1"
source "$(cd "$(dirname "$0")" && pwd)/weston_session.sh"
start_weston x11-backend.so
output="$(grep -o 'window id [0-9]*' "$work/weston.log" | awk '{print $3}' | head -1)"
[ -n "$output" ] || fail "no weston window"

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland DBUS_SESSION_BUS_ADDRESS= "$program" >"$work/program.log" 2>&1 &
pid=$!
shoot() { import -window root "$work/$1.png"; }
for _ in $(seq 1 60); do
    shoot start
    convert "$work/start.png" txt:"$work/start.txt"
    grep -q '#98FB98' "$work/start.txt" && break
    sleep 0.25
done

# The dialog's client area: its face spans the window, 3 pixels in from the frame, 30 below its top.
# The panel's 32 rows are left out: the compositor's cursor may sit there, with pixels of the face's
# grey.
read -r fw fh fx fy < <(convert "$work/start.png" -crop 1024x736+0+32 +repage \
                            -fill black +opaque '#EFEFEF' -fill white -opaque '#EFEFEF' \
                            -trim -format '%w %h %X %Y\n' info:)
fy=$((fy + 32))
cx=$((fx + 3)) cy=$((fy + fh - 3 - 427))
# The text colour button: 50 x 14 dialog units at (60, 127): 75 x 23 pixels at (90, 206).
bx=$((cx + 90)) by=$((cy + 206)) bw=75 bh=23
# Weston follows the X pointer only once it has entered its window, and the pointer may have been
# inside since before the window was mapped: the screen is larger than the window, so the pointer
# can leave it and come back.
xdotool mousemove 1200 1000
sleep 0.3
xdotool mousemove --window "$output" 300 300
sleep 0.3
palette_change() {
    compare -metric AE "$work/start.png[148x200+${bx}+$((by + bh + 2))]" \
                       "$work/open.png[148x200+${bx}+$((by + bh + 2))]" null: 2>&1 || true
}
# The palette (148 pixels wide) lies right under the button: its light-grey frame at the button's
# bottom-left corner, and its colour cells below. A loaded compositor may take a while to follow the
# pointer, so the click is tried again until the palette shows.
open_palette() {
    changed=0
    for _ in 1 2 3; do
        xdotool mousemove --window "$output" $((bx + bw - 8)) $((by + bh / 2))
        sleep 0.5
        xdotool click 1
        for _ in $(seq 1 10); do
            sleep 0.3
            shoot open
            changed="$(palette_change)"
            [ "${changed%% *}" -gt 5000 ] 2>/dev/null && return
        done
    done
}
open_palette
[ "${changed%% *}" -gt 5000 ] 2>/dev/null || fail "no palette under the button (changed: $changed)"
# Nowhere else: the top of the screen, where a window of its own would be put, is unchanged.
elsewhere="$(compare -metric AE "$work/start.png[1024x40+0+32]" "$work/open.png[1024x40+0+32]" null: 2>&1 || true)"
[ "${elsewhere%% *}" -lt 50 ] 2>/dev/null || fail "the palette opened elsewhere (changed: $elsewhere)"

xdotool key Escape
sleep 0.8
shoot closed
left="$(compare -metric AE "$work/start.png[148x200+${bx}+$((by + bh + 2))]" \
                          "$work/closed.png[148x200+${bx}+$((by + bh + 2))]" null: 2>&1 || true)"
[ "${left%% *}" -lt 1000 ] 2>/dev/null || fail "Esc left the palette open (changed: $left)"
kill -0 "$pid" 2>/dev/null || fail "the program ended"

# Opened again, it ends on a click outside it, on the compositor's desktop, as on X11.
open_palette
[ "${changed%% *}" -gt 5000 ] 2>/dev/null || fail "the palette did not open again (changed: $changed)"
xdotool mousemove --window "$output" 1010 750
sleep 0.3
xdotool click 1
sleep 0.8
shoot outside
left="$(compare -metric AE "$work/start.png[148x200+${bx}+$((by + bh + 2))]" \
                          "$work/outside.png[148x200+${bx}+$((by + bh + 2))]" null: 2>&1 || true)"
[ "${left%% *}" -lt 1000 ] 2>/dev/null || fail "a click outside left the palette open (changed: $left)"
kill -0 "$pid" 2>/dev/null || fail "the program ended after a click outside the palette"
echo "wayland popup end to end: ok"
