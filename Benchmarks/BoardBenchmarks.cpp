// The rules engine and the hint on the shipped boards that make them work hardest.
#include "Sources/Common/Model/Board/Board.hpp"
#include "Sources/Services/Levels/Level.hpp"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

using pellwyn::Board;
using pellwyn::Level;
using pellwyn::Point;

std::vector<Board> shippedBoards() {
    std::vector<Board> boards;
    for (const Level& level : Level::all()) {
        if (std::optional<Board> board = level.board.board()) {
            boards.push_back(std::move(*board));
        }
    }
    return boards;
}

// The board with the most cells, ties broken by the most pieces.
Board largestBoard() {
    std::optional<Board> largest;
    for (Board& board : shippedBoards()) {
        auto weight = [](const Board& each) {
            return std::pair(each.size.width * each.size.height, each.figures.size() + each.tools.size());
        };
        if (!largest || weight(board) > weight(*largest)) {
            largest = std::move(board);
        }
    }
    return *largest;
}

Board longestSolutionBoard() {
    std::optional<Board> longest;
    for (Board& board : shippedBoards()) {
        if (!longest || board.solution.pellwyn.size() > longest->solution.pellwyn.size()) {
            longest = std::move(board);
        }
    }
    return *longest;
}

// The stored solution of the largest board replayed tap by tap on a fresh copy; "per_tap" is the time of
// one tap (the copy is shared out over the solution's taps).
void BM_BoardTap(benchmark::State& state) {
    const Board start = largestBoard();
    const std::vector<Point>& taps = start.solution.pellwyn;
    for (auto _ : state) {
        Board board = start;
        for (const Point& point : taps) {
            auto result = board.tap(point);
            benchmark::DoNotOptimize(result);
        }
        benchmark::DoNotOptimize(board);
    }
    state.counters["per_tap"] =
        benchmark::Counter(static_cast<double>(taps.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoardTap);

// The hint of the longest stored solution with all but its last tap played: the whole solution is replayed.
void BM_BoardHint(benchmark::State& state) {
    const Board board = longestSolutionBoard();
    const std::vector<Point> played(board.solution.pellwyn.begin(), board.solution.pellwyn.end() - 1);
    for (auto _ : state) {
        auto hint = board.hint(played);
        benchmark::DoNotOptimize(hint);
    }
}
BENCHMARK(BM_BoardHint);

} // namespace
