// A screen that writes its life (load, appear, disappear, layout, parent moves) into a shared log, for tests.
#pragma once

#include "Platform/UI/ViewController.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ui::testing {

using EventLog = std::vector<std::string>;

class RecordingViewController : public ViewController {
public:
    RecordingViewController(std::string name, std::shared_ptr<EventLog> log)
        : name_(std::move(name)), log_(std::move(log)) {}

    const std::string& name() const { return name_; }
    // The screen logs layout passes only when asked: most tests do not care.
    bool logsLayout = false;

    void willMoveToParent(ViewController* parent) override { record(parent ? "willMove" : "willMove(nil)"); }
    void didMoveToParent(ViewController* parent) override { record(parent ? "didMove" : "didMove(nil)"); }

protected:
    void viewDidLoad() override { record("didLoad"); }
    void viewWillAppear(bool animated) override { record(animated ? "willAppear*" : "willAppear"); }
    void viewDidAppear(bool animated) override { record(animated ? "didAppear*" : "didAppear"); }
    void viewWillDisappear(bool animated) override { record(animated ? "willDisappear*" : "willDisappear"); }
    void viewDidDisappear(bool animated) override { record(animated ? "didDisappear*" : "didDisappear"); }
    void viewDidLayoutSubviews() override {
        if (logsLayout) {
            record("didLayout");
        }
    }

    void record(const std::string& event) { log_->push_back(name_ + "." + event); }

private:
    std::string name_;
    std::shared_ptr<EventLog> log_;
};

// An animator whose transitions end when the test says so (or after its duration, when `autoComplete`).
class ManualAnimator : public AnimatedTransitioning {
public:
    explicit ManualAnimator(double duration = 0.5) : duration_(duration) {}

    double transitionDuration(const TransitionContext* context) const override;
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override;
    void animationEnded(bool completed) override { ended.push_back(completed); }

    // The contexts it was given, in order.
    std::vector<std::shared_ptr<TransitionContext>> contexts;
    std::vector<bool> ended;
    // Completes each transition with `true` after the duration, on the run loop's clock.
    bool autoComplete = true;

private:
    double duration_;
};

} // namespace ui::testing
