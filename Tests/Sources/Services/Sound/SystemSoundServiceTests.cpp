/*
 * The sound service runs over a mixer that only records, an audio session, a haptic device and
 * real settings held in memory. A sound goes through play(), which sends haptics to the device and
 * gives each file a player of its own, as far as the switches in the settings allow. Later changes
 * to the switches, the volume or the session act on the players the service still holds. Fades,
 * clip ends and session notices move only with the manual loop, so a test must advance or run it
 * before checking them.
 */
#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Audio/RecordingAudioEngine.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/RecordingHapticDevice.hpp"
#include "Sources/Services/Sound/SystemSoundService.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Utils/RecordingErrorTracker.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace pellwyn;
using platform::RecordingAudioEngine;

namespace {

// A sound service over a silent mixer whose clips last one second, on a manual clock.
class Fixture {
public:
    // The switches are set before the service starts, so each test begins with the set it asked
    // for. The settings are handed over as a function that reads the member when called.
    explicit Fixture(std::set<SoundType> on = {SoundType::fx, SoundType::music, SoundType::vibration})
        : loop(platform::RunLoop::makeManual()), engine(std::make_shared<RecordingAudioEngine>(loop, 1.0)),
          session(platform::AudioSession::make(engine, loop)),
          haptics(std::make_shared<sdk::RecordingHapticDevice>()),
          settings(std::make_shared<AppSettingsService>(std::make_shared<InMemoryStorage>(), "settings")),
          service(std::make_shared<SystemSoundService>(session, haptics, [this] { return settings; })) {
        switchOn(on);
        // The click plays once at half volume, while the ambient music loops at full volume. Tests
        // rely on both differences.
        click = {folder.write("click.wav", "samples"), SoundType::fx, 0.5f, false};
        ambient = {folder.write("ambient.mp3", "samples"), SoundType::music, 1.0f, true};
        service->start();
        // Drops whatever the haptic device recorded during set-up, so that its records hold only
        // what a test played.
        haptics->clear();
    }

    // Replaces the whole set: a kind left out of the argument is switched off.
    void switchOn(std::set<SoundType> on) {
        settings->update([&](AppSettings& value) { value.sounds = on; });
    }

    // Indexes follow the service's current list. They shift when a player is dropped, and one past
    // the end throws.
    bool playing(std::size_t player) const { return service->players().at(player).player->isPlaying(); }
    float volume(std::size_t player) const { return service->players().at(player).player->volume(); }

    // Declared first, so the folder is ready when the constructor writes the clips into it and is
    // removed only after the other members are gone.
    platform::testing::ScratchFolder folder{"pellwyn-sounds"};
    std::shared_ptr<platform::RunLoop> loop;
    std::shared_ptr<RecordingAudioEngine> engine;
    std::shared_ptr<platform::AudioSession> session;
    std::shared_ptr<sdk::RecordingHapticDevice> haptics;
    std::shared_ptr<AppSettingsService> settings;
    std::shared_ptr<SystemSoundService> service;
    SoundFile click;
    SoundFile ambient;
};

} // namespace

TEST(SystemSoundService, PlaysEachKindOnlyAsItsSwitchAllows) {
    // Waiting means that a player exists but is not running, which is how music behaves while it
    // is off. Nothing means that no player was made at all.
    enum class Expect { nothing, haptic, playing, waiting };
    struct Case {
        const char* name;
        // The clips belong to a fixture that is built later, one for each case, so the sound is
        // made by a function that takes that fixture.
        Sound (*sound)(const Fixture&);
        std::set<SoundType> on;
        Expect expected;
    };
    const auto haptic = [](const Fixture&) { return Sound::haptic(HapticEvent::selection()); };
    const auto effect = [](const Fixture& f) { return Sound::file(f.click); };
    const auto music = [](const Fixture& f) { return Sound::file(f.ambient); };
    const auto vibrationFile = [](const Fixture& f) {
        return Sound::file({f.click.url, SoundType::vibration, 1.0f, false});
    };
    const std::set<SoundType> all{SoundType::fx, SoundType::music, SoundType::vibration};
    const std::vector<Case> cases{
        {"haptic, vibration on", haptic, all, Expect::haptic},
        {"haptic, vibration off", haptic, {SoundType::fx, SoundType::music}, Expect::nothing},
        {"effect, fx on", effect, all, Expect::playing},
        {"effect, fx off", effect, {SoundType::music, SoundType::vibration}, Expect::nothing},
        {"music, music on", music, all, Expect::playing},
        {"music, music off", music, {SoundType::fx}, Expect::waiting},
        {"vibration file", vibrationFile, all, Expect::nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.on);
        f.service->play(c.sound(f));
        EXPECT_EQ(f.haptics->records().empty(), c.expected != Expect::haptic);
        if (c.expected == Expect::playing || c.expected == Expect::waiting) {
            ASSERT_EQ(f.service->players().size(), 1u);
            EXPECT_EQ(f.playing(0), c.expected == Expect::playing);
            // The mixer is asked as well as the player, so a player that reports one state while
            // its channel is in another is noticed.
            EXPECT_EQ(f.engine->playingCount(), c.expected == Expect::playing ? 1 : 0);
        } else {
            EXPECT_TRUE(f.service->players().empty());
            EXPECT_TRUE(f.engine->loads().empty()) << "no player is made";
        }
    }
}

TEST(SystemSoundService, APlayerStartsAtTheFileVolumeTimesTheMasterVolume) {
    Fixture f;
    f.service->setVolume(0.5f);
    f.service->play(Sound::file(f.click));
    // The click's own 0.5 times the master 0.5 gives 0.25. The volume was written before any
    // player existed, and no time has passed, so there is nothing to fade.
    EXPECT_FLOAT_EQ(f.volume(0), 0.25f) << "at once, without a fade";
}

TEST(SystemSoundService, WritingTheVolumeFadesEveryPlayerOverHalfASecondWithoutPausingIt) {
    Fixture f;
    f.service->play(Sound::file(f.ambient));
    // The same clip at half its own volume shows that a fade aims at each player's file volume
    // times the master, not at one level for all.
    f.service->play(Sound::file({f.ambient.url, SoundType::music, 0.5f, true}));

    f.service->setVolume(0.0f);
    f.loop->advance(0.25);
    // Halfway through the half-second fade the first player has gone from 1.0 to about 0.5 and the
    // second from 0.5 to about 0.25.
    EXPECT_NEAR(f.volume(0), 0.5f, 0.05f);
    EXPECT_NEAR(f.volume(1), 0.25f, 0.05f);
    // This brings the total to 0.55 seconds, just past the end of the fade, so the values can be
    // compared exactly.
    f.loop->advance(0.3);
    EXPECT_FLOAT_EQ(f.volume(0), 0.0f);
    EXPECT_FLOAT_EQ(f.engine->channel(0).volume, 0.0f) << "the mixer hears the end of the fade";
    EXPECT_TRUE(f.playing(0) && f.playing(1)) << "silent, still running";

    f.service->setVolume(1.0f);
    f.loop->advance(0.25);
    EXPECT_NEAR(f.volume(0), 0.5f, 0.05f);
    f.loop->advance(0.3);
    EXPECT_FLOAT_EQ(f.volume(0), 1.0f);
    EXPECT_FLOAT_EQ(f.volume(1), 0.5f);
}

TEST(SystemSoundService, TheMusicSwitchStartsPausesAndResumesTheMusic) {
    Fixture f({SoundType::fx});
    f.service->play(Sound::file(f.ambient));
    EXPECT_FALSE(f.playing(0)) << "started while music is off: silent";

    f.switchOn({SoundType::fx, SoundType::music});
    EXPECT_TRUE(f.playing(0));
    // This is longer than the one-second clip, so the music is still there to pause only because
    // it loops.
    f.loop->advance(2.5);
    f.switchOn({SoundType::fx});
    EXPECT_FALSE(f.playing(0));
    EXPECT_EQ(f.engine->channel(0).state, RecordingAudioEngine::State::paused) << "held where it stands";
    f.switchOn({SoundType::fx, SoundType::music});
    EXPECT_TRUE(f.playing(0));
    EXPECT_EQ(f.service->players().size(), 1u);
    // A single stream after starting, pausing and resuming shows that the same player went on and
    // the file was not opened again.
    EXPECT_EQ(f.engine->streams(), std::vector<std::filesystem::path>{*f.ambient.url})
        << "music is decoded as it plays, never whole";
    EXPECT_TRUE(f.engine->loads().empty());
}

TEST(SystemSoundService, AnEffectSilencedByItsSwitchIsDroppedNotResumedLater) {
    Fixture f;
    f.service->play(Sound::file(f.click));
    f.service->play(Sound::file(f.ambient));
    // The one-second click is still in the middle here, so when it goes, the switch has removed it
    // and not its own end.
    f.loop->advance(0.2);

    f.switchOn({SoundType::music, SoundType::vibration});
    ASSERT_EQ(f.service->players().size(), 1u);
    EXPECT_EQ(f.service->players()[0].file, f.ambient);
    EXPECT_EQ(f.engine->playingCount(), 1);

    f.switchOn({SoundType::fx, SoundType::music, SoundType::vibration});
    // The one sound playing is the music. A click that had merely been paused would make it two.
    EXPECT_EQ(f.engine->playingCount(), 1) << "the old click does not come back";
}

TEST(SystemSoundService, AFinishedEffectLeavesThePlayersWhileLoopingMusicStays) {
    Fixture f;
    f.service->play(Sound::file(f.click));
    f.service->play(Sound::file(f.ambient));
    f.service->play(Sound::file(f.ambient));
    EXPECT_EQ(f.service->players().size(), 3u) << "the same music twice plays in two players";
    // This passes the end of the one-second click, and of the first round of the music.
    f.loop->advance(1.5);
    ASSERT_EQ(f.service->players().size(), 2u);
    EXPECT_EQ(f.service->players()[0].file, f.ambient);
    EXPECT_EQ(f.service->players()[1].file, f.ambient);
    f.loop->advance(10.0);
    EXPECT_EQ(f.service->players().size(), 2u);
    EXPECT_EQ(f.engine->playingCount(), 2);
}

TEST(SystemSoundService, AnInterruptionPausesEveryPlayerAndItsEndResumesThoseSwitchedOn) {
    Fixture f({SoundType::fx, SoundType::vibration});
    f.service->play(Sound::file(f.ambient));
    f.service->play(Sound::file(f.click));
    ASSERT_FALSE(f.playing(0));
    ASSERT_TRUE(f.playing(1));

    f.session->beginInterruption();
    // The session's notice reaches the service through the loop, so it has to run before the pause
    // can be seen.
    f.loop->runUntilIdle();
    EXPECT_EQ(f.engine->playingCount(), 0);

    // One notice has no type and the other an unknown one. If either were taken for the end of the
    // interruption, the click would resume and the count would be 1.
    f.loop->notifications().post(platform::Notification{platform::AppNotification::audioInterruption, {}});
    f.loop->notifications().post(
        platform::Notification{platform::AppNotification::audioInterruption, {{"type", "whatever"}}});
    EXPECT_EQ(f.engine->playingCount(), 0) << "an interruption without a usable type is ignored";

    f.session->endInterruption();
    f.loop->runUntilIdle();
    // The end of an interruption does not simply restart what exists: each player is checked
    // against its switch again.
    EXPECT_FALSE(f.playing(0)) << "music is switched off";
    EXPECT_TRUE(f.playing(1)) << "the effect cut off in the middle resumes";
}

TEST(SystemSoundService, PlayersStayPausedThroughAnInterruptionWhateverChangesAndFollowTheSwitchesAtItsEnd) {
    const std::set<SoundType> all{SoundType::fx, SoundType::music, SoundType::vibration};
    const std::set<SoundType> noMusic{SoundType::fx, SoundType::vibration};
    struct Case {
        const char* name;
        std::set<SoundType> before;
        void (*during)(Fixture&);
        // Whether the music, then the effect cut off in the middle, play after the end.
        bool musicAfter;
        bool effectAfter;
    };
    // Each row makes a change that would normally start, stop or fade players, but makes it during
    // the interruption. The effect then resumes wherever fx is still on, and the music wherever
    // music is on, even if it was off when the interruption began.
    const std::vector<Case> cases{
        {"keys change", all, [](Fixture& f) { f.settings->update([](AppSettings& s) { s.keys += 1; }); },
         true, true},
        {"volume written", all, [](Fixture& f) { f.service->setVolume(0.8f); }, true, true},
        {"music switched on", noMusic,
         [](Fixture& f) {
             f.switchOn({SoundType::fx, SoundType::music});
         },
         true, true},
        {"music switched off", all, [](Fixture& f) { f.switchOn({SoundType::fx}); }, false, true},
        {"effects switched off", all, [](Fixture& f) { f.switchOn({SoundType::music}); }, true, false},
        {"a click is played", all, [](Fixture& f) { f.service->play(Sound::file(f.click)); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.before);
        f.service->play(Sound::file(f.ambient));
        f.service->play(Sound::file(f.click));
        // The players are held directly because the service may drop one during the interruption,
        // which would make an index point to another player or to none.
        const auto music = f.service->players().at(0).player;
        const auto effect = f.service->players().at(1).player;
        f.loop->advance(0.3);
        f.session->beginInterruption();
        f.loop->runUntilIdle();
        ASSERT_EQ(f.engine->playingCount(), 0);

        c.during(f);
        // This is longer than the half-second fade, so a volume change has time to finish and a
        // player it wrongly started would be counted.
        f.loop->advance(0.6);
        EXPECT_EQ(f.engine->playingCount(), 0) << "nothing plays while the output is taken";

        f.session->endInterruption();
        f.loop->runUntilIdle();
        EXPECT_EQ(music->isPlaying(), c.musicAfter);
        EXPECT_EQ(effect->isPlaying(), c.effectAfter);
        // Besides the two known players nothing else may run. In the click row, a late click would
        // raise the count from 2 to 3.
        EXPECT_EQ(f.engine->playingCount(), int(c.musicAfter) + int(c.effectAfter))
            << "a click played during the interruption does not come late";
    }
}

TEST(SystemSoundService, ASoundThatCannotBePlayedIsASoftAssertion) {
    Fixture f;
    pellwyn::testing::ScopedErrorTracker tracker;
    // Two different failures end in the same assertion: a sound without a file, and a file that
    // exists but holds no audio. Neither leaves a player behind.
    f.service->play(Sound::file({std::nullopt, SoundType::fx, 1.0f, false}));
    f.service->play(Sound::file({f.folder.write("broken.wav", ""), SoundType::music, 1.0f, true}));
    EXPECT_TRUE(f.service->players().empty());
    EXPECT_EQ(tracker.domains(), (std::vector<std::string>(2, "[Assertion]: Failed To Create Audio Player")));
}

TEST(SystemSoundService, TheSessionIsSetUpAtStartAndAgainOnEveryActivation) {
    auto loop = platform::RunLoop::makeManual();
    auto engine = std::make_shared<RecordingAudioEngine>(loop);
    auto session = platform::AudioSession::make(engine, loop);
    // There is no haptic device and the settings function returns null, so this test depends on
    // the session alone.
    auto service = std::make_shared<SystemSoundService>(session, nullptr, [] { return nullptr; });
    pellwyn::testing::ScopedErrorTracker tracker;

    engine->openFailure = "no output device";
    service->start();
    loop->runUntilIdle();
    EXPECT_FALSE(engine->isOpen());
    EXPECT_TRUE(tracker.reports().empty()) << "a session failure is only logged";

    // The device opens on the loop's next turn, once however many activations come before it.
    engine->openFailure.reset();
    loop->notifications().post(platform::AppNotification::didBecomeActive);
    loop->notifications().post(platform::AppNotification::didBecomeActive);
    // The category is set while the notice is being handled, whereas opening the device is left to
    // the loop.
    EXPECT_EQ(session->category(), platform::AudioSession::Category::ambient);
    EXPECT_FALSE(engine->isOpen()) << "the screen being drawn does not wait for the sound device";
    // The first turn has work to do and the second has none, so the two activations queued a
    // single opening.
    EXPECT_TRUE(loop->runOnce());
    EXPECT_FALSE(loop->runOnce()) << "one opening for both";
    EXPECT_TRUE(engine->isOpen());
}
