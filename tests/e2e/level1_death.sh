#!/usr/bin/env bash
# Level1 reached the way a player does (start screen, rules page, level selection, loading bar),
# then a run up the boardwalk into the poison bog, where the hero stands until it has drained
# him. The death panel shows the stored lives; its "Use a Life" button spends one and brings him
# back at the checkpoint at the boardwalk's end. Prints what happened and where the screenshots are.
# Usage: level1_death.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$2
HERE=$(dirname "$(realpath "$0")")
mkdir -p "$OUT"
cd "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} QM_NO_BROWSER=1

# Level1 is up about 13.5 s in. At 1560x720 the pad's centre is (200, 200) and 90 px is a full
# deflection; the camera looks 15 degrees left of +z, so (228, 287) runs straight up the
# boardwalk through the stick's dead zone (0.1 on each axis) and (287, 177) runs along +x. About 12 m/s brings him level with the bog (z 33 to 37)
# at 16.8 s; the side step puts him in its middle. A drain of 20 a second empties his 100 by
# about 21.1 s, and the panel follows 2 s later. The revived hero is looked at one frame after
# the button, before the zombie of the second wave that waits by the checkpoint strikes, and again
# once he is on his feet.
cat > death.json <<'JSON'
{"events": [
  {"t": 0.3, "click": "Canvas/PlayButton"},
  {"t": 1.0, "click": "Canvas/PlayButton"},
  {"t": 1.6, "click": "Canvas/Pages/Object1/Level1"},
  {"t": 14.0, "touch": {"id": 0, "phase": "began", "x": 200, "y": 200}},
  {"t": 14.05, "touch": {"id": 0, "phase": "moved", "x": 228, "y": 287}},
  {"t": 16.8, "touch": {"id": 0, "phase": "moved", "x": 287, "y": 177}},
  {"t": 17.0, "touch": {"id": 0, "phase": "ended", "x": 287, "y": 177}},
  {"t": 19.0, "screenshot": "death_in_bog.png"},
  {"t": 23.6, "screenshot": "death_panel.png"},
  {"t": 24.0, "click": "LevelPanels/GameLoseUI/UseLifeButton"},
  {"t": 24.4, "screenshot": "death_revived.png"}
]}
JSON

SAVE="$OUT/data/data/StreamingAssets/quillmarsh.db"
# A zombie that follows him drowns in the bog just after him. Its death may slow the world for a
# moment, which would hold the panel back; with this seed it does not.
run() {  # run <seconds> <dump>: every run starts from a first start with a fresh save
    rm -rf "$OUT/data"
    "$BIN" --headless --scene StartScreen --size 1560x720 --seed 1 --data-dir "$OUT/data" \
        --input death.json --seconds "$1" --dump "$2" > "run_$1.txt"
}
lifes() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT Lifecount FROM Lifes WHERE id=1").fetchone()[0])' "$SAVE"; }
hero() { jq -c "$(comp Player HealthBar).fields.Hitpoint as \$h | [$(obj Player).position | map(. * 100 | round / 100), \$h]" "$1"; }
check() {  # check <what> <jq test> <dump>
    if ! jq -e "$2" "$3" > /dev/null; then
        echo "FAIL: $1 (hero at and health $(hero "$3"))"
        exit 1
    fi
    echo "ok: $1"
}
obj() { echo "([.objects[] | select(.path == \"$1\")][0])"; }
comp() { echo "($(obj "$1").components[] | select(.type == \"$2\"))"; }
HERO="$(comp Player Hero).fields"
HEALTH="$(comp Player HealthBar).fields"
POS="$(obj Player).position"

run 23.9 panel.dump.json
check "the front end led into Level1" '.scene == "Level1"' panel.dump.json
test "$(lifes)" = 2 || { echo "FAIL: the save holds $(lifes) lives with the panel up, not 2"; exit 1; }
echo "ok: the start screen made the save, which holds 2 lives while the panel is up"
check "the bog drained him to death where he stood" \
    "$HERO.Dead and $HEALTH.Hitpoint == 0 and $HEALTH.RestrictedArea and ($POS | .[0] > -0.5 and .[0] < 5.5 and .[2] > 32.75 and .[2] < 37.25)" panel.dump.json
check "he crossed the checkpoint on the way" "$HERO.mydeadpostion == [0, 0, 29.5]" panel.dump.json
check "the death panel is up and the game is frozen" \
    "$(obj LevelPanels/GameLoseUI).activeInHierarchy and .timeScale == 0" panel.dump.json
check "the panel shows the 2 stored lives" \
    "$(comp LevelPanels/GameLoseUI/Lifes/JemText Text).fields.text == \"2 Lifes\"" panel.dump.json
# At 1560x720 the canvas scales by 2/3: the gold "Use a Life" button lies 47 px below the centre.
read -r R G B < <(python3 "$HERE/pngpix.py" death_panel.png 600 396 640 418)
if [ "$R" -lt 180 ] || [ "$G" -lt 140 ] || [ "$B" -gt 120 ]; then echo "FAIL: no gold button on the panel ($R $G $B)"; exit 1; fi
echo "ok: the panel's gold button is drawn ($R $G $B)"

run 24.02 revived.dump.json
test "$(lifes)" = 1 || { echo "FAIL: the save holds $(lifes) lives after the button, not 1"; exit 1; }
echo "ok: the button spent a life: the save holds 1"
check "he is alive again with full health" \
    "($HERO.Dead | not) and $HEALTH.Hitpoint == 100 and ($HEALTH.RestrictedArea | not)" revived.dump.json
check "he is back at the checkpoint, not in the bog" \
    "$POS | ((.[0] | fabs) < 0.3) and ((.[2] - 29.5) | fabs) < 0.3 and .[1] > -0.05 and .[1] < 1.05" revived.dump.json
check "he stands up from the death pose" \
    "$(comp Player Animator).animator.state != \"Death\"" revived.dump.json
check "the panel is gone and time runs at 1 again" \
    "($(obj LevelPanels/GameLoseUI).activeInHierarchy | not) and .timeScale == 1" revived.dump.json

run 24.5 standing.dump.json
check "a moment later he stands on the boardwalk's end, alive after the zombie's first blow" \
    "($HERO.Dead | not) and $HEALTH.Hitpoint > 50 and ($(comp Player Animator).animator.state | test(\"Death\") | not) and ($POS | ((.[0] | fabs) < 1) and ((.[2] - 29.5) | fabs) < 1 and (.[1] | fabs) < 0.05)" standing.dump.json
check "nothing went wrong in the log" '[.log[] | select(test("error|cannot|failed"; "i"))] | length == 0' standing.dump.json

echo "hero in the bog $(hero panel.dump.json), revived $(hero revived.dump.json), 0.5 s later $(hero standing.dump.json)"
for shot in death_in_bog death_panel death_revived; do
    [ -f "$OUT/$shot.png" ] && echo "screenshot: $OUT/$shot.png"
done
echo "level1 death: all checks passed"
