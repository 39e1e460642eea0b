// Reading outside JSON stays linear in its size: a board, a levels state and a settings store padded with
// tens of thousands of extra keys, about a megabyte each, read in well under 100 ms.
#include "Platform/Core/UserDefaults.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// `count` members "padding<n>": <value>, each followed by a comma.
std::string padding(std::int64_t count, const std::string& value) {
    std::string members;
    for (std::int64_t index = 0; index < count; ++index) {
        members += "\"padding" + std::to_string(index) + "\":" + value + ",";
    }
    return members;
}

void ReadBoardWithExtraKeys(benchmark::State& state) {
    const std::string text =
        "{" + padding(state.range(0), "[1,2]") +
        R"("size":{"width":4,"height":1},"figures":[{"id":0,"direction":"right","position":{"x":0,"y":0},)"
        R"("finish":{"x":2,"y":0}}],"tools":[],"solution":{"pellwyn":[{"x":0,"y":0},{"x":1,"y":0}]}})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(pellwyn::fromJSONData<pellwyn::Board>(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadBoardWithExtraKeys)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Every extra key is an entry the service drops and reports.
void LoadLevelsStateWithExtraKeys(benchmark::State& state) {
    const std::string text = "{" + padding(state.range(0), "\"solved\"") + R"("1":"solved"})";
    const platform::Value stored(platform::Bytes(text.begin(), text.end()));
    for (auto _ : state) {
        auto storage = std::make_shared<pellwyn::InMemoryStorage>();
        storage->setValueForKey(stored, pellwyn::LevelsService::defaultDomain);
        pellwyn::LevelsService service(storage);
        service.load();
        benchmark::DoNotOptimize(service.levelsStateRelay.value());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(LoadLevelsStateWithExtraKeys)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void DecodeSettingsStoreWithExtraKeys(benchmark::State& state) {
    std::map<std::string, platform::Value> values;
    for (std::int64_t index = 0; index < state.range(0); ++index) {
        values.emplace("padding" + std::to_string(index), platform::Value(index));
    }
    const std::string text = platform::UserDefaults::encode(values);
    for (auto _ : state) {
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(platform::UserDefaults::decode(text, problems));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(DecodeSettingsStoreWithExtraKeys)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
