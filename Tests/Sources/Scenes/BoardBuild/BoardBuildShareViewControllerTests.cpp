/*
 * Tests the screen that names a solved board, writes it as a JSON file and offers that file in a
 * share sheet. A host struct shows the screen alone, with its data home redirected to a scratch
 * folder and with file access that a test can replace. Saving types a name, taps Save and closes
 * the sheet, after which tests look at the sheet, the folder and the file read back. The rules
 * that turn typed text into a file name are checked twice, through real saves and directly on the
 * static path function.
 */
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Device.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Platform/UI/ActivityViewController.hpp"
#include "Sources/Common/Appearance/Palette.hpp"
#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Scenes/BoardBuild/BoardBuildShareViewController.hpp"
#include "Tests/Support/Model/BoardFixtures.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Screens/ScreenWorld.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/Directory.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using namespace fixtures;
using platform::ScopedEnvironmentVariable;
using platform::testing::ScratchFolder;
using testing::ScreenWorld;
using ui::testing::TestScreen;

// A solved design with its recorded solution.
Board solvedDesign() {
    // Holds a figure, a barrier, a portal and the recorded taps, so reading a saved file back
    // covers each of them. The figure is kept at its start (1, 4), not at its finish; the taps (1,
    // 4) and (1, 3) lead it to (1, 2), away from the portal's column.
    return makeBoard({3, 5}, {figure(orange, up, {1, 4}, {1, 2})}, {barrier({0, 0}), portal({2, 0}, {2, 4})},
                     {{1, 4}, {1, 3}});
}

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // With the error code passed, a folder that cannot be opened gives an empty set and does not
    // throw, so a missing folder shows up as a failed comparison.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The share screen on a headless screen, its documents folder (not yet made) inside a data home of its own,
// where the share sheet saves too.
struct ShareHost {
    // The default documents path is worked out while the share screen is being made. That is after
    // the environment variable is set, because members are initialized in the order they are
    // declared below, whatever the order of this list.
    explicit ShareHost(const platform::DeviceProfile& device = platform::DeviceProfile::phone(),
                       std::optional<std::filesystem::path> documents = std::nullopt,
                       Files files = Files::live())
        : scope(device), dataHome("pellwyn-board-share"),
          dataHomeVariable("XDG_DATA_HOME", dataHome.path().string()), screen(device),
          share(std::make_shared<BoardBuildShareViewController>(
              solvedDesign(),
              BoardBuildShareViewController::Services{
                  std::move(files), documents.value_or(path(Directory::documents)), ShareService{}})) {
        screen.window().setRootViewController(share);
        screen.layout();
        screen.advance(0.1);
    }

    // Null when nothing is presented or when it is something other than a share sheet.
    std::shared_ptr<ui::ActivityViewController> sheet() const {
        return std::dynamic_pointer_cast<ui::ActivityViewController>(share->presentedViewController());
    }
    // Saves under the name and closes the sheet again.
    std::shared_ptr<ui::ActivityViewController> save(const std::string& name) {
        // Returns null if no sheet appeared. Otherwise the sheet is closed by its first button, so
        // that the next tap reaches the Save button again, and the returned pointer keeps it
        // readable after it has gone.
        share->filenameField()->setText(name);
        screen.tap(ScreenWorld::centre(*share->saveButton()));
        screen.advance(1);
        auto shown = sheet();
        if (shown) {
            screen.tap(ScreenWorld::centre(*shown->buttons().at(0)));
            screen.advance(1);
        }
        return shown;
    }

    platform::ScopedDevice scope;
    ScratchFolder dataHome;
    ScopedEnvironmentVariable dataHomeVariable;
    TestScreen screen;
    std::shared_ptr<BoardBuildShareViewController> share;
};

TEST(BoardBuildShare, EveryNameSavesOneFileInsideTheDocumentsFolder) {
    struct Case {
        std::string typed;
        std::string file;
    };
    // The longest name that fits with ".json" and the temporary file written beside it.
    const std::size_t longest = 223;
    // Gives 150 characters of two bytes, 300 bytes in all. The limit of 223 is odd, so the cut
    // falls back to 222 bytes, which is 111 whole characters.
    std::string accents;
    for (std::size_t bytes = 0; bytes < 300; bytes += 2) {
        accents += "\u00e9";
    }
    // Slashes, backslashes and control characters each become an underscore, and so does a leading
    // dot, while later dots stay. So "../x" turns into "_._x", and ".." into "_.", which with the
    // extension reads "_..json". An empty name falls back to "board".
    const std::vector<Case> cases{
        {"", "board.json"},
        {"level41", "level41.json"},
        {"../x", "_._x.json"},
        {"a/b", "a_b.json"},
        {"back\\slash", "back_slash.json"},
        {"line\nbreak\x7f", "line_break_.json"},
        {"..", "_..json"},
        {".hidden", "_hidden.json"},
        {"my board", "my board.json"},
        {std::string(longest, 'a'), std::string(longest, 'a') + ".json"},
        {std::string(230, 'b'), std::string(longest, 'b') + ".json"},
        // Two bytes a character: cut before the one that would be split.
        {accents, accents.substr(0, longest - 1) + ".json"},
    };
    // Each case on its own: a failed save does not hide the cases after it.
    const auto check = [](const Case& c) {
        ShareHost host;
        // Must come after the host is made, since the host points the data home at its own folder.
        const auto documents = path(Directory::documents);
        const auto sheet = host.save(c.typed);
        ASSERT_NE(sheet, nullptr);
        const auto file = documents / c.file;
        // The sheet shares the saved file itself; it makes no copy of it.
        EXPECT_EQ(sheet->items(), (std::vector<ui::ActivityItem>{file}));
        EXPECT_EQ(sheet->savedFiles(), (std::vector<std::filesystem::path>{file}));
        // Exact sets, so a temporary file left beside the saved one, or anything written next to
        // the documents folder, fails the case.
        EXPECT_EQ(namesIn(documents), (std::set<std::string>{c.file}));
        EXPECT_EQ(namesIn(host.dataHome.path()), (std::set<std::string>{documents.filename().string()}));

        const auto text = platform::FileSystem::read(file);
        ASSERT_TRUE(text.has_value());
        const auto saved = fromJSONData<Board>(*text);
        EXPECT_EQ(saved, solvedDesign());
        EXPECT_TRUE(saved.issues().empty());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        check(c);
    }
}

TEST(BoardBuildShare, SavingAgainReplacesTheFileWhichLoadsAsALevel) {
    ShareHost host;
    // This sheet is closed again inside the helper; left open, it would cover the button the
    // second save has to tap.
    host.save("twice");
    const auto second = host.save("twice");
    ASSERT_NE(second, nullptr);
    const auto documents = path(Directory::documents);
    EXPECT_EQ(namesIn(documents), (std::set<std::string>{"twice.json"}));
    EXPECT_EQ(second->savedFiles(), (std::vector<std::filesystem::path>{documents / "twice.json"}));
    // Read back the way the game reads its levels, issues checked.
    EXPECT_EQ(BoardAsset{"twice"}.board(platform::Bundle(documents)), solvedDesign());
}

TEST(BoardBuildShare, AFailedWriteIsReportedAndSharesNothing) {
    ScratchFolder blocked("pellwyn-board-share-blocked");
    // An ordinary file takes the place of the documents folder, so no folder can be made there and
    // the write has to fail.
    const auto notAFolder = blocked.write("documents", "a file where the folder should be");
    // Installed before the save so that the report lands here.
    testing::ScopedErrorTracker errors;
    ShareHost host(platform::DeviceProfile::phone(), notAFolder);
    EXPECT_EQ(host.save("level41"), nullptr);
    ASSERT_EQ(errors.reports().size(), 1u);
    EXPECT_EQ(errors.reports()[0].domain, "[Assertion]: Faild To Encode And Share Board");
}

TEST(BoardBuildShare, TheFolderIsMadeThroughTheGivenFileAccessBeforeTheWrite) {
    ScratchFolder elsewhere("pellwyn-board-share-elsewhere");
    const auto documents = elsewhere.path() / "documents";
    std::vector<std::string> calls;
    Files files{
        .readData = [](const FilePath&) -> platform::Bytes { throw std::logic_error("not read"); },
        .writeData = [&calls](const platform::Bytes&,
                              const FilePath& file) { calls.push_back("write " + file.path); },
        .createDirectory = [&calls](const FilePath& folder) { calls.push_back("folder " + folder.path); },
    };
    ShareHost host(platform::DeviceProfile::phone(), documents, files);
    host.save("level41");
    // Order counts in this comparison: the folder has to be made before the file is written into
    // it.
    EXPECT_EQ(calls, (std::vector<std::string>{"folder " + documents.string(),
                                               "write " + (documents / "level41.json").string()}));
    EXPECT_FALSE(std::filesystem::exists(documents));
}

TEST(BoardBuildShare, LaysOutItsControlsAndFocusesTheName) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        ShareHost host(device);
        const auto& share = *host.share;
        const auto& root = *host.share->view();
        const double width = root.bounds().width();
        // The controls hang from the safe area and not from the screen's edge: the name field
        // takes 100 to 150 points below it and the Save button 200 to 250.
        const double top = root.safeAreaInsets().top;
        EXPECT_EQ(root.backgroundColor(), palette::ground());
        EXPECT_EQ(share.backButton()->frame().origin, (ui::Point{20, top + 20}));
        EXPECT_EQ(share.doneButton()->frame().maxX(), width - 20);
        EXPECT_EQ(share.doneButton()->frame().midY(), share.backButton()->frame().midY());
        EXPECT_EQ(share.saveButton()->frame(), (ui::Rect::make((width - 200) / 2, top + 200, 200, 50)));
        EXPECT_EQ(share.filenameField()->frame(), (ui::Rect::make((width - 250) / 2, top + 100, 250, 50)));
        EXPECT_EQ(share.saveButton()->title(), "Save");
        EXPECT_EQ(share.doneButton()->title(), "Done");
        EXPECT_EQ(share.filenameField()->placeholder(), "board");
        EXPECT_TRUE(share.filenameField()->isFirstResponder());

        // Nothing has been typed, so this also shows that an empty name can be saved.
        host.screen.tap(ScreenWorld::centre(*share.saveButton()));
        host.screen.advance(1);
        const auto sheet = host.sheet();
        ASSERT_NE(sheet, nullptr);
        if (device.name == platform::DeviceProfile::pad().name) {
            // Checked on the pad only, where the sheet is a popover that needs a place to point
            // at.
            EXPECT_EQ(sheet->popoverPresentationController().sourceRect, share.saveButton()->frame());
        }
    }
}

TEST(BoardBuildShare, ANameIsOneVisibleFileOfTheFolder) {
    // Only joined to the names and compared, so it does not have to exist.
    const std::filesystem::path folder = "/data/documents";
    struct Case {
        std::string typed;
        std::string file;
    };
    const auto repeated = [](const std::string& text, std::size_t times) {
        std::string all;
        for (std::size_t i = 0; i < times; ++i) {
            all += text;
        }
        return all;
    };
    // 223 bytes fit before ".json": 74 characters of three bytes, 55 of four.
    const std::string euro = "\u20ac";
    const std::string smile = "\U0001f600";
    // The name holding a null byte is given its length of 8, as the string would otherwise end at
    // that byte. For the long ones, 75 euro signs would take 225 bytes and 56 smileys 224, each
    // over 223, so 74 (222 bytes) and 55 (220 bytes) remain. The byte 0x80 never starts a
    // character, so backing up to a character's start would drop the whole name; the cut stays at
    // 223.
    const std::vector<Case> cases{
        {"", "board.json"},
        {"/etc/passwd", "_etc_passwd.json"},
        {std::string("nul\0byte", 8), "nul_byte.json"},
        {".", "_.json"},
        {"...", "_...json"},
        {repeated(euro, 80), repeated(euro, 74) + ".json"},
        {repeated(smile, 60), repeated(smile, 55) + ".json"},
        // Not UTF-8: cut where the bytes run out, never to nothing.
        {std::string(300, '\x80'), std::string(223, '\x80') + ".json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(BoardBuildShareViewController::filePath(c.typed, "board", folder), folder / c.file);
    }
}

} // namespace
} // namespace pellwyn
