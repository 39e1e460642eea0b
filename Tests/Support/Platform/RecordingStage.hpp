// A headless window for tests of screens that log their life: screens made by name over one shared log,
// what they logged taken in turn, and the soft reports made meanwhile.
#pragma once

#include "Platform/UI/View.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/RecordingViewController.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <memory>
#include <string>

namespace ui::testing {

struct RecordingStage {
    RecordingStage() = default;
    // The report sink holds the stage.
    RecordingStage(const RecordingStage&) = delete;
    RecordingStage& operator=(const RecordingStage&) = delete;

    std::shared_ptr<RecordingViewController> make(const std::string& name) const {
        return std::make_shared<RecordingViewController>(name, log);
    }
    // What was logged since the last take.
    EventLog take() { return std::exchange(*log, {}); }
    // Whether the screen's view is loaded and in this stage's window.
    bool inWindow(const std::shared_ptr<ViewController>& controller) const {
        return controller->isViewLoaded() && controller->viewIfLoaded()->window() == &screen.window();
    }
    // Puts a small view that turns without end on `host`, so that something keeps moving while it shows.
    static std::shared_ptr<View> addSpinner(View& host);

    TestScreen screen;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    platform::testing::CapturedReports reports;
};

} // namespace ui::testing
