/*
 * Searches for good boards by simulated annealing. run starts from a given or random board,
 * changes one piece at a time through mutated and lets evaluate judge the outcome. evaluate asks
 * BoardSolver which arrangements the figures can reach, tries a few of them as finishes and passes
 * each to assess, which solves the board, replays the solution through use and turns the findings
 * into a score. Only placing, mutating and accepting draw from the shared random source; evaluate
 * and assess are deterministic for a given board.
 */
#include "tools/BoardSolver/BoardGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

namespace pellwyn::tools {

namespace {

// Both bounds of uniformInt are inclusive, so 0 to 3 covers four directions.
Direction randomDirection(platform::RandomSource& random) {
    return allDirections[static_cast<std::size_t>(random.uniformInt(0, 3))];
}

// What the taps of a solution did: which tools took part, how often figures were pushed, and how many
// taps only turned a dynamic rotator round again right after turning it.
struct SolutionUse {
    std::set<std::size_t> usedTools;
    std::size_t pushes = 0;
    std::size_t repeatedTurns = 0;
    // Plain steps (no push, no tool) of one figure beyond the second in a row: a walk, not a thought.
    std::size_t walkingSteps = 0;
};

// Replays the solution stored in the board on a copy, so the caller must have filled it in first.
// Tools are recorded by their index in board.tools, which lets assess match them one by one.
SolutionUse use(const Board& start) {
    SolutionUse result;
    Board board = start;
    // The tap before, when it turned a rotator: a tap on the same rotator only turns it further round.
    bool turnedBefore = false;
    Point lastTurn;
    std::size_t walk = 0;
    Figure::ID lastWalker = Figure::ID::orange;
    for (const Point& tap : start.solution.pellwyn) {
        // Tools and figures are looked up on the board as it was before the tap, since the tap
        // itself moves figures and turns rotators.
        const Board before = board;
        auto outcome = board.tap(tap);
        if (!outcome) {
            continue;
        }
        if (outcome->rotator()) {
            // Three taps in a row on the same rotator count as two repeats. A figure's tap in
            // between clears turnedBefore, and a tap on another rotator replaces lastTurn, so
            // neither continues the series.
            if (turnedBefore && lastTurn == tap) {
                ++result.repeatedTurns;
            }
            turnedBefore = true;
            lastTurn = tap;
            walk = 0;
            if (auto index = before.toolIndex(tap)) {
                result.usedTools.insert(*index);
            }
            continue;
        }
        turnedBefore = false;
        const Board::FigureTapResult& moved = *outcome->figure();
        const bool plain = moved.figureMove.positionUpdates.size() == 1 && moved.toolsUse.rotations.empty() &&
                           moved.toolsUse.portations.empty() && moved.gateStatesUpdate.empty();
        const Figure::ID walker = moved.figureMove.positionUpdates.front().figureId;
        // Counts plain steps in a row by the same figure. Four such steps take walk through 1, 2,
        // 3 and 4, which adds two walking steps; a plain step by another figure starts again at 1,
        // while a push or any use of a tool resets it to 0. The starting value of lastWalker has
        // no effect because walk is 0 then.
        walk = plain && walk > 0 && walker == lastWalker ? walk + 1 : (plain ? 1 : 0);
        lastWalker = walker;
        if (walk > 2) {
            ++result.walkingSteps;
        }
        if (moved.figureMove.positionUpdates.size() > 1) {
            ++result.pushes;
        }
        for (const auto& rotation : moved.toolsUse.rotations) {
            for (const auto& update : moved.figureMove.positionUpdates) {
                auto figure = std::find_if(before.figures.begin(), before.figures.end(),
                                           [&](const Figure& each) { return each.id == update.figureId; });
                auto index = before.toolIndex(update.position);
                // A rotator takes part when it changes where a figure faces; a dynamic one only when it
                // is also turned, or it is a static one in disguise.
                const Rotator* rotator = index ? before.tools[*index].rotator() : nullptr;
                // The direction is compared with the one on the earlier board, so a figure that
                // already faced the way the rotator points does not make the rotator count as
                // used.
                if (update.figureId == rotation.figureId && rotator &&
                    rotator->type == Rotator::Type::static_ && figure != before.figures.end() &&
                    figure->direction != rotation.direction) {
                    result.usedTools.insert(*index);
                }
            }
        }
        for (const auto& carry : moved.toolsUse.portations) {
            if (auto index = before.toolIndex(carry.position)) {
                result.usedTools.insert(*index);
            }
        }
        // A gate takes part when a figure enters its barrier cell while another one holds it open: one
        // that stays on the platform, or one already on the barrier cell. Stepping from the platform
        // straight onto the barrier cell needs no help and does not count.
        for (const auto& update : moved.figureMove.positionUpdates) {
            auto index = before.toolIndex(update.position);
            const Gate* gate = index ? before.tools[*index].gate() : nullptr;
            if (!gate || !(gate->barrier == update.position)) {
                continue;
            }
            // A figure already on the barrier cell counts even if this tap pushes it away, whereas
            // one on the platform counts only if it has no position update in this tap.
            const bool held =
                std::any_of(before.figures.begin(), before.figures.end(), [&](const Figure& each) {
                    const bool stays = std::none_of(
                        moved.figureMove.positionUpdates.begin(), moved.figureMove.positionUpdates.end(),
                        [&](const Figure::PositionUpdate& other) { return other.figureId == each.id; });
                    return each.position == gate->barrier || (each.position == gate->platform && stays);
                });
            if (held) {
                result.usedTools.insert(*index);
            }
        }
    }
    return result;
}

// Rotators of both types are one kind of tool; a barrier takes part by standing where it is.
std::size_t interactingKinds(const Board& board, const SolutionUse& use) {
    std::set<Tool::Base> kinds;
    for (std::size_t index = 0; index < board.tools.size(); ++index) {
        if (use.usedTools.contains(index) || board.tools[index].barrier()) {
            kinds.insert(board.tools[index].base());
        }
    }
    return kinds.size();
}

} // namespace

// The random source is kept by reference, so it must outlive the generator and its state advances
// with each draw made here.
BoardGenerator::BoardGenerator(GeneratorSpec spec, platform::RandomSource& random)
    : spec_(std::move(spec)), random_(random) {}

// Figures and tools block a cell, finishes do not, because evaluate chooses the finishes anew from
// the pieces as placed.
std::vector<Point> BoardGenerator::freeCells(const Board& board) const {
    std::vector<Point> cells;
    for (const Point& point : board.size.allPoints()) {
        const bool figureThere = std::any_of(board.figures.begin(), board.figures.end(),
                                             [&](const Figure& each) { return each.position == point; });
        if (!figureThere && !board.toolIndex(point)) {
            cells.push_back(point);
        }
    }
    return cells;
}

// With near given, cells at most two steps away, counted along the axes, are preferred: from (2,
// 2) the cell (3, 3) qualifies and (4, 3) does not. If none of those is free, the draw falls back
// to all free cells. On a full board the result is near itself, so a piece being moved stays where
// it is.
Point BoardGenerator::randomCell(const Board& board, std::optional<Point> near) {
    std::vector<Point> cells = freeCells(board);
    if (near) {
        std::vector<Point> close;
        std::copy_if(cells.begin(), cells.end(), std::back_inserter(close), [&](const Point& cell) {
            return std::abs(cell.x - near->x) + std::abs(cell.y - near->y) <= 2;
        });
        if (!close.empty()) {
            cells = std::move(close);
        }
    }
    if (cells.empty()) {
        return near.value_or(Point{});
    }
    return cells[static_cast<std::size_t>(
        random_.uniformInt(0, static_cast<std::int64_t>(cells.size()) - 1))];
}

// Each piece is added to the board before the next cell is drawn, because randomCell avoids only
// what is already there. Changing the order of the loops changes the board that a given random
// sequence produces.
Board BoardGenerator::randomBoard() {
    Board board;
    board.size = spec_.size;
    auto place = [&](Tool tool) { board.tools.push_back(std::move(tool)); };
    for (std::size_t index = 0; index < spec_.staticRotators; ++index) {
        place(Rotator{randomCell(board, std::nullopt), randomDirection(random_), Rotator::Type::static_});
    }
    for (std::size_t index = 0; index < spec_.dynamicRotators; ++index) {
        place(Rotator{randomCell(board, std::nullopt), randomDirection(random_), Rotator::Type::dynamic});
    }
    for (std::size_t index = 0; index < spec_.barriers; ++index) {
        place(Barrier{randomCell(board, std::nullopt)});
    }
    // Two-cell tools take their first cell before the second is chosen, so the two never coincide.
    for (std::size_t index = 0; index < spec_.portals; ++index) {
        const Point from = randomCell(board, std::nullopt);
        place(Portal{from, from});
        board.tools.back() = Tool{Portal{from, randomCell(board, std::nullopt)}};
    }
    for (std::size_t index = 0; index < spec_.gates; ++index) {
        const Point platform = randomCell(board, std::nullopt);
        place(Gate{platform, platform});
        // The barrier cell is drawn near the platform, unlike the second end of a portal, which
        // may lie anywhere.
        board.tools.back() = Tool{Gate{platform, randomCell(board, platform)}};
    }
    // At most three figures are placed, whatever the spec asks for, and the index becomes the
    // figure's ID. The finish starts on the figure's own cell until evaluate assigns one.
    for (std::size_t index = 0; index < spec_.figures && index < 3; ++index) {
        const Point cell = randomCell(board, std::nullopt);
        board.figures.push_back(Figure{static_cast<Figure::ID>(index), randomDirection(random_), cell, cell});
    }
    return board;
}

// Returns a copy with one part changed and leaves the argument alone. The part is drawn evenly
// over figures and tool cells, so a two-cell tool is picked twice as often as a rotator. The board
// needs at least one piece, as the draw runs from 0 to parts - 1.
Board BoardGenerator::mutated(const Board& board) {
    Board result = board;
    // Every part that can move on its own: figures, then each cell of each tool.
    std::size_t parts = result.figures.size();
    for (const Tool& tool : result.tools) {
        parts += tool.positions().size();
    }
    auto part = static_cast<std::size_t>(random_.uniformInt(0, static_cast<std::int64_t>(parts) - 1));
    // Both chances are drawn whichever part was picked. A turn applies to figures and rotators;
    // for any other tool it is ignored and the cell moves instead. A turn can also draw the
    // direction the piece already has, which leaves the board as it was.
    const bool turn = random_.unit() < 0.35;
    const bool far = random_.unit() < 0.3;
    if (part < result.figures.size()) {
        Figure& figure = result.figures[part];
        if (turn) {
            figure.direction = randomDirection(random_);
        } else {
            figure.position = randomCell(result, far ? std::nullopt : std::optional<Point>(figure.position));
            figure.finish = figure.position;
        }
        return result;
    }
    part -= result.figures.size();
    for (Tool& tool : result.tools) {
        const std::vector<Point> cells = tool.positions();
        // Walks the tools until part falls within one of them. With two figures, a rotator and a
        // portal, part 4 becomes 2 after the figures and 1 after the rotator, which is the
        // portal's second cell.
        if (part >= cells.size()) {
            part -= cells.size();
            continue;
        }
        if (const Rotator* rotator = tool.rotator(); rotator && turn) {
            tool = Tool{with(*rotator, &Rotator::direction, randomDirection(random_))};
        } else {
            const Point from = cells[part];
            // Only the chosen cell of a two-cell tool moves; the other one stays. The move goes to
            // a nearby cell about 70 percent of the time and to any free cell otherwise.
            tool.move(from, randomCell(result, far ? std::nullopt : std::optional<Point>(from)));
        }
        // One change is enough, and part no longer means anything for the tools that follow.
        break;
    }
    return result;
}

std::optional<GeneratedBoard> BoardGenerator::evaluate(Board board) const {
    board.solution.pellwyn.clear();
    std::vector<Placement> placements;
    try {
        placements = BoardSolver(board).placements(spec_.stateLimit);
    } catch (const SolverError&) {
        // Too many pieces to pack or more reachable boards than stateLimit make the board unusable
        // for the search, not an error, so run simply goes on to another candidate.
        return std::nullopt;
    }

    // A finish may not lie on a tool or on any figure's starting cell.
    std::unordered_set<Point> taken;
    for (const Tool& tool : board.tools) {
        for (const Point& cell : tool.positions()) {
            taken.insert(cell);
        }
    }
    for (const Figure& figure : board.figures) {
        taken.insert(figure.position);
    }
    // Favours long solutions and takes off for the number of ways to reach them: 16 taps in 8 ways
    // rank as 13, behind 14 taps in a single way. The ways start at 1, so the logarithm is
    // defined.
    auto priority = [](const Placement& placement) {
        return static_cast<double>(placement.taps) - std::log2(static_cast<double>(placement.ways));
    };
    std::vector<const Placement*> candidates;
    for (const Placement& placement : placements) {
        if (placement.taps < spec_.minimumTaps || placement.taps > spec_.maximumTaps) {
            continue;
        }
        if (std::none_of(placement.positions.begin(), placement.positions.end(),
                         [&](const Point& cell) { return taken.contains(cell); })) {
            candidates.push_back(&placement);
        }
    }
    std::sort(candidates.begin(), candidates.end(), [&](const Placement* left, const Placement* right) {
        return priority(*left) > priority(*right);
    });
    // Each candidate costs a complete search in assess, so only the three most promising ones go
    // on. The pointers lead into placements, which must stay unchanged until the loop below is
    // done.
    if (candidates.size() > 3) {
        candidates.resize(3);
    }

    std::optional<GeneratedBoard> best;
    for (const Placement* placement : candidates) {
        Board finished = board;
        for (std::size_t index = 0; index < finished.figures.size(); ++index) {
            // The positions in a placement follow the order of the board's figures, which is why
            // the same index fits both.
            finished.figures[index].finish = placement->positions[index];
        }
        std::optional<GeneratedBoard> assessed = assess(finished);
        if (assessed && (!best || assessed->score > best->score)) {
            best = std::move(assessed);
        }
    }
    return best;
}

// Leaves board untouched and stores the shortest solution in the copy inside the result. That has
// to happen before use, which replays the stored solution.
std::optional<GeneratedBoard> BoardGenerator::assess(const Board& board) const {
    GeneratedBoard generated{board, BoardSolver(board).solve(), 0, 0, 0, 0, 0, 0};
    if (!generated.report.shortest) {
        return std::nullopt;
    }
    generated.board.solution.pellwyn = *generated.report.shortest;
    const SolutionUse used = use(generated.board);
    for (std::size_t index = 0; index < board.tools.size(); ++index) {
        if (!board.tools[index].barrier() && !used.usedTools.contains(index)) {
            ++generated.idleTools;
        }
    }
    generated.pushes = used.pushes;
    generated.repeatedTurns = used.repeatedTurns;
    generated.walkingSteps = used.walkingSteps;
    generated.interactingKinds = interactingKinds(board, used);

    const double taps = static_cast<double>(generated.report.shortest->size());
    const double states = std::log2(static_cast<double>(generated.report.reachableStates));
    // The floor of 2 keeps the wanted value at 1 or more, even for a spec that asks for no states
    // at all.
    const double wanted = std::log2(static_cast<double>(std::max<std::size_t>(spec_.minimumStates, 2)));
    // Boards from which the level can still be solved give room to think; dead ones only punish.
    const double live = std::log2(static_cast<double>(
        std::max<std::size_t>(generated.report.reachableStates - generated.report.deadStates, 1)));
    // The logarithm of the reachable boards earns points up to wanted + 1, so up to twice
    // minimumStates, while live boards stop earning at minimumStates itself.
    double score = 3.0 * taps + 3.0 * std::min(states, wanted + 1.0) + 1.5 * std::min(live, wanted);
    if (states < wanted) {
        // The fixed 10 points make any shortfall costly at once, and each halving takes 20 more:
        // 2500 boards where 5000 are wanted lose 30 points.
        score -= 10.0 + 20.0 * (wanted - states);
    }
    // Eight equally short solutions cost 4.5 points, a single one costs nothing.
    score -=
        1.5 *
        std::log2(static_cast<double>(std::max<std::uint64_t>(generated.report.shortestSolutionCount, 1)));
    score -= 8.0 * static_cast<double>(generated.idleTools);
    score -= 2.0 * static_cast<double>(used.repeatedTurns);
    score -= 2.5 * static_cast<double>(used.walkingSteps);
    // Pushes after the third add nothing, so this term is worth 4.5 points at most.
    score += 1.5 * static_cast<double>(std::min<std::size_t>(used.pushes, 3));
    if (!board.tools.empty() && generated.interactingKinds < 2) {
        score -= 15.0;
    }
    generated.score = score;
    return generated;
}

// current is the board being changed and may get worse, while best keeps the highest score seen.
// current carries no chosen finishes; those are only in the evaluated results.
std::optional<GeneratedBoard> BoardGenerator::run(std::optional<Board> start) {
    Board current = start ? *start : randomBoard();
    std::optional<GeneratedBoard> currentResult = evaluate(current);
    std::optional<GeneratedBoard> best = currentResult;
    const double hot = 6.0;
    const double cold = 0.3;
    for (std::size_t step = 0; step < spec_.steps; ++step) {
        const double progress =
            static_cast<double>(step) / static_cast<double>(std::max<std::size_t>(spec_.steps, 1));
        // Falls geometrically from 6.0 towards 0.3: with progress at one half it is about 1.34.
        const double temperature = hot * std::pow(cold / hot, progress);
        Board candidate = mutated(current);
        std::optional<GeneratedBoard> result = evaluate(candidate);
        if (!result) {
            // Without any solvable board yet, wander until one turns up.
            if (!currentResult) {
                current = std::move(candidate);
            }
            continue;
        }
        // An equal or better score is taken straight away, and a random number is drawn only for a
        // worse one. A loss of 6 points passes with a chance of about 37 percent at temperature 6
        // and practically not at all at 0.3.
        const bool accept = !currentResult || result->score >= currentResult->score ||
                            random_.unit() < std::exp((result->score - currentResult->score) / temperature);
        if (!accept) {
            continue;
        }
        // Looking only at accepted results misses nothing: best is at least as good as
        // currentResult, so whatever beats best has been accepted. The copy must be made before
        // result is moved from below.
        if (!best || result->score > best->score) {
            best = result;
        }
        current = std::move(candidate);
        currentResult = std::move(result);
    }
    return best;
}

} // namespace pellwyn::tools
