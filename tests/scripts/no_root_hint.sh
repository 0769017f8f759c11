#!/usr/bin/env bash
# With a package missing, a user who is neither root nor has sudo gets told what to install and
# how, and the scripts stop there instead of failing at "sudo: command not found".
# Usage: no_root_hint.sh LIB.SH
set -uo pipefail
lib="$1"
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
# A PATH with what ensure_packages needs, and no sudo.
for tool in bash dpkg-query grep cat basename dirname nproc; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
out="$(PATH="$bin" bash -c '
    source "$1"
    id() { echo 1000; }
    PACKAGES=(orvanetest-no-such-package)
    ensure_packages' _ "$lib" 2>&1)"
status=$?
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }
[ "$status" -ne 0 ] || fail "ensure_packages should fail"
grep -q "orvanetest-no-such-package" <<<"$out" || fail "the missing package is not named"
grep -q "apt-get install" <<<"$out" || fail "no command to run is given"
grep -q "command not found" <<<"$out" && fail "it tried a command that is not there"
exit 0
