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
# Tests on, whatever an earlier ./run.sh left in the build's cache (it builds without them).
build_into "$BUILD" -DVOLTMERGE_TESTS=ON "${EXTRA[@]}"
"$ROOT/scripts/build-web.sh"
"$ROOT/scripts/browser-deps.sh"
cd "$BUILD"
# A run that finds no test is a failure, not a pass.
ctest --output-on-failure --no-tests=error -j "$(build_jobs)" --timeout 900
