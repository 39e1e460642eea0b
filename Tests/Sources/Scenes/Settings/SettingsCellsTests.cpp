/*
 * Places settings rows and the footer in a test window, lays them out, and checks frames, texts
 * and reactions to touch. Expected positions are written as sums of the 390 point width and the
 * margins, so the share of each part stays visible. A row is laid out when it is placed and has to
 * be laid out again after its state is set, before frames that depend on that state are read.
 */
#include "Assets.hpp"
#include "Platform/UI/Image.hpp"
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SettingsCollectionFooterView.hpp"
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// A row as wide as a phone, laid out in a window.
template <class Cell>
std::shared_ptr<Cell> placedRow(TestScreen& screen, double width = 390) {
    // The row starts at y 100 in the window, so window coordinates differ from the row's own.
    // Frames of its subviews are relative to the row, whose middle is at y 30.
    auto cell = std::make_shared<Cell>(ui::Rect::make(0, 100, width, 60));
    screen.window().addSubview(cell);
    screen.layout();
    return cell;
}

TEST(SettingsRows, IconAndTitleSitWhereTheRowsAlignThem) {
    TestScreen screen;
    const auto cell = placedRow<ExpandCollectionViewCell>(screen);
    cell->setState({ui::Image::named(asset::image::settingsMusicIcon), "Music"});
    screen.layout();

    const auto icon = cell->iconView()->frame();
    const auto image = ui::Image::named(asset::image::settingsMusicIcon);
    ASSERT_NE(image, nullptr);
    EXPECT_DOUBLE_EQ(icon.origin.x, 40);
    EXPECT_DOUBLE_EQ(icon.center().y, 30);
    EXPECT_EQ(icon.size, image->size()) << "the icon keeps its own size";
    // The title runs from x 80 to 315, which is 390 - 80 - 75 = 235 wide, and so ends before the
    // arrow's right edge at 345.
    EXPECT_EQ(cell->titleLabel()->frame(), ui::Rect::make(80, 0, 390 - 80 - 75, 60));
    EXPECT_EQ(cell->titleLabel()->text(), "Music");
    EXPECT_DOUBLE_EQ(cell->arrowView()->frame().maxX(), 390 - 45);
    EXPECT_DOUBLE_EQ(cell->arrowView()->frame().center().y, 30);
}

TEST(SettingsRows, AReusedRowShowsNothingOfItsLastItem) {
    TestScreen screen;
    const auto cell = placedRow<SwitchCollectionViewCell>(screen);
    cell->setState({ui::Image::named(asset::image::settingsSoundIcon), "Sounds"});
    cell->prepareForReuse();
    // The state itself must be cleared along with the views, or the row would still report its
    // last item.
    EXPECT_EQ(cell->state(), IconCollectionViewCell::State{});
    EXPECT_EQ(cell->iconView()->image(), nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), std::nullopt);
}

TEST(SettingsRows, ALongTitleShrinksIntoItsSpace) {
    TestScreen screen;
    const auto cell = placedRow<ExpandCollectionViewCell>(screen);
    cell->setState({nullptr, "A title far too long for the space between the icon and the arrow"});
    screen.layout();
    const auto& label = *cell->titleLabel();
    // The label keeps one line and shrinks its text instead of wrapping, so the scale has to fall
    // below 1. The extra 0.5 in the width check leaves room for rounding.
    const auto fitted = label.fittedLayout(label.bounds().size);
    EXPECT_LT(fitted.scale, 1.0);
    EXPECT_LE(fitted.layout.size().width, 390 - 80 - 75 + 0.5);
    EXPECT_EQ(label.numberOfLines(), 1);
}

// Flips by a finger on the switch; `onToggle` hears each flip, and nothing when unset or set from code.
TEST(SettingsRows, TheSwitchReportsOnlyThePlayersFlips) {
    TestScreen screen;
    const auto cell = placedRow<SwitchCollectionViewCell>(screen);
    const auto& control = *cell->switcher();
    EXPECT_DOUBLE_EQ(control.frame().maxX(), 390 - 45);
    EXPECT_DOUBLE_EQ(control.frame().center().y, 30);
    // Taps are given in window coordinates, so the switch's centre is converted out of its own.
    const auto centre = control.convert(control.bounds().center(), nullptr);

    // A flip without a listener must still change the switch, and must not call the unset
    // callback.
    screen.tap(centre); // nobody listens yet
    EXPECT_TRUE(control.isOn());

    std::vector<bool> heard;
    cell->onToggle = [&](bool isOn) { heard.push_back(isOn); };
    // Puts the switch back to off after the first tap. The two taps that follow therefore report
    // on and then off.
    cell->switcher()->setOn(false);
    EXPECT_TRUE(heard.empty()) << "setting the switch from code is no flip";
    screen.tap(centre);
    screen.tap(centre);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(SettingsRows, OnlyArrowRowsDimWhilePressed) {
    TestScreen screen;
    const auto arrow = placedRow<ExpandCollectionViewCell>(screen);
    arrow->setHighlighted(true);
    EXPECT_DOUBLE_EQ(arrow->contentView()->alpha(), 0.5);
    arrow->setHighlighted(false);
    EXPECT_DOUBLE_EQ(arrow->contentView()->alpha(), 1.0);

    // A switch row is not dimmed when highlighted, unlike the arrow row above.
    const auto toggle = placedRow<SwitchCollectionViewCell>(screen);
    toggle->setHighlighted(true);
    EXPECT_DOUBLE_EQ(toggle->contentView()->alpha(), 1.0);
}

TEST(SettingsFooter, ShowsTheZigzagAndTheVersionAtItsBottom) {
    TestScreen screen;
    auto footer = std::make_shared<SettingsCollectionFooterView>(
        ui::Rect::make(0, 0, 390, SettingsCollectionFooterView::height));
    screen.window().addSubview(footer);
    footer->setVersion("Version 1.2 (7)");
    screen.layout();

    EXPECT_EQ(footer->versionLabel()->text(), "Version 1.2 (7)");
    EXPECT_DOUBLE_EQ(footer->versionLabel()->frame().maxY(), 75);
    EXPECT_DOUBLE_EQ(footer->versionLabel()->frame().width(), 390);
    const auto zigzag = footer->zigzagView()->frame();
    EXPECT_DOUBLE_EQ(zigzag.origin.y, 20);
    // The zigzag keeps its image's size and is centred: 195 is half of the 390 width.
    EXPECT_DOUBLE_EQ(zigzag.center().x, 195);
    EXPECT_EQ(zigzag.size, ui::Image::named(asset::image::settingsZigzag)->size());
    // The version text is drawn half transparent through its colour, not through the alpha of the
    // label.
    EXPECT_DOUBLE_EQ(footer->versionLabel()->textColor().alpha, 0.5);
}

} // namespace
} // namespace pellwyn
