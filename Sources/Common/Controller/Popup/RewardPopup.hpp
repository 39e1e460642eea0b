// A popup that offers a reward for a rewarded video: a picture, a title, a message and a watch button.
// While the video is asked for the button spins; a failure shows why, with a retry button; the owner hears
// once whether the player was rewarded or closed the popup.
#pragma once

#include "Ads/RewardedVideoPlacement.hpp"
#include "Ads/RewardedVideoProvider.hpp"
#include "Platform/UI/Button.hpp"
#include "Sources/Common/Controller/ContainerViewController.hpp"
#include "Sources/Common/Controller/Popup/ContentPopup.hpp"
#include "Sources/Common/Controller/Popup/PopupEnding.hpp"
#include "Sources/Common/ScreenServices.hpp"
#include "Sources/Common/View/Button/WatchButton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace pellwyn {

class RewardPopup final : public ContainerViewController {
public:
    struct Item {
        RewardedVideoPlacement videoPlacement;
        std::shared_ptr<const ui::Image> image;
        // Shown while the popup offers the video and while it waits for it.
        std::optional<std::string> title;
        std::optional<std::string> message;

        bool operator==(const Item&) const = default;
    };

    struct State {
        // The last video failed; retry is offered.
        struct Error {
            std::string title;
            std::string message;
            bool operator==(const Error&) const = default;
        };
        struct Normal {
            bool operator==(const Normal&) const = default;
        };
        struct Loading {
            bool operator==(const Loading&) const = default;
        };

        std::variant<Error, Normal, Loading> value = Normal{};

        static State error(std::string title, std::string message) {
            return {Error{std::move(title), std::move(message)}};
        }
        static State normal() { return {Normal{}}; }
        static State loading() { return {Loading{}}; }
        bool isLoading() const { return std::holds_alternative<Loading>(value); }

        bool operator==(const State&) const = default;
    };

    enum class Result { closed, rewarded };
    using Completion = std::function<void(Result)>;

    // The keys popup's video.
    static RewardedVideoPlacement keysPlacement() { return {"keys", 20}; }

    RewardPopup(Item item, Completion completion = {}, ScreenServices services = ScreenServices::fromWorld());

    // The keys popup: the remote number of keys per video as read now, offered for the "keys" video.
    static std::shared_ptr<RewardPopup> noKeys(Completion completion,
                                               ScreenServices services = ScreenServices::fromWorld());
    // The keys popup's reward: a watched video adds the remote number of keys per video as read now.
    static void addKeysForVideo(Result result, const ScreenServices& services = ScreenServices::fromWorld());

    const State& state() const { return state_; }
    // Shows the state at once.
    void setState(State state);
    const Item& item() const { return item_; }
    const std::shared_ptr<ContentPopup>& popup() const { return popup_; }
    const std::shared_ptr<WatchButton>& watchButton() const { return watchButton_; }
    const std::shared_ptr<ExtendedButton>& retryButton() const { return retryButton_; }

    // Asks for the video, unless it is already being asked for.
    void watch();
    // Cancels a pending request, goes away and reports `closed`.
    void close();
    // The popup's report: its action asks for the video, its close button closes.
    void popupDidFinish(bool acted);
    void handleVideoResult(RewardedVideoProvider::Result result);

protected:
    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    std::shared_ptr<RewardPopup> self();

    Completion completion_;
    const std::shared_ptr<ExtendedButton> retryButton_;
    const std::shared_ptr<WatchButton> watchButton_;
    State state_ = State::normal();
    const Item item_;
    const std::shared_ptr<ContentPopup> popup_;
    const ScreenServices services_;
    // Goes away, then reports the result; only the first ending counts. The owner hears it even when the
    // program ends while the popup goes, so a reward is never lost.
    PopupEnding ending_;
};

} // namespace pellwyn
