#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Diagnostics.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Render/ArtDrawer.hpp"
#include "Platform/Render/SvgDocument.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace ui {
namespace {

using ::testing::HasSubstr;

// The helper CMake built (named by the test environment), else the one beside this test program.
std::filesystem::path builtHelper() {
    if (const char* named = std::getenv("PELLWYN_ART_DRAWER"); named && *named) {
        return named;
    }
    return ArtDrawer::besideThisProgram();
}

std::string artNamed(const std::string& name) {
    const auto path = platform::Bundle::main().path(name, "svg");
    auto text = path ? platform::FileSystem::read(*path) : std::nullopt;
    EXPECT_TRUE(text) << name;
    return text.value_or("");
}

// Documents parsed in the scope are drawn by `drawer`.
class DrawnWith {
public:
    explicit DrawnWith(std::shared_ptr<ArtDrawer> drawer) { SvgDocument::drawWith(std::move(drawer)); }
    ~DrawnWith() { SvgDocument::drawWith(nullptr); }
};

// Whether the process is gone for good: neither running nor left unreaped.
bool isGone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

TEST(ArtDrawer, DrawsExactlyAsThisProcessDoes) {
    auto drawer = std::make_shared<ArtDrawer>(builtHelper());
    for (const std::string name : {"blue_figure", "consent_background", "map_branches"}) {
        const auto svg = artNamed(name);
        std::string error;
        const auto here = SvgDocument::parse(svg, error);
        ASSERT_TRUE(here) << error;
        const auto drawn = [&] {
            DrawnWith helper(drawer);
            return SvgDocument::parse(svg, error);
        }();
        ASSERT_TRUE(drawn) << error;
        ASSERT_TRUE(here->naturalSize());
        EXPECT_EQ(drawn->naturalSize(), here->naturalSize()) << name;
        const Size natural = *here->naturalSize();
        // At its own size, and stretched out of its aspect.
        for (const auto& [width, height] :
             {std::pair{static_cast<int>(natural.width), static_cast<int>(natural.height)},
              std::pair{97, 31}}) {
            std::string hereError, drawnError;
            const auto expected = here->render(width, height, natural, hereError);
            const auto actual = drawn->render(width, height, natural, drawnError);
            ASSERT_TRUE(expected && actual) << hereError << drawnError;
            EXPECT_EQ(drawnError, hereError);
            ASSERT_EQ(actual->width(), width);
            ASSERT_EQ(actual->height(), height);
            EXPECT_EQ(std::memcmp(actual->data(), expected->data(), expected->byteSize()), 0)
                << name << " at " << width << "x" << height;
            EXPECT_TRUE(std::any_of(actual->data(), actual->data() + actual->pixelCount(),
                                    [](std::uint32_t pixel) { return pixel >> 24 != 0; }));
        }
    }
    std::string hereError, drawnError;
    EXPECT_FALSE(SvgDocument::parse("<svg", hereError));
    {
        DrawnWith helper(drawer);
        EXPECT_FALSE(SvgDocument::parse("<svg", drawnError));
    }
    EXPECT_FALSE(hereError.empty());
    EXPECT_EQ(drawnError, hereError);
    EXPECT_TRUE(drawer->helper());
    EXPECT_FALSE(drawer->hasFallenBack());
}

TEST(ArtDrawer, DrawsEachDocumentAskedForWhateverWasAskedBefore) {
    // A screen measures its images as it loads them and draws them later, in another order.
    auto drawer = std::make_shared<ArtDrawer>(builtHelper());
    const std::vector<std::string> names = {"blue_figure", "orange_figure", "blue_figure", "close_icon"};
    std::vector<std::unique_ptr<SvgDocument>> here, drawn;
    for (const auto& name : names) {
        std::string error;
        here.push_back(SvgDocument::parse(artNamed(name), error));
        DrawnWith helper(drawer);
        drawn.push_back(SvgDocument::parse(artNamed(name), error));
        ASSERT_TRUE(here.back() && drawn.back()) << name << ": " << error;
    }
    for (const std::size_t index : {3, 0, 1, 3, 2}) {
        std::string hereError, drawnError;
        const auto expected = here[index]->render(40, 40, *here[index]->naturalSize(), hereError);
        const auto actual = drawn[index]->render(40, 40, *drawn[index]->naturalSize(), drawnError);
        ASSERT_TRUE(expected && actual) << hereError << drawnError;
        EXPECT_EQ(std::memcmp(actual->data(), expected->data(), expected->byteSize()), 0) << names[index];
    }
    EXPECT_FALSE(drawer->hasFallenBack());
}

TEST(ArtDrawer, ClosesTheHelperWhenIdleAndStartsItAgainWhenNeeded) {
    auto drawer =
        std::make_shared<ArtDrawer>(builtHelper(), ArtDrawer::Timing{.answer = std::chrono::seconds(30),
                                                                     .idle = std::chrono::milliseconds(50)});
    const auto measuring = ArtRequest::measuring(artNamed("blue_figure"));
    ASSERT_TRUE(drawer->ask(measuring));
    const auto first = drawer->helper();
    ASSERT_TRUE(first);
    ASSERT_TRUE(drawer->ask(measuring));
    EXPECT_EQ(drawer->helper(), first) << "requests in a burst share one helper";

    // Closed and reaped by the drawer's own watcher; the wait is bounded only against a hang.
    for (int tick = 0; (drawer->helper() || !isGone(*first)) && tick < 2000; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(drawer->helper());
    EXPECT_TRUE(isGone(*first));

    const auto answer = drawer->ask(measuring);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(std::holds_alternative<ArtAnswer::NaturalSize>(answer->value));
    const auto second = drawer->helper();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    drawer.reset();
    EXPECT_TRUE(isGone(*second));
}

TEST(ArtDrawer, AHelperStartedAheadServesTheRequestsThatFollow) {
    // Idle long enough that a busy machine cannot close it between the calls below.
    auto drawer =
        std::make_shared<ArtDrawer>(builtHelper(), ArtDrawer::Timing{.answer = std::chrono::seconds(30),
                                                                     .idle = std::chrono::milliseconds(500)});
    drawer->start();
    const auto started = drawer->helper();
    ASSERT_TRUE(started);
    drawer->start();
    EXPECT_EQ(drawer->helper(), started) << "one helper at a time";
    const auto answer = drawer->ask(ArtRequest::measuring(artNamed("blue_figure")));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(std::holds_alternative<ArtAnswer::NaturalSize>(answer->value));
    EXPECT_EQ(drawer->helper(), started);

    // Unasked, it is closed when idle like any other.
    for (int tick = 0; (drawer->helper() || !isGone(*started)) && tick < 2000; ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(drawer->helper());
    drawer->start();
    const auto again = drawer->helper();
    ASSERT_TRUE(again);
    drawer.reset();
    EXPECT_TRUE(isGone(*again));

    // A helper that cannot be started leaves the art to this process, said once.
    platform::testing::ScratchFolder folder("pellwyn-art-drawer-missing");
    std::vector<std::string> said;
    platform::ScopedDiagnosticsSink sink(
        [&](const platform::Report& report) { said.push_back(report.message); });
    ArtDrawer missing(folder / "no-such-helper");
    missing.start();
    EXPECT_FALSE(missing.helper());
    EXPECT_TRUE(missing.hasFallenBack());
    missing.start();
    EXPECT_FALSE(missing.ask(ArtRequest::measuring(artNamed("blue_figure"))));
    EXPECT_EQ(said, std::vector<std::string>{"drawing art in this process"});
}

TEST(ArtDrawer, AFailingHelperGivesAnErrorAndTheArtIsDrawnHereAfter) {
    platform::testing::ScratchFolder folder("pellwyn-art-drawer");
    const auto script = [&](const std::string& name, const std::string& body) {
        const auto path = folder.write(name, "#!/bin/sh\necho $$ > \"$0.pid\"\n" + body + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    };
    const std::string small = "<svg/>";
    // Larger than a socket's buffers: the request is still being written when the helper stops reading.
    const std::string large(8u << 20, ' ');
    const struct {
        const char* what;
        std::filesystem::path program;
        const std::string& svg;
        // Empty: the helper never starts, and the art is drawn here at once.
        std::string refusal;
    } cases[] = {
        {"missing", folder / "absent", small, ""},
        {"not a program", folder.write("plain", "text"), small, ""},
        {"exits at once", script("exits", "exit 3"), small, "status 3"},
        {"hangs", script("hangs", "exec sleep 60"), small, "did not answer in time"},
        {"answers nonsense",
         script("nonsense", "printf 'nonsense answer of forty bytes, no header'; exec sleep 60"), small,
         "answered unsoundly"},
        // The game must not be ended by SIGPIPE writing to it.
        {"stops reading", script("deaf", "exec 0<&- 1>&-; exec sleep 60"), large, "the art drawer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::testing::CapturedReports reports;
        ArtDrawer drawer(c.program,
                         {.answer = std::chrono::milliseconds(500), .idle = std::chrono::seconds(30)});
        const auto request = ArtRequest::measuring(c.svg);

        const auto answer = drawer.ask(request);
        if (c.refusal.empty()) {
            EXPECT_FALSE(answer);
        } else {
            ASSERT_TRUE(answer);
            const auto* refusal = std::get_if<ArtAnswer::Refusal>(&answer->value);
            ASSERT_TRUE(refusal);
            EXPECT_THAT(refusal->error, HasSubstr(c.refusal));
        }
        EXPECT_TRUE(drawer.hasFallenBack());
        EXPECT_FALSE(drawer.helper());
        std::ifstream pidFile(c.program.string() + ".pid");
        pid_t pid = 0;
        if (pidFile >> pid) {
            EXPECT_TRUE(isGone(pid)) << "the helper is ended and reaped";
        }
        // Not started again: drawn here for the rest of the run, said once.
        EXPECT_FALSE(drawer.ask(request));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, "drawing art in this process");
    }
}

TEST(ArtDrawer, DocumentsAreDrawnHereOnceTheHelperFails) {
    platform::testing::ScratchFolder folder("pellwyn-art-drawer");
    const auto exits = folder.write("exits", "#!/bin/sh\nexit 1\n");
    std::filesystem::permissions(exits, std::filesystem::perms::owner_all);
    platform::ScopedDiagnosticsSink quiet([](const platform::Report&) {});
    // One document states its size and goes to the helper only to be drawn; the other, sized by its view
    // box alone, is measured by it first.
    const auto stated = artNamed("blue_figure");
    auto measured = stated;
    const std::string size = R"(width="48" height="48")";
    ASSERT_NE(measured.find(size), std::string::npos);
    measured.erase(measured.find(size), size.size());
    ASSERT_TRUE(SvgDocument::statedSize(stated));
    ASSERT_FALSE(SvgDocument::statedSize(measured));

    for (const auto& svg : {stated, measured}) {
        std::string error;
        const auto here = SvgDocument::parse(svg, error);
        ASSERT_TRUE(here) << error;
        for (const auto& program : {folder / "absent", exits}) {
            DrawnWith helper(std::make_shared<ArtDrawer>(program));
            std::string failure;
            auto document = SvgDocument::parse(svg, failure);
            if (program == exits && svg == measured) {
                // The helper died measuring it: an error, as a document that cannot be read gives.
                EXPECT_FALSE(document);
                EXPECT_THAT(failure, HasSubstr("art drawer"));
                document = SvgDocument::parse(svg, failure);
            }
            ASSERT_TRUE(document) << failure;
            EXPECT_EQ(document->naturalSize(), here->naturalSize());
            // A helper dying as it is asked to draw leaves no gap: the picture is drawn here at once.
            std::string hereError, drawnError;
            const auto expected = here->render(20, 30, *here->naturalSize(), hereError);
            const auto actual = document->render(20, 30, *here->naturalSize(), drawnError);
            ASSERT_TRUE(expected && actual) << drawnError;
            EXPECT_EQ(drawnError, "");
            EXPECT_EQ(std::memcmp(actual->data(), expected->data(), expected->byteSize()), 0);
        }
    }
}

} // namespace
} // namespace ui
