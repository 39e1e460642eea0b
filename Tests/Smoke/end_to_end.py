#!/usr/bin/env python3
"""The real game played through as a first-time player would: consent, the map, level 1 opened from its
point and solved by clicking its stored solution, the win popup, the next level, back to the map, quit.
Then the stored progress and the analytics lines; a second start resumes on the map with level 2 next.
Another case ends the game right after the solving tap and finds the solution kept.
A screenshot of each step lands in the output folder, each checked against the one before.

    end_to_end.py first-levels|solved-then-ended --game PELLWYN --xdrive XDRIVE --compare COMPARE --output DIR --resources DIR
"""

import base64
import json
import os
import shutil
import sys
import time

import harness
import player
from harness import expect

LEVELS_KEY = "com.quorrin.pellwyn.levels_state"
SETTINGS_KEY = "com.quorrin.pellwyn.settings"


def stored(h, key):
    with open(os.path.join(h.config, "defaults.json")) as store:
        value = json.load(store)["values"].get(key)
    expect(value is not None, f"nothing stored under {key}")
    return json.loads(base64.b64decode(value["data"]))


def in_order(events, expected):
    """Whether the expected events come in this order among the others."""
    remaining = iter(events)
    return all(any(event == wanted for event in remaining) for wanted in expected)


def first_levels(h):
    consent = h.start()
    first_map = player.agree(h)
    level = player.open_level_one(h)

    taps = player.stored_solution(h.options.resources, 1)
    expect(taps, "level 1 stores a solution")
    for number, cell in enumerate(taps, 1):
        before = h.last_shot
        h.drive("click", h.window, *map(str, player.cell_center(cell)))
        if number < len(taps):
            after = h.shot(f"tap-{number}", unlike=before)
            h.expect_changed(before, after, player.cell_area(cell))
    h.wait_for_event("Level_Solved", Level="1")
    won = h.shot("win-popup", unlike=h.last_shot)
    h.expect_changed(level, won, player.POPUP)

    h.drive("click", h.window, *map(str, player.NEXT))
    h.wait_for_event("Level_Opened", Level="2")
    level_two = h.shot("level-2", unlike=won)
    h.expect_changed(won, level_two, player.POPUP)
    h.expect_changed(level, level_two, player.board_one_area())

    h.drive("click", h.window, *map(str, player.MENU))
    h.wait_for_event("Level_Closed", Level="2")
    back = h.shot_until("map-again", lambda path: h.alike(path, first_map, player.MAP_SETTINGS))
    # Level 1 is solved and level 2 is next: their points and the bee moved on.
    h.expect_changed(first_map, back, player.LEVEL_POINTS)
    h.quit()

    expect(stored(h, LEVELS_KEY) == {"1": "solved"}, f"stored progress: {stored(h, LEVELS_KEY)}")
    settings = stored(h, SETTINGS_KEY)
    expect(settings.get("consentStatus") == "agreed", f"stored settings: {settings}")
    expect(settings.get("keys") == 10, f"an introductory level earns no key: {settings}")
    events = h.events()
    expected = [("Consent_Granted", {}), ("Level_Opened", {"Level": "1"}), ("Level_Solved", {"Level": "1"}),
                ("Level_Opened", {"Level": "2"}), ("Level_Closed", {"Level": "2"})]
    expect(in_order(events, expected), f"analytics events {events}, expected in order {expected}")

    # A second start goes straight to the map as it was left, level 2 next.
    resumed = h.start()
    h.expect_same(back, resumed, (0, 0, 390, 844))
    expect(h.events() == events, "a start with nothing done logs nothing new")
    h.expect_changed(consent, resumed, (45, 250, 300, 345))
    h.quit()


def solved_then_ended(h):
    """Level 1 solved by its stored taps and the game ended a second later, before the player moves on: by
    the window closing, SIGTERM or SIGINT. The solution is stored and reported once all the same."""
    for how in ("SIGTERM", "close", "SIGINT"):
        shutil.rmtree(h.config, ignore_errors=True)
        shutil.rmtree(h.state, ignore_errors=True)
        h.start()
        player.agree(h)
        player.open_level_one(h)
        for cell in player.stored_solution(h.options.resources, 1):
            h.drive("click", h.window, *map(str, player.cell_center(cell)))
        time.sleep(1)
        h.end(how)
        expect(stored(h, LEVELS_KEY) == {"1": "solved"}, f"{how}: stored progress {stored(h, LEVELS_KEY)}")
        solved = [event for event in h.events() if event == ("Level_Solved", {"Level": "1"})]
        expect(len(solved) == 1, f"{how}: Level_Solved sent {len(solved)} times")


CASES = {"first-levels": first_levels, "solved-then-ended": solved_then_ended}

if __name__ == "__main__":
    sys.exit(harness.main(__doc__, CASES))
