#!/usr/bin/env bash
# Level1 on a phone-shaped screen, played from a script: a loop with the joystick, a swipe that
# turns the view, a run in the new direction with a jump, and a run sideways into the rails. Prints
# what happened and where the screenshots are.
# Usage: level1_run.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$2
mkdir -p "$OUT"
cd "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# 1560x720: the canvas scales by 2/3, so the pad's centre is at (200, 200) and a finger 90 px
# from it is a full deflection; swipes count right of 1560 / 2.3 = 678.
cat > loop.json <<'JSON'
{"events": [
  {"t": 0.3, "screenshot": "level1_start.png"},
  {"t": 0.5, "touch": {"id": 0, "phase": "began", "x": 200, "y": 200}},
  {"t": 0.55, "touch": {"id": 0, "phase": "moved", "x": 290, "y": 200}},
  {"t": 1.2, "touch": {"id": 0, "phase": "moved", "x": 200, "y": 290}},
  {"t": 1.8, "screenshot": "level1_loop.png"},
  {"t": 1.9, "touch": {"id": 0, "phase": "moved", "x": 110, "y": 200}},
  {"t": 3.1, "touch": {"id": 0, "phase": "moved", "x": 200, "y": 110}},
  {"t": 3.8, "touch": {"id": 0, "phase": "moved", "x": 290, "y": 200}},
  {"t": 4.3, "touch": {"id": 0, "phase": "ended", "x": 290, "y": 200}},
  {"t": 4.6, "touch": {"id": 1, "phase": "began", "x": 900, "y": 400}},
  {"t": 4.7, "touch": {"id": 1, "phase": "moved", "x": 1000, "y": 410}},
  {"t": 4.8, "touch": {"id": 1, "phase": "moved", "x": 1150, "y": 420}},
  {"t": 4.9, "touch": {"id": 1, "phase": "ended", "x": 1150, "y": 420}},
  {"t": 5.0, "screenshot": "level1_swiped.png"},
  {"t": 5.2, "touch": {"id": 0, "phase": "began", "x": 200, "y": 200}},
  {"t": 5.25, "touch": {"id": 0, "phase": "moved", "x": 200, "y": 290}},
  {"t": 5.7, "click": "Canvas/JumpButton"},
  {"t": 5.9, "screenshot": "level1_jump.png"},
  {"t": 7.0, "touch": {"id": 0, "phase": "ended", "x": 200, "y": 290}},
  {"t": 7.2, "touch": {"id": 0, "phase": "began", "x": 200, "y": 200}},
  {"t": 7.25, "touch": {"id": 0, "phase": "moved", "x": 110, "y": 200}},
  {"t": 9.5, "screenshot": "level1_edge.png"},
  {"t": 9.6, "touch": {"id": 0, "phase": "ended", "x": 110, "y": 200}}
]}
JSON

run() {  # run <seconds> <dump>
    "$BIN" --headless --scene Level1 --size 1560x720 --seed 3 --data-dir "$OUT/data" \
        --input loop.json --seconds "$1" --dump "$2" > "run_$1.txt"
}
hero() { jq -c "[.objects[] | select(.path == \"Player\")][0].position | map(. * 100 | round / 100)" "$1"; }
camYaw() { jq "[.objects[] | select(.path == \"MainCamera\")][0].rotation[1] * 10 | round / 10" "$1"; }
check() {  # check <what> <jq test> <dump>
    if ! jq -e "$2" "$3" > /dev/null; then
        echo "FAIL: $1 (hero at $(hero "$3"), camera yaw $(camYaw "$3"))"
        exit 1
    fi
    echo "ok: $1"
}
HERO='([.objects[] | select(.path == "Player")][0].position)'
CAM='([.objects[] | select(.path == "MainCamera")][0].rotation[1])'

run 4.4 loop.dump.json
check "the loop brings the hero back near his start" \
    "$HERO as \$p | ((\$p[0] | fabs) < 1.5) and ((\$p[2] - 2 | fabs) < 1.5) and ((\$p[1] | fabs) < 0.05)" loop.dump.json
check "the camera keeps its start yaw before any swipe" "$CAM | . > 344.9 and . < 345.1" loop.dump.json

run 5.85 jump.dump.json
check "the swipe turned the view by 250 * 180 / 1560 + 2 degrees" "$CAM | . > 15.7 and . < 16.0" jump.dump.json
check "the jump button lifted him while he ran" "$HERO | .[1] > 0.4" jump.dump.json
check "he ran straight ahead in the turned camera's frame, about 16 degrees right of +z" \
    "$HERO | (.[2] > 7) and (.[0] / (.[2] - 2) > 0.18) and (.[0] / (.[2] - 2) < 0.40)" jump.dump.json

run 10 edge.dump.json
check "the reed banks and rails keep him on the island or the boardwalk, on his feet" \
    "$HERO as \$p | (((\$p[0] | fabs) < 8.3 and \$p[2] > -4.3 and \$p[2] < 12.3) or ((\$p[0] | fabs) < 2.3 and \$p[2] < 30)) and ((\$p[1] | fabs) < 0.05)" edge.dump.json
check "nothing went wrong in the log" '[.log[] | select(test("error|cannot|failed"; "i"))] | length == 0' edge.dump.json

echo "hero after the loop $(hero loop.dump.json), mid-jump $(hero jump.dump.json), at the end $(hero edge.dump.json)"
echo "camera yaw before the swipe $(camYaw loop.dump.json), after it $(camYaw jump.dump.json)"
for shot in level1_start level1_loop level1_swiped level1_jump level1_edge; do
    [ -f "$OUT/$shot.png" ] && echo "screenshot: $OUT/$shot.png"
done
echo "level1 run: all checks passed"
