// The settings screen: a bar with the title and a back item over the list of rows, and what every action
// row does (rating, the social page, the legal pages, withdrawing consent, writing to support).
#pragma once

#include "Platform/UI/MailComposeViewController.hpp"
#include "Sources/Common/Controller/Bar/BarViewController.hpp"
#include "Sources/Scenes/Settings/SettingsSceneDelegate.hpp"
#include "Sources/Scenes/Settings/SettingsServices.hpp"
#include "Sources/Scenes/Settings/SettingsViewController.hpp"

#include <memory>

namespace pellwyn {

class SettingsScene : public BarViewController,
                      public SettingsViewControllerDelegate,
                      public ui::MailComposeViewControllerDelegate {
public:
    static constexpr double barLeftInset = 11;

    explicit SettingsScene(Background background = Background::color(ui::Color::whiteColor()),
                           SettingsServices services = SettingsServices::fromWorld());

    // Held weakly.
    std::shared_ptr<SettingsSceneDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SettingsSceneDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<SettingsViewController>& settingsViewController() const {
        return settingsViewController_;
    }

    // The back item's action.
    void cancel();

    // A switch row does nothing here (its switch acts); any other row runs its action, then "Settings Cell
    // Pressed" names it.
    void settingsViewControllerDidSelect(SettingsViewController& controller,
                                         const SettingsCell& cell) override;
    void mailComposeControllerDidFinish(ui::MailComposeViewController& controller,
                                        ui::MailComposeResult result,
                                        const std::optional<std::string>& error) override;

protected:
    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    void perform(const SettingsCell& cell);
    void rateApp();
    void openInstagram();
    void openPage(const std::optional<platform::Url>& page);
    void optOut();
    void writeToSupport();

    std::weak_ptr<SettingsSceneDelegate> delegate_;
    SettingsServices services_;
    std::shared_ptr<SettingsViewController> settingsViewController_;
};

} // namespace pellwyn
