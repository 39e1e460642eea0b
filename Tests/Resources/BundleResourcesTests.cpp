// Every resource the generated accessors name is in the bundle and loads; every name the screens use has
// an accessor; the accessors cover every file of the bundle.
#include "Assets.hpp"
#include "Platform/Audio/SdlAudioEngine.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Platform/Core/Localization.hpp"
#include "Platform/UI/Image.hpp"
#include "Platform/UI/VectorAnimation.hpp"
#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

// The generated names read as C++ and keep the file's own name.
static_assert(asset::image::closedBush == platform::ImageResource{"closed_bush", "svg", "Images"});
static_assert(asset::sound::ambient == platform::SoundResource{"ambient", "mp3", "Sounds"});
static_assert(asset::animation::creatureFlowers ==
              platform::AnimationResource{"creature_flowers", "json", "Animations"});
// An underscore before a digit is dropped too, so board_7 becomes board7 while the stored name
// keeps it for finding the file.
static_assert(asset::board::board7 == platform::BoardResource{"board_7", "json", "Boards"});
// The dots of a key go the same way as underscores, with the next letter raised: get.x is reached
// as getX.
static_assert(strings::General::getX == platform::LocalizedKey{"General", "get.x"});
// continue is a C++ keyword and cannot name a constant, hence the trailing underscore; the key
// itself stays unchanged.
static_assert(strings::General::continue_ == platform::LocalizedKey{"General", "continue"});
static_assert(strings::Project::popupWinNewKeysMessage ==
              platform::LocalizedKey{"Project", "popup.win.new.keys.message"});

// Collects every soft report of the platform layer while alive.
struct ReportLog {
    platform::testing::CapturedReports reports;

    // Gives one "message: details" line per report, so a failed check can show what was reported
    // and not just that something was.
    std::string describe() const {
        std::string text;
        for (const auto& r : reports) {
            text += r.message + ": " + r.details + "\n";
        }
        return text;
    }
};

// Pixels whose alpha is at least `alpha` (0…1).
std::size_t pixelsAtLeast(const ui::Bitmap& bitmap, double alpha) {
    // Alpha is compared as a byte, so the fraction is scaled and rounded first: 0.4 becomes 102,
    // and 0.5 becomes 127.5, which lround takes up to 128.
    const auto threshold = static_cast<std::uint32_t>(std::lround(alpha * 255));
    std::size_t count = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Alpha is the top byte of the packed pixel, so shifting by 24 leaves a number from 0
            // to 255 that compares directly with the threshold.
            count += (bitmap.argb(x, y) >> 24) >= threshold ? 1 : 0;
        }
    }
    return count;
}

// Drops the extension and folder and copies each name into a string, so the set compares directly
// with file stems and with names written out by hand. Two resources that differ only in extension
// become one entry.
template <class Resource, std::size_t N>
std::set<std::string> namesOf(const std::array<Resource, N>& all) {
    std::set<std::string> names;
    for (const auto& resource : all) {
        names.emplace(resource.name);
    }
    return names;
}

TEST(BundleResources, EveryImageRasterisesAtItsOwnSizeAndAtThreeTimes) {
    // Must exist before the first image is loaded, since it only collects while alive. It is read
    // once after the loop, so a report about one image fails the test even if that image loaded
    // and drew.
    ReportLog log;
    for (const auto& resource : asset::image::all) {
        SCOPED_TRACE(std::string(resource.name));
        ASSERT_TRUE(resource.path());
        const auto image = ui::Image::named(resource);
        // An assertion rather than an expectation because the image is dereferenced right after; a
        // failure here ends the test, and the remaining images are not tried.
        ASSERT_TRUE(image);
        EXPECT_GT(image->size().width, 0);
        EXPECT_GT(image->size().height, 0);
        for (const double scale : {1.0, 3.0}) {
            // Scaling comes before rounding, so a width of 10.5 gives 11 pixels at scale 1 and 32
            // at scale 3, not 33. The lower bound of 1 keeps a very thin image from asking for a
            // bitmap with no pixels.
            const int width = std::max(1, static_cast<int>(std::lround(image->size().width * scale)));
            const int height = std::max(1, static_cast<int>(std::lround(image->size().height * scale)));
            const auto bitmap = image->raster().rasterize(width, height);
            ASSERT_TRUE(bitmap) << scale;
            EXPECT_EQ(bitmap->width(), width);
            EXPECT_EQ(bitmap->height(), height);
            // Some art is translucent by design (grid lines, dust, the settings strokes), none is faint.
            EXPECT_GT(pixelsAtLeast(*bitmap, 0.4), 0u) << "nothing clearly drawn at " << scale << "×";
        }
    }
    EXPECT_TRUE(log.reports.empty()) << log.describe();
}

TEST(BundleResources, EveryAnimationParsesAndDrawsSomething) {
    for (const auto& resource : asset::animation::all) {
        SCOPED_TRACE(std::string(resource.name));
        const auto path = resource.path();
        ASSERT_TRUE(path);
        // Filled by load() and used only as the failure text of the assertion below.
        std::string error;
        const auto animation = ui::VectorAnimation::load(*path, &error);
        ASSERT_TRUE(animation) << error;
        EXPECT_GT(animation->size().width, 0);
        EXPECT_GT(animation->size().height, 0);
        EXPECT_GT(animation->frameCount(), 1u);
        EXPECT_GT(animation->duration(), 0);
        const int width = static_cast<int>(std::lround(animation->size().width));
        const int height = static_cast<int>(std::lround(animation->size().height));
        // Some frames may rightly be empty (before a burst, before a bloom), but the middle never is.
        EXPECT_GT(pixelsAtLeast(animation->render(animation->frameAt(0.5), width, height), 0.5), 0u);
        std::size_t drawnFrames = 0;
        // Each comparison adds 0 or 1, so the sum is the number of samples with something visible.
        // Three of five are required, which lets two be blank, for example the first and the last.
        for (const double progress : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            drawnFrames +=
                pixelsAtLeast(animation->render(animation->frameAt(progress), width, height), 0.5) > 0;
        }
        EXPECT_GE(drawnFrames, 3u);
    }
}

TEST(BundleResources, EverySoundDecodes) {
    auto engine = platform::SdlAudioEngine::shared();
    // An empty optional means the engine opened. Anything else stops the test here, before a clip
    // is loaded.
    ASSERT_EQ(engine->open(), std::nullopt);
    for (const auto& resource : asset::sound::all) {
        SCOPED_TRACE(std::string(resource.name));
        const auto path = resource.path();
        ASSERT_TRUE(path);
        const auto loaded = engine->load(*path);
        // The clip is dereferenced below, so a failed load has to stop the test; the loader's own
        // error text goes into the message.
        ASSERT_TRUE(loaded.clip) << loaded.error;
        EXPECT_GT(loaded.clip->duration(), 0.02);
        EXPECT_GT(loaded.clip->byteSize(), 0u);
    }
}

TEST(BundleResources, EveryBoardDecodesAndEveryLevelHasItsBoard) {
    for (const auto& resource : asset::board::all) {
        SCOPED_TRACE(std::string(resource.name));
        ASSERT_TRUE(resource.path());
        // Loading signals a bad board by throwing, so the decoded value itself is not looked at.
        // The expectation lets the loop go on and name every board that fails.
        EXPECT_NO_THROW(BoardAsset{std::string(resource.name)}.load(platform::Bundle::main()));
    }
    // Checked in one direction only: each level must name an existing board, written without
    // extension as in board_7, while a board that no level uses is accepted.
    const auto boards = namesOf(asset::board::all);
    for (const auto& level : Level::all()) {
        EXPECT_TRUE(boards.contains(level.board.filename)) << level.board.filename;
    }
}

// The keys of a table file in the order written, duplicates kept; the parser itself keeps only the last.
std::vector<std::string> keysAsWritten(const std::string& json) {
    std::vector<std::string> keys;
    // The callback sees each key as it is read, before a repeated key overwrites the earlier value
    // in the finished object. That is the only point where duplicates can still be seen.
    const auto document = nlohmann::json::parse(
        json,
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            // Depth 1 is the outermost object, whose keys are the text keys; keys of nested
            // objects come with a greater depth and are left out.
            if (event == nlohmann::json::parse_event_t::key && depth == 1) {
                keys.push_back(parsed.get<std::string>());
            }
            // Returning false would make the parser discard the element, so everything is kept.
            return true;
        },
        false);
    // Exceptions are switched off in the call above, so malformed JSON comes back as a discarded
    // value, which is not an object and fails here.
    EXPECT_TRUE(document.is_object());
    return keys;
}

// How many arguments a text takes ("%@" in order, or "%n$@" by position; "%%" is a percent sign); none when
// it holds a "%" that is no such placeholder, or mixes the two kinds.
std::optional<std::size_t> argumentCount(const std::string& text) {
    std::size_t sequential = 0, positional = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        // compare() stops at the end of the text, so a lone "%" as the last character matches
        // neither two-character form and falls through to the branch that refuses it. Skipping the
        // second character makes "%%@" a percent sign followed by a plain "@", not a placeholder.
        if (text.compare(i, 2, "%%") == 0) {
            ++i;
        } else if (text.compare(i, 2, "%@") == 0) {
            ++sequential;
            ++i;
        } else {
            // Index of the first character after the number. For "%2$@" starting at 0 it is 2, the
            // number is the one character between, and the scan resumes at 4 once the loop has
            // added its own step.
            const std::size_t digits = text.find_first_not_of("0123456789", i + 1);
            // Refuses a "%" with no number after it, as in "%d", a number starting with 0, one
            // that runs to the end of the text, and one not followed by "$@". The end test has to
            // come before compare(), which throws for a start position beyond the text.
            if (digits == i + 1 || text[i + 1] == '0' || digits == std::string::npos ||
                text.compare(digits, 2, "$@") != 0) {
                return std::nullopt;
            }
            // The highest position counts, not the number of placeholders: "%2$@ %1$@" and "%1$@
            // %2$@ %1$@" both take two arguments.
            positional = std::max<std::size_t>(positional, std::stoul(text.substr(i + 1, digits - i - 1)));
            i = digits + 1;
        }
    }
    if (sequential > 0 && positional > 0) {
        return std::nullopt;
    }
    // At least one of the two is zero by now, so the larger is the count of the kind in use, or 0
    // for plain text.
    return std::max(sequential, positional);
}

TEST(BundleResources, EveryKeyHasOneTextWithTheArgumentsItsCallersPass) {
    // Keys filled with arguments where they are shown; every other key takes none.
    const std::map<std::pair<std::string, std::string>, std::size_t> formats{
        {{"General", "get.x"}, 1},
        {{"General", "version.description"}, 1},
        {{"General", "consent.body"}, 2},
        {{"Project", "level.unavailable"}, 1},
        {{"Project", "popup.no.keys.message"}, 1},
        {{"Project", "popup.win.new.keys.message"}, 1},
    };
    // Built for "en" explicitly to match the Strings/en files read below, so the texts and the raw
    // keys come from the same language.
    const platform::Localization english(platform::Bundle::main(), "en");
    for (const auto& [table, keys] : std::vector<std::pair<std::string, std::vector<platform::LocalizedKey>>>{
             {"General", {strings::General::all.begin(), strings::General::all.end()}},
             {"Project", {strings::Project::all.begin(), strings::Project::all.end()}}}) {
        SCOPED_TRACE(table);
        const auto file = platform::Bundle::main().path(table, "json", "Strings/en");
        ASSERT_TRUE(file);
        const auto written = keysAsWritten(platform::FileSystem::read(*file).value_or(""));
        std::set<std::string> unique;
        for (const auto& key : written) {
            // insert() reports false for a key already in the set, which is how a second
            // occurrence shows up.
            EXPECT_TRUE(unique.insert(key).second) << "written twice: " << key;
        }
        std::set<std::string> accessors;
        for (const auto& key : keys) {
            const std::string name(key.key);
            SCOPED_TRACE(name);
            accessors.insert(name);
            EXPECT_EQ(key.table, table);
            ASSERT_TRUE(english.has(table, name));
            const auto text = english.text(key);
            EXPECT_FALSE(text.empty());
            // The result is 0 only if the very first character is not blank; a text made up of
            // blanks gives npos and fails as well.
            EXPECT_EQ(text.find_first_not_of(" \t\n"), 0u) << "starts with a blank";
            EXPECT_EQ(localized(key), platform::Localization::main().text(key));
            const auto expected = formats.find({table, name});
            // A key missing from the map above is expected to take 0 arguments. A text with a
            // malformed placeholder yields an empty optional, which equals no number, so it fails
            // even for those keys.
            EXPECT_EQ(argumentCount(text), expected == formats.end() ? 0 : expected->second) << text;
        }
        // Equality catches both sides: a key in the file without an accessor, and an accessor
        // without a key.
        EXPECT_EQ(accessors, unique) << "the accessors are out of step with the table";
    }
    // The loop above only looks up keys that have accessors, so an entry left in the map after its
    // key was renamed would go unnoticed without this check.
    for (const auto& [key, count] : formats) {
        EXPECT_TRUE(english.has(key.first, key.second)) << key.second;
    }
}

TEST(BundleResources, TheAccessorsCoverEveryFileOfTheBundle) {
    const auto& bundle = platform::Bundle::main();
    // Gathers the file names of one folder without their extension, so ambient.mp3 counts as
    // ambient. Files that differ only in extension merge, just as they do in namesOf(), which
    // keeps the two sets comparable.
    const auto stems = [&](const std::vector<std::string>& extensions, const std::string& folder) {
        std::set<std::string> names;
        for (const auto& extension : extensions) {
            for (const auto& path : bundle.paths(extension, folder)) {
                names.insert(path.stem().string());
            }
        }
        return names;
    };
    // The sets must be equal, so a file without an accessor fails as much as an accessor without a
    // file. Only the listed extensions are searched; a new file type has to be added here to be
    // compared.
    EXPECT_EQ(namesOf(asset::image::all), stems({"svg", "png"}, "Images"));
    EXPECT_EQ(namesOf(asset::sound::all), stems({"wav", "mp3", "ogg", "flac"}, "Sounds"));
    EXPECT_EQ(namesOf(asset::animation::all), stems({"json"}, "Animations"));
    EXPECT_EQ(namesOf(asset::board::all), stems({"json"}, "Boards"));
}

// Every resource the screens ask for by name.
TEST(BundleResources, EveryNameTheScreensUseHasAnAccessor) {
    // Written out by hand instead of taken from the accessors: when a file is removed or renamed
    // and the accessors are generated again, those two still agree, and only this list shows that
    // a name is gone.
    const std::vector<std::string> images{
        // Board and creature.
        "grid_vertical_zigzag", "grid_horizontal_zigzag", "grid_circle", "tool_background", "dynamic_rotator",
        "static_rotator", "portal", "gate_platform", "closed_bush", "opened_bush", "bush_flower",
        "orange_finish", "blue_finish", "violet_finish", "orange_figure", "blue_figure", "violet_figure",
        "dust_particle", "board_hand", "creature", "creature_bird", "creature_chameleon",
        "creature_face_symbols",
        // Game, popups and transitions.
        "skip_icon", "hints_icon", "hints_badge", "blue_background", "orange_background", "popup_paw",
        "popup_two_keys", "popup_watch_ads", "watch_keys_icon", "popup_background", "close_icon", "play_icon",
        "cross_fade_image",
        // Navigation items and the builder.
        "plus_icon", "settings_icon", "menu_icon", "restart_icon", "back_icon", "build_rotate_icon",
        "build_trash_icon",
        // Map.
        "instagram_level", "vantrelle_level", "solved_level", "not_solved_level", "coming_soon_image",
        "map_background", "map_branches", "map_first_line", "map_line", "map_bottom_leaves",
        // Settings and consent.
        "settings_background", "settings_music_icon", "settings_sound_icon", "settings_vibration_icon",
        "settings_rate_icon", "settings_instagram_icon", "settings_privacy_icon", "settings_terms_icon",
        "settings_optout_icon", "settings_contact_icon", "settings_arrow", "settings_zigzag",
        "consent_background"};
    const std::vector<std::pair<std::string, std::string>> sounds{{"ambient", "mp3"}, {"click", "wav"},
                                                                  {"drop", "wav"},    {"portal", "wav"},
                                                                  {"rotate", "wav"},  {"win", "mp3"}};
    const std::vector<std::string> animations{"fireworks", "creature_flowers", "bug_loader", "map_fly"};
    const std::vector<std::pair<std::string, std::string>> keys{
        {"General", "next"},
        {"General", "retry"},
        {"General", "watch"},
        {"General", "get.x"},
        {"General", "oops"},
        {"General", "no.internet"},
        {"General", "rewarded.video.closed"},
        {"General", "rewarded.video.no.fill"},
        {"General", "cancel"},
        {"General", "ok"},
        {"General", "done"},
        {"General", "save"},
        {"General", "compliment.wow"},
        {"General", "compliment.cool"},
        {"General", "compliment.great"},
        {"General", "compliment.awesome"},
        {"General", "compliment.fantastic"},
        {"General", "compliment.amazing"},
        {"General", "consent.title"},
        {"General", "consent.body"},
        {"General", "opt.out"},
        {"General", "opt.out.dialog.body"},
        {"General", "data.sharing.consent"},
        {"General", "settings"},
        {"General", "music"},
        {"General", "sounds"},
        {"General", "vibration"},
        {"General", "rate.app"},
        {"General", "instagram"},
        {"General", "privacy.policy"},
        {"General", "terms.of.use"},
        {"General", "support"},
        {"General", "continue"},
        {"General", "more.levels"},
        {"General", "coming.soon"},
        {"General", "version.description"},
        {"General", "something.went.wrong"},
        {"Project", "popup.win.intro.message"},
        {"Project", "popup.win.new.keys.message"},
        {"Project", "popup.no.keys.title"},
        {"Project", "popup.no.keys.message"},
        {"Project", "daily.local.title1"},
        {"Project", "daily.local.title2"},
        {"Project", "daily.local.body1"},
        {"Project", "daily.local.body2"},
        {"Project", "daily.local.body3"},
        {"Project", "daily.local.body4"},
    };

    const auto imageNames = namesOf(asset::image::all);
    for (const auto& name : images) {
        EXPECT_TRUE(imageNames.contains(name)) << "image " << name;
    }
    for (const auto& wanted : sounds) {
        // Name and extension must match on the same resource. namesOf() would lose the extension,
        // and a sound present under the right name but in another format would pass.
        EXPECT_TRUE(std::ranges::any_of(asset::sound::all,
                                        [&](const auto& sound) {
                                            return sound.name == wanted.first &&
                                                   sound.extension == wanted.second;
                                        }))
            << "sound " << wanted.first << "." << wanted.second;
    }
    const auto animationNames = namesOf(asset::animation::all);
    for (const auto& name : animations) {
        EXPECT_TRUE(animationNames.contains(name)) << "animation " << name;
    }
    std::set<std::pair<std::string, std::string>> accessorKeys;
    // The two tables are copied into vectors because one braced list needs elements of a single
    // type, which arrays of different lengths are not.
    for (const auto& table :
         {std::vector<platform::LocalizedKey>(strings::General::all.begin(), strings::General::all.end()),
          std::vector<platform::LocalizedKey>(strings::Project::all.begin(), strings::Project::all.end())}) {
        for (const auto& key : table) {
            accessorKeys.emplace(key.table, key.key);
        }
    }
    // Looked up as table and key together, so a key that exists only in the other table does not
    // count. Accessors beyond this list are accepted.
    for (const auto& key : keys) {
        EXPECT_TRUE(accessorKeys.contains(key)) << key.first << " " << key.second;
    }
}

} // namespace
} // namespace pellwyn
