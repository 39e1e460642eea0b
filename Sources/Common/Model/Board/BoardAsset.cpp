#include "Sources/Common/Model/Board/BoardAsset.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/OptionalExtensions.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

#include <stdexcept>

namespace pellwyn {

Board BoardAsset::load(const platform::Bundle& bundle) const {
    const auto path = unwrap(bundle.path(filename, "json"));
    auto data = platform::FileSystem::read(path);
    if (!data) {
        throw std::runtime_error("cannot read the board file " + path.string());
    }
    return fromJSONData<Board>(*data);
}

std::optional<Board> BoardAsset::board() const {
    try {
        return load(platform::Bundle::main());
    } catch (...) {
        softAssertionFailure("failed to decode board", filename);
        return std::nullopt;
    }
}

} // namespace pellwyn
