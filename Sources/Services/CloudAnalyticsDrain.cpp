#include "Sources/Services/CloudAnalyticsDrain.hpp"

#include <algorithm>

namespace pellwyn {

std::string CloudAnalyticsDrain::underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

void CloudAnalyticsDrain::track(const AnalyticsEvent& event) {
    if (const auto* plain = event.asPlain()) {
        sdk::AnalyticsParameters parameters;
        for (const auto& [key, value] : plain->params) {
            // Keys that meet after the replacement keep the first value in key order.
            parameters.emplace(underscored(key), underscored(value));
        }
        sdk_->logEvent(underscored(plain->name), parameters);
        return;
    }
    // A non-fatal report: the domain, the code, and the parameters as its user info.
    const auto& error = *event.asError();
    sdk_->recordError(error.domain, error.code, error.parameters);
}

} // namespace pellwyn
