/*
 * Checks how tweaks answer from a disabled and from an enabled store. A disabled store gives
 * defaults and refuses writes, and a test run keeps the shared store in that state, so the test of
 * live changes makes its own enabled store. There, values written to the store reach the
 * observables subscribed at that moment.
 */
#include "Sources/Services/Tweaks.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellwyn;

TEST(Tweaks, ADisabledStoreAnswersEveryDefault) {
    platform::testing::ScratchFolder folder;
    // The file turns `verbose` on, against its default, so the false expected below shows that a
    // disabled store doesn't take values from it.
    const auto file = folder.write("tweaks.json", R"({"General":{"Ads":{"verbose":true}}})");
    const Tweaks tweaks(Tweaks::makeStore(false, file));
    EXPECT_EQ(tweaks.doubleValue(Tweaks::portalTurnTime()), 5.0);
    // This default follows the build: true in a debug build, false otherwise.
    EXPECT_EQ(tweaks.boolValue(Tweaks::showPlusButton()), Environment::isDebug());
    for (const auto* tweak :
         {&Tweaks::openAnyLevel(), &Tweaks::skipRewardedVideo(), &Tweaks::testing(), &Tweaks::verbose()}) {
        EXPECT_FALSE(tweaks.boolValue(*tweak)) << tweak->name;
    }
    EXPECT_FALSE(tweaks.store()->setValue(Tweaks::verbose(), true));
}

TEST(Tweaks, TheStoreIsListedInOrderAndStaysDisabledInATestRun) {
    std::vector<std::string> names;
    for (const auto& tweak : Tweaks::all()) {
        EXPECT_EQ(tweak.collection, "General");
        names.push_back(tweak.group + "/" + tweak.name);
    }
    // The order is part of the check, so a tweak added or moved in the list has to be added or
    // moved here.
    EXPECT_EQ(names, (std::vector<std::string>{"Animations/portal turn time", "Map/show plus button",
                                               "Map/open any level", "Ads/skip rewarded video", "Ads/testing",
                                               "Ads/verbose"}));
    ASSERT_TRUE(Environment::isTesting());
    EXPECT_FALSE(Tweaks::isStoreEnabled());
    EXPECT_FALSE(Tweaks::shared().store()->isEnabled());
    EXPECT_EQ(Tweaks::shared().store()->name(), "Tweaks");
}

TEST(Tweaks, AnObservableBindsPerSubscriptionAndUnbindsWhenDisposed) {
    const Tweaks tweaks(Tweaks::makeStore(true, {}));
    std::vector<double> seen;
    auto subscription = tweaks.observable<double>(Tweaks::portalTurnTime()).subscribe([&](double value) {
        seen.push_back(value);
    });
    tweaks.store()->setValue(Tweaks::portalTurnTime(), 2.5);
    subscription.dispose();
    tweaks.store()->setValue(Tweaks::portalTurnTime(), 7.0);
    // Subscribing gives the default 5.0, then 2.5 arrives; 7.0 is written after the disposal and
    // isn't seen.
    EXPECT_EQ(seen, (std::vector<double>{5.0, 2.5}));

    std::vector<double> again;
    auto second = tweaks.observable<double>(Tweaks::portalTurnTime()).subscribe([&](double value) {
        again.push_back(value);
    });
    tweaks.store()->setValue(Tweaks::portalTurnTime(), 1.0);
    second.dispose();
    // The store kept 7.0 although nobody was listening, so a new subscription begins with it and
    // not with the default.
    EXPECT_EQ(again, (std::vector<double>{7.0, 1.0}));
}
