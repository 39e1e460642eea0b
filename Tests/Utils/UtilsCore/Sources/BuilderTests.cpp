/*
 * Exercises both forms of `with`, one taking a member pointer and a new value, the other a
 * closure. Plain values are copied and the copy is changed, while a shared pointer has its object
 * changed in place.
 */
#include "Utils/UtilsCore/Sources/Builder.hpp"
#include "Utils/UtilsCore/Sources/Withable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

enum class Heading { up, left, down, right };

// Defaulted equality lets the tests compare whole values, so a stray change to x or y would show
// too.
struct Turner {
    int x = 0;
    int y = 0;
    Heading heading = Heading::up;

    bool operator==(const Turner&) const = default;
};

struct Panel {
    std::string title;
    std::vector<int> items;
};

TEST(BuilderTests, ValueCopyGetsTheFieldAndReceiverKeepsItsOwn) {
    const Turner turner{1, 2, Heading::up};
    const Turner turned = with(turner, &Turner::heading, Heading::left);
    EXPECT_EQ(turned, (Turner{1, 2, Heading::left}));
    EXPECT_EQ(turner.heading, Heading::up);
}

TEST(BuilderTests, SharedObjectIsChangedAndHandedBack) {
    auto panel = std::make_shared<Panel>();
    const auto result = with(panel, &Panel::title, "Settings");
    // Comparing shared pointers compares addresses, so this proves it is the same object and not
    // an equal copy.
    EXPECT_EQ(result, panel);
    EXPECT_EQ(panel->title, "Settings");
}

TEST(WithableTests, ClosureChangesOnlyTheCopy) {
    const Turner turner{1, 2, Heading::down};
    const Turner moved = with(turner, [](Turner& copy) { copy.x += 5; });
    EXPECT_EQ(moved, (Turner{6, 2, Heading::down}));
    EXPECT_EQ(turner.x, 1);
    // A closure that does nothing still yields a copy equal to the receiver.
    EXPECT_EQ(with(turner, [](Turner&) {}), turner);
}

TEST(WithableTests, SharedObjectIsChangedInPlace) {
    auto panel = std::make_shared<Panel>();
    const auto result = with(panel, [](Panel& p) { p.items.push_back(3); });
    EXPECT_EQ(result.get(), panel.get());
    EXPECT_EQ(panel->items, std::vector<int>{3});
}

} // namespace
} // namespace pellwyn
