// Where the ad network puts an ad's full-screen screen, and takes it away when the ad has ended.
#pragma once

#include "Platform/Sdk/AdNetworkPlayback.hpp"

#include <memory>

namespace ui {
class ViewController;
}

namespace sdk {

class AdNetworkScreenPresenter {
public:
    virtual ~AdNetworkScreenPresenter() = default;

    // Whether a screen can be shown over `from` now.
    virtual bool canPresent(const std::shared_ptr<ui::ViewController>& from) const = 0;
    // Shows the playback's screen over `from` (which can present) and starts the playback once the screen
    // is up.
    virtual void present(const std::shared_ptr<AdNetworkPlayback>& playback,
                         const std::shared_ptr<ui::ViewController>& from) = 0;
    virtual void dismiss(const std::shared_ptr<AdNetworkPlayback>& playback) = 0;
};

} // namespace sdk
