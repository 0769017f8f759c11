# Sourced by the end-to-end tests that drive the real program on an X display. The caller provides
# `fail`, the `pids` it kills at exit and, once the dialog is up, `main` (its window) and `mx my mw
# mh` (its client area, from `geometry`).

# start_window_manager WM LOG: starts WM once the display answers, and returns when WM manages the
# screen.
start_window_manager() {
    local wm="$1" log="$2"
    for _ in $(seq 1 100); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    "$wm" >"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "$wm did not start: $(cat "$log")"
}

# Polls until `cmd` succeeds (3 s).
until_ok() {
    for _ in $(seq 1 60); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
# A visible window by name (xdotool matches names without regard to case), not the main dialog.
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -v "^${main:-none}\$" | head -1 || true; }
focus_on() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
expect_focus() { until_ok focus_on "$1" || fail "$2: the keyboard is on $(xdotool getwindowfocus 2>/dev/null), not $1"; }
# A window's client area on the screen (xwininfo counts a window manager's frame right).
geometry() {
    xwininfo -id "$1" | awk -F: '/Absolute upper-left X/{x=$2} /Absolute upper-left Y/{y=$2}
        /Width/{w=$2} /Height/{h=$2} END{print x + 0, y + 0, w + 0, h + 0}'
}
# A point of the main dialog in its template's dialog units (325 x 263).
at_main() { echo $((mx + $1 * mw / 325)) $((my + $2 * mh / 263)); }
click_main() { xdotool mousemove $(at_main "$1" "$2") click "${3:-1}"; }
