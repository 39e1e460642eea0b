// Frame cost of a busy phone screen drawn headless in software: about 300 views of images, text,
// transforms and translucency, at 2× and 3× pixel density.
#include "Platform/Core/Device.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/Window.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <string>

namespace {

using namespace ui;

// Builds one crowded view tree and times drawing it into an offscreen target. BusyScreen owns the
// run loop, the window and the view count, and its constructor finishes the layout before any
// frame is drawn. renderFrames draws one untimed frame, then times repeated frames of that same
// screen, either at rest or with the panel shifted. The first-frame benchmark instead builds
// screen and target anew in each iteration. Each frame runs in the order beginFrame, render,
// endFrame, flush.
std::shared_ptr<const Image> icon(const std::string& colour) {
    return Image::fromSvg(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48">
        <circle cx="24" cy="24" r="20" fill=")svg" +
                          colour + R"svg("/>
        <path d="M24 8 L36 30 L12 30 Z" fill="#ffffff" opacity="0.8"/></svg>)svg");
}

std::shared_ptr<const Image> backdrop() {
    return Image::fromSvg(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="390" height="844">
        <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#96c6d0"/><stop offset="1" stop-color="#3e8999"/></linearGradient></defs>
        <rect width="390" height="844" fill="url(#g)"/>
        <circle cx="80" cy="700" r="120" fill="#ffffff" opacity="0.2"/></svg>)svg");
}

// A board-like screen: backdrop, 8 × 10 cells with a tile and a turned icon, 20 labels, 10 buttons
// and a translucent panel on top. 301 views in all.
struct BusyScreen {
    // Must stay declared before window: members initialise in declaration order, and the window's
    // initialiser takes this loop.
    std::shared_ptr<platform::RunLoop> loop = platform::RunLoop::makeManual();
    std::shared_ptr<Window> window = std::make_shared<Window>(platform::DeviceProfile::phone(), loop);
    std::shared_ptr<View> moving;
    int views = 0;

    // Returns the concrete type it was given, so callers can go on to setFont or setTransform, and
    // counts the view in the same step as attaching it.
    template <class T>
    std::shared_ptr<T> add(View& parent, std::shared_ptr<T> view) {
        parent.addSubview(view);
        ++views;
        return view;
    }

    BusyScreen() {
        auto background = add(*window, std::make_shared<ImageView>(backdrop()));
        background->setFrame(window->bounds());
        // One tile image is shared by all 80 cells. The 12-point insets equal the corner radius,
        // so of the 41 points a middle of 41 - 24 = 17 lies between the corners.
        const auto tile =
            Image::rounded(Color::white(1, 0.35), {41, 41}, {12, 12})->resizable(EdgeInsets::all(12));
        const std::string colours[] = {"#f26a45", "#0c7674", "#8372bf"};
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                auto cell = add(*window,
                                std::make_shared<View>(Rect::make(15 + column * 45, 120 + row * 45, 42, 42)));
                auto back = add(*cell, std::make_shared<ImageView>(tile));
                back->setFrame(cell->bounds());
                // Colour repeats every 3 steps and rotation every 4, so the pairs repeat every 12.
                // Row 2, column 3 gives 5: colour index 2 and one quarter turn.
                auto glyph = add(*cell, std::make_shared<ImageView>(icon(colours[(row + column) % 3])));
                glyph->setFrame(Rect::make(5, 5, 32, 32));
                glyph->setTransform(AffineTransform::rotation((row + column) % 4 * std::numbers::pi / 2));
                // Picks cell numbers 0, 7, 14 up to 77, so 12 of the 80 cells are translucent.
                if ((row * 8 + column) % 7 == 0) {
                    cell->setAlpha(0.6);
                }
            }
        }
        for (int i = 0; i < 20; ++i) {
            auto label = add(*window, std::make_shared<Label>("Level " + std::to_string(i + 1)));
            // Two faces and the sizes 14, 15 and 16 give six font combinations across the 20
            // labels.
            label->setFont(Font::named(i % 2 ? "Montserrat-Bold" : "Montserrat-SemiBold", 14 + i % 3));
            label->setTextColor(Color::rgb255(0, 12, 36));
            label->setFrame(Rect::make(10 + (i % 4) * 95, 590 + (i / 4) * 24, 90, 22));
        }
        const auto fill =
            Image::rounded(Color::rgb255(234, 102, 63), {41, 41}, {20, 20})->resizable(EdgeInsets::all(20));
        for (int i = 0; i < 10; ++i) {
            auto button =
                add(*window,
                    std::make_shared<Button>(ButtonType::custom,
                                             Rect::make(20 + (i % 2) * 180, 720 + (i / 2) * 22, 170, 20)));
            button->setBackgroundImage(fill);
            button->setTitle("NEXT");
            button->titleLabel()->setFont(Font::named("Montserrat-ExtraBold", 12));
            // add counted only the button itself, so these two bring each button to three.
            views += 2; // title label and image view
        }
        auto panel = add(*window, std::make_shared<View>(Rect::make(40, 40, 310, 60)));
        panel->setBackgroundColor(Color::white(1, 1));
        panel->layer().setCornerRadius(16);
        panel->setAlpha(0.85);
        auto title = add(*panel, std::make_shared<Label>("PELLWYN"));
        title->setFont(Font::named("Montserrat-ExtraBold", 24));
        title->setTextAlignment(TextAlignment::center);
        title->setFrame(panel->bounds());
        // Kept so that renderFrames can move the panel after construction.
        moving = panel;
        // Laying out here keeps the first layout out of the timed loop of renderFrames, while the
        // first-frame benchmark does include it.
        window->layoutIfNeeded();
    }
};

void renderFrames(benchmark::State& state, bool moveSomething) {
    const double scale = static_cast<double>(state.range(0));
    BusyScreen screen;
    OffscreenTarget target(screen.window->bounds().size, scale);
    auto& canvas = target.canvas();
    // The first frame rasterises every image and text run; frames after it draw from the caches.
    canvas.beginFrame(Color::black(), Color::black());
    screen.window->render(canvas);
    canvas.endFrame();
    target.flush();
    int frame = 0;
    for (auto _ : state) {
        if (moveSomething) {
            // The panel's frame centres it at (195, 70), so frame 0 leaves it in place. The x then
            // runs up to 214 and drops back to 195 every 20 frames.
            screen.moving->setCenter({195.0 + frame % 20, 70});
        }
        screen.window->prepareFrame();
        canvas.beginFrame(Color::black(), Color::black());
        screen.window->render(canvas);
        canvas.endFrame();
        target.flush();
        ++frame;
    }
    // Set after the loop, so reporting the count costs no measured time.
    state.counters["views"] = screen.views;
}

void BM_RenderBusyScreen(benchmark::State& state) {
    renderFrames(state, false);
}
BENCHMARK(BM_RenderBusyScreen)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RenderBusyScreenWithAMovingPanel(benchmark::State& state) {
    renderFrames(state, true);
}
BENCHMARK(BM_RenderBusyScreenWithAMovingPanel)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_FirstFrameOfABusyScreen(benchmark::State& state) {
    const double scale = static_cast<double>(state.range(0));
    for (auto _ : state) {
        // Construction, layout, drawing and the destruction of both objects at the end of the body
        // all fall within the measured time.
        BusyScreen screen;
        OffscreenTarget target(screen.window->bounds().size, scale);
        target.canvas().beginFrame(Color::black(), Color::black());
        screen.window->render(target.canvas());
        target.canvas().endFrame();
        target.flush();
    }
}
BENCHMARK(BM_FirstFrameOfABusyScreen)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
