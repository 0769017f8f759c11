#!/usr/bin/env bash
# Links and cursors of the real program on a virtual X screen, with or without a window manager:
# at device-pixel ratios 1 and 2 the hand cursor shows on every row where a frame's link has ink
# and not far beyond, the text box and the sample-text window show the I-beam; a desktop opener that
# fails (xdg-open's status 3) makes the web link start the registered .htm opener, as a missing
# opener does at once, also one that only a slow xdg-mime names, while the dialog answers the
# keyboard; and it leaves the About box's mail link in its link colour.
# Usage: links_end_to_end.sh PROGRAM [WINDOW_MANAGER]   (run inside dbus-run-session and xvfb-run)
set -euo pipefail
program="$1"
wm="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/x_session.sh"
begin_session
unset QT_SCALE_FACTOR QT_FONT_DPI XDG_CONFIG_HOME
[ -z "$wm" ] || start_window_manager "$wm" "$work/wm.log"

# A failing xdg-open that notes its target, and a browser registered for text/html that notes its own.
mkdir -p "$work/bin" "$work/empty" "$work/data/applications" "$work/config" "$work/none"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>'$work/xdg-open.log'
exit 3
EOF
cat >"$work/browser" <<EOF
#!/bin/sh
printf '%s\n' "\$1" >>'$work/browser.log'
EOF
chmod +x "$work/bin/xdg-open" "$work/browser"
printf '[Desktop Entry]\nType=Application\nName=Web\nExec=%s %%u\n' "$work/browser" \
    >"$work/data/applications/web.desktop"
printf '[Default Applications]\ntext/html=web.desktop\n' >"$work/config/mimeapps.list"
with_browser=(XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config")
no_browser=(XDG_DATA_HOME="$work/none" XDG_CONFIG_HOME="$work/none")

# Polls longer than the shared poll (5 s), for a loaded machine.
poll_tries=100
# at X Y W H DX DY TW TH: the point (DX, DY) in dialog units of a window at X, Y sized W x H whose
# template is TW x TH dialog units.
at() { echo $(($1 + $5 * $3 / $7)) $(($2 + $6 * $4 / $8)); }
shape_at() { /usr/bin/python3 "$here/cursor_probe.py" "$1" "$2" | cut -d' ' -f3; }

# start RATIO ENV...: the program at that ratio with the environment given; stop ends it.
start() {
    ratio="$1"; shift
    start_program QT_SCALE_FACTOR="$ratio" "$@"
}
stop() {
    end_program
    ratio=""
}

# Each frame's link: the rows and columns of its link-coloured pixels (blue over white or over grey:
# the glyphs' cores and edges, not the other colours of the samples), one line per frame ("top bottom left right"), frames told apart by
# the gap between them.
links() {
    import -window root "$work/links-$ratio.png"
    convert "$work/links-$ratio.png" -depth 8 txt:- | awk -F'[,:() ]+' -v gap=$((10 * ${ratio%.*})) '
        NR > 1 && $5 > $3 + 60 && $4 <= $3 + 8 && $4 >= $3 - 8 { x = $1; y = $2
            if (n && y > bottom[n] + gap) n++
            if (!n) n = 1
            if (!(n in top)) { top[n] = y; left[n] = x; right[n] = x }
            bottom[n] = y; if (x < left[n]) left[n] = x; if (x > right[n]) right[n] = x }
        END { for (i = 1; i <= n; i++) print top[i], bottom[i], left[i], right[i] }'
}

# The hand shows on every row of each frame's link ink, and at most `slack` rows beyond it.
check_hot_rows() {
    local arrow frames
    arrow="$(shape_at $(at_main 5 255))"
    frames="$(links)"
    [ "$(echo "$frames" | wc -l)" -eq 3 ] || fail "not three links drawn: $frames"
    local slack=$((5 * ${ratio%.*}))
    while read -r top bottom left right; do
        local x=$(((left + right) / 2)) points=() y
        for ((y = top - 3 * slack; y <= bottom + 3 * slack; y++)); do points+=("$x" "$y"); done
        local hot_top="" hot_bottom=""
        while read -r _ py s; do
            [ "$s" = "$arrow" ] && continue
            [ -z "$hot_top" ] && hot_top=$py
            hot_bottom=$py
        done < <(/usr/bin/python3 "$here/cursor_probe.py" "${points[@]}")
        local what="link ink rows $top..$bottom at x $x, hand rows ${hot_top:-none}..${hot_bottom:-none}"
        [ -n "$hot_top" ] || fail "no hand over the link: $what"
        # Above ratio 1 Qt hands the program pointer positions rounded to logical pixels, so the
        # hand may start and end one device row early; and glyphs, hinted at their device size, may
        # reach one device row below the line the font's logical metrics give.
        local early=$((2 * (${ratio%.*} - 1)))
        [ "$hot_top" -le "$top" ] && [ $((hot_bottom + early)) -ge "$bottom" ] ||
            fail "ink rows without the hand: $what"
        [ $((top - hot_top)) -le "$slack" ] && [ $((hot_bottom - bottom)) -le "$slack" ] ||
            fail "the hand shows far beyond the ink: $what"
        echo "ratio $ratio: $what"
    done <<<"$frames"
}

check_ibeam() {
    local arrow edit
    arrow="$(shape_at $(at_main 5 255))"
    edit="$(shape_at $(at_main 160 46))"
    [ "$edit" != "$arrow" ] || fail "the text box shows the arrow"
    # "View Text" (265,26 45x13) opens the sample-text window; its text shows the same I-beam.
    xdotool mousemove $(at_main 287 32) click 1
    until_ok test -n "$(visible '^OrvaneTest - Sample Text$')" || fail "View Text opened no window"
    local sample
    sample="$(visible '^OrvaneTest - Sample Text$')"
    sleep 0.3
    read -r sx sy sw sh < <(geometry "$sample")
    [ "$(shape_at $((sx + sw / 2)) $((sy + sh / 2)))" = "$edit" ] ||
        fail "the sample-text window does not show the text box's I-beam"
    xdotool windowfocus --sync "$sample" 2>/dev/null || true
    xdotool key Escape
    until_ok test -z "$(visible '^OrvaneTest - Sample Text$')" || fail "Esc did not close the sample-text window"
}

for r in 1 2; do
    start "$r" PATH="$work/bin:$PATH" "${with_browser[@]}"
    check_hot_rows
    check_ibeam
    stop
done

# A failing opener: the fallback starts the registered browser once xdg-open has ended.
start 1 PATH="$work/bin:$PATH" "${with_browser[@]}"
read -r top bottom left right < <(links | head -1)
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
until_ok test -s "$work/browser.log" || fail "a failing opener started no fallback"
grep -q '^https\?://' "$work/xdg-open.log" || fail "xdg-open was not asked first"
url="$(head -1 "$work/xdg-open.log")"
[ "$(head -1 "$work/browser.log")" = "$url" ] || fail "the fallback got $(cat "$work/browser.log"), not $url"
stop

# A missing opener: the fallback at once.
rm -f "$work/browser.log" "$work/xdg-open.log"
start 1 PATH="$work/empty" "${with_browser[@]}"
read -r top bottom left right < <(links | head -1)
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
until_ok test -s "$work/browser.log" || fail "a missing opener started no fallback"
[ "$(head -1 "$work/browser.log")" = "$url" ] || fail "the fallback got $(cat "$work/browser.log")"
stop

# A failing opener, and a browser that only xdg-mime names, and that it takes its time to name: the
# dialog answers the keyboard meanwhile (F6 toggles "Italic", 54,93 32x10), and once xdg-mime
# answers (it gives up after 1.8 s), that browser gets the target. No list of the system's names a
# default either.
rm -f "$work/browser.log" "$work/xdg-open.log"
mkdir -p "$work/slow" "$work/system"
ln -sfn /usr/share/mime "$work/system/mime"
cat >"$work/slow/xdg-mime" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >'$work/xdg-mime.asked'
for _ in \$(seq 1 36); do
    [ -e '$work/xdg-mime.release' ] && { echo web.desktop; exit 0; }
    sleep 0.05
done
touch '$work/xdg-mime.gave-up'
exit 1
EOF
chmod +x "$work/slow/xdg-mime"
start 1 PATH="$work/slow:$work/bin:$PATH" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/system" \
    XDG_CONFIG_HOME="$work/none" XDG_CONFIG_DIRS="$work/none"
read -r top bottom left right < <(links | head -1)
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) click 1
until_ok test -e "$work/xdg-mime.asked" || fail "a failing opener without a listed browser did not ask xdg-mime"
[ "$(cat "$work/xdg-mime.asked")" = "query default text/html" ] || fail "xdg-mime was asked $(cat "$work/xdg-mime.asked")"
italic="$((32 * mw / 325))x$((10 * mh / 263))+$((mx + 54 * mw / 325))+$((my + 93 * mh / 263))"
import -window root "$work/italic-before.png"
xdotool key F6
toggled() {
    import -window root "$work/italic-after.png"
    [ "$(compare -metric AE "$work/italic-before.png[$italic]" "$work/italic-after.png[$italic]" null: 2>&1 || true)" != 0 ]
}
for _ in $(seq 1 5); do toggled && break; sleep 0.1; done
toggled && [ ! -e "$work/xdg-mime.gave-up" ] || fail "the dialog did not answer F6 while xdg-mime ran"
touch "$work/xdg-mime.release"
until_ok test -s "$work/browser.log" || fail "the browser xdg-mime names did not get the target"
[ "$(head -1 "$work/browser.log")" = "$url" ] || fail "the browser xdg-mime names got $(cat "$work/browser.log")"
stop

# A failing opener and no browser to fall back on: the mail link keeps its link colour (0, 0, 238),
# not the visited one (85, 26, 139). The About box is the system menu's last item.
rm -f "$work/xdg-open.log"
start 1 PATH="$work/bin:$PATH" "${no_browser[@]}"
xdotool mousemove $(at_main 160 155) click 3
sleep 0.3
xdotool key Up Return
until_ok test -n "$(visible '^About OrvaneTest$')" || fail "the system menu's last item opened no About box"
about="$(visible '^About OrvaneTest$')"
sleep 0.3
read -r ax ay aw ah < <(geometry "$about")
xdotool mousemove $(at "$ax" "$ay" "$aw" "$ah" 96 117 270 131) click 1
until_ok grep -q '^mailto:' "$work/xdg-open.log" || fail "the mail link did not ask xdg-open"
xdotool mousemove $((ax + 5)) $((ay + ah - 5))
sleep 3
import -window "$about" "$work/about.png"
# Pixels of the link colour over the grey face (blue, red and green alike) and of the visited one
# (red well above green).
read -r link_pixels visited_pixels < <(convert "$work/about.png" -depth 8 txt:- | awk -F'[,:() ]+' '
    NR > 1 && $5 > $3 + 60 && $4 <= $3 + 8 && $4 >= $3 - 8 { l++ }
    NR > 1 && $3 > $4 + 30 && $5 > $4 + 60 { v++ }
    END { print l + 0, v + 0 }')
[ "$link_pixels" -gt 20 ] || fail "the mail link lost its link colour ($link_pixels, visited $visited_pixels)"
[ "$visited_pixels" -eq 0 ] || fail "the mail link turned visited though nothing opened it ($visited_pixels)"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key Escape
until_ok test -z "$(visible '^About OrvaneTest$')" || fail "Esc did not close the About box"
stop
echo "links end to end${wm:+ with $wm}: ok"
