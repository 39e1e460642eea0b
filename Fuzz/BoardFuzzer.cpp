// The board form, as a board file of the bundle or a shared board is read, and what the game and the board
// tool do with every board they read: ask it for its issues, and write it back.
#include "Fuzz/FuzzCheck.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"

#include <cstddef>
#include <cstdint>

using namespace pellwyn;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Board board;
    try {
        board = fromJSONData<Board>(fuzz::text(data, size));
    } catch (const JsonDecodingError&) {
        return 0;
    }
    fuzz::check(board.size.width <= Board::maximumSide && board.size.height <= Board::maximumSide,
                "a board read from a file has sides within the limit");
    (void)board.issues();
    (void)board.hint({});
    const platform::Bytes written = toJSONData(board);
    fuzz::check(fromJSONData<Board>(written) == board, "a board read back from its own writing is equal");
    return 0;
}
