// Authoring and checking of the shipped boards: solves them breadth-first with the game's own rules.
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "tools/BoardSolver/BoardFileChecks.hpp"
#include "tools/BoardSolver/BoardSolver.hpp"

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace pellwyn;
using namespace pellwyn::tools;

namespace {

constexpr const char* usage = R"(usage:
  pellwyn_boards check [--resources DIR]
      Checks every level of the catalogue: prints size, figures, tools, shortest length, reachable
      boards and whether the stored solution is a shortest one; exits 1 when any condition fails.
  pellwyn_boards solve FILE [--first X,Y] [--write]
      Solves one board file; --first forces the first tap; --write stores the shortest solution.
  pellwyn_boards show FILE
      Draws the board as text.
)";

std::string text(const Point& point) {
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

std::string text(const std::vector<Point>& points) {
    std::string result;
    for (const Point& point : points) {
        result += (result.empty() ? "" : " ") + text(point);
    }
    return result;
}

Board readBoard(const std::string& file) {
    auto data = platform::FileSystem::read(file);
    if (!data) {
        throw std::runtime_error("cannot read " + file);
    }
    return fromJSONData<Board>(*data);
}

char arrow(Direction direction) {
    switch (direction) {
    case Direction::up:
        return '^';
    case Direction::left:
        return '<';
    case Direction::down:
        return 'v';
    case Direction::right:
        return '>';
    }
    return '?';
}

void show(const Board& board) {
    const char figureLetters[] = {'O', 'B', 'V'};
    std::map<std::pair<std::int64_t, std::int64_t>, std::string> cells;
    auto put = [&](const Point& point, std::string mark) {
        auto& cell = cells[{point.x, point.y}];
        cell += mark;
    };
    for (const Figure& figure : board.figures) {
        put(figure.finish,
            std::string(1, static_cast<char>(figureLetters[Figure::rawValue(figure.id)] + 32)));
    }
    char portalName = 'a';
    char gateName = 'a';
    for (const Tool& tool : board.tools) {
        if (const Rotator* rotator = tool.rotator()) {
            put(rotator->position, std::string(1, rotator->type == Rotator::Type::dynamic ? 'D' : 'S') +
                                       arrow(rotator->direction));
        } else if (const Portal* portal = tool.portal()) {
            put(portal->from, std::string("P") + portalName);
            put(portal->to, std::string("P") + portalName);
            ++portalName;
        } else if (tool.barrier()) {
            put(tool.barrier()->position, "##");
        } else if (const Gate* gate = tool.gate()) {
            put(gate->platform, std::string("K") + gateName);
            put(gate->barrier, std::string("k") + gateName);
            ++gateName;
        }
    }
    for (const Figure& figure : board.figures) {
        auto& cell = cells[{figure.position.x, figure.position.y}];
        cell = std::string(1, figureLetters[Figure::rawValue(figure.id)]) + arrow(figure.direction) + cell;
    }
    for (std::int64_t y = 0; y < board.size.height; ++y) {
        for (std::int64_t x = 0; x < board.size.width; ++x) {
            std::string cell = cells.contains({x, y}) ? cells[{x, y}] : ".";
            cell.resize(5, ' ');
            std::cout << cell;
        }
        std::cout << "\n";
    }
}

int check(const std::string& resources) {
    const platform::Bundle bundle(resources);
    std::vector<LevelCheck> checks;
    bool failed = false;
    std::printf("%-9s %-6s %-4s %-7s %-40s %-8s %-8s %-9s %-7s %s\n", "board", "level", "size", "figures",
                "tools", "shortest", "states", "solutions", "stored", "difficulty");
    for (const Level& level : Level::all()) {
        Board board;
        try {
            board = level.board.load(bundle);
        } catch (const std::exception& error) {
            std::printf("%s: cannot be loaded: %s\n", level.board.filename.c_str(), error.what());
            failed = true;
            continue;
        }
        LevelCheck result = checkLevel(level, board);
        std::string tools;
        for (ToolKind kind : result.kindsPresent) {
            tools += (tools.empty() ? "" : ", ") + std::string(name(kind));
        }
        const std::string size = std::to_string(board.size.width) + "x" + std::to_string(board.size.height);
        const std::string shortest =
            result.report.shortest ? std::to_string(result.report.shortest->size()) : std::string("none");
        const bool isShortest =
            result.report.shortest && result.report.shortest->size() == board.solution.pellwyn.size();
        std::printf("%-9s %-6d %-4s %-7zu %-40s %-8s %-8zu %-9llu %-7s %s\n", level.board.filename.c_str(),
                    level.id, size.c_str(), board.figures.size(), tools.empty() ? "-" : tools.c_str(),
                    shortest.c_str(), result.report.reachableStates,
                    static_cast<unsigned long long>(result.report.shortestSolutionCount),
                    isShortest ? "shortest" : "LONGER",
                    std::string(Level::rawValue(level.difficulty)).c_str());
        for (const std::string& failure : result.failures) {
            std::printf("  FAIL %s: %s\n", level.board.filename.c_str(), failure.c_str());
            failed = true;
        }
        checks.push_back(std::move(result));
    }
    for (const std::string& failure : checkSet(checks)) {
        std::printf("  FAIL set: %s\n", failure.c_str());
        failed = true;
    }
    std::printf(failed ? "board check failed\n" : "every board passes\n");
    return failed ? 1 : 0;
}

std::optional<Point> parsePoint(const std::string& value) {
    Point point;
    char comma = 0;
    std::istringstream stream(value);
    if (stream >> point.x >> comma >> point.y && comma == ',') {
        return point;
    }
    return std::nullopt;
}

int solve(const std::string& file, std::optional<Point> first, bool write) {
    Board board = readBoard(file);
    show(board);
    SolverReport report = BoardSolver(board).solve(first);
    std::printf("states %zu, depth %zu, dead %zu, shortest solutions %llu\n", report.reachableStates,
                report.depth, report.deadStates,
                static_cast<unsigned long long>(report.shortestSolutionCount));
    if (!report.shortest) {
        std::printf("no solution\n");
        return 1;
    }
    std::printf("shortest %zu: %s\n", report.shortest->size(), text(*report.shortest).c_str());
    std::printf("stored   %zu: %s\n", board.solution.pellwyn.size(), text(board.solution.pellwyn).c_str());
    if (write) {
        board.solution.pellwyn = *report.shortest;
        const platform::Bytes data = toJSONData(board);
        if (auto error =
                platform::FileSystem::writeAtomically(file, std::string(data.begin(), data.end()) + "\n")) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error->c_str());
            return 1;
        }
        std::printf("written\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() >= 1 && arguments[0] == "check") {
            std::string resources = platform::Bundle::locateResources().string();
            if (arguments.size() == 3 && arguments[1] == "--resources") {
                resources = arguments[2];
            } else if (arguments.size() != 1) {
                std::cerr << usage;
                return 2;
            }
            return check(resources);
        }
        if (arguments.size() >= 2 && arguments[0] == "solve") {
            std::optional<Point> first;
            bool write = false;
            for (std::size_t index = 2; index < arguments.size(); ++index) {
                if (arguments[index] == "--write") {
                    write = true;
                } else if (arguments[index] == "--first" && index + 1 < arguments.size()) {
                    first = parsePoint(arguments[++index]);
                    if (!first) {
                        std::cerr << usage;
                        return 2;
                    }
                } else {
                    std::cerr << usage;
                    return 2;
                }
            }
            return solve(arguments[1], first, write);
        }
        if (arguments.size() == 2 && arguments[0] == "show") {
            show(readBoard(arguments[1]));
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    std::cerr << usage;
    return 2;
}
