/*
 * Builds WAV files in memory: wav writes the header and samples through put16 and put32, toneWav
 * feeds it a sine wave, and writeToneWav saves the result.
 */
#include "Tests/Support/Platform/SoundFixtures.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform::testing {

namespace {

// Low byte first, as RIFF requires, whatever the machine's own order: 0x1234 becomes 0x34, 0x12.
void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

std::string wav(const std::vector<float>& samples, int channels, int sampleRate, bool asFloat) {
    const std::uint32_t bytesPerSample = asFloat ? 4 : 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size()) * bytesPerSample;
    const auto blockAlign = static_cast<std::uint16_t>(channels * bytesPerSample);
    std::string out = "RIFF";
    // Counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
    // chunk's header, then the samples.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, asFloat ? 3 : 1); // IEEE float or PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 22050 Hz in 16-bit mono gives 22050 * 2 = 44100.
    put32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    put16(out, blockAlign);
    put16(out, static_cast<std::uint16_t>(bytesPerSample * 8));
    out += "data";
    put32(out, dataBytes);
    for (const float sample : samples) {
        if (asFloat) {
            std::uint32_t bits = 0;
            // Copies the float's bit pattern, so the sample is stored without rounding.
            std::memcpy(&bits, &sample, sizeof bits);
            put32(out, bits);
        } else {
            // Samples must lie in -1…1, which maps to -32767…32767; a larger one would wrap round
            // in the cast to 16 bits.
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(sample * 32767))));
        }
    }
    return out;
}

std::string toneWav(double seconds, int sampleRate) {
    // Rounded to whole samples: half a second at 22050 Hz gives 11025.
    std::vector<float> samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 440.0 * double(i) / sampleRate));
    }
    return wav(samples, 1, sampleRate);
}

std::filesystem::path writeToneWav(const std::filesystem::path& path, double seconds) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    const auto bytes = toneWav(seconds);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace platform::testing
