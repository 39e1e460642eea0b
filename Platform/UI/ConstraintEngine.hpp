// The solver behind one view hierarchy's constraints: keeps it in step with the active constraints,
// intrinsic sizes and fixed frames, and writes the solved frames back to the views placed by constraints.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/Geometry/Size.hpp"
#include "Platform/Layout/Solver.hpp"
#include "Platform/UI/LayoutConstraint.hpp"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ui {

class View;

class ConstraintEngine {
public:
    explicit ConstraintEngine(View& root) : root_(root) {}

    void markDirty() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    // Brings the solver up to date, solves and sets frames; true when a frame changed.
    bool update();

    // How many solver constraints are in place (constant when the same constraints are re-made).
    layout::Solver::Footprint footprint() const { return solver_.footprint(); }

private:
    struct Variables {
        layout::Variable left, top, width, height;
    };
    // A view's variable: 0 left, 1 top, 2 width, 3 height.
    using Unknown = std::pair<const View*, int>;
    // A linear form over views' unknowns, kept sorted so equal relations compare equal.
    struct Linear {
        std::vector<std::pair<Unknown, double>> terms;
        double constant = 0;
        Linear() = default;
        Linear(const View* view, int which) : terms{{{view, which}, 1.0}} {}
        // Adds factor × other in place.
        Linear& addScaled(const Linear& other, double factor);
        // Adds coefficient × the view's unknown in place (no temporary form).
        void add(const View* view, int which, double coefficient);
    };
    struct Wanted {
        Linear form;
        LayoutRelation relation = LayoutRelation::equal;
        double priority = LayoutPriority::required;
        // Of the fields above, worked out once when the relation is made.
        std::size_t hash = 0;
        bool operator==(const Wanted& other) const {
            return hash == other.hash && form.terms == other.form.terms &&
                   form.constant == other.form.constant && relation == other.relation &&
                   priority == other.priority;
        }
    };
    struct WantedHash {
        std::size_t operator()(const Wanted& wanted) const { return wanted.hash; }
        std::size_t operator()(const Wanted* wanted) const { return wanted->hash; }
    };
    struct SameWanted {
        bool operator()(const Wanted* a, const Wanted* b) const { return *a == *b; }
    };
    static std::size_t hashOf(const Wanted& wanted);

    void participate(const View* view);
    // The anchor as a form in the bounds coordinates of `common` (an ancestor of the anchor's view).
    std::optional<Linear> expression(const LayoutAnchor& anchor, const View* common);
    void require(Linear form, LayoutRelation relation, double priority);
    layout::Expression toSolver(const Linear& form);

    View& root_;
    bool dirty_ = true;
    layout::Solver solver_;
    std::unordered_map<const View*, Variables> variables_;
    // Solver constraints in place by what they say; none where the solver refused a required one.
    std::unordered_map<Wanted, std::optional<layout::Constraint>, WantedHash> installed_;
    std::vector<const View*> participants_;
    std::unordered_set<const View*> participating_;
    std::vector<Wanted> wanted_;
    std::vector<std::pair<const View*, EdgeInsets>> safeAreaUsed_;
    std::unordered_map<const View*, Size> intrinsic_;
};

} // namespace ui
