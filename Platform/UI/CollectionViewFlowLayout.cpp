/*
 * Places a grid of equal items by measuring every frame once in prepare and answering all later
 * questions from the stored results. A setter that changes a value marks the layout, and the next
 * prepare rebuilds the frames from the collection view's size, insets and item counts. Items of
 * all sections lie in one flat list, with a start index for each section, so an index path is
 * turned into a position by addition. Until prepare has run, the queries still answer from the
 * previous measurements.
 */
#include "Platform/UI/CollectionViewFlowLayout.hpp"

#include "Platform/UI/CollectionView.hpp"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Lengths that miss a fit by rounding noise still fit.
constexpr double fitTolerance = 1e-9;

} // namespace

// Assigning an equal value leaves the measurements valid and asks for no layout pass, so setters
// can be called repeatedly at no cost.
template <class T>
void CollectionViewFlowLayout::change(T& field, const T& value) {
    if (field == value) {
        return;
    }
    field = value;
    setNeedsPrepare();
}

void CollectionViewFlowLayout::setItemSize(Size size) {
    change(itemSize_, size);
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    change(lineSpacing_, spacing);
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    change(interitemSpacing_, spacing);
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    change(sectionInset_, inset);
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
    change(headerSize_, size);
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
    change(footerSize_, size);
}

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    change(direction_, direction);
}

// Walks the sections with a cursor that runs along the scroll direction: header, leading inset,
// lines, trailing inset, footer. Old results are cleared first, so a layout without a collection
// view ends up empty.
void CollectionViewFlowLayout::prepare() {
    items_.clear();
    supplementary_.clear();
    sectionStarts_.clear();
    contentSize_ = {};
    CollectionView* view = collectionView();
    if (!view) {
        preparedBoundsSize_ = {};
        return;
    }
    preparedBoundsSize_ = view->bounds().size;
    const bool vertical = direction_ == ScrollDirection::vertical;
    const EdgeInsets inset = view->adjustedContentInset();
    // "Across" is the direction lines fill; "along" the one they follow each other in.
    const double across = std::max(0.0, vertical ? preparedBoundsSize_.width - inset.horizontal()
                                                 : preparedBoundsSize_.height - inset.vertical());
    const double acrossStart = vertical ? sectionInset_.left : sectionInset_.top;
    const double acrossEnd = vertical ? sectionInset_.right : sectionInset_.bottom;
    const double alongStart = vertical ? sectionInset_.top : sectionInset_.left;
    const double alongEnd = vertical ? sectionInset_.bottom : sectionInset_.right;
    const double itemAcross = vertical ? itemSize_.width : itemSize_.height;
    const double itemAlong = vertical ? itemSize_.height : itemSize_.width;
    // Swaps the axes for a horizontal layout, so the code below handles both directions in the
    // same terms.
    const auto rect = [vertical](double alongPos, double acrossPos, double alongLength, double acrossLength) {
        return vertical ? Rect::make(acrossPos, alongPos, acrossLength, alongLength)
                        : Rect::make(alongPos, acrossPos, alongLength, acrossLength);
    };

    double cursor = 0;
    const int sections = view->numberOfSections();
    for (int section = 0; section < sections; ++section) {
        const double headerLength = vertical ? headerSize_.height : headerSize_.width;
        if (headerLength > 0) {
            supplementary_.push_back(CollectionViewLayoutAttributes::forSupplementaryView(
                CollectionElementKind::sectionHeader, IndexPath::make(0, section),
                rect(cursor, 0, headerLength, across)));
            cursor += headerLength;
        }
        cursor += alongStart;
        // Recorded for empty sections too, so that the position in this list stays equal to the
        // section number.
        sectionStarts_.push_back(items_.size());
        const int count = view->numberOfItemsInSection(section);
        if (count > 0) {
            const double line = std::max(0.0, across - acrossStart - acrossEnd);
            int perLine = 1;
            // Items and spacing that add up to zero would divide by zero below; they go one to a
            // line.
            if (itemAcross + interitemSpacing_ > 0) {
                // A line of n items has only n - 1 gaps, so one spacing is added to the line
                // before dividing: a line of 320 with items of 100 and spacing 10 gives 330 / 110
                // = 3.
                const double fit = (line + interitemSpacing_) / (itemAcross + interitemSpacing_);
                perLine = std::max(1, static_cast<int>(std::floor(fit + fitTolerance)));
            }
            // Capping comes before the spacing is worked out, so a section too small to fill one
            // line is spread as well: two items of 100 in a line of 320 stand 120 apart.
            perLine = std::min(perLine, count);
            // Full lines spread their items to the line's ends; a short last line keeps the same spacing.
            double spacing = interitemSpacing_;
            if (perLine > 1) {
                spacing = std::max(interitemSpacing_, (line - perLine * itemAcross) / (perLine - 1));
                if (perLine * itemAcross + (perLine - 1) * interitemSpacing_ > line + fitTolerance) {
                    spacing = interitemSpacing_;
                }
            }
            // Rounds up, so a partly filled last line counts: 7 items at 3 per line make 3 lines.
            const int lines = (count + perLine - 1) / perLine;
            for (int index = 0; index < count; ++index) {
                const int lineIndex = index / perLine, column = index % perLine;
                const double alongPos = cursor + lineIndex * (itemAlong + lineSpacing_);
                const double acrossPos = acrossStart + column * (itemAcross + spacing);
                items_.push_back(CollectionViewLayoutAttributes::forCell(
                    IndexPath::make(index, section), rect(alongPos, acrossPos, itemAlong, itemAcross)));
            }
            // No spacing follows the last line: 3 lines of 50 with spacing 10 take 170.
            cursor += lines * itemAlong + (lines - 1) * lineSpacing_;
        }
        cursor += alongEnd;
        const double footerLength = vertical ? footerSize_.height : footerSize_.width;
        if (footerLength > 0) {
            supplementary_.push_back(CollectionViewLayoutAttributes::forSupplementaryView(
                CollectionElementKind::sectionFooter, IndexPath::make(0, section),
                rect(cursor, 0, footerLength, across)));
            cursor += footerLength;
        }
    }
    contentSize_ = vertical ? Size{across, cursor} : Size{cursor, across};
}

// Scans everything placed, so the cost grows with the whole content rather than with the part in
// view. Cells come before supplementary views in the result.
std::vector<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForElementsInRect(const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> found;
    for (const auto& attributes : items_) {
        if (attributes.frame.intersects(rect)) {
            found.push_back(attributes);
        }
    }
    for (const auto& attributes : supplementary_) {
        if (attributes.frame.intersects(rect)) {
            found.push_back(attributes);
        }
    }
    return found;
}

// A section ends where the next one starts, the last at the end of the list. With 3, 0 and 2 items
// the starts are 0, 3 and 3, so item 0 of section 1 lands on its own end and gives nothing instead
// of an item of section 2.
std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.item < 0 ||
        static_cast<std::size_t>(indexPath.section) >= sectionStarts_.size()) {
        return std::nullopt;
    }
    const auto section = static_cast<std::size_t>(indexPath.section);
    const std::size_t start = sectionStarts_[section];
    const std::size_t end = section + 1 < sectionStarts_.size() ? sectionStarts_[section + 1] : items_.size();
    const std::size_t index = start + static_cast<std::size_t>(indexPath.item);
    if (index >= end) {
        return std::nullopt;
    }
    return items_[index];
}

// Only the section of the index path is compared, since a section has at most one header and one
// footer.
std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryView(const std::string& kind,
                                                               const IndexPath& indexPath) const {
    for (const auto& attributes : supplementary_) {
        if (attributes.representedElementKind == kind && attributes.indexPath.section == indexPath.section) {
            return attributes;
        }
    }
    return std::nullopt;
}

// Compares with the size last measured, so scrolling, which moves only the origin, keeps the
// frames.
bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const {
    return newBounds.size != preparedBoundsSize_;
}

} // namespace ui
