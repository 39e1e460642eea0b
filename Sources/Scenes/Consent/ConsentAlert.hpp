// The data-sharing consent alert: it names the terms of use and the privacy policy, offers to read either,
// and continues.
#pragma once

#include "Platform/Core/Url.hpp"
#include "Platform/UI/AlertController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace pellwyn::alerts {

// What the player chose in the consent alert.
struct ConsentResult {
    // Read this page; none when its configured address is no link.
    struct Redirect {
        std::optional<platform::Url> url;
        bool operator==(const Redirect&) const = default;
    };
    struct Agreed {
        bool operator==(const Agreed&) const = default;
    };

    std::variant<Redirect, Agreed> value;

    bool operator==(const ConsentResult&) const = default;
};

// "consent.title" over "consent.body" (filled with the names of the terms of use, then the privacy
// policy), and three actions: read the privacy policy, read the terms of use, and continue, which is the
// preferred one. The handler hears the choice once the alert has closed.
std::shared_ptr<ui::AlertController> consent(std::function<void(const ConsentResult&)> handler,
                                             std::optional<platform::Url> privacyPolicy,
                                             std::optional<platform::Url> termsOfUse);

} // namespace pellwyn::alerts
