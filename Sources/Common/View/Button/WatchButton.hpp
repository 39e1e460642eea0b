// The green button that asks for a rewarded video: a title with a play sign after it and a badge picture
// overhanging its left edge; while a video loads it shows only a spinner.
#pragma once

#include "Platform/UI/ActivityIndicator.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"

#include <memory>
#include <optional>
#include <string>

namespace pellwyn {

class WatchButton : public ui::Button {
public:
    static constexpr double badgeSide = 74;
    // The badge's centre lies this far right of the button's left edge.
    static constexpr double badgeCenterInset = 10;
    // Between the title and the play sign after it.
    static constexpr double imageSpacing = 15;
    static constexpr ui::EdgeInsets contentInsets{0, 45, 0, 25};

    // The title is shown upper-cased.
    WatchButton(std::shared_ptr<const ui::Image> badge, std::optional<std::string> title);

    bool isLoading() const { return isLoading_; }
    void setLoading(bool loading);
    const std::shared_ptr<ui::ActivityIndicator>& loadingView() const { return loadingView_; }
    const std::shared_ptr<ui::ImageView>& badgeView() const { return badgeView_; }

    // Puts the play sign after the title, and shows either the title and the sign or the spinner.
    void updateLoading();

protected:
    void layoutSubviews() override;

private:
    void setUp();

    bool isLoading_ = false;
    const std::shared_ptr<ui::ActivityIndicator> loadingView_;
    const std::shared_ptr<ui::ImageView> badgeView_;
};

namespace button {

// A watch button with the badge and the title, held to the size by constraints.
std::shared_ptr<WatchButton> watch(std::shared_ptr<const ui::Image> badge, std::optional<std::string> title,
                                   ui::Size size = defaultSize);

} // namespace button

} // namespace pellwyn
