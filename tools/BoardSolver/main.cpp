// Authoring and checking of the shipped boards: solves them breadth-first with the game's own rules.
#include "Platform/Core/Bundle.hpp"
#include "Platform/Core/FileSystem.hpp"
#include "Sources/Common/Model/Board/BoardAsset.hpp"
#include "Sources/Common/Model/Board/BoardCoding.hpp"
#include "Sources/Services/Levels/Level.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/JsonExtensions.hpp"
#include "tools/BoardSolver/BoardFileChecks.hpp"
#include "tools/BoardSolver/BoardGenerator.hpp"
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

// A raw string, so line breaks and indentation are printed exactly as typed. Commands and options
// are parsed by hand in main and generate, so a change there has to be repeated here.
constexpr const char* usage = R"(usage:
  pellwyn_boards check [--resources DIR]
      Checks every level of the catalogue: prints size, figures, tools, shortest length, reachable
      boards and whether the stored solution is a shortest one; exits 1 when any condition fails.
  pellwyn_boards solve FILE [--first X,Y] [--write]
      Solves one board file; --first forces the first tap; --write stores the shortest solution.
      Prints the board's validation issues and exits 1 when it has any (a board that only lacks a
      working solution is solved first).
  pellwyn_boards show FILE [--solution]
      Draws the board as text; --solution draws it again after each stored tap. Prints the board's
      validation issues and exits 1 when it has any.
  pellwyn_boards generate --out FILE [--from FILE] [--size WxH] [--figures N]
                 [--tools static=N,dynamic=N,portal=N,barrier=N,gate=N] [--taps MIN-MAX]
                 [--states N] [--steps N] [--seed N] [--limit N]
      Searches piece placements for a board with a long, tightly ordered shortest solution and a large
      reachable space; writes the best board found with finishes and solution. --from starts from the
      pieces of a board file; --limit passes over boards whose free play reaches more boards.
  pellwyn_boards assess FILE
      Scores a board as the generator does: shortest length, reachable boards, how tightly the
      solution is ordered and whether every tool takes part.
)";

std::string text(const Point& point) {
    return "(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
}

std::string text(const std::vector<Point>& points) {
    std::string result;
    for (const Point& point : points) {
        // The separator goes in front of every point but the first, so an empty list gives an
        // empty string and two points give "(1,0) (0,0)".
        result += (result.empty() ? "" : " ") + text(point);
    }
    return result;
}

// Throws when the file cannot be read; main turns the exception into an error line and exit code
// 1, so callers need no check of their own.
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
    // An enum variable can hold a value outside its named ones, so the function still needs a
    // result after the switch.
    return '?';
}

// Collects the marks of each cell in a map and then prints the grid row by row. It may be given a
// board that has not been validated: pieces outside the grid get a map entry but are not drawn.
// The letter table has three entries, so a figure's raw value must be 0, 1 or 2.
void show(const Board& board) {
    const char figureLetters[] = {'O', 'B', 'V'};
    std::map<std::pair<std::int64_t, std::int64_t>, std::string> cells;
    auto put = [&](const Point& point, std::string mark) {
        auto& cell = cells[{point.x, point.y}];
        cell += mark;
    };
    for (const Figure& figure : board.figures) {
        // In ASCII a lower-case letter is its capital plus 32, so the finish of 'O' (79) is drawn
        // as 'o' (111).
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
            // Both ends of a portal carry the same letter, so the first pair shows as Pa and Pa
            // and the second as Pb and Pb. Gates are lettered separately, with K for the platform
            // and k for its barrier.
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
        // Figures are drawn last and put in front of what the cell already holds, so they stay
        // visible when the text is cut to width. Orange facing right on its own finish, on a
        // dynamic rotator facing down, gives "O>oDv".
        cell = std::string(1, figureLetters[Figure::rawValue(figure.id)]) + arrow(figure.direction) + cell;
    }
    for (std::int64_t y = 0; y < board.size.height; ++y) {
        for (std::int64_t x = 0; x < board.size.width; ++x) {
            // The lookup tests first because operator[] would add an entry for every empty cell.
            std::string cell = cells.contains({x, y}) ? cells[{x, y}] : ".";
            // Pads short marks and cuts long ones to five characters, which keeps the columns
            // aligned. "O>oDv" just fits and leaves no gap to the next cell.
            cell.resize(5, ' ');
            std::cout << cell;
        }
        std::cout << "\n";
    }
}

// Prints one table row per level with its failures underneath, then the failures of the set as a
// whole. Any failure makes the result 1, but the run goes on, so a single pass reports them all.
int check(const std::string& resources) {
    const platform::Bundle bundle(resources);
    std::vector<LevelCheck> checks;
    bool failed = false;
    // These widths repeat those of the row format below; change both together or the headings
    // drift away from their columns.
    std::printf("%-9s %-6s %-4s %-7s %-40s %-8s %-8s %-9s %-7s %s\n", "board", "level", "size", "figures",
                "tools", "shortest", "states", "solutions", "stored", "difficulty");
    for (const Level& level : Level::all()) {
        Board board;
        try {
            board = level.board.load(bundle);
        } catch (const std::exception& error) {
            std::printf("%s: cannot be loaded: %s\n", level.board.filename.c_str(), error.what());
            // A board that cannot be loaded fails the run but does not stop it. It gets no entry
            // in checks, so the set is judged on the boards that did load.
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
        // Compares lengths only, so a stored list may take another route than the solver's and
        // still be labelled shortest. When the solver finds no solution the label reads LONGER.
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
        // The result is moved away here, so everything printed from it has to come earlier in the
        // loop.
        checks.push_back(std::move(result));
    }
    // Conditions on the set need all the results together, so they run only once the loop has
    // finished.
    for (const std::string& failure : checkSet(checks)) {
        std::printf("  FAIL set: %s\n", failure.c_str());
        failed = true;
    }
    std::printf(failed ? "board check failed\n" : "every board passes\n");
    return failed ? 1 : 0;
}

// Takes "2,1" as x 2 and y 1. Text without a second number, such as "2", or with another
// separator, such as "2;1", gives nothing, and the caller shows the usage.
std::optional<Point> parsePoint(const std::string& value) {
    Point point;
    char comma = 0;
    std::istringstream stream(value);
    if (stream >> point.x >> comma >> point.y && comma == ',') {
        return point;
    }
    return std::nullopt;
}

// Returns the process exit code, 0 or 1, which generate passes straight on. The board is encoded
// in full before the file is touched, and a final newline is added to the JSON.
int writeBoard(const std::string& file, const Board& board) {
    const platform::Bytes data = toJSONData(board);
    if (auto error =
            platform::FileSystem::writeAtomically(file, std::string(data.begin(), data.end()) + "\n")) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), error->c_str());
        return 1;
    }
    return 0;
}

// Prints what keeps the board from being a level; whether there was anything.
bool printIssues(const std::vector<Board::Issue>& issues) {
    if (!issues.empty()) {
        std::printf("issues: %s\n", Board::names(issues).c_str());
    }
    return !issues.empty();
}

// Draws the board, refuses it if anything but its stored solution is at issue, then searches and
// optionally saves. The exit code is 1 when there is no solution, when writing fails or when
// issues remain at the end.
int solve(const std::string& file, std::optional<Point> first, bool write) {
    Board board = readBoard(file);
    show(board);
    // A board that no solution can mend is not searched: with no figures it would "solve" in no taps.
    std::vector<Board::Issue> issues = board.issues();
    // A wrong stored solution is the one issue this command can mend, so it is left out of the
    // test that decides whether to search.
    std::erase(issues, Board::Issue::wrongSolution);
    if (printIssues(issues)) {
        return 1;
    }
    SolverReport report = BoardSolver(board).solve(first);
    std::printf("states %zu, depth %zu, dead %zu, shortest solutions %llu\n", report.reachableStates,
                report.depth, report.deadStates,
                static_cast<unsigned long long>(report.shortestSolutionCount));
    // With --first this is also reached when no solution begins with that tap, even if the board
    // can be solved; the totals printed above still describe the full search.
    if (!report.shortest) {
        std::printf("no solution\n");
        return 1;
    }
    std::printf("shortest %zu: %s\n", report.shortest->size(), text(*report.shortest).c_str());
    std::printf("stored   %zu: %s\n", board.solution.pellwyn.size(), text(board.solution.pellwyn).c_str());
    if (write) {
        // The board in memory is updated as well as the file, so the closing check judges the new
        // solution. Without --write it judges the old one.
        board.solution.pellwyn = *report.shortest;
        if (writeBoard(file, board) != 0) {
            return 1;
        }
        std::printf("written\n");
    }
    // What the file holds now: a stored solution that does not solve the board is still an issue.
    return printIssues(board.issues()) ? 1 : 0;
}

// "A-B" or "AxB" into two numbers.
std::optional<std::pair<std::size_t, std::size_t>> parsePair(const std::string& value, char separator) {
    std::size_t first = 0;
    std::size_t second = 0;
    char between = 0;
    std::istringstream stream(value);
    // The peek at the end demands that nothing follows the second number: with '-' as separator
    // "5-7" gives 5 and 7, while "5-7x", "5x7" and "5-" are refused.
    if (stream >> first >> between >> second && between == separator && stream.peek() == EOF) {
        return std::pair{first, second};
    }
    return std::nullopt;
}

std::optional<std::size_t> parseCount(const std::string& value) {
    std::size_t count = 0;
    std::istringstream stream(value);
    // The whole text must be one number, so "12a" and an empty string give nothing instead of a
    // partial value.
    if (stream >> count && stream.peek() == EOF) {
        return count;
    }
    return std::nullopt;
}

// Reads entries such as "static=2,gate=1" and sets the matching counts in the spec. Kinds that are
// not named keep their value, and a repeated kind takes the last one. A false result can leave
// earlier entries already stored, so the caller must give up on the spec, as generate does.
bool parseTools(const std::string& value, GeneratorSpec& spec) {
    // Pointers to members tie each option name to its field, so a new kind of tool needs only one
    // more row here.
    const std::map<std::string, std::size_t GeneratorSpec::*> fields{
        {"static", &GeneratorSpec::staticRotators},
        {"dynamic", &GeneratorSpec::dynamicRotators},
        {"portal", &GeneratorSpec::portals},
        {"barrier", &GeneratorSpec::barriers},
        {"gate", &GeneratorSpec::gates}};
    std::istringstream stream(value);
    std::string entry;
    while (std::getline(stream, entry, ',')) {
        const auto equals = entry.find('=');
        auto field = fields.find(entry.substr(0, equals));
        // Without '=' the position is npos, and adding 1 would wrap to 0 and parse the entry from
        // its start, so that case is ruled out first.
        auto count = equals == std::string::npos ? std::nullopt : parseCount(entry.substr(equals + 1));
        if (field == fields.end() || !count) {
            return false;
        }
        spec.*(field->second) = *count;
    }
    return true;
}

// Needs report.shortest to be set, since its size and its taps are read without a test.
void printAssessment(const GeneratedBoard& assessed) {
    std::printf("score %.1f, shortest %zu, states %zu, shortest solutions %llu, dead %zu, pushes %zu, idle "
                "tools %zu, repeated turns %zu, walking steps %zu, tool kinds %zu\nsolution %s\n",
                assessed.score, assessed.report.shortest->size(), assessed.report.reachableStates,
                static_cast<unsigned long long>(assessed.report.shortestSolutionCount),
                assessed.report.deadStates, assessed.pushes, assessed.idleTools, assessed.repeatedTurns,
                assessed.walkingSteps, assessed.interactingKinds, text(*assessed.report.shortest).c_str());
}

// Reads the options as name and value pairs, runs the search and writes the board it finds.
// Returns 2 when the options cannot be used, 1 when no board turns up or writing fails, and 0
// otherwise.
int generate(const std::vector<std::string>& options) {
    GeneratorSpec spec;
    std::optional<std::string> out;
    std::optional<Board> start;
    std::size_t seed = 1;
    // Stops before a last name that has no value; the test for an odd number of options after the
    // loop catches it.
    for (std::size_t index = 0; index + 1 < options.size(); index += 2) {
        const std::string& option = options[index];
        const std::string& value = options[index + 1];
        bool understood = true;
        if (option == "--out") {
            out = value;
        } else if (option == "--from") {
            start = readBoard(value);
        } else if (option == "--size") {
            auto size = parsePair(value, 'x');
            understood = size.has_value();
            if (size) {
                spec.size = {static_cast<std::int64_t>(size->first), static_cast<std::int64_t>(size->second)};
            }
        } else if (option == "--taps") {
            auto taps = parsePair(value, '-');
            understood = taps.has_value();
            if (taps) {
                spec.minimumTaps = taps->first;
                spec.maximumTaps = taps->second;
            }
        } else if (option == "--tools") {
            understood = parseTools(value, spec);
        } else if (option == "--figures" || option == "--states" || option == "--steps" ||
                   option == "--seed" || option == "--limit") {
            std::optional<std::size_t> count = parseCount(value);
            understood = count.has_value();
            // Binds a reference to the variable the option sets, so one assignment serves all
            // five. Seed is the fallback at the end: an option added to the condition above but
            // not here would silently change the seed.
            std::size_t& field = option == "--figures"  ? spec.figures
                                 : option == "--states" ? spec.minimumStates
                                 : option == "--steps"  ? spec.steps
                                 : option == "--limit"  ? spec.stateLimit
                                                        : seed;
            // Keeps the old value when the text was not a number; the error is reported just
            // below.
            field = count.value_or(field);
        } else {
            understood = false;
        }
        if (!understood) {
            std::cerr << "cannot read " << option << " " << value << "\n" << usage;
            return 2;
        }
    }
    if (!out || options.size() % 2 != 0) {
        std::cerr << usage;
        return 2;
    }
    // Runs after all options are read, so the size of the --from board wins over --size whichever
    // comes first.
    if (start) {
        spec.size = start->size;
    }
    // The seed is 1 unless --seed is given, so repeating a command starts from the same random
    // sequence.
    platform::SeededRandom random(seed);
    std::optional<GeneratedBoard> found = BoardGenerator(spec, random).run(start);
    if (!found) {
        std::printf("no board with a solution of %zu-%zu taps turned up\n", spec.minimumTaps,
                    spec.maximumTaps);
        return 1;
    }
    show(found->board);
    printAssessment(*found);
    return writeBoard(*out, found->board);
}

} // namespace

// Picks the command from the first argument. The exit code is 0 for success, 1 when the work fails
// or a board has issues, and 2 when the command line cannot be understood. A command whose
// argument count fits no branch falls through to the usage text at the end.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        if (arguments.size() >= 1 && arguments[0] == "check") {
            std::string resources = platform::Bundle::locateResources().string();
            // Only two forms are accepted: check alone, or check with --resources and a directory.
            // A lone --resources ends in the usage text.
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
                    // The increment steps over the coordinates so that the loop does not take them
                    // for an option. A --first with nothing after it fails the bounds test above
                    // and is refused.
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
        if (arguments.size() == 2 && arguments[0] == "assess") {
            // The generator's constructor takes a random source even though only one given board
            // is scored here, so a fixed seed is used.
            platform::SeededRandom random(1);
            std::optional<GeneratedBoard> assessed =
                BoardGenerator(GeneratorSpec{}, random).assess(readBoard(arguments[1]));
            if (!assessed) {
                std::printf("no solution\n");
                return 1;
            }
            printAssessment(*assessed);
            return 0;
        }
        if (arguments.size() >= 1 && arguments[0] == "generate") {
            return generate(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
        }
        if ((arguments.size() == 2 || (arguments.size() == 3 && arguments[2] == "--solution")) &&
            arguments[0] == "show") {
            Board board = readBoard(arguments[1]);
            // Taken before the replay, because the taps below change the board and the issues
            // should describe it as stored.
            const std::vector<Board::Issue> issues = board.issues();
            show(board);
            if (arguments.size() == 3) {
                // A copy of the stored taps, so the loop does not depend on the board it is
                // changing.
                const std::vector<Point> taps = board.solution.pellwyn;
                for (std::size_t index = 0; index < taps.size(); ++index) {
                    board.tap(taps[index]);
                    std::printf("\n%zu: tap %s\n", index + 1, text(taps[index]).c_str());
                    show(board);
                }
            }
            return printIssues(issues) ? 1 : 0;
        }
    } catch (const std::exception& error) {
        // Failures thrown by any command end here, among them an unreadable file and a
        // SolverError, which derives from std::runtime_error.
        std::cerr << "error: " << error.what() << "\n";
        return 1;
    }
    std::cerr << usage;
    return 2;
}
