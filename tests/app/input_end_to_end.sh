#!/usr/bin/env bash
# Keys, mouse and focus of the real program on a virtual X screen, as a user meets them, with or
# without a window manager: the read-only sample-text window under the us, fr (AZERTY) and ru
# layouts, clicks and drags that place the caret and select, middle clicks with and without an owner
# of the PRIMARY selection (no paste, no crash), the keyboard coming back to the owner after each
# kind of owned window closes, and the sample-text window usable while the About box is open.
# Usage: input_end_to_end.sh PROGRAM [WINDOW_MANAGER]   (run inside dbus-run-session and xvfb-run)
set -euo pipefail
program="$1"
wm="${2:-}"
source "$(cd "$(dirname "$0")" && pwd)/x_session.sh"
begin_session
[ -z "$wm" ] || start_window_manager "$wm" "$work/wm.log"
start_program

# The main text box (15,40 295x12) gets a known text.
click_main 160 46
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+a BackSpace
xdotool type --delay 20 'abc def'
sleep 0.2

# "View Text" (265,26 45x13) opens the sample-text window at the dialog's client origin.
click_main 287 32
sample=""
until_ok test -n "$(visible '^OrvaneTest - Sample Text$')" || fail "View Text opened no window"
sample="$(visible '^OrvaneTest - Sample Text$')"
read -r sx sy sw sh < <(geometry "$sample")
# The copy of the window's text, through Ctrl+C as a user takes it.
sample_text() {
    xdotool mousemove $((sx + 8)) $((sy + 8)) click 1
    xdotool key ctrl+End ctrl+shift+Home ctrl+c
    sleep 0.2
    xclip -o -selection clipboard 2>/dev/null
}
# Whether the window's text is $1, asked again for a while: on a loaded machine the keys typed
# last, or the copy, may not have reached the window yet. The text last read is in $text_read.
text_read=""
text_is() {
    for _ in $(seq 1 10); do
        text_read="$(sample_text)"
        [ "$text_read" = "$1" ] && return 0
        sleep 0.2
    done
    return 1
}
# A click right of the last character puts the caret at the end of the text.
caret_to_end() { xdotool mousemove $((sx + sw - 10)) $((sy + 8)) click 1; }

# Regression: a click in the window left the caret at the start (a "," typed after it came first).
caret_to_end
xdotool key comma
text_is "abc def," || fail "a comma after clicks at the end gave '$text_read'"

# Keys of three layouts: the letter, digit, space and editing keys are filtered whatever they type;
# the punctuation keys type. (Keys are named by keysym, so they are found on the layout's keys.)
check_layout() {
    local layout="$1" expected="$2"
    shift 2
    setxkbmap "$layout"
    caret_to_end
    xdotool key "$@"
    sleep 0.2
    setxkbmap us
    text_is "$expected" || fail "layout $layout: keys $* left '$text_read', expected '$expected'"
}
check_layout us 'abc def,?.?' exclam parenleft a A 1 question period space BackSpace question
check_layout fr 'abc def,?.?,?;' ampersand eacute parenleft a q w comma agrave question semicolon
check_layout ru 'abc def,?.?,?;ж.' Cyrillic_shorti Cyrillic_ef Cyrillic_YA 1 exclam Cyrillic_zhe period
alive "after the layouts"

# Middle clicks: with an owner of PRIMARY nothing is pasted, without one nothing crashes.
# xclip owns PRIMARY until another client takes it; the program takes it when text is selected
# there, maybe just after xclip started, so this tries again until xclip holds it.
own_primary() {
    for _ in 1 2 3 4 5; do
        printf '%s' "$1" | xclip -quiet -selection primary -i >/dev/null 2>&1 &
        owner=$!
        pids+=($owner)
        sleep 0.3
        until_ok test "$(xclip -o -selection primary 2>/dev/null)" = "$1" && kill -0 "$owner" 2>/dev/null &&
            return 0
        kill "$owner" 2>/dev/null || true
    done
    fail "xclip does not own PRIMARY"
}
own_primary PASTED
middle_everywhere() {
    xdotool mousemove $((sx + sw / 2)) $((sy + 8)) click 2
    xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2)) click 2 click 2
    click_main 160 46 2
    click_main 300 46 2
    sleep 0.3
    alive "after middle clicks $1"
}
middle_everywhere "with an owner"
text_is 'abc def,?.?,?;ж.' || fail "a middle click pasted into the window: '$text_read'"
kill "$owner" 2>/dev/null || true
wait "$owner" 2>/dev/null || true
# Nobody owns PRIMARY once a client that took it has gone.
own_primary x
kill "$owner" 2>/dev/null || true
wait "$owner" 2>/dev/null || true
middle_everywhere "without an owner"

# Closing the sample-text window gives the keyboard back to the main dialog.
xdotool windowfocus --sync "$sample" 2>/dev/null || true
xdotool mousemove $((sx + 8)) $((sy + 8)) click 1
xdotool key Escape
until_ok test -z "$(visible '^OrvaneTest - Sample Text$')" || fail "Esc did not close the sample-text window"
expect_focus "$main" "after the sample-text window closed"

# The palette of the text-colour button (60,127 50x14) opens under the button.
before="$(windows_now)"
click_main 85 134
until_ok test -n "$(new_window "$before")" || fail "the colour button opened no palette"
palette="$(new_window "$before")"
expect_focus "$palette" "the open palette"
xdotool key Escape
until_ok test -z "$(windows_now | grep "^$palette\$")" ||
    fail "Esc did not close the palette"
expect_focus "$main" "after the palette closed"

# Custom... -> Cancel -> Esc: the colour dialog gives the keyboard back to the palette, whose Esc
# closes it; the program goes on.
before="$(windows_now)"
click_main 85 134
until_ok test -n "$(new_window "$before")" || fail "the colour button opened no palette"
palette="$(new_window "$before")"
read -r px py pw ph < <(geometry "$palette")
# The custom row lies under ten rows of 18-pixel cells and a 2-pixel edge.
xdotool mousemove $((px + pw / 2)) $((py + 2 + 10 * 18 + 6)) click 1
dialog=""
until_ok test -n "$(visible '^Select Color$')" || fail "Custom... opened no colour dialog"
dialog="$(visible '^Select Color$')"
read -r dx dy dw dh < <(geometry "$dialog")
for fx in 1 3 5 7 9; do
    for fy in 1 3 5 7 9; do
        xdotool mousemove $((dx + dw * fx / 10)) $((dy + dh * fy / 10)) click 2
    done
done
sleep 0.3
alive "after middle clicks into the colour dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key Escape
until_ok test -z "$(visible '^Select Color$')" || fail "Esc did not cancel the colour dialog"
# The palette holds the keyboard grab again (a window manager may focus the dialog meanwhile).
xdotool key Escape
sleep 0.5
alive "Esc after Custom... -> Cancel ended the program"
until_ok test -z "$(windows_now | grep "^$palette\$")" ||
    fail "Esc after the colour dialog did not close the palette"
expect_focus "$main" "after the palette closed"

# A message box from an app link: after it closes, the keyboard is the main dialog's. The link is
# typed around its words, with Ctrl+Home and Ctrl+End taking the caret to the ends of the text box.
click_main 160 46
xdotool key ctrl+a BackSpace
xdotool type --delay 20 'go here now'
xdotool key Left ctrl+Home
xdotool type --delay 20 '<a href="app:WM_APP_COMMAND1">'
xdotool key ctrl+End
xdotool type --delay 20 '</a>'
xdotool key F7
sleep 0.7
import -window root "$work/link.png"
convert "$work/link.png" txt:"$work/link.txt"
link="$(grep -m1 '#0000FF' "$work/link.txt" | cut -d: -f1)"
[ -n "$link" ] || fail "the typed link was not drawn"
xdotool mousemove "${link%,*}" "${link#*,}"
sleep 0.3
xdotool click 1
until_ok test -n "$(visible '^orvanetest$')" || fail "the app link showed no message box"
box="$(visible '^orvanetest$')"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
until_ok test -z "$(visible '^orvanetest$')" || fail "Return did not close the message box"
expect_focus "$main" "after the message box closed"

# The About box (the last item of the system menu, which a right click on the dialog's background
# opens; a window manager keeps Alt+Space) is modal to the main dialog only: the sample-text window
# stays usable meanwhile. Esc closes it and the keyboard is the main dialog's again.
click_main 287 32
until_ok test -n "$(visible '^OrvaneTest - Sample Text$')" || fail "View Text opened no window"
sample="$(visible '^OrvaneTest - Sample Text$')"
read -r sx sy sw sh < <(geometry "$sample")
click_main 160 155 3
sleep 0.3
xdotool key Up Return
until_ok test -n "$(visible '^About OrvaneTest$')" || fail "the system menu's last item opened no About box"
about="$(visible '^About OrvaneTest$')"
caret_to_end
xdotool key period
text_is '<a href="app:WM_APP_COMMAND1">go here now</a>.' ||
    fail "the sample-text window did not take a click and a key while the About box was open: '$text_read'"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Escape
until_ok test -z "$(visible '^About OrvaneTest$')" || fail "Esc did not close the About box"
expect_focus "$main" "after the About box closed"

end_program
echo "input end to end${wm:+ with $wm}: ok"
