/*
 * Shows a card with five stars over a window, at most a set number of times a year, and keeps the
 * chosen rating. The dates of past prompts live in the store, and a new date is written before the
 * card is built. The window owns the card's dimmed backdrop while this class holds it weakly, and
 * that weak reference decides whether a prompt is showing. Both the stars and the refusal button
 * end in close(), which fades the backdrop and removes it.
 */
#include "Platform/UI/ReviewPromptPresenter.hpp"

#include "Platform/UI/Button.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/SystemPanelController.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

constexpr double year = 365 * 24 * 3600.0;
// Equal to the side of the star image. Five stars take 180 of the card's 280 points, which leaves
// the 50 on either side used as the first star's x.
constexpr double starSize = 36;

std::shared_ptr<const Image> starImage(bool filled) {
    std::string points;
    // Ten corners, 36 degrees apart, alternate between the tips at radius 16 and the notches at
    // radius 7. The first angle is -90 degrees, which with y growing downwards is the top tip at
    // (18, 2).
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? 16 : 7;
        points += std::to_string(18 + radius * std::cos(angle)) + "," +
                  std::to_string(18 + radius * std::sin(angle)) + " ";
    }
    const std::string fill = filled ? "#F5B82E" : "none";
    return Image::fromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36">)"
        R"(<polygon points=")" +
        points + R"(" fill=")" + fill +
        R"(" stroke="#F5B82E" stroke-width="2" stroke-linejoin="round"/></svg>)");
}

Font montserrat(const char* face, double size) {
    return Font::named(std::string("Montserrat-") + face, size);
}

} // namespace

ReviewPromptPresenter::ReviewPromptPresenter(std::weak_ptr<Window> window,
                                             std::shared_ptr<platform::UserDefaults> store,
                                             std::string appName, std::function<platform::Date()> now)
    : window_(std::move(window)), store_(std::move(store)), appName_(std::move(appName)),
      now_(std::move(now)) {}

// Without a store, or with something other than an array under the key, the list is empty. Entries
// that are not numbers are skipped.
std::vector<platform::Date> ReviewPromptPresenter::promptDates() const {
    std::vector<platform::Date> dates;
    if (!store_) {
        return dates;
    }
    if (const auto value = store_->valueForKey(storeKey); value && value->asArray()) {
        for (const auto& entry : *value->asArray()) {
            if (const auto seconds = entry.asDouble()) {
                dates.push_back({*seconds});
            }
        }
    }
    std::sort(dates.begin(), dates.end());
    return dates;
}

// The backdrop may still be alive but out of its window, so being attached is checked as well.
bool ReviewPromptPresenter::isShowing() const {
    auto prompt = prompt_.lock();
    return prompt && prompt->window();
}

void ReviewPromptPresenter::presentReviewPrompt() {
    auto window = window_.lock();
    if (!window || isShowing()) {
        return;
    }
    const platform::Date now = now_();
    std::vector<platform::Date> recent;
    for (const auto& date : promptDates()) {
        // A date later than now gives a negative interval and so counts as recent.
        if (now.timeIntervalSince(date) < year) {
            recent.push_back(date);
        }
    }
    if (static_cast<int>(recent.size()) >= promptsPerYear) {
        return;
    }
    // Only the recent dates are written back, so those a year old or more leave the store here.
    // The prompt counts from this moment, whatever the user answers.
    recent.push_back(now);
    if (store_) {
        platform::Value::Array stored;
        for (const auto& date : recent) {
            stored.emplace_back(date.secondsSince1970);
        }
        store_->setValueForKey(platform::Value(std::move(stored)), storeKey);
    }

    auto dim = std::make_shared<View>(window->bounds());
    dim->setBackgroundColor(Color::black().withAlpha(0.3));
    auto card = std::make_shared<View>(Rect::make(0, 0, 280, 196));
    card->setCenter(dim->bounds().center());
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(20);
    card->layer().setShadowColor(SystemPanelController::ink());
    card->layer().setShadowOpacity(0.25);
    card->layer().setShadowRadius(12);
    dim->addSubview(card);

    auto title = std::make_shared<Label>("Enjoying " + appName_ + "?");
    title->setFont(montserrat("ExtraBold", 18));
    title->setTextColor(SystemPanelController::ink());
    title->setTextAlignment(TextAlignment::center);
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.6);
    title->setFrame(Rect::make(16, 20, 248, 26));
    card->addSubview(title);
    auto message = std::make_shared<Label>("Tap a star to rate it.");
    message->setFont(montserrat("SemiBold", 14));
    message->setTextColor(SystemPanelController::ink().withAlpha(0.75));
    message->setTextAlignment(TextAlignment::center);
    message->setFrame(Rect::make(16, 50, 248, 20));
    card->addSubview(message);

    // The buttons' actions hold the presenter weakly, so a card on screen does not keep it alive
    // and a late tap does nothing.
    std::weak_ptr<ReviewPromptPresenter> weak = weak_from_this();
    const auto outline = starImage(false);
    const auto filled = starImage(true);
    for (int i = 0; i < 5; ++i) {
        auto star = std::make_shared<Button>(ButtonType::custom);
        star->setImage(outline);
        star->setImage(filled, ControlStates::highlighted);
        star->setFrame(Rect::make(50 + i * starSize, 84, starSize, starSize));
        star->addAction(
            [weak, i](Control&) {
                if (auto self = weak.lock()) {
                    self->rate(i + 1);
                }
            },
            ControlEvent::touchUpInside);
        card->addSubview(star);
    }
    auto later = std::make_shared<Button>(ButtonType::custom);
    later->setTitle("Not Now");
    later->setTitleColor(SystemPanelController::accent());
    later->setTitleColor(SystemPanelController::accent().withAlpha(0.5), ControlStates::highlighted);
    later->titleLabel()->setFont(montserrat("Bold", 16));
    later->setFrame(Rect::make(20, 140, 240, 40));
    later->addAction(
        [weak](Control&) {
            if (auto self = weak.lock()) {
                self->notNow();
            }
        },
        ControlEvent::touchUpInside);
    card->addSubview(later);

    window->addSubview(dim);
    // Set after the backdrop joins the window, which from then on keeps it alive; this reference
    // is weak.
    prompt_ = dim;
    dim->setAlpha(0);
    // The prompt takes touches while it fades in, so none reach the screen below.
    View::animate(0.2, 0, {AnimationCurve::easeOut, true}, [&] { dim->setAlpha(1); });
}

void ReviewPromptPresenter::rate(int stars) {
    // close() clears the reference at once, so a second star tapped during the fade does not
    // change the rating.
    if (!isShowing()) {
        return;
    }
    lastRating_ = std::clamp(stars, 1, 5);
    close();
}

void ReviewPromptPresenter::notNow() {
    close();
}

void ReviewPromptPresenter::close() {
    auto prompt = prompt_.lock();
    if (!prompt) {
        return;
    }
    // Cleared before the fade starts, so isShowing() is false from here on and a repeated close()
    // returns early. The completion callback keeps the backdrop alive until it has been removed.
    prompt_.reset();
    View::animate(
        0.2, [&] { prompt->setAlpha(0); }, [prompt](bool) { prompt->removeFromSuperview(); });
}

} // namespace ui
