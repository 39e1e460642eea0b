/*
 * Exercises the region that gathers dirty rectangles for redrawing. Rectangles go in through add,
 * and the tests read back the merged list, its area and its clipped form. Two helpers state the
 * rules a merged list must keep: its rectangles do not overlap, and together they still cover what
 * was added.
 */
#include "Platform/Geometry/DirtyRegion.hpp"

#include <gtest/gtest.h>

namespace ui {
namespace {

// Starting b after a compares each pair once and never a rectangle with itself.
bool overlapAny(const std::vector<Rect>& rects) {
    for (std::size_t a = 0; a < rects.size(); ++a) {
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            if (rects[a].intersects(rects[b])) {
                return true;
            }
        }
    }
    return false;
}

// A 6 by 6 square gives 24 by 24 samples. A sample may fall in any of the rectangles, so `wanted`
// can be covered by several together. An empty `wanted` has no samples and counts as covered.
bool covers(const std::vector<Rect>& rects, const Rect& wanted) {
    // Sampled at quarter points: every sample of `wanted` lies in some rectangle.
    for (double y = wanted.minY() + 0.125; y < wanted.maxY(); y += 0.25) {
        for (double x = wanted.minX() + 0.125; x < wanted.maxX(); x += 0.25) {
            bool inside = false;
            for (const Rect& rect : rects) {
                inside = inside || rect.contains({x, y});
            }
            if (!inside) {
                return false;
            }
        }
    }
    return true;
}

TEST(DirtyRegionTest, OverlappingRectanglesMergeAndSeparateOnesStay) {
    DirtyRegion region;
    EXPECT_TRUE(region.isEmpty());
    region.add(Rect::make(0, 0, 10, 10));
    region.add(Rect::make(100, 100, 10, 10));
    EXPECT_EQ(region.rects().size(), 2u);
    // Bridges both: all three become one.
    region.add(Rect::make(5, 5, 100, 100));
    ASSERT_EQ(region.rects().size(), 1u);
    // The result is the bounding box of all three: the bridge ends at 105, the far square at 110.
    EXPECT_EQ(region.rects()[0], Rect::make(0, 0, 110, 110));
    // Empty and negative-size rectangles change nothing.
    region.add(Rect::make(500, 500, 0, 10));
    region.add(Rect::make(500, 500, -4, -4));
    // The zero-width rectangle adds nothing. The one of size -4 at 500 spans 496 to 500 and comes
    // back as a 4 by 4 rectangle.
    EXPECT_EQ(region.rects().size(), 2u);
    EXPECT_EQ(region.rects()[1], Rect::make(496, 496, 4, 4));
}

TEST(DirtyRegionTest, ManyRectanglesStayFewAndStillCoverEverything) {
    DirtyRegion region;
    std::vector<Rect> added;
    // Particles scattered over a board: a grid of small squares.
    for (int i = 0; i < 60; ++i) {
        // The remainders keep x below 300 and y below 500, so with size 6 all squares lie within
        // 306 by 506, the box used for the area limit below.
        const Rect rect = Rect::make((i * 37) % 300, (i * 53) % 500, 6, 6);
        added.push_back(rect);
        region.add(rect);
    }
    EXPECT_LE(region.rects().size(), DirtyRegion::maximumRects);
    EXPECT_FALSE(overlapAny(region.rects()));
    for (const Rect& rect : added) {
        EXPECT_TRUE(covers(region.rects(), rect)) << rect.minX() << "," << rect.minY();
    }
    // Merging picks near neighbours: far less than the whole bounding box gets drawn.
    EXPECT_LT(region.area(), 0.5 * 306 * 506);
}

TEST(DirtyRegionTest, AllDirtyWinsAndWithinClipsToTheScreen) {
    DirtyRegion region;
    region.add(Rect::make(-20, -20, 40, 40));
    region.add(Rect::make(1000, 1000, 5, 5));
    const Rect screen = Rect::make(0, 0, 390, 844);
    const auto inside = region.within(screen);
    // The second rectangle lies off the screen and drops out. The first reaches from -20 to 20 and
    // keeps its 0 to 20 part.
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], Rect::make(0, 0, 20, 20));

    DirtyRegion other;
    other.addAll();
    region.add(other);
    EXPECT_TRUE(region.isAll());
    region.add(Rect::make(1, 1, 1, 1));
    // Once all is dirty, the list stays empty even after another add. Callers have to ask isAll or
    // within, since an empty list alone does not mean a clean region.
    EXPECT_TRUE(region.rects().empty());
    ASSERT_EQ(region.within(screen).size(), 1u);
    EXPECT_EQ(region.within(screen)[0], screen);
    region.clear();
    EXPECT_TRUE(region.isEmpty());
    // clear also resets the all-dirty state, not just the list.
    EXPECT_FALSE(region.isAll());
}

} // namespace
} // namespace ui
