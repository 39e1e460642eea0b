/*
 * Each call builds a new bar, so a screen can change the insets or tint of its own without
 * touching the bar of another screen.
 */
#include "Sources/Common/Controller/Bar/NavigationBarFactory.hpp"

#include "Platform/Core/Device.hpp"
#include "Sources/Common/Appearance/Palette.hpp"

namespace pellwyn {

std::shared_ptr<NavigationBar> makeNavigationBar() {
    const auto device = platform::Device::current();
    auto bar = std::make_shared<NavigationBar>(ui::Rect::make(0, 0, device.screenWidth, device.screenHeight));
    bar->setContentInsets({0, 20, 0, 20});
    bar->setBackground(ui::Color::clear());
    bar->setTintColor(palette::ink());
    return bar;
}

} // namespace pellwyn
