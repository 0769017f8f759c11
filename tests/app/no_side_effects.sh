#!/usr/bin/env bash
# The real program on a virtual X screen without a session bus: it runs without its D-Bus entry,
# starts no bus of its own, writes no file (not in HOME, not in XDG_RUNTIME_DIR, not in TMPDIR),
# warns about nothing and leaves no process behind, also after a click on its web link (the
# desktop's xdg-open, which asks D-Bus about the desktop, and whatever it starts). Twice: with a
# HOME where nothing can be made and no XDG_RUNTIME_DIR, then with a private empty HOME and
# XDG_RUNTIME_DIR.
# Usage: no_side_effects.sh PROGRAM   (run inside xvfb-run, outside any dbus-run-session)
set -euo pipefail
program="$1"
work="$(mktemp -d)"
mark="ORVANE_SIDE_EFFECTS_MARK=$work"
# Every process started by the program inherits the mark; kill them all on the way out.
marked() { grep -lsx --null-data -F "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true; }
cleanup() {
    for p in $(marked); do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
tree_of() { find "$work" -path "$work/err" -prune -o -print | sort; }

# run NAME ENV...: starts the program with the environment given (and no bus), ends it with Esc
# and checks what it left.
run() {
    local name="$1"; shift
    mkdir -p "$work/$name/tmp" "$work/err"
    local environment=(env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME
                       -u XDG_DATA_HOME -u XDG_STATE_HOME "$mark" TMPDIR="$work/$name/tmp" "$@")
    # Fontconfig refreshes a stale system font cache in the home, or says that it cannot: what it
    # does for any program under this environment is not the program's doing.
    "${environment[@]}" fc-match sans >/dev/null 2>"$work/err/$name.fontconfig" || true
    local before
    before="$(tree_of)"
    "${environment[@]}" QT_QPA_PLATFORM=xcb "$program" 2>"$work/err/$name" &
    local pid=$!
    local wid
    wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^OrvaneTest$' | head -1)"
    [ -n "$wid" ] || fail "$name: no window"
    sleep 0.5
    xdotool windowfocus --sync "$wid" key F7
    sleep 0.3
    # The first link's pure link-coloured pixels (the glyphs' cores), in the first frame.
    import -window root "$work/err/shot.png"
    convert "$work/err/shot.png" txt:"$work/err/shot.txt"
    local link
    link="$(grep -m1 '#0000FF' "$work/err/shot.txt" | cut -d: -f1)"
    [ -n "$link" ] || fail "$name: no link drawn"
    xdotool mousemove "${link%,*}" "${link#*,}" click 1
    # The opener's verdict and what it starts take a moment.
    sleep 3
    xdotool windowfocus --sync "$wid" key Escape
    local status=0
    timeout 10 tail --pid="$pid" -f /dev/null || fail "$name: Esc did not end the program"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status"
    # A daemon that detached itself takes a moment to show; look twice.
    sleep 0.5
    local left
    left="$(marked)"
    [ -z "$left" ] || fail "$name: processes left behind: $(for p in $left; do tr '\0' ' ' </proc/"$p"/cmdline; echo; done)"
    local made
    made="$(diff <(echo "$before") <(tree_of) | grep '^>' || true)"
    [ -z "$made" ] || fail "$name: files made: $made"
    local said
    said="$(grep -vxF -f "$work/err/$name.fontconfig" "$work/err/$name" || true)"
    [ -z "$said" ] || fail "$name: it wrote to standard error: $(head -c 2000 <<<"$said")"
}

# A HOME under a plain file: nothing can be made there, not even by root.
mkdir -p "$work/locked"
touch "$work/locked/file"
run locked HOME="$work/locked/file/home"

mkdir -p "$work/private/home" "$work/private/run"
chmod 700 "$work/private/run"
run private HOME="$work/private/home" XDG_RUNTIME_DIR="$work/private/run"
echo "no side effects: ok"
