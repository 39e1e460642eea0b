/*
 * Drives a window without a display: input goes to the window, time comes from a manual loop, and
 * pictures are kept for pixel probes. Nothing moves by itself, so a test must advance, lay out or
 * render to see a change.
 */
#include "Tests/Support/Platform/TestScreen.hpp"

#include <cmath>

namespace ui::testing {

TestScreen::TestScreen(const platform::DeviceProfile& device, double scale)
    : TestScreen(device, scale, platform::RunLoop::makeManual()) {}

// Members are built in declared order, so the loop is already the main one when the window is
// made, and stays so until the window member is destroyed.
TestScreen::TestScreen(const platform::DeviceProfile& device, double scale,
                       std::shared_ptr<platform::RunLoop> loop)
    : loop_(std::move(loop)), scope_(loop_), window_(std::make_shared<Window>(device, loop_)), scale_(scale) {
}

void TestScreen::layout() {
    window_->prepareFrame();
}

void TestScreen::tap(Point location) {
    window_->tap(location);
    loop_->runUntilIdle();
}

// Unlike tap, the single touch calls do not run the loop afterwards.
void TestScreen::touchDown(Point location, int id) {
    window_->sendTouch(id, TouchPhase::began, location);
}

void TestScreen::touchMove(Point location, int id) {
    window_->sendTouch(id, TouchPhase::moved, location);
}

void TestScreen::touchUp(Point location, int id) {
    window_->sendTouch(id, TouchPhase::ended, location);
}

// Work queued by the timers runs before the frame is prepared, so the layout reflects it.
void TestScreen::advance(double seconds) {
    loop_->advance(seconds);
    loop_->runUntilIdle();
    window_->prepareFrame();
}

// The reference is to last_, so the next render overwrites the picture it shows.
const Bitmap& TestScreen::render() {
    last_ = window_->snapshot(scale_);
    return last_;
}

Color TestScreen::pixel(Point location) const {
    // Points become pixels by scaling and rounding down: at scale 2, x 10.3 reads pixel 20. Needs
    // an earlier render.
    return last_.color(static_cast<int>(std::floor(location.x * scale_)),
                       static_cast<int>(std::floor(location.y * scale_)));
}

bool near(const Color& a, const Color& b, double tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

} // namespace ui::testing
