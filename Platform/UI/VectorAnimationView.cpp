/*
 * Turns time on the window's clock into progress, progress into a frame number, and that frame
 * into a raster drawn through the canvas. play() and didMoveToWindow() begin a stretch in
 * startFrames(), which notes the progress and time it began at; step() works out each later
 * position from those two. show() stores the position and marks the layer only when the frame
 * differs. Play, pause, stop, seeking and replacing the animation first go through endPlayback(),
 * which lets the old completion hear false before anything else changes.
 */
#include "Platform/UI/VectorAnimationView.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <cmath>

namespace ui {

std::uint64_t VectorAnimationView::FrameSource::rasterKey() const {
    return animation ? animation->identity() + frame : 0;
}

std::shared_ptr<const Bitmap> VectorAnimationView::FrameSource::rasterize(int pixelWidth,
                                                                          int pixelHeight) const {
    if (!animation || pixelWidth <= 0 || pixelHeight <= 0) {
        return nullptr;
    }
    // A use count above one means a caller still holds the last frame; drawing into it would
    // change the pixels under them, so they keep it and a new bitmap is made.
    if (!scratch_ || scratch_.use_count() > 1 || scratch_->width() != pixelWidth ||
        scratch_->height() != pixelHeight) {
        scratch_ = std::make_shared<Bitmap>(pixelWidth, pixelHeight);
    }
    animation->render(frame, *scratch_);
    return scratch_;
}

VectorAnimationView::VectorAnimationView(std::shared_ptr<VectorAnimation> animation) {
    // hitTest() passes over a view with interaction off, so touches reach what lies behind it.
    setUserInteractionEnabled(false);
    setAnimation(std::move(animation));
}

VectorAnimationView::~VectorAnimationView() = default;

std::shared_ptr<VectorAnimationView> VectorAnimationView::fromFile(const std::filesystem::path& path,
                                                                   VectorAnimationCache& cache) {
    std::string error;
    auto animation = cache.animation(path, &error);
    if (!animation) {
        platform::Diagnostics::report("Vector animation could not be loaded", error);
    }
    return std::make_shared<VectorAnimationView>(std::move(animation));
}

void VectorAnimationView::setAnimation(std::shared_ptr<VectorAnimation> animation) {
    if (animation == animation_) {
        return;
    }
    const Size old = animation_ ? animation_->size() : Size{};
    endPlayback(false);
    animation_ = std::move(animation);
    source_.animation = animation_;
    show(0);
    if ((animation_ ? animation_->size() : Size{}) != old) {
        invalidateIntrinsicContentSize();
    }
    // show(0) marks nothing when the old animation also stood at frame 0, yet the picture has
    // changed.
    setNeedsDisplay();
}

void VectorAnimationView::play(Completion completion) {
    endPlayback(false);
    if (!animation_) {
        if (completion) {
            completion(false);
        }
        return;
    }
    completion_ = std::move(completion);
    playing_ = true;
    if (progress_ >= 1) {
        show(0);
    }
    startFrames();
}

void VectorAnimationView::pause() {
    endPlayback(false);
}

void VectorAnimationView::stop() {
    endPlayback(false);
    show(0);
}

void VectorAnimationView::setCurrentProgress(double progress) {
    endPlayback(false);
    show(progress);
}

std::size_t VectorAnimationView::currentFrame() const {
    return source_.frame;
}

void VectorAnimationView::show(double progress) {
    // std::clamp would let NaN through, so NaN and the infinities become 0; 1.7 becomes 1.
    progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    const std::size_t frame = animation_ ? animation_->frameAt(progress_) : 0;
    if (frame != source_.frame) {
        source_.frame = frame;
        // A film looping over a still screen redraws only where it shows.
        layer().setContentNeedsDisplay();
    }
}

void VectorAnimationView::startFrames() {
    frameObserver_.reset();
    Window* shown = window();
    if (!playing_ || !shown) {
        return;
    }
    playFrom_ = progress_;
    playStart_ = shown->now();
    // Weak, so that the callback does not keep the view alive.
    std::weak_ptr<View> weak = weak_from_this();
    frameObserver_ = shown->addFrameCallback([weak](double now) {
        if (auto self = weak.lock()) {
            static_cast<VectorAnimationView&>(*self).step(now);
        }
    });
}

void VectorAnimationView::step(double now) {
    if (!playing_ || !animation_) {
        frameObserver_.reset();
        return;
    }
    const double duration = animation_->duration();
    // With playFrom_ 0.25, playStart_ 10 and a duration of 2, now 13 gives 1.75: a loop shows
    // 0.75, a single play shows 1 and ends.
    double progress = duration > 0 ? playFrom_ + (now - playStart_) / duration : 1;
    if (loopMode_ == VectorAnimationLoopMode::loop) {
        if (duration <= 0) {
            // A single frame has nothing to loop over.
            show(0);
            frameObserver_.reset();
            return;
        }
        show(progress - std::floor(progress));
        return;
    }
    if (progress < 1) {
        show(progress);
        return;
    }
    show(1);
    endPlayback(true);
}

void VectorAnimationView::endPlayback(bool finished) {
    frameObserver_.reset();
    if (!playing_) {
        return;
    }
    // Cleared before the completion runs, so a nested call returns early and the completion is
    // told once.
    playing_ = false;
    // The completion may start the next playback; it is taken first.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) {
        // Held because the completion may drop the last outside reference to the view.
        auto self = weak_from_this().lock();
        completion(finished);
    }
}

void VectorAnimationView::didMoveToWindow() {
    View::didMoveToWindow();
    // Playback runs only on a window's frames: out of one it holds its frame, and goes on when shown.
    startFrames();
}

Size VectorAnimationView::intrinsicContentSize() const {
    if (!animation_) {
        return {noIntrinsicMetric, noIntrinsicMetric};
    }
    return animation_->size();
}

// The content mode may place the picture beyond the bounds, so both areas are covered.
Rect VectorAnimationView::drawnExtent(const Rect& bounds) const {
    return animation_ ? bounds.united(contentRect(contentMode(), animation_->size(), bounds)) : bounds;
}

void VectorAnimationView::draw(Canvas& canvas, const Rect& bounds) const {
    if (!animation_) {
        return;
    }
    const Rect content = contentRect(contentMode(), animation_->size(), bounds);
    ImageDrawOptions options;
    // Frames that pass by are not worth keeping, but a loop shows the same ones again and again: drawn once,
    // they are kept unless that would take much memory.
    constexpr double keptLoopBytes = 4 << 20;
    const Size ppp = canvas.pixelsPerPoint();
    // At 100 by 100 points and 2 pixels per point a frame takes 160,000 bytes: a loop of 26 frames
    // fits the limit, one of 27 does not and is drawn as transient.
    const double loopBytes = content.width() * ppp.width * content.height() * ppp.height * 4 *
                             static_cast<double>(animation_->frameCount());
    options.transient =
        playing_ && !(loopMode_ == VectorAnimationLoopMode::loop && loopBytes <= keptLoopBytes);
    canvas.drawRaster(source_, content, std::nullopt, options);
}

} // namespace ui
