/*
 * Presents the share sheet from a view controller on a test screen and checks its items, its
 * subject, its anchor and what the completion is told. Each test builds a Fixture, which redirects
 * XDG_DATA_HOME for its lifetime; share() presents the sheet and waits out its transition, and
 * close() takes the first button, which saves to the documents folder. The completion writes into
 * the fixture's outcome, so outcome stays empty until the sheet has finished.
 */
#include "Sharing/ShareService.hpp"

#include "Platform/Core/Device.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/UI/Button.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using platform::testing::ScratchFolder;

struct Outcome {
    bool completed = false;
    std::optional<std::string> activity;
    std::vector<ui::ActivityItem> returned;
    std::optional<std::string> error;
};

// A presenter on a screen of the device, sharing into a documents folder of its own.
struct Fixture {
    platform::ScopedDevice device;
    ui::testing::TestScreen screen;
    ScratchFolder documents{"pellwyn-share-service"};
    ScratchFolder sources{"pellwyn-share-sources"};
    // Empty when the variable was unset, which tells the destructor to unset it again instead of
    // leaving an empty value.
    std::optional<std::string> previousData;
    std::shared_ptr<ui::ViewController> presenter = std::make_shared<ui::ViewController>();
    std::optional<Outcome> outcome;

    explicit Fixture(const platform::DeviceProfile& profile = platform::DeviceProfile::phone())
        : device(profile), screen(profile) {
        // The value is copied into a string because the later setenv may invalidate the pointer
        // getenv returned.
        if (const char* data = std::getenv("XDG_DATA_HOME")) {
            previousData = data;
        }
        ::setenv("XDG_DATA_HOME", documents.path().c_str(), 1);
        screen.window().setRootViewController(presenter);
        screen.layout();
    }
    ~Fixture() {
        if (previousData) {
            ::setenv("XDG_DATA_HOME", previousData->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    // The completion captures this, and a copy's destructor would restore the environment a second
    // time, so a fixture stays in one place.
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    std::shared_ptr<ui::ActivityViewController> share(const ShareContent& content, ui::Rect source = {}) {
        ShareService{}.share(
            content, *presenter,
            [this](bool completed, const auto& activity, const auto& returned, const auto& error) {
                // outcome is empty until the first call, so a second call fails here before it
                // overwrites the record.
                EXPECT_FALSE(outcome) << "told twice";
                outcome = Outcome{completed, activity, returned, error};
            },
            source);
        auto sheet =
            std::dynamic_pointer_cast<ui::ActivityViewController>(presenter->presentedViewController());
        // Lets the transition run to its end, so that the panel has its final frame before a test
        // measures it or taps a button.
        screen.advance(ui::PanelTransition::presentDuration);
        return sheet;
    }
    void close(const ui::ActivityViewController& sheet) {
        // at(0) throws if the sheet has no buttons; the tap goes to the button's centre, converted
        // out of the button's own coordinates.
        const auto& button = *sheet.buttons().at(0);
        screen.tap(button.convert(button.bounds().center(), nullptr));
        screen.advance(ui::PanelTransition::dismissDuration);
    }
};

TEST(ShareServiceTests, AFileAloneIsTheOnlyItemAndNoSubjectIsSet) {
    Fixture f;
    const auto board = f.sources.write("my board.json", R"({"size":{"width":3,"height":3}})");
    auto sheet = f.share({.item = board});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->items(), std::vector<ui::ActivityItem>{board});
    EXPECT_EQ(sheet->subject, std::nullopt);
    // Presenting alone does not report anything; the outcome comes with the button.
    EXPECT_FALSE(f.outcome);

    f.close(*sheet);
    ASSERT_TRUE(f.outcome);
    EXPECT_TRUE(f.outcome->completed);
    EXPECT_EQ(f.outcome->activity, ui::ActivityViewController::saveToDocumentsActivity);
    const auto saved = platform::FileSystem::documentsDirectory() / "my board.json";
    EXPECT_EQ(f.outcome->returned, std::vector<ui::ActivityItem>{saved});
    EXPECT_EQ(f.outcome->error, std::nullopt);
    EXPECT_EQ(platform::FileSystem::read(saved), R"({"size":{"width":3,"height":3}})");
}

TEST(ShareServiceTests, AnImageComesFirstThenItsCaptionAndTheSubjectIsSet) {
    Fixture f;
    const auto image = ui::Image::rounded({1, 0, 0, 1}, {8, 8}, {2, 2});
    auto sheet = f.share({.item = image, .caption = "My board", .subject = "Pellwyn"});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->items(), (std::vector<ui::ActivityItem>{image, std::string("My board")}));
    EXPECT_EQ(sheet->subject, "Pellwyn");
}

TEST(ShareServiceTests, AFailureReachesTheCompletionAsNotCompleted) {
    Fixture f;
    // missing.json is never written, so the sheet still opens and the failure shows only when the
    // button tries to save it.
    auto sheet = f.share({.item = f.sources / "missing.json"});
    ASSERT_TRUE(sheet);
    f.close(*sheet);
    ASSERT_TRUE(f.outcome);
    EXPECT_FALSE(f.outcome->completed);
    EXPECT_TRUE(f.outcome->error);
    EXPECT_TRUE(f.outcome->returned.empty());
}

TEST(ShareServiceTests, OnlyATabletAnchorsTheSheetOnTheGivenRectangle) {
    const ui::Rect saveButton = ui::Rect::make(310, 900, 200, 50);
    for (const auto& profile : {platform::DeviceProfile::pad(), platform::DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        Fixture f(profile);
        auto sheet = f.share({.item = f.sources.write("b.json", "{}")}, saveButton);
        ASSERT_TRUE(sheet);
        const auto& popover = sheet->popoverPresentationController();
        const ui::Rect panel = sheet->panel()->frame();
        if (profile.idiom == platform::DeviceIdiom::pad) {
            EXPECT_EQ(popover.sourceView.lock(), f.presenter->view());
            EXPECT_EQ(popover.sourceRect, saveButton);
            EXPECT_EQ(popover.permittedArrowDirections, ui::PopoverArrowDirection::any);
            // Above the button: there is no room below it.
            EXPECT_DOUBLE_EQ(panel.maxY(), saveButton.minY() - ui::SystemPanelController::popoverGap);
        } else {
            // The phone leaves the rectangle aside: no source view is set, and the panel's bottom
            // edge is expected at 802 whatever the button's place.
            EXPECT_EQ(popover.sourceView.lock(), nullptr);
            EXPECT_DOUBLE_EQ(panel.maxY(), 844 - 34 - 8);
        }
    }
}

} // namespace
} // namespace pellwyn
