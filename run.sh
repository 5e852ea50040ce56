#!/usr/bin/env bash
# Builds the game and starts it: in a window when there is a display, otherwise the
# headless driver plays a short demo script and prints what happened.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/deps.sh"
need_packages "${BUILD_PACKAGES[@]}"
build_into "$ROOT/build" -DVOLTMERGE_TESTS=OFF
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$ROOT/build/voltmerge" "$@"
fi
echo "no display: running the headless demo (content/demo.script)" >&2
exec "$ROOT/build/voltmerge" --headless --script "$ROOT/content/demo.script" --data-dir "$ROOT/build/demo-data" "$@"
