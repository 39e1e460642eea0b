#include "Platform/UI/ConstraintEngine.hpp"

#include "Platform/UI/View.hpp"

#include <algorithm>
#include <cmath>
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

const View* commonAncestor(const View* a, const View* b) {
    std::unordered_set<const View*> chain;
    for (const View* v = a; v; v = v->superview()) {
        chain.insert(v);
    }
    for (const View* v = b; v; v = v->superview()) {
        if (chain.contains(v)) {
            return v;
        }
    }
    return nullptr;
}

} // namespace

ConstraintEngine::Linear& ConstraintEngine::Linear::operator+=(const Linear& other) {
    for (const auto& [unknown, coefficient] : other.terms) {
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
    constant += other.constant;
    return *this;
}

ConstraintEngine::Linear ConstraintEngine::Linear::operator+(const Linear& other) const {
    Linear result = *this;
    result += other;
    return result;
}

ConstraintEngine::Linear ConstraintEngine::Linear::operator-(const Linear& other) const {
    return *this + other * -1.0;
}

ConstraintEngine::Linear ConstraintEngine::Linear::operator*(double factor) const {
    Linear result = *this;
    for (auto& term : result.terms) {
        term.second *= factor;
    }
    result.constant *= factor;
    if (factor == 0) {
        result.terms.clear();
    }
    return result;
}

std::size_t ConstraintEngine::WantedHash::operator()(const Wanted& wanted) const {
    std::size_t h = std::hash<double>{}(wanted.form.constant);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (const auto& [unknown, coefficient] : wanted.form.terms) {
        mix(std::hash<const void*>{}(unknown.first));
        mix(static_cast<std::size_t>(unknown.second));
        mix(std::hash<double>{}(coefficient));
    }
    mix(static_cast<std::size_t>(wanted.relation));
    mix(std::hash<double>{}(wanted.priority));
    return h;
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
    Linear x, y;
    if (view == common) {
        x = view->bounds().origin.x;
        y = view->bounds().origin.y;
    } else {
        for (const View* node = view; node != common; node = node->superview()) {
            if (!node || !node->superview()) {
                return std::nullopt; // not below the common ancestor
            }
            participate(node);
            x += Linear(node, 0) - node->superview()->bounds().origin.x;
            y += Linear(node, 1) - node->superview()->bounds().origin.y;
        }
    }
    Linear width(view, 2), height(view, 3);
    if (anchor.safeArea) {
        const EdgeInsets insets = view->safeAreaInsets();
        x += insets.left;
        y += insets.top;
        width += -insets.horizontal();
        height += -insets.vertical();
        safeAreaUsed_.emplace_back(view, insets);
    }
    switch (anchor.attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return x;
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return x + width;
    case LayoutAttribute::centerX:
        return x + width * 0.5;
    case LayoutAttribute::width:
        return width;
    case LayoutAttribute::top:
        return y;
    case LayoutAttribute::bottom:
        return y + height;
    case LayoutAttribute::centerY:
        return y + height * 0.5;
    case LayoutAttribute::height:
        return height;
    }
    return std::nullopt;
}

void ConstraintEngine::require(const Linear& form, LayoutRelation relation, double priority) {
    wanted_.push_back({form, relation, priority});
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
            auto lhs = expression(first, common);
            std::optional<Linear> rhs = Linear(second.constant);
            if (second.anchor) {
                auto anchor = expression(*second.anchor, common);
                if (!anchor) {
                    continue;
                }
                rhs = *anchor * second.multiplier + Linear(second.constant);
            }
            if (!lhs) {
                continue;
            }
            require(*lhs - *rhs, constraint->relation(), constraint->priority());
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
                require(Linear(view, which) - values[which], LayoutRelation::equal, LayoutPriority::required);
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
            require(size - own[axis], LayoutRelation::greaterOrEqual, view->compression_[axis]);
            require(size - own[axis], LayoutRelation::lessOrEqual, view->hugging_[axis]);
        }
        std::swap(wanted_, sizes);
    }
    wanted_.insert(wanted_.end(), made.begin(), made.end());
    wanted_.insert(wanted_.end(), sizes.begin(), sizes.end());

    // The solver changes only where the wanted relations differ from the ones in place: relations
    // removed and made again alike cost nothing.
    const std::unordered_set<Wanted, WantedHash> wanted(wanted_.begin(), wanted_.end());
    for (auto it = installed_.begin(); it != installed_.end();) {
        if (wanted.contains(it->first)) {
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
