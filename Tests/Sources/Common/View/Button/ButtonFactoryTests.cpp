#include "Platform/UI/Image.hpp"
#include "Platform/UI/Label.hpp"
#include "Sources/Common/Appearance/FontFactory.hpp"
#include "Sources/Common/View/Button/ButtonFactory.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/FontExtensions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pellwyn {
namespace {

using ui::testing::near;
using ui::testing::TestScreen;

// The popups' buttons: orange "next", green "retry".
ButtonStyle popupStyle(ui::Color fill) {
    return {
        fill, ui::Color::whiteColor(), ui::Color::clear(), 20, font::montserrat(20, ui::FontWeight::heavy),
        1};
}
const ui::Color nextFill = ui::Color::rgb255(234, 102, 63);
const ui::Color retryFill = ui::Color::rgb255(7, 167, 110);

TEST(ButtonFactoryTest, AStyleGivesAStretchableRoundedFillTitleInsetsAndShadow) {
    struct Case {
        double radius;
        ui::Color shadow;
    };
    for (const auto& c : {Case{20, ui::Color::clear()}, Case{8, ui::Color::rgb255(0, 0, 0, 0.3)}}) {
        SCOPED_TRACE(c.radius);
        ui::Button button;
        button.setTitle("GO");
        const ButtonStyle style{retryFill, ui::Color::rgb255(0, 12, 36), c.shadow, c.radius, font::heavy(15),
                                2};
        button::applyStyle(button, style);

        const auto fill = button.backgroundImage();
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->size(), (ui::Size{2 * c.radius + 1, 2 * c.radius + 1}));
        EXPECT_EQ(fill->capInsets(), (ui::EdgeInsets{c.radius, c.radius, c.radius, c.radius}));
        EXPECT_EQ(button.contentEdgeInsets(), (ui::EdgeInsets{0, c.radius / 2, 0, c.radius / 2}));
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
    EXPECT_TRUE(done->isHighlighted());
    EXPECT_EQ(done->alpha(), 1.0);
    screen.touchUp({140, 120});
}

TEST(ButtonFactoryTest, TitledButtonsTakeTheSharedSizeOrTheOneAskedAndDrawTheirFill) {
    TestScreen screen;
    auto next = button::titled("NEXT", popupStyle(nextFill));
    auto save = button::titled("SAVE", popupStyle(retryFill), {200, 50});
    EXPECT_EQ(next->image(), nullptr);
    EXPECT_EQ(next->image(ui::ControlStates::highlighted), nullptr);
    EXPECT_EQ(next->title(), "NEXT");
    EXPECT_EQ(next->titleLabel()->font(), font::montserrat(20, ui::FontWeight::heavy));
    EXPECT_EQ(next->hightlightAlpha(), 1.0);
    EXPECT_EQ(next->tapAreaInsets(), ui::EdgeInsets{});

    auto& root = screen.window();
    root.setBackgroundColor(ui::Color::rgb255(150, 198, 208));
    for (const auto& [button, y] : {std::pair{next, 300.0}, std::pair{save, 400.0}}) {
        root.addSubview(button);
        ui::LayoutConstraint::activate({button->anchors().centerX == root.anchors().centerX,
                                        button->anchors().top == root.anchors().top + y});
    }
    screen.layout();
    EXPECT_EQ(next->frame(), ui::Rect::make(90, 300, 210, 60));
    EXPECT_EQ(save->frame(), ui::Rect::make(95, 400, 200, 50));

    screen.render();
    screen.save("buttons_titled");
    // The fill reaches the middle of each side but not the very corners, which are rounded off.
    EXPECT_TRUE(near(screen.pixel({92, 330}), nextFill, 0.03));
    EXPECT_TRUE(near(screen.pixel({195, 302}), nextFill, 0.03));
    EXPECT_FALSE(near(screen.pixel({90.5, 300.5}), nextFill, 0.1));
    EXPECT_TRUE(near(screen.pixel({97, 425}), retryFill, 0.03));
    // White title in the middle of the button.
    int white = 0;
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
        ASSERT_NE(image, nullptr);
        const auto button = button::imageButton(image, c.tint);
        EXPECT_EQ(button->image(ui::ControlStates::normal), image);
        EXPECT_EQ(button->title(), std::nullopt);
        EXPECT_EQ(button->ownTintColor(), c.tint);
        EXPECT_EQ(button->bounds().size, image->size());
    }
}

} // namespace
} // namespace pellwyn
