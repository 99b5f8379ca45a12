#!/usr/bin/env bash
# The desktop as a new player meets it: ./play hands its arguments to the game, a timeline with a
# typo stops the run with one line, and (under Xvfb) the window's size, the sound-off line, the
# screenshot key and a portrait window.
# Usage: desktop.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy QM_NO_BROWSER=1
fail() { echo "FAIL: $1"; shift; for f in "$@"; do cat "$f"; done; exit 1; }
one_line() { [ "$(wc -l <"$1")" = 1 ]; }

# ./play with no display: arguments go to the game, run headless; the demo's folder is left alone.
play() { env -u DISPLAY -u WAYLAND_DISPLAY QM_PLAY_GAME="$BIN" "$ROOT/play" "$@"; }
play --help >"$WORK/help.out" 2>"$WORK/help.err" || fail "./play --help failed" "$WORK/help.err"
grep -q '^Usage: quillmarsh' "$WORK/help.out" || fail "./play --help did not show the usage" "$WORK/help.out"
grep -q -- '--fullscreen' "$WORK/help.out" || fail "the usage lacks --fullscreen" "$WORK/help.out"
grep -q 'demo' "$WORK/help.out" "$WORK/help.err" && fail "./play --help ran the demo" "$WORK/help.out"
status=0
play --sceen Level1 >"$WORK/typo.out" 2>"$WORK/typo.err" || status=$?
[ "$status" = 2 ] || fail "./play --sceen exited $status, not 2" "$WORK/typo.err"
grep -q "unknown option '--sceen'" "$WORK/typo.err" || fail "./play --sceen did not name the option" "$WORK/typo.err"
play --scene test_click --seconds 0.2 --data-dir "$WORK/data" --dump "$WORK/play.json" >"$WORK/play.out" 2>&1 ||
    fail "./play with arguments failed" "$WORK/play.out"
grep -q '^headless run: scene test_click' "$WORK/play.out" || fail "./play did not run the game headless" "$WORK/play.out"
[ -s "$WORK/play.json" ] || fail "./play did not pass --dump on"
echo "ok: ./play passes its arguments on"

# Timeline faults exit 2 with one line; a button that exists but is hidden is only a logged miss.
timeline() {  # timeline <name> <event>: runs test_click with that one event, status in $status
    echo "{\"events\": [$2]}" >"$WORK/$1.timeline.json"
    status=0
    "$BIN" --headless --scene test_click --seconds 0.5 --data-dir "$WORK/data" --input "$WORK/$1.timeline.json" \
        --dump "$WORK/$1.json" >"$WORK/$1.out" 2>"$WORK/$1.err" || status=$?
}
timeline nobutton '{"t": 0.1, "click": "Canvas/NoSuchButton"}'
[ "$status" = 2 ] || fail "a click on a missing button exited $status, not 2" "$WORK/nobutton.err"
one_line "$WORK/nobutton.err" && grep -q "scene test_click has no button 'Canvas/NoSuchButton'" "$WORK/nobutton.err" ||
    fail "a click on a missing button did not say so in one line" "$WORK/nobutton.err"
timeline badkey '{"t": 0.1, "key": {"name": "spacebar", "down": true}}'
[ "$status" = 2 ] || fail "an unknown key name exited $status, not 2" "$WORK/badkey.err"
one_line "$WORK/badkey.err" && grep -q "names no key: 'spacebar'" "$WORK/badkey.err" ||
    fail "an unknown key name did not say so in one line" "$WORK/badkey.err"
timeline hidden '{"t": 0.1, "click": "Canvas/Panel"}'
[ "$status" = 0 ] || fail "a click on a hidden button stopped the run ($status)" "$WORK/hidden.err"
jq -e '[.log[] | select(test("no button to click at .Canvas/Panel"))] | length == 1' "$WORK/hidden.json" >/dev/null ||
    fail "the miss on the hidden button is not in the log" "$WORK/hidden.err"
# A button of another scene (a click that comes before its screen has loaded) is a miss too.
timeline elsewhere '{"t": 0.1, "click": "Canvas/PlayButton"}'
[ "$status" = 0 ] || fail "a click on another scene's button stopped the run ($status)" "$WORK/elsewhere.err"
timeline shown '{"t": 0.1, "click": "Canvas/ShowButton"}'
[ "$status" = 0 ] || fail "a click on the shown button failed ($status)" "$WORK/shown.err"
jq -e '[.objects[] | select(.path == "Canvas/Panel")][0].active' "$WORK/shown.json" >/dev/null ||
    fail "the click on the shown button did not show the panel" "$WORK/shown.err"
echo "ok: timeline faults exit 2 with one line"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "no Xvfb or xdotool: the window checks are left out"
    exit 0
fi
Xvfb -displayfd 3 -screen 0 1560x720x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$WORK/display")"

window() {  # window <name> <keys to press, or -> [game options...]: runs test_click in a window
    local name=$1 keys=$2
    shift 2
    "$BIN" --scene test_click --data-dir "$WORK/$name" --dump "$WORK/$name.json" --screenshot "$WORK/$name.png" \
        "$@" >"$WORK/$name.out" 2>&1 &
    local pid=$! wid
    wid=$(timeout 20 xdotool search --sync --name '^Quillmarsh$' | head -1)
    sleep 1
    xdotool getwindowgeometry "$wid" >"$WORK/$name.geometry"
    if [ "$keys" = click ]; then xdotool mousemove --window "$wid" "$CLICK_X" "$CLICK_Y" click 1; sleep 0.5
    elif [ "$keys" != - ]; then xdotool key --window "$wid" "$keys"; sleep 0.1; fi
    kill -TERM "$pid"
    wait "$pid" || fail "the windowed game failed" "$WORK/$name.out"
}

# No --size on a 1560x720 desktop: the whole phone shape. With no sound card the sound library's
# complaints stay out of sight and the game says once that sound is off.
SDL_AUDIODRIVER=nosuchdriver window plain F12
grep -q 'Geometry: 1560x720' "$WORK/plain.geometry" || fail "the default window is not 1560x720" "$WORK/plain.geometry"
[ "$(grep -c 'Sound is off' "$WORK/plain.out")" = 1 ] || fail "the sound-off line is not there once" "$WORK/plain.out"
grep -q 'ALSA' "$WORK/plain.out" && fail "the sound library's lines reached the terminal" "$WORK/plain.out"
shots=("$WORK"/plain/data/screenshots/*.png)
[ -s "${shots[0]}" ] || fail "F12 wrote no screenshot" "$WORK/plain.out"
grep -q "screenshot saved to ${shots[0]}" "$WORK/plain/quillmarsh.log" || fail "F12's file is not in the log" "$WORK/plain.out"
# The frames after F12 carry the line saying where the file went, on a dark strip at the bottom.
python3 - "$HERE" "$WORK/plain.png" <<'PY' || fail "the line saying where F12's file went is not on screen"
import sys
sys.path.insert(0, sys.argv[1])
from pngpix import png
w, h, px = png(sys.argv[2])
strip = [px(x, y) for y in range(h - 30, h - 5) for x in range(0, w, 2)]
above = [px(x, y) for y in range(h - 120, h - 60) for x in range(0, w, 2)]
letters = sum(1 for p in strip if min(p) > 200)
dark = lambda ps: sum(sum(p) for p in ps) / len(ps)
sys.exit(0 if letters > 50 and dark(strip) < dark(above) else 1)
PY
echo "ok: the window opens 1560x720, says once that sound is off, and F12 shows where its file went"

# A portrait window keeps the game landscape: black bars above and below, the scene between, and
# the mouse still finds the SHOW button (a quarter across, half-way down the game's part).
CLICK_X=90 CLICK_Y=390 window portrait click --size 360x780
jq -e '[.objects[] | select(.path == "Canvas/Panel")][0].active' "$WORK/portrait.json" >/dev/null ||
    fail "a click on SHOW in the portrait window missed" "$WORK/portrait.out"
bar=$(python3 "$HERE/pngpix.py" "$WORK/portrait.png" 0 0 359 150)
middle=$(python3 "$HERE/pngpix.py" "$WORK/portrait.png" 0 320 359 460)
[ "$bar" = "0 0 0" ] || fail "the bar above the game is not black ($bar)"
[ "$middle" != "0 0 0" ] || fail "nothing is drawn in the middle of the portrait window"
echo "ok: a portrait window letterboxes the game ($middle between black bars)"
