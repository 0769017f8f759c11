#!/usr/bin/env bash
# The monkey on a real X display with a window manager, where a drag of selected text runs Qt's
# drag-and-drop loop for as long as the button is down.
# Usage: under_window_manager.sh WINDOW_MANAGER MONKEY [MONKEY OPTIONS...]   (run inside xvfb-run)
set -euo pipefail
wm="$1"
shift
work="$(mktemp -d)"
chmod 700 "$work"
trap 'kill "$wm_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done
# The window manager keeps a cache and reads settings: in the test's folder, not the user's.
mkdir "$work/cache" "$work/config"
export XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config"
"$wm" >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "FAIL: $wm did not start: $(cat "$work/wm.log")" >&2; exit 1; }
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb "$@"
