// A relation between two views' edges, centres or sizes (`a.top == b.safeArea().top + 20`), with a
// multiplier, a constant and a priority; active constraints are kept by their views and solved each pass.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;

enum class LayoutAxis { horizontal, vertical };
enum class LayoutAttribute { left, right, top, bottom, leading, trailing, width, height, centerX, centerY };
enum class LayoutRelation { equal, lessOrEqual, greaterOrEqual };

namespace LayoutPriority {
inline constexpr double required = 1000;
inline constexpr double defaultHigh = 750;
inline constexpr double defaultMedium = 500;
inline constexpr double defaultLow = 250;
} // namespace LayoutPriority

// An edge, centre or size of a view, or of the part of it inside the safe area.
struct LayoutAnchor {
    View* view = nullptr;
    LayoutAttribute attribute = LayoutAttribute::left;
    bool safeArea = false;

    bool isDimension() const {
        return attribute == LayoutAttribute::width || attribute == LayoutAttribute::height;
    }
};

// `anchor × multiplier + constant`, or a plain constant (for sizes) when there is no anchor.
struct LayoutTerm {
    std::optional<LayoutAnchor> anchor;
    double multiplier = 1;
    double constant = 0;

    LayoutTerm(const LayoutAnchor& a) : anchor(a) {} // NOLINT: anchors read as terms in relations
    LayoutTerm(double value) : constant(value) {}    // NOLINT: so do plain numbers
    LayoutTerm(std::optional<LayoutAnchor> a, double m, double c) : anchor(a), multiplier(m), constant(c) {}
};

LayoutTerm operator+(const LayoutTerm& term, double constant);
LayoutTerm operator-(const LayoutTerm& term, double constant);
LayoutTerm operator*(const LayoutTerm& term, double multiplier);
LayoutTerm operator*(double multiplier, const LayoutTerm& term);
LayoutTerm operator/(const LayoutTerm& term, double divisor);

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    // Made inactive; `first` must belong to a view.
    static std::shared_ptr<LayoutConstraint> make(const LayoutAnchor& first, LayoutRelation relation,
                                                  const LayoutTerm& second,
                                                  double priority = LayoutPriority::required);
    ~LayoutConstraint();
    LayoutConstraint(const LayoutConstraint&) = delete;
    LayoutConstraint& operator=(const LayoutConstraint&) = delete;

    const LayoutAnchor& first() const { return first_; }
    LayoutRelation relation() const { return relation_; }
    // The other side; its anchor is absent for a constant size.
    const LayoutTerm& second() const { return second_; }
    double multiplier() const { return second_.multiplier; }
    double constant() const { return second_.constant; }
    void setConstant(double constant);
    double priority() const { return priority_; }
    // 1…1000; an active constraint cannot change between required and optional (as the platform refuses).
    void setPriority(double priority);
    // Sets the priority and hands the constraint back, for building lists.
    std::shared_ptr<LayoutConstraint> withPriority(double priority);
    std::string identifier;

    bool isActive() const { return active_; }
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    // Readable form, such as "View.top == View.safeArea.top + 20 (priority 500)".
    std::string description() const;
    // Whether both would make the solver do the same (same items, attributes, relation, numbers).
    bool isEquivalent(const LayoutConstraint& other) const;

private:
    friend class View;
    LayoutConstraint(const LayoutAnchor& first, LayoutRelation relation, const LayoutTerm& second,
                     double priority);
    void changed();
    // A view this constraint refers to is going away.
    void forget(const View* view);

    LayoutAnchor first_;
    LayoutRelation relation_;
    LayoutTerm second_;
    double priority_;
    bool active_ = false;
};

// `a == b + 10` makes an inactive required constraint `a = b + 10`.
std::shared_ptr<LayoutConstraint> operator==(const LayoutAnchor& first, const LayoutTerm& second);
// Anchor against anchor exactly, so the reversed form of `==` is never a rival candidate.
std::shared_ptr<LayoutConstraint> operator==(const LayoutAnchor& first, const LayoutAnchor& second);
std::shared_ptr<LayoutConstraint> operator<=(const LayoutAnchor& first, const LayoutTerm& second);
std::shared_ptr<LayoutConstraint> operator>=(const LayoutAnchor& first, const LayoutTerm& second);

// The anchors of a view (or of its safe area), as `view->anchors().top`.
struct LayoutAnchors {
    LayoutAnchor left, right, top, bottom, leading, trailing, width, height, centerX, centerY;
    LayoutAnchors(View* view, bool safeArea);
};

} // namespace ui
