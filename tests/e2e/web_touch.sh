#!/usr/bin/env bash
# The browser build in headless Chromium at 1560x720 (pixel density 2) with touch: the start
# screen, a store button (new tab), PLAY, the rules page, Level1, the joystick held for a second, a
# camera swipe and the jump button, each a real browser touch event; the hero and the camera are
# read from the page's test hook. Then a reload finds the save again. Keeps the screenshots.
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
NODE_PATH=$MODULES node "$ROOT/tests/e2e/lib/web_touch.js" "$(cd "$PAGE" && pwd)" "$WORK" "$CHROMIUM"
echo "screenshots: $WORK/web_start.png $WORK/web_level1.png $WORK/web_level1_after.png"
