/*
 * Follows sound from the bytes of a file to samples in the mixer's format. The tests build WAV
 * data in memory or in a scratch folder and open it as a SoundFile, which reads floats in the
 * file's own format. From there it is either decoded whole into a DecodedClip or pulled piece by
 * piece through a StreamedClip. Opening and decoding give back an object or an error text, and the
 * tables state which is expected. The whole clip also serves as the measure for the stream.
 */
#include "Platform/Audio/DecodedClip.hpp"
#include "Platform/Audio/SoundFile.hpp"
#include "Platform/Audio/StreamedClip.hpp"
#include "Tests/Support/Platform/ScratchFolder.hpp"
#include "Tests/Support/Platform/SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using platform::DecodedClip;
using platform::MixFormat;
using platform::SoundFile;
using platform::StreamedClip;
using platform::testing::ScratchFolder;
using platform::testing::toneWav;
using platform::testing::wav;

namespace {

const std::filesystem::path fixtures = std::filesystem::path(__FILE__).parent_path() / "Fixtures";

// Reads from the file's current position until read() gives 0, and leaves the file at its end, so
// a second call needs a rewind first. read() counts frames and not samples, hence the factor: two
// frames of stereo add four samples.
std::vector<float> readAll(SoundFile& file) {
    std::vector<float> samples(4096 * static_cast<std::size_t>(file.format().channels));
    std::vector<float> all;
    for (std::size_t got; (got = file.read(samples.data(), 4096)) > 0;) {
        all.insert(all.end(), samples.begin(), samples.begin() + got * file.format().channels);
    }
    return all;
}

} // namespace

// Whatever the file holds, it opens as what it is or gives a reason a player's log can show.
TEST(SoundFile, OpensWhatItCanDecodeAndExplainsWhatItCannot) {
    ScratchFolder folder("pellwyn-sound-file");
    const std::string tone = toneWav(0.25, 22050);
    struct Case {
        const char* name;
        std::filesystem::path file;
        SoundFile::Format format; // frames -1: any number above 0
        const char* reason;
    };
    // Frame counts follow from the data: 0.25 s at 22050 Hz is 5512.5, rounded up to 5513, and
    // four samples in two channels are 2 frames. The row with nine channels has 18 samples, so it
    // is two complete frames and fails for its channels, not for a broken length.
    const std::vector<Case> table{
        {"pcm wav", folder.write("tone.wav", tone), {1, 22050, 5513}, ""},
        {"float stereo wav",
         folder.write("float.wav", wav({0.5f, -0.5f, 0.25f, -0.25f}, 2, 48000, true)),
         {2, 48000, 2},
         ""},
        {"mp3", fixtures / "tone.mp3", {1, 0, -1}, ""},
        {"missing", folder / "missing.wav", {}, "no such file"},
        {"a folder", folder.path(), {}, "no such file"},
        {"empty", folder.write("empty.wav", ""), {}, "cannot decode"},
        {"text", folder.write("text.wav", "just some words, no samples at all"), {}, "cannot decode"},
        {"header cut short", folder.write("cut.wav", tone.substr(0, 30)), {}, "cannot decode"},
        {"nine channels",
         folder.write("nine.wav", wav(std::vector<float>(18, 0.1f), 9, 22050)),
         {},
         "cannot decode: 9 channels"},
        {"rate too low",
         folder.write("slow.wav", wav({0.1f, 0.2f}, 1, 8)),
         {},
         "cannot decode: a sample rate"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const auto opened = SoundFile::open(row.file);
        // An empty reason marks a row that has to open; a row with a reason must give no file.
        ASSERT_EQ(opened.file != nullptr, std::string(row.reason).empty()) << opened.error;
        if (!opened.file) {
            // rfind with position 0 asks whether the error starts with the reason. It may go on
            // with more detail after that.
            EXPECT_EQ(opened.error.rfind(row.reason, 0), 0u) << opened.error;
            continue;
        }
        const auto& format = opened.file->format();
        EXPECT_EQ(format.channels, row.format.channels);
        // A rate of 0 in the table means that the rate is not checked, as for the MP3.
        if (row.format.sampleRate > 0) {
            EXPECT_EQ(format.sampleRate, row.format.sampleRate);
        }
        if (row.format.frames >= 0) {
            EXPECT_EQ(format.frames, row.format.frames);
        } else {
            EXPECT_GT(format.frames, 0);
        }
    }
}

TEST(SoundFile, ReadsSamplesScaledToOneAndAgainAfterRewinding) {
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    auto opened = SoundFile::openBytes(wav(samples, 1, 22050));
    ASSERT_TRUE(opened.file) << opened.error;
    // The second pass reads the same samples again, which works only if rewind really went back to
    // the first frame.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const auto read = readAll(*opened.file);
        ASSERT_EQ(read.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Allows one step of a 16-bit sample, which is what rounding to that size can cost.
            EXPECT_NEAR(read[i], samples[i], 1.0 / 32767) << i;
        }
        ASSERT_TRUE(opened.file->rewind());
    }
}

TEST(SoundFile, HandsOnOnlySamplesWithinFullScale) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    // Written as float samples, because integer ones could not carry NaN or an infinity into the
    // file.
    auto opened =
        SoundFile::openBytes(wav({0.5f, nan, -infinity, infinity, huge, -huge, -0.5f}, 1, 44100, true));
    ASSERT_TRUE(opened.file) << opened.error;
    // NaN and both infinities become silence, while finite values beyond full scale are held at 1
    // or -1. Samples already in range pass unchanged.
    EXPECT_EQ(readAll(*opened.file), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.0f, 1.0f, -1.0f, -0.5f}));
}

// A decoded clip is in the mixer's format once and for all: the length stays, the tone stays.
TEST(DecodedClip, ConvertsToTheMixerFormatAndRefusesWhatItCannotHold) {
    struct Case {
        const char* name;
        std::string bytes;
        MixFormat format;
        double seconds;
        const char* reason;
    };
    // The stereo row has 9600 / 2 = 4800 frames, which is 0.1 s at 48000 Hz. The row that is too
    // long uses a rate of 1000 Hz, which keeps its data small though it lasts a second more than a
    // clip may.
    const std::vector<Case> table{
        {"as it is", toneWav(0.25, 22050), {22050, 1}, 0.25, ""},
        {"to stereo at twice the rate", toneWav(0.25, 22050), {44100, 2}, 0.25, ""},
        {"stereo to mono, lower rate", wav(std::vector<float>(9600, 0.25f), 2, 48000), {24000, 1}, 0.1, ""},
        {"no samples", wav({}, 1, 22050), {44100, 2}, 0, "cannot decode: no sound in the file"},
        {"too long", toneWav(DecodedClip::maxSeconds + 1, 1000), {1000, 1}, 0, "cannot decode: longer than"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto opened = SoundFile::openBytes(row.bytes);
        // The rows that are refused still open as files. It is the decoding after this that turns
        // them down.
        ASSERT_TRUE(opened.file) << opened.error;
        const auto loaded = DecodedClip::decode(*opened.file, row.format);
        if (!std::string(row.reason).empty()) {
            EXPECT_EQ(loaded.clip, nullptr);
            EXPECT_EQ(loaded.error.rfind(row.reason, 0), 0u) << loaded.error;
            continue;
        }
        ASSERT_NE(loaded.clip, nullptr) << loaded.error;
        // decode hands out the general clip type. The cast to a reference throws if the clip is of
        // another kind, which fails the test instead of reading the wrong object.
        const auto& clip = dynamic_cast<const DecodedClip&>(*loaded.clip);
        EXPECT_EQ(clip.format(), row.format);
        EXPECT_NEAR(clip.duration(), row.seconds, 0.005);
        EXPECT_EQ(clip.byteSize(), clip.frames() * row.format.bytesPerFrame());
        // The sound reaches its last frames: a resampler may not swallow the end.
        float peak = 0.0f;
        float tailPeak = 0.0f;
        for (std::size_t frame = 0; frame < clip.frames(); ++frame) {
            for (int channel = 0; channel < row.format.channels; ++channel) {
                // The sources are mono or have equal channels, so after conversion the channels
                // must match exactly, without any tolerance.
                EXPECT_EQ(clip.frame(frame)[channel], clip.frame(frame)[0]) << "channels stay alike";
                peak = std::max(peak, std::abs(clip.frame(frame)[channel]));
                // True for the last fiftieth of the clip: with 5513 frames, 5513 / 50 is 110, so
                // the tail starts at frame 5403.
                if (frame + clip.frames() / 50 >= clip.frames()) {
                    tailPeak = std::max(tailPeak, std::abs(clip.frame(frame)[channel]));
                }
            }
        }
        // Wrapping the text in a std::string compares the characters; two plain pointers would
        // compare addresses. That row holds a constant 0.25, the others a tone that peaks at about
        // 0.3.
        const float level = row.name == std::string("stereo to mono, lower rate") ? 0.25f : 0.3f;
        EXPECT_NEAR(peak, level, 0.02);
        EXPECT_GT(tailPeak, 0.8f * level);
    }
}

// A stream hands out the same sound as decoding it whole, a little at a time, and again from the start.
TEST(StreamedClip, PullsTheWholeFileInPiecesInTheMixerFormat) {
    const std::string tone = toneWav(0.3, 22050);
    const MixFormat format{44100, 2};
    // Opened twice from the same bytes, because reading moves a file's position and the stream
    // takes its file over.
    auto whole = SoundFile::openBytes(tone);
    auto streamed = SoundFile::openBytes(tone);
    ASSERT_TRUE(whole.file && streamed.file);
    const auto decoded = DecodedClip::decode(*whole.file, format);
    ASSERT_NE(decoded.clip, nullptr) << decoded.error;
    const auto& clip = dynamic_cast<const DecodedClip&>(*decoded.clip);

    StreamedClip stream(std::move(streamed.file), format);
    ASSERT_TRUE(stream) << stream.error();
    EXPECT_NEAR(stream.duration(), 0.3, 0.001);
    EXPECT_EQ(stream.byteSize(), 0u);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<float> pulled;
        // Room for 300 frames of two channels. At 44100 Hz, 0.3 s is about 13230 frames, so a pass
        // takes some 44 full pieces and a short one.
        std::vector<float> piece(300 * 2);
        for (std::size_t got; (got = stream.pull(piece.data(), 300)) > 0;) {
            pulled.insert(pulled.end(), piece.begin(), piece.begin() + got * 2);
            // A short piece is the last of the pass. Leaving here keeps the first pull past the
            // end for the check below, which expects 0; if the length were a multiple of 300, the
            // loop would end on a 0 of its own.
            if (got < 300) {
                break;
            }
        }
        ASSERT_EQ(pulled.size(), clip.frames() * 2);
        float difference = 0.0f;
        for (std::size_t i = 0; i < pulled.size(); ++i) {
            // Indexes from frame 0 across the entire clip, which relies on the frames lying one
            // after another in memory with their channels interleaved, as in the pulled samples.
            difference = std::max(difference, std::abs(pulled[i] - clip.frame(0)[i]));
        }
        // The resampler sees the sound cut into other pieces, which moves the last bits only.
        EXPECT_LT(difference, 1e-4f);
        EXPECT_EQ(stream.pull(piece.data(), 300), 0u) << "the pass has ended";
        // Prepares the next pass, which must give the same sound again, so nothing left over in
        // the resampler may leak into its start.
        ASSERT_TRUE(stream.rewind());
    }
}
