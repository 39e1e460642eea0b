/*
 * Picks which of two images to show, the plain or the highlighted one, and derives the view's
 * sizes, drawing, extent and shadow from that choice. shown() makes the choice and imageRect()
 * places the result by the content mode, so what is drawn and what is reported as covered stay in
 * step. A change of the plain image keeps the former one, which draw() blends out while the layer
 * reports a running transition.
 */
#include "Platform/UI/ImageView.hpp"

namespace ui {

ImageView::ImageView(std::shared_ptr<const Image> image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    if (image_) {
        setFrame({{0, 0}, image_->size()});
    }
}

void ImageView::setImage(std::shared_ptr<const Image> image) {
    // Pointers are compared, not pixels. Without this return, setting the same image again would
    // make it its own predecessor and lose the one to fade from.
    if (image == image_) {
        return;
    }
    // Taken before the move below, which leaves image_ null.
    const Size old = image_ ? image_->size() : Size{};
    previousImage_ = std::move(image_);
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
    const Image* image = shown();
    const auto fade = layer().transitionProgress();
    // A fade belongs to the plain image, so a highlighted image in its place is drawn at full
    // strength.
    if (!fade || image != image_.get()) {
        if (image) {
            drawImage(canvas, *image, bounds);
        }
        return;
    }
    // Each image in its share, so every part of the old one fades out and every part of the new one in.
    if (previousImage_) {
        CanvasStateSaver saver(canvas);
        // At progress 0.25 the old image has alpha 0.75 and the new one 0.25; the saver keeps the
        // two factors from multiplying.
        canvas.multiplyAlpha(1 - *fade);
        drawImage(canvas, *previousImage_, bounds);
    }
    if (image) {
        CanvasStateSaver saver(canvas);
        canvas.multiplyAlpha(*fade);
        drawImage(canvas, *image, bounds);
    }
}

Rect ImageView::drawnExtent(const Rect& bounds) const {
    // A filling or centred image may reach past the bounds, the image it fades from as well.
    Rect extent = bounds;
    for (const Image* image : {shown(), previousImage_.get()}) {
        if (image) {
            extent = extent.united(imageRect(*image, bounds));
        }
    }
    return extent;
}

void ImageView::drawImage(Canvas& canvas, const Image& image, const Rect& bounds) const {
    image.draw(canvas, imageRect(image, bounds), tintColor());
}

bool ImageView::drawShadowShape(Canvas& canvas, const Rect& bounds, const Color& color, double blur) const {
    const Image* image = shown();
    if (!image) {
        // Tells the layer that no shape was added to its shadow.
        return false;
    }
    image->drawShadow(canvas, imageRect(*image, bounds), blur, color);
    return true;
}

} // namespace ui
