#!/bin/sh
# Without a display the game must say so and exit with status 2, never crash or hang.
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$1" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 2 ] && echo "$output" | grep -q "no display available"
