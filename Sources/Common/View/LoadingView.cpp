/*
 * Builds the overlay in two steps: a static helper makes the loader with its fixed size, then the
 * constructor starts it, adds it and centres it.
 */
#include "Sources/Common/View/LoadingView.hpp"

#include "Sources/Common/Extensions/External/VectorAnimationViewFactory.hpp"

namespace pellwyn {

LoadingView::LoadingView(const ui::Rect& frame, const platform::Bundle& bundle)
    : ui::View(frame), loadingView_(makeLoader(bundle)) {
    setBackgroundColor(ui::Color::black().withAlpha(0.5));
    loadingView_->play();
    addSubview(loadingView_);
    // Only the centre is pinned, as `makeLoader` has fixed the size. The loader must already be a
    // subview, so that both sides share an ancestor.
    ui::LayoutConstraint::activate({
        loadingView_->anchors().centerX == anchors().centerX,
        loadingView_->anchors().centerY == anchors().centerY,
    });
}

std::shared_ptr<ui::VectorAnimationView> LoadingView::makeLoader(const platform::Bundle& bundle) {
    auto loader =
        makeVectorAnimationView(bundle.path("bug_loader", "json"), ui::VectorAnimationLoopMode::playOnce);
    loader->setContentMode(ui::ContentMode::scaleAspectFit);
    // Replaces the play-once mode passed to the factory, which would end the animation after one
    // run.
    loader->setLoopMode(ui::VectorAnimationLoopMode::loop);
    loader->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        loader->anchors().width == loaderSide,
        loader->anchors().height == loaderSide,
    });
    return loader;
}

} // namespace pellwyn
