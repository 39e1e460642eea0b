#!/bin/sh
# The first level, drawn by the real binary in a real window, looks as it did when the reference was made.
# A fixed seed makes the decorations and the dust the same on every run; a few pixels may still differ (a
# speck of dust a frame further on), a changed look may not.
# Usage: first_level_looks.sh PELLWYN IMAGE_COMPARE REFERENCE OUTPUT_PNG
set -u
game=$1 compare=$2 reference=$3 output=$4
rm -f "$output"
PELLWYN_RANDOM_SEED=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --size 585x1266 --after 1.5 --screenshot "$output" || exit 1
"$compare" "$reference" "$output" 0.05 0.5
