// A tappable control with a title and an image per state, a stretchable background image per state, and
// content, title and image edge insets that its own layout of `titleLabel` and `imageView` honours.
#pragma once

#include "Platform/UI/Control.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// Custom buttons draw what they are given; system buttons tint their images and titles.
enum class ButtonType { custom, system };

enum class ContentHorizontalAlignment { center, left, right, fill };
enum class ContentVerticalAlignment { center, top, bottom, fill };

class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::custom, const Rect& frame = {});

    ButtonType buttonType() const { return type_; }

    // A state without a value of its own shows the normal state's.
    void setTitle(std::optional<std::string> title, ControlState state = ControlStates::normal);
    std::optional<std::string> title(ControlState state = ControlStates::normal) const;
    std::optional<std::string> currentTitle() const;
    void setTitleColor(std::optional<Color> color, ControlState state = ControlStates::normal);
    std::optional<Color> titleColor(ControlState state = ControlStates::normal) const;
    Color currentTitleColor() const;
    void setImage(std::shared_ptr<const Image> image, ControlState state = ControlStates::normal);
    std::shared_ptr<const Image> image(ControlState state = ControlStates::normal) const;
    std::shared_ptr<const Image> currentImage() const;
    void setBackgroundImage(std::shared_ptr<const Image> image, ControlState state = ControlStates::normal);
    std::shared_ptr<const Image> backgroundImage(ControlState state = ControlStates::normal) const;
    std::shared_ptr<const Image> currentBackgroundImage() const;

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontal_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return vertical_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;
    void draw(Canvas& canvas, const Rect& bounds) const override;
    bool drawShadowShape(Canvas& canvas, const Rect& bounds, const Color& color, double blur) const override;

    // Where the title and the image go inside bounds of that size.
    Rect titleRect(const Rect& bounds) const;
    Rect imageRect(const Rect& bounds) const;

protected:
    void layoutSubviews() override;
    void stateDidChange() override;
    void tintColorDidChange() override;

private:
    template <class T>
    static std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state);
    void updateContent();
    Size contentSize(Size limit) const;

    ButtonType type_;
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, Color> titleColors_;
    std::map<ControlState, std::shared_ptr<const Image>> images_;
    std::map<ControlState, std::shared_ptr<const Image>> backgrounds_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    ContentHorizontalAlignment horizontal_ = ContentHorizontalAlignment::center;
    ContentVerticalAlignment vertical_ = ContentVerticalAlignment::center;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
};

} // namespace ui
