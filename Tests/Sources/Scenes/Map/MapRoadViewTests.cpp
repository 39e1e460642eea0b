/*
 * Lays out the road view and its picture strips in a test window and compares their frames,
 * offsets and transforms with numbers worked out by hand. Each test sizes a view, adds it to the
 * window and calls layout before reading any frame. The road tests cover the three strips at rest,
 * a bundle that lacks one picture, and scrolling, which must move content by a transform without
 * another layout. The last test drives a strip by itself to pin down missing, sizeless and
 * repeated pictures.
 */
#include "Sources/Scenes/Map/View/MapRoadView.hpp"

#include "Assets.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Rect;

// A road view filling a window of the device.
struct ShownRoad {
    ui::testing::TestScreen screen;
    std::shared_ptr<MapRoadView> road = std::make_shared<MapRoadView>();

    // The frame and bottom offset are set before the single layout pass, so tests can read settled
    // frames as soon as this returns.
    explicit ShownRoad(const platform::DeviceProfile& device, double bottomOffset) : screen(device) {
        road->setFrame(screen.window().bounds());
        road->setBottomOffset(bottomOffset);
        screen.window().addSubview(road);
        screen.layout();
    }
};

// Same 390 by 844 size as the phone's window in these tests, but with no safe area, so expected
// offsets need no 34 point correction.
platform::DeviceProfile bareScreen() {
    return {platform::DeviceIdiom::phone, "bare", 390, 844, 0, 0};
}

TEST(MapRoadViewTest, TheStripsStandOnTheBottomAtFullWidthTheLineNarrowAndCentred) {
    ShownRoad shown(platform::DeviceProfile::phone(), 50);
    const auto& road = *shown.road;
    struct Strip {
        const MapImagesStackView* stack;
        std::size_t pictures;
        double width;
    };
    // The line strip is 390 * 0.112 = 43.68 wide, yet its middle is at 195 like that of the
    // full-width strips. The raw stack pointers stay valid because the shown road outlives the
    // loop.
    for (const auto& strip :
         {Strip{road.backgroundStack().get(), 3, 390}, Strip{road.branchesStack().get(), 2, 390},
          Strip{road.lineStack().get(), 3, 390 * 0.112}}) {
        const auto& stack = *strip.stack;
        EXPECT_EQ(stack.views().size(), strip.pictures);
        EXPECT_NEAR(stack.frame().width(), strip.width, 1e-9);
        EXPECT_NEAR(stack.frame().midX(), 195, 1e-9);
        EXPECT_NEAR(stack.frame().height(), 844, 1e-9);
        // The content sits on the strip's bottom and is exactly as tall as its pictures at full width.
        double height = 0;
        // Heights follow from the width and each picture's own proportions; their sum is checked
        // against the content view below, so a gap or an overlap would show up.
        for (const auto& view : stack.views()) {
            const auto size = view->image()->size();
            EXPECT_NEAR(view->frame().width(), strip.width, 1e-9);
            EXPECT_NEAR(view->frame().height(), strip.width * size.height / size.width, 1e-6);
            height += view->frame().height();
        }
        EXPECT_NEAR(stack.contentView()->frame().maxY(), 844, 1e-6);
        EXPECT_NEAR(stack.contentView()->frame().height(), height, 1e-6);
        // From the bottom up: each picture stands on the one before.
        for (std::size_t index = 1; index < stack.views().size(); ++index) {
            EXPECT_NEAR(stack.views()[index]->frame().maxY(), stack.views()[index - 1]->frame().minY(), 1e-6);
        }
    }
    // The leaves close the background's content at its bottom.
    const auto& leaves = *road.leavesView();
    // Being a child of the content view, the leaves travel with the background when it is
    // translated.
    EXPECT_EQ(leaves.superview(), road.backgroundStack()->contentView().get());
    EXPECT_NEAR(leaves.frame().maxY(), road.backgroundStack()->contentView()->bounds().maxY(), 1e-6);
    EXPECT_NEAR(leaves.frame().width(), 390, 1e-9);
    const auto leavesSize = leaves.image()->size();
    EXPECT_NEAR(leaves.frame().height(), 390 * leavesSize.height / leavesSize.width, 1e-6);
    // Background, branches, then the line on top.
    ASSERT_EQ(road.subviews().size(), 3u);
    // Later subviews are drawn over earlier ones, so the last place puts the line on top. The
    // count is asserted first to keep the index in range.
    EXPECT_EQ(road.subviews()[2].get(), road.lineStack().get());
}

TEST(MapRoadViewTest, LeavesWithoutAPictureAreSquareAtTheBackgroundsBottom) {
    // A bundle with every road picture but the leaves.
    platform::testing::ScratchFolder folder("pellwyn-road");
    for (const auto& kept : {asset::image::mapBackground, asset::image::mapBranches,
                             asset::image::mapFirstLine, asset::image::mapLine}) {
        const auto picture = kept.path();
        ASSERT_TRUE(picture) << kept.name;
        // The copies keep their file names, so the bundle made from this folder can find them by
        // the same asset names.
        std::filesystem::copy_file(*picture, folder / picture->filename());
    }
    const platform::Bundle bundle(folder.path());
    // Capturing starts before the road is built, so a report made while its pictures load is not
    // missed.
    platform::testing::CapturedReports reports;

    ui::testing::TestScreen screen(bareScreen());
    const auto road = std::make_shared<MapRoadView>(screen.window().bounds(), bundle);
    screen.window().addSubview(road);
    screen.layout();

    // One report for the one absent picture: the four copied ones must add none. The assertion
    // also guards the access to the first entry.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].details, asset::image::mapBottomLeaves.name);
    const auto& leaves = *road->leavesView();
    EXPECT_EQ(leaves.image(), nullptr);
    EXPECT_NEAR(leaves.frame().width(), 390, 1e-9);
    // With no picture there are no proportions to follow, so the height falls back to the width,
    // 390.
    EXPECT_NEAR(leaves.frame().height(), 390, 1e-9);
    EXPECT_NEAR(leaves.frame().maxY(), road->backgroundStack()->contentView()->bounds().maxY(), 1e-6);
    // The rest of the road is whole.
    EXPECT_EQ(road->backgroundStack()->views().size(), 3u);
    EXPECT_EQ(road->lineStack()->views().size(), 3u);
}

// The background shift is the offset plus the safe area and the bottom offset: 16 + 34 + 50 = 100
// in the second case. The branches move by 0.75 of that, 75. The line takes the raw offset less
// the raise, 16 - 58.5 = -42.5.
TEST(MapRoadViewTest, OffsetsShiftTheStripsTheBranchesAtThreeQuartersSpeed) {
    struct Case {
        const char* name;
        platform::DeviceProfile device;
        double bottomOffset, offset;
        double background, branches, line;
    };
    // Comes to 58.5 points, a share of the width and not of the height.
    const double raise = 0.15 * 390;
    const std::vector<Case> cases = {
        {"at rest", platform::DeviceProfile::phone(), 50, -(34 + 50), 0, 0, -(34 + 50) - raise},
        {"100 towards later levels", platform::DeviceProfile::phone(), 50, -(34 + 50) + 100, 100, 75,
         -(34 + 50) + 100 - raise},
        {"no offsets, no safe area", bareScreen(), 0, 0, 0, 0, -raise},
        {"scrolled past the rest", bareScreen(), 0, -40, -40, -30, -40 - raise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownRoad shown(c.device, c.bottomOffset);
        shown.road->setContentOffset(c.offset);
        EXPECT_NEAR(shown.road->backgroundStack()->contentOffset(), c.background, 1e-9);
        EXPECT_NEAR(shown.road->branchesStack()->contentOffset(), c.branches, 1e-9);
        EXPECT_NEAR(shown.road->lineStack()->contentOffset(), c.line, 1e-9);
        // Compared exactly, which works because the background shifts in the table are whole
        // numbers. A positive shift moves the content down.
        EXPECT_EQ(shown.road->backgroundStack()->contentView()->transform(),
                  ui::AffineTransform::translation(0, c.background));
        // A translation only: nothing waits to be laid out.
        EXPECT_FALSE(shown.road->needsLayout());
        EXPECT_FALSE(shown.road->backgroundStack()->contentView()->needsLayout());
    }
}

TEST(MapImagesStackViewTest, MissingPicturesAreSkippedAndPicturesWithoutSizeAreSquare) {
    ui::testing::TestScreen screen(bareScreen());
    // Twice as wide as high, so in the 100 point wide strip below it becomes 50 high.
    const auto wide =
        ui::Image::fromSvg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)");
    struct Case {
        const char* name;
        std::shared_ptr<MapImagesStackView> stack;
        std::vector<double> heights;
    };
    const std::vector<Case> cases = {
        {"missing skipped",
         std::make_shared<MapImagesStackView>(
             std::vector<std::shared_ptr<const ui::Image>>{wide, nullptr, wide}),
         {50, 50}},
        {"no size: square",
         std::make_shared<MapImagesStackView>(
             std::vector<std::shared_ptr<const ui::Image>>{ui::Image::empty(), wide}),
         {100, 50}},
        {"count 0", std::make_shared<MapImagesStackView>(wide, 0), {}},
        {"negative count", std::make_shared<MapImagesStackView>(wide, -2), {}},
        {"repeated", std::make_shared<MapImagesStackView>(wide, 3), {50, 50, 50}},
    };
    // All stacks share one screen, so each is removed at the end of its pass and the next is laid
    // out alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At 300 the strip is taller than any case's content (150 at most), which shows that the
        // content rests on the bottom and not at the top.
        c.stack->setFrame(Rect::make(0, 0, 100, 300));
        screen.window().addSubview(c.stack);
        screen.layout();
        std::vector<double> heights;
        for (const auto& view : c.stack->views()) {
            heights.push_back(view->frame().height());
        }
        // Stops the test on a wrong number of views, since the loop below indexes both lists
        // together.
        ASSERT_EQ(heights.size(), c.heights.size());
        for (std::size_t index = 0; index < heights.size(); ++index) {
            EXPECT_NEAR(heights[index], c.heights[index], 1e-9);
        }
        // For a count of zero or less the total is 0, and the content view must still end at 300
        // with no height.
        double total = 0;
        for (const double height : c.heights) {
            total += height;
        }
        EXPECT_NEAR(c.stack->contentView()->frame().height(), total, 1e-9);
        EXPECT_NEAR(c.stack->contentView()->frame().maxY(), 300, 1e-9);
        c.stack->removeFromSuperview();
    }
}

} // namespace
} // namespace pellwyn
