/*
 * Assembles one analytics object over four drains. The storage goes to the analytics object
 * itself, and each SDK pointer is moved into the one drain that uses it, while the attribution and
 * trace drains are made without arguments.
 */
#include "Sources/Services/AnalyticsFactory.hpp"

#include "Sources/Services/AttributionAnalyticsDrain.hpp"
#include "Sources/Services/CloudAnalyticsDrain.hpp"
#include "Sources/Services/SocialAnalyticsDrain.hpp"
#include "Utils/Analytics/Core/Sources/TraceAnalytics.hpp"

namespace pellwyn {

std::shared_ptr<Analytics> makeAnalytics(std::shared_ptr<Storage> storage,
                                         std::shared_ptr<sdk::AnalyticsSdk> analyticsSdk,
                                         std::shared_ptr<sdk::SocialSdk> socialSdk) {
    return std::make_shared<Analytics>(std::move(storage),
                                       std::vector<std::shared_ptr<AnalyticsDrain>>{
                                           std::make_shared<AttributionAnalyticsDrain>(),
                                           std::make_shared<CloudAnalyticsDrain>(std::move(analyticsSdk)),
                                           std::make_shared<SocialAnalyticsDrain>(std::move(socialSdk)),
                                           std::make_shared<TraceAnalytics>(),
                                       });
}

} // namespace pellwyn
