#!/usr/bin/env bash
# The game in a real window under Xvfb: xdotool clicks the SHOW button with the mouse, the panel
# appears, and both the state dump and the last frame's screenshot show it.
# Usage: window_click.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
HERE=$(dirname "$0")
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy QM_NO_BROWSER=1

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$WORK/display")"

run_window() {  # run_window <name> <click: yes|no>
    "$BIN" --scene test_click --size 800x600 --data-dir "$WORK/data" \
        --dump "$WORK/$1.json" --screenshot "$WORK/$1.png" >"$WORK/$1.out" 2>&1 &
    local pid=$!
    local wid
    wid=$(timeout 20 xdotool search --sync --name '^Quillmarsh$' | head -1)
    sleep 1
    # The button's centre: a quarter of the way across, half-way down.
    [ "$2" = yes ] && xdotool mousemove --window "$wid" 200 300 click 1
    sleep 0.5
    kill -TERM "$pid"  # SDL turns it into a quit: the game writes its dump and screenshot
    wait "$pid" || { echo "the game failed"; cat "$WORK/$1.out"; exit 1; }
}

panel_active() { jq -e '[.objects[] | select(.path == "Canvas/Panel")][0].active' "$WORK/$1.json" >/dev/null; }
# The panel's square lies on the right half: sample its middle.
panel_colour() { python3 "$HERE/pngpix.py" "$WORK/$1.png" 560 260 640 340; }
is_moss() { read -r r g b <<<"$1"; [ "$g" -gt "$r" ] && [ "$g" -gt "$b" ] && [ "$g" -gt 70 ]; }

run_window untouched no
panel_active untouched && { echo "FAIL: the panel showed without a click"; exit 1; }
is_moss "$(panel_colour untouched)" && { echo "FAIL: the panel was drawn without a click"; exit 1; }

run_window clicked yes
panel_active clicked || { echo "FAIL: the click did not show the panel in the dump"; exit 1; }
colour=$(panel_colour clicked)
is_moss "$colour" || { echo "FAIL: the panel is not on screen (mean colour $colour)"; exit 1; }
echo "window click: the dump and the screenshot ($WORK/clicked.png) both show the panel"
