// Hears the builder's controls: a new board size, and the rotate and delete buttons.
#pragma once

#include "Sources/Common/Model/Board/Size.hpp"

namespace pellwyn {

class BoardBuildControlsView;

class BoardBuildControlsViewDelegate {
public:
    virtual ~BoardBuildControlsViewDelegate() = default;
    // Both sides, whichever changed.
    virtual void boardBuildControlsViewDidChangeSize(BoardBuildControlsView& view, const Size& size) = 0;
    virtual void boardBuildControlsViewDidPressRotate(BoardBuildControlsView& view) = 0;
    virtual void boardBuildControlsViewDidPressRemove(BoardBuildControlsView& view) = 0;
};

} // namespace pellwyn
