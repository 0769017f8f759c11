#!/usr/bin/env bash
# Runs COMMAND on a session bus of its own, with the folders where it and the services the bus
# starts keep runtime files, caches, settings and data in a private folder that goes at the end:
# they would otherwise inherit the user's (at-spi's bus and dconf wrote into ~/.cache).
# Usage: private_session.sh COMMAND...
set -euo pipefail
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
mkdir -m 700 "$folder/runtime"
mkdir "$folder/cache" "$folder/config" "$folder/data" "$folder/state"
export XDG_RUNTIME_DIR="$folder/runtime" XDG_CACHE_HOME="$folder/cache" XDG_CONFIG_HOME="$folder/config" \
       XDG_DATA_HOME="$folder/data" XDG_STATE_HOME="$folder/state"
dbus-run-session -- "$@"
