// Computes the item size a flow layout should use for the space its collection view has.
#pragma once

#include "Platform/Geometry/Size.hpp"
#include "Platform/UI/CollectionViewFlowLayout.hpp"

namespace pellwyn {

class CollectionLayoutCalculator {
public:
    virtual ~CollectionLayoutCalculator() = default;
    virtual ui::Size itemSize(const ui::CollectionViewFlowLayout& layout) const = 0;
};

} // namespace pellwyn
