/*
 * Checks that an owed action runs once, when the app's termination is posted. The first test
 * drives a table of cases: each watches a fresh notification centre, lets the case change what is
 * owed, posts a background event that must run nothing, then posts the termination twice and
 * compares what ran. The second covers a watch given no events and one destroyed before the post.
 */
#include "Sources/Common/Controller/TerminationWatch.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

TEST(TerminationWatch, RunsWhatIsOwedWhenTheProgramEndsAndNothingElse) {
    struct Case {
        const char* name;
        // What happens to the watch before the termination; `paid` records what ran.
        std::function<void(TerminationWatch&, std::vector<std::string>& paid)> before;
        std::vector<std::string> paid;
    };
    const std::vector<Case> cases{
        {"owed",
         [](TerminationWatch& watch, auto& paid) { watch.owe([&paid] { paid.push_back("key"); }); },
         {"key"}},
        {"owed again",
         [](TerminationWatch& watch, auto& paid) {
             // A watch holds one action: the second call replaces the first, so paid ends as
             // report alone.
             watch.owe([&paid] { paid.push_back("key"); });
             watch.owe([&paid] { paid.push_back("report"); });
         },
         {"report"}},
        {"settled",
         [](TerminationWatch& watch, auto& paid) {
             watch.owe([&paid] { paid.push_back("key"); });
             // An empty function clears the debt, so the termination finds nothing to run.
             watch.owe({});
         },
         {}},
        {"a paid action that owes something new",
         [](TerminationWatch& watch, auto& paid) {
             // The action owes again while it is being run. Neither termination post may run that
             // new action, so paid holds key alone.
             watch.owe([&watch, &paid] {
                 paid.push_back("key");
                 watch.owe([&paid] { paid.push_back("twice"); });
             });
         },
         {"key"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto events = platform::NotificationCenter::make();
        TerminationWatch watch;
        std::vector<std::string> paid;
        watch.watch(events);
        c.before(watch, paid);
        events->post(platform::AppNotification::didEnterBackground);
        EXPECT_TRUE(paid.empty()) << "only the termination pays";
        EXPECT_FALSE(watch.hasTerminated());
        events->post(platform::AppNotification::willTerminate);
        // The repeat must add nothing, or the first case would end as key, key.
        events->post(platform::AppNotification::willTerminate);
        EXPECT_EQ(paid, c.paid);
        EXPECT_TRUE(watch.hasTerminated());
    }
}

TEST(TerminationWatch, WithoutEventsOrOnceGoneNothingRuns) {
    const auto events = platform::NotificationCenter::make();
    int paid = 0;
    {
        TerminationWatch unwatched;
        unwatched.watch(nullptr);
        unwatched.owe([&paid] { ++paid; });
        // Destroyed at the end of this block with its action still owed, so the later post must
        // not reach it.
        TerminationWatch gone;
        gone.watch(events);
        gone.owe([&paid] { ++paid; });
    }
    events->post(platform::AppNotification::willTerminate);
    EXPECT_EQ(paid, 0);
}

} // namespace
} // namespace pellwyn
