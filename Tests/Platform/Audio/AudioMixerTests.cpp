/*
 * Feeds sample values written out in the tests to the mixer and compares what comes out of it,
 * frame by frame. A test acquires a channel, plays a clip or stream on it and pulls frames on its
 * own thread, so time passes in the mixer just as far as frames are pulled. The size and order of
 * the pulls therefore decide when glides, loops and ends happen. The helper struct owns the mixer
 * and counts the ends reported to it, while the two builders turn sample lists into sound at the
 * mixer's own format, so that no resampling changes the numbers.
 */
#include "Platform/Audio/AudioMixer.hpp"
#include "Platform/Audio/DecodedClip.hpp"
#include "Platform/Audio/SoundFile.hpp"
#include "Platform/Audio/StreamedClip.hpp"
#include "Tests/Support/Platform/SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

using platform::AudioMixer;
using platform::DecodedClip;
using platform::MixFormat;
using platform::SoundFile;
using platform::StreamedClip;

namespace {

// One channel at 1000 Hz, so a clip's samples are the frames that come out.
const MixFormat mono{1000, 1};

std::shared_ptr<DecodedClip> clipOf(std::vector<float> samples, MixFormat format = mono) {
    return std::make_shared<DecodedClip>(format, std::move(samples));
}

// Goes through a WAV held in memory. The last argument of wav asks for float samples, so a value
// such as 0.25 comes back exactly.
std::shared_ptr<StreamedClip> streamOf(std::vector<float> samples) {
    auto opened = SoundFile::openBytes(platform::testing::wav(samples, 1, mono.sampleRate, true));
    EXPECT_TRUE(opened.file) << opened.error;
    return std::make_shared<StreamedClip>(std::move(opened.file), mono);
}

// The callback from counted() points back at this struct, so it has to stay where it is while a
// sound that holds the callback can still end.
struct Mixing {
    AudioMixer mixer{mono};
    int ends = 0;

    std::vector<float> mix(std::size_t frames) {
        // Filled with -9, far outside the mixer's range of -1 to 1, so a frame the mixer leaves
        // unwritten shows up as a wrong value instead of passing for silence.
        std::vector<float> out(frames * static_cast<std::size_t>(mixer.format().channels), -9.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
    platform::AudioEngine::Finished counted() {
        return [this] { ++ends; };
    }
};

} // namespace

// Summed, scaled and kept in range, sample by sample.
TEST(AudioMixer, SumsChannelsScaledByTheirVolumeWithinRange) {
    struct Case {
        const char* name;
        std::vector<float> first;
        std::vector<float> second;
        float secondVolume;
        std::vector<float> heard;
    };
    // The fourth frame lies past the end of both clips and has to be silent. In the row on volume,
    // 0.5 * 0.5 gives 0.25 and -1 * 0.5 gives -0.5; in the last row 0.75 + 0.75 = 1.5 is held at
    // 1.
    const std::vector<Case> table{
        {"two clips sum", {0.25f, -0.25f, 0.5f}, {0.5f, 0.5f, 0.25f}, 1.0f, {0.75f, 0.25f, 0.75f, 0.0f}},
        {"volume scales", {0.0f, 0.0f}, {0.5f, -1.0f}, 0.5f, {0.25f, -0.5f, 0.0f, 0.0f}},
        {"silent at zero", {0.1f}, {0.9f, 0.9f}, 0.0f, {0.1f, 0.0f, 0.0f, 0.0f}},
        {"clipped to one", {0.75f, -0.75f, 1.0f}, {0.75f, -0.75f, 1.0f}, 1.0f, {1.0f, -1.0f, 1.0f, 0.0f}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Mixing f;
        const int a = f.mixer.acquireChannel();
        const int b = f.mixer.acquireChannel();
        ASSERT_NE(a, b);
        // Set before the clip plays, so its first frame is already at this volume. A change during
        // play would glide over the block and the rows would not match.
        f.mixer.setVolume(b, row.secondVolume);
        ASSERT_TRUE(f.mixer.play(a, clipOf(row.first), 0, nullptr));
        ASSERT_TRUE(f.mixer.play(b, clipOf(row.second), 0, nullptr));
        EXPECT_EQ(f.mix(4), row.heard);
    }
}

// Loops, pauses, halts and releases: what is heard, and how often the end is reported.
TEST(AudioMixer, PlaysItsPassesAndReportsOnlyAnEndOfItsOwn) {
    const std::vector<float> clip{0.1f, 0.2f, 0.3f};
    using Step = std::function<void(AudioMixer&, int channel)>;
    const Step nothing = [](AudioMixer&, int) {};
    struct Case {
        const char* name;
        // Extra passes after the first: 0 plays the three frames once, 1 plays them twice and
        // leaves two of the eight frames silent, -1 goes on until something stops it.
        int loops;
        Step between; // after the first two frames
        std::vector<float> heard;
        // Ends of the first sound alone. The row that starts the channel again passes no callback
        // for its new clip, so its 0 shows that the replaced sound did not report being cut off.
        int ends;
    };
    const std::vector<Case> table{
        {"once", 0, nothing, {0.1f, 0.2f, 0.3f, 0, 0, 0, 0, 0}, 1},
        {"one loop", 1, nothing, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0, 0}, 1},
        {"forever", -1, nothing, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f, 0.2f}, 0},
        {"halted", 0, [](AudioMixer& m, int c) { m.halt(c); }, {0.1f, 0.2f, 0, 0, 0, 0, 0, 0}, 0},
        {"released",
         -1,
         [](AudioMixer& m, int c) { m.releaseChannel(c); },
         {0.1f, 0.2f, 0, 0, 0, 0, 0, 0},
         0},
        {"paused", 0, [](AudioMixer& m, int c) { m.pause(c); }, {0.1f, 0.2f, 0, 0, 0, 0, 0, 0}, 0},
        // It fades back in over the next mix: the first frame comes at a sixth of its level.
        {"paused, resumed where it was",
         0,
         [](AudioMixer& m, int c) {
             // Three frames go by while the channel is paused. The clip must not move on during
             // them: the next sample heard is its third, 0.3.
             m.pause(c);
             float silence[3];
             m.mix(silence, 3);
             m.resume(c);
         },
         {0.1f, 0.2f, 0.3f / 6, 0, 0, 0, 0, 0},
         1},
        {"started again",
         0,
         [](AudioMixer& m, int c) { m.play(c, clipOf({0.4f}), 0, nullptr); },
         {0.1f, 0.2f, 0.4f, 0, 0, 0, 0, 0},
         0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        Mixing f;
        const int channel = f.mixer.acquireChannel();
        ASSERT_TRUE(f.mixer.play(channel, clipOf(clip), row.loops, f.counted()));
        auto heard = f.mix(2);
        row.between(f.mixer, channel);
        // Pulled as one block of six frames, and that is the length of the fade after a resume:
        // the first frame stands at one sixth.
        const auto rest = f.mix(6);
        heard.insert(heard.end(), rest.begin(), rest.end());
        for (std::size_t i = 0; i < row.heard.size(); ++i) {
            EXPECT_NEAR(heard[i], row.heard[i], 1e-6) << "frame " << i;
        }
        // Runs on past the end of the finite rows, so that a late or repeated report would still
        // be counted.
        f.mix(8);
        EXPECT_EQ(f.ends, row.ends) << "reported once, and never after a halt";
    }
}

// A volume change or a resume glides over one block instead of jumping.
TEST(AudioMixer, VolumeGlidesToItsNewValueOverOneBlock) {
    Mixing f;
    const int channel = f.mixer.acquireChannel();
    // With samples of 1 the output is the volume itself. Three blocks are enough for the four
    // frames below, the glide down and the glide back, so the clip does not end in between.
    ASSERT_TRUE(
        f.mixer.play(channel, clipOf(std::vector<float>(3 * AudioMixer::blockFrames, 1.0f)), 0, nullptr));
    // A fresh play starts at full level at once; the fade from silence belongs to a resume.
    EXPECT_EQ(f.mix(4), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    f.mixer.setVolume(channel, 0.0f);
    const auto glide = f.mix(AudioMixer::blockFrames);
    for (std::size_t i = 1; i < glide.size(); ++i) {
        ASSERT_LT(glide[i], glide[i - 1]) << "frame " << i;
    }
    EXPECT_GT(glide.front(), 0.99f);
    EXPECT_FLOAT_EQ(glide.back(), 0.0f);
    // No frame is mixed between these three calls, so the block after them shows their joint
    // result: it starts from silence, not from the earlier volume, and arrives at 0.5.
    f.mixer.pause(channel);
    f.mixer.setVolume(channel, 0.5f);
    f.mixer.resume(channel);
    const auto back = f.mix(AudioMixer::blockFrames);
    EXPECT_LT(back.front(), 0.01f) << "resumes from silence";
    EXPECT_FLOAT_EQ(back.back(), 0.5f);
}

// One stream at a time, decoded as it plays; a second one takes over without the first reporting an end.
TEST(AudioMixer, PlaysOneStreamAtATime) {
    Mixing f;
    int secondEnds = 0;
    const int first = f.mixer.acquireChannel();
    const int second = f.mixer.acquireChannel();
    EXPECT_FALSE(f.mixer.streaming());
    ASSERT_TRUE(f.mixer.play(first, streamOf({0.5f, 0.5f, 0.5f, 0.5f}), -1, f.counted()));
    EXPECT_TRUE(f.mixer.streaming());
    // Six frames from a stream of four cross the loop point inside a single mix.
    EXPECT_EQ(f.mix(6), std::vector<float>(6, 0.5f)) << "loops without a gap";
    f.mixer.pause(first);
    EXPECT_TRUE(f.mixer.streaming()) << "a paused stream still holds the stream";
    // Taking the stream over ends the first channel's sound for good, so the resume that follows
    // brings nothing back. One extra pass over two frames fills four of the next six, and the last
    // two are silent.
    ASSERT_TRUE(f.mixer.play(second, streamOf({0.25f, -0.25f}), 1, [&] { ++secondEnds; }));
    f.mixer.resume(first);
    EXPECT_EQ(f.mix(6), (std::vector<float>{0.25f, -0.25f, 0.25f, -0.25f, 0, 0}));
    EXPECT_FALSE(f.mixer.streaming());
    // Gives the replaced stream another chance to report an end before both counts are checked.
    f.mix(4);
    EXPECT_EQ(f.ends, 0);
    EXPECT_EQ(secondEnds, 1);
}

TEST(AudioMixer, RefusesWhatItCannotPlayAndGrowsItsChannels) {
    Mixing f;
    const int channel = f.mixer.acquireChannel();
    EXPECT_FALSE(f.mixer.play(channel, clipOf({0.5f}, MixFormat{1000, 2}), 0, nullptr)) << "another format";
    EXPECT_FALSE(f.mixer.play(channel, clipOf({}), 0, nullptr)) << "no frames";
    EXPECT_FALSE(f.mixer.play(channel, nullptr, 0, nullptr));
    EXPECT_FALSE(f.mixer.play(-1, clipOf({0.5f}), 0, nullptr));
    // One past the highest number in use at the start, as channels count from 0.
    EXPECT_FALSE(f.mixer.play(AudioMixer::initialChannels, clipOf({0.5f}), 0, nullptr));
    // A stream whose pass holds nothing ends instead of looping on the spot.
    ASSERT_TRUE(f.mixer.play(channel, streamOf({}), -1, f.counted()));
    EXPECT_EQ(f.mix(2), (std::vector<float>{0, 0}));
    EXPECT_EQ(f.ends, 1);

    // The end of a sound does not release its channel, so the first one still counts as held and
    // must not be handed out again.
    std::set<int> held{channel};
    // Together with the channel already held this asks for 2 * initialChannels + 4, so doubling
    // the initial number once would not be enough.
    for (int i = 0; i < 2 * AudioMixer::initialChannels + 3; ++i) {
        EXPECT_TRUE(held.insert(f.mixer.acquireChannel()).second) << "a channel handed out twice";
    }
    EXPECT_GE(f.mixer.channelCount(), static_cast<int>(held.size()));
    // Other channels may be free at this point, so getting 5 back shows that a released number is
    // used before them.
    f.mixer.releaseChannel(5);
    EXPECT_EQ(f.mixer.acquireChannel(), 5) << "a released channel is handed out again";
}
