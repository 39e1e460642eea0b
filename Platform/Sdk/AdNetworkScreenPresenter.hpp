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

    // Shows the playback's screen over `from`; false when it cannot be shown from there.
    virtual bool present(const std::shared_ptr<AdNetworkPlayback>& playback,
                         const std::shared_ptr<ui::ViewController>& from) = 0;
    virtual void dismiss(const std::shared_ptr<AdNetworkPlayback>& playback) = 0;
};

} // namespace sdk
