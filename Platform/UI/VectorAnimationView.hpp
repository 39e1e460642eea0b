// A view that shows a JSON vector animation: played once or in a loop on the window's clock, or held
// still at a progress; fitted by its content mode. Without an animation it shows nothing.
#pragma once

#include "Platform/Render/RasterSource.hpp"
#include "Platform/UI/VectorAnimation.hpp"
#include "Platform/UI/VectorAnimationCache.hpp"
#include "Platform/UI/View.hpp"
#include "Platform/UI/Window.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace ui {

enum class VectorAnimationLoopMode { playOnce, loop };

class VectorAnimationView : public View {
public:
    // Told whether the animation ran to its end (false: stopped, paused, replaced or never started).
    using Completion = std::function<void(bool finished)>;

    explicit VectorAnimationView(std::shared_ptr<VectorAnimation> animation = nullptr);
    ~VectorAnimationView() override;
    // From a file through the cache; a missing or broken file gives an empty view and a soft report.
    static std::shared_ptr<VectorAnimationView>
    fromFile(const std::filesystem::path& path, VectorAnimationCache& cache = VectorAnimationCache::shared());

    const std::shared_ptr<VectorAnimation>& animation() const { return animation_; }
    // A new animation stops the old one and shows its first frame.
    void setAnimation(std::shared_ptr<VectorAnimation> animation);

    VectorAnimationLoopMode loopMode() const { return loopMode_; }
    void setLoopMode(VectorAnimationLoopMode mode) { loopMode_ = mode; }

    // Plays from where it stands (from the start once it has played to the end). Out of a window it waits
    // there and plays once shown. Without an animation the completion hears `false` at once.
    void play(Completion completion = {});
    // Holds the current frame.
    void pause();
    // Back to the first frame.
    void stop();
    bool isAnimationPlaying() const { return playing_; }

    // 0 is the first frame, 1 the last; setting it holds that frame still.
    double currentProgress() const { return progress_; }
    void setCurrentProgress(double progress);
    std::size_t currentFrame() const;

    // The animation's own size.
    Size intrinsicContentSize() const override;
    void draw(Canvas& canvas, const Rect& bounds) const override;
    Rect drawnExtent(const Rect& bounds) const override;

protected:
    void didMoveToWindow() override;

private:
    class FrameSource : public RasterSource {
    public:
        std::shared_ptr<VectorAnimation> animation;
        std::size_t frame = 0;
        std::uint64_t rasterKey() const override;
        std::shared_ptr<const Bitmap> rasterize(int pixelWidth, int pixelHeight) const override;

    private:
        // Frames are drawn again and again at one size: the pixels are reused when nobody holds them.
        mutable std::shared_ptr<Bitmap> scratch_;
    };

    void show(double progress);
    void startFrames();
    void step(double now);
    // Ends the current playback, telling its completion whether it finished.
    void endPlayback(bool finished);

    std::shared_ptr<VectorAnimation> animation_;
    VectorAnimationLoopMode loopMode_ = VectorAnimationLoopMode::playOnce;
    double progress_ = 0;
    bool playing_ = false;
    Completion completion_;
    // Where the running stretch of playback began, in progress and on the window's clock.
    double playFrom_ = 0;
    double playStart_ = 0;
    Window::FrameObserver frameObserver_;
    FrameSource source_;
};

} // namespace ui
