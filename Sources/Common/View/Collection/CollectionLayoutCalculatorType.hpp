// The calculators a screen can ask for by value, and the calculator each stands for.
#pragma once

#include "Sources/Common/View/Collection/StaticCollectionLayoutCalculator.hpp"

#include <memory>
#include <optional>
#include <variant>

namespace pellwyn {

// A choice of calculator held as a plain value, so that choices can be copied and compared without
// building a calculator.
struct CollectionLayoutCalculatorType {
    struct Static {
        std::optional<double> width;
        std::optional<double> height;
        bool operator==(const Static&) const = default;
    };

    std::variant<Static> value;

    static CollectionLayoutCalculatorType staticSize(std::optional<double> width,
                                                     std::optional<double> height) {
        return {Static{width, height}};
    }

    // Builds a new calculator at each call, so equal values still give separate objects. An
    // alternative added to `value` needs its own case in this visit, or the visit does not
    // compile.
    std::shared_ptr<const CollectionLayoutCalculator> makeCalculator() const {
        return std::visit(
            [](const Static& size) -> std::shared_ptr<const CollectionLayoutCalculator> {
                return std::make_shared<StaticCollectionLayoutCalculator>(size.width, size.height);
            },
            value);
    }

    bool operator==(const CollectionLayoutCalculatorType&) const = default;
};

} // namespace pellwyn
