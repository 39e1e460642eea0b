#include "Platform/Render/OffscreenTarget.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/Label.hpp"
#include "Platform/UI/View.hpp"
#include "Tests/Support/Platform/PixelDifference.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <numbers>

namespace ui {
namespace {

using testing::near;
using testing::TestScreen;

const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1}, white{1, 1, 1, 1};

// Red on top, blue below: which way it is turned shows in the pixels.
std::shared_ptr<const Image> arrow() {
    return Image::fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="40">
        <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
        <rect x="0" y="20" width="20" height="20" fill="#0000ff"/></svg>)");
}

struct RenderFixture : ::testing::Test {
    TestScreen screen;
    void SetUp() override { screen.window().setBackgroundColor(white); }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> view) {
        screen.window().addSubview(view);
        return view;
    }
};

TEST_F(RenderFixture, BackgroundsAlphaAndHiddenViews) {
    auto solid = add(std::make_shared<View>(Rect::make(10, 10, 50, 50)));
    solid->setBackgroundColor(red);
    auto faded = add(std::make_shared<View>(Rect::make(100, 10, 50, 50)));
    faded->setBackgroundColor(blue);
    faded->setAlpha(0.5);
    auto inner = std::make_shared<View>(Rect::make(10, 10, 20, 20));
    inner->setBackgroundColor(green);
    faded->addSubview(inner);
    auto hidden = add(std::make_shared<View>(Rect::make(200, 10, 50, 50)));
    hidden->setBackgroundColor(red);
    hidden->setHidden(true);
    screen.render();

    EXPECT_TRUE(near(screen.pixel({30, 30}), red));
    EXPECT_TRUE(near(screen.pixel({105, 50}), Color{0.5, 0.5, 1, 1}, 0.03));
    // The parent's alpha reaches its subviews.
    EXPECT_TRUE(near(screen.pixel({115, 25}), Color{0.5, 1, 0.5, 1}, 0.03));
    EXPECT_TRUE(near(screen.pixel({220, 30}), white));
}

TEST_F(RenderFixture, RoundedCornersAndBorders) {
    auto card = add(std::make_shared<View>(Rect::make(20, 20, 100, 100)));
    card->setBackgroundColor(blue);
    card->layer().setCornerRadius(30);
    card->layer().setBorderWidth(4);
    card->layer().setBorderColor(red);
    screen.render();
    EXPECT_TRUE(near(screen.pixel({22, 22}), white));
    EXPECT_TRUE(near(screen.pixel({70, 70}), blue));
    EXPECT_TRUE(near(screen.pixel({70, 21}), red));
    EXPECT_TRUE(near(screen.pixel({21, 70}), red));
    // Along the rounded corner the border bends inwards: near the box's corner it is still background.
    EXPECT_TRUE(near(screen.pixel({27, 27}), white, 0.1));
}

TEST_F(RenderFixture, RotatedAndScaledImagesLandWhereTheTransformPutsThem) {
    auto upright = add(std::make_shared<ImageView>(arrow()));
    upright->setFrame(Rect::make(20, 20, 20, 40));
    auto turned = add(std::make_shared<ImageView>(arrow()));
    turned->setFrame(Rect::make(100, 20, 20, 40));
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    auto shrunk = add(std::make_shared<ImageView>(arrow()));
    shrunk->setFrame(Rect::make(200, 20, 20, 40));
    shrunk->setTransform(AffineTransform::scale(0.5));
    screen.render();

    EXPECT_TRUE(near(screen.pixel({30, 25}), red));
    EXPECT_TRUE(near(screen.pixel({30, 55}), blue));
    // A quarter turn clockwise about the centre (110, 40): the top (red) now points right.
    EXPECT_TRUE(near(screen.pixel({125, 40}), red, 0.1));
    EXPECT_TRUE(near(screen.pixel({95, 40}), blue, 0.1));
    EXPECT_TRUE(near(screen.pixel({110, 25}), white));
    // Half size about the centre (210, 40): 10 × 20 from (205, 30).
    EXPECT_TRUE(near(screen.pixel({210, 33}), red));
    EXPECT_TRUE(near(screen.pixel({210, 47}), blue));
    EXPECT_TRUE(near(screen.pixel({210, 25}), white));
}

TEST_F(RenderFixture, ContentModesPlaceTheImage) {
    auto fit = add(std::make_shared<ImageView>(arrow()));
    fit->setFrame(Rect::make(0, 100, 100, 40));
    fit->setContentMode(ContentMode::scaleAspectFit);
    auto fill = add(std::make_shared<ImageView>(arrow()));
    fill->setFrame(Rect::make(200, 100, 100, 40));
    fill->setContentMode(ContentMode::scaleAspectFill);
    fill->setClipsToBounds(true);
    screen.render();
    // Fit: 20 × 40 centred at x 50.
    EXPECT_TRUE(near(screen.pixel({50, 105}), red));
    EXPECT_TRUE(near(screen.pixel({30, 120}), white));
    // Fill: 100 × 200 centred, clipped to the frame: only the middle band (red over blue) shows.
    EXPECT_TRUE(near(screen.pixel({250, 105}), red));
    EXPECT_TRUE(near(screen.pixel({250, 135}), blue));
    EXPECT_TRUE(near(screen.pixel({250, 145}), white));
}

TEST_F(RenderFixture, NineSliceKeepsItsRoundedCornersAtAnySize) {
    auto image = Image::rounded(green, {41, 41}, {20, 20})->resizable(EdgeInsets::all(20));
    auto wide = add(std::make_shared<ImageView>(image));
    wide->setFrame(Rect::make(20, 200, 300, 60));
    screen.render();
    EXPECT_TRUE(near(screen.pixel({21, 201}), white));
    EXPECT_TRUE(near(screen.pixel({319, 259}), white));
    EXPECT_TRUE(near(screen.pixel({21, 230}), green));
    EXPECT_TRUE(near(screen.pixel({170, 201}), green));
    EXPECT_TRUE(near(screen.pixel({170, 230}), green));
    // 20-point corners: 6 points in from both edges lies outside the curve.
    EXPECT_TRUE(near(screen.pixel({25, 205}), white, 0.35));
}

TEST_F(RenderFixture, TemplateImagesTakeTheTint) {
    auto view =
        add(std::make_shared<ImageView>(arrow()->withRenderingMode(ImageRenderingMode::alwaysTemplate)));
    view->setFrame(Rect::make(20, 300, 20, 40));
    view->setTintColor(green);
    screen.render();
    EXPECT_TRUE(near(screen.pixel({30, 305}), green));
    EXPECT_TRUE(near(screen.pixel({30, 335}), green));
}

TEST_F(RenderFixture, ImageShapedShadowFallsBelowTheImage) {
    auto holder = add(std::make_shared<View>(Rect::make(100, 400, 40, 40)));
    holder->addSubview(std::make_shared<ImageView>(Image::rounded(blue, {40, 40}, {0, 0})));
    holder->layer().setShadowColor(Color::black());
    holder->layer().setShadowOpacity(1);
    holder->layer().setShadowOffset({0, 10});
    holder->layer().setShadowRadius(2);
    screen.render();
    EXPECT_TRUE(near(screen.pixel({120, 420}), blue));
    EXPECT_LT(screen.pixel({120, 445}).red, 0.5);
    EXPECT_TRUE(near(screen.pixel({120, 395}), white));
}

TEST_F(RenderFixture, TextIsDrawnInsideTheLabel) {
    auto label = add(std::make_shared<Label>("Pellwyn"));
    label->setFrame(Rect::make(20, 500, 200, 40));
    label->setFont(Font::named("Montserrat-Bold", 24));
    label->setTextColor(Color::black());
    const auto& bitmap = screen.render();
    int dark = 0, outside = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.color(x, y).red < 0.5) {
                const bool inLabel = x >= 40 && x < 440 && y >= 1000 && y < 1080;
                (inLabel ? dark : outside)++;
            }
        }
    }
    EXPECT_GT(dark, 500);
    EXPECT_EQ(outside, 0);
}

// A backdrop that draws something of its own in a corner, far from the panel.
class MarkedBackdrop final : public View {
public:
    using View::View;
    static Rect mark() { return Rect::make(5, 5, 20, 20); }
    void draw(Canvas& canvas, const Rect& /*bounds*/) const override { canvas.fillRect(mark(), blue); }
};

TEST(CanvasMemoryTest, ABackdropFadingUnderAPanelLooksAsOnePictureButOnlyThePanelBecomesOne) {
    // A dimmed backdrop as large as the screen fades in under a panel. Drawn as one picture it would need a
    // screenful of pixels; only the panel's part is one, and the fill around it must meet it without a
    // seam, at any scale and wherever the panel lies between pixels. A backdrop with content of its own
    // stays one picture.
    for (const bool marked : {false, true}) {
        for (const double scale : {1.0, 1.5, 2.0, 2.75}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << (marked ? ", marked" : ""));
            const Size screenSize{200, 300};
            const Rect screen = Rect::make(0, 0, screenSize.width, screenSize.height);
            OffscreenTarget target(screenSize, scale);
            ASSERT_TRUE(target.isValid());
            auto& canvas = target.canvas();
            const Color dim = Color::black().withAlpha(0.45);
            auto backdrop =
                marked ? std::make_shared<MarkedBackdrop>(screen) : std::make_shared<View>(screen);
            backdrop->setBackgroundColor(dim);
            backdrop->setAlpha(0.4);
            auto panel = std::make_shared<View>(Rect::make(33.3, 71.7, 120.2, 90.4));
            panel->setBackgroundColor(Color{1, 0, 0, 0.8});
            panel->layer().setCornerRadius(8);
            backdrop->addSubview(panel);

            canvas.beginFrame(white, Color::black());
            backdrop->layer().render(canvas);
            canvas.endFrame();
            target.flush();
            const Bitmap split = target.read();
            const std::size_t screenBytes = static_cast<std::size_t>(target.pixelWidth()) *
                                            static_cast<std::size_t>(target.pixelHeight()) * 4;
            if (!marked) {
                EXPECT_LT(canvas.heldPictureBytes(), screenBytes / 2);
            }

            // The same scene drawn as one picture.
            canvas.beginFrame(white, Color::black());
            canvas.beginGroup(screen, 0.4);
            canvas.fillRect(screen, dim);
            if (marked) {
                canvas.fillRect(MarkedBackdrop::mark(), blue);
            }
            panel->layer().render(canvas);
            canvas.endGroup();
            canvas.endFrame();
            target.flush();
            const Bitmap whole = target.read();

            ASSERT_EQ(split.width(), whole.width());
            EXPECT_LE(platform::testing::bitmapDifference(split, whole).largest, 2);
        }
    }
}

} // namespace
} // namespace ui

namespace ui {
namespace {

TEST(CanvasMemoryTest, WhatOnlyGroupsNeedGoesOnceAFrameDrawsWithoutThem) {
    // A large picture faded in as part of a group, then resting fully shown: drawn in software, the
    // group's picture and the texture made to draw the art into it are let go, and come back when needed.
    OffscreenTarget target(Size{200, 300}, 1.0);
    ASSERT_TRUE(target.isValid());
    auto& canvas = target.canvas();
    const auto art = arrow();
    const Rect whole = Rect::make(0, 0, 200, 300);
    const auto frame = [&](std::optional<double> groupAlpha) {
        canvas.beginFrame(white, Color::black());
        if (groupAlpha) {
            canvas.beginGroup(whole, *groupAlpha);
        }
        art->draw(canvas, Rect::make(0, 0, 150, 300));
        if (groupAlpha) {
            canvas.endGroup();
        }
        canvas.endFrame();
        target.flush();
        return target.read();
    };
    const std::size_t artBytes = 150 * 300 * 4, screenBytes = 200 * 300 * 4;

    const Bitmap faded = frame(0.5);
    EXPECT_GE(canvas.heldPictureBytes(), artBytes * 2 + screenBytes * 2);
    const Bitmap shown = frame(std::nullopt);
    EXPECT_EQ(canvas.heldPictureBytes(), artBytes);
    const auto channels = [](std::uint32_t argb) {
        return std::array<int, 3>{int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    };
    EXPECT_EQ(channels(shown.argb(20, 20)), (std::array<int, 3>{255, 0, 0}));
    const auto half = channels(faded.argb(20, 20));
    EXPECT_NEAR(half[0], 255, 2);
    EXPECT_NEAR(half[1], 128, 3);
    EXPECT_NEAR(half[2], 128, 3);

    const Bitmap fadedAgain = frame(0.5);
    EXPECT_EQ(std::memcmp(fadedAgain.data(), faded.data(), faded.byteSize()), 0);
}

} // namespace
} // namespace ui
