// The edits that only the board builder makes: placing a picked tile on the first free cells, and moving,
// turning or removing what stands on a cell. Each changes the board in place and never fails: an edit that
// does not apply leaves the board as it was.
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

namespace pellwyn {

// Places a copy of the tile on the first free cells (`Board::positions`): a figure on two (position, then
// finish), a portal or gate on two (from then to, platform then barrier), a rotator or barrier on one.
// The tile's own cells are ignored; with too few free cells nothing changes.
void addTile(Board& board, const Board::Tile& tile);
// Moves the part of a figure or tool that stands on `from` to `to`: a figure's position or finish, one end
// of a portal or gate, a rotator or barrier.
void moveTile(Board& board, const Point& from, const Point& to);
// Turns the figure standing on the cell, or the rotator there, to the next direction; a finish, a portal,
// a barrier, a gate or an empty cell stays as it is.
void rotateTile(Board& board, const Point& point);
// Removes the figure whose position or finish is the cell, or else the tool covering it (both ends of a
// portal or gate go).
void removeTile(Board& board, const Point& point);

} // namespace pellwyn
