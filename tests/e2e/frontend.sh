#!/usr/bin/env bash
# The real game binary through the front end: start screen, the first rules page, play, the level
# selection (lives from the save file, only Level1 unlocked), the Level1 button and the loading
# screen. Each screen is photographed and checked by region; the state dumps are
# checked too. Usage: frontend.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$1
WORK=$2
rm -rf "$WORK"
mkdir -p "$WORK"
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy QM_NO_BROWSER=1

XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
if command -v Xvfb >/dev/null; then
    # Xvfb picks a free display itself and writes its number, so parallel runs never share one.
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -1 "$WORK/display")"
fi

run() {  # run <name> <seconds> <timeline json>
    echo "$3" >"$WORK/$1.timeline.json"
    "$BIN" --headless --scene StartScreen --data-dir "$WORK/data" --seconds "$2" \
        --input "$WORK/$1.timeline.json" --dump "$WORK/$1.dump.json" >"$WORK/$1.out" 2>&1 ||
        { echo "run $1 failed"; cat "$WORK/$1.out"; exit 1; }
}

# First start: the save is made with its first values.
run first 0.5 '{"events": [{"t": 0.3, "screenshot": "'"$WORK"'/start.png"}]}'
SAVE="$WORK/data/data/StreamingAssets/quillmarsh.db"
test "$(sqlite3 "$SAVE" 'SELECT Lifecount FROM Lifes WHERE id=1')" = 2
sqlite3 "$SAVE" 'UPDATE Lifes SET Lifecount=4 WHERE id=1'

# Start screen -> rules page 1 -> level selection.
run levels 2.4 '{"events": [
  {"t": 0.3, "click": "Canvas/PlayButton"},
  {"t": 0.9, "screenshot": "'"$WORK"'/rules1.png"},
  {"t": 1.0, "click": "Canvas/PlayButton"},
  {"t": 2.2, "screenshot": "'"$WORK"'/levels.png"}]}'

# The whole way to the loading screen through the Level1 button.
run loading 3.0 '{"events": [
  {"t": 0.3, "click": "Canvas/PlayButton"},
  {"t": 1.0, "click": "Canvas/PlayButton"},
  {"t": 1.6, "click": "Canvas/Pages/Object1/Level1"},
  {"t": 2.8, "screenshot": "'"$WORK"'/loading.png"}]}'

# The windowed game under Xvfb with real mouse clicks: a store button on the start screen, PLAY,
# PLAY on the first rules page, the store button that only the level selection has, BACK, QUIT and
# YES. The store addresses reach the game's log file, and YES ends the game by itself.
if [ -n "$XVFB_PID" ] && command -v xdotool >/dev/null; then
    # The clicks below are window pixels of a 1280x720 window.
    "$BIN" --scene StartScreen --size 1280x720 --data-dir "$WORK/window" >"$WORK/window.out" 2>&1 &
    GAME_PID=$!
    WID=$(timeout 20 xdotool search --sync --name '^Quillmarsh$' | head -1)
    sleep 1
    click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep "${3:-1}"; }
    click 1160 620     # start screen: BRELL
    click 640 347      # start screen: PLAY
    click 1120 640     # rules page 1: PLAY
    click 1113 593     # level selection: MORE GAMES
    click 147 593      # level selection: BACK
    click 640 600      # start screen: QUIT
    click 507 473 0    # quit dialog: YES
    for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.2; done
    if kill -0 "$GAME_PID" 2>/dev/null; then
        kill "$GAME_PID"; wait "$GAME_PID" || true
        echo "the windowed game did not quit on YES"; cat "$WORK/window.out"; exit 1
    fi
    wait "$GAME_PID" || { echo "the windowed game ended with an error"; cat "$WORK/window.out"; exit 1; }
    LOG="$WORK/window/quillmarsh.log"
    grep -q 'Opening market://details?id=net.quillmarsh.brell' "$LOG" || { echo "BRELL was not opened"; cat "$LOG"; exit 1; }
    grep -q 'Opening market://details?id=net.quillmarsh.tovi' "$LOG" || { echo "the level selection was not reached"; cat "$LOG"; exit 1; }
    test "$(sqlite3 "$WORK/window/data/StreamingAssets/quillmarsh.db" 'SELECT UnlockLevels FROM Levels')" = 1
    echo "windowed run with real clicks: ok"
fi

python3 - "$WORK" "$(dirname "$0")" <<'PY'
import json, sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from pngpix import png

def gold(p): return p[0] > 170 and 130 < p[1] < 200 and p[2] < 120
def dark(p): return max(p) < 80
def pale(p): return min(p) > 110 and max(p) - min(p) < 40  # a locked card's grey lock

failures = []
def check(name, shot, box, test, want_fraction, label):
    w, h, px = shot
    # `box` is in 1920x1080 reference units from the centre (y up), scaled to the picture.
    s = min(w / 1920, h / 1080)
    cx, cy, bw, bh = box
    x0, x1 = int(w / 2 + (cx - bw / 2) * s), int(w / 2 + (cx + bw / 2) * s)
    y0, y1 = int(h / 2 - (cy + bh / 2) * s), int(h / 2 - (cy - bh / 2) * s)
    pts = [(x, y) for x in range(x0, x1, 2) for y in range(y0, y1, 2)]
    frac = sum(1 for x, y in pts if test(px(x, y))) / len(pts)
    ok = frac >= want_fraction if want_fraction > 0 else frac <= -want_fraction
    print(f"{name}: {label}: {frac:.2f} ({'ok' if ok else 'FAIL'})")
    if not ok: failures.append(f"{name}: {label}")

start = png(f"{work}/start.png")
check("start", start, (0, 300, 1000, 120), gold, 0.15, "gold title")
check("start", start, (180, 20, 200, 90), gold, 0.9, "gold PLAY button")
check("start", start, (150, -230, 200, 70), dark, 0.9, "dark ABOUT card")
rules = png(f"{work}/rules1.png")
check("rules1", rules, (0, 440, 800, 90), gold, 0.05, "gold HOW TO PLAY title")
check("rules1", rules, (300, -20, 500, 60), dark, 0.5, "dark rules card")
check("rules1", rules, (-240, -400, 80, 30), gold, 0.75, "page 1 tab highlighted")
check("rules1", rules, (-80, -400, 80, 30), dark, 0.75, "page 2 tab plain")
levels = png(f"{work}/levels.png")
check("levels", levels, (-570, -130, 40, 40), pale, -0.05, "Level1 shows no lock")
check("levels", levels, (-570, -130, 40, 40), gold, 0.5, "Level1 shows the gold play sign")
for i, x in enumerate((-190, 190, 570), start=2):
    check("levels", levels, (x, -130, 40, 40), pale, 0.5, f"Level{i} shows its lock")
    check("levels", levels, (x, 150, 200, 8), gold, -0.05, f"Level{i} wears no gold accent")
loading = png(f"{work}/loading.png")
check("loading", loading, (-560, -80, 60, 30), gold, 0.9, "bar has grown from the left")
check("loading", loading, (560, -80, 60, 30), gold, -0.05, "bar not yet full")

def dump(name): return json.load(open(f"{work}/{name}.dump.json"))
def obj(d, path): return next(o for o in d["objects"] if o["path"] == path)
def field(d, path, kind, key): return next(c for c in obj(d, path)["components"] if c["type"] == kind)["fields"][key]

d = dump("levels")
if d["scene"] != "levelScenes": failures.append(f"levels run ended in {d['scene']}")
else:
    if field(d, "Canvas/LivesCard/LifeText", "Text", "text") != "Lifes :4": failures.append("lives label")
    page = lambda n: 1 if n <= 4 else 2 if n <= 8 else 3
    unlocked = [n for n in range(1, 11)
                if field(d, f"Canvas/Pages/Object{page(n)}/Level{n}", "Button", "interactable")]
    if unlocked != [1]: failures.append(f"unlocked buttons {unlocked}")
d = dump("loading")
if d["scene"] != "LoadScene": failures.append(f"loading run ended in {d['scene']}")
for name in ("first", "levels", "loading"):
    if dump(name)["log"]: failures.append(f"{name} logged {dump(name)['log']}")
if failures:
    print("FAILED:", *failures, sep="\n  ")
    sys.exit(1)
print("front end end-to-end: ok")
PY
