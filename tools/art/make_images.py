#!/usr/bin/env python3
"""Writes every image of the game as an SVG into Resources/Images.

The pictures are drawn in code so that they share one palette and stay small and clean; run this
script again after changing a drawing and commit its output.
"""

import board
import creature
import ui
import map as map_


def main():
    board.main()
    creature.main()
    ui.main()
    map_.main()


if __name__ == "__main__":
    main()
