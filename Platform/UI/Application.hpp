// The running program as the platform sees it: its launch, its state as the window gains and loses the
// focus, is minimised, restored and closed (told to the delegate and posted as application
// notifications), its key window, the icon badge number, and the links it can open.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/Core/UserDefaults.hpp"
#include "Platform/UI/ApplicationDelegate.hpp"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class Window;

class Application : public platform::UrlOpener {
public:
    enum class State { notLaunched, active, inactive, background, terminated };

    // The scheme of the store's review links; the desktop opens them as web pages of the store.
    static constexpr const char* storeLinkScheme = "itms-apps";

    // Links are opened by `opener`, store links on `storeHost`; notifications go to `loop`'s centre (the
    // main loop when none is given).
    Application(std::shared_ptr<platform::UrlOpener> opener, std::string storeHost,
                std::shared_ptr<platform::RunLoop> loop = nullptr);

    // Held weakly; whoever starts the program keeps it.
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // ---- Life ----
    // The launch option naming the notification whose tap launched the program (its identifier, a text).
    static constexpr const char* launchNotificationKey = "notification";
    // The launch options of a program launched from the notification with that identifier.
    static LaunchOptions notificationLaunchOptions(const std::string& identifier);

    // Tells the delegate that launching is over, then becomes active. Only the first call launches; the
    // answer is the delegate's (true without one). A launch from a notification then hands the tap to the
    // notification tap handler, on a later turn of the main queue.
    bool launch(const LaunchOptions& options = std::nullopt);
    // Who opens the tap of the notification the program was launched from (the notification centre),
    // given its identifier. Set during launching at the latest; without one the tap is reported and lost.
    void setLaunchNotificationHandler(std::function<void(const std::string& identifier)> handler) {
        launchNotificationHandler_ = std::move(handler);
    }
    State state() const { return state_; }

    // What the desktop window tells. Events that do not change the state (a second focus, a restore of a
    // window that was not minimised) are ignored, as is everything before the launch and after the end.
    void windowDidGainFocus();
    void windowDidLoseFocus();
    void windowDidMinimize();
    void windowDidRestore();
    // The window is closing: the program leaves the foreground and then terminates.
    void terminate();

    // ---- Key window ----
    // The window that shows the program and takes the keyboard; none until one is made key, or once it is
    // gone. Held weakly: whoever made the window keeps it.
    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<Window>& window) { keyWindow_ = window; }

    // ---- Icon badge ----
    // Never below 0; 0 shows no badge.
    int iconBadgeNumber() const { return badge_; }
    void setIconBadgeNumber(int number);
    // Told each new badge number (the desktop screen shows it in the window's title).
    std::function<void(int number)> onIconBadgeNumberChanged;
    // Keeps the badge number in `store` from now on, as an icon keeps its badge between launches, and
    // takes the number stored there by an earlier run.
    void keepIconBadgeNumberIn(std::shared_ptr<platform::UserDefaults> store);
    static constexpr const char* iconBadgeNumberKey = "platform.application.icon_badge_number";

    // ---- Links ----
    // What the link opens as: a store link becomes the https address of the same page on the store host.
    std::string resolvedLink(const std::string& url) const;
    bool canOpen(const std::string& url) const override;
    // Opens what `canOpen` allows; anything else is refused with a soft report.
    bool open(const std::string& url) override;
    bool hasHandler(const std::string& scheme) const override;

private:
    void deliverLaunchNotification(const LaunchOptions& options);
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void post(const char* name);

    std::shared_ptr<platform::UrlOpener> opener_;
    std::string storeHost_;
    std::shared_ptr<platform::RunLoop> loop_;
    std::weak_ptr<ApplicationDelegate> delegate_;
    std::weak_ptr<Window> keyWindow_;
    State state_ = State::notLaunched;
    int badge_ = 0;
    std::shared_ptr<platform::UserDefaults> badgeStore_;
    std::function<void(const std::string&)> launchNotificationHandler_;
};

} // namespace ui
