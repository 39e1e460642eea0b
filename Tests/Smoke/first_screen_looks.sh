#!/bin/sh
# The first screen of a player who agreed to data sharing before, the map, drawn by the real binary in a
# real window, looks as it did when the reference was made. A fixed seed makes the decorations and the dust
# the same on every run; a few pixels may still differ (the floating dust a frame further on), a changed look
# may not. Checked on a first launch, which draws its art, and on a later one, which reads that art back
# from its cache.
# With PELLWYN_WRITE_REFERENCES set (to anything but 0), as for the screen tests, the first launch's picture
# becomes the reference, the later launch is compared with it, and the run fails naming it, so that a
# refreshed reference is looked at before it is committed.
# Usage: first_screen_looks.sh PELLWYN IMAGE_COMPARE REFERENCE OUTPUT_PNG
set -u
game=$1 compare=$2 reference=$3 output=$4
case "${PELLWYN_WRITE_REFERENCES:-0}" in
0) writes=false ;;
*) writes=true ;;
esac
# Agreed before: the game opens on the map, not on the consent screen.
config="${XDG_CONFIG_HOME:?the test names its own configuration folder}/pellwyn"
mkdir -p "$config"
settings=$(printf '%s' '{"consentStatus":"agreed","sounds":["fx","music","vibration"],"keys":10}' | base64 -w0)
printf '{"format":"pellwyn-defaults","version":1,"values":{"com.quorrin.pellwyn.settings":{"data":"%s"}}}\n' \
    "$settings" >"$config/defaults.json"
cache=$(mktemp -d) || exit 1
trap 'rm -rf "$cache"' EXIT
for launch in first later; do
    shot="${output%.png}-$launch.png"
    rm -f "$shot"
    XDG_CACHE_HOME="$cache" PELLWYN_RANDOM_SEED=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$game" \
        --size 585x1266 --after 1.5 --screenshot "$shot" || exit 1
    if $writes && [ "$launch" = first ]; then
        cp "$shot" "$reference" || exit 1
        echo "wrote the new reference $reference"
    fi
    echo "$launch launch:"
    "$compare" "$reference" "$shot" 0.25 0.5 || exit 1
done
ls "$cache/pellwyn/art" | grep -q '\.px$' || { echo "the first launch kept no art"; exit 1; }
if $writes; then
    echo "look at $reference before committing it, and run the test again without" \
        "PELLWYN_WRITE_REFERENCES to compare."
    exit 1
fi
