/*
 * Runs the win popup as a small state machine, where setState stores a state and rebuilds the
 * popup's content from it. viewDidLoad picks the first state from the level. A press on watch or
 * retry leads through watch to the loading state, and handleVideoResult then either leaves with
 * multiplied keys or shows an error that offers retry. Both ways out, continue and a watched
 * video, meet in finish, which adds the keys and closes the popup once, with ending_ as the guard
 * they share.
 */
#include "Sources/Scenes/Game/GameWinViewController.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Platform/UI/TextCase.hpp"
#include "Sources/Common/Controller/Popup/PopupTransitioningDelegate.hpp"
#include "Sources/Common/Extensions/External/AlertFactory.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"

#include <utility>

namespace pellwyn {

using platform::localized;
using VideoResult = RewardedVideoProvider::Result;

namespace {

std::shared_ptr<ExtendedButton> makeWinButton(const platform::LocalizedKey& title, ui::Color fill) {
    return button::titled(ui::uppercased(localized(title)), button::popupStyle(fill));
}

// The content starts empty because viewDidLoad calls setState, which fills it.
std::shared_ptr<ContentPopup> makeWinContentPopup() {
    return std::make_shared<ContentPopup>(ContentPopup::Content{}, ContentPopup::Settings{false, false});
}

} // namespace

const std::array<platform::LocalizedKey, 6>& GameWinViewController::compliments() {
    static constexpr std::array<platform::LocalizedKey, 6> keys{
        strings::General::complimentWow,       strings::General::complimentCool,
        strings::General::complimentGreat,     strings::General::complimentAwesome,
        strings::General::complimentFantastic, strings::General::complimentAmazing,
    };
    return keys;
}

// The popup is made inside the base class's initializer, so popup_ gets it back from
// rootViewController(); the static cast holds because makeWinContentPopup returns a ContentPopup.
// Members are initialized in the order the class declares them: watchButton_ reads the services
// parameter before services_ moves from it, so services_ has to stay declared after the button.
GameWinViewController::GameWinViewController(Level level, Completion completion, ScreenServices services)
    : ContainerViewController(makeWinContentPopup()),
      continueButton_(makeWinButton(strings::General::next, button::nextFill)),
      watchButton_(button::watch(ui::Image::named(asset::image::watchKeysIcon),
                                 localized(strings::General::getX, {services.keysVideoMultiplier()}))),
      retryButton_(makeWinButton(strings::General::retry, button::videoFill)), level_(std::move(level)),
      popup_(std::static_pointer_cast<ContentPopup>(rootViewController())), services_(std::move(services)) {
    completion_ = std::move(completion);
    setModalPresentationStyle(ui::ModalPresentationStyle::overCurrentContext);
    setStrongTransitioningDelegate(std::make_shared<PopupTransitioningDelegate>(0.25, 1.1, 1.0));
    // The player leaves the program with the popup open: the key won is theirs all the same.
    ending_.watchTermination(services_.applicationEvents,
                             [services = services_, keys = keysWon()] { services.addKeys(keys); });
}

std::int64_t GameWinViewController::keysWon(const Level& level) {
    if (level.state == Level::State::solved) {
        return 0;
    }
    const bool rewarding =
        level.difficulty == Level::Difficulty::normal || level.difficulty == Level::Difficulty::hard;
    return rewarding ? 1 : 0;
}

std::shared_ptr<GameWinViewController> GameWinViewController::self() {
    return std::static_pointer_cast<GameWinViewController>(shared_from_this());
}

// The targets are set here and not in the constructor because self() needs shared_from_this, which
// works only once a shared_ptr owns the controller. Retry and watch share one action, so both pass
// the same guard.
void GameWinViewController::viewDidLoad() {
    ContainerViewController::viewDidLoad();
    const auto me = self();
    retryButton_->addTarget(me, &GameWinViewController::watch, ui::ControlEvent::touchUpInside);
    watchButton_->addTarget(me, &GameWinViewController::watch, ui::ControlEvent::touchUpInside);
    continueButton_->addTarget(me, &GameWinViewController::continuePressed, ui::ControlEvent::touchUpInside);
    if (level_.state == Level::State::solved) {
        setState(State::noKeys());
    } else {
        setState(keysWon() == 1 ? State::wonKeys() : State::noKeys());
    }
}

// Each call draws anew. For the six compliments the range asked for is 0 to 5; without a random
// source the first compliment is used.
std::string GameWinViewController::compliment() const {
    const auto& keys = compliments();
    const auto index =
        services_.random ? services_.random->uniformInt(0, static_cast<std::int64_t>(keys.size()) - 1) : 0;
    return localized(keys[static_cast<std::size_t>(index)]);
}

std::shared_ptr<ui::View> GameWinViewController::twoButtonView(const std::shared_ptr<ui::Button>& other) {
    // The continue button moves from one holder to the next, so the constraints that tie it to the
    // previous holder have to go first. On the first call the list is empty.
    ui::LayoutConstraint::deactivate(buttonConstraints_);
    auto holder = std::make_shared<ui::View>();
    holder->addSubview(continueButton_);
    holder->addSubview(other);
    continueButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    other->setTranslatesAutoresizingMaskIntoConstraints(false);
    buttonConstraints_ = {
        continueButton_->anchors().top == holder->anchors().top,
        continueButton_->anchors().centerX == holder->anchors().centerX,
        other->anchors().bottom == holder->anchors().bottom,
        other->anchors().centerX == holder->anchors().centerX,
    };
    // Activated only after both buttons are in the holder, since a constraint needs its two views
    // in one hierarchy.
    ui::LayoutConstraint::activate(buttonConstraints_);
    return holder;
}

void GameWinViewController::setState(State state) {
    // Stored before anything is read, because the error pointer below points into state_ itself.
    state_ = std::move(state);
    if (const auto* error = std::get_if<State::Error>(&state_.value)) {
        popup_->setContent({ui::Image::named(asset::image::popupWatchAds),
                            ContentPopup::Action::view(twoButtonView(retryButton_)), error->title,
                            error->message});
        return;
    }
    if (std::holds_alternative<State::NoKeys>(state_.value)) {
        // Here the continue button is the popup's action by itself, without a holder, so the
        // constraints of an earlier two-button view are dropped.
        ui::LayoutConstraint::deactivate(buttonConstraints_);
        buttonConstraints_.clear();
        popup_->setContent({ui::Image::named(asset::image::popupPaw),
                            ContentPopup::Action::button(continueButton_), compliment(),
                            localized(strings::Project::popupWinIntroMessage)});
        return;
    }
    // Only the won and loading states get this far. They share one content and differ in the
    // button's loading look, which is set on each pass so that it follows the state both ways. The
    // message names the keys won before any multiplying, so 1 for a normal level.
    watchButton_->setLoading(state_.isLoading());
    popup_->setContent({ui::Image::named(asset::image::popupTwoKeys),
                        ContentPopup::Action::view(twoButtonView(watchButton_)), compliment(),
                        localized(strings::Project::popupWinNewKeysMessage, {keysWon()})});
}

void GameWinViewController::continuePressed() {
    finish(keysWon());
}

void GameWinViewController::watch() {
    // The first test stops a second request while one is pending, the second a tap that lands
    // after the popup has ended.
    if (state_.isLoading() || ending_.hasEnded()) {
        return;
    }
    // Loading is set before the request, so a result that arrived at once would not be overwritten
    // by it.
    setState(State::loading());
    services_.requestRewardedVideo(keysMultiplierPlacement(), self(),
                                   &GameWinViewController::handleVideoResult);
}

// Only a fully watched video pays the multiplied keys. Any other result leaves the loading state,
// which lets watch accept the retry press.
void GameWinViewController::handleVideoResult(VideoResult result) {
    if (result == VideoResult::watched) {
        finish(services_.multipliedKeys(keysWon()));
        return;
    }
    setState(
        State::error(localized(strings::General::oops),
                     alerts::rewardedVideoFailureMessage(result, services_.isUnreachable()).value_or("")));
}

void GameWinViewController::finish(std::int64_t keys) {
    // Whichever way out comes first wins: after continue is pressed during loading, a late video
    // result adds no keys.
    if (ending_.hasEnded()) {
        return;
    }
    if (services_.ads) {
        services_.ads->rewardedVideo()->cancel();
    }
    services_.addKeys(keys);
    // The exchange moves the callback into the closure and leaves completion_ empty, so the popup
    // no longer holds what the callback captured. The inner test is needed because calling an
    // empty std::function throws.
    ending_.end(*this, true, [completion = std::exchange(completion_, {})] {
        if (completion) {
            completion();
        }
    });
}

} // namespace pellwyn
