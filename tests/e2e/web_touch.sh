#!/usr/bin/env bash
# The browser build in headless Chromium with real touch events, served by tools/serve-web: a wide
# screen at density 2 (the store button's tab, sound held until the first touch), then a phone,
# 844x390 CSS px at density 3: every control at least 48 CSS px to a finger, a life won from a
# video, the loading screen, Level1 with the joystick, a swipe, the jump and a fight with the
# attack buttons, the phone turned upright, a hidden tab, a notch, and the won life kept over a
# reload. Then downloads cut, stalled and missing; storage missing and full; a second tab; and a
# visit with the network gone. Counts what the game prints as errors or warnings. Keeps the
# screenshots and each page's console in the scratch dir.
# Builds and installs nothing: it skips (exit 77) when Chromium, playwright-core or the page from
# tools/build-web is missing. Usage: web_touch.sh <quillmarsh binary, unused> <scratch dir>
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$2
PAGE=${QM_WEB_PAGE:-$ROOT/build/web}
MODULES=$ROOT/build/web-deps/node/node_modules
CHROMIUM=$(command -v chromium || command -v chromium-browser || true)

skip() { echo "skipped: $*"; exit 77; }
[ -n "$CHROMIUM" ] || skip "no chromium installed"
command -v node >/dev/null || skip "no node installed"
[ -f "$PAGE/quillmarsh.wasm" ] && [ -f "$PAGE/index.html" ] || skip "no browser build in $PAGE (tools/build-web makes it)"
[ -d "$MODULES/playwright-core" ] || skip "no playwright-core in $MODULES (tools/build-web installs it)"

rm -rf "$WORK"
mkdir -p "$WORK"
NODE_PATH=$MODULES node "$ROOT/tests/e2e/lib/web_touch.js" "$ROOT" "$(cd "$PAGE" && pwd)" "$WORK" "$CHROMIUM"
echo "screenshots: $WORK/web_start.png $WORK/web_level1.png $WORK/web_level1_after.png"
