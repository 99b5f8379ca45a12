#!/usr/bin/env bash
# A minute of Level1 played in a loop with screenshots: the memory the run holds at the end must
# stay within 1.5 times what it held at 10 s.
# Usage: soak.sh <quillmarsh binary> <scratch dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/../../tools/soak" "$1" --seconds 60 --out "$2" --max-ratio 1.5
