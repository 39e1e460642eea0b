// Hears the builder's share screen: back to the editor, or done (leave the builder).
#pragma once

namespace pellwyn {

class BoardBuildShareViewController;

class BoardBuildShareViewControllerDelegate {
public:
    virtual ~BoardBuildShareViewControllerDelegate() = default;
    virtual void boardBuildShareViewControllerDidPressBack(BoardBuildShareViewController& controller) = 0;
    virtual void boardBuildShareViewControllerDidFinish(BoardBuildShareViewController& controller) = 0;
};

} // namespace pellwyn
