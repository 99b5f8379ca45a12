#!/usr/bin/env bash
# A rewarded video for "+1 LIFE" on the level selection, headless at 1560x720: the banner at the
# bottom edge, hidden on the rules page, the video over the whole screen with its countdown, and
# one more life in the save file once it has run to its end; none when it is closed early. Prints
# the checks and the screenshots.
# Usage: adverts_life_video.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$2
HERE=$(dirname "$(realpath "$0")")
mkdir -p "$OUT"
cd "$OUT"
rm -rf "$OUT/data" ./*.png
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

fail() { echo "FAIL: $1"; exit 1; }
check() {  # check <what> <jq test> <dump>
    jq -e "$2" "$3" > /dev/null || fail "$1"
    echo "ok: $1"
}
lives() { python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute('SELECT Lifecount FROM Lifes WHERE id=1').fetchone()[0])" "$(find "$OUT/data" -name quillmarsh.db | head -1)"; }

# The game's first run makes the save.
"$BIN" --headless --scene StartScreen --data-dir "$OUT/data" --seconds 0.5 > first.txt
BEFORE=$(lives)
echo "lives in the save before: $BEFORE"

# Start screen -> rules page 1 -> level selection; the video loads 1 s after the level selection
# starts and runs 15 s.
cat > video.json <<'JSON'
{"events": [
  {"t": 0.3, "click": "Canvas/PlayButton"},
  {"t": 0.9, "screenshot": "rules_no_banner.png"},
  {"t": 1.0, "click": "Canvas/PlayButton"},
  {"t": 3.0, "screenshot": "levels_banner.png"},
  {"t": 3.2, "click": "Canvas/LifeVideoButton"},
  {"t": 8.0, "screenshot": "video_overlay.png"},
  {"t": 19.0, "screenshot": "life_granted.png"}
]}
JSON
"$BIN" --headless --scene StartScreen --size 1560x720 --data-dir "$OUT/data" --input video.json \
    --seconds 19.5 --dump after.dump.json > run.txt
AFTER=$(lives)
echo "lives in the save after: $AFTER"
[ "$AFTER" -eq $((BEFORE + 1)) ] || fail "the watched video did not add one life ($BEFORE -> $AFTER)"
echo "ok: the watched video added one life"

check "the level selection shows the new count" \
    "[.objects[] | select(.path == \"Canvas/LivesCard/LifeText\")][0].components[] | select(.type == \"Text\") | .fields.text == \"Lifes :$AFTER\"" after.dump.json
check "the congratulations panel is up" '[.objects[] | select(.path == "Canvas/CongratsUI")][0].activeInHierarchy' after.dump.json
check "the video is over and the banner still shown at the bottom" \
    '.adverts.videoPlaying == false and .adverts.bannerShown and .adverts.bannerAlign == 33' after.dump.json
check "the log has the video's events in order" '[.log[] | select(startswith("[Vantix Ads] "))] == [
  "[Vantix Ads] RewardVideoDelegate:AdEventShowSuccess\n",
  "[Vantix Ads] Reward video advertising has shown successful.",
  "[Vantix Ads] RewardVideoDelegate:AdEventFinish\n",
  "[Vantix Ads] Reward video advertising has been played finish, give rewards to the player.",
  "[Vantix Ads] RewardVideoDelegate:AdEventClose\n",
  "[Vantix Ads] Reward video advertising has been closed."]' after.dump.json
check "sounds paused for the video and came back after it" \
    '[.sounds[] | select(.action == "pause" or .action == "resume") | .action] == ["pause", "resume"]' after.dump.json

# At 1560x720 the canvas scales by 2/3: the banner is 427x60 px at the bottom-left corner, with its
# gold edge at the left; the video's gold ring is around the close button at the top right.
read -r R G B < <(python3 "$HERE/pngpix.py" levels_banner.png 1 665 5 715)
{ [ "$R" -gt 180 ] && [ "$G" -gt 140 ] && [ "$B" -lt 120 ]; } || fail "no banner edge at the bottom-left ($R $G $B)"
echo "ok: the banner is drawn at the bottom-left ($R $G $B)"
read -r R G B < <(python3 "$HERE/pngpix.py" rules_no_banner.png 1 665 5 715)
{ [ "$R" -lt 150 ] || [ "$B" -gt 120 ]; } || fail "a banner is drawn on the rules page ($R $G $B)"
echo "ok: no banner on the rules page ($R $G $B)"
read -r R G B < <(python3 "$HERE/pngpix.py" video_overlay.png 700 340 860 380)
{ [ "$R" -gt 180 ] && [ "$G" -gt 140 ]; } || fail "no lantern in the video's middle ($R $G $B)"
echo "ok: the video covers the screen ($R $G $B)"

# The same way, but the player closes the video after 3 s by its close button: no life.
cat > closed.json <<'JSON'
{"events": [
  {"t": 0.3, "click": "Canvas/PlayButton"},
  {"t": 1.0, "click": "Canvas/PlayButton"},
  {"t": 3.2, "click": "Canvas/LifeVideoButton"},
  {"t": 6.2, "click": "AdvertVideo/Close"}
]}
JSON
"$BIN" --headless --scene StartScreen --data-dir "$OUT/data" --input closed.json --seconds 19.5 \
    --dump closed.dump.json > closed.txt
[ "$(lives)" -eq "$AFTER" ] || fail "a video closed early changed the lives ($AFTER -> $(lives))"
echo "ok: a video closed early added no life"
check "it sent the close and no finish" '[.log[] | select(startswith("[Vantix Ads] RewardVideoDelegate:"))] == [
  "[Vantix Ads] RewardVideoDelegate:AdEventShowSuccess\n", "[Vantix Ads] RewardVideoDelegate:AdEventClose\n"]' closed.dump.json

for shot in rules_no_banner levels_banner video_overlay life_granted; do
    [ -f "$OUT/$shot.png" ] && echo "screenshot: $OUT/$shot.png"
done
echo "adverts life video: all checks passed"
