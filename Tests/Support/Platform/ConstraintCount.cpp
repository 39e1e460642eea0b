/*
 * Walks a view tree from its root and counts the distinct constraints its views list.
 */
#include "Tests/Support/Platform/ConstraintCount.hpp"

#include <set>

namespace ui::testing {

namespace {

void collectConstraints(const View& view, std::set<const LayoutConstraint*>& seen) {
    for (const auto& constraint : view.constraints()) {
        seen.insert(constraint.get());
    }
    for (const auto& subview : view.subviews()) {
        collectConstraints(*subview, seen);
    }
}

} // namespace

std::size_t activeConstraintCount(const View& root) {
    // Keyed by address, so a constraint that two views both list is counted once.
    std::set<const LayoutConstraint*> seen;
    collectConstraints(root, seen);
    return seen.size();
}

} // namespace ui::testing
