// Where and how a collection view shows one element (a cell or a supplementary view such as a footer).
#pragma once

#include "Platform/Geometry/AffineTransform.hpp"
#include "Platform/Geometry/Rect.hpp"
#include "Platform/UI/IndexPath.hpp"

#include <optional>
#include <string>

namespace ui {

// The kinds of supplementary views the flow layout places.
namespace CollectionElementKind {
inline constexpr const char* sectionHeader = "section-header";
inline constexpr const char* sectionFooter = "section-footer";
} // namespace CollectionElementKind

enum class CollectionElementCategory { cell, supplementaryView };

struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    CollectionElementCategory representedElementCategory = CollectionElementCategory::cell;
    // The supplementary view's kind; none for cells.
    std::optional<std::string> representedElementKind;
    // In the collection view's content coordinates, before the transform.
    Rect frame;
    AffineTransform transform;
    double alpha = 1;
    bool hidden = false;
    // Higher shows above lower; equal ones in the order the layout gives them.
    int zIndex = 0;

    bool operator==(const CollectionViewLayoutAttributes&) const = default;

    static CollectionViewLayoutAttributes forCell(const IndexPath& indexPath, const Rect& frame = {}) {
        CollectionViewLayoutAttributes attributes;
        attributes.indexPath = indexPath;
        attributes.frame = frame;
        return attributes;
    }
    static CollectionViewLayoutAttributes
    forSupplementaryView(const std::string& kind, const IndexPath& indexPath, const Rect& frame = {}) {
        CollectionViewLayoutAttributes attributes;
        attributes.indexPath = indexPath;
        attributes.representedElementCategory = CollectionElementCategory::supplementaryView;
        attributes.representedElementKind = kind;
        attributes.frame = frame;
        return attributes;
    }

    Point center() const { return frame.center(); }
    Size size() const { return frame.size; }
    bool isCell() const { return representedElementCategory == CollectionElementCategory::cell; }
};

} // namespace ui
