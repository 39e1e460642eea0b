// A popup whose panel shows a square picture, a title, a message, an action (a button or a view of its
// own) and a close button, and tells its owner whether it was closed or its action was used.
#pragma once

#include "Platform/UI/Button.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/StackView.hpp"
#include "Sources/Common/Controller/Popup/Popup.hpp"
#include "Sources/Common/Controller/Popup/PopupEnding.hpp"
#include "Utils/UtilsCore/Sources/ExtendedButton.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pellwyn {

class ContentPopup : public Popup {
public:
    // What the player can do besides closing: one button, or a view holding controls of its own.
    struct Action {
        struct Button {
            std::shared_ptr<ui::Button> button;
            bool operator==(const Button&) const = default;
        };
        struct View {
            std::shared_ptr<ui::View> view;
            bool operator==(const View&) const = default;
        };

        std::variant<Button, View> value = View{std::make_shared<ui::View>()};

        static Action button(std::shared_ptr<ui::Button> button) { return {Button{std::move(button)}}; }
        static Action view(std::shared_ptr<ui::View> view) { return {View{std::move(view)}}; }
        // A plain empty view.
        static Action empty() { return view(std::make_shared<ui::View>()); }

        // The view the panel shows for it.
        std::shared_ptr<ui::View> actionView() const;

        bool operator==(const Action&) const = default;
    };

    struct Content {
        std::shared_ptr<const ui::Image> media;
        Action action = Action::empty();
        std::optional<std::string> title;
        std::optional<std::string> message;

        bool operator==(const Content&) const = default;
    };

    struct Settings {
        // The close button is shown.
        bool closable = true;
        // The popup goes away before it reports; otherwise it reports and stays, and its owner dismisses it.
        bool autoDismissable = false;

        bool operator==(const Settings&) const = default;
    };

    // The popup, and true when its action was used, false when it was closed.
    using Completion = std::function<void(ContentPopup& popup, bool acted)>;

    // How far a button or view action hangs below the panel's lower edge.
    static constexpr double actionOverhang = 12.5;
    static constexpr double viewActionHeight = 145;
    // The media's height as a share of the panel's.
    static constexpr double mediaHeightRatio = 0.425;
    // The media's and the close button's distance from the panel's edges.
    static constexpr double edgeInset = 25;
    static constexpr double labelsSpacing = 10;

    ContentPopup(Content content, Settings settings, Completion completion = {});

    const Content& content() const { return content_; }
    // Shows the new content at once; owners set it once the view has loaded.
    void setContent(Content content);
    const Completion& completion() const { return completion_; }
    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    const Settings& settings() const { return settings_; }

    const std::shared_ptr<ExtendedButton>& closeButton() const { return closeButton_; }
    const std::shared_ptr<ui::View>& actionView() const { return actionView_; }
    // Made on first use.
    const std::shared_ptr<ui::StackView>& labelsStack();
    const std::shared_ptr<ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::View>& labelsContainer() const { return labelsContainer_; }
    const std::shared_ptr<ui::ImageView>& mediaView() const { return mediaView_; }

    // Applies the content: texts, media, the action in place of the old one, the labels between them.
    void updateContent();
    // The close button's action: reports false.
    void close();
    // The action button's action: reports true.
    void act();

protected:
    void viewDidLoad() override;

private:
    void report(bool acted);
    std::shared_ptr<ContentPopup> self();

    Content content_;
    Completion completion_;
    const Settings settings_;
    const std::shared_ptr<ExtendedButton> closeButton_;
    std::shared_ptr<ui::View> actionView_ = std::make_shared<ui::View>();
    std::shared_ptr<ui::StackView> labelsStack_;
    const std::shared_ptr<ui::Label> messageLabel_;
    const std::shared_ptr<ui::Label> titleLabel_;
    const std::shared_ptr<ui::View> labelsContainer_ = std::make_shared<ui::View>();
    const std::shared_ptr<ui::ImageView> mediaView_ = std::make_shared<ui::ImageView>();
    // What places the current action and the labels; replaced whenever the content changes.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> actionConstraints_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> labelsConstraints_;
    // Ended once a self-dismissing popup has started to go: later taps report nothing.
    PopupEnding ending_;
};

} // namespace pellwyn
