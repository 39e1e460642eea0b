/*
 * Explores the boards that taps can lead to, breadth first. The parts that change, namely the
 * cells and directions of figures and the directions of dynamic rotators, are packed into one
 * 64-bit key, and board rebuilds a full board from a key and start_. solve stops at solved boards
 * and reports a shortest solution, counts and dead ends, while placements searches on regardless
 * of finishes and lists the arrangements figures can reach. In both, the node list doubles as the
 * queue, so nodes stand in order of depth.
 */
#include "tools/BoardSolver/BoardSolver.hpp"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <unordered_map>

namespace pellwyn::tools {

namespace {

// Bits needed for the values 0 to count - 1: 5 cells need 3 bits, 8 need 3 and 9 need 4. A side of
// one cell still gets one bit.
unsigned bitsFor(std::int64_t count) {
    return count <= 1 ? 1u : static_cast<unsigned>(std::bit_width(static_cast<std::uint64_t>(count - 1)));
}

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

// The lowest `bits` bits of a packed key; 64-bit throughout, so no side the solver accepts overflows it.
std::uint64_t lowBits(std::uint64_t key, unsigned bits) {
    return bits >= 64 ? key : key & ((std::uint64_t{1} << bits) - 1);
}

// Tests against the remaining room before adding, so a huge count stays at the maximum instead of
// wrapping round to a small one.
std::uint64_t saturatingSum(std::uint64_t left, std::uint64_t right) {
    return left > std::numeric_limits<std::uint64_t>::max() - right
               ? std::numeric_limits<std::uint64_t>::max()
               : left + right;
}

} // namespace

BoardSolver::BoardSolver(Board board) : start_(std::move(board)) {
    start_.solution.pellwyn.clear();
    if (start_.size.width <= 0 || start_.size.height <= 0) {
        throw SolverError("the board has no cells");
    }
    // key casts coordinates to unsigned and gives them a fixed width, so a position off the board
    // would spill into the neighbouring fields.
    for (const Figure& figure : start_.figures) {
        if (!start_.size.contains(figure.position)) {
            throw SolverError("a figure stands outside the board");
        }
    }
    for (std::size_t index = 0; index < start_.tools.size(); ++index) {
        const Rotator* rotator = start_.tools[index].rotator();
        if (rotator && rotator->type == Rotator::Type::dynamic) {
            // The indices are kept in the order of the tools; key packs the rotators in this order
            // and board unpacks them in reverse.
            dynamicRotators_.push_back(index);
        }
    }
    xBits_ = bitsFor(start_.size.width);
    yBits_ = bitsFor(start_.size.height);
    // A 5x6 board takes 3 + 3 + 2 = 8 bits for each figure and 2 for each dynamic rotator, so
    // three figures and two such rotators use 28.
    const std::size_t bits = start_.figures.size() * (xBits_ + yBits_ + 2) + dynamicRotators_.size() * 2;
    if (bits > 64) {
        throw SolverError("the board has too many pieces to search");
    }
}

// With 3 bits for each coordinate, a lone figure at (4, 2) with direction value 1 packs to 137: 4
// * 8 + 2 = 34, then 34 * 4 + 1. Two boards share a key exactly when these packed parts agree,
// provided they stem from the same start_.
std::uint64_t BoardSolver::key(const Board& board) const {
    std::uint64_t packed = 0;
    for (const Figure& figure : board.figures) {
        packed = (packed << xBits_) | static_cast<std::uint64_t>(figure.position.x);
        packed = (packed << yBits_) | static_cast<std::uint64_t>(figure.position.y);
        packed = (packed << 2) | static_cast<std::uint64_t>(figure.direction);
    }
    for (std::size_t index : dynamicRotators_) {
        packed = (packed << 2) | static_cast<std::uint64_t>(board.tools[index].rotator()->direction);
    }
    return packed;
}

// Reads the fields from the low end, so everything comes out in the opposite order to key:
// rotators before figures, the last one first, and within a figure direction, y, x. A change to
// one of the two methods needs the same change in the other.
Board BoardSolver::board(std::uint64_t key) const {
    Board result = start_;
    for (auto index = dynamicRotators_.rbegin(); index != dynamicRotators_.rend(); ++index) {
        Rotator rotator = *result.tools[*index].rotator();
        rotator.direction = static_cast<Direction>(key & 3u);
        result.tools[*index] = Tool{rotator};
        key >>= 2;
    }
    for (auto figure = result.figures.rbegin(); figure != result.figures.rend(); ++figure) {
        figure->direction = static_cast<Direction>(key & 3u);
        key >>= 2;
        figure->position.y = static_cast<std::int64_t>(lowBits(key, yBits_));
        key = yBits_ >= 64 ? 0 : key >> yBits_;
        figure->position.x = static_cast<std::int64_t>(lowBits(key, xBits_));
        key = xBits_ >= 64 ? 0 : key >> xBits_;
    }
    return result;
}

// Lists the cells worth tapping without repeats, since a figure can stand on a dynamic rotator.
// The order, figures first, also decides which of several equally short solutions is found.
std::vector<Point> BoardSolver::candidateTaps(const Board& board) {
    std::vector<Point> taps;
    for (const Figure& figure : board.figures) {
        if (std::find(taps.begin(), taps.end(), figure.position) == taps.end()) {
            taps.push_back(figure.position);
        }
    }
    for (const Tool& tool : board.tools) {
        const Rotator* rotator = tool.rotator();
        if (rotator && rotator->type == Rotator::Type::dynamic &&
            std::find(taps.begin(), taps.end(), rotator->position) == taps.end()) {
            taps.push_back(rotator->position);
        }
    }
    return taps;
}

SolverReport BoardSolver::solve(std::optional<Point> firstTap) const {
    // parent and tap record the move that first reached the board, enough to trace one shortest
    // path back. ways counts the shortest tap sequences leading to it.
    struct Node {
        std::uint64_t key;
        std::uint32_t parent;
        std::uint32_t depth;
        Point tap;
        std::uint64_t ways;
        bool solved;
    };
    std::vector<Node> nodes;
    std::unordered_map<std::uint64_t, std::uint32_t> indexOf;
    std::vector<std::vector<std::uint32_t>> predecessors;

    // Enters a board once and records the move that led to it. predecessors grows together with
    // nodes, so one index serves both.
    auto visit = [&](const Board& board, std::uint32_t parent, Point tap) {
        const std::uint64_t packed = key(board);
        auto [found, inserted] = indexOf.try_emplace(packed, static_cast<std::uint32_t>(nodes.size()));
        if (inserted) {
            const std::uint32_t depth = parent == none ? 0 : nodes[parent].depth + 1;
            nodes.push_back(
                {packed, parent, depth, tap, parent == none ? 1 : nodes[parent].ways, board.isSolved()});
            predecessors.emplace_back();
        } else if (parent != none && nodes[found->second].depth == nodes[parent].depth + 1) {
            // Another move reaches the board at the same shortest depth, so its ways add up:
            // parents with 2 and 3 ways give 5. Nodes are expanded in order of depth, so the sum
            // is complete before the board itself is expanded.
            Node& node = nodes[found->second];
            node.ways = saturatingSum(node.ways, nodes[parent].ways);
        }
        // Moves to boards already known are recorded as well, because the backward walk at the end
        // needs more than the first path found.
        if (parent != none) {
            predecessors[found->second].push_back(parent);
        }
    };

    visit(start_, none, {});
    for (std::size_t current = 0; current < nodes.size(); ++current) {
        // Indices have 32 bits and the highest value marks a missing parent, so the search gives
        // up when the count comes this close.
        if (nodes.size() >= none - 1) {
            throw SolverError("too many reachable boards");
        }
        // A solved board ends the player's game, so nothing is explored beyond it.
        if (nodes[current].solved) {
            continue;
        }
        // Rebuilt as a separate board, as visit may reallocate nodes while the taps are tried.
        const Board from = board(nodes[current].key);
        std::vector<Point> taps = candidateTaps(from);
        // Trying the forced tap before the others puts its board first at depth 1. Boards reached
        // through it then come first at each later depth, so a shortest solution that begins with
        // it wins over equally short ones.
        if (current == 0 && firstTap) {
            taps = {*firstTap};
        }
        for (const Point& tap : taps) {
            Board next = from;
            if (next.tap(tap)) {
                visit(next, static_cast<std::uint32_t>(current), tap);
            }
        }
        if (current == 0 && firstTap) {
            // The forced first tap only shapes the path; the count covers every reachable board.
            for (const Point& tap : candidateTaps(from)) {
                Board next = from;
                // Trying the forced tap again would record its move twice and double its ways.
                if (!(tap == *firstTap) && next.tap(tap)) {
                    visit(next, static_cast<std::uint32_t>(current), tap);
                }
            }
        }
    }

    SolverReport report;
    report.reachableStates = nodes.size();
    std::optional<std::uint32_t> best;
    for (std::uint32_t index = 0; index < nodes.size(); ++index) {
        report.depth = std::max<std::size_t>(report.depth, nodes[index].depth);
        if (!nodes[index].solved) {
            continue;
        }
        // The strict comparison keeps the first of several equally shallow solved boards, in the
        // order the search found them.
        if (!best || nodes[index].depth < nodes[*best].depth) {
            best = index;
        }
    }
    if (best) {
        std::vector<Point> path;
        // Follows the parents back to the start, so the taps come out last first and are reversed
        // below. A board that is solved from the outset gives an empty path.
        for (std::uint32_t index = *best; nodes[index].parent != none; index = nodes[index].parent) {
            path.push_back(nodes[index].tap);
        }
        std::reverse(path.begin(), path.end());
        if (!firstTap || (!path.empty() && path.front() == *firstTap)) {
            report.shortest = std::move(path);
        } else {
            report.shortest = std::nullopt;
        }
        // Solved boards can differ in directions, so the ways of all those at the smallest depth
        // are added together.
        for (const Node& node : nodes) {
            if (node.solved && node.depth == nodes[*best].depth) {
                report.shortestSolutionCount += node.ways;
            }
        }
    }

    // Boards that can still reach a solved board, walking the moves backwards from every solved one.
    std::vector<bool> alive(nodes.size(), false);
    std::deque<std::uint32_t> pending;
    for (std::uint32_t index = 0; index < nodes.size(); ++index) {
        if (nodes[index].solved) {
            alive[index] = true;
            pending.push_back(index);
        }
    }
    while (!pending.empty()) {
        const std::uint32_t index = pending.front();
        pending.pop_front();
        for (std::uint32_t predecessor : predecessors[index]) {
            // Marking a board when it is queued, not when it is taken out, puts each one in the
            // queue at most once, even where moves form a circle.
            if (!alive[predecessor]) {
                alive[predecessor] = true;
                pending.push_back(predecessor);
            }
        }
    }
    // If no solved board was found, nothing is marked and each reachable board counts as dead.
    report.deadStates = static_cast<std::size_t>(std::count(alive.begin(), alive.end(), false));
    return report;
}

// Solved boards do not end this search, as the finishes have yet to be chosen. Throws once more
// than limit boards, the start included, turn up.
std::vector<Placement> BoardSolver::placements(std::size_t limit) const {
    struct Node {
        std::uint64_t key;
        std::uint32_t depth;
        std::uint64_t ways;
    };
    std::vector<Node> nodes{{key(start_), 0, 1}};
    std::unordered_map<std::uint64_t, std::uint32_t> indexOf{{nodes.front().key, 0}};
    for (std::size_t current = 0; current < nodes.size(); ++current) {
        const Board from = board(nodes[current].key);
        for (const Point& tap : candidateTaps(from)) {
            Board next = from;
            if (!next.tap(tap)) {
                continue;
            }
            // A copy, since adding to nodes can move the elements a reference would point to.
            const Node parent = nodes[current];
            auto [found, inserted] = indexOf.try_emplace(key(next), static_cast<std::uint32_t>(nodes.size()));
            if (inserted) {
                if (nodes.size() >= limit) {
                    throw SolverError("too many reachable boards");
                }
                nodes.push_back({found->first, parent.depth + 1, parent.ways});
            } else if (nodes[found->second].depth == parent.depth + 1) {
                nodes[found->second].ways = saturatingSum(nodes[found->second].ways, parent.ways);
            }
        }
    }

    // Boards that differ only in directions share one arrangement; the first reached has the fewest taps.
    std::vector<Placement> result;
    std::unordered_map<std::uint64_t, std::size_t> placementOf;
    for (const Node& node : nodes) {
        const Board reached = board(node.key);
        // The same packing as in key without the directions, so it fits whenever key does. Figures
        // keep their order, and two figures that swap cells make a different arrangement.
        std::uint64_t cells = 0;
        for (const Figure& figure : reached.figures) {
            cells = (cells << xBits_) | static_cast<std::uint64_t>(figure.position.x);
            cells = (cells << yBits_) | static_cast<std::uint64_t>(figure.position.y);
        }
        auto [found, inserted] = placementOf.try_emplace(cells, result.size());
        if (inserted) {
            Placement placement{{}, node.depth, node.ways};
            for (const Figure& figure : reached.figures) {
                placement.positions.push_back(figure.position);
            }
            result.push_back(std::move(placement));
        } else if (result[found->second].taps == node.depth) {
            // Only boards reached with the same fewest taps add their ways: 2 and 3 ways at 12
            // taps give 5, and a further 7 at 14 taps are left out.
            result[found->second].ways = saturatingSum(result[found->second].ways, node.ways);
        }
    }
    return result;
}

} // namespace pellwyn::tools
