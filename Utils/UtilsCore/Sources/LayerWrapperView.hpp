// A view hosting one bare layer so that it takes part in view layout: each layout pass can fill the layer
// to the view's bounds, centre it, and call back the owner. It takes no touches.
#pragma once

#include "Platform/UI/Layer.hpp"
#include "Platform/UI/View.hpp"

#include <concepts>
#include <functional>
#include <memory>

namespace pellwyn {

template <std::derived_from<ui::Layer> L>
class LayerWrapperView : public ui::View {
public:
    // Starts with the layer's frame and hosts it as a sublayer of its own layer.
    LayerWrapperView(std::shared_ptr<L> wrapped, bool filles, bool centers)
        : ui::View(wrapped ? wrapped->frame() : ui::Rect{}), filles(filles), centers(centers),
          wrapped_(wrapped ? std::move(wrapped) : std::make_shared<L>()) {
        layer().addSublayer(wrapped_);
        setUserInteractionEnabled(false);
    }
    // A new layer that fills the view and is centred in it.
    LayerWrapperView() : LayerWrapperView(std::make_shared<L>(), true, true) {}

    const std::shared_ptr<L>& wrapped() const { return wrapped_; }

    // The flags and the callback take effect at the next layout pass. The callback runs last and may move
    // the layer further; it is held strongly, so it should reach the view through its argument.
    std::function<void(LayerWrapperView&)> onLayout;
    // Each pass sets the layer's frame to the view's bounds.
    bool filles;
    // Each pass puts the layer's position at the centre of the view's bounds.
    bool centers;

protected:
    void layoutSubviews() override {
        ui::View::layoutSubviews();
        const ui::Rect area = bounds();
        if (centers) {
            wrapped_->setPosition(area.center());
        }
        if (filles) {
            wrapped_->setFrame(area);
        }
        if (onLayout) {
            onLayout(*this);
        }
    }

private:
    std::shared_ptr<L> wrapped_;
};

} // namespace pellwyn
