// A view that shows an image, fitted by its content mode; templates take the tint colour. While a fade
// transition runs on its layer, the image before the last change gives way to the current one.
#pragma once

#include "Platform/UI/Image.hpp"
#include "Platform/UI/View.hpp"

namespace ui {

class ImageView : public View {
public:
    // Takes no touches unless told to.
    explicit ImageView(std::shared_ptr<const Image> image = nullptr);

    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image);
    const std::shared_ptr<const Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<const Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // The image's size.
    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;

    void draw(Canvas& canvas, const Rect& bounds) const override;
    Rect drawnExtent(const Rect& bounds) const override;
    bool drawShadowShape(Canvas& canvas, const Rect& bounds, const Color& color, double blur) const override;

private:
    const Image* shown() const;
    Rect imageRect(const Image& image, const Rect& bounds) const;

    void drawImage(Canvas& canvas, const Image& image, const Rect& bounds) const;

    std::shared_ptr<const Image> image_;
    // The image before the last change, for fade transitions.
    std::shared_ptr<const Image> previousImage_;
    std::shared_ptr<const Image> highlightedImage_;
    bool highlighted_ = false;
};

} // namespace ui
