// A back end that hands each event to a fixed list of back ends, in list order.
#pragma once

#include "Utils/Analytics/Core/Sources/AnalyticsDrain.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class CompositeAnalytics final : public AnalyticsDrain {
public:
    explicit CompositeAnalytics(std::vector<std::shared_ptr<AnalyticsDrain>> drains);

    void track(const AnalyticsEvent& event) override;

    const std::vector<std::shared_ptr<AnalyticsDrain>>& drains() const { return drains_; }

private:
    const std::vector<std::shared_ptr<AnalyticsDrain>> drains_;
};

} // namespace pellwyn
