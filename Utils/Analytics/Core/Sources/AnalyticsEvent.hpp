// What the program reports to analytics: a named event with text parameters, or an error.
#pragma once

#include "Utils/Analytics/Core/Sources/OneShotable.hpp"
#include "Utils/UtilsCore/Sources/AnalyticsError.hpp"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace pellwyn {

struct AnalyticsEvent {
    using Parameters = std::map<std::string, std::string>;

    // A named event; `unique` makes it once-only per installation.
    struct Plain {
        std::string name;
        Parameters params;
        bool unique = false;

        bool operator==(const Plain&) const = default;
    };

    std::variant<Plain, AnalyticsError> value;

    static AnalyticsEvent plain(std::string name, Parameters params = {}, bool unique = false) {
        return {Plain{std::move(name), std::move(params), unique}};
    }
    static AnalyticsEvent error(AnalyticsError error) { return {std::move(error)}; }

    bool operator==(const AnalyticsEvent&) const = default;

    const Plain* asPlain() const { return std::get_if<Plain>(&value); }
    const AnalyticsError* asError() const { return std::get_if<AnalyticsError>(&value); }

    // A plain event's flag; an error is never once-only.
    bool isUnique() const;
    // "disposable_event_" followed by the name (plain) or the domain (error), unescaped.
    std::string oneShotKey() const;
    // The case and its payload, e.g. plain(name: "Level Opened", params: ["Level": "3"], unique: false).
    std::string description() const;
};

static_assert(OneShotable<AnalyticsEvent>);

} // namespace pellwyn

template <>
struct std::hash<pellwyn::AnalyticsEvent> {
    std::size_t operator()(const pellwyn::AnalyticsEvent& event) const noexcept;
};
