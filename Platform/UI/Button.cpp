/*
 * Shows a title, an image and a background chosen by the control's current state. Setters store
 * values per state, and updateContent then copies the ones in force into the label and the image
 * view, as it does again whenever the state changes. Layout places those two side by side inside
 * the content insets, while the background has no view of its own and is painted by the button
 * itself. Measuring and layout take the title's size from the label, so the label has to be up to
 * date before either runs.
 */
#include "Platform/UI/Button.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A pressed system button fades its content to this share.
constexpr double systemHighlightAlpha = 0.2;

} // namespace

Button::Button(ButtonType type, const Rect& frame)
    : Control(frame), type_(type), titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(type == ButtonType::custom ? Font::system(18)
                                                    : Font::system(15, FontWeight::medium));
    titleLabel_->setLineBreakMode(LineBreakMode::byTruncatingMiddle);
    titleLabel_->setHidden(true);
    imageView_->setHidden(true);
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateContent();
}

template <class T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    if (auto found = values.find(state); found != values.end()) {
        return found->second;
    }
    // A state (or combination) without a value of its own shows the normal one.
    if (auto found = values.find(ControlStates::normal); found != values.end()) {
        return found->second;
    }
    return std::nullopt;
}

// No title removes the entry, so the state shows the normal title again. An empty string is stored
// as a value: it stops that fallback, and updateContent hides the label.
void Button::setTitle(std::optional<std::string> title, ControlState state) {
    if (title) {
        titles_[state] = std::move(*title);
    } else {
        titles_.erase(state);
    }
    updateContent();
}

// Answers only what was set for exactly this state, without the fallback to normal that
// currentTitle applies.
std::optional<std::string> Button::title(ControlState state) const {
    if (auto found = titles_.find(state); found != titles_.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::optional<std::string> Button::currentTitle() const {
    return lookup(titles_, state());
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    if (color) {
        titleColors_[state] = *color;
    } else {
        titleColors_.erase(state);
    }
    updateContent();
}

std::optional<Color> Button::titleColor(ControlState state) const {
    if (auto found = titleColors_.find(state); found != titleColors_.end()) {
        return found->second;
    }
    return std::nullopt;
}

Color Button::currentTitleColor() const {
    const ControlState current = state();
    if (auto color = lookup(titleColors_, current)) {
        // A set colour is faded only while no colour is stored for highlighted itself; an opaque
        // one then drops to alpha 0.2. A colour chosen for the press is shown as given.
        if (type_ == ButtonType::system && (current & ControlStates::highlighted) &&
            !titleColors_.contains(ControlStates::highlighted)) {
            return color->withAlpha(color->alpha * systemHighlightAlpha);
        }
        return *color;
    }
    if (type_ == ButtonType::custom) {
        return Color::whiteColor();
    }
    // Reached only when neither the state nor normal has a colour. Disabled is tested before
    // highlighted, so a button that is both shows the grey, unfaded.
    if (current & ControlStates::disabled) {
        return Color::white(0.55, 1);
    }
    const Color tint = tintColor();
    return (current & ControlStates::highlighted) ? tint.withAlpha(tint.alpha * systemHighlightAlpha) : tint;
}

// Null erases the entry instead of being stored, so the map holds no null images and a state
// without an image falls back to the normal one.
void Button::setImage(std::shared_ptr<const Image> image, ControlState state) {
    if (image) {
        images_[state] = std::move(image);
    } else {
        images_.erase(state);
    }
    updateContent();
}

std::shared_ptr<const Image> Button::image(ControlState state) const {
    if (auto found = images_.find(state); found != images_.end()) {
        return found->second;
    }
    return nullptr;
}

std::shared_ptr<const Image> Button::currentImage() const {
    return lookup(images_, state()).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<const Image> image, ControlState state) {
    if (image) {
        backgrounds_[state] = std::move(image);
    } else {
        backgrounds_.erase(state);
    }
    updateContent();
}

std::shared_ptr<const Image> Button::backgroundImage(ControlState state) const {
    if (auto found = backgrounds_.find(state); found != backgrounds_.end()) {
        return found->second;
    }
    return nullptr;
}

std::shared_ptr<const Image> Button::currentBackgroundImage() const {
    return lookup(backgrounds_, state()).value_or(nullptr);
}

// These insets are part of the intrinsic size, so a change must invalidate it as well as the
// layout. The title and image insets below move only the finished rects and need just the layout.
void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    if (insets == contentInsets_) {
        return;
    }
    contentInsets_ = insets;
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    if (insets == titleInsets_) {
        return;
    }
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    if (insets == imageInsets_) {
        return;
    }
    imageInsets_ = insets;
    setNeedsLayout();
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    if (alignment == horizontal_) {
        return;
    }
    horizontal_ = alignment;
    setNeedsLayout();
}

void Button::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    if (alignment == vertical_) {
        return;
    }
    vertical_ = alignment;
    setNeedsLayout();
}

void Button::updateContent() {
    const auto title = currentTitle();
    titleLabel_->setText(title);
    titleLabel_->setHidden(!title || title->empty());
    titleLabel_->setTextColor(currentTitleColor());
    auto image = currentImage();
    // An image that leaves its rendering mode open becomes a template on a system button; one with
    // an explicit mode keeps it.
    if (image && type_ == ButtonType::system && image->renderingMode() == ImageRenderingMode::automatic) {
        image = image->withRenderingMode(ImageRenderingMode::alwaysTemplate);
    }
    const Size oldImage = imageView_->image() ? imageView_->image()->size() : Size{};
    // The images are compared by size, raster address and rendering mode rather than by pointer,
    // because the template made above may be a new object on each call. The null tests come first,
    // which keeps the dereferences after them valid.
    if (!image || !imageView_->image() || image->size() != oldImage ||
        &image->raster() != &imageView_->image()->raster() ||
        image->renderingMode() != imageView_->image()->renderingMode()) {
        imageView_->setImage(image);
    }
    imageView_->setHidden(!image);
    // The image fades on every press of a system button, even when it has an image set for
    // highlighted, unlike the title colour.
    imageView_->setAlpha(type_ == ButtonType::system && isHighlighted() ? systemHighlightAlpha : 1.0);
    setNeedsLayout();
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
}

void Button::stateDidChange() {
    updateContent();
}

void Button::tintColorDidChange() {
    // A custom button's title colour does not depend on the tint, so there is nothing to refresh.
    if (type_ == ButtonType::system) {
        titleLabel_->setTextColor(currentTitleColor());
    }
}

Size Button::contentSize(Size /*limit*/) const {
    Size image;
    if (const auto current = currentImage()) {
        image = current->size();
    }
    Size title;
    // A hidden label takes no room, so a button without a title is measured by its image alone.
    if (!titleLabel_->isHidden()) {
        title = titleLabel_->intrinsicContentSize();
    }
    return {image.width + title.width, std::max(image.height, title.height)};
}

// A 20 x 20 image beside a 50 x 18 title gives 70 x 20. Insets adding 20 across and 10 down make
// it 90 x 30, and a 100 x 24 background then widens it to 100 x 30.
Size Button::intrinsicContentSize() const {
    const Size content = contentSize({});
    Size size{content.width + contentInsets_.horizontal(), content.height + contentInsets_.vertical()};
    if (const auto background = currentBackgroundImage()) {
        size.width = std::max(size.width, background->size().width);
        size.height = std::max(size.height, background->size().height);
    }
    return size;
}

// The offered size is ignored: the title is not wrapped or shortened to fit it.
Size Button::sizeThatFits(Size /*size*/) const {
    return intrinsicContentSize();
}

namespace {

// Both rects are in the coordinates of the content rect, before the title's and the image's own
// insets.
struct Placement {
    Rect image;
    Rect title;
};

} // namespace

static Placement place(const Rect& content, Size image, Size title, ContentHorizontalAlignment horizontal,
                       ContentVerticalAlignment vertical) {
    Placement p;
    const bool fill = horizontal == ContentHorizontalAlignment::fill;
    // The title gives way, not the image: in a width of 100, an image of 30 leaves a title of 90
    // only 70. If the image alone is too wide, the title gets 0 and the image keeps its width. The
    // title width must not be negative, since clamp needs its bounds in order.
    double titleWidth = std::clamp(content.width() - image.width, 0.0, title.width);
    if (fill && title.width > 0) {
        titleWidth = std::max(0.0, content.width() - image.width);
    }
    double imageWidth = image.width;
    // With fill, the title takes all the width beside the image; without a title, the image is
    // stretched across instead.
    if (fill && title.width <= 0) {
        imageWidth = content.width();
    }
    const double total = imageWidth + titleWidth;
    // Image and title are centred as one block: widths 30 and 40 in a content width of 100 start
    // at 15, with the title at 45.
    double x = content.midX() - total / 2;
    if (horizontal == ContentHorizontalAlignment::left || fill) {
        x = content.minX();
    } else if (horizontal == ContentHorizontalAlignment::right) {
        x = content.maxX() - total;
    }
    const auto y = [&](double height) {
        switch (vertical) {
        case ContentVerticalAlignment::top:
        case ContentVerticalAlignment::fill:
            return content.minY();
        case ContentVerticalAlignment::bottom:
            return content.maxY() - height;
        case ContentVerticalAlignment::center:
            break;
        }
        return content.midY() - height / 2;
    };
    const double imageHeight = vertical == ContentVerticalAlignment::fill ? content.height() : image.height;
    const double titleHeight = vertical == ContentVerticalAlignment::fill ? content.height() : title.height;
    p.image = Rect::make(x, y(imageHeight), imageWidth, imageHeight);
    p.title = Rect::make(x + imageWidth, y(titleHeight), titleWidth, titleHeight);
    return p;
}

// The content insets shrink the area before placing, and the title insets apply to the result, so
// they leave the image where it is. imageRect works the same way with its own insets.
Rect Button::titleRect(const Rect& bounds) const {
    const Size image = currentImage() ? currentImage()->size() : Size{};
    const Size title = titleLabel_->isHidden() ? Size{} : titleLabel_->intrinsicContentSize();
    return place(bounds.inset(contentInsets_), image, title, horizontal_, vertical_)
        .title.inset(titleInsets_);
}

Rect Button::imageRect(const Rect& bounds) const {
    const Size image = currentImage() ? currentImage()->size() : Size{};
    const Size title = titleLabel_->isHidden() ? Size{} : titleLabel_->intrinsicContentSize();
    return place(bounds.inset(contentInsets_), image, title, horizontal_, vertical_)
        .image.inset(imageInsets_);
}

void Button::layoutSubviews() {
    imageView_->setFrame(imageRect(bounds()));
    titleLabel_->setFrame(titleRect(bounds()));
}

// The background fills the whole bounds, outside the content insets too. Since it is painted here,
// updateContent has to ask for a redraw and not only for layout.
void Button::draw(Canvas& canvas, const Rect& bounds) const {
    if (const auto background = currentBackgroundImage()) {
        background->draw(canvas, bounds, tintColor());
    }
}

// The shadow follows the background image; without one, nothing is drawn and the answer is false.
bool Button::drawShadowShape(Canvas& canvas, const Rect& bounds, const Color& color, double blur) const {
    const auto background = currentBackgroundImage();
    if (!background) {
        return false;
    }
    background->drawShadow(canvas, bounds, blur, color);
    return true;
}

} // namespace ui
