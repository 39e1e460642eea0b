// The cell of one end of a portal: a tile with a swirl that turns without end, restarted whenever the cell
// enters a window, the application comes back to the foreground or the turn time tweak changes.
#pragma once

#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Rx/DisposeBag.hpp"
#include "Sources/Scenes/Game/Board/Items/BoardCell.hpp"
#include "Sources/Services/Tweaks.hpp"

#include <memory>

namespace pellwyn {

class BoardPortalCell : public BoardCell {
public:
    // Made through `make`: the subscriptions hold the cell weakly. The return to the foreground is heard
    // from `applicationEvents`; without them only the window and the tweak restart the swirl.
    static std::shared_ptr<BoardPortalCell>
    make(const std::shared_ptr<platform::NotificationCenter>& applicationEvents,
         const Tweaks& tweaks = Tweaks::shared());

    const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }

    // Turns the swirl once every "portal turn time" seconds, from angle 0.
    void startTurning();

protected:
    explicit BoardPortalCell(const Tweaks& tweaks);
    void didMoveToWindow() override;

private:
    const std::shared_ptr<ui::ImageView> iconView_;
    rx::DisposeBag disposeBag_;
    const Tweaks tweaks_;
};

} // namespace pellwyn
