#!/usr/bin/env bash
# The Debian package made from this build (CPack), unpacked into a scratch root as dpkg would lay
# it out: the binary, its assets, the menu entry, the icon and the AppStream metadata with its
# screenshots; then the installed game run headless through the start screen, keeping its save
# in the XDG data folder.
# Usage: package.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
BIN=$(realpath "$1")
OUT=$(realpath -m "$2")
BUILD=$(dirname "$BIN")
rm -rf "$OUT"
mkdir -p "$OUT"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset QM_ASSET_DIR
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$OUT/pkg" > "$OUT/cpack.log" || { cat "$OUT/cpack.log"; fail "cpack"; }
DEB=$(ls "$OUT"/pkg/quillmarsh_*.deb)
[ "$(dpkg-deb -f "$DEB" Package)" = quillmarsh ] || fail "the package is not named quillmarsh"
dpkg-deb -f "$DEB" Depends | grep -q libsdl2 || fail "the package does not depend on SDL: $(dpkg-deb -f "$DEB" Depends)"
echo "ok: $(basename "$DEB"), $(stat -c %s "$DEB") bytes, depends on $(dpkg-deb -f "$DEB" Depends | tr -d '\n')"

ROOT=$OUT/root
dpkg -x "$DEB" "$ROOT"
for f in usr/bin/quillmarsh usr/share/quillmarsh/assets/scenes/StartScreen.json usr/share/quillmarsh/assets/sounds/SSbtn.wav \
    usr/share/quillmarsh/assets/fonts/DejaVuSans.ttf usr/share/applications/quillmarsh.desktop \
    usr/share/icons/hicolor/256x256/apps/quillmarsh.png usr/share/metainfo/quillmarsh.metainfo.xml; do
  [ -s "$ROOT/$f" ] || fail "the package holds no /$f"
done
[ ! -e "$ROOT/usr/bin/assets" ] || fail "assets beside the binary in /usr/bin"
desktop-file-validate "$ROOT/usr/share/applications/quillmarsh.desktop" || fail "the menu entry is not valid"
grep -qx "Exec=quillmarsh" "$ROOT/usr/share/applications/quillmarsh.desktop" || fail "the menu entry does not start the game"
# Every screenshot the metadata names is in the package (or published where the homepage says).
python3 - "$ROOT" <<'PY' || fail "the AppStream metadata"
import sys, xml.etree.ElementTree as ET
root = sys.argv[1]
c = ET.parse(root + "/usr/share/metainfo/quillmarsh.metainfo.xml").getroot()
assert c.findtext("id") == "quillmarsh" and c.find("launchable").text == "quillmarsh.desktop"
shots = [i.text for i in c.iter("image")]
assert len(shots) >= 3, shots
for url in shots:
    if url.startswith("file://"):
        open(root + url[len("file://"):], "rb").close()
PY
echo "ok: binary, assets, menu entry, icon and metadata with its screenshots are in place"

# The installed game, with no --data-dir: the save goes to $XDG_DATA_HOME/quillmarsh.
cat > "$OUT/start.json" <<'JSON'
{"events": [{"t": 1.0, "click": "Canvas/PlayButton"}]}
JSON
HOME=$OUT/home XDG_DATA_HOME=$OUT/xdg "$ROOT/usr/bin/quillmarsh" --headless --scene StartScreen --input "$OUT/start.json" \
    --seconds 2 --dump "$OUT/start.dump.json" > "$OUT/run.log" 2>&1 || { cat "$OUT/run.log"; fail "the installed game did not run"; }
[ "$(jq -r .scene "$OUT/start.dump.json")" = GameRule1 ] || fail "the start screen's Play did not lead to the rules page"
[ "$(jq '[.log[] | select(test("cannot|failed|missing"; "i"))] | length' "$OUT/start.dump.json")" = 0 ] ||
    fail "the installed game's log: $(jq -c .log "$OUT/start.dump.json")"
[ -s "$OUT/xdg/quillmarsh/data/StreamingAssets/quillmarsh.db" ] || fail "no save in the XDG data folder"
[ ! -e "$OUT/home/.local/share/quillmarsh" ] || fail "a save outside \$XDG_DATA_HOME"
echo "ok: the installed game went through the start screen to the rules page, its save in \$XDG_DATA_HOME/quillmarsh"
