#!/usr/bin/env bash
# Builds everything (desktop, headless and browser) and runs every test.
#   ./test.sh             all tests
#   ./test.sh --sanitize  the same under AddressSanitizer + UndefinedBehaviorSanitizer
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
source "$ROOT/scripts/deps.sh"
need_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
BUILD="$ROOT/build"
EXTRA=()
if [ "${1:-}" = "--sanitize" ]; then
    BUILD="$ROOT/build-asan"
    EXTRA=(-DVOLTMERGE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi
build_into "$BUILD" "${EXTRA[@]}"
"$ROOT/scripts/build-web.sh"
"$ROOT/scripts/browser-deps.sh"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 900
