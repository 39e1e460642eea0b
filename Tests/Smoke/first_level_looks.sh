#!/bin/sh
# The first level, drawn by the real binary in a real window, looks as it did when the reference was made:
# a few pixels may differ (the dust particles are random), a changed look may not.
# Usage: first_level_looks.sh PELLWYN IMAGE_COMPARE REFERENCE OUTPUT_PNG
set -u
game=$1 compare=$2 reference=$3 output=$4
rm -f "$output"
xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --size 585x1266 --after 1.5 --screenshot "$output" || exit 1
"$compare" "$reference" "$output" 1.0 1.0
