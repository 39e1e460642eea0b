#include "Sources/Common/Model/Board/BoardAsset.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"

#include <stdexcept>

namespace pellwyn {

Board BoardAsset::load(const platform::Bundle& bundle) const {
    auto path = bundle.path(filename, "json");
    if (!path) {
        throw std::runtime_error("unexpectedNil");
    }
    auto data = platform::FileSystem::read(*path);
    if (!data) {
        throw std::runtime_error("cannot read " + path->string());
    }
    return nlohmann::json::parse(*data).get<Board>();
}

} // namespace pellwyn
