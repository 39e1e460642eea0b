/*
 * Draws one grid line as a faint bar with rounded ends and, by chance, adds a zigzag or a circle,
 * never both. The ornament is chosen at construction; its place is drawn on the first layout with
 * a usable size and then kept, so later layouts rescale it without making it jump. All draws come
 * from the one random source, so their order affects the look.
 */
#include "Sources/Scenes/Game/Board/BoardGridLineView.hpp"

#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

#include <algorithm>

namespace pellwyn {

namespace {

constexpr double circleSizeFactor = 1.75;
constexpr double circleAnchorLow = 0.1;
constexpr double circleAnchorHigh = 0.9;

bool fairBoolean(platform::RandomSource& random) {
    return random.next() % 2 == 1;
}

} // namespace

BoardGridLineView::BoardGridLineView(Axis axis, std::int64_t size,
                                     std::shared_ptr<platform::RandomSource> random)
    : ui::View(ui::Rect{}), axis_(axis), size_(size), random_(std::move(random)) {
    // The random source must not be null, because setup draws from it at once.
    setup();
}

void BoardGridLineView::setup() {
    setUserInteractionEnabled(false);
    setBackgroundColor(ui::Color::rgb255(66, 183, 182, 0.2));
    hasZigzag_ = fairBoolean(*random_);
    // Both are drawn every time, so a line has a zigzag half the time and a circle a quarter of the time.
    const bool circle = fairBoolean(*random_);
    hasCircle_ = circle && !hasZigzag_;
    if (hasZigzag_) {
        addSubview(zigzagView());
    }
    if (hasCircle_) {
        addSubview(circleView());
    }
}

const std::shared_ptr<ui::ImageView>& BoardGridLineView::zigzagView() {
    // The picture is made on first use, so a line without a zigzag never loads it.
    if (!zigzagView_) {
        zigzagView_ = std::make_shared<ui::ImageView>(
            ui::Image::named(axis_ == Axis::vertical ? "grid_vertical_zigzag" : "grid_horizontal_zigzag"));
        zigzagView_->setContentMode(ui::ContentMode::scaleAspectFit);
    }
    return zigzagView_;
}

const std::shared_ptr<ui::ImageView>& BoardGridLineView::circleView() {
    if (!circleView_) {
        circleView_ = std::make_shared<ui::ImageView>(ui::Image::named("grid_circle"));
        circleView_->setContentMode(ui::ContentMode::scaleAspectFit);
    }
    return circleView_;
}

void BoardGridLineView::layoutSubviews() {
    ui::View::layoutSubviews();
    const ui::Size area = bounds().size;
    // Half the shorter side makes the ends of the bar fully round.
    layer().setCornerRadius(std::min(area.width, area.height) / 2);
    // Leaving before any place is drawn keeps the range below from being empty when there are no
    // cells, and saves the draw for a layout with a real size.
    if (size_ < 1 || isEmpty(area)) {
        return;
    }
    if (hasZigzag_) {
        layoutZigzag();
    }
    if (hasCircle_) {
        layoutCircle();
    }
}

void BoardGridLineView::layoutZigzag() {
    if (!zigzagAnchor_) {
        zigzagAnchor_ = random_->uniformInt(0, size_ - 1);
    }
    const ui::Size area = bounds().size;
    const double cells = static_cast<double>(size_);
    const double anchor = static_cast<double>(*zigzagAnchor_);
    // The line overhangs the grid by twice its thickness at both ends; the zigzag covers one cell's edge.
    if (axis_ == Axis::horizontal) {
        const double thickness = area.height;
        // With 5 cells, a width of 216 and a thickness of 4, the span is (216 - 16) / 5 = 40;
        // anchor 2 puts the zigzag at 8 + 80 = 88.
        const double span = (area.width - 4 * thickness) / cells;
        zigzagView()->setFrame(ui::Rect::make(2 * thickness + span * anchor, 0, span, area.height));
    } else {
        const double thickness = area.width;
        const double span = (area.height - 4 * thickness) / cells;
        zigzagView()->setFrame(ui::Rect::make(0, 2 * thickness + span * anchor, area.width, span));
    }
}

void BoardGridLineView::layoutCircle() {
    if (!circleAnchor_) {
        circleAnchor_ = random_->uniform(circleAnchorLow, circleAnchorHigh);
    }
    const ui::Size area = bounds().size;
    if (axis_ == Axis::horizontal) {
        const double side = circleSizeFactor * area.height;
        circleView()->setBounds({{0, 0}, {side, side}});
        circleView()->setCenter({area.width * *circleAnchor_, area.height * 0.5});
    } else {
        const double side = circleSizeFactor * area.width;
        circleView()->setBounds({{0, 0}, {side, side}});
        circleView()->setCenter({area.width * 0.5, area.height * *circleAnchor_});
    }
}

} // namespace pellwyn
