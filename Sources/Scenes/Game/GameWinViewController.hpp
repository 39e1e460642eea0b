// The popup over a solved level: a compliment, the keys won and, when a key was won, a rewarded video that
// multiplies them. Continue (or the video) adds the keys as the popup closes; then its owner moves on.
#pragma once

#include "Ads/RewardedVideoPlacement.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Controller/Popup/PopupEnding.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Common/View/Button/WatchButton.hpp"
#include "Sources/Services/Levels/Level.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pellwyn {

class GameWinViewController final : public ContainerViewController {
public:
    struct State {
        // The multiplier video failed; retry is offered.
        struct Error {
            std::string title;
            std::string message;
            bool operator==(const Error&) const = default;
        };
        // No key was won.
        struct NoKeys {
            bool operator==(const NoKeys&) const = default;
        };
        // A key was won; the multiplier video is offered.
        struct WonKeys {
            bool operator==(const WonKeys&) const = default;
        };
        // The multiplier video is being asked for.
        struct Loading {
            bool operator==(const Loading&) const = default;
        };

        std::variant<Error, NoKeys, WonKeys, Loading> value = NoKeys{};

        static State error(std::string title, std::string message) {
            return {Error{std::move(title), std::move(message)}};
        }
        static State noKeys() { return {NoKeys{}}; }
        static State wonKeys() { return {WonKeys{}}; }
        static State loading() { return {Loading{}}; }
        bool isLoading() const { return std::holds_alternative<Loading>(value); }

        bool operator==(const State&) const = default;
    };

    using Completion = std::function<void()>;

    // The multiplier video.
    static RewardedVideoPlacement keysMultiplierPlacement() { return {"keys_multiplier", 20}; }

    // `level` as it was before this solution: its state tells whether it had been solved before.
    GameWinViewController(Level level, Completion completion,
                          ScreenServices services = ScreenServices::fromWorld());

    // 0 for a level solved before; otherwise 1 for a normal or hard level and 0 for an intro or easy one
    // (a level skipped before wins its key).
    static std::int64_t keysWon(const Level& level);
    std::int64_t keysWon() const { return keysWon(level_); }

    const State& state() const { return state_; }
    // Shows the state at once (a new compliment with it).
    void setState(State state);
    const Level& level() const { return level_; }
    const std::shared_ptr<ContentPopup>& popup() const { return popup_; }
    const std::shared_ptr<ExtendedButton>& continueButton() const { return continueButton_; }
    const std::shared_ptr<WatchButton>& watchButton() const { return watchButton_; }
    const std::shared_ptr<ExtendedButton>& retryButton() const { return retryButton_; }

    // Leaves with the keys won, whatever the state.
    void continuePressed();
    // Asks for the multiplier video, unless it is already being asked for.
    void watch();
    void handleVideoResult(RewardedVideoProvider::Result result);
    // Cancels a pending video, adds the keys, goes away and then tells the owner; only the first call counts.
    void finish(std::int64_t keys);

    // The compliment texts the title draws from.
    static const std::array<platform::LocalizedKey, 6>& compliments();

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<GameWinViewController> self();
    std::string compliment() const;
    // A plain view with the continue button on top and the other button at the bottom.
    std::shared_ptr<ui::View> twoButtonView(const std::shared_ptr<ui::Button>& other);

    Completion completion_;
    const std::shared_ptr<ExtendedButton> continueButton_;
    const std::shared_ptr<WatchButton> watchButton_;
    const std::shared_ptr<ExtendedButton> retryButton_;
    State state_ = State::noKeys();
    const Level level_;
    const std::shared_ptr<ContentPopup> popup_;
    const ScreenServices services_;
    // What holds the buttons in the current two-button view.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> buttonConstraints_;
    // Ends the popup once; credits the keys won when the program ends while the popup is open.
    PopupEnding ending_;
};

} // namespace pellwyn
