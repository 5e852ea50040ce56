#!/usr/bin/env bash
# The browser build: the same game compiled with Emscripten into build-web/
# (index.html, voltmerge.js, voltmerge.wasm). Serve that folder and open index.html.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
need_packages emscripten nlohmann-json3-dev libstb-dev fonts-dejavu-core
# Debian's Emscripten finds its node modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
OUT="$ROOT/build-web"
mkdir -p "$OUT"
emcmake cmake -S "$ROOT" -B "$OUT/cmake" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVOLTMERGE_TESTS=OFF >/dev/null
cmake --build "$OUT/cmake" -j "$(nproc 2>/dev/null || echo 2)" --target voltmerge
cp "$OUT/cmake/voltmerge.js" "$OUT/cmake/voltmerge.wasm" "$OUT/"
cp "$ROOT/app/web/index.html" "$OUT/index.html"
echo "browser build: $OUT (serve it and open index.html)" >&2
