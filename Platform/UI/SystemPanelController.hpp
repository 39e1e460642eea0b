// The base of the system's small screens: a dim over the window with a rounded panel in the game's look,
// holding a title, a message and buttons; Return picks the preferred button and Escape the cancel one.
#pragma once

#include "Platform/UI/AlertAction.hpp"
#include "Platform/UI/PopoverPresentationController.hpp"
#include "Platform/UI/ViewController.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Button;
class Label;
class PanelTransition;

class SystemPanelController : public ViewController {
public:
    enum class Placement { center, bottom };

    // The game's ink and accent.
    static Color ink() { return Color::rgb255(0, 12, 36); }
    static Color accent() { return Color::rgb255(62, 137, 153); }

    // The panel that holds the content (loads the view).
    const std::shared_ptr<View>& panel();
    // The buttons in the order given, once the view has loaded.
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    // On a tablet, with a source view set, the panel stands beside the source rectangle instead.
    PopoverPresentationController& popoverPresentationController() { return popover_; }
    const PopoverPresentationController& popoverPresentationController() const { return popover_; }

    // Gap between a popover panel and its source rectangle, and the least margin to the screen's edges.
    static constexpr double popoverGap = 8;
    static constexpr double popoverMargin = 8;

protected:
    struct ButtonSpec {
        std::string title;
        AlertActionStyle style = AlertActionStyle::defaultStyle;
        bool preferred = false;
        bool enabled = true;
        std::function<void()> action;
    };

    explicit SystemPanelController(Placement placement = Placement::center);

    std::shared_ptr<View> loadView() override;
    void layoutChildViews() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setPanelTitle(std::optional<std::string> title);
    void setPanelMessage(std::optional<std::string> message);
    void setButtons(std::vector<ButtonSpec> buttons);
    // The button Return picks: the preferred one, else the only one; -1 when none.
    int defaultButtonIndex() const;
    // The button Escape picks: the cancel-style one; -1 when none.
    int cancelButtonIndex() const;
    void pressButton(int index);

private:
    class RootView;
    // Where the panel of that size goes beside the source, when it is a popover here.
    std::optional<Rect> popoverFrame(const View& root, Size panel) const;

    Placement placement_;
    PopoverPresentationController popover_;
    std::shared_ptr<PanelTransition> transition_;
    std::shared_ptr<View> panel_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::vector<ButtonSpec> specs_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

} // namespace ui
