/*
 * Follows a share sheet from being presented to its completion handler, with real folders on both
 * sides. Fixture's share presents the sheet and lets the opening animation run out, by which time
 * the items have been saved or have failed; done then taps the first button and waits for the
 * closing, after which the handler's answer is in outcome. The popover test builds its own
 * screens, presents without animation and checks only where the panel stands.
 */
#include "Platform/Core/FileSystem.hpp"
#include "Platform/UI/ActivityViewController.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
namespace {

using platform::testing::ScratchFolder;
using testing::TestScreen;

// Copies of what the completion handler was given, so they can be checked after the call has
// returned.
struct Outcome {
    std::optional<std::string> activity;
    bool completed = false;
    std::vector<std::filesystem::path> files;
    std::optional<std::string> error;
};

struct Fixture {
    TestScreen screen;
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    // Source and destination are separate folders, so a copied file can be told from one that was
    // already in place.
    ScratchFolder elsewhere{"pellwyn-share-source"};
    ScratchFolder documents{"pellwyn-share-documents"};
    // Empty until the handler has run, which keeps "not told yet" apart from "told that nothing
    // was completed".
    std::optional<Outcome> outcome;
    platform::testing::CapturedReports reports;

    Fixture() { screen.window().setRootViewController(root); }

    std::shared_ptr<ActivityViewController> share(std::vector<ActivityItem> items) {
        auto sheet = std::make_shared<ActivityViewController>(std::move(items), documents.path());
        sheet->completionWithItemsHandler = [this](const auto& activity, bool completed, const auto& returned,
                                                   const auto& error) {
            Outcome o{activity, completed, {}, error};
            for (const auto& item : returned) {
                // std::get throws if an item is not a path, so this also requires that returned
                // items are files, even when text or an image was shared.
                o.files.push_back(std::get<std::filesystem::path>(item));
            }
            outcome = o;
        };
        root->present(sheet, true);
        screen.advance(PanelTransition::presentDuration);
        return sheet;
    }
    void done(const ActivityViewController& sheet) {
        // at(0) throws if the sheet has no button, where an index would be undefined behaviour.
        const auto& button = *sheet.buttons().at(0);
        screen.tap(button.convert(button.bounds().center(), nullptr));
        screen.advance(PanelTransition::dismissDuration);
    }
};

TEST(ShareSheetTest, SavesIntoTheDocumentsFolderAndSaysWhere) {
    Fixture f;
    const auto board = f.elsewhere.write("board.json", R"({"size":1})");
    auto sheet = f.share({board});
    const auto saved = f.documents / "board.json";
    EXPECT_EQ(platform::FileSystem::read(saved), R"({"size":1})");
    EXPECT_EQ(sheet->savedFiles(), std::vector<std::filesystem::path>{saved});
    // Saving is done at this point, but the answer waits for the closing, so the caller never
    // hears of it while the sheet is still up.
    EXPECT_FALSE(f.outcome); // told once the sheet has closed
    f.done(*sheet);
    ASSERT_TRUE(f.outcome);
    EXPECT_EQ(f.outcome->activity, ActivityViewController::saveToDocumentsActivity);
    EXPECT_TRUE(f.outcome->completed);
    EXPECT_EQ(f.outcome->files, std::vector<std::filesystem::path>{saved});
    EXPECT_EQ(f.outcome->error, std::nullopt);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

TEST(ShareSheetTest, KeepsWhatIsAlreadyThereAndNeverOverwritesAnotherFile) {
    Fixture f;
    const auto inPlace = f.documents.write("mine.json", "mine");
    const auto other = f.documents.write("board.json", "older board");
    const auto incoming = f.elsewhere.write("board.json", "new board");
    auto sheet = f.share({inPlace, incoming, std::string("a caption")});
    // Results follow the order of the items. A file already in the documents folder is returned as
    // it is, without a copy. "board.json" is taken, so the incoming one becomes "board 2.json".
    // Text has no file name of its own and gets a fixed one.
    EXPECT_EQ(sheet->savedFiles(), (std::vector<std::filesystem::path>{inPlace, f.documents / "board 2.json",
                                                                       f.documents / "Shared Text.txt"}));
    EXPECT_EQ(platform::FileSystem::read(other), "older board");
    EXPECT_EQ(platform::FileSystem::read(f.documents / "board 2.json"), "new board");
    EXPECT_EQ(platform::FileSystem::read(f.documents / "Shared Text.txt"), "a caption");
}

TEST(ShareSheetTest, AnImageBecomesAPng) {
    Fixture f;
    auto image = Image::rounded(Color{1, 0, 0, 1}, {10, 10}, {2, 2});
    auto sheet = f.share({image});
    const auto png = f.documents / "Shared Image.png";
    // Asserted, because reading the picture back means nothing if no file was saved.
    ASSERT_EQ(sheet->savedFiles(), std::vector<std::filesystem::path>{png});
    const auto loaded = Image::fromFile(png);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), (Size{20, 20})); // two pixels per point, read back at one
}

TEST(ShareSheetTest, AFailureIsShownAndReported) {
    Fixture f;
    // This path is built but never written, so there is nothing to copy.
    auto sheet = f.share({f.elsewhere / "missing.json"});
    EXPECT_TRUE(sheet->savedFiles().empty());
    ASSERT_TRUE(sheet->error());
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].message, "share sheet could not save");
    f.done(*sheet);
    ASSERT_TRUE(f.outcome);
    EXPECT_FALSE(f.outcome->completed);
    // The handler must receive the same error that the sheet shows, along with completed being
    // false.
    EXPECT_EQ(f.outcome->error, sheet->error());
}

} // namespace
} // namespace ui

namespace ui {
namespace {

struct PopoverCase {
    std::string name;
    platform::DeviceProfile device;
    // In the root view's coordinates; it both places the source view and serves as the reference
    // for check.
    Rect source;
    PopoverArrowDirections permitted;
    // Checks the panel's frame against the source's.
    std::function<void(const Rect& panel, const Rect& source)> check;
};

TEST(ShareSheetTest, OnATabletThePanelStandsBesideItsSource) {
    const double gap = SystemPanelController::popoverGap;
    // A permitted direction says where the arrow points, so the panel stands on the opposite side:
    // down puts it above the source, right puts it to the left. In the first row the source ends
    // at y 144 and is centred on x 650, so the panel starts at 144 plus the gap, centred on 650.
    // With any direction allowed, below is chosen unless the panel lacks room there, as with the
    // source that ends at 1144.
    const PopoverCase cases[] = {
        {"below, centred on the source", platform::DeviceProfile::pad(), Rect::make(600, 100, 100, 44),
         PopoverArrowDirection::any,
         [gap](const Rect& panel, const Rect& source) {
             EXPECT_DOUBLE_EQ(panel.minY(), source.maxY() + gap);
             EXPECT_DOUBLE_EQ(panel.midX(), source.midX());
         }},
        {"above when only that is allowed", platform::DeviceProfile::pad(), Rect::make(600, 900, 100, 44),
         PopoverArrowDirection::down,
         [gap](const Rect& panel, const Rect& source) {
             EXPECT_DOUBLE_EQ(panel.maxY(), source.minY() - gap);
         }},
        {"above when there is no room below", platform::DeviceProfile::pad(), Rect::make(600, 1100, 100, 44),
         PopoverArrowDirection::any,
         [gap](const Rect& panel, const Rect& source) {
             EXPECT_DOUBLE_EQ(panel.maxY(), source.minY() - gap);
         }},
        {"to the left, kept on screen", platform::DeviceProfile::pad(), Rect::make(700, 10, 100, 44),
         PopoverArrowDirection::right,
         [gap](const Rect& panel, const Rect& source) {
             EXPECT_DOUBLE_EQ(panel.maxX(), source.minX() - gap);
             // The source's middle is at y 32, so a panel centred on it and taller than 64 would
             // cross the top edge; it has to be pushed down.
             EXPECT_GE(panel.minY(), 24 + SystemPanelController::popoverMargin);
         }},
        {"a phone keeps the sheet at the bottom", platform::DeviceProfile::phone(),
         Rect::make(100, 100, 100, 44), PopoverArrowDirection::any,
         [](const Rect& panel, const Rect&) {
             // The bottom edge must land at 802. The source is centred on x 150, so a middle of
             // 195 shows that it has no influence on a phone.
             EXPECT_DOUBLE_EQ(panel.maxY(), 844 - 34 - 8);
             EXPECT_DOUBLE_EQ(panel.midX(), 195);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestScreen screen(c.device);
        auto root = std::make_shared<ViewController>();
        screen.window().setRootViewController(root);
        auto source = std::make_shared<View>(c.source);
        // The source must be in the window's view tree before presenting, or its place on screen
        // could not be worked out.
        root->view()->addSubview(source);
        ScratchFolder documents{"pellwyn-share-popover"};
        auto sheet = std::make_shared<ActivityViewController>(std::vector<ActivityItem>{std::string("text")},
                                                              documents.path());
        sheet->popoverPresentationController().sourceView = source;
        // Given in the source view's own coordinates, hence its bounds and not c.source.
        sheet->popoverPresentationController().sourceRect = source->bounds();
        sheet->popoverPresentationController().permittedArrowDirections = c.permitted;
        // Without animation, one layout is enough to give the panel its final frame.
        root->present(sheet, false);
        screen.layout();
        c.check(sheet->panel()->frame(), c.source);
    }
}

} // namespace
} // namespace ui
