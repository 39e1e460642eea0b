// Analytics back end for the social network's app events: plain events as they are; errors are not its.
#pragma once

#include "Platform/Sdk/SocialSdk.hpp"
#include "Utils/Analytics/Core/Sources/AnalyticsDrain.hpp"

#include <memory>

namespace pellwyn {

class SocialAnalyticsDrain final : public AnalyticsDrain {
public:
    explicit SocialAnalyticsDrain(std::shared_ptr<sdk::SocialSdk> sdk) : sdk_(std::move(sdk)) {}

    void track(const AnalyticsEvent& event) override;

private:
    std::shared_ptr<sdk::SocialSdk> sdk_;
};

} // namespace pellwyn
