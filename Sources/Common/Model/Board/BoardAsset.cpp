/*
 * Loads a board from a bundle's JSON file in two grades of strictness. load finds, reads and
 * decodes the file and throws on failure; board calls it, turns a throw into a soft assertion,
 * then also refuses a board that decodes well but has validation issues.
 */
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
    return board(platform::Bundle::main());
}

std::optional<Board> BoardAsset::board(const platform::Bundle& bundle) const {
    Board board;
    try {
        // Every kind of failure in load ends in the one catch below, so callers of board need no
        // exception handling.
        board = load(bundle);
    } catch (...) {
        softAssertionFailure("failed to decode board", filename);
        return std::nullopt;
    }
    // A level on such a board could strand the player (nothing to move, no way to finish).
    if (const std::vector<Board::Issue> issues = board.issues(); !issues.empty()) {
        // With a single issue for board_7 the detail reads "board_7: tilesOutside".
        softAssertionFailure("invalid board", filename + ": " + Board::names(issues));
        return std::nullopt;
    }
    return board;
}

} // namespace pellwyn
