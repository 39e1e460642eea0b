// The store-review prompt as the desktop shows it: a small card over the window asking for a star rating.
// It shows at most three times in any 365 days (remembered across runs); each showing is recorded.
#pragma once

#include "Platform/Core/Date.hpp"
#include "Platform/Core/UserDefaults.hpp"
#include "Platform/Sdk/StoreReview.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class View;
class Window;
} // namespace ui

namespace sdk {

class ReviewPromptPresenter : public StoreReviewPresenter,
                              public std::enable_shared_from_this<ReviewPromptPresenter> {
public:
    static constexpr int promptsPerYear = 3;
    static constexpr const char* storeKey = "storeReviewPrompts";

    // Where the prompt shows when asked: the window of the moment (the application's key window), or none.
    using WindowLookup = std::function<std::shared_ptr<ui::Window>()>;

    // The window is held weakly; `appName` fills the question ("Enjoying <name>?").
    ReviewPromptPresenter(std::weak_ptr<ui::Window> window, std::shared_ptr<platform::UserDefaults> store,
                          std::string appName, std::function<platform::Date()> now = &platform::Date::now);
    ReviewPromptPresenter(WindowLookup window, std::shared_ptr<platform::UserDefaults> store,
                          std::string appName, std::function<platform::Date()> now = &platform::Date::now);

    // Shows the prompt unless it is showing, the window is gone, or the year's prompts are used up.
    void presentReviewPrompt() override;

    // When the prompt showed, oldest first (the last 365 days' worth are kept).
    std::vector<platform::Date> promptDates() const;
    bool isShowing() const;
    std::shared_ptr<ui::View> promptView() const { return prompt_.lock(); }
    // The stars the player gave in this run, if any.
    std::optional<int> lastRating() const { return lastRating_; }

    // What the prompt's controls do: a star rates (1…5) and closes it; "Not Now" closes it.
    void rate(int stars);
    void notNow();

private:
    void close();

    WindowLookup window_;
    std::shared_ptr<platform::UserDefaults> store_;
    std::string appName_;
    std::function<platform::Date()> now_;
    std::weak_ptr<ui::View> prompt_;
    std::optional<int> lastRating_;
};

} // namespace sdk
