/*
 * Builds constraints from anchor expressions and switches them on and off in the views they join.
 * Arithmetic on terms gathers a multiplier and a constant, and the comparison operators hand the
 * result to `make`, which registers the inactive constraint with its views. Activation checks that
 * the views can be related, then enters the constraint in the list of each. Later changes to an
 * active constraint are announced through its first view, and `forget` cuts the ties when a view
 * goes away.
 */
#include "Platform/UI/LayoutConstraint.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/View.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace ui {

namespace {

const char* name(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::left:
        return "left";
    case LayoutAttribute::right:
        return "right";
    case LayoutAttribute::top:
        return "top";
    case LayoutAttribute::bottom:
        return "bottom";
    case LayoutAttribute::leading:
        return "leading";
    case LayoutAttribute::trailing:
        return "trailing";
    case LayoutAttribute::width:
        return "width";
    case LayoutAttribute::height:
        return "height";
    case LayoutAttribute::centerX:
        return "centerX";
    case LayoutAttribute::centerY:
        return "centerY";
    }
    return "?";
}

// Fields are compared by hand because `==` between two anchors builds a constraint instead of
// testing them. Two absent anchors count as the same.
bool sameAnchor(const std::optional<LayoutAnchor>& a, const std::optional<LayoutAnchor>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (a->view == b->view && a->attribute == b->attribute && a->safeArea == b->safeArea);
}

double clampPriority(double priority) {
    // True only for NaN, which `std::clamp` would pass through; it becomes the lowest priority.
    if (!(priority == priority)) {
        return 1;
    }
    return std::clamp(priority, 1.0, LayoutPriority::required);
}

} // namespace

LayoutTerm operator+(const LayoutTerm& term, double constant) {
    return {term.anchor, term.multiplier, term.constant + constant};
}

LayoutTerm operator-(const LayoutTerm& term, double constant) {
    return {term.anchor, term.multiplier, term.constant - constant};
}

// Scales the whole term, constant included: (width * 0.5 + 10) * 2 becomes width * 1 + 20.
LayoutTerm operator*(const LayoutTerm& term, double multiplier) {
    if (!term.anchor) {
        // A plain number keeps multiplier 1 and scales its constant alone, so 20 * 2 and 40 give
        // equal terms, which `isEquivalent` depends on.
        return {std::nullopt, 1, term.constant * multiplier};
    }
    return {term.anchor, term.multiplier * multiplier, term.constant * multiplier};
}

LayoutTerm operator*(double multiplier, const LayoutTerm& term) {
    return term * multiplier;
}

LayoutTerm operator/(const LayoutTerm& term, double divisor) {
    return term * (1.0 / divisor);
}

LayoutConstraint::LayoutConstraint(const LayoutAnchor& first, LayoutRelation relation,
                                   const LayoutTerm& second, double priority)
    : first_(first), relation_(relation), second_(second), priority_(clampPriority(priority)) {}

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const LayoutAnchor& first, LayoutRelation relation,
                                                         const LayoutTerm& second, double priority) {
    // The constructor is private, so `std::make_shared` cannot be used. Registration has to wait
    // until the shared pointer exists, as the views are handed that pointer.
    auto constraint =
        std::shared_ptr<LayoutConstraint>(new LayoutConstraint(first, relation, second, priority));
    // Views know every constraint that names them, so they can let go of them when they go away.
    if (first.view) {
        first.view->referencing_.push_back(constraint);
    }
    // A constraint within one view, such as width against height, is registered just once.
    if (second.anchor && second.anchor->view && second.anchor->view != first.view) {
        second.anchor->view->referencing_.push_back(constraint);
    }
    return constraint;
}

LayoutConstraint::~LayoutConstraint() = default;

std::shared_ptr<LayoutConstraint> operator==(const LayoutAnchor& first, const LayoutTerm& second) {
    return LayoutConstraint::make(first, LayoutRelation::equal, second);
}

std::shared_ptr<LayoutConstraint> operator==(const LayoutAnchor& first, const LayoutAnchor& second) {
    return LayoutConstraint::make(first, LayoutRelation::equal, LayoutTerm(second));
}

std::shared_ptr<LayoutConstraint> operator<=(const LayoutAnchor& first, const LayoutTerm& second) {
    return LayoutConstraint::make(first, LayoutRelation::lessOrEqual, second);
}

std::shared_ptr<LayoutConstraint> operator>=(const LayoutAnchor& first, const LayoutTerm& second) {
    return LayoutConstraint::make(first, LayoutRelation::greaterOrEqual, second);
}

// An inactive constraint takes no part in layout, so its changes are stored silently and count
// from activation on.
void LayoutConstraint::changed() {
    if (!active_) {
        return;
    }
    if (first_.view) {
        first_.view->constraintsChanged();
    }
}

void LayoutConstraint::setConstant(double constant) {
    // Setting the same value again returns here and causes no new layout.
    if (constant == second_.constant) {
        return;
    }
    second_.constant = constant;
    changed();
}

void LayoutConstraint::setPriority(double priority) {
    // Clamped before comparing, so 1200 on a required constraint is 1000 and counts as no change.
    priority = clampPriority(priority);
    if (priority == priority_) {
        return;
    }
    const bool wasRequired = priority_ >= LayoutPriority::required;
    // While active, 750 to 500 is accepted, but 1000 to 750 is reported and the old priority
    // stays. Deactivate first to cross that line.
    if (active_ && wasRequired != (priority >= LayoutPriority::required)) {
        platform::Diagnostics::report("An active constraint cannot change between required and optional",
                                      description());
        return;
    }
    priority_ = priority;
    changed();
}

// Hands the constraint back even when `setPriority` has refused the new value.
std::shared_ptr<LayoutConstraint> LayoutConstraint::withPriority(double priority) {
    setPriority(priority);
    return shared_from_this();
}

// All checks come before any state is touched, so a refused activation leaves the constraint
// inactive and in no view's list.
void LayoutConstraint::setActive(bool active) {
    if (active == active_) {
        return;
    }
    View* a = first_.view;
    View* b = second_.anchor ? second_.anchor->view : nullptr;
    if (active) {
        // An anchor without a view is not the same as no anchor: the first refers to something
        // gone, the second is a constant size and may be activated.
        if (!a || (second_.anchor && !b)) {
            platform::Diagnostics::report("A constraint whose view is gone cannot be activated",
                                          description());
            return;
        }
        // Both views must share an ancestor, as the platform requires.
        if (b && b != a) {
            // Climbs from each view to the top of its tree; the same top means a common ancestor.
            // One view may itself be the ancestor of the other. Views must therefore be in the
            // hierarchy before their constraints are activated.
            const View* root = a;
            while (root->superview()) {
                root = root->superview();
            }
            const View* otherRoot = b;
            while (otherRoot->superview()) {
                otherRoot = otherRoot->superview();
            }
            if (root != otherRoot) {
                platform::Diagnostics::report(
                    "A constraint's views have no common ancestor; it stays inactive", description());
                return;
            }
        }
        active_ = true;
        auto self = shared_from_this();
        a->constraints_.push_back(self);
        // Entered once when both sides are the same view, so the list holds no duplicate.
        if (b && b != a) {
            b->constraints_.push_back(self);
        }
        // Told last, when the flag and both lists already agree.
        a->constraintsChanged();
        return;
    }
    active_ = false;
    auto self = shared_from_this(); // the views' lists may hold the last reference
    // Erasing compares pointers, so an equivalent but separate constraint stays. If both sides are
    // one view, the second pass finds nothing.
    for (View* view : {a, b}) {
        if (view) {
            std::erase(view->constraints_, self);
        }
    }
    if (a) {
        a->constraintsChanged();
    } else if (b) {
        b->constraintsChanged();
    }
}

// Each one is activated by itself: null entries are skipped, and a refused constraint does not
// hold back those after it.
void LayoutConstraint::activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        if (constraint) {
            constraint->setActive(true);
        }
    }
}

void LayoutConstraint::deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) {
        if (constraint) {
            constraint->setActive(false);
        }
    }
}

void LayoutConstraint::forget(const View* view) {
    // Erasing from the other view's list may drop the last reference, so this one keeps the object
    // alive to the end of the call.
    auto self = shared_from_this();
    if (active_) {
        active_ = false;
        for (View* other : {first_.view, second_.anchor ? second_.anchor->view : nullptr}) {
            // The leaving view's own list is not touched and it is not notified; only the view
            // that stays has to lay out again.
            if (other && other != view) {
                std::erase(other->constraints_, self);
                other->constraintsChanged();
            }
        }
    }
    // Cleared after the loop above, which still needs both pointers. The two checks are separate
    // because one view can be on both sides. From here on `setActive(true)` is refused.
    if (first_.view == view) {
        first_.view = nullptr;
    }
    if (second_.anchor && second_.anchor->view == view) {
        second_.anchor->view = nullptr;
    }
}

// Numbers are compared exactly. The identifier and the active state are left out, as they do not
// alter the relation itself.
bool LayoutConstraint::isEquivalent(const LayoutConstraint& other) const {
    return sameAnchor(first_, other.first_) && relation_ == other.relation_ &&
           sameAnchor(second_.anchor, other.second_.anchor) &&
           second_.multiplier == other.second_.multiplier && second_.constant == other.second_.constant &&
           priority_ == other.priority_;
}

std::string LayoutConstraint::description() const {
    std::ostringstream out;
    const auto anchorText = [](const LayoutAnchor& anchor) {
        std::string text = anchor.view ? "View" : "(gone)";
        if (anchor.safeArea) {
            text += ".safeArea";
        }
        return text + "." + name(anchor.attribute);
    };
    if (!identifier.empty()) {
        out << identifier << ": ";
    }
    out << anchorText(first_)
        << (relation_ == LayoutRelation::equal         ? " == "
            : relation_ == LayoutRelation::lessOrEqual ? " <= "
                                                       : " >= ");
    if (second_.anchor) {
        out << anchorText(*second_.anchor);
        if (second_.multiplier != 1) {
            out << " * " << second_.multiplier;
        }
        if (second_.constant != 0) {
            // The sign is written as the operator and the number without it, so a constant of -8
            // reads " - 8" and not " + -8".
            out << (second_.constant < 0 ? " - " : " + ") << std::abs(second_.constant);
        }
    } else {
        out << second_.constant;
    }
    if (priority_ < LayoutPriority::required) {
        out << " (priority " << priority_ << ")";
    }
    return out.str();
}

// Every anchor carries the same plain pointer, which does not keep the view alive.
LayoutAnchors::LayoutAnchors(View* view, bool safeArea)
    : left{view, LayoutAttribute::left, safeArea}, right{view, LayoutAttribute::right, safeArea},
      top{view, LayoutAttribute::top, safeArea}, bottom{view, LayoutAttribute::bottom, safeArea},
      leading{view, LayoutAttribute::leading, safeArea}, trailing{view, LayoutAttribute::trailing, safeArea},
      width{view, LayoutAttribute::width, safeArea}, height{view, LayoutAttribute::height, safeArea},
      centerX{view, LayoutAttribute::centerX, safeArea}, centerY{view, LayoutAttribute::centerY, safeArea} {}

} // namespace ui
