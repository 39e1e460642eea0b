/*
 * Follows a tap on a bar item through to the screen's action and the click sound, and checks the
 * look that the icon factories and the bar factory give. A tap goes through BarStage's window to
 * the item's button, which runs Owner::act and then plays the sound. Owner and the recording sound
 * service share state: act writes down how many sounds had played when it ran, so the log proves
 * the order of the two. The rest checks the click's sound file, the values handed on to the button
 * item and the bar's starting setup.
 */
#include "Assets.hpp"
#include "Platform/UI/Image.hpp"
#include "Sources/Common/ClickSound.hpp"
#include "Sources/Common/Controller/Bar/NavigationBarFactory.hpp"
#include "Sources/Common/Controller/Bar/SoundyNavigationItem.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"
#include "Tests/Support/Services/RecordingSoundService.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::testing::TestScreen;

// The screen side of a tap: each action writes into a log shared with the sound service's record.
struct Owner {
    // Both pointers are borrowed from the test, which must keep their targets alive for as long as
    // act can run.
    std::vector<std::string>* log = nullptr;
    testing::RecordingSoundService* sounds = nullptr;
    // Reads the count at the moment of the action, so a click played first would read as 1 instead
    // of 0.
    void act() { log->push_back("action after " + std::to_string(sounds->played.size()) + " sounds"); }
};

using Factory = std::function<std::shared_ptr<SoundyNavigationItem>(const std::shared_ptr<Owner>&,
                                                                    std::weak_ptr<SoundService>)>;

struct FactoryCase {
    const char* name;
    // The service is taken as a weak_ptr, so passing it through the factory adds no owner.
    Factory make;
    platform::ImageResource image;
};

// The lambdas give the factory functions one common shape, so a single test body can run them all.
// A new icon item needs a row here to be covered.
const FactoryCase factories[] = {
    {"plus", [](auto o, auto s) { return SoundyNavigationItem::plus(o, &Owner::act, s); },
     asset::image::plusIcon},
    {"settings", [](auto o, auto s) { return SoundyNavigationItem::settings(o, &Owner::act, s); },
     asset::image::settingsIcon},
    {"menu", [](auto o, auto s) { return SoundyNavigationItem::menu(o, &Owner::act, s); },
     asset::image::menuIcon},
    {"restart", [](auto o, auto s) { return SoundyNavigationItem::restart(o, &Owner::act, s); },
     asset::image::restartIcon},
    {"back", [](auto o, auto s) { return SoundyNavigationItem::back(o, &Owner::act, s); },
     asset::image::backIcon},
};

// A bar as the screens have it, with the item on its left, in a phone window.
struct BarStage {
    TestScreen screen;
    std::shared_ptr<NavigationBar> bar = makeNavigationBar();

    explicit BarStage(const std::shared_ptr<SoundyNavigationItem>& item) {
        // Replaces the full-screen frame that makeNavigationBar starts with by that of a bar: 84
        // points plus 47 of safe area.
        bar->setFrame(ui::Rect::make(0, 0, 390, 131));
        bar->setContentInsets({47, 20, 0, 20});
        bar->setLeftItem(item);
        screen.window().addSubview(bar);
        screen.layout();
    }
    // Sends a touch through the window instead of calling the action, so the item must be laid out
    // and reachable.
    void tap(const NavigationItem& item) {
        const auto view = item.view();
        screen.tap(view->convert(view->bounds().center(), nullptr));
    }
};

TEST(SoundyNavigationItemTest, EveryIconItemShowsItsIconAndClicksAfterTheScreensAction) {
    for (const auto& c : factories) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto sounds = std::make_shared<testing::RecordingSoundService>();
        // Owner gets a raw pointer to the service, while the test's own shared_ptr keeps it alive.
        auto owner = std::make_shared<Owner>(Owner{&log, sounds.get()});
        const auto item = c.make(owner, sounds);

        const auto& button = *item->item()->button();
        EXPECT_EQ(button.buttonType(), ui::ButtonType::custom);
        EXPECT_EQ(button.image(), ui::Image::named(c.image));
        // Two failed lookups would also compare equal above, so the icon itself must be shown to
        // exist.
        ASSERT_NE(button.image(), nullptr);
        // There is no separate picture for the pressed state.
        EXPECT_EQ(button.image(ui::ControlStates::highlighted), nullptr);
        EXPECT_EQ(button.title(), std::nullopt);
        EXPECT_EQ(item->sound(), sounds::click());

        BarStage stage(item);
        stage.tap(*item);
        // Zero sounds at the time of the action means that the click came after it.
        EXPECT_EQ(log, std::vector<std::string>{"action after 0 sounds"});
        EXPECT_EQ(sounds->sounds(), std::vector<Sound>{sounds::click()});
    }
}

TEST(SoundyNavigationItemTest, ASilentItemOnlyActsAndAGoneSoundServiceIsNoFault) {
    std::vector<std::string> log;
    auto sounds = std::make_shared<testing::RecordingSoundService>();
    auto owner = std::make_shared<Owner>(Owner{&log, sounds.get()});
    auto item = SoundyNavigationItem::menu(owner, &Owner::act, sounds);
    BarStage stage(item);

    // With no sound set, the tap still reaches the action but nothing is played.
    item->setSound(std::nullopt);
    stage.tap(*item);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(sounds->played.empty());

    // Once the sound service is gone the action still runs and the click has nowhere to go.
    item->setSound(sounds::click());
    auto counter = std::make_shared<testing::RecordingSoundService>();
    // act reads through this raw pointer, so it is pointed at a second service before the first is
    // released. Without this the next tap would read freed memory.
    owner->sounds = counter.get();
    sounds.reset();
    stage.tap(*item);
    // One entry from the silent tap and one from this tap.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(counter->played.empty());
}

TEST(SoundyNavigationItemTest, TheClickIsHalfVolumeEffectFromTheBundleAndMissingFileHasNoUrl) {
    const auto click = sounds::click();
    // std::get throws if the sound is held as something other than a file, which would fail the
    // test here.
    const auto& file = std::get<SoundFile>(click.value);
    ASSERT_TRUE(file.url.has_value());
    EXPECT_EQ(file.url->filename(), "click.wav");
    EXPECT_EQ(file.type, SoundType::fx);
    EXPECT_EQ(file.volume, 0.5f);
    EXPECT_FALSE(file.loops);

    // Nothing is created at this path, so the lookup has no file to find and the sound carries an
    // empty url rather than failing.
    const platform::Bundle empty(std::filesystem::temp_directory_path() / "pellwyn-no-such-bundle");
    EXPECT_EQ(std::get<SoundFile>(sounds::click(empty).value).url, std::nullopt);
}

TEST(SoundyNavigationItemTest, TheItemPassesEverythingToTheButtonItemAndTheSettingsIconFloats) {
    auto sounds = std::make_shared<testing::RecordingSoundService>();
    // The log and service pointers stay null here, which is fine because this test never taps.
    auto owner = std::make_shared<Owner>();
    auto item = SoundyNavigationItem::settings(owner, &Owner::act, sounds);
    // The item has no view of its own to place in a bar: its view is the inner item's button.
    EXPECT_EQ(item->view(), item->item()->button());
    item->setTintColor(ui::Color::rgb255(255, 0, 0));
    EXPECT_EQ(item->item()->tintColor(), ui::Color::rgb255(255, 0, 0));
    item->setState(NavigationItemState::disabled);
    EXPECT_EQ(item->item()->state(), NavigationItemState::disabled);
    // The state must reach the button as well, not just be stored on the item.
    EXPECT_FALSE(item->item()->button()->isEnabled());

    const auto& layer = item->item()->button()->layer();
    // The same components as the palette's teal.
    EXPECT_EQ(layer.shadowColor(), (ui::Color{0.24313725490196078, 0.5372549019607843, 0.6, 1}));
    EXPECT_EQ(layer.shadowOffset(), (ui::Size{0, 5}));
    EXPECT_EQ(layer.shadowRadius(), 7.5);
    EXPECT_EQ(layer.shadowOpacity(), 0.4);
    // The other icons lie flat.
    EXPECT_EQ(
        SoundyNavigationItem::menu(owner, &Owner::act, sounds)->item()->button()->layer().shadowOpacity(), 0);
}

TEST(NavigationBarFactoryTest, TheBarSpansTheScreenInClearWithDarkInkItems) {
    for (const auto& device : {platform::DeviceProfile::phone(), platform::DeviceProfile::pad()}) {
        SCOPED_TRACE(device.name);
        // Set before the bar is made, because the bar's starting size is taken from the device in
        // force.
        platform::ScopedDevice scope(device);
        const auto bar = makeNavigationBar();
        EXPECT_EQ(bar->frame(), ui::Rect::make(0, 0, device.screenWidth, device.screenHeight));
        // The top inset starts at zero, so whoever places the bar adds the safe area, as BarStage
        // does with 47.
        EXPECT_EQ(bar->contentInsets(), (ui::EdgeInsets{0, 20, 0, 20}));
        EXPECT_EQ(bar->background(), NavigationBar::Background{ui::Color::clear()});
        EXPECT_EQ(bar->tintColor(), ui::Color::rgb255(0, 12, 36));
    }
}

} // namespace
} // namespace pellwyn
