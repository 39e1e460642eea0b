/*
 * Keeps an ordered list of arranged views next to the ordinary subview list and gives the visible
 * ones frames in a row or a column. Edits to the list and to the settings end in changed(), which
 * asks for a new layout and marks the stack's own size as out of date. Measuring and laying out
 * both start from visible() and ownSize(), so the size the stack reports and the frames it sets
 * rest on the same figures.
 */
#include "Platform/UI/StackView.hpp"

#include <algorithm>

namespace ui {

namespace {

// With across() this lets the rest of the code think in length and thickness: a 94 by 32 view is
// 94 long and 32 thick in a horizontal stack, 32 long and 94 thick in a vertical one.
double along(Size size, LayoutAxis axis) {
    return axis == LayoutAxis::horizontal ? size.width : size.height;
}

double across(Size size, LayoutAxis axis) {
    return axis == LayoutAxis::horizontal ? size.height : size.width;
}

// A view's own size: its intrinsic size where it has one, else its current size.
Size ownSize(const View& view) {
    // Each dimension falls back by itself, so a view with an intrinsic height but no intrinsic
    // width keeps that height and is measured at its current width.
    Size size = view.intrinsicContentSize();
    if (size.width == View::noIntrinsicMetric) {
        size.width = view.bounds().width();
    }
    if (size.height == View::noIntrinsicMetric) {
        size.height = view.bounds().height();
    }
    return size;
}

} // namespace

StackView::StackView(std::vector<std::shared_ptr<View>> arranged) {
    for (auto& view : arranged) {
        addArrangedSubview(std::move(view));
    }
}

void StackView::addArrangedSubview(std::shared_ptr<View> view) {
    insertArrangedSubview(std::move(view), arranged_.size());
}

void StackView::insertArrangedSubview(std::shared_ptr<View> view, std::size_t index) {
    if (!view || view.get() == this) {
        return;
    }
    // Erasing first turns a repeated insert into a move, so a view is never listed twice. The
    // index counts in the list after removal and is capped afterwards, as the list may have
    // shrunk: moving A to 3 in A, B, C leaves B, C, caps the index at 2 and gives B, C, A.
    std::erase(arranged_, view);
    index = std::min(index, arranged_.size());
    arranged_.insert(arranged_.begin() + static_cast<std::ptrdiff_t>(index), view);
    if (view->superview() != this) {
        addSubview(view);
    }
    changed();
}

void StackView::removeArrangedSubview(const View* view) {
    const auto before = arranged_.size();
    std::erase_if(arranged_, [view](const auto& v) { return v.get() == view; });
    // willRemoveSubview() comes here for subviews that were never arranged too; those cause no new
    // layout.
    if (arranged_.size() != before) {
        changed();
    }
}

void StackView::willRemoveSubview(View* subview) {
    // A view that leaves the stack is no longer arranged.
    removeArrangedSubview(subview);
}

void StackView::setAxis(LayoutAxis axis) {
    if (axis != axis_) {
        axis_ = axis;
        changed();
    }
}

void StackView::setDistribution(Distribution distribution) {
    if (distribution != distribution_) {
        distribution_ = distribution;
        changed();
    }
}

void StackView::setAlignment(Alignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        changed();
    }
}

void StackView::setSpacing(double spacing) {
    if (spacing != spacing_) {
        spacing_ = spacing;
        changed();
    }
}

void StackView::changed() {
    setNeedsLayout();
    invalidateIntrinsicContentSize();
}

std::vector<std::shared_ptr<View>> StackView::visible() const {
    std::vector<std::shared_ptr<View>> views;
    std::copy_if(arranged_.begin(), arranged_.end(), std::back_inserter(views),
                 [](const auto& v) { return !v->isHidden(); });
    return views;
}

Size StackView::intrinsicContentSize() const {
    const auto views = visible();
    // Returning early also keeps the unsigned views.size() - 1 below from wrapping round.
    if (views.empty()) {
        return {0, 0};
    }
    double length = 0, thickness = 0, largest = 0;
    for (const auto& view : views) {
        const Size size = ownSize(*view);
        length += along(size, axis_);
        largest = std::max(largest, along(size, axis_));
        thickness = std::max(thickness, across(size, axis_));
    }
    // Equal shares must suit the longest view: lengths 30, 50 and 40 with spacing 8 give 3 * 50 +
    // 16 = 166, where the other distributions give 120 + 16 = 136.
    if (distribution_ == Distribution::fillEqually) {
        length = largest * static_cast<double>(views.size());
    }
    length += spacing_ * static_cast<double>(views.size() - 1);
    return axis_ == LayoutAxis::horizontal ? Size{length, thickness} : Size{thickness, length};
}

Size StackView::sizeThatFits(Size /*size*/) const {
    return intrinsicContentSize();
}

void StackView::layoutSubviews() {
    const auto views = visible();
    const Rect box = bounds();
    const double total = along(box.size, axis_);
    const double thickness = across(box.size, axis_);
    const double gaps = views.empty() ? 0 : spacing_ * static_cast<double>(views.size() - 1);
    std::vector<double> lengths;
    for (const auto& view : views) {
        lengths.push_back(along(ownSize(*view), axis_));
    }
    double gap = spacing_;
    if (distribution_ == Distribution::fillEqually && !views.empty()) {
        // A total of 316 with three views and spacing 8 leaves (316 - 16) / 3 = 100 for each; when
        // the gaps alone exceed the total, the lengths stop at zero.
        std::fill(lengths.begin(), lengths.end(),
                  std::max(0.0, (total - gaps) / static_cast<double>(views.size())));
    } else if (distribution_ == Distribution::equalSpacing && views.size() > 1) {
        double used = 0;
        for (double l : lengths) {
            used += l;
        }
        // The views keep their own lengths and the gaps take up the slack: 40, 50 and 60 in 300
        // give gaps of (300 - 150) / 2 = 75. The set spacing is the least gap, so in a tight stack
        // the views run past the end. A single view has no gap to stretch and is filled below
        // instead.
        gap = std::max(spacing_, (total - used) / static_cast<double>(views.size() - 1));
    } else if (!views.empty()) {
        // Fill: the room left over (or missing) goes to the last view.
        double used = gaps;
        for (double l : lengths) {
            used += l;
        }
        // Lengths 30 and 40 with spacing 10 use 80: in a total of 100 the last view grows to 60,
        // in 60 it shrinks to 20, and it never goes below zero.
        lengths.back() = std::max(0.0, lengths.back() + total - used);
    }
    double position = axis_ == LayoutAxis::horizontal ? box.minX() : box.minY();
    for (std::size_t i = 0; i < views.size(); ++i) {
        const auto& view = views[i];
        double cross =
            alignment_ == Alignment::fill ? thickness : std::min(thickness, across(ownSize(*view), axis_));
        const double start = axis_ == LayoutAxis::horizontal ? box.minY() : box.minX();
        double offset = start;
        // Fill and leading both keep the offset at the start edge. With a thickness of 50 and a
        // view 20 thick, center offsets it by 15 and trailing by 30.
        if (alignment_ == Alignment::center) {
            offset = start + (thickness - cross) / 2;
        } else if (alignment_ == Alignment::trailing) {
            offset = start + thickness - cross;
        }
        if (axis_ == LayoutAxis::horizontal) {
            view->setFrame(Rect::make(position, offset, lengths[i], cross));
        } else {
            view->setFrame(Rect::make(offset, position, cross, lengths[i]));
        }
        position += lengths[i] + gap;
    }
    // Arranged views that changed their own size change the stack's: its container lays out again.
    const Size intrinsic = intrinsicContentSize();
    if (intrinsic != lastIntrinsic_) {
        // The first pass only records the size, as there is no earlier one to differ from. Later
        // passes invalidate only on a real difference, so a steady size does not keep asking the
        // container for layouts.
        const bool first = lastIntrinsic_.width == noIntrinsicMetric;
        lastIntrinsic_ = intrinsic;
        if (!first) {
            invalidateIntrinsicContentSize();
        }
    }
}

} // namespace ui
