/*
 * Builds the creature's view tree once, at construction, and holds it together with constraints,
 * mostly proportions of the creature picture's size, so the whole figure scales with the width
 * available. The order in setup matters: the picture, face and body must be in the tree before the
 * flowers and decorations are tied to them. The bloom is applied last and decides the flowers'
 * progress and which decorations are hidden. Of all the ties, only those of the content view can
 * be remade later.
 */
#include "Sources/Scenes/Game/Board/BoardCreatureView.hpp"

#include "Platform/Core/Bundle.hpp"
#include "Sources/Common/Extensions/External/VectorAnimationViewFactory.hpp"
#include "Utils/UtilsCore/Sources/Environment.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/SizeExtensions.hpp"

namespace pellwyn {

namespace {

constexpr double phoneSideInset = 17.5;
constexpr double otherSideInset = 100;
constexpr double faceHeightPart = 0.271;
// On a phone 375 points wide the creature is 375 - 2 x 17.5 = 340 wide, and the body 340 x
// 0.78125, about 265.6.
constexpr double bodyWidthPart = 0.78125;
// A part of the flowers' own width, which equals the creature's: 335 wide gives 130 high.
constexpr double flowersHeightPart = 26.0 / 67.0;
// Despite being a height, this is a part of the creature's width, as is the decoration height
// below. At 335 wide the symbols take 95 by 239 and the decoration container 300 by 110.
constexpr double faceSymbolsHeightPart = 239.0 / 335.0;
constexpr double faceSymbolsWidthPart = 19.0 / 67.0;
constexpr double decorationHeightPart = 22.0 / 67.0;
constexpr double decorationWidthPart = 60.0 / 67.0;
constexpr double birdWidthPart = 41.0 / 335.0;
constexpr double chameleonWidthPart = 127.0 / 670.0;

std::shared_ptr<ui::ImageView> imageView(const char* name, ui::ContentMode mode) {
    auto view = std::make_shared<ui::ImageView>(ui::Image::named(name));
    view->setContentMode(mode);
    // These views are placed by constraints; left on, the autoresizing mask would add constraints
    // of its own that conflict with them.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

std::shared_ptr<ui::View> plainView() {
    auto view = std::make_shared<ui::View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// Width over height of the view's picture; 1 without a picture or with an empty one.
double imageRatio(const ui::ImageView& view) {
    // The layout divides widths by this ratio, so the fallback of 1 gives a square where there
    // would be no usable height.
    return view.image() ? aspectRatio(view.image()->size()).value_or(1) : 1;
}

} // namespace

BoardCreatureView::BoardCreatureView(Percent bloom)
    : ui::View(ui::Rect{}), contentView_(plainView()),
      birdView_(imageView("creature_bird", ui::ContentMode::scaleToFill)),
      chameleonView_(imageView("creature_chameleon", ui::ContentMode::scaleToFill)),
      faceSymbolsView_(imageView("creature_face_symbols", ui::ContentMode::scaleAspectFit)),
      flowersView_(
          makeVectorAnimationView(platform::Bundle::main().path("creature_flowers", "json", "Animations"),
                                  ui::VectorAnimationLoopMode::playOnce)),
      creatureView_(imageView("creature", ui::ContentMode::scaleToFill)), faceView_(plainView()),
      bodyView_(plainView()), decorationView_(plainView()), bloom_(bloom) {
    setup();
}

void BoardCreatureView::setup() {
    setClipsToBounds(true);
    layoutCreature();
    makeContentConstraints();
    addFlowers();
    addDecorations();
    applyBloom();
}

void BoardCreatureView::layoutCreature() {
    // Later siblings lie on top, so the face and body cover the picture. The decorations are added
    // inside the picture and so stay beneath both.
    addSubview(creatureView_);
    addSubview(faceView_);
    addSubview(bodyView_);
    bodyView_->addSubview(contentView_);

    const double sideInset = Environment::isPhone() ? phoneSideInset : otherSideInset;
    const auto self = anchors();
    const auto safe = safeArea();
    const auto creature = creatureView_->anchors();
    const auto face = faceView_->anchors();
    const auto body = bodyView_->anchors();
    // The body gets whatever height is left between the face band and the bottom of the safe area,
    // regardless of how far down the picture reaches.
    ui::LayoutConstraint::activate({
        creature.top == safe.top,
        creature.left == self.left + sideInset,
        creature.right == self.right - sideInset,
        creature.height == creature.width / imageRatio(*creatureView_),
        face.width == creature.width,
        face.top == creature.top,
        face.centerX == creature.centerX,
        face.height == creature.height * faceHeightPart,
        body.width == creature.width * bodyWidthPart,
        body.centerX == creature.centerX,
        body.top == face.bottom,
        body.bottom == safe.bottom,
    });
}

void BoardCreatureView::makeContentConstraints() {
    // The old ties go first, as two sets with different insets would contradict each other. On the
    // first call the list is empty.
    ui::LayoutConstraint::deactivate(contentConstraints_);
    const auto content = contentView_->anchors();
    const auto body = bodyView_->anchors();
    // Bottom and right are subtracted, so positive insets shrink the content on all four sides: 10
    // left and 10 right in a body 265 wide leave 245.
    contentConstraints_ = {
        content.top == body.top + contentInsets_.top,
        content.left == body.left + contentInsets_.left,
        content.bottom == body.bottom - contentInsets_.bottom,
        content.right == body.right - contentInsets_.right,
    };
    ui::LayoutConstraint::activate(contentConstraints_);
}

void BoardCreatureView::addFlowers() {
    flowersView_->setContentMode(ui::ContentMode::scaleAspectFit);
    flowersView_->setUserInteractionEnabled(false);
    flowersView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    faceView_->addSubview(flowersView_);
    const auto flowers = flowersView_->anchors();
    const auto face = faceView_->anchors();
    ui::LayoutConstraint::activate({
        flowers.top == face.top,
        flowers.width == face.width,
        flowers.centerX == face.centerX,
        flowers.height == flowers.width * flowersHeightPart,
    });
}

void BoardCreatureView::addDecorations() {
    creatureView_->addSubview(faceSymbolsView_);
    creatureView_->addSubview(decorationView_);
    decorationView_->addSubview(birdView_);
    decorationView_->addSubview(chameleonView_);

    const auto creature = creatureView_->anchors();
    const auto symbols = faceSymbolsView_->anchors();
    const auto container = decorationView_->anchors();
    const auto bird = birdView_->anchors();
    const auto chameleon = chameleonView_->anchors();
    const auto body = bodyView_->anchors();
    // The container stands on the body's top edge. The bird's bottom edge is at the container's
    // middle and the chameleon is centred there, so with a creature 335 wide the bird sits 55
    // points above the body.
    ui::LayoutConstraint::activate({
        symbols.top == creature.top,
        symbols.centerX == creature.centerX,
        symbols.height == creature.width * faceSymbolsHeightPart,
        symbols.width == creature.width * faceSymbolsWidthPart,
        container.height == creature.width * decorationHeightPart,
        container.width == creature.width * decorationWidthPart,
        container.bottom == body.top,
        container.centerX == creature.centerX,
        bird.left == container.left,
        bird.bottom == container.centerY,
        bird.width == creature.width * birdWidthPart,
        bird.height == bird.width / imageRatio(*birdView_),
        chameleon.right == container.right,
        chameleon.centerY == container.centerY,
        chameleon.width == creature.width * chameleonWidthPart,
        chameleon.height == chameleon.width / imageRatio(*chameleonView_),
    });
}

void BoardCreatureView::applyBloom() {
    const double value = bloom_.value();
    // The flowers are set to a fixed point of their animation instead of being played from here.
    flowersView_->setCurrentProgress(value);
    // A decoration shows from exactly its threshold on: a bloom of 0.75 shows the symbols and the
    // chameleon but hides the bird.
    faceSymbolsView_->setHidden(value < faceSymbolsBloom);
    chameleonView_->setHidden(value < chameleonBloom);
    birdView_->setHidden(value < birdBloom);
}

} // namespace pellwyn
