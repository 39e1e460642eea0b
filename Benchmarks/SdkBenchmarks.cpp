// Costs on the main thread of what the game does on every tap: start an effect, log an event.
#include "Platform/Audio/AudioPlayer.hpp"
#include "Platform/Audio/AudioSession.hpp"
#include "Platform/Audio/RecordingAudioEngine.hpp"
#include "Platform/Audio/SdlAudioEngine.hpp"
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/RunLoop.hpp"
#include "Platform/Sdk/FileAnalyticsSdk.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

std::filesystem::path scratch(const char* name) {
    std::random_device random;
    auto folder = std::filesystem::temp_directory_path() / ("pellwyn-bench-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

// A new player per effect, as the sound service makes them, on a clip that is already decoded.
void BM_EffectPlayerFromDecodedClip(benchmark::State& state) {
    auto loop = platform::RunLoop::makeManual();
    auto engine = std::make_shared<platform::RecordingAudioEngine>(loop, 0.2);
    auto session = platform::AudioSession::make(engine, loop);
    const auto file = scratch("click.wav");
    std::ofstream(file) << "samples";
    for (auto _ : state) {
        auto player = platform::AudioPlayer::make(session, file);
        player->setVolume(0.5f);
        benchmark::DoNotOptimize(player->play());
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_EffectPlayerFromDecodedClip);

void BM_AnalyticsEventAppended(benchmark::State& state) {
    const auto file = scratch("analytics.jsonl");
    sdk::FileAnalyticsSdk analytics({file, 1u << 20, [] { return 1709670600.25; }});
    analytics.configure();
    const sdk::AnalyticsParameters parameters{{"Level", "12"}, {"Result", "Watched"}};
    for (auto _ : state) {
        analytics.logEvent("Rewarded_Video", parameters);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_AnalyticsEventAppended);

// A sound decoded whole, as an effect is on first play (the music streams instead).
void BM_DecodeShippedSound(benchmark::State& state, const char* name, const char* extension) {
    auto engine = platform::SdlAudioEngine::shared();
    if (auto failure = engine->open()) {
        state.SkipWithError(failure->c_str());
        return;
    }
    const auto file = platform::Bundle::main().path(name, extension, "Sounds");
    if (!file) {
        state.SkipWithError("sound not found");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->load(*file));
    }
}
BENCHMARK_CAPTURE(BM_DecodeShippedSound, ambient, "ambient", "mp3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeShippedSound, click, "click", "wav")->Unit(benchmark::kMillisecond);

} // namespace
