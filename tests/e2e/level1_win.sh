#!/usr/bin/env bash
# Level1 played to the win from the start screen, only through the player's touches and button
# presses (tools/play-level builds the timeline by playing it): every wave cut down with slashes,
# a combo and a spin, a blow blocked and others taken, the health pickup, the gate broken, the walk
# to the girl and the win panel's Next back to the level selection with Level2 unlocked.
# Usage: level1_win.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$2
HERE=$(dirname "$(realpath "$0")")
rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

python3 "$HERE/../../tools/play-level" Level1 --bin "$BIN" --out "$OUT"
WIN=$OUT/win.dump.json
LEVELS=$OUT/levels.dump.json

# shellcheck source=lib/dump.sh
. "$HERE/lib/dump.sh"
field() { echo "($(comp "$1" "$2").fields.$3)"; }
count() { echo "([.sounds[] | select(.clip == \"$1\")] | length)"; }

# The first kill, seen the moment the zombie is down: this seed's draw slows the world.
check "the first zombie is down and the world runs at a fifth of its speed" \
    "$(field Enemies/Group1/Male1 Enemy Dead) and $(field Enemies/Group1/Male1 EnemyHealth Hitpoint) == 0 and (.timeScale | . > 0.19 and . < 0.21) and (.fixedDeltaTime | . > 0.0039 and . < 0.0041)" "$OUT/kill.dump.json"

# The win panel, just before its Next is pressed.
check "the scene is still Level1 at the win panel" '.scene == "Level1"' "$WIN"
check "every enemy and every group was removed; the enemy root is empty" \
    '[.objects[] | select(.path | startswith("Enemies/"))] == [] and ([.objects[] | select(.path == "Enemies")] | length == 1)' "$WIN"
check "all nine died: four men, two policemen, two girls and the brute" \
    "$(count ZmaleDead) == 4 and $(count ZpoliceDead) == 2 and $(count ZgirlDead) == 2 and $(count ZbruteDead) == 1" "$WIN"
check "the slowed time came back to normal" \
    '.timeScale == 1 and (.fixedDeltaTime | . > 0.0199 and . < 0.0201)' "$WIN"
check "no block was stored before the block button was held" "$(count BlockSound) == 0" "$OUT/block-before.dump.json"
check "holding the block button while the policeman struck stored a block that swallowed a blow" \
    "$(count BlockSound) == 1" "$OUT/block-after.dump.json"
check "no other block came later, and other blows hurt" "$(count BlockSound) == 1 and $(count PlayerGut) >= 1" "$WIN"
HP="$(field Player HealthBar Hitpoint)"
BEFORE=$(jq "$HP" "$OUT/pickup-before.dump.json")
check "the wounded hero ($BEFORE hit points) ran into the pickup: it healed him by 30, at most to 100, and is gone" \
    "$BEFORE < 100 and ($HP | . > $BEFORE and (. - ([$BEFORE + 30, 100] | min) | fabs) < 0.01) and ($(obj Hazards/HealthPickup) == null)" "$OUT/pickup-after.dump.json"
check "the pickup stood there until he came" "$(obj Hazards/HealthPickup) != null" "$OUT/pickup-before.dump.json"
check "he fought on to the end alive" "($HP > 0) and ($(field Player Hero Dead) | not)" "$WIN"
check "the sword whirled in combos and spins, not only single slashes" "$(count 3601) >= 1 and $(count Emptysword) >= 1" "$WIN"
check "the gate took three blows of 35 and broke: no hit points, flown up off the ground" \
    "$(count GateBlood) == 3 and $(field Gate GateScript Hitpoint) == 0 and ($(obj Gate).position[1] > 1)" "$WIN"
check "the level is won: the win camera shows it and the countdown has stopped" \
    "$(field Player Hero winning) and $(comp GirlCage/WinCamera Camera).enabled and ($(comp MainCamera Camera).enabled | not) and $(field LevelPanels/Countdown TimeScript Timeout) and $(field LevelPanels/Countdown TimeScript DurTime) > 0" "$WIN"
check "the hero walked up to the girl and the two greet each other" \
    "($(obj Player).position as \$h | $(obj GirlCage/Girl).position as \$g | ((\$h[0]-\$g[0])*(\$h[0]-\$g[0]) + (\$h[2]-\$g[2])*(\$h[2]-\$g[2])) < 1.44) and $(comp Player Animator).animator.state == \"Kiss\"" "$WIN"
check "the win panel is up" "$(obj LevelPanels/WinningUI).activeInHierarchy" "$WIN"
check "the win music played" "$(count WinningMusic) == 1" "$WIN"
check "nothing went wrong in the log" '[.log[] | select(test("error|cannot|failed"; "i"))] | length == 0' "$WIN"

# Back at the level selection after Next.
check "Next led back to the level selection" '.scene == "levelScenes"' "$LEVELS"
check "Level2 is open there and Level3 still locked" \
    "$(field Canvas/Pages/Object1/Level2 Button interactable) and ($(field Canvas/Pages/Object1/Level3 Button interactable) | not)" "$LEVELS"
UNLOCKED=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT UnlockLevels FROM Levels").fetchone()[0])' \
    "$OUT/data/data/StreamingAssets/quillmarsh.db")
if [ "$UNLOCKED" != 2 ]; then echo "FAIL: the save file unlocks $UNLOCKED levels, not 2"; exit 1; fi
echo "ok: the save file keeps UnlockLevels = 2"
echo "level1 win: all checks passed"
