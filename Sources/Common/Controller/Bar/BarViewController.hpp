// A screen with the app's navigation bar along its top and a content view for the subclass, either below
// the bar or filling the whole screen under it.
#pragma once

#include "Platform/UI/LayoutConstraint.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Utils/UtilsCore/Sources/NavigationBar.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class BarViewController : public BaseViewController {
public:
    static constexpr double defaultBarHeight = 84;

    BarViewController(bool isContentViewFullscreen, Background background);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return navigationBar_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }

    // Below the top safe-area inset; the bar is this plus the inset high.
    double barHeight() const { return barHeight_; }
    void setBarHeight(double height);
    // True: the content lies under the bar, over the whole screen. A change after loading shows at once.
    bool isContentViewFullscreen() const { return isContentViewFullscreen_; }
    void setContentViewFullscreen(bool fullscreen);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void makeBarConstraints();
    void makeContentConstraints();

private:
    double topInset() const;

    std::shared_ptr<NavigationBar> navigationBar_;
    std::shared_ptr<ui::View> contentView_ = std::make_shared<ui::View>();
    double barHeight_ = defaultBarHeight;
    bool isContentViewFullscreen_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> barConstraints_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> contentConstraints_;
};

} // namespace pellwyn
