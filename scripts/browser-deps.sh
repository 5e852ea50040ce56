#!/usr/bin/env bash
# What the browser test needs: Debian's Chromium and Node, and playwright-core (driving the
# Chromium that is installed; it downloads no browser of its own).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/deps.sh"
need_packages chromium nodejs
# Some Node.js builds carry npm themselves; Debian ships it apart.
command -v npm >/dev/null || need_packages npm
cd "$ROOT/tests/browser"
if [ ! -d node_modules/playwright-core ]; then
    npm install --no-audit --no-fund --loglevel=error >/dev/null
fi
