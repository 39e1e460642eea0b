// The builder's editing state, the board being built and the selected cell, and the edits the editor asks
// for by cell: select (which also moves a selected tile onto a free cell), rotate and remove.
#pragma once

#include "Platform/Rx/BehaviorRelay.hpp"
#include "Sources/Common/Model/Board/Board.hpp"

#include <optional>

namespace pellwyn {

class BoardBuildViewModel {
public:
    // No selection and the empty board (0 × 0, nothing on it, no solution).
    BoardBuildViewModel();
    BoardBuildViewModel(const BoardBuildViewModel&) = delete;
    BoardBuildViewModel& operator=(const BoardBuildViewModel&) = delete;

    rx::BehaviorRelay<std::optional<Point>> selectedPositionRelay;
    rx::BehaviorRelay<Board> boardRelay;

    // A tapped cell. It becomes the selection unless it already is (then nothing is selected), or unless
    // an occupied cell is selected and this one is free: then the selected part moves here.
    void select(const Point& point);
    // Turns what stands on the selected cell; the board is published even when nothing turned.
    void rotate();
    // Removes what stands on the selected cell and clears the selection; the board is published even when
    // nothing was there.
    void remove();
};

} // namespace pellwyn
