#!/bin/sh
# Without its resources the game must name the folder and exit with status 66 before any window opens.
# The program looks for Resources beside itself first, so a link to it beside an empty folder stands in
# for an installation that lost its resources.
folder=$(mktemp -d "$(dirname "$1")/no-resources.XXXXXX")
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/Resources"
ln "$1" "$folder/pellwyn" 2>/dev/null || cp "$1" "$folder/pellwyn"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy timeout 20 "$folder/pellwyn" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 66 ] && echo "$output" | grep -q "resources folder $folder/Resources is empty"
