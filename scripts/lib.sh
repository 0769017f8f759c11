# Shared by scripts/run and scripts/test: install what the project needs, configure and build.
# Sourced, not run.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

# Debian packages the build, the tests, the benchmark and the fuzzers need.
PACKAGES=(
    cmake ninja-build g++ pkg-config locales
    qt6-base-dev libgl-dev libxkbcommon-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-comic-neue fonts-dejavu-core fonts-urw-base35
    libpango1.0-dev libcairo2-dev libglib2.0-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool imagemagick x11-utils dbus-x11 dbus-daemon dbus-bin libglib2.0-bin xdg-utils
    x11-xkb-utils qt6-wayland weston desktop-file-utils xclip openbox
    at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    groff-base man-db dpkg-dev file make
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

can_be_root() {
    [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1
}

# What to do when packages are missing and this script cannot install them.
explain_missing() {
    cat >&2 <<EOF
These Debian packages are missing: $*
Installing them needs root, and this user is neither root nor able to use sudo. Ask an
administrator to run (or run it yourself as root):
    apt-get install --no-install-recommends $*
then run $(basename "$0") again.
EOF
}

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! can_be_root; then
        explain_missing "${missing[@]}"
        return 1
    fi
    echo "Installing: ${missing[*]}"
    if ! as_root apt-get -o DPkg::Lock::Timeout=600 update -q ||
       ! as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
            --no-install-recommends "${missing[@]}"; then
        explain_missing "${missing[@]}"
        return 1
    fi
}

# configure_build DIR [cmake options...]
configure_build() {
    local dir="$1"; shift
    cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ROOT/$dir" -j "$JOBS"
}
