// Items of a fixed width and height; a side left open takes the layout's available length.
#pragma once

#include "Sources/Common/View/Collection/CollectionLayoutCalculator.hpp"

#include <optional>

namespace pellwyn {

struct StaticCollectionLayoutCalculator final : CollectionLayoutCalculator {
    std::optional<double> width;
    std::optional<double> height;

    StaticCollectionLayoutCalculator(std::optional<double> width = std::nullopt,
                                     std::optional<double> height = std::nullopt)
        : width(width), height(height) {}

    ui::Size itemSize(const ui::CollectionViewFlowLayout& layout) const override;

    bool operator==(const StaticCollectionLayoutCalculator& other) const {
        return width == other.width && height == other.height;
    }
};

} // namespace pellwyn
