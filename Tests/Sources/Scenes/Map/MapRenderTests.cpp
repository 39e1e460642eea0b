#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"
#include "Tests/Support/Platform/ReferencePicture.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

using testing::MapFakes;
using testing::ShownMap;

struct RenderCase {
    const char* name;
    platform::DeviceProfile device;
    int solved;
    // The reference picture, without its device.
    const char* picture;
};

class MapRenderTest : public ::testing::TestWithParam<RenderCase> {};

// The map as the player sees it, compared with its reference picture; probes check the parts that must show.
TEST_P(MapRenderTest, TheMapShowsItsPointsOverTheRoad) {
    MapFakes fakes(GetParam().device);
    std::vector<int> solved;
    for (int index = 0; index < GetParam().solved; ++index) {
        solved.push_back(index);
    }
    fakes.store(solved);
    ShownMap shown(std::move(fakes));
    shown.screen().advance(1);
    EXPECT_TRUE(ui::testing::looksLike(shown.screen(), GetParam().picture));

    if (GetParam().solved >= 40) {
        // Nothing selected: the strip rests at its top, where the footer ends the map.
        EXPECT_EQ(shown.strip().contentOffset().y, 0);
        EXPECT_NE(
            shown.strip().supplementaryView(ui::CollectionElementKind::sectionFooter, ui::IndexPath::make(0)),
            nullptr);
        return;
    }
    // The selected level's picture stands where its cell is, over the road and ground.
    const int row = shown.levelRow(GetParam().solved);
    const auto cell = shown.strip().cellForItem(ui::IndexPath::make(row));
    ASSERT_NE(cell, nullptr);
    const auto frame = cell->convert(cell->bounds(), nullptr);
    const ui::Point inside{frame.midX(), frame.minY() + frame.height() * 0.2};
    EXPECT_FALSE(ui::testing::near(shown.screen().pixel(inside), ui::Color::rgb255(150, 198, 208), 0.05));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MapRenderTest,
    ::testing::Values(RenderCase{"phone_start", platform::DeviceProfile::phone(), 0, "map-start"},
                      RenderCase{"phone_middle", platform::DeviceProfile::phone(), 9, "map-middle"},
                      RenderCase{"phone_all_solved", platform::DeviceProfile::phone(), 40, "map-all-solved"},
                      RenderCase{"pad_middle", platform::DeviceProfile::pad(), 20, "map-middle"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pellwyn
