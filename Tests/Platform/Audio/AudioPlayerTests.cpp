/*
 * Tests players, their fades and the session's interruptions in simulated time. The fixture joins
 * a manual run loop, an engine whose clips last one second, and a session from which players are
 * made; advancing the loop is what moves fades on, ends clips and delivers reports. Ends reach a
 * log shared by the players, while the engine shows how many channels are reserved or playing.
 * Several tests look at both, because a player can report its end and still hold on to a channel.
 */
#include "Platform/Audio/AudioPlayer.hpp"
#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Audio/RecordingAudioEngine.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using platform::AudioPlayer;
using platform::AudioPlayerDelegate;
using platform::AudioSession;
using platform::RecordingAudioEngine;
using platform::RunLoop;
using platform::testing::CapturedReports;
using platform::testing::ScratchFolder;

namespace {

// Keeps the players as plain pointers for comparing addresses. They must not be followed, as a
// logged player may be gone by the time the list is read.
class FinishLog : public AudioPlayerDelegate {
public:
    void audioPlayerDidFinishPlaying(AudioPlayer& player) override { finished.push_back(&player); }
    std::vector<AudioPlayer*> finished;
};

// A session on a silent mixer whose clips last one second, on a manual clock.
class Fixture {
public:
    Fixture()
        : loop(RunLoop::makeManual()), engine(std::make_shared<RecordingAudioEngine>(loop, 1.0)),
          session(AudioSession::make(engine, loop)), log(std::make_shared<FinishLog>()) {
        // The engine does not look for real sound in these files, so any text will do. It must not
        // be empty, though: an empty file counts as one that cannot be decoded.
        click = folder.write("click.wav", "pretend samples");
        music = folder.write("music.mp3", "pretend samples");
    }

    // Needs a file that loads. make gives null for one that does not, and the result is used here
    // without a check.
    std::shared_ptr<AudioPlayer> player(const std::filesystem::path& file, int loops = 0) {
        auto made = AudioPlayer::make(session, file);
        made->setNumberOfLoops(loops);
        made->setDelegate(log);
        return made;
    }

    ScratchFolder folder{"pellwyn-audio"};
    // Members are initialised in the order they are declared, whatever the constructor's list
    // says. The loop has to come before the engine, and both before the session, because each is
    // built from the ones above it.
    std::shared_ptr<RunLoop> loop;
    std::shared_ptr<RecordingAudioEngine> engine;
    std::shared_ptr<AudioSession> session;
    std::shared_ptr<FinishLog> log;
    std::filesystem::path click;
    std::filesystem::path music;
};

} // namespace

TEST(AudioPlayer, PlaysItsPassesThenReportsTheEndOnceAndFreesItsChannel) {
    struct Case {
        const char* name;
        int loops;
        double notYet; // still playing at this time
        double done;   // finished by this time
    };
    // Passes last one second, so two extra ones end at 3.0 s. Both rows look 0.01 s before and
    // 0.01 s after the end.
    const std::vector<Case> table{
        {"once", 0, 0.99, 1.01},
        {"two extra passes", 2, 2.99, 3.01},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        auto player = f.player(f.click, row.loops);
        ASSERT_TRUE(player->play());
        EXPECT_TRUE(player->isPlaying());
        f.loop->advance(row.notYet);
        EXPECT_TRUE(player->isPlaying());
        EXPECT_TRUE(f.log->finished.empty());
        // advance takes a span and not a point in time, so only the remaining 0.02 s are passed.
        f.loop->advance(row.done - row.notYet);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(f.log->finished, std::vector<AudioPlayer*>{player.get()});
        // The player still exists here, so it is the end of the sound that gave the channel back
        // and not the player's destruction.
        EXPECT_EQ(f.engine->reservedCount(), 0);
        // Long enough for several more passes, so a second report or a forgotten loop would show.
        f.loop->advance(10.0);
        EXPECT_EQ(f.log->finished.size(), 1u);
    }
}

TEST(AudioPlayer, LoopingForeverNeverFinishes) {
    Fixture f;
    auto player = f.player(f.music, -1);
    player->play();
    f.loop->advance(500.0);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(f.log->finished.empty());
}

TEST(AudioPlayer, PauseHoldsThePositionAndStopGoesBackToTheStartSilently) {
    Fixture f;
    auto player = f.player(f.click);
    player->play();
    f.loop->advance(0.4);
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    f.loop->advance(30.0);
    EXPECT_TRUE(f.log->finished.empty());
    ASSERT_TRUE(player->play()); // resumes with 0.6 s left
    // The time played is now 0.4 + 0.59 = 0.99 s, and 1.01 s after the next step. The 30 s spent
    // paused count for nothing.
    f.loop->advance(0.59);
    EXPECT_TRUE(f.log->finished.empty());
    f.loop->advance(0.02);
    EXPECT_EQ(f.log->finished.size(), 1u);

    f.log->finished.clear();
    player->play();
    f.loop->advance(0.5);
    player->stop();
    f.loop->advance(5.0);
    EXPECT_TRUE(f.log->finished.empty()) << "stop is no end of the sound";
    EXPECT_EQ(f.engine->reservedCount(), 0);
    player->play(); // from the beginning again
    // Had stop kept the position at 0.5 s, the sound would have ended after another 0.5 s.
    // Reaching 0.9 s without an end proves that it began anew.
    f.loop->advance(0.9);
    EXPECT_TRUE(f.log->finished.empty());
    f.loop->advance(0.2);
    EXPECT_EQ(f.log->finished.size(), 1u);
}

TEST(AudioPlayer, VolumeFadesOnTheRunLoopClock) {
    struct Case {
        const char* name;
        float start;
        float target;
        double fade;
        std::vector<std::pair<double, float>> samples; // time since the fade began → volume
    };
    // Fades are linear: going up over 0.5 s, the volume after 0.1 s is 0.1 / 0.5 = 0.2. A target
    // of 7 is cut to 1 before the fade begins, so half way from 0.5 it stands at 0.75; cutting the
    // result instead would already give 1 there.
    const std::vector<Case> table{
        {"down over half a second", 1.0f, 0.0f, 0.5, {{0.0, 1.0f}, {0.25, 0.5f}, {0.5, 0.0f}, {2.0, 0.0f}}},
        {"up over half a second", 0.0f, 1.0f, 0.5, {{0.1, 0.2f}, {0.4, 0.8f}, {0.6, 1.0f}}},
        {"at once", 0.8f, 0.3f, 0.0, {{0.0, 0.3f}, {1.0, 0.3f}}},
        {"clamped to one", 0.5f, 7.0f, 1.0, {{0.5, 0.75f}, {1.0, 1.0f}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Fixture f;
        auto player = f.player(f.music, -1);
        player->setVolume(row.start);
        player->play();
        // The first player on a fresh engine gets channel 0. The next line confirms that, since
        // the volume checks below read this channel directly.
        const int channel = 0;
        ASSERT_TRUE(f.engine->channel(channel).reserved);
        player->setVolume(row.target, row.fade);
        double elapsed = 0.0;
        for (const auto& [time, expected] : row.samples) {
            // The samples give times since the fade began, so the clock moves by the difference
            // from the previous one, which is nothing for a first sample at 0.
            f.loop->advance(time - elapsed);
            elapsed = time;
            // The player's own volume is held to 1e-4, much closer than the channel's, which is
            // set in steps and may lag a little.
            EXPECT_NEAR(player->volume(), expected, 1e-4) << "at " << time;
            // The mixer follows within one step of the fade.
            EXPECT_NEAR(f.engine->channel(channel).volume, expected, 0.05) << "at " << time;
        }
        // A fade down to zero makes the sound silent but does not stop it.
        EXPECT_TRUE(player->isPlaying());
    }
}

TEST(AudioPlayer, ANewFadeStartsFromTheVolumeOfThatMoment) {
    Fixture f;
    auto player = f.player(f.music, -1);
    player->play();
    player->setVolume(0.0f, 0.5);
    // Half way from 1 to 0, so the volume is 0.5 when the second fade takes over. That fade has
    // the other 0.5 to climb, which makes 0.75 after half of its time.
    f.loop->advance(0.25);
    player->setVolume(1.0f, 0.5); // from 0.5
    EXPECT_NEAR(player->volume(), 0.5f, 1e-4);
    f.loop->advance(0.25);
    EXPECT_NEAR(player->volume(), 0.75f, 1e-4);
    f.loop->advance(0.25);
    EXPECT_NEAR(player->volume(), 1.0f, 1e-4);
    // Goes a little beyond the end of the fade so that its last step has reached the mixer, which
    // allows an exact comparison.
    f.loop->advance(0.1);
    EXPECT_EQ(f.engine->channel(0).volume, 1.0f) << "the mixer ends on the exact target";
}

TEST(AudioPlayer, ManyPlayersAtOnceNeverRunOutOfChannels) {
    Fixture f;
    // Keeps the players alive to the end of the test. A destroyed player gives up its channel and
    // reports nothing, which would spoil both counts.
    std::vector<std::shared_ptr<AudioPlayer>> players;
    for (int i = 0; i < 40; ++i) {
        players.push_back(f.player(f.click));
        ASSERT_TRUE(players.back()->play()) << "player " << i;
    }
    EXPECT_EQ(f.engine->playingCount(), 40);
    f.loop->advance(1.5);
    EXPECT_EQ(f.log->finished.size(), 40u);
    EXPECT_EQ(f.engine->reservedCount(), 0);
}

TEST(AudioPlayer, PlayersOfOneUnchangedFileShareItsDecodedClip) {
    Fixture f;
    auto first = f.player(f.click);
    auto second = f.player(f.click);
    EXPECT_EQ(f.engine->loads().size(), 1u);
    // With both players gone, none of them holds the clip any longer, so the third can do without
    // a new load only if the clip is kept elsewhere for a while.
    first.reset();
    second.reset();
    auto third = f.player(f.click);
    EXPECT_EQ(f.engine->loads().size(), 1u) << "a recently played clip stays decoded";
    // The new text differs in length as well as in content, so the change does not rest on the
    // file's timestamp alone.
    f.folder.write("click.wav", "other, longer pretend samples");
    auto fourth = f.player(f.click);
    EXPECT_EQ(f.engine->loads().size(), 2u) << "a changed file is decoded again";
}

TEST(AudioPlayer, AFileThatCannotBePlayedIsReportedAndGivesNoPlayer) {
    Fixture f;
    struct Case {
        const char* name;
        std::filesystem::path file;
        const char* reason;
    };
    // An empty file exists but holds nothing to decode. A folder exists too, yet is reported like
    // a missing file.
    const std::vector<Case> table{
        {"missing", f.folder / "nowhere.wav", "no such file"},
        {"undecodable", f.folder.write("broken.wav", ""), "cannot decode"},
        {"a folder", f.folder.path(), "no such file"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, so the single report expected below belongs to this row's file.
        CapturedReports reports(CapturedReports::quiet);
        EXPECT_EQ(AudioPlayer::make(f.session, row.file), nullptr);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, "cannot load sound");
        EXPECT_NE(reports[0].details.find(row.file.string()), std::string::npos) << reports[0].details;
        EXPECT_NE(reports[0].details.find(row.reason), std::string::npos) << reports[0].details;
    }
}

TEST(AudioPlayer, NoAudioDeviceGivesAClearReportInsteadOfAPlayer) {
    Fixture f;
    // Makes the next attempt to open the device fail, and that one alone: the test does not clear
    // the text, yet the last make succeeds.
    f.engine->openFailure = "no sound card";
    CapturedReports reports(CapturedReports::quiet);
    EXPECT_EQ(AudioPlayer::make(f.session, f.click), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].details.find("no sound card"), std::string::npos);
    EXPECT_NE(AudioPlayer::make(f.session, f.click), nullptr) << "the next attempt opens the device again";
}

TEST(AudioPlayer, GoneDelegatesAndGonePlayersAreSafe) {
    Fixture f;
    auto player = f.player(f.click);
    player->play();
    f.log.reset();
    player->setDelegate(std::weak_ptr<AudioPlayerDelegate>());
    f.loop->advance(2.0);
    EXPECT_FALSE(player->isPlaying());

    // This log outlives the player on purpose. If it stays empty, that is because the destroyed
    // player sent nothing, and not because there was nobody left to tell.
    auto log = std::make_shared<FinishLog>();
    auto dropped = f.player(f.click);
    dropped->setDelegate(log);
    dropped->play();
    dropped.reset();
    EXPECT_EQ(f.engine->reservedCount(), 0) << "a destroyed player gives its channel back";
    f.loop->advance(2.0);
    EXPECT_TRUE(log->finished.empty());
}

TEST(AudioSession, InterruptionsArePostedOncePerChangeToTheRunLoop) {
    Fixture f;
    std::vector<std::string> types;
    auto token = f.loop->notifications().observe(
        platform::AppNotification::audioInterruption,
        [&](const platform::Notification& notification) { types.push_back(notification.info.at("type")); });
    // The session's state changes at once, while the notification waits for the loop. The repeated
    // call changes nothing and therefore posts nothing, and the same goes for the second end
    // below.
    f.session->beginInterruption();
    f.session->beginInterruption();
    EXPECT_TRUE(types.empty()) << "delivered on a later turn of the run loop";
    EXPECT_TRUE(f.session->isInterrupted());
    f.loop->runUntilIdle();
    f.session->endInterruption();
    f.session->endInterruption();
    f.loop->runUntilIdle();
    EXPECT_EQ(types, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FALSE(f.session->isInterrupted());
}
