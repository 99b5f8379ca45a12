#!/usr/bin/env bash
# Level1 left alone until the countdown runs out: the start banner, the brute let loose on the girl
# seen through the girl's camera, and 3 s later the time-up panel over the frozen cut-scene. Then a
# short run where the window loses the focus: the level pauses itself and stays paused. Prints what
# happened and where the screenshots are.
# Usage: level1_timeup.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$2
HERE=$(dirname "$(realpath "$0")")
mkdir -p "$OUT"
cd "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# Level1 gives 120 s; the time is found spent on the frame after it falls below 0.
cat > timeup.json <<'JSON'
{"events": [
  {"t": 1.0, "screenshot": "timeup_banner.png"},
  {"t": 121.5, "screenshot": "timeup_cutscene.png"},
  {"t": 123.4, "screenshot": "timeup_panel.png"}
]}
JSON
cat > focus.json <<'JSON'
{"events": [
  {"t": 2.0, "focus": false},
  {"t": 2.5, "focus": true},
  {"t": 3.5, "screenshot": "focus_paused.png"}
]}
JSON

run() {  # run <timeline> <seconds> <dump>
    rm -rf "$OUT/data"
    "$BIN" --headless --scene Level1 --size 1560x720 --seed 3 --data-dir "$OUT/data" \
        --input "$1" --seconds "$2" --dump "$3" > "run_$2.txt"
}
# shellcheck source=lib/dump.sh
. "$HERE/lib/dump.sh"
TEXT="$(comp LevelPanels/Countdown/TimeText Text).fields.text"

run timeup.json 121.5 cut.dump.json
check "the clock shows 0 once the time is spent" "$TEXT == \"countdown : 0\"" cut.dump.json
check "the brute is let loose on the girl" "$(obj GirlCage/Losebrute).activeInHierarchy" cut.dump.json
check "the view is the girl's camera" \
    "($(comp GirlCage/GirlCamera Camera).enabled) and ($(comp MainCamera Camera).enabled | not)" cut.dump.json
check "girl and brute play the cut-scene" \
    "($(comp GirlCage/Girl Animator).animator.state == \"Lose\") and ($(comp GirlCage/Losebrute Animator).animator.state == \"Lose\")" cut.dump.json
check "the time-up panel waits and the game runs" \
    "($(obj LevelPanels/TimeUPUI).activeInHierarchy | not) and .timeScale == 1" cut.dump.json

run timeup.json 123.5 panel.dump.json
check "3 s after the time-up its panel is up and the game is frozen" \
    "$(obj LevelPanels/TimeUPUI).activeInHierarchy and .timeScale == 0" panel.dump.json
check "nothing went wrong in the log" '[.log[] | select(test("error|cannot|failed"; "i"))] | length == 0' panel.dump.json
# At 1560x720 the canvas scales by 2/3: the gold video button lies 60 px below the centre.
read -r R G B < <(python3 "$HERE/pngpix.py" timeup_panel.png 600 410 640 430)
if [ "$R" -lt 180 ] || [ "$G" -lt 140 ] || [ "$B" -gt 120 ]; then echo "FAIL: no gold button on the panel ($R $G $B)"; exit 1; fi
echo "ok: the panel's gold video button is drawn ($R $G $B)"

run focus.json 4 focus.dump.json
check "losing the focus paused the level and it stayed paused" \
    "$(obj LevelPanels/PauseMenuUI).activeInHierarchy and .timeScale == 0" focus.dump.json
check "the clock stopped with it" "$TEXT == \"countdown : 117\"" focus.dump.json

for shot in timeup_banner timeup_cutscene timeup_panel focus_paused; do
    [ -f "$OUT/$shot.png" ] && echo "screenshot: $OUT/$shot.png"
done
echo "level1 time-up: all checks passed"
