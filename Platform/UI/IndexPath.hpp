// Where an item stands in a collection: its section and its place in the section.
#pragma once

#include <compare>

namespace ui {

struct IndexPath {
    int section = 0;
    int item = 0;

    static IndexPath make(int item, int section = 0) { return {section, item}; }
    // Lists call the item a row.
    int row() const { return item; }

    bool operator==(const IndexPath&) const = default;
    auto operator<=>(const IndexPath&) const = default;
};

} // namespace ui
