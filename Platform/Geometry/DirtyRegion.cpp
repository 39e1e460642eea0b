/*
 * Collects changed areas as a small set of rectangles that do not overlap. A new rectangle is
 * normalised and filtered by add, joined by insert with whatever it overlaps, and then the
 * cheapest pairs are joined until the count is within maximumRects. While all_ is set, further
 * additions change nothing and the list stays empty.
 */
#include "Platform/Geometry/DirtyRegion.hpp"

#include <algorithm>
#include <limits>

namespace ui {

namespace {

double areaOf(const Rect& rect) {
    return rect.width() * rect.height();
}

} // namespace

void DirtyRegion::add(const Rect& rect) {
    if (all_) {
        return;
    }
    const Rect r = rect.standardized();
    // The negated comparisons also reject NaN sizes, which isEmpty lets through.
    if (r.isEmpty() || !(r.width() > 0) || !(r.height() > 0)) {
        return;
    }
    insert(r);
    while (rects_.size() > maximumRects) {
        // The pair whose union adds the least area becomes one.
        std::size_t bestA = 0, bestB = 1;
        double bestCost = std::numeric_limits<double>::infinity();
        for (std::size_t a = 0; a < rects_.size(); ++a) {
            for (std::size_t b = a + 1; b < rects_.size(); ++b) {
                // The cost is the extra area a union would cover: two 10×10 squares side by side
                // with a gap of 10 cost 300 - 100 - 100 = 100, touching ones cost 0.
                const double cost =
                    areaOf(rects_[a].united(rects_[b])) - areaOf(rects_[a]) - areaOf(rects_[b]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const Rect merged = rects_[bestA].united(rects_[bestB]);
        // bestB is always greater than bestA, so erasing it first keeps bestA a valid index.
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestA));
        // The union may reach rectangles that neither part touched, so it goes through insert
        // again. Each pass shortens the list by at least one, which ends the loop.
        insert(merged);
    }
}

void DirtyRegion::insert(Rect rect) {
    // Overlapping rectangles become their union until none overlaps another, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (it->intersects(rect)) {
                rect = rect.united(*it);
                rects_.erase(it);
                merged = true;
                // The erase invalidates the iterator, and the grown rectangle may now overlap ones
                // already passed, so the scan starts over.
                break;
            }
        }
    }
    rects_.push_back(rect);
}

void DirtyRegion::add(const DirtyRegion& other) {
    if (other.all_) {
        addAll();
        return;
    }
    for (const Rect& rect : other.rects_) {
        add(rect);
    }
}

std::vector<Rect> DirtyRegion::within(const Rect& bounds) const {
    if (all_) {
        return {bounds.standardized()};
    }
    std::vector<Rect> result;
    for (const Rect& rect : rects_) {
        const Rect clipped = rect.intersection(bounds);
        if (!clipped.isEmpty()) {
            result.push_back(clipped);
        }
    }
    return result;
}

double DirtyRegion::area() const {
    double total = 0;
    // Plain summing is exact only because the stored rectangles never overlap. When everything is
    // dirty the list is empty and the result is 0.
    for (const Rect& rect : rects_) {
        total += areaOf(rect);
    }
    return total;
}

} // namespace ui
