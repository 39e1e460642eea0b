#!/usr/bin/env python3
"""The real game played through as a first-time player would: consent, the map, level 1 opened from its
point and solved by clicking its stored solution, the win popup, the next level, back to the map, quit.
Then the stored progress and the analytics lines; a second start resumes on the map with level 2 next.
Another case ends the game right after the solving tap, in every way a desktop ends it, and finds the
solution kept.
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


def stored(h, key, required=True):
    """The JSON stored under the key; when not `required`, None for a key or store not there."""
    path = os.path.join(h.config, "defaults.json")
    if not required and not os.path.exists(path):
        return None
    with open(path) as store:
        value = json.load(store)["values"].get(key)
    if not required and value is None:
        return None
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


# How the game is ended right after the solve, and what its environment adds. Without SDL's signal handlers
# a signal still has to end the game in order.
ENDINGS = [
    ("SIGTERM", {}),
    ("close", {}),
    ("SIGINT", {}),
    ("SIGTERM", {"SDL_NO_SIGNAL_HANDLERS": "1"}),
    ("SIGINT", {"SDL_NO_SIGNAL_HANDLERS": "1"}),
]


def solved_then_ended(h):
    """Level 1 solved by its stored taps and the game ended a second later, before the player moves on: by
    the window closing, SIGTERM or SIGINT, with and without SDL's signal handlers. The game exits cleanly
    and the solution is stored and reported once all the same."""
    failed = []
    for how, changes in ENDINGS:
        case = " with ".join([how] + [f"{key}={value}" for key, value in changes.items()])
        shutil.rmtree(h.config, ignore_errors=True)
        shutil.rmtree(h.state, ignore_errors=True)
        h.start(**changes)
        player.agree(h)
        player.open_level_one(h)
        for cell in player.stored_solution(h.options.resources, 1):
            h.drive("click", h.window, *map(str, player.cell_center(cell)))
        time.sleep(1)
        # The slide and the fireworks take longer than that: a solution reported already came with the win
        # popup, and this run would show nothing about an ending before it.
        early = [event for event in h.events() if event[0] == "Level_Solved"]
        expect(not early, f"{case}: Level_Solved was logged before the game was ended ({early}); the run was "
                          "too slow to end it between the solving tap and the win popup")
        status = h.ended_by(how)
        problems = [] if status == 0 else [harness.ending(status)]
        levels = stored(h, LEVELS_KEY, required=False)
        if levels != {"1": "solved"}:
            problems.append(f"level 1 is not stored solved (stored progress: {'none' if levels is None else levels})")
        solved = [event for event in h.events() if event == ("Level_Solved", {"Level": "1"})]
        if len(solved) != 1:
            problems.append(f"Level_Solved sent {len(solved)} times, expected once")
        if problems:
            failed.append(f"{case}: " + "; ".join(problems))
    expect(not failed, "after the solve, ended\n  " + "\n  ".join(failed))


CASES = {"first-levels": first_levels, "solved-then-ended": solved_then_ended}

if __name__ == "__main__":
    sys.exit(harness.main(__doc__, CASES))
