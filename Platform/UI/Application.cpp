/*
 * Runs the program's life as a state machine and, beside it, keeps the icon badge and opens links.
 * Window events, launch and terminate move state_ through four small steps, each of which tells
 * the delegate first and then posts the matching notification. Those callbacks may change the
 * state themselves, so it is checked again before a following step. Until launch has been called,
 * window events and terminate do nothing.
 */
#include "Platform/UI/Application.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/NotificationCenter.hpp"
#include "Platform/Core/Url.hpp"

#include <algorithm>
#include <limits>

namespace ui {

Application::Application(std::shared_ptr<platform::UrlOpener> opener, std::string storeHost,
                         std::shared_ptr<platform::RunLoop> loop)
    : opener_(std::move(opener)), storeHost_(std::move(storeHost)),
      loop_(loop ? std::move(loop) : platform::RunLoop::main()) {}

// ---- Life ----

LaunchOptions Application::notificationLaunchOptions(const std::string& identifier) {
    // deliverLaunchNotification looks the identifier up under this same key.
    return platform::Value::Dictionary{{launchNotificationKey, platform::Value(identifier)}};
}

bool Application::launch(const LaunchOptions& options) {
    if (state_ != State::notLaunched) {
        platform::Diagnostics::report("launch ignored", "the application has launched already");
        return false;
    }
    // Set before the delegate is told, so a launch call from inside it is refused. The delegate
    // may also terminate or gain focus there, in which case the activation below is skipped.
    state_ = State::inactive;
    // Stays true when there is no delegate to ask.
    bool handled = true;
    if (auto delegate = this->delegate()) {
        handled = delegate->applicationDidFinishLaunching(*this, options);
    }
    // A launch that could not handle its options still runs: the window is in front.
    if (state_ == State::inactive) {
        becomeActive();
    }
    deliverLaunchNotification(options);
    return handled;
}

void Application::deliverLaunchNotification(const LaunchOptions& options) {
    if (!options) {
        return;
    }
    const auto found = options->find(launchNotificationKey);
    if (found == options->end()) {
        return;
    }
    const auto identifier = found->second.asString();
    if (!identifier) {
        platform::Diagnostics::report("launch notification ignored", "its identifier is no text");
        return;
    }
    // The handler is looked up now and copied into the posted call, so it must be set by the time
    // the delegate's launch method returns; setting it later is too late for this tap.
    if (!launchNotificationHandler_) {
        platform::Diagnostics::report("launch notification lost",
                                      "nothing opens notification taps: " + *identifier);
        return;
    }
    // As on a phone, the tap arrives once launching has returned.
    loop_->post([handler = launchNotificationHandler_, identifier = *identifier] { handler(identifier); });
}

void Application::windowDidGainFocus() {
    // Coming from the background takes both steps, background to inactive to active; an inactive
    // program takes only the second.
    if (state_ == State::background) {
        enterForeground();
    }
    if (state_ == State::inactive) {
        becomeActive();
    }
}

void Application::windowDidLoseFocus() {
    if (state_ == State::active) {
        resignActive();
    }
}

void Application::windowDidMinimize() {
    // A window may be minimized with or without losing focus first; either way the program passes
    // through inactive on its way to the background.
    if (state_ == State::active) {
        resignActive();
    }
    if (state_ == State::inactive) {
        enterBackground();
    }
}

void Application::windowDidRestore() {
    // Only a program in the background reacts. A focus event that follows finds it active and
    // changes nothing.
    if (state_ == State::background) {
        enterForeground();
        if (state_ == State::inactive) {
            becomeActive();
        }
    }
}

void Application::terminate() {
    if (state_ == State::notLaunched || state_ == State::terminated) {
        return;
    }
    // What is saved on the way to the background is saved on the way out too.
    if (state_ == State::active) {
        resignActive();
    }
    if (state_ == State::inactive) {
        enterBackground();
    }
    // A callback on the way to the background may have called terminate itself; without this check
    // the end would be announced twice.
    if (state_ == State::terminated) {
        return;
    }
    state_ = State::terminated;
    if (auto delegate = this->delegate()) {
        delegate->applicationWillTerminate(*this);
    }
    post(platform::AppNotification::willTerminate);
}

void Application::becomeActive() {
    // Steps named "did" change the state before the callbacks, so these see the new one; steps
    // named "will" change it afterwards.
    state_ = State::active;
    if (auto delegate = this->delegate()) {
        delegate->applicationDidBecomeActive(*this);
    }
    post(platform::AppNotification::didBecomeActive);
}

void Application::resignActive() {
    if (auto delegate = this->delegate()) {
        delegate->applicationWillResignActive(*this);
    }
    post(platform::AppNotification::willResignActive);
    // The callbacks may have moved the state on, and that must not be overwritten.
    if (state_ == State::active) {
        state_ = State::inactive;
    }
}

void Application::enterBackground() {
    state_ = State::background;
    if (auto delegate = this->delegate()) {
        delegate->applicationDidEnterBackground(*this);
    }
    post(platform::AppNotification::didEnterBackground);
}

void Application::enterForeground() {
    if (auto delegate = this->delegate()) {
        delegate->applicationWillEnterForeground(*this);
    }
    post(platform::AppNotification::willEnterForeground);
    if (state_ == State::background) {
        state_ = State::inactive;
    }
}

void Application::post(const char* name) {
    if (loop_) {
        loop_->notifications().post(name);
    }
}

// ---- Icon badge ----

void Application::setIconBadgeNumber(int number) {
    number = std::max(0, number);
    // An unchanged number is neither stored again nor announced.
    if (number == badge_) {
        return;
    }
    // Stored before the callback runs, so a callback that sets the same number again ends at the
    // check above.
    badge_ = number;
    if (badgeStore_) {
        badgeStore_->setValueForKey(platform::Value(badge_), iconBadgeNumberKey);
    }
    if (onIconBadgeNumberChanged) {
        onIconBadgeNumberChanged(badge_);
    }
}

void Application::keepIconBadgeNumberIn(std::shared_ptr<platform::UserDefaults> store) {
    // A null store ends the keeping; the number then lives in memory only.
    badgeStore_ = std::move(store);
    if (!badgeStore_) {
        return;
    }
    // A number another program wrote out of range is read as the nearest one a badge can show.
    const auto stored = badgeStore_->intForKey(iconBadgeNumberKey).value_or(badge_);
    // Clamped as 64 bits before narrowing: a stored 5000000000 becomes 2147483647 instead of
    // wrapping, and -3 becomes 0.
    setIconBadgeNumber(
        static_cast<int>(std::clamp<std::int64_t>(stored, 0, std::numeric_limits<int>::max())));
}

// ---- Links ----

std::string Application::resolvedLink(const std::string& url) const {
    const auto parsed = platform::Url::parse(url);
    // Only a store link with an address part names a page that the web store has too.
    if (!parsed || parsed->scheme() != storeLinkScheme || !parsed->host() || storeHost_.empty()) {
        return url;
    }
    // The link's own host is dropped in favour of storeHost_, while path, query and fragment carry
    // over unchanged.
    std::string web = "https://" + storeHost_ + parsed->path();
    if (parsed->query()) {
        web += "?" + *parsed->query();
    }
    if (parsed->fragment()) {
        web += "#" + *parsed->fragment();
    }
    // If the pieces do not form a valid address, the caller gets the link as it was given.
    return platform::Url::parse(web) ? web : url;
}

bool Application::canOpen(const std::string& url) const {
    return opener_ && opener_->canOpen(resolvedLink(url));
}

bool Application::open(const std::string& url) {
    // Resolved the same way as in canOpen, so both judge the same target. The report names the
    // link the caller passed.
    const std::string target = resolvedLink(url);
    if (!opener_ || !opener_->canOpen(target)) {
        platform::Diagnostics::report("cannot open link", url);
        return false;
    }
    return opener_->open(target);
}

bool Application::hasHandler(const std::string& scheme) const {
    if (!opener_) {
        return false;
    }
    // Store links are opened as web pages, so what counts is a handler for https.
    if (scheme == storeLinkScheme) {
        return !storeHost_.empty() && opener_->hasHandler("https");
    }
    return opener_->hasHandler(scheme);
}

} // namespace ui
