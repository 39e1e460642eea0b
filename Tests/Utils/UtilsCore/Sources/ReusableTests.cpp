/*
 * Checks that a reuse identifier is the type's bare name, without its namespace, unless the type
 * supplies one through a static function. The type is given as a template argument or taken from
 * an object.
 */
#include "Utils/UtilsCore/Sources/Reusable.hpp"

#include <gtest/gtest.h>

namespace pellwyn {
namespace {

struct ReusableView {
    // A virtual member is needed for the dynamic type to be found through a base reference.
    virtual ~ReusableView() = default;
};
struct MapPointCollectionViewCell : ReusableView {};
struct SettingsCell : ReusableView {};
struct DeclaredCell : ReusableView {
    static std::string reuseIdentifier() { return "declared"; }
};
template <typename T>
struct Wrapper {};

TEST(ReusableTests, IdentifierIsTheTypesOwnName) {
    EXPECT_EQ(reuseIdentifier<MapPointCollectionViewCell>(), "MapPointCollectionViewCell");
    EXPECT_EQ(reuseIdentifier<SettingsCell>(), "SettingsCell");
    EXPECT_EQ(reuseIdentifier<SettingsCell>(), reuseIdentifier<SettingsCell>());
    EXPECT_EQ(reuseIdentifier<DeclaredCell>(), "declared");
    EXPECT_EQ(reuseIdentifier<Wrapper<int>>(), "Wrapper<int>");
}

TEST(ReusableTests, ObjectsAnswerWithTheirDynamicType) {
    const SettingsCell cell;
    const ReusableView& view = cell;
    EXPECT_EQ(reuseIdentifier(view), "SettingsCell");
}

} // namespace
} // namespace pellwyn
