#include "Tests/Support/Platform/SoundFixtures.hpp"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace platform::testing {

namespace {

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

std::string toneWav(double seconds, int sampleRate) {
    const auto samples = static_cast<std::uint32_t>(std::lround(seconds * sampleRate));
    const std::uint32_t dataBytes = samples * 2;
    std::string out = "RIFF";
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double value = 0.3 * std::sin(2.0 * M_PI * 440.0 * i / sampleRate);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)));
    }
    return out;
}

std::filesystem::path writeToneWav(const std::filesystem::path& path, double seconds) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    const auto bytes = toneWav(seconds);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace platform::testing
