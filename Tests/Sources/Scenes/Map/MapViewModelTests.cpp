/*
 * Checks how stored level states become the map's ordered list of points and how the view model
 * publishes that list and the visibility of the plus item. The pure steps, making points and
 * inserting promotions, are tested on plain values; the streams are tested by subscribing,
 * changing the stores and comparing everything received so far. Equality of points is tested too,
 * since list comparisons here rest on it. The last part covers promoted apps, which choose between
 * an app link and a web link by asking a URL opener what it can open.
 */
#include "Sources/Scenes/Map/MapViewModel.hpp"

#include "Assets.hpp"
#include "Platform/Core/LocalizedKey.hpp"
#include "Sources/Scenes/Map/PromotedApp.hpp"
#include "Tests/Sources/Scenes/Map/MapFixtures.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace pellwyn {
namespace {

using testing::MapFakes;

// What a list of points says, compactly: "L0+*" is level 0 available and selected, "L9-" level 9 locked,
// "instagram" and "vantrelle" the promotions.
std::vector<std::string> describe(const std::vector<MapPoint>& points) {
    std::vector<std::string> described;
    for (const auto& point : points) {
        if (const auto* level = point.asLevel()) {
            described.push_back("L" + std::to_string(level->index) + (level->isAvailable ? "+" : "-") +
                                (level->isSelected ? "*" : ""));
        } else {
            // A point that is not a level is a promotion, so the optional can be dereferenced
            // without a check.
            described.emplace_back(rawValue(*point.asPromotion()));
        }
    }
    return described;
}

// The described map when levels up to `available` may be opened and `selected` (if any) is selected.
std::vector<std::string> expectedMap(int available, std::optional<int> selected) {
    std::vector<std::string> described;
    // The size counts promotions already added. After levels 0 to 7 it is 8, so instagram takes
    // row 8; levels 8 to 11 fill rows 9 to 12, the size reaches 13, and vantrelle takes row 13
    // ahead of level 12. In total 40 levels and 2 promotions give 42 rows.
    for (int index = 0; index < 40; ++index) {
        if (described.size() == 8) {
            described.emplace_back("instagram");
        }
        if (described.size() == 13) {
            described.emplace_back("vantrelle");
        }
        // An empty `selected` equals no index, so no level gets the star.
        described.push_back("L" + std::to_string(index) + (index <= available ? "+" : "-") +
                            (selected == index ? "*" : ""));
    }
    return described;
}

// States are keyed by level id, while the tests speak of positions; the catalogue translates
// between them. Each index must lie inside the catalogue, since the lookup is not range checked.
LevelsService::States statesFor(const std::vector<std::pair<int, Level::State>>& byIndex) {
    const auto catalogue = Level::all();
    LevelsService::States states;
    for (const auto& [index, state] : byIndex) {
        states[catalogue[static_cast<std::size_t>(index)].id] = state;
    }
    return states;
}

TEST(MapViewModelTest, PointsFollowTheStoredProgress) {
    using S = Level::State;
    struct Case {
        const char* name;
        std::vector<std::pair<int, Level::State>> stored;
        int available;
        std::optional<int> selected;
    };
    // Every third level is skipped and the rest solved, so the case shows that both states count
    // as passed.
    std::vector<std::pair<int, Level::State>> all;
    for (int index = 0; index < 40; ++index) {
        all.emplace_back(index, index % 3 == 0 ? S::skipped : S::solved);
    }
    // Levels 0 to 10 are solved except 2. The solved levels behind the gap must not open anything.
    std::vector<std::pair<int, Level::State>> gap;
    for (int index = 0; index <= 10; ++index) {
        if (index != 2) {
            gap.emplace_back(index, S::solved);
        }
    }
    // The first level neither solved nor skipped is both the last available one and the selected
    // one: 0 without progress, 5 after levels 0 to 4, and 2 with the gap. With all forty passed
    // there is no such level, so 39 is the last available and nothing is selected.
    const std::vector<Case> cases = {
        {"no progress", {}, 0, 0},
        {"five solved or skipped",
         {{0, S::solved}, {1, S::skipped}, {2, S::solved}, {3, S::skipped}, {4, S::solved}},
         5,
         5},
        {"a gap at level 2", gap, 2, 2},
        {"all forty", all, 39, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto points = MapViewModel::makePoints(statesFor(c.stored));
        ASSERT_EQ(points.size(), 42u);
        EXPECT_EQ(describe(points), expectedMap(c.available, c.selected));
        // Every level carries its catalogue entry with the stored state.
        const auto catalogue = Level::all();
        for (const auto& point : points) {
            if (const auto* level = point.asLevel()) {
                auto expected = catalogue[static_cast<std::size_t>(level->index)];
                // The expected entry is a copy of the catalogue's level with the same dictionary
                // applied, so a state given to the wrong level shows up as a difference.
                expected.applyState(statesFor(c.stored));
                EXPECT_EQ(level->level, expected);
            }
        }
    }
}

TEST(MapViewModelTest, PromotionsStandAfterTheEighthPointAndFiveLater) {
    // All points share one catalogue entry, because positions depend here on the number of points
    // alone.
    const auto levels = [](int count) {
        std::vector<MapPoint> points;
        for (int index = 0; index < count; ++index) {
            points.push_back(MapPoint::level({index, Level::all()[0], true, false}));
        }
        return points;
    };
    // Rows at which each promotion is expected; an empty list means the map is too short for it.
    struct Case {
        int levels;
        std::vector<std::size_t> instagram, vantrelle;
    };
    // These counts sit on the edges. Seven levels are one too few, while with eight instagram may
    // stand last, at row 8. Eleven levels and instagram make 12 entries, one short of the second
    // place; twelve make 13, so vantrelle is appended at row 13.
    for (const auto& c :
         {Case{7, {}, {}}, Case{8, {8}, {}}, Case{11, {8}, {}}, Case{12, {8}, {13}}, Case{40, {8}, {13}}}) {
        SCOPED_TRACE(c.levels);
        auto points = levels(c.levels);
        MapViewModel::insertPromotions(points);
        std::vector<std::size_t> instagram, vantrelle;
        for (std::size_t row = 0; row < points.size(); ++row) {
            if (const auto* promotion = points[row].asPromotion()) {
                (*promotion == MapPromotion::instagram ? instagram : vantrelle).push_back(row);
            }
        }
        EXPECT_EQ(instagram, c.instagram);
        EXPECT_EQ(vantrelle, c.vantrelle);
        // The total proves that inserting moves levels along and neither replaces nor drops one.
        EXPECT_EQ(points.size(),
                  static_cast<std::size_t>(c.levels) + c.instagram.size() + c.vantrelle.size());
    }
}

TEST(MapViewModelTest, EveryNewStatesDictionaryGivesPointsOnTheMainThreadAndRepeatsGiveNone) {
    MapFakes fakes;
    // A loop of its own, apart from the one installed as the main loop: the model delivers on the loop
    // it is given.
    const auto loop = platform::RunLoop::makeManual();
    MapViewModel model(Tweaks(fakes.tweakStore), fakes.levels, loop);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::vector<MapPoint>> delivered;
    std::vector<std::thread::id> deliveredOn;
    auto subscription = model.points.subscribe([&](const auto& points) {
        delivered.push_back(points);
        deliveredOn.push_back(std::this_thread::get_id());
    });
    // Subscribing delivers at once, without a turn of the loop. All later counts build on this
    // first entry.
    ASSERT_EQ(delivered.size(), 1u) << "the current states at once";
    EXPECT_EQ(describe(delivered.back()), expectedMap(0, 0));

    // The model's loop has not been run yet, so a change published on this thread must be
    // delivered within the call itself.
    fakes.store({0});
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(describe(delivered.back()), expectedMap(1, 1));

    // Published from another thread: handed to the given loop, and delivered there on its next turn.
    auto published = fakes.levels->levelsStateRelay.value();
    // The copy already holds level 0 as solved; skipping level 1 as well moves the selection to
    // level 2.
    published[Level::all()[1].id] = Level::State::skipped;
    std::thread worker([&] { fakes.levels->levelsStateRelay.accept(published); });
    // Joining first makes sure publishing is over before the count is read, so an unchanged count
    // means the delivery was deferred and not merely late.
    worker.join();
    EXPECT_EQ(delivered.size(), 2u) << "nothing reaches the screen on the publishing thread";
    fakes.screen().loop()->runUntilIdle();
    EXPECT_EQ(delivered.size(), 2u) << "nothing waits on the installed main loop";
    loop->runUntilIdle();
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(describe(delivered.back()), expectedMap(2, 2));
    // All three deliveries so far, including the one published by the worker, must have run on the
    // test's own thread.
    EXPECT_EQ(deliveredOn, std::vector<std::thread::id>(3, mainThread));

    // The same dictionary again is dropped before any work.
    fakes.levels->levelsStateRelay.accept(fakes.levels->levelsStateRelay.value());
    EXPECT_EQ(delivered.size(), 3u);

    // A stored state for an id outside the catalogue changes nothing shown, but the dictionary is new.
    auto states = fakes.levels->levelsStateRelay.value();
    states[4711] = Level::State::solved;
    fakes.levels->levelsStateRelay.accept(states);
    // Repeats are judged by the dictionary and not by the resulting points, so a list equal to the
    // last one is delivered again.
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_EQ(delivered[3], delivered[2]);
    subscription.dispose();
}

TEST(MapViewModelTest, ThePlusItemIsHiddenUnlessTheTweakShowsIt) {
    MapFakes fakes;
    MapViewModel model(Tweaks(fakes.tweakStore), fakes.levels, fakes.screen().loop());
    std::vector<bool> hidden;
    auto subscription = model.plusHidden.subscribe([&](bool value) { hidden.push_back(value); });
    // Each change is passed on inverted: the tweak set to false hides the item (true), set to true
    // it shows it (false). In a build without the debug flag the first two values are both true,
    // so a value equal to the last is still delivered.
    fakes.setTweak(Tweaks::showPlusButton(), false);
    fakes.setTweak(Tweaks::showPlusButton(), true);
    // The default is the build's debug flag.
    EXPECT_EQ(hidden, (std::vector<bool>{!Environment::isDebug(), true, false}));

    // A store that takes no changes (release builds, test runs) gives the default once and nothing more.
    const Tweaks fixed(Tweaks::makeStore(false, {}));
    MapViewModel release(fixed, fakes.levels, fakes.screen().loop());
    std::vector<bool> releaseHidden;
    auto releaseSubscription =
        release.plusHidden.subscribe([&](bool value) { releaseHidden.push_back(value); });
    // The opposite of the default is written on purpose: had the store taken it, a second value
    // would follow. Writing the default itself would prove little.
    fixed.store()->setValue(Tweaks::showPlusButton(), !Environment::isDebug());
    EXPECT_EQ(releaseHidden, (std::vector<bool>{!Environment::isDebug()}));
    subscription.dispose();
    releaseSubscription.dispose();
}

TEST(MapPointTest, EqualityAndHashingFollowKindAndEveryField) {
    const auto level = Level::all()[3];
    const MapPoint point = MapPoint::level({3, level, true, false});
    // Each variant changes one field of the level and leaves the rest alone, so an equality that
    // forgets that field is caught.
    auto otherState = level;
    otherState.state = Level::State::skipped;
    auto otherHint = level;
    otherHint.startHint = Point{0, 0};
    // Every level in the list differs from `point` in one thing: index, state, hint, availability
    // or selection. The last entry differs in kind.
    for (const auto& different :
         {MapPoint::level({4, level, true, false}), MapPoint::level({3, otherState, true, false}),
          MapPoint::level({3, otherHint, true, false}), MapPoint::level({3, level, false, false}),
          MapPoint::level({3, level, true, true}), MapPoint::promotion(MapPromotion::instagram)}) {
        EXPECT_NE(point, different);
    }
    EXPECT_EQ(point, MapPoint::level({3, level, true, false}));
    // Equal points must hash alike, or unordered containers would lose them. Unequal points may
    // still collide, so nothing is demanded of their hashes.
    EXPECT_EQ(std::hash<MapPoint>{}(point), std::hash<MapPoint>{}(MapPoint::level({3, level, true, false})));
    EXPECT_EQ(MapPoint::promotion(MapPromotion::vantrelle), MapPoint::promotion(MapPromotion::vantrelle));

    EXPECT_EQ(mapPromotionFromRawValue("instagram"), MapPromotion::instagram);
    EXPECT_EQ(mapPromotionFromRawValue("vantrelle"), MapPromotion::vantrelle);
    // The match is case sensitive.
    EXPECT_EQ(mapPromotionFromRawValue("Instagram"), std::nullopt);
    EXPECT_EQ(mapPromotionFromRawValue(""), std::nullopt);
}

// Opens what the listed schemes name, as a device with those apps installed would.
class InstalledApps final : public platform::UrlOpener {
public:
    explicit InstalledApps(std::set<std::string> schemes) : schemes_(std::move(schemes)) {}
    bool canOpen(const std::string& url) const override {
        // A URL from which no scheme can be read counts as one that cannot be opened.
        const auto scheme = UrlOpener::scheme(url);
        return scheme && schemes_.contains(*scheme);
    }
    // Records every request and reports success without asking canOpen, so a caller that skips the
    // question is exposed by what ends up in `opened`.
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;

private:
    std::set<std::string> schemes_;
};

TEST(PromotedAppTest, TheAppLinkOpensWhenTheDeviceCanOpenItElseTheWebLink) {
    const auto& links = LinkSettings::configured();
    const auto instagram = PromotedApp::makeInstagram(links);
    const auto vantrelle = PromotedApp::makeVantrelle(links);
    EXPECT_EQ(instagram.title, platform::localized(strings::General::instagram));
    EXPECT_EQ(vantrelle.title, "Vantrelle");
    // Checked first, because the lines below dereference all four links.
    ASSERT_TRUE(instagram.appURL && instagram.webURL && vantrelle.appURL && vantrelle.webURL);
    EXPECT_EQ(instagram.appURL->absoluteString(), "instagram://user?username=" + links.instagramAccount);
    EXPECT_EQ(instagram.webURL->absoluteString(),
              "https://" + links.instagramWebHost + "/" + links.instagramAccount);
    EXPECT_EQ(vantrelle.appURL->absoluteString(), links.vantrelleAppLink);
    EXPECT_NE(vantrelle.webURL->query().value_or("").find("ct=brellow"), std::string::npos);
    EXPECT_EQ(PromotedApp::forPromotion(MapPromotion::instagram), PromotedApp::instagram());
    EXPECT_EQ(PromotedApp::forPromotion(MapPromotion::vantrelle), PromotedApp::vantrelle());

    // Taken from the configured link, so the table stays right when the link settings change.
    const std::string vantrelleScheme = vantrelle.appURL->scheme();
    struct Case {
        const PromotedApp* app;
        std::set<std::string> installed;
        std::string opened;
    };
    // The edge cases: an app without links, which must do nothing, and one with a web link only,
    // which must not need an app link.
    const PromotedApp noLinks{"Nothing", std::nullopt, std::nullopt};
    const PromotedApp webOnly{"Web", std::nullopt, instagram.webURL};
    // With both schemes present the app link wins; with https alone the web link is used.
    // Comparing the whole list also shows that one link is opened and not both in turn.
    for (const auto& c : {Case{&instagram, {"instagram", "https"}, instagram.appURL->absoluteString()},
                          Case{&instagram, {"https"}, instagram.webURL->absoluteString()},
                          Case{&vantrelle, {vantrelleScheme, "https"}, vantrelle.appURL->absoluteString()},
                          Case{&vantrelle, {"https"}, vantrelle.webURL->absoluteString()},
                          Case{&webOnly, {"https"}, instagram.webURL->absoluteString()}}) {
        SCOPED_TRACE(c.opened);
        InstalledApps device(c.installed);
        c.app->open(device);
        EXPECT_EQ(device.opened, std::vector<std::string>{c.opened});
    }
    // With no scheme installed even the web link is refused. As this opener records every request,
    // an empty list means canOpen was respected.
    InstalledApps nothingInstalled({});
    instagram.open(nothingInstalled);
    noLinks.open(nothingInstalled);
    EXPECT_TRUE(nothingInstalled.opened.empty());

    // On this desktop custom schemes cannot open, so the web pages do.
    MapFakes fakes;
    instagram.open(*fakes.application);
    vantrelle.open(*fakes.application);
    ASSERT_EQ(fakes.opener->opened.size(), 2u);
    EXPECT_EQ(fakes.opener->opened[0], instagram.webURL->absoluteString());
    EXPECT_EQ(fakes.opener->opened[1], vantrelle.webURL->absoluteString());
}

} // namespace
} // namespace pellwyn
