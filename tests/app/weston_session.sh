# Sourced by the end-to-end tests that run the real program on a weston compositor of their own.

# start_weston BACKEND [ARGS...]: weston with that backend on a socket of its own, in a private
# folder `work` whose `runtime` holds the socket; at exit the program (`pid`, once the caller starts
# it) and weston end, the screenshots in `work` are kept in E2E_SHOTS when that names a folder, and
# `work` is removed. `fail` shows the end of weston's log.
start_weston() {
    work="$(mktemp -d)"
    runtime="$work/runtime"
    mkdir -m 0700 "$runtime"
    pid="" weston_pid=""
    trap end_weston EXIT
    socket="orvane-weston-$$"
    export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$work"
    weston --backend="$1" --socket="$socket" --width=1024 --height=768 --use-pixman "${@:2}" \
        >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 1 100); do [ -S "$runtime/$socket" ] && break; sleep 0.1; done
    [ -S "$runtime/$socket" ] || fail "weston did not start"
}
end_weston() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${E2E_SHOTS:-}" ] && cp "$work"/*.png "$E2E_SHOTS"/ 2>/dev/null || true
    rm -rf "$work"
}
fail() { echo "FAIL: $*" >&2; [ -f "$work/weston.log" ] && tail -20 "$work/weston.log" >&2; exit 1; }
