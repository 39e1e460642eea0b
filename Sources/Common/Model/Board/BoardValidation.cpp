// Validation of built boards: what keeps a board from becoming a level.
#include "Sources/Common/Model/Board/Board.hpp"

namespace pellwyn {

// Collects every issue instead of stopping at the first, in the fixed order of the checks below.
std::vector<Board::Issue> Board::issues() const {
    std::vector<Issue> result;
    if (isSolved()) {
        result.push_back(Issue::solvedOnStart);
    }
    if (figures.empty()) {
        result.push_back(Issue::noFigures);
    }
    // The solution is replayed on a copy because apply moves figures and turns rotators.
    Board replayed = *this;
    replayed.apply(solution.pellwyn);
    if (!replayed.isSolved()) {
        result.push_back(Issue::wrongSolution);
    }
    if (!areTilesInside()) {
        result.push_back(Issue::tilesOutside);
    }
    if (hasOverlappingTiles()) {
        result.push_back(Issue::tilesOverlap);
    }
    if (!hasUniqueFigures()) {
        result.push_back(Issue::duplicatedFigures);
    }
    return result;
}

std::string_view Board::name(Issue issue) {
    switch (issue) {
    case Issue::solvedOnStart:
        return "solvedOnStart";
    case Issue::wrongSolution:
        return "wrongSolution";
    case Issue::noFigures:
        return "noFigures";
    case Issue::duplicatedFigures:
        return "duplicatedFigures";
    case Issue::tilesOverlap:
        return "tilesOverlap";
    case Issue::tilesOutside:
        return "tilesOutside";
    }
    // Reached only by a value that is none of the enumerators above.
    return "unknown";
}

// Puts the separator before every name but the first: solvedOnStart and noFigures give
// "solvedOnStart, noFigures", and an empty list gives empty text.
std::string Board::names(const std::vector<Issue>& issues) {
    std::string text;
    for (const Issue issue : issues) {
        text += (text.empty() ? "" : ", ") + std::string(name(issue));
    }
    return text;
}

bool Board::areTilesInside() const {
    for (const Tile& tile : tiles()) {
        for (const Point& point : tile.positions()) {
            if (!size.contains(point)) {
                return false;
            }
        }
    }
    return true;
}

// Repeated cells collapse in the set: (0,0), (1,0), (0,0) make three entries but two unique cells,
// so there is an overlap. A single tile that lists one cell twice counts as well.
bool Board::hasOverlappingTiles() const {
    std::vector<Point> all;
    for (const Tile& tile : tiles()) {
        for (const Point& point : tile.positions()) {
            all.push_back(point);
        }
    }
    const std::unordered_set<Point> unique(all.begin(), all.end());
    return unique.size() < all.size();
}

// Compares ids only, so two figures of one colour fail wherever they stand; a board without
// figures passes.
bool Board::hasUniqueFigures() const {
    std::unordered_set<Figure::ID> ids;
    for (const Figure& each : figures) {
        ids.insert(each.id);
    }
    return ids.size() == figures.size();
}

} // namespace pellwyn
