#include "Platform/UI/ConstraintEngine.hpp"

#include "Platform/UI/View.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_set>

namespace ui {

namespace {

constexpr double tolerance = 1e-7;

// Frame of the untransformed bounds around the centre: what constraints place.
Rect alignmentFrame(const View& view) {
    const Size size = view.bounds().size;
    return Rect::make(view.center().x - size.width / 2, view.center().y - size.height / 2, size.width,
                      size.height);
}

layout::Relation solverRelation(LayoutRelation relation) {
    switch (relation) {
    case LayoutRelation::equal:
        return layout::Relation::equal;
    case LayoutRelation::lessOrEqual:
        return layout::Relation::lessOrEqual;
    case LayoutRelation::greaterOrEqual:
        return layout::Relation::greaterOrEqual;
    }
    return layout::Relation::equal;
}

// What an attribute reads: the view's position on an axis (or not), plus its size on that axis times a
// factor.
struct Reading {
    bool horizontal;
    bool position;
    double sizeFactor;
};

Reading readingOf(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return {true, true, 0};
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return {true, true, 1};
    case LayoutAttribute::centerX:
        return {true, true, 0.5};
    case LayoutAttribute::width:
        return {true, false, 1};
    case LayoutAttribute::top:
        return {false, true, 0};
    case LayoutAttribute::bottom:
        return {false, true, 1};
    case LayoutAttribute::centerY:
        return {false, true, 0.5};
    case LayoutAttribute::height:
        return {false, false, 1};
    }
    return {true, true, 0};
}

int depthOf(const View* view) {
    int depth = 0;
    for (; view; view = view->superview()) {
        ++depth;
    }
    return depth;
}

// Walks both up to the same depth, then together: no allocation (it runs for every constraint, every pass).
const View* commonAncestor(const View* a, const View* b) {
    int da = depthOf(a), db = depthOf(b);
    for (; da > db; --da) {
        a = a->superview();
    }
    for (; db > da; --db) {
        b = b->superview();
    }
    while (a != b) {
        a = a->superview();
        b = b->superview();
    }
    return a;
}

} // namespace

ConstraintEngine::Linear& ConstraintEngine::Linear::addScaled(const Linear& other, double factor) {
    for (const auto& [unknown, coefficient] : other.terms) {
        add(unknown.first, unknown.second, coefficient * factor);
    }
    constant += other.constant * factor;
    return *this;
}

void ConstraintEngine::Linear::add(const View* view, int which, double coefficient) {
    if (coefficient == 0) {
        return;
    }
    const Unknown unknown{view, which};
    auto found = std::lower_bound(terms.begin(), terms.end(), unknown,
                                  [](const auto& term, const Unknown& u) { return term.first < u; });
    if (found != terms.end() && found->first == unknown) {
        found->second += coefficient;
        if (std::abs(found->second) < 1e-12) {
            terms.erase(found);
        }
    } else {
        terms.insert(found, {unknown, coefficient});
    }
}

std::size_t ConstraintEngine::hashOf(const Wanted& wanted) {
    // Equal numbers hash alike: 0 and −0 compare equal, so both hash as 0.
    const auto bits = [](double value) { return value == 0 ? 0 : std::bit_cast<std::uint64_t>(value); };
    std::uint64_t h = bits(wanted.form.constant);
    const auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const auto& [unknown, coefficient] : wanted.form.terms) {
        mix(reinterpret_cast<std::uintptr_t>(unknown.first));
        mix(static_cast<std::uint64_t>(unknown.second));
        mix(bits(coefficient));
    }
    mix(static_cast<std::uint64_t>(wanted.relation));
    mix(bits(wanted.priority));
    return static_cast<std::size_t>(h);
}

void ConstraintEngine::participate(const View* view) {
    if (variables_.find(view) == variables_.end()) {
        variables_.emplace(view, Variables{layout::Variable("left"), layout::Variable("top"),
                                           layout::Variable("width"), layout::Variable("height")});
    }
    if (participating_.insert(view).second) {
        participants_.push_back(view);
    }
}

std::optional<ConstraintEngine::Linear> ConstraintEngine::expression(const LayoutAnchor& anchor,
                                                                     const View* common) {
    const View* view = anchor.view;
    if (!view) {
        return std::nullopt;
    }
    participate(view);
    const Reading reading = readingOf(anchor.attribute);
    const bool horizontal = reading.horizontal, position = reading.position;
    const double sizeFactor = reading.sizeFactor;
    const int axis = horizontal ? 0 : 1;
    const auto along = [horizontal](Point point) { return horizontal ? point.x : point.y; };
    // Built in place, one form per anchor: this runs for every constraint on every pass.
    Linear form;
    if (view == common) {
        if (position) {
            form.constant = along(view->bounds().origin);
        }
    } else {
        // The views up to the common ancestor take part even when only the size is read.
        for (const View* node = view; node != common; node = node->superview()) {
            if (!node || !node->superview()) {
                return std::nullopt; // not below the common ancestor
            }
            participate(node);
            if (position) {
                form.add(node, axis, 1.0);
                form.constant -= along(node->superview()->bounds().origin);
            }
        }
    }
    if (sizeFactor != 0) {
        form.add(view, 2 + axis, sizeFactor);
    }
    if (anchor.safeArea) {
        const EdgeInsets insets = view->safeAreaInsets();
        if (position) {
            form.constant += horizontal ? insets.left : insets.top;
        }
        if (sizeFactor != 0) {
            form.constant += -(horizontal ? insets.horizontal() : insets.vertical()) * sizeFactor;
        }
        safeAreaUsed_.emplace_back(view, insets);
    }
    return form;
}

void ConstraintEngine::require(Linear form, LayoutRelation relation, double priority) {
    Wanted& wanted = wanted_.emplace_back(Wanted{std::move(form), relation, priority});
    wanted.hash = hashOf(wanted);
}

layout::Expression ConstraintEngine::toSolver(const Linear& form) {
    std::vector<layout::Term> terms;
    terms.reserve(form.terms.size());
    for (const auto& [unknown, coefficient] : form.terms) {
        const Variables& vars = variables_.at(unknown.first);
        const layout::Variable* variable[] = {&vars.left, &vars.top, &vars.width, &vars.height};
        terms.push_back({*variable[unknown.second], coefficient});
    }
    return layout::Expression(std::move(terms), form.constant);
}

bool ConstraintEngine::update() {
    dirty_ = false;
    participants_.clear();
    participating_.clear();
    wanted_.clear();
    safeAreaUsed_.clear();

    // The hierarchy and its active constraints.
    std::vector<View*> views;
    std::vector<View*> stack{&root_};
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        views.push_back(view);
        for (auto it = view->subviews().rbegin(); it != view->subviews().rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    const std::unordered_set<const View*> inTree(views.begin(), views.end());
    std::unordered_set<const LayoutConstraint*> seen;
    for (View* view : views) {
        for (const auto& constraint : view->constraints_) {
            if (!constraint->isActive() || !seen.insert(constraint.get()).second) {
                continue;
            }
            const LayoutAnchor& first = constraint->first();
            const auto& second = constraint->second();
            const View* other = second.anchor ? second.anchor->view : nullptr;
            if (!first.view || !inTree.contains(first.view) ||
                (second.anchor && (!other || !inTree.contains(other)))) {
                continue;
            }
            const View* common = other ? commonAncestor(first.view, other) : first.view->superview();
            if (!common) {
                common = first.view;
            }
            // lhs − (anchor × multiplier + constant), worked in place. Both sides are read first: reading
            // an anchor makes its views take part.
            auto lhs = expression(first, common);
            auto anchor = second.anchor ? expression(*second.anchor, common) : std::nullopt;
            if (!lhs || (second.anchor && !anchor)) {
                continue;
            }
            double offset = second.constant;
            if (anchor) {
                offset = anchor->constant * second.multiplier + second.constant;
                anchor->constant = 0;
                lhs->addScaled(*anchor, -second.multiplier);
            }
            lhs->constant -= offset;
            require(std::move(*lhs), constraint->relation(), constraint->priority());
        }
    }

    // Fixed frames are held where code put them (first: they are facts the rest must fit); views placed
    // by constraints keep to their own size (last: weakest).
    std::vector<Wanted> made = std::move(wanted_);
    wanted_.clear();
    std::vector<Wanted> sizes;
    for (std::size_t i = 0; i < participants_.size(); ++i) {
        const View* view = participants_[i];
        View* mutableView = const_cast<View*>(view);
        if (view->translatesFrame_ || view == &root_) {
            const Rect frame = alignmentFrame(*view);
            const double values[] = {frame.minX(), frame.minY(), frame.width(), frame.height()};
            for (int which = 0; which < 4; ++which) {
                Linear held(view, which);
                held.constant -= values[which];
                require(std::move(held), LayoutRelation::equal, LayoutPriority::required);
            }
            mutableView->pinnedInSolver_ = true;
            continue;
        }
        mutableView->pinnedInSolver_ = false;
        std::swap(wanted_, sizes);
        auto cached = intrinsic_.find(view);
        if (view->intrinsicChanged_ || cached == intrinsic_.end()) {
            cached = intrinsic_.insert_or_assign(view, view->intrinsicContentSize()).first;
            mutableView->intrinsicChanged_ = false;
        }
        const double own[2] = {cached->second.width, cached->second.height};
        for (int axis = 0; axis < 2; ++axis) {
            const Linear size(view, 2 + axis);
            // Sizes never go below zero.
            require(size, LayoutRelation::greaterOrEqual, LayoutPriority::required);
            if (own[axis] == View::noIntrinsicMetric) {
                continue;
            }
            Linear beyond = size;
            beyond.constant -= own[axis];
            require(beyond, LayoutRelation::greaterOrEqual, view->compression_[axis]);
            require(std::move(beyond), LayoutRelation::lessOrEqual, view->hugging_[axis]);
        }
        std::swap(wanted_, sizes);
    }
    wanted_.insert(wanted_.end(), std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    wanted_.insert(wanted_.end(), std::make_move_iterator(sizes.begin()),
                   std::make_move_iterator(sizes.end()));

    // The solver changes only where the wanted relations differ from the ones in place: relations
    // removed and made again alike cost nothing.
    std::unordered_set<const Wanted*, WantedHash, SameWanted> wanted;
    wanted.reserve(wanted_.size());
    for (const Wanted& w : wanted_) {
        wanted.insert(&w);
    }
    for (auto it = installed_.begin(); it != installed_.end();) {
        if (wanted.contains(&it->first)) {
            ++it;
            continue;
        }
        if (it->second) {
            solver_.removeConstraint(*it->second);
        }
        it = installed_.erase(it);
    }
    // New relations go in the order they were made, so the one that cannot hold is the later one.
    for (const auto& w : wanted_) {
        if (installed_.contains(w)) {
            continue;
        }
        layout::Constraint constraint(toSolver(w.form), solverRelation(w.relation),
                                      layout::Strength(w.priority));
        // A required relation that cannot hold is reported once by the solver and left out.
        installed_.emplace(w, solver_.addConstraint(constraint) ? std::optional(constraint) : std::nullopt);
    }
    // Views that no longer take part let go of their unknowns.
    std::erase_if(variables_, [this](const auto& entry) { return !participating_.contains(entry.first); });
    std::erase_if(intrinsic_, [this](const auto& entry) { return !participating_.contains(entry.first); });

    solver_.updateVariables();
    bool moved = false;
    for (const View* view : participants_) {
        if (view->translatesFrame_ || view == &root_) {
            continue;
        }
        const Variables& vars = variables_.at(view);
        const double width = std::max(0.0, vars.width.value()), height = std::max(0.0, vars.height.value());
        const Rect frame = Rect::make(vars.left.value(), vars.top.value(), width, height);
        const Rect current = alignmentFrame(*view);
        if (std::abs(frame.minX() - current.minX()) < tolerance &&
            std::abs(frame.minY() - current.minY()) < tolerance &&
            std::abs(width - current.width()) < tolerance &&
            std::abs(height - current.height()) < tolerance) {
            continue;
        }
        View* target = const_cast<View*>(view);
        target->setBounds({view->bounds().origin, {width, height}});
        target->setCenter(frame.center());
        moved = true;
    }
    // Safe areas follow the frames just set; when one moved, the relations that used it are redone.
    for (const auto& [view, insets] : safeAreaUsed_) {
        if (view->safeAreaInsets() != insets) {
            dirty_ = true;
        }
    }
    return moved;
}

} // namespace ui
