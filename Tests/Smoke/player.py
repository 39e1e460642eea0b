"""What a player does in the game, in a window of 390x844 pixels (one pixel per point): where the
buttons, the map's level points and the first level's cells are, and the ways from screen to screen."""

import json
import os

# The consent screen's continue button.
CONTINUE = (195, 551)
# The map as it first shows: level 1's point, and the points of levels 1 and 2 with the bee between them.
LEVEL_ONE_POINT = (130, 730)
LEVEL_POINTS = (95, 590, 200, 180)
# The map's settings button, which no other screen has there.
MAP_SETTINGS = (326, 66, 44, 44)
# The game screen's menu button (back to the map) and the row of the hint and skip buttons.
MENU = (42, 88)
GAME_BUTTONS = (0, 700, 390, 144)
# The win popup's next button and its card.
NEXT = (195, 621)
POPUP = (40, 205, 310, 430)
# The first level's board: its top left corner and the side of a cell.
BOARD_ONE = (55.5, 273.0, 93.0)


def board_one_area():
    left, top, side = BOARD_ONE
    return round(left), round(top), round(side * 3), round(side * 4)


def cell_center(cell):
    left, top, side = BOARD_ONE
    return round(left + side * (cell["x"] + 0.5)), round(top + side * (cell["y"] + 0.5))


def cell_area(cell):
    left, top, side = BOARD_ONE
    return round(left + side * cell["x"]), round(top + side * cell["y"]), round(side), round(side)


def stored_solution(resources, level):
    """The taps that solve the level, as its board file stores them."""
    with open(os.path.join(resources, "Boards", f"board_{level}.json")) as board:
        solution = json.load(board)["solution"]
    return next(iter(solution.values())) if isinstance(solution, dict) else solution


def agree(h):
    """Consent screen → continue → the map."""
    consent = h.last_shot
    h.drive("click", h.window, *map(str, CONTINUE))
    h.wait_for_event("Consent_Granted")
    shown = h.shot("map", unlike=consent)
    h.expect_changed(consent, shown, (45, 250, 300, 345))
    return shown


def open_level_one(h):
    """A click on level 1's point on the map → its game screen, its start hint moving over the board."""
    shown_map = h.last_shot
    h.drive("click", h.window, *map(str, LEVEL_ONE_POINT))
    h.wait_for_event("Level_Opened", Level="1")
    level = h.shot_until("level-1", lambda path: not h.alike(path, shown_map, MAP_SETTINGS), within=GAME_BUTTONS)
    h.expect_changed(shown_map, level, LEVEL_POINTS)
    return level


def play_a_move(h):
    """The game is playable: consent, the map, level 1, whose figure moves at a click on it."""
    agree(h)
    level = open_level_one(h)
    first = stored_solution(h.options.resources, 1)[0]
    h.drive("click", h.window, *map(str, cell_center(first)))
    moved = h.shot("figure-moved", unlike=level)
    h.expect_changed(level, moved, cell_area(first))
