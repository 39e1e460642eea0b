// What the audio thread spends on one device period (1024 frames, about 23 ms at 44.1 kHz): the music
// decoded from its file as it plays and a few effects on top.
#include "Platform/Audio/AudioMixer.hpp"
#include "Platform/Audio/DecodedClip.hpp"
#include "Platform/Audio/SoundFile.hpp"
#include "Platform/Audio/StreamedClip.hpp"
#include "Platform/Core/Bundle.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const platform::MixFormat benchmarkMixFormat{44100, 2};

// Returns null when the file is missing or cannot be opened. A streamed clip takes the file over
// and decodes during mixing, so its decoding is part of the measured time; the other kind is
// decoded here, before timing starts.
std::shared_ptr<platform::AudioClip> shippedSound(const char* name, const char* extension, bool streamed) {
    const auto file = platform::Bundle::main().path(name, extension, "Sounds");
    if (!file) {
        return nullptr;
    }
    auto opened = platform::SoundFile::open(*file);
    if (!opened.file) {
        return nullptr;
    }
    if (streamed) {
        return std::make_shared<platform::StreamedClip>(std::move(opened.file), benchmarkMixFormat);
    }
    return platform::DecodedClip::decode(*opened.file, benchmarkMixFormat).clip;
}

void BM_MixOneDevicePeriod(benchmark::State& state) {
    // The argument is the number of effects over the music: 0, 4 and 16 give 1, 5 and 17 sounds to
    // mix.
    const auto effects = static_cast<int>(state.range(0));
    platform::AudioMixer mixer(benchmarkMixFormat);
    auto music = shippedSound("ambient", "mp3", true);
    auto click = shippedSound("click", "wav", false);
    if (!music || !click) {
        state.SkipWithError("the shipped sounds are missing");
        return;
    }
    mixer.play(mixer.acquireChannel(), music, -1, nullptr);
    for (int i = 0; i < effects; ++i) {
        const int channel = mixer.acquireChannel();
        mixer.setVolume(channel, 0.5f);
        mixer.play(channel, click, -1, nullptr);
    }
    // Two floats per frame, matching the two channels of the mix format: 1024 frames need 2048.
    // Change both together, or mix writes past the end.
    std::vector<float> out(platform::AudioMixer::blockFrames * 2);
    // Playback carries on from one iteration to the next.
    for (auto _ : state) {
        mixer.mix(out.data(), platform::AudioMixer::blockFrames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixOneDevicePeriod)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
