/*
 * Puts a star-rating card over a window, limited to promptsPerYear showings in any 365 days.
 * presentReviewPrompt finds the window, checks the stored dates, records the new showing, then
 * builds the card and fades it in. A star leads to rate and the other button to notNow, and both
 * end in close. The view tree owns the prompt; prompt_ is a weak reference that tells whether one
 * is up.
 */
#include "Platform/Sdk/ReviewPromptPresenter.hpp"

#include "Platform/UI/Button.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/SystemPanelController.hpp"
#include "Platform/UI/Window.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdk {

namespace {

// In seconds, as a window that slides with the current time rather than a calendar year.
constexpr double promptYear = 365 * 24 * 3600.0;
constexpr double promptStarSize = 36;

std::shared_ptr<const ui::Image> promptStarImage(bool filled) {
    std::string points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, alternating between radius 16 and 7 around (18, 18). SVG's
        // y axis points down, so starting at -90 degrees puts the first corner at the top, (18,
        // 2).
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? 16 : 7;
        points += std::to_string(18 + radius * std::cos(angle)) + "," +
                  std::to_string(18 + radius * std::sin(angle)) + " ";
    }
    // Both versions share the same stroke, so the star keeps its size when highlighted.
    const std::string fill = filled ? "#F5B82E" : "none";
    return ui::Image::fromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36">)"
        R"(<polygon points=")" +
        points + R"(" fill=")" + fill +
        R"(" stroke="#F5B82E" stroke-width="2" stroke-linejoin="round"/></svg>)");
}

ui::Font promptFont(const char* face, double size) {
    return ui::Font::named(std::string("Montserrat-") + face, size);
}

} // namespace

// The lookup holds the window weakly; once the window is gone it yields null and no prompt is
// shown.
ReviewPromptPresenter::ReviewPromptPresenter(std::weak_ptr<ui::Window> window,
                                             std::shared_ptr<platform::UserDefaults> store,
                                             std::string appName, std::function<platform::Date()> now)
    : ReviewPromptPresenter([window = std::move(window)] { return window.lock(); }, std::move(store),
                            std::move(appName), std::move(now)) {}

ReviewPromptPresenter::ReviewPromptPresenter(WindowLookup window,
                                             std::shared_ptr<platform::UserDefaults> store,
                                             std::string appName, std::function<platform::Date()> now)
    : window_(std::move(window)), store_(std::move(store)), appName_(std::move(appName)),
      now_(std::move(now)) {}

std::vector<platform::Date> ReviewPromptPresenter::promptDates() const {
    std::vector<platform::Date> dates;
    if (!store_) {
        return dates;
    }
    // A missing key or a value that is not an array gives an empty list, and entries that are not
    // numbers are skipped.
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

bool ReviewPromptPresenter::isShowing() const {
    auto prompt = prompt_.lock();
    // Both tests are needed: the view may still be alive after it has left its window.
    return prompt && prompt->window();
}

void ReviewPromptPresenter::presentReviewPrompt() {
    auto window = window_ ? window_() : nullptr;
    // Comes before any date is stored, so a request that cannot show a prompt does not use up one
    // of the year's showings.
    if (!window || isShowing()) {
        return;
    }
    const platform::Date now = now_();
    std::vector<platform::Date> recent;
    for (const auto& date : promptDates()) {
        // A showing 364 days ago still counts; one exactly 365 days ago does not.
        if (now.timeIntervalSince(date) < promptYear) {
            recent.push_back(date);
        }
    }
    if (static_cast<int>(recent.size()) >= promptsPerYear) {
        return;
    }
    // Recorded at showing time, so a dismissed prompt counts as much as a rated one. Saving only
    // the recent dates also removes the expired ones from the store.
    recent.push_back(now);
    if (store_) {
        platform::Value::Array stored;
        for (const auto& date : recent) {
            stored.emplace_back(date.secondsSince1970);
        }
        store_->setValueForKey(platform::Value(std::move(stored)), storeKey);
    }

    auto dim = std::make_shared<ui::View>(window->bounds());
    dim->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    auto card = std::make_shared<ui::View>(ui::Rect::make(0, 0, 280, 196));
    card->setCenter(dim->bounds().center());
    card->setBackgroundColor(ui::Color::whiteColor());
    card->layer().setCornerRadius(20);
    card->layer().setShadowColor(ui::SystemPanelController::ink());
    card->layer().setShadowOpacity(0.25);
    card->layer().setShadowRadius(12);
    dim->addSubview(card);

    auto title = std::make_shared<ui::Label>("Enjoying " + appName_ + "?");
    title->setFont(promptFont("ExtraBold", 18));
    title->setTextColor(ui::SystemPanelController::ink());
    title->setTextAlignment(ui::TextAlignment::center);
    // The app name varies in length, so the title may shrink to fit, down to 0.6 of 18, or 10.8
    // points.
    title->setAdjustsFontSizeToFitWidth(true);
    title->setMinimumScaleFactor(0.6);
    title->setFrame(ui::Rect::make(16, 20, 248, 26));
    card->addSubview(title);
    auto message = std::make_shared<ui::Label>("Tap a star to rate it.");
    message->setFont(promptFont("SemiBold", 14));
    message->setTextColor(ui::SystemPanelController::ink().withAlpha(0.75));
    message->setTextAlignment(ui::TextAlignment::center);
    message->setFrame(ui::Rect::make(16, 50, 248, 20));
    card->addSubview(message);

    // The button actions live in the view tree, which can outlast this presenter; a weak reference
    // lets a late tap do nothing.
    std::weak_ptr<ReviewPromptPresenter> weak = weak_from_this();
    const auto outline = promptStarImage(false);
    const auto filled = promptStarImage(true);
    for (int i = 0; i < 5; ++i) {
        auto star = std::make_shared<ui::Button>(ui::ButtonType::custom);
        star->setImage(outline);
        star->setImage(filled, ui::ControlStates::highlighted);
        // Five stars of 36 take 180 of the card's 280, leaving 50 on each side; the last one spans
        // 194 to 230.
        star->setFrame(ui::Rect::make(50 + i * promptStarSize, 84, promptStarSize, promptStarSize));
        star->addAction(
            [weak, i](ui::Control&) {
                if (auto self = weak.lock()) {
                    self->rate(i + 1);
                }
            },
            ui::ControlEvent::touchUpInside);
        card->addSubview(star);
    }
    auto later = std::make_shared<ui::Button>(ui::ButtonType::custom);
    later->setTitle("Not Now");
    later->setTitleColor(ui::SystemPanelController::accent());
    later->setTitleColor(ui::SystemPanelController::accent().withAlpha(0.5), ui::ControlStates::highlighted);
    later->titleLabel()->setFont(promptFont("Bold", 16));
    later->setFrame(ui::Rect::make(20, 140, 240, 40));
    later->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock()) {
                self->notNow();
            }
        },
        ui::ControlEvent::touchUpInside);
    card->addSubview(later);

    window->addSubview(dim);
    // Set only after the window has taken the view, which from then on keeps it alive.
    prompt_ = dim;
    dim->setAlpha(0);
    // The prompt takes touches while it fades in, so none reach the screen below.
    ui::View::animate(0.2, 0, {ui::AnimationCurve::easeOut, true}, [&] { dim->setAlpha(1); });
}

void ReviewPromptPresenter::rate(int stars) {
    // A second tap during the fade-out finds prompt_ already reset, so the first rating stands.
    if (!isShowing()) {
        return;
    }
    // Keeps direct callers in range too: 0 becomes 1 and 9 becomes 5.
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
    // Reset before the animation, so isShowing turns false at once and a second close returns
    // early.
    prompt_.reset();
    // The completion owns a strong reference, so the view lives until it has been removed from its
    // parent.
    ui::View::animate(
        0.2, [&] { prompt->setAlpha(0); }, [prompt](bool) { prompt->removeFromSuperview(); });
}

} // namespace sdk
