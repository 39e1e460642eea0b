// One animation block's bookkeeping: its animations on each layer and the completion that runs once they
// have all ended (finished) or some were taken off early (not finished).
#pragma once

#include "Platform/Core/RunLoop.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Layer;

class ViewAnimationGroup : public std::enable_shared_from_this<ViewAnimationGroup> {
public:
    using Completion = std::function<void(bool finished)>;

    ViewAnimationGroup(Completion completion, std::shared_ptr<platform::RunLoop> loop);
    ViewAnimationGroup(const ViewAnimationGroup&) = delete;
    ViewAnimationGroup& operator=(const ViewAnimationGroup&) = delete;

    // A layer got one of this block's animations.
    void memberAdded(const std::shared_ptr<Layer>& layer);
    // One of them left its layer; `early` when it was replaced or removed before its end.
    void memberRemoved(bool early);
    // The block has been run: its animations end `length` seconds after this turn is committed, when they
    // begin; a block that animated nothing completes on the next turn.
    void start(double length);

    bool isFinished() const { return finished_; }

private:
    void end();
    void complete();

    Completion completion_;
    std::weak_ptr<platform::RunLoop> loop_;
    std::vector<std::weak_ptr<Layer>> layers_;
    platform::TimerHandle timer_;
    int live_ = 0;
    bool started_ = false;
    bool finished_ = true;
    bool completed_ = false;
};

} // namespace ui
