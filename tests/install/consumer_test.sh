#!/usr/bin/env bash
# The installed library as a program outside this tree uses it: installs the build into a
# temporary prefix, builds examples/hello against only that prefix twice (CMake's find_package,
# and pkg-config with make), runs both builds' snapshots offscreen at ratios 1 and 2, and holds
# their pixels (a MarkupLabel and drawMarkup into a QImage) to orvanetest-render's; then the same
# on X11 (Xvfb) under -style fusion and under QT_STYLE_OVERRIDE=windows, and on Wayland (weston).
# Last, the first program under X11, driven with xdotool: a click on its link, then Enter and
# Space, open the target with the desktop's opener (a recording xdg-open); and read over the
# accessibility bus, where the link's action opens it once more.
#   consumer_test.sh BUILD_DIR SOURCE_DIR ORVANETEST_RENDER
set -euo pipefail
build=$1 src=$2 render=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
pcdir=$(dirname "$(find "$work/prefix" -name OrvaneMarkup.pc)")

env -u CMAKE_PREFIX_PATH cmake -S "$src/examples/hello" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$work/prefix" \
    > "$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$work/cmake" > "$work/cmake-build.log" || { cat "$work/cmake-build.log"; exit 1; }
mkdir "$work/pc"
PKG_CONFIG_PATH="$pcdir" make -s -C "$src/examples/hello-pkg-config" BUILD="$work/pc" > "$work/pc-build.log" 2>&1 ||
    { cat "$work/pc-build.log"; exit 1; }
# The consumers reached the library through the prefix, not through this tree.
for exe in "$work/cmake/snapshot" "$work/pc/snapshot"; do
    ldd "$exe" >"$work/ldd.txt" 2>&1 || true
    grep -q "$work/prefix/.*libOrvaneMarkup.so.0" "$work/ldd.txt" ||
        { echo "$exe: not linked to the prefix's library:"; cat "$work/ldd.txt"; exit 1; }
done

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_FONT_DPI
lines=(
    'Plain words'
    '<b>Go</b> <a href="app:WM_APP_COMMAND1">there</a> x<sub>2</sub> y<sup>3</sup> &copy; &amp;'
    "$(cat "$src/app/res/sample1.txt")"
    '<font color="red" bgcolor="yellow" size="+4">big</font> <i>it</i> <u>u</u> <s>s</s> 1 < 2 <b>no</b>'
)
failed=0
for ratio in 1 2; do
    for i in "${!lines[@]}"; do
        QT_SCALE_FACTOR=$ratio "$render" -o "$work/want.png" -- "${lines[$i]}"
        for kind in cmake pc; do
            QT_SCALE_FACTOR=$ratio "$work/$kind/snapshot" "${lines[$i]}" "$work/label.png" "$work/painter.png"
            for shot in label painter; do
                differ=$(compare -metric AE "$work/want.png" "$work/$shot.png" null: 2>&1 || true)
                if [ "$differ" != "0" ]; then
                    echo "ratio $ratio, line $i, $kind build, $shot: $differ pixels differ from orvanetest-render's"
                    failed=1
                fi
            done
        done
    done
done
[ "$failed" = 0 ] && echo "both consumers draw orvanetest-render's pixels at ratios 1 and 2"

# Other platforms and styles, at ratio 1: the line as offscreen drew it.
line=${lines[1]}
QT_SCALE_FACTOR=1 "$render" -o "$work/want.png" -- "$line"
check() { # LABEL COMMAND...: runs the snapshot with the markup and compares both pictures
    local label=$1; shift
    if ! "$@" "$line" "$work/label.png" "$work/painter.png" > "$work/run.log" 2>&1; then
        echo "$label: the snapshot failed"; cat "$work/run.log"; failed=1; return
    fi
    for shot in label painter; do
        differ=$(compare -metric AE "$work/want.png" "$work/$shot.png" null: 2>&1 || true)
        [ "$differ" = "0" ] || { echo "$label, $shot: $differ pixels differ"; failed=1; }
    done
}
xvfb=(xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb)
check "X11, -style fusion" "${xvfb[@]}" "$work/cmake/snapshot" -style fusion
check "X11, QT_STYLE_OVERRIDE=windows" "${xvfb[@]}" QT_STYLE_OVERRIDE=windows "$work/cmake/snapshot"

socket="orvane-markup-$$"
weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 --use-pixman \
    > "$work/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.1; done
if [ -S "$XDG_RUNTIME_DIR/$socket" ]; then
    check "Wayland" env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" "$work/pc/snapshot"
else
    echo "weston did not start"; cat "$work/weston.log"; failed=1
fi
[ "$failed" = 0 ] && echo "and on X11 under two styles and on Wayland"

mkdir "$work/bin"
printf '#!/bin/sh\necho "$@" >> "%s"\n' "$work/opened" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
cat > "$work/drive.sh" <<'DRIVE'
"$HELLO" & pid=$!
# The link is drawn in the palette's link colour: its middle is where the pointer goes.
for _ in $(seq 1 100); do
    import -window root "$WORK/shot.png" 2>/dev/null && convert "$WORK/shot.png" txt:- | grep -q '#0000FF' && break
    sleep 0.1
done
read -r x y < <(convert "$WORK/shot.png" txt:- | grep '#0000FF' | sed 's/[:,]/ /g' |
                awk 'NR == 1 { lo = $1; hi = $1; y = $2 } { if ($1 < lo) lo = $1; if ($1 > hi) hi = $1 }
                     END { print int((lo + hi) / 2), y }')
xdotool mousemove "$x" "$y" sleep 0.3 click 1 sleep 0.5 key Return sleep 0.3 key space sleep 0.8
kill "$pid"
DRIVE
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u BROWSER \
    PATH="$work/bin:$PATH" HELLO="$work/cmake/hello" WORK="$work" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 400x100x24" bash "$work/drive.sh" > "$work/drive.log" 2>&1 || true
opened=$(grep -c '^https://example.org/$' "$work/opened" 2>/dev/null || true)
if [ "$opened" != 3 ]; then
    echo "the first program opened its link ${opened:-0} times for a click, Enter and Space"
    cat "$work/drive.log" "$work/opened" 2>/dev/null
    failed=1
else
    echo "and the first program opens its link for a click, Enter and Space"
fi

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
cat > "$work/read.sh" <<'READ'
"$LAUNCHER" --launch-immediately & bus=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$HELLO" & pid=$!
timeout 60 /usr/bin/python3 "$READER" hello; status=$?
kill "$pid" "$bus"
exit "$status"
READ
: > "$work/opened"
if env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u BROWSER PATH="$work/bin:$PATH" HELLO="$work/cmake/hello" \
       LAUNCHER="$launcher" READER="$(dirname "$0")/label_reader.py" QT_QPA_PLATFORM=xcb \
       "$(dirname "$0")/../app/private_session.sh" xvfb-run -a -s "-screen 0 400x100x24" bash "$work/read.sh" > "$work/read.log" 2>&1 &&
   grep -qx 'https://example.org/' "$work/opened"; then
    echo "and a screen reader reads its label and link, and the link's action opens it"
else
    echo "the screen reader's view of the first program:"; cat "$work/read.log" "$work/opened"
    failed=1
fi
exit "$failed"
