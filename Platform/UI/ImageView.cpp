#include "Platform/UI/ImageView.hpp"

namespace ui {

ImageView::ImageView(std::shared_ptr<const Image> image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    if (image_) {
        setFrame({{0, 0}, image_->size()});
    }
}

void ImageView::setImage(std::shared_ptr<const Image> image) {
    if (image == image_) {
        return;
    }
    const Size old = image_ ? image_->size() : Size{};
    image_ = std::move(image);
    setNeedsDisplay();
    if ((image_ ? image_->size() : Size{}) != old) {
        invalidateIntrinsicContentSize();
    }
}

void ImageView::setHighlightedImage(std::shared_ptr<const Image> image) {
    if (image == highlightedImage_) {
        return;
    }
    highlightedImage_ = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    highlighted_ = highlighted;
    setNeedsDisplay();
}

const Image* ImageView::shown() const {
    if (highlighted_ && highlightedImage_) {
        return highlightedImage_.get();
    }
    return image_.get();
}

Size ImageView::intrinsicContentSize() const {
    if (const Image* image = shown()) {
        return image->size();
    }
    return {noIntrinsicMetric, noIntrinsicMetric};
}

Size ImageView::sizeThatFits(Size /*size*/) const {
    const Image* image = shown();
    return image ? image->size() : Size{};
}

Rect ImageView::imageRect(const Image& image, const Rect& bounds) const {
    return contentRect(contentMode(), image.size(), bounds);
}

void ImageView::draw(Canvas& canvas, const Rect& bounds) const {
    if (const Image* image = shown()) {
        image->draw(canvas, imageRect(*image, bounds), tintColor());
    }
}

bool ImageView::drawShadowShape(Canvas& canvas, const Rect& bounds, const Color& color, double blur) const {
    const Image* image = shown();
    if (!image) {
        return false;
    }
    image->drawShadow(canvas, imageRect(*image, bounds), blur, color);
    return true;
}

} // namespace ui
