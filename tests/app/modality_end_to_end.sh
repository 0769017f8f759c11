#!/usr/bin/env bash
# The real program's popup, modal windows and keyboard on a virtual X screen, with or without a
# window manager: the colour palette holds the pointer (no other client can grab it), sits at its
# button's bottom-left corner and ends on a click outside it, on another client or on the desktop;
# the arrows skip a group's frame; a click on the disabled owner of a modal box hands the keyboard
# back to the box; the window manager's close does not close a disabled window; the dialog's
# focused control comes back after each modal window; Shift+F10 and the Menu key open the dialog's
# menu; Alt+letter types nothing; Alt+Space then Esc leaves no button pressed.
# Usage: modality_end_to_end.sh PROGRAM [WINDOW_MANAGER]   (inside dbus-run-session and xvfb-run;
# QT_SCALE_FACTOR may be set)
set -euo pipefail
program="$1"
wm="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
probe() { /usr/bin/python3 "$here/x_probe.py" "$@"; }
ratio="${QT_SCALE_FACTOR:-1}"
source "$here/x_session.sh"
begin_session
[ -z "$wm" ] || start_window_manager "$wm" "$work/wm.log"
start_program
# A region of the main dialog in dialog units, as ImageMagick crops it from a screenshot.
region() { echo "$(($3 * mw / 325))x$(($4 * mh / 263))+$((mx + $1 * mw / 325))+$((my + $2 * mh / 263))"; }
shoot() { import -window root "$work/$1.png"; }
differ() { [ "$(compare -metric AE "$work/$1.png[$3]" "$work/$2.png[$3]" null: 2>&1 || true)" != 0 ]; }
# The text box's text, copied out of it as a user copies it.
text_box() {
    click_main 160 46
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null
}

# --- The palette of the text-colour button (60,127 50x14) ---
open_palette() {
    local before
    before="$(windows_now)"
    click_main 85 134
    until_ok test -n "$(new_window "$before")" || fail "the colour button opened no palette"
    palette="$(new_window "$before")"
}
palette_gone() { ! windows_now | grep -q "^$palette\$"; }
open_palette
# Override-redirect: the window manager neither frames nor moves it; its top-left corner is the
# button's bottom-left (dialog units 60 and 141, within rounding).
xwininfo -id "$palette" | grep -q 'Override Redirect State: yes' || fail "the palette is a managed window"
read -r px py pw ph < <(geometry "$palette")
read -r bx by < <(at_main 60 141)
[ $((px - bx)) -ge -3 ] && [ $((px - bx)) -le 3 ] && [ $((py - by)) -ge -3 ] && [ $((py - by)) -le 3 ] ||
    fail "the palette is at $px,$py, not at the button's bottom-left $bx,$by"
until_ok test "$(probe grab)" = held || fail "the open palette holds no pointer grab"
expect_focus "$palette" "the open palette"
xdotool key Escape
until_ok palette_gone || fail "Esc did not close the palette"
expect_focus "$main" "after Esc closed the palette"

# A click on another client, then one on the desktop, ends the palette as a click outside it does.
xmessage -geometry +5+5 -buttons '' 'another client' &
pids+=($!)
other="$(timeout 10 xdotool search --sync --onlyvisible --class xmessage | head -1)"
[ -n "$other" ] || fail "xmessage did not start"
read -r ox oy ow oh < <(geometry "$other")
for target in "$((ox + ow / 2)) $((oy + oh / 2))" "$((mx + mw + 20)) $((my + mh - 5))"; do
    open_palette
    until_ok test "$(probe grab)" = held || fail "the palette holds no pointer grab"
    xdotool mousemove $target click 1
    until_ok palette_gone || fail "a click outside at $target left the palette open"
    expect_focus "$main" "after a click outside at $target closed the palette"
    alive "after a click outside the palette"
done
until_ok test "$(probe grab)" = free || fail "the pointer is still grabbed after the palette closed"

# --- Focus memory and the way back to a modal box ---
# "App link 1" (65,30) draws an app link; the text box (15,40), then Tab, puts the focus on "Bold".
click_main 70 35
sleep 0.5
click_main 160 46
xdotool key Tab
bold_region="$(region 22 93 31 10)"
# Space toggles the focused check box: whether it has the keyboard shows in its box.
has_focus() {
    shoot before_space
    xdotool key space
    for _ in $(seq 1 10); do
        sleep 0.2
        shoot after_space
        differ before_space after_space "$2" && return 0
    done
    fail "$3: Space did not toggle $1"
}
bold_has_focus() { has_focus Bold "$bold_region" "$1"; }
bold_has_focus "after Tab from the text box"

# The arrows go round the group to the controls that take the focus, never to its frame (its first
# control): Up from "Bold" to "Ellipsis" (200,93), Down from there back to "Bold".
xdotool key Up
has_focus Ellipsis "$(region 200 93 38 10)" "after Up from Bold"
has_focus Ellipsis "$(region 200 93 38 10)" "again after Up from Bold"
xdotool key Down
bold_has_focus "after Down from Ellipsis"

shoot link
convert "$work/link.png" txt:"$work/link.txt"
link="$(grep -m1 '#0000FF' "$work/link.txt" | cut -d: -f1)"
[ -n "$link" ] || fail "the app link was not drawn"
xdotool mousemove "${link%,*}" "${link#*,}"
sleep 0.3
shoot owner_before
xdotool click 1
until_ok test -n "$(visible '^orvanetest$')" || fail "the app link showed no message box"
box="$(visible '^orvanetest$')"
# The owner, clicked while the box is up (on "Italic", which must not toggle), gives the keyboard
# back to the box: Return closes it.
click_main 60 98
sleep 0.5
xdotool key Return
until_ok test -z "$(visible '^orvanetest$')" || fail "Return after a click on the owner did not close the message box"
xdotool mousemove "${link%,*}" "${link#*,}"
sleep 0.3
shoot owner_after
differ owner_before owner_after "$(region 54 93 32 10)" && fail "a click on the disabled owner toggled Italic"
expect_focus "$main" "after the message box closed"
bold_has_focus "after the message box"

# Shift+F10 opens the dialog's menu from the keyboard (the window manager keeps Alt+Space): its last
# item is the About box.
menu_opens() {
    local before
    before="$(windows_now)"
    xdotool key "$1"
    until_ok test -n "$(new_window "$before")" || fail "$1 opened no menu"
}
menu_opens shift+F10
xdotool key Up Return
until_ok test -n "$(visible '^About OrvaneTest$')" || fail "the menu's last item opened no About box"
about="$(visible '^About OrvaneTest$')"
# The window manager's close on the disabled main dialog closes nothing.
probe close "$main"
sleep 1
alive "the window manager's close while the About box was open"
windows_now | grep -q "^$main\$" || fail "the main dialog went away while the About box was open"
test -n "$(visible '^About OrvaneTest$')" || fail "the About box went away with the close of its owner"
# A click on the owner, then Esc: the About box closes.
click_main 160 46
sleep 0.5
xdotool key Escape
until_ok test -z "$(visible '^About OrvaneTest$')" || fail "Esc after a click on the owner did not close the About box"
expect_focus "$main" "after the About box closed"
bold_has_focus "after the About box"

# The Menu key opens the same menu; Esc closes it and the focus stays.
menu_opens Menu
xdotool key Escape
sleep 0.3
bold_has_focus "after the menu"

# The colour dialog: the colour button keeps the focus through its palette and the dialog, so Space
# opens the palette again.
open_palette
read -r px py pw ph < <(geometry "$palette")
xdotool mousemove $((px + pw / 2)) $((py + (2 + 10 * 18 + 6) * ${ratio%.*})) click 1
until_ok test -n "$(visible '^Select Color$')" || fail "Custom... opened no colour dialog"
dialog="$(visible '^Select Color$')"
until_ok test "$(probe grab)" = free || fail "the pointer stays grabbed while the colour dialog is open"
# The main dialog is disabled meanwhile too: the window manager's close does nothing, and a click on
# it (where the colour dialog does not cover it) gives the keyboard back to the colour dialog.
probe close "$main"
sleep 1
windows_now | grep -q "^$main\$" || fail "the main dialog went away while the colour dialog was open"
read -r dx dy dw dh < <(geometry "$dialog")
spot=""
for at in "300 3" "5 3" "300 258" "5 258"; do
    read -r ax ay < <(at_main $at)
    if [ "$ax" -lt $((dx - 40)) ] || [ "$ax" -gt $((dx + dw + 40)) ] ||
       [ "$ay" -lt $((dy - 40)) ] || [ "$ay" -gt $((dy + dh + 40)) ]; then
        spot="$ax $ay"
        break
    fi
done
[ -n "$spot" ] || fail "the colour dialog covers the main dialog's corners"
xdotool mousemove $spot click 1
sleep 0.5
xdotool key Escape
until_ok test -z "$(visible '^Select Color$')" || fail "Esc after a click on the main dialog did not cancel the colour dialog"
until_ok test "$(probe grab)" = held || fail "the palette took no grab again after the colour dialog"
xdotool key Escape
until_ok palette_gone || fail "Esc did not close the palette after the colour dialog"
expect_focus "$main" "after the palette and the colour dialog"
before="$(windows_now)"
xdotool key space
until_ok test -n "$(new_window "$before")" || fail "the colour button lost the focus to the palette and the dialog"
palette="$(new_window "$before")"
xdotool key Escape
until_ok palette_gone || fail "Esc did not close the palette"

# --- Keys a desktop leaves to the program ---
# Alt+letter is a mnemonic, never typed.
click_main 160 46
xdotool key ctrl+a BackSpace
xdotool type --delay 20 'xy'
xdotool key alt+b alt+z
[ "$(text_box)" = xy ] || fail "Alt+letter typed into the text box: '$(text_box)'"

# Without a window manager the program takes Alt+Space itself: with "Redraw Now" (210,6 50x12)
# focused, Alt+Space then Esc leaves it drawn as before.
if [ -z "$wm" ]; then
    click_main 235 12
    sleep 0.4
    shoot redraw_before
    menu_opens alt+space
    xdotool key Escape
    sleep 0.4
    shoot redraw_after
    differ redraw_before redraw_after "$(region 210 6 50 12)" && fail "Alt+Space then Esc left Redraw Now pressed"
fi

alive "at the end"
end_program
echo "modality end to end${wm:+ with $wm} at ratio $ratio: ok"
