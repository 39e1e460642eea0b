// Builds the world's analytics object over its back ends.
#pragma once

#include "Platform/Sdk/AnalyticsSdk.hpp"
#include "Platform/Sdk/SocialSdk.hpp"
#include "Utils/Analytics/Core/Sources/Analytics.hpp"
#include "Utils/UtilsCore/Sources/Storage.hpp"

#include <memory>

namespace pellwyn {

// The once-only marks live in `storage`; the back ends, in order: attribution, cloud, social, trace.
// The object starts disabled.
std::shared_ptr<Analytics> makeAnalytics(std::shared_ptr<Storage> storage,
                                         std::shared_ptr<sdk::AnalyticsSdk> analyticsSdk,
                                         std::shared_ptr<sdk::SocialSdk> socialSdk);

} // namespace pellwyn
