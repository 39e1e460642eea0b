/*
 * Exercises the SDL engine with real files and real time: decoding, handing out channels, and
 * playing sounds that end on the mixer's thread. The fixture joins a run loop on the system clock
 * with the system session, and its tests turn that loop until a log or a player shows that a sound
 * has ended. The log notes the thread of each delegate call, so a test can tell whether an end was
 * passed on to the loop's thread or came straight from the mixer.
 */
#include "Platform/Audio/AudioPlayer.hpp"
#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Audio/SdlAudioEngine.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/Clock.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Core/ScopedEnvironmentVariable.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <thread>

using platform::AudioPlayer;
using platform::AudioPlayerDelegate;
using platform::AudioSession;
using platform::RunLoop;
using platform::SdlAudioEngine;
using platform::testing::CapturedReports;
using platform::testing::ScratchFolder;

// These run the real mixer on whatever device SDL picks; under CTest that is the dummy driver, which
// keeps time without a sound card.

namespace {

// Derived from the path this source was compiled under, so the source folder has to be in place
// when the tests run.
const std::filesystem::path fixtures = std::filesystem::path(__FILE__).parent_path() / "Fixtures";

// The list has no lock. That works as long as the calls arrive on the thread that also reads it,
// which is the very thing the tests check.
class ThreadLog : public AudioPlayerDelegate {
public:
    void audioPlayerDidFinishPlaying(AudioPlayer&) override { threads.push_back(std::this_thread::get_id()); }
    std::vector<std::thread::id> threads;
};

// The real mixer on a run loop with a system clock, a short tone and a log of where its players' ends arrive.
struct PlayingSounds : ::testing::Test {
    ScratchFolder folder{"pellwyn-mixer"};
    // Written into folder, which must therefore be declared first; in the same way loop comes
    // before the session built on it.
    const std::filesystem::path blip = platform::testing::writeToneWav(folder / "blip.wav", 0.05);
    // The mixer plays in real time on its own thread, so the loop needs a clock that runs by
    // itself.
    std::shared_ptr<RunLoop> loop = RunLoop::make(std::make_shared<platform::SystemClock>());
    std::shared_ptr<AudioSession> session = AudioSession::makeSystem(loop);
    std::shared_ptr<ThreadLog> log = std::make_shared<ThreadLog>();

    // Long enough that a busy machine cannot finish it between play and stop or pause.
    std::filesystem::path longTone() { return platform::testing::writeToneWav(folder / "long.wav", 10.0); }
};

} // namespace

TEST(SdlAudioEngine, DecodesTheFormatsTheGameShipsAndExplainsWhatItCannot) {
    ScratchFolder folder("pellwyn-mixer");
    auto engine = SdlAudioEngine::shared();
    // open() gives back the problem it met, so nullopt means that it worked.
    ASSERT_EQ(engine->open(), std::nullopt);
    EXPECT_FALSE(engine->driverName().empty());

    struct Case {
        const char* name;
        std::filesystem::path file;
        bool loads;
        const char* reason;
    };
    // The first shortened file keeps its 44 header bytes and 11025 * 2 / 2 = 11025 bytes of
    // samples. The second stops at byte 30, inside the header.
    const std::vector<Case> table{
        {"wav", platform::testing::writeToneWav(folder / "tone.wav", 0.25), true, ""},
        {"mp3", fixtures / "tone.mp3", true, ""},
        // A file cut short in its samples plays what it holds; cut in its header, it cannot be read.
        {"samples cut short",
         folder.write("cut.wav", platform::testing::toneWav(0.5).substr(0, 44 + 11025 * 2 / 2)), true, ""},
        {"header cut short", folder.write("header.wav", platform::testing::toneWav(0.5).substr(0, 30)), false,
         "cannot decode"},
        {"missing", folder / "missing.wav", false, "no such file"},
        {"not a sound", folder.write("text.wav", "just some words, no samples at all"), false,
         "cannot decode"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const auto loaded = engine->load(row.file);
        EXPECT_EQ(loaded.clip != nullptr, row.loads) << loaded.error;
        if (row.loads) {
            // The upper bound matters for the file cut short in its samples: a length taken from
            // what it was before the cut would be 0.5 s and fail here.
            EXPECT_GT(loaded.clip->duration(), 0.1);
            EXPECT_LT(loaded.clip->duration(), 0.4);
        } else {
            EXPECT_NE(loaded.error.find(row.reason), std::string::npos) << loaded.error;
        }
    }
}

TEST(SdlAudioEngine, AnAudioDriverThatIsNotThereGivesSilentSoundAndSaysWhy) {
    CapturedReports reports(CapturedReports::quiet);
    {
        // Has to be set before open(), since SDL reads the variable when it starts its audio. It
        // lasts until the end of the block.
        platform::ScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "nowhere");
        auto engine = SdlAudioEngine::shared();
        const auto problem = engine->open();
        // An unknown driver does not count as a failure to open. The engine falls back to SDL's
        // dummy driver, still loads files, and tells of it through the one report checked below.
        EXPECT_EQ(problem, std::nullopt);
        EXPECT_EQ(engine->driverName(), "dummy");
        ScratchFolder folder("pellwyn-mixer");
        EXPECT_NE(engine->load(platform::testing::writeToneWav(folder / "tone.wav", 0.1)).clip, nullptr);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "no audio output");
    EXPECT_NE(reports[0].details.find("nowhere"), std::string::npos) << reports[0].details;
    EXPECT_NE(reports[0].details.find("sounds play silently"), std::string::npos) << reports[0].details;
}

TEST(SdlAudioEngine, AddsChannelsWhenEveryOneIsHeld) {
    auto engine = SdlAudioEngine::shared();
    ASSERT_EQ(engine->open(), std::nullopt);
    std::set<int> held;
    for (int i = 0; i < 70; ++i) {
        const int channel = engine->acquireChannel();
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(held.insert(channel).second) << "channel " << channel << " handed out twice";
    }
    EXPECT_GE(engine->channelCount(), 70);
    // The set runs in rising order, so the lowest channel is released first. Getting 0 back
    // afterwards means that the lowest free number is chosen, not the one released last.
    for (int channel : held) {
        engine->releaseChannel(channel);
    }
    EXPECT_EQ(engine->acquireChannel(), 0) << "released channels are handed out again";
    // Leaves no channel held, since the engine comes from a shared accessor and others may use it
    // after this test.
    engine->releaseChannel(0);
}

TEST_F(PlayingSounds, TheEndOfASoundReachesTheDelegateOnTheRunLoopThread) {
    ASSERT_EQ(session->activate(), std::nullopt);

    std::vector<std::shared_ptr<AudioPlayer>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(AudioPlayer::make(session, blip));
        ASSERT_NE(players.back(), nullptr);
        players.back()->setDelegate(log);
        players.back()->setVolume(0.2f);
        ASSERT_TRUE(players.back()->play());
    }
    // The mixer ends the sounds on its own thread; waiting here is for that event, not for a duration.
    ASSERT_TRUE(loop->runUntil([&] { return log->threads.size() == 3; }, 30.0));
    // runUntil turns the loop on this thread, so the ids must be this thread's own. Another id
    // would mean that an end reached the delegate directly from the mixer.
    for (const auto& thread : log->threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    for (const auto& player : players) {
        EXPECT_FALSE(player->isPlaying());
    }
}

// Music streams from its file, nothing decoded ahead: its passes end once, on the loop's thread; a stream
// stopped, or replaced by another (the mixer has one), never reports an end; one asked while another plays
// is decoded whole.
TEST_F(PlayingSounds, AStreamPlaysItsPassesFromTheFileAndReportsOneEnd) {
    const auto longFile = longTone();
    auto stopped = AudioPlayer::makeStreaming(session, longFile);
    auto replaced = AudioPlayer::makeStreaming(session, longFile);
    auto music = AudioPlayer::makeStreaming(session, blip);
    ASSERT_TRUE(stopped && replaced && music);
    EXPECT_NEAR(music->duration(), 0.05, 0.01);
    const auto streamed = session->stream(blip);
    ASSERT_NE(streamed.clip, nullptr) << streamed.error;
    // byteSize counts the decoded samples held in memory. Zero therefore marks a stream, and a
    // size above zero, as further down, a clip that was decoded whole.
    EXPECT_EQ(streamed.clip->byteSize(), 0u);
    EXPECT_EQ(session->stream(folder / "missing.mp3").clip, nullptr);
    for (const auto& player : {stopped, replaced, music}) {
        player->setDelegate(log);
        player->setVolume(0.0f);
    }
    // Stopped before the next stream starts, so this covers a plain stop, while the player after
    // it is cut off by a takeover.
    ASSERT_TRUE(stopped->play());
    stopped->stop();
    ASSERT_TRUE(replaced->play());
    // Asked while the replaced player still holds the mixer's one stream; the same file gave a
    // true stream a few lines above.
    const auto whileOnePlays = session->stream(blip);
    ASSERT_NE(whileOnePlays.clip, nullptr) << whileOnePlays.error;
    EXPECT_GT(whileOnePlays.clip->byteSize(), 0u) << "decoded whole while the one stream plays";
    // Three passes of 0.05 s make about 0.15 s of play, yet just one end may be reported for them.
    music->setNumberOfLoops(2);
    ASSERT_TRUE(music->play());
    ASSERT_TRUE(loop->runUntil([&] { return !music->isPlaying(); }, 30.0));
    // Delivers what is still queued on the loop, so that a stray report from the stopped or
    // replaced player would be in the log before it is compared.
    loop->runUntilIdle();
    // Comparing with a list of one id checks the number of reports and their thread together.
    EXPECT_EQ(log->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(PlayingSounds, StoppedAndPausedSoundsNeverReportAnEnd) {
    const auto longFile = longTone();
    auto stopped = AudioPlayer::make(session, longFile);
    auto paused = AudioPlayer::make(session, longFile);
    auto witness = AudioPlayer::make(session, blip);
    ASSERT_TRUE(stopped && paused && witness);
    for (const auto& player : {stopped, paused, witness}) {
        player->setDelegate(log);
        player->setVolume(0.0f);
        player->play();
    }
    // Both sounds have nearly all of their ten seconds left here, so no genuine end of theirs can
    // already be under way.
    stopped->stop();
    paused->pause();
    // The witness proves the mixer ran well past the length of the others.
    witness->setNumberOfLoops(3);
    witness->play();
    ASSERT_TRUE(loop->runUntil([&] { return !witness->isPlaying(); }, 30.0));
    loop->runUntilIdle();
    // The three players share one log, so its single entry has to be the end of the witness.
    EXPECT_EQ(log->threads.size(), 1u);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(paused->isPlaying());
}

TEST(SdlAudioEngine, EverySoundTheGameShipsDecodes) {
    auto engine = SdlAudioEngine::shared();
    ASSERT_EQ(engine->open(), std::nullopt);
    const auto& bundle = platform::Bundle::main();
    auto sounds = bundle.paths("wav", "Sounds");
    const auto mp3 = bundle.paths("mp3", "Sounds");
    sounds.insert(sounds.end(), mp3.begin(), mp3.end());
    // Without this, a folder that was not found or is empty would let the test pass with nothing
    // decoded.
    ASSERT_FALSE(sounds.empty());
    for (const auto& file : sounds) {
        SCOPED_TRACE(file.filename().string());
        const auto loaded = engine->load(file);
        // Stops at the first file that does not load, because the next line needs its clip. The
        // trace above names the file.
        ASSERT_NE(loaded.clip, nullptr) << loaded.error;
        EXPECT_GT(loaded.clip->duration(), 0.0);
    }
}
