// A board file of the application bundle, named without its extension ("board_7").
#pragma once

#include "Sources/Common/Model/Board/Board.hpp"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Bundle;
}

namespace pellwyn {

struct BoardAsset {
    std::string filename;

    bool operator==(const BoardAsset&) const = default;

    // The board stored in this asset's JSON file of the bundle, stored solution included.
    // Throws when the bundle lacks the file, the file cannot be read, or it is not a valid board.
    // Throws OptionalTypeError::unexpectedNil() for a missing file, JsonDecodingError for a bad board.
    Board load(const platform::Bundle& bundle) const;
    // The board from the application's bundle, when it is a valid level (no validation issues); a failure
    // or an issue is reported as a soft assertion and gives nothing.
    std::optional<Board> board() const;
    std::optional<Board> board(const platform::Bundle& bundle) const;
};

} // namespace pellwyn

template <>
struct std::hash<pellwyn::BoardAsset> {
    std::size_t operator()(const pellwyn::BoardAsset& asset) const noexcept {
        return std::hash<std::string>{}(asset.filename);
    }
};
