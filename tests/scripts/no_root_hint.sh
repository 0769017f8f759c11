#!/usr/bin/env bash
# With a package missing and no way to install it, the scripts stop with what to install and how:
# the command (package lists updated first), and the script to run again as it was typed. A user
# who cannot become root is told so; when apt-get itself fails, as root or through sudo, its own
# message is shown instead, and nothing is said about sudo.
# Usage: no_root_hint.sh LIB.SH
set -uo pipefail
lib="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# What ensure_packages needs, and no sudo nor apt-get: each case adds its own.
mkdir "$work/bin"
for tool in bash dpkg-query grep cat sed env basename dirname nproc; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
# fake NAME SCRIPT: a stand-in for a command, in the case's own folder.
fake() { printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$case_bin/$1"; chmod +x "$case_bin/$1"; }

failures=0
# case NAME UID TYPED: runs ensure_packages as user UID from a script typed as TYPED, with the
# stand-ins the case made, and keeps what it printed in $out.
run_case() {
    out="$(PATH="$case_bin:$work/bin" bash -c '
        source "$1"
        uid="$2"
        id() { echo "$uid"; }
        PACKAGES=(orvanetest-no-such-package)
        ensure_packages' "$3" "$lib" "$2" 2>&1)"
    status=$?
    [ "$status" -ne 0 ] || fail "ensure_packages should fail"
}
fail() { echo "FAIL: $name: $*"; echo "$out" | sed 's/^/    /'; failures=$((failures + 1)); }
says() { grep -qF -- "$1" <<<"$out" || fail "does not say: $1"; }
never_says() { ! grep -qF -- "$1" <<<"$out" || fail "says: $1"; }

begin() { name="$1"; case_bin="$work/$1"; mkdir "$case_bin"; }

begin no-sudo
run_case no-sudo 1000 scripts/test
says "orvanetest-no-such-package"
says "apt-get update && apt-get install --no-install-recommends orvanetest-no-such-package"
says "then run scripts/test again."
says "neither root nor able to use sudo"
never_says "command not found"

begin sudo-refused
fake sudo 'echo "Sorry, user may not run sudo." >&2; exit 1'
run_case sudo-refused 1000 ./scripts/run
says "neither root nor able to use sudo"
says "then run ./scripts/run again."
never_says "Installing:"

begin apt-fails-as-root
fake sudo 'echo "sudo was called" >&2; exit 1'
fake apt-get '[ "$1" != update ] || exit 0; echo "E: Unable to locate package orvanetest-no-such-package" >&2; exit 100'
run_case apt-fails-as-root 0 scripts/test
says "apt-get failed"
says "E: Unable to locate package orvanetest-no-such-package"
says "apt-get update && apt-get install --no-install-recommends orvanetest-no-such-package"
says "then run scripts/test again."
never_says "sudo"

begin apt-fails-through-sudo
fake sudo '[ "$1" != -v ] || exit 0; exec "$@"'
fake apt-get 'echo "E: Could not get lock /var/lib/apt/lists/lock" >&2; exit 100'
run_case apt-fails-through-sudo 1000 scripts/run
says "apt-get failed"
says "E: Could not get lock /var/lib/apt/lists/lock"
says "then run scripts/run again."
never_says "able to use sudo"

[ "$failures" -eq 0 ] || exit 1
echo "no root hint: ok"
