/*
 * Derives an event's once-only key, its readable text and its hash from the case its variant
 * holds. These three try the plain case first and otherwise dereference the error, relying on the
 * variant having just these two cases.
 */
#include "Utils/Analytics/Core/Sources/AnalyticsEvent.hpp"

#include "Platform/Core/Hashing.hpp"

namespace pellwyn {

namespace {

// Part of the stored key: with another prefix, marks already written would no longer be found and
// once-only events would go out again.
constexpr const char* oneShotPrefix = "disposable_event_";

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string describe(const AnalyticsEvent::Parameters& parameters) {
    if (parameters.empty()) {
        return "[:]";
    }
    std::string text = "[";
    for (const auto& [key, value] : parameters) {
        // Before the first pair the text is only the opening bracket, so a longer text means a
        // comma is due.
        if (text.size() > 1) {
            text += ", ";
        }
        text += quoted(key) + ": " + quoted(value);
    }
    return text + "]";
}

} // namespace

bool AnalyticsEvent::isUnique() const {
    const auto* plain = asPlain();
    return plain && plain->unique;
}

std::string AnalyticsEvent::oneShotKey() const {
    if (const auto* plain = asPlain()) {
        // Parameters play no part, so plain events with the same name share one mark.
        return oneShotPrefix + plain->name;
    }
    return oneShotPrefix + asError()->domain;
}

std::string AnalyticsEvent::description() const {
    if (const auto* plain = asPlain()) {
        return "plain(name: " + quoted(plain->name) + ", params: " + describe(plain->params) +
               ", unique: " + (plain->unique ? "true" : "false") + ")";
    }
    const auto& error = *asError();
    return "error(domain: " + quoted(error.domain) + ", code: " + std::to_string(error.code) +
           ", parameters: " + describe(error.parameters) + ")";
}

} // namespace pellwyn

std::size_t
std::hash<pellwyn::AnalyticsEvent>::operator()(const pellwyn::AnalyticsEvent& event) const noexcept {
    std::size_t seed = event.value.index();
    if (const auto* plain = event.asPlain()) {
        platform::hashCombine(seed, platform::hashValues(plain->name, plain->unique));
        // The map iterates in key order, so equal events combine the same values in the same
        // sequence and hash alike.
        for (const auto& [key, value] : plain->params) {
            platform::hashCombine(seed, platform::hashValues(key, value));
        }
    } else {
        platform::hashCombine(seed, std::hash<pellwyn::AnalyticsError>{}(*event.asError()));
    }
    return seed;
}
