// A headless window of a device on a manual clock, for UI tests: taps, time steps, renders and pixel probes.
#pragma once

#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Render/Bitmap.hpp"
#include "Platform/UI/Window.hpp"

#include <memory>

namespace ui::testing {

class TestScreen {
public:
    explicit TestScreen(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                        double scale = 2.0);
    // On a manual loop made elsewhere (the one a world of fakes runs on), installed as the main loop.
    TestScreen(const platform::DeviceProfile& device, double scale, std::shared_ptr<platform::RunLoop> loop);

    std::shared_ptr<platform::RunLoop> loop() const { return loop_; }
    Window& window() const { return *window_; }
    const std::shared_ptr<Window>& windowPointer() const { return window_; }
    double scale() const { return scale_; }

    // Lays the window out (what a frame does before it draws).
    void layout();
    void tap(Point location);
    void touchDown(Point location, int id = 0);
    void touchMove(Point location, int id = 0);
    void touchUp(Point location, int id = 0);
    // Moves the manual clock on, firing timers, then runs a frame's work.
    void advance(double seconds);

    // Renders the window and keeps the picture for probes.
    const Bitmap& render();
    // The colour of the last render at a point given in points.
    Color pixel(Point location) const;

private:
    std::shared_ptr<platform::RunLoop> loop_;
    platform::RunLoop::MainScope scope_;
    std::shared_ptr<Window> window_;
    double scale_;
    Bitmap last_;
};

// Whether two colours differ by at most `tolerance` in every component (0…1).
bool near(const Color& a, const Color& b, double tolerance = 0.02);

} // namespace ui::testing
