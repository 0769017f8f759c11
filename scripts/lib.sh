# Shared by scripts/run and scripts/test: install what the project needs, configure and build.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

# Debian packages the build, the tests, the benchmark and the fuzzers need.
PACKAGES=(
    cmake ninja-build g++ pkg-config locales
    qt6-base-dev libgl-dev libxkbcommon-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fontconfig fonts-liberation2 fonts-comic-neue fonts-dejavu-core fonts-urw-base35
    libpango1.0-dev libcairo2-dev libglib2.0-dev
    clang libclang-rt-14-dev llvm-14
    xvfb xauth xdotool imagemagick x11-utils dbus-x11 dbus-daemon dbus-bin libglib2.0-bin xdg-utils
    x11-xkb-utils qt6-wayland weston desktop-file-utils xclip openbox
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    groff-base man-db dpkg-dev file make
)

# The sanitizers' symbolizer, once installed: llvm-14 has it under this name only in its own
# folder. A path named but missing would leave the sanitizers' stacks without names.
use_symbolizer() {
    local path=/usr/lib/llvm-14/bin/llvm-symbolizer
    [ -x "$path" ] || return 0
    export ASAN_SYMBOLIZER_PATH="$path" UBSAN_SYMBOLIZER_PATH="$path" LSAN_SYMBOLIZER_PATH="$path"
}
use_symbolizer

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

can_be_root() {
    [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null 2>&1 && sudo -v; }
}

# The command that installs the packages given, and what to do after it (the script as typed).
print_install_command() {
    cat >&2 <<EOF
    apt-get update && apt-get install --no-install-recommends $*
then run $0 again.
EOF
}

# What to do when packages are missing and this user cannot become root to install them.
explain_missing() {
    cat >&2 <<EOF
These Debian packages are missing: $*
Installing them needs root, and this user is neither root nor able to use sudo. Ask an
administrator to run (or run it yourself as root):
EOF
    print_install_command "$@"
}

# apt-get as root. What it says on standard error is kept in APT_ERRORS for when it fails, and
# shown as it comes otherwise.
APT_ERRORS=""
apt_as_root() {
    local status=0
    { APT_ERRORS="$(as_root env DEBIAN_FRONTEND=noninteractive \
                        apt-get -o DPkg::Lock::Timeout=600 -q "$@" 2>&1 >&3 3>&-)" || status=$?; } 3>&1
    [ "$status" -ne 0 ] || [ -z "$APT_ERRORS" ] || printf '%s\n' "$APT_ERRORS" >&2
    return "$status"
}

ensure_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! can_be_root; then
        explain_missing "${missing[@]}"
        return 1
    fi
    echo "Installing: ${missing[*]}"
    if ! apt_as_root update || ! apt_as_root install -y --no-install-recommends "${missing[@]}"; then
        {
            echo "apt-get failed, so these Debian packages are still missing: ${missing[*]}"
            printf '%s\n' "$APT_ERRORS" | sed 's/^/    /'
            echo "Once apt-get works, install them as root:"
        } >&2
        print_install_command "${missing[@]}"
        return 1
    fi
    # A font package unpacked after fontconfig built its system cache leaves that cache stale; a
    # user whose home cannot be written then gets fontconfig's complaint from every program.
    as_root fc-cache
    use_symbolizer
}

# configure DIR [cmake options...]
configure() {
    local dir="$1"; shift
    echo "-- configuring $dir/"
    cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# configure_build DIR [cmake options...]: configures DIR and builds everything in it.
configure_build() {
    configure "$@"
    cmake --build "$ROOT/$1" -j "$JOBS"
}

# follow INTERVAL ON_LINE ON_QUIET: reads a long phase's output and hands every line to ON_LINE,
# which answers whether it showed it; when nothing was shown for INTERVAL seconds, ON_QUIET is
# called with the seconds since the start.
follow() {
    local interval="$1" on_line="$2" on_quiet="$3" line partial="" start=$SECONDS shown=$SECONDS status
    while :; do
        IFS= read -r -t $((interval - (SECONDS - shown) > 0 ? interval - (SECONDS - shown) : 1)) line &&
            status=0 || status=$?
        if [ "$status" -eq 0 ]; then
            ! "$on_line" "$partial$line" || shown=$SECONDS
            partial=""
        elif [ "$status" -gt 128 ]; then
            partial+="$line"
        else
            [ -z "$partial$line" ] || "$on_line" "$partial$line" || true
            return 0
        fi
        if [ $((SECONDS - shown)) -ge "$interval" ]; then
            "$on_quiet" $((SECONDS - start))
            shown=$SECONDS
        fi
    done
}

# ctest's output as it comes and, after each quiet 20 seconds, the tests still running (the monkey
# test takes a minute or more).
declare -A CTEST_RUNNING=()
ctest_line() {
    printf '%s\n' "$1"
    if [[ "$1" =~ Start\ +[0-9]+:\ (.+)$ ]]; then
        CTEST_RUNNING["${BASH_REMATCH[1]}"]=1
    elif [[ "$1" =~ Test\ +\#[0-9]+:\ ([^ ]+) ]]; then
        unset 'CTEST_RUNNING[${BASH_REMATCH[1]}]'
    fi
}
ctest_quiet() { echo "   ... $1 s, still running: ${!CTEST_RUNNING[*]}"; }
ctest_progress() {
    CTEST_RUNNING=()
    follow 20 ctest_line ctest_quiet
}

# A fuzz target's output: its last lines at the end and, every 15 seconds, its latest figures.
FUZZ_LAST=()
fuzz_line() {
    FUZZ_LAST+=("$1")
    [ ${#FUZZ_LAST[@]} -le 5 ] || FUZZ_LAST=("${FUZZ_LAST[@]:1}")
    return 1
}
fuzz_quiet() {
    local figures="" line
    for line in "${FUZZ_LAST[@]}"; do [[ "$line" != \#* ]] || figures="${line%% L:*}"; done
    echo "   ... $1 s: ${figures:-starting}"
}
fuzz_progress() {
    FUZZ_LAST=()
    follow 15 fuzz_line fuzz_quiet
    printf '%s\n' "${FUZZ_LAST[@]}"
}
