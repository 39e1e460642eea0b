// Ready-to-present alerts from plain texts and a callback, so screens never wire alert actions themselves.
// The factories only build the controller; the caller presents it. Absent texts are left out.
//
//     root->present(Alert::confirm("Opt out?", std::nullopt, "Opt out", "Cancel", [](bool yes) {...}), true);
#pragma once

#include "Platform/Core/UrlOpener.hpp"
#include "Platform/UI/AlertController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class Alert {
public:
    // Told the player's choice: true for the confirming (or destructive) action, false for cancel.
    using ChoiceHandler = std::function<void(bool)>;

    // One default action; tapping it runs the handler, when given.
    static std::shared_ptr<ui::AlertController> info(std::optional<std::string> title,
                                                     std::optional<std::string> message,
                                                     std::string actionTitle,
                                                     std::function<void()> handler = {});
    // Cancel first, then confirm, both default style; confirm is the preferred action.
    static std::shared_ptr<ui::AlertController> confirm(std::optional<std::string> title,
                                                        std::optional<std::string> message,
                                                        std::string confirmTitle, std::string cancelTitle,
                                                        ChoiceHandler handler);
    // An action sheet: the destructive action first, then cancel, which is the preferred action. It sets no
    // anchor: a caller presenting it on a tablet anchors it itself.
    static std::shared_ptr<ui::AlertController>
    destructiveSheet(std::optional<std::string> title, std::optional<std::string> message,
                     std::string destructiveTitle, std::string cancelTitle, ChoiceHandler handler);
    // `confirm`, whose confirm action, after telling the handler, opens this program's settings page
    // through the opener when it can open it; nothing is reported when it cannot.
    static std::shared_ptr<ui::AlertController> openSettings(std::optional<std::string> title,
                                                             std::optional<std::string> message,
                                                             std::string confirmTitle,
                                                             std::string cancelTitle, ChoiceHandler handler,
                                                             std::shared_ptr<platform::UrlOpener> opener);
};

} // namespace pellwyn
