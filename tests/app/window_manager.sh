# Sourced by the end-to-end tests that run the program under a window manager.
# start_window_manager WM LOG: starts WM on the test's X display, once the display answers, and
# returns when WM manages the screen. The caller provides `fail` and the `pids` it kills at exit.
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
