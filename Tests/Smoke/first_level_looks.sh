#!/bin/sh
# The first level, drawn by the real binary in a real window, looks as it did when the reference was made:
# on a first launch, which draws its art, and on a later one, which reads that art back from its cache.
# A fixed seed makes the decorations and the dust the same on every run; a few pixels may still differ (a
# speck of dust a frame further on), a changed look may not.
# Usage: first_level_looks.sh PELLWYN IMAGE_COMPARE REFERENCE OUTPUT_PNG
set -u
game=$1 compare=$2 reference=$3 output=$4
cache=$(mktemp -d) || exit 1
trap 'rm -rf "$cache"' EXIT
for launch in first later; do
    shot="${output%.png}-$launch.png"
    rm -f "$shot"
    XDG_CACHE_HOME="$cache" PELLWYN_RANDOM_SEED=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$game" \
        --size 585x1266 --after 1.5 --screenshot "$shot" || exit 1
    echo "$launch launch:"
    "$compare" "$reference" "$shot" 0.05 0.5 || exit 1
done
ls "$cache/pellwyn/art" | grep -q '\.px$' || { echo "the first launch kept no art"; exit 1; }
