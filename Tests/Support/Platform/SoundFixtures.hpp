// Sound files made on the spot for tests: a short tone as a PCM WAV.
#pragma once

#include <filesystem>
#include <string>

namespace platform::testing {

// The bytes of a 16-bit mono WAV holding a 440 Hz tone of the given length.
std::string toneWav(double seconds, int sampleRate = 22050);
// Writes toneWav to the path and returns it.
std::filesystem::path writeToneWav(const std::filesystem::path& path, double seconds);

} // namespace platform::testing
