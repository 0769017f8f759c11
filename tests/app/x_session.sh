# Sourced by the end-to-end tests that drive the real program on an X display. The caller sets
# `program` and `wm` (empty for none), and `ratio` where it names one; then calls begin_session, or
# provides `fail`, `work` and the `pids` it kills at exit itself.

# begin_session: a private folder `work` (also the runtime and configuration folder), removed at
# exit with every process in `pids`, its screenshots kept in E2E_SHOTS when that names a folder;
# `fail`, which keeps a screenshot of the screen first; the us layout.
begin_session() {
    work="$(mktemp -d)"
    chmod 700 "$work"
    pids=()
    trap end_session EXIT
    export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work"
    setxkbmap us
}
end_session() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    [ -n "${E2E_SHOTS:-}" ] && cp "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null
    rm -rf "$work"
}
fail() {
    import -window root "$work/failed.png" 2>/dev/null || true
    echo "FAIL${wm:+ (with $wm)}${ratio:+ at ratio $ratio}: $*" >&2
    exit 1
}

# start_program [ENV...]: the program with that environment added; `app` is its process, `main` its
# dialog and `mx my mw mh` the dialog's client area.
start_program() {
    env "$@" "$program" &
    app=$!
    pids+=($app)
    main="$(timeout 30 xdotool search --sync --onlyvisible --name '^OrvaneTest$' | head -1)"
    [ -n "$main" ] || fail "no main window"
    sleep 1
    read -r mx my mw mh < <(geometry "$main")
}
alive() { kill -0 "$app" 2>/dev/null || fail "the program ended: $*"; }
# end_program: Esc on the dialog ends the program, with status 0.
end_program() {
    xdotool windowfocus --sync "$main" 2>/dev/null || true
    xdotool key Escape
    timeout 10 tail --pid="$app" -f /dev/null || fail "Esc did not end the program"
    local status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "exit status $status"
}
# The program's visible windows, and one of them that was not among the list given.
windows_now() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort; }
new_window() { comm -13 <(printf '%s\n' "$1") <(windows_now) | grep -v "^$main\$" | head -1; }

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

# Polls until `cmd` succeeds: 3 s, or `poll_tries` times 0.05 s where the caller sets it.
until_ok() {
    for _ in $(seq 1 "${poll_tries:-60}"); do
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
