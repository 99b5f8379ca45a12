#!/usr/bin/env bash
# Every level played by the autopilot from the start screen through the player's own touches and
# presses (tools/level-table, two levels at a time): the script fails when one is lost. Each won
# level leaves its save file with the next level open, and Level10 with nothing past it.
# Usage: ten_levels.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$2
HERE=$(dirname "$(realpath "$0")")
rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

if ! python3 "$HERE/../../tools/level-table" --bin "$BIN" --out "$OUT" --jobs 2 > "$OUT/table.md"; then
    cat "$OUT/table.md"
    echo "FAIL: the autopilot lost a level"
    exit 1
fi
cat "$OUT/table.md"
for n in 1 2 3 4 5 6 7 8 9 10; do
    DB=$OUT/Level$n/data/data/StreamingAssets/quillmarsh.db
    UNLOCKED=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT UnlockLevels FROM Levels").fetchone()[0])' "$DB")
    WANT=$((n < 10 ? n + 1 : 10))
    if [ "$UNLOCKED" != "$WANT" ]; then echo "FAIL: after winning Level$n the save file opens $UNLOCKED levels, not $WANT"; exit 1; fi
    echo "ok: Level$n won; the save file opens $UNLOCKED levels"
done
echo "ten levels: all won"
