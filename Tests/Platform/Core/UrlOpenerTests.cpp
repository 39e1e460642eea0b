/*
 * Checks how the program learns whether the desktop can open a link of a given scheme. The system
 * opener is tested against a shell script found through the PATH in place of the real xdg-mime, so
 * the desktop running the tests has no say; the recording opener answers from a set that the test
 * fills.
 */
#include "Platform/Core/Environment.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Puts a stand-in `xdg-mime` first on the PATH for the test's life.
class FakeXdgMime {
public:
    explicit FakeXdgMime(const std::string& script)
        : path_("PATH",
                folder_.path().string() + ":" + platform::ProcessEnvironment::variable("PATH").value_or("")) {
        const auto path = folder_.write("xdg-mime", "#!/bin/sh\n" + script + "\n");
        // Without the execute permission the script could not be run as a program.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

private:
    // Must be declared before the variable: members are initialised in this order, and the new
    // PATH is built from this folder's path.
    platform::testing::ScratchFolder folder_;
    platform::ScopedEnvironmentVariable path_;
};

TEST(SystemUrlOpener, AHandlerIsTheDefaultProgramTheDesktopNames) {
    struct Case {
        const char* script;
        const char* scheme;
        bool handled;
    };
    // The scripts see the handler type as their third argument. A handler needs both a name that
    // is not blank and a successful exit: "mail.desktop" followed by exit 3 counts as none.
    const Case cases[] = {
        // Only the scheme asked about has a program.
        {R"(test "$3" = "x-scheme-handler/mailto" && echo mail.desktop)", "mailto", true},
        {R"(test "$3" = "x-scheme-handler/mailto" && echo mail.desktop)", "https", false},
        {"echo '   '", "mailto", false},
        {"echo mail.desktop; exit 3", "mailto", false},
        // A malformed scheme is never asked about.
        {"echo mail.desktop", "mail to", false},
        {"echo mail.desktop", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " / " + c.scheme);
        FakeXdgMime fake(c.script);
        EXPECT_EQ(platform::SystemUrlOpener().hasHandler(c.scheme), c.handled);
    }
}

TEST(RecordingUrlOpener, KnowsWhichSchemesHaveNoProgram) {
    platform::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.hasHandler("mailto"));
    opener.schemesWithoutHandler.insert("mailto");
    EXPECT_FALSE(opener.hasHandler("mailto"));
    EXPECT_TRUE(opener.hasHandler("https"));
}

} // namespace
