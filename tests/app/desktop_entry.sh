#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a word: no error, warning or hint (a
# second main category, for one, is only a hint, yet lists the program twice in menus).
# Usage: desktop_entry.sh FILE.desktop
set -euo pipefail
out="$(desktop-file-validate "$1" 2>&1)" || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
