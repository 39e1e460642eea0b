/*
 * Pins down the look of the buttons the factory makes, from the style values to the pixels drawn.
 * Styles are first checked as plain data, then applied to a bare button to see which properties
 * they set. Ready-made buttons are then laid out, pressed or rendered on a test screen. Expected
 * colours are written out as literals, so a changed fill constant in the factory shows up here.
 */
#include "Platform/UI/Image.hpp"
#include "Platform/UI/Label.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace pellwyn {
namespace {

using ui::testing::near;
using ui::testing::TestScreen;

// The popups' fills: orange "next", green for a video.
const ui::Color orange = ui::Color::rgb255(234, 102, 63);
const ui::Color green = ui::Color::rgb255(7, 167, 110);

TEST(ButtonFactoryTest, ThePopupsStyleIsAWhiteHeavyTitleOnARoundedFillWithoutShadow) {
    struct Case {
        const char* name;
        ui::Color fill;
        ui::Color expected;
    };
    for (const auto& c : {Case{"next", button::nextFill, orange}, Case{"video", button::videoFill, green}}) {
        SCOPED_TRACE(c.name);
        const ButtonStyle style = button::popupStyle(c.fill);
        EXPECT_EQ(style.color, c.expected);
        EXPECT_EQ(style.titleColor, ui::Color::rgb255(255, 255, 255));
        EXPECT_EQ(style.shadowColor, ui::Color::rgb255(0, 0, 0, 0));
        EXPECT_EQ(style.cornerRadius, 20);
        EXPECT_EQ(style.font, font::montserrat(20, ui::FontWeight::heavy));
        EXPECT_EQ(style.numberOfLines, 1);
    }
}

// Both cases follow from the radius. The fill image is twice the radius plus one point, so 20
// gives 41 and 8 gives 17, and the cap insets equal the radius, which leaves a single point in the
// middle to stretch. The title is inset by half the radius on the left and right: 10 and 4.
TEST(ButtonFactoryTest, AStyleGivesAStretchableRoundedFillTitleInsetsAndShadow) {
    struct Case {
        double radius;
        ui::Color shadow;
        ui::Size fillSize;
        ui::EdgeInsets capInsets;
        ui::EdgeInsets contentInsets;
    };
    const std::vector<Case> cases{
        {20, ui::Color::clear(), {41, 41}, {20, 20, 20, 20}, {0, 10, 0, 10}},
        {8, ui::Color::rgb255(0, 0, 0, 0.3), {17, 17}, {8, 8, 8, 8}, {0, 4, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        ui::Button button;
        button.setTitle("GO");
        // Two lines are asked for instead of the popup style's one, so the label check below shows
        // that the count comes from the style.
        const ButtonStyle style{green, ui::Color::rgb255(0, 12, 36), c.shadow, c.radius, font::heavy(15), 2};
        button::applyStyle(button, style);

        const auto fill = button.backgroundImage();
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->size(), c.fillSize);
        EXPECT_EQ(fill->capInsets(), c.capInsets);
        EXPECT_EQ(button.contentEdgeInsets(), c.contentInsets);
        EXPECT_EQ(button.titleColor(), style.titleColor);
        EXPECT_EQ(button.tintColor(), style.titleColor);
        const auto& label = *button.titleLabel();
        EXPECT_EQ(label.numberOfLines(), 2);
        EXPECT_EQ(label.font(), style.font);
        EXPECT_TRUE(label.adjustsFontSizeToFitWidth());
        EXPECT_EQ(label.baselineAdjustment(), ui::BaselineAdjustment::alignCenters);
        const auto& layer = button.layer();
        EXPECT_EQ(layer.shadowColor(), c.shadow);
        EXPECT_EQ(layer.shadowOffset(), (ui::Size{0, 5}));
        EXPECT_EQ(layer.shadowRadius(), 7.5);
        // The layer's opacity is full in both cases, so the strength of the shadow rests on the
        // alpha of its colour: 0 for clear, 0.3 in the second case.
        EXPECT_EQ(layer.shadowOpacity(), 1.0);
    }
}

TEST(ButtonFactoryTest, ALibraryButtonKeepsItsLookWhilePressedAndFitsItsTitle) {
    const auto done = button::makeExtended("done", ui::Color::black(), font::heavy(15), {});
    EXPECT_EQ(done->hightlightAlpha(), 1.0);
    EXPECT_EQ(done->tapAreaInsets(), ui::EdgeInsets{});
    EXPECT_EQ(done->title(), "done");
    EXPECT_EQ(done->titleColor(), ui::Color::black());
    EXPECT_EQ(done->titleLabel()->font(), font::heavy(15));
    EXPECT_TRUE(done->titleLabel()->adjustsFontSizeToFitWidth());
    EXPECT_EQ(done->titleLabel()->baselineAdjustment(), ui::BaselineAdjustment::alignCenters);

    // Held down, it does not dim.
    TestScreen screen;
    done->setFrame(ui::Rect::make(100, 100, 80, 40));
    screen.window().addSubview(done);
    screen.touchDown({140, 120});
    // Checked first, because an unchanged alpha proves nothing unless the button really is
    // highlighted. The touch at (140,120) is the centre of its frame.
    EXPECT_TRUE(done->isHighlighted());
    EXPECT_EQ(done->alpha(), 1.0);
    screen.touchUp({140, 120});
}

TEST(ButtonFactoryTest, TitledButtonsTakeTheSharedSizeOrTheOneAskedAndDrawTheirFill) {
    TestScreen screen;
    auto next = button::titled("NEXT", button::popupStyle(button::nextFill));
    auto save = button::titled("SAVE", button::popupStyle(button::videoFill), {200, 50});
    // The image slot stays empty in both states, leaving the button to its title and fill.
    EXPECT_EQ(next->image(), nullptr);
    EXPECT_EQ(next->image(ui::ControlStates::highlighted), nullptr);
    EXPECT_EQ(next->title(), "NEXT");
    EXPECT_EQ(next->titleLabel()->font(), font::montserrat(20, ui::FontWeight::heavy));
    EXPECT_EQ(next->hightlightAlpha(), 1.0);
    EXPECT_EQ(next->tapAreaInsets(), ui::EdgeInsets{});

    auto& root = screen.window();
    root.setBackgroundColor(ui::Color::rgb255(150, 198, 208));
    // Inside the loop, button names the view and hides the namespace of the same name.
    for (const auto& [button, y] : {std::pair{next, 300.0}, std::pair{save, 400.0}}) {
        root.addSubview(button);
        // Only the position is constrained, so width and height must come from the button itself.
        ui::LayoutConstraint::activate({button->anchors().centerX == root.anchors().centerX,
                                        button->anchors().top == root.anchors().top + y});
    }
    screen.layout();
    // Centred in a window 390 points wide: (390 - 210) / 2 = 90 for the shared size and (390 -
    // 200) / 2 = 95 for the size asked.
    EXPECT_EQ(next->frame(), ui::Rect::make(90, 300, 210, 60));
    EXPECT_EQ(save->frame(), ui::Rect::make(95, 400, 200, 50));

    screen.render();
    // The fill reaches the middle of each side but not the very corners, which are rounded off.
    EXPECT_TRUE(near(screen.pixel({92, 330}), orange, 0.03));
    EXPECT_TRUE(near(screen.pixel({195, 302}), orange, 0.03));
    // Half a point inside the frame's corner, where the rounding must let the background show
    // instead of the fill.
    EXPECT_FALSE(near(screen.pixel({90.5, 300.5}), orange, 0.1));
    EXPECT_TRUE(near(screen.pixel({97, 425}), green, 0.03));
    // White title in the middle of the button.
    int white = 0;
    // Walks 90 points along the middle row and counts those close to white. Asking for a handful
    // instead of an exact number keeps the test independent of how the glyphs are drawn.
    for (double x = 150; x < 240; x += 1) {
        white += near(screen.pixel({x, 330}), ui::Color::whiteColor(), 0.1) ? 1 : 0;
    }
    EXPECT_GT(white, 5);
}

TEST(ButtonFactoryTest, ImageButtonsShowTheirImageAtItsSizeWithTheTintAsked) {
    struct Case {
        const char* name;
        std::optional<ui::Color> tint;
    };
    for (const auto& c : {Case{"menu_icon", std::nullopt}, Case{"build_trash_icon", ui::Color::black()}}) {
        SCOPED_TRACE(c.name);
        const auto image = ui::Image::named(c.name);
        // Stops the test here if the asset cannot be found, since its size is read through the
        // pointer below.
        ASSERT_NE(image, nullptr);
        const auto button = button::imageButton(image, c.tint);
        EXPECT_EQ(button->image(ui::ControlStates::normal), image);
        EXPECT_EQ(button->title(), std::nullopt);
        // Without a tint asked for, the button must have none of its own, which is not the same as
        // having a default colour.
        EXPECT_EQ(button->ownTintColor(), c.tint);
        EXPECT_EQ(button->bounds().size, image->size());
    }
}

} // namespace
} // namespace pellwyn
