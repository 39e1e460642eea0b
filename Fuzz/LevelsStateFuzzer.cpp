// The stored levels state: whatever the store holds under its key, loading keeps only states of catalogue
// levels, never stops, and the next save reads back as what was published.
#include "Fuzz/FuzzCheck.hpp"
#include "Sources/Services/Levels/LevelsService.hpp"
#include "Utils/UtilsCore/Sources/InMemoryStorage.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto storage = std::make_shared<InMemoryStorage>();
    storage->setValueForKey(platform::Value(platform::Bytes(data, data + size)),
                            LevelsService::defaultDomain);
    LevelsService service(storage);
    service.load();
    for (const auto& [id, state] : service.levelsStateRelay.value()) {
        fuzz::check(service.index(id).has_value(), "only levels of the catalogue have a state");
    }
    service.setState(Level::State::solved, 1);
    LevelsService reloaded(storage);
    reloaded.load();
    fuzz::check(reloaded.levelsStateRelay.value() == service.levelsStateRelay.value(),
                "a saved state reads back as it was published");
    return 0;
}
