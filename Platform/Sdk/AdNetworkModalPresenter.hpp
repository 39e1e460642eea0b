// Puts the ad network's full-screen ads up as modal screens over the screen that asked for them.
#pragma once

#include "Platform/Sdk/AdNetworkAdViewController.hpp"
#include "Platform/Sdk/AdNetworkScreenPresenter.hpp"

#include <map>
#include <memory>

namespace sdk {

class AdNetworkModalPresenter final : public AdNetworkScreenPresenter {
public:
    // Only a screen on screen can present; one that already shows others above it presents over the
    // topmost of them.
    bool canPresent(const std::shared_ptr<ui::ViewController>& from) const override;
    void present(const std::shared_ptr<AdNetworkPlayback>& playback,
                 const std::shared_ptr<ui::ViewController>& from) override;
    void dismiss(const std::shared_ptr<AdNetworkPlayback>& playback) override;

    // The ad's screen, while it is up.
    std::shared_ptr<AdNetworkAdViewController>
    screen(const std::shared_ptr<AdNetworkPlayback>& playback) const;

private:
    static std::shared_ptr<ui::ViewController> topmost(const std::shared_ptr<ui::ViewController>& from);

    std::map<std::shared_ptr<AdNetworkPlayback>, std::shared_ptr<AdNetworkAdViewController>> screens_;
};

} // namespace sdk
