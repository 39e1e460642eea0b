// The parts of a screen that need drawing again: a few rectangles, merged as they come, or all of it.
#pragma once

#include "Platform/Geometry/Rect.hpp"

#include <cstddef>
#include <vector>

namespace ui {

class DirtyRegion {
public:
    // Rectangles beyond this many are merged with their nearest neighbour: each one costs a pass over the
    // drawn tree, while a merged one may cover some pixels that did not change.
    static constexpr std::size_t maximumRects = 16;

    void add(const Rect& rect);
    void addAll() {
        all_ = true;
        rects_.clear();
    }
    void add(const DirtyRegion& other);
    void clear() {
        all_ = false;
        rects_.clear();
    }

    bool isEmpty() const { return !all_ && rects_.empty(); }
    // The whole screen is dirty.
    bool isAll() const { return all_; }
    // The rectangles (none of them empty, none overlapping another), meaningful when not `isAll`.
    const std::vector<Rect>& rects() const { return rects_; }
    // The rectangles that fall within `bounds`, clipped to it; `bounds` itself when all is dirty.
    std::vector<Rect> within(const Rect& bounds) const;
    // The area covered by the rectangles.
    double area() const;

private:
    void insert(Rect rect);

    bool all_ = false;
    std::vector<Rect> rects_;
};

} // namespace ui
