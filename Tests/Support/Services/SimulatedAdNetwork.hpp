// The simulated ad network behind the real mediator on a manual clock, with recorded ad screens, and a
// clock that stops at every timer so each report reaches the main queue at the time it was made.
#pragma once

#include "Ads/SdkAdsMediator.hpp"
#include "Platform/Core/RandomSource.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/AdNetwork.hpp"
#include "Tests/Support/Platform/RecordingAdScreenPresenter.hpp"
#include "Tests/Support/Platform/TestViewController.hpp"
#include "Tests/Support/Services/TestAdsConfig.hpp"

#include <memory>

namespace pellwyn::testing {

struct SimulatedAdNetwork {
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    sdk::AdNetworkSimulation simulation{
        .fillRate = 1, .loadLatency = 2, .rewardedVideoLength = 15, .interstitialLength = 5};
    std::shared_ptr<platform::testing::RecordingAdScreenPresenter> presenter =
        std::make_shared<platform::testing::RecordingAdScreenPresenter>();
    std::shared_ptr<sdk::AdNetwork> network = sdk::AdNetwork::make({
        .loop = loop,
        .random = std::make_shared<platform::SeededRandom>(1),
        .simulation = [this] { return simulation; },
        .presenter = presenter,
        .log = [](const std::string&) {},
    });
    std::shared_ptr<TestAdsConfig> config = std::make_shared<TestAdsConfig>();
    std::shared_ptr<SdkAdsMediator> mediator = SdkAdsMediator::make(network, "key", loop);
    std::shared_ptr<ui::ViewController> screen = platform::testing::makeTestViewController();

    // Waits for the network's thread and runs what it posted to the main queue, until neither has more.
    void deliver();
    // Moves the clock on, stopping at every timer due on the way and delivering what it caused.
    void advance(double seconds);
};

} // namespace pellwyn::testing
