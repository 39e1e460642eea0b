// Sound files made on the spot for tests: a short tone, or any samples, as a WAV.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

// The bytes of a WAV of interleaved samples in -1…1: 16-bit PCM, or 32-bit float kept as they are.
std::string wav(const std::vector<float>& samples, int channels, int sampleRate, bool asFloat = false);
// The bytes of a 16-bit mono WAV holding a 440 Hz tone of the given length.
std::string toneWav(double seconds, int sampleRate = 22050);
// Writes toneWav to the path and returns it.
std::filesystem::path writeToneWav(const std::filesystem::path& path, double seconds);

} // namespace platform::testing
