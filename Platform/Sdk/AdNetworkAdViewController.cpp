/*
 * Draws one playing ad full screen and turns touches into calls on its playback. The playback owns
 * the clock, the time left and the ending; the screen reads them afresh and keeps no time of its
 * own. viewDidLoad() builds the views, viewDidAppear() starts the playback and hooks update() to
 * the window's frames, and viewWillDisappear() lets go of that hook. Each update() rewrites the
 * countdown and asks for a redraw and a layout, and the layout is where the progress bar gets its
 * length.
 */
#include "Platform/Sdk/AdNetworkAdViewController.hpp"

#include "Platform/Render/Canvas.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/GestureRecognizer.hpp"
#include "Platform/UI/Label.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sdk {

namespace {

const ui::Color background = ui::Color::rgb255(14, 17, 22);
const ui::Color videoBase = ui::Color::rgb255(27, 42, 73);
const ui::Color accent = ui::Color::rgb255(255, 196, 0);

// The "footage": soft coloured shapes drifting while the ad plays, drawn from the playback's time.
class VideoView final : public ui::View {
public:
    explicit VideoView(std::shared_ptr<AdNetworkPlayback> playback) : playback_(std::move(playback)) {
        // The shapes drift partly past the edges, so drawing is cut at the view's bounds.
        setClipsToBounds(true);
    }

    void draw(ui::Canvas& canvas, const ui::Rect& bounds) const override {
        canvas.fillRect(bounds, videoBase);
        // Seconds played: 0 before the start, and the full length once the ad has ended, since
        // remaining() is then 0. Positions depend on this alone, so nothing is carried from frame
        // to frame.
        const double time = playback_->ad().length - playback_->remaining();
        struct Blob {
            ui::Color color;
            double speedX, speedY, phase, size;
        };
        static const std::array<Blob, 5> blobs{{
            {ui::Color::rgb255(0, 184, 169, 0.55), 0.31, 0.23, 0.0, 0.55},
            {ui::Color::rgb255(248, 111, 90, 0.5), 0.19, 0.37, 1.7, 0.45},
            {ui::Color::rgb255(255, 196, 0, 0.45), 0.27, 0.17, 3.1, 0.35},
            {ui::Color::rgb255(143, 98, 255, 0.5), 0.13, 0.29, 4.4, 0.6},
            {ui::Color::rgb255(80, 160, 255, 0.45), 0.23, 0.11, 5.6, 0.4},
        }};
        // Sizes follow the shorter side in either orientation: with 400 points, a factor of 0.55
        // gives a shape 220 across.
        const double side = std::min(bounds.size.width, bounds.size.height);
        for (const auto& blob : blobs) {
            const double size = side * blob.size;
            // The centre swings between 0.12 and 0.88 of the width (0.5 ± 0.38). At time 0 the
            // first shape is at half the width, as sin 0 is 0, and at 0.88 of the height, as cos 0
            // is 1.
            const double x = bounds.origin.x +
                             bounds.size.width * (0.5 + 0.38 * std::sin(time * blob.speedX * 2 + blob.phase));
            const double y =
                bounds.origin.y +
                bounds.size.height * (0.5 + 0.38 * std::cos(time * blob.speedY * 2 + blob.phase * 0.7));
            // A corner radius of half the side turns the square into a circle.
            canvas.fillBlurredRoundedRect(ui::Rect::make(x - size / 2, y - size / 2, size, size), size / 2,
                                          size * 0.25, blob.color);
        }
    }

private:
    std::shared_ptr<AdNetworkPlayback> playback_;
};

std::shared_ptr<ui::Label> makeLabel(double size, ui::FontWeight weight, ui::Color color) {
    auto label = std::make_shared<ui::Label>();
    label->setFont(ui::Font::system(size, weight));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::center);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

AdNetworkAdViewController::AdNetworkAdViewController(std::shared_ptr<AdNetworkPlayback> playback)
    : playback_(std::move(playback)) {
    setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
}

// Seconds are rounded up, so 14.2 seconds left still reads "15".
std::string AdNetworkAdViewController::countdownText() const {
    return playback_->hasEnded() ? std::string() : std::to_string(playback_->secondsLeft());
}

std::shared_ptr<ui::View> AdNetworkAdViewController::loadView() {
    auto root = ViewController::loadView();
    root->setBackgroundColor(background);
    return root;
}

// Subviews are added back to front, footage first and close button last. Their final frames are
// left to viewDidLayoutSubviews(), which follows the view's bounds and safe area.
void AdNetworkAdViewController::viewDidLoad() {
    const auto& root = view();
    const bool rewarded = playback_->ad().type == AdNetworkAdType::rewardedVideo;

    videoView_ = std::make_shared<VideoView>(playback_);
    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        [weak = std::weak_ptr<AdNetworkPlayback>(playback_)](ui::GestureRecognizer& recognizer) {
            // The weak reference leaves ownership of the playback to the screen. click() itself
            // ignores taps after the ad has ended.
            auto playback = weak.lock();
            if (playback && recognizer.state() == ui::GestureRecognizerState::recognized) {
                playback->click();
            }
        });
    videoView_->addGestureRecognizer(tap);
    root->addSubview(videoView_);

    kindLabel_ = makeLabel(13, ui::FontWeight::semibold, accent);
    kindLabel_->setText(std::string(playback_->ad().isTest ? "TEST AD · " : "AD · ") +
                        (rewarded ? "REWARDED VIDEO" : "INTERSTITIAL"));
    titleLabel_ = makeLabel(28, ui::FontWeight::bold, ui::Color::whiteColor());
    titleLabel_->setText("Your ad here");
    captionLabel_ = makeLabel(16, ui::FontWeight::regular, ui::Color::white(1, 0.75));
    captionLabel_->setText(rewarded ? "Watch to the end to earn your reward"
                                    : "The game continues in a moment");
    // The texts lie over the footage; with interaction off they do not take the taps meant for the
    // recognizer on it.
    for (const auto& label : {kindLabel_, titleLabel_, captionLabel_}) {
        label->setUserInteractionEnabled(false);
        root->addSubview(label);
    }

    progressTrack_ = std::make_shared<ui::View>();
    progressTrack_->setBackgroundColor(ui::Color::white(1, 0.2));
    progressFill_ = std::make_shared<ui::View>();
    progressFill_->setBackgroundColor(accent);
    progressTrack_->addSubview(progressFill_);
    root->addSubview(progressTrack_);

    countdownBadge_ = std::make_shared<ui::View>(ui::Rect::make(0, 0, 44, 44));
    countdownBadge_->setBackgroundColor(ui::Color::black());
    countdownBadge_->setAlpha(0.85);
    countdownBadge_->layer().setCornerRadius(22);
    countdownBadge_->setUserInteractionEnabled(false);
    countdownLabel_ = makeLabel(18, ui::FontWeight::bold, ui::Color::whiteColor());
    countdownBadge_->addSubview(countdownLabel_);
    root->addSubview(countdownBadge_);

    closeButton_ = std::make_shared<ui::Button>(ui::ButtonType::custom, ui::Rect::make(0, 0, 44, 44));
    closeButton_->setTitle("×");
    closeButton_->setTitleColor(ui::Color::whiteColor());
    closeButton_->titleLabel()->setFont(ui::Font::system(20, ui::FontWeight::semibold));
    closeButton_->setBackgroundColor(ui::Color::rgb255(0, 0, 0, 0.6));
    closeButton_->layer().setCornerRadius(22);
    // close() does nothing once the playback has ended, so a repeated tap cannot produce a second
    // ending.
    closeButton_->addAction(
        [weak = std::weak_ptr<AdNetworkPlayback>(playback_)](ui::Control&) {
            if (auto playback = weak.lock()) {
                playback->close();
            }
        },
        ui::ControlEvent::touchUpInside);
    root->addSubview(closeButton_);

    // Must come after the countdown views are made, because update() writes to them.
    update();
}

// start() takes effect once, so appearing again does not restart the countdown; it only hooks up
// the frames again.
void AdNetworkAdViewController::viewDidAppear(bool) {
    // The countdown runs from the moment the ad is fully on screen.
    playback_->start();
    // Without a window there are no frames to follow, but the playback has already started and
    // counts down all the same.
    auto* window = view()->window();
    if (!window) {
        return;
    }
    // Every frame while the ad plays: the footage moves and the progress bar fills.
    frames_ = window->addFrameCallback([weak = std::weak_ptr<ViewController>(shared_from_this())](double) {
        // shared_from_this() yields the base class, hence the cast back. The weak reference keeps
        // the callback from holding the screen alive.
        if (auto self = std::static_pointer_cast<AdNetworkAdViewController>(weak.lock())) {
            self->update();
        }
    });
}

// Only the screen's refreshing stops here; the playback's own timer runs on until the ad finishes
// or is closed.
void AdNetworkAdViewController::viewWillDisappear(bool) {
    frames_.reset();
}

// Before the view is loaded the labels are still null, so there is nothing to refresh.
void AdNetworkAdViewController::update() {
    if (!isViewLoaded()) {
        return;
    }
    countdownLabel_->setText(countdownText());
    countdownBadge_->setHidden(playback_->hasEnded());
    videoView_->setNeedsDisplay();
    // The progress bar is sized during layout, so it would stand still without this request.
    view()->setNeedsLayout();
}

void AdNetworkAdViewController::viewDidLayoutSubviews() {
    const auto bounds = view()->bounds();
    const auto safe = view()->safeAreaInsets();
    videoView_->setFrame(bounds);

    const double margin = 16;
    const double top = safe.top + 12;
    closeButton_->setFrame(ui::Rect::make(margin, top, 44, 44));
    countdownBadge_->setFrame(ui::Rect::make(bounds.size.width - margin - 44, top, 44, 44));
    countdownLabel_->setFrame(ui::Rect::make(0, 0, 44, 44));

    // The texts keep 32 points free on each side and grow no wider than 480: a width of 375 gives
    // 311 at x = 32, and 1024 gives 480 at x = 272.
    const double width = std::min(bounds.size.width - 2 * 32, 480.0);
    const double x = (bounds.size.width - width) / 2;
    const double middle = bounds.size.height / 2;
    kindLabel_->setFrame(ui::Rect::make(x, middle - 70, width, 20));
    titleLabel_->setFrame(ui::Rect::make(x, middle - 44, width, 40));
    captionLabel_->setFrame(ui::Rect::make(x, middle + 4, width, 48));

    const double barHeight = 4;
    progressTrack_->setFrame(
        ui::Rect::make(0, bounds.size.height - safe.bottom - barHeight, bounds.size.width, barHeight));
    const double length = playback_->ad().length;
    // With 6 of 15 seconds left this is 1 - 0.4 = 0.6, a bar of 225 points in a width of 375. A
    // length of zero counts as complete, which avoids dividing by it.
    const double progress = length > 0 ? std::clamp(1 - playback_->remaining() / length, 0.0, 1.0) : 1.0;
    progressFill_->setFrame(ui::Rect::make(0, 0, bounds.size.width * progress, barHeight));
}

} // namespace sdk
