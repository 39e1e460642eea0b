// The creature that carries the board: its picture across the top, a face band with flowers, decorations
// that appear as the player's progress grows, and a body area whose content view holds the board.
#pragma once

#include "Platform/Geometry/EdgeInsets.hpp"
#include "Platform/UI/ImageView.hpp"
#include "Platform/UI/LayoutConstraint.hpp"
#include "Platform/UI/VectorAnimationView.hpp"
#include "Platform/UI/View.hpp"
#include "Utils/UtilsCore/Sources/Percent.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class BoardCreatureView : public ui::View {
public:
    // The decorations show from these blooms on.
    static constexpr double faceSymbolsBloom = 0.4;
    static constexpr double chameleonBloom = 0.7;
    static constexpr double birdBloom = 0.8;

    // `bloom` is fixed for the creature's life: how far the flowers have grown and which decorations show.
    explicit BoardCreatureView(Percent bloom);

    // Where the owner puts the board.
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    // The content view's insets inside the body area; take effect at `makeContentConstraints`.
    const ui::EdgeInsets& contentInsets() const { return contentInsets_; }
    void setContentInsets(const ui::EdgeInsets& insets) { contentInsets_ = insets; }
    // Ties the content view to the body area inset by the current content insets, replacing the old ties.
    void makeContentConstraints();

    const std::shared_ptr<ui::ImageView>& birdView() const { return birdView_; }
    const std::shared_ptr<ui::ImageView>& chameleonView() const { return chameleonView_; }
    const std::shared_ptr<ui::ImageView>& faceSymbolsView() const { return faceSymbolsView_; }
    const std::shared_ptr<ui::VectorAnimationView>& flowersView() const { return flowersView_; }
    const std::shared_ptr<ui::ImageView>& creatureView() const { return creatureView_; }
    const std::shared_ptr<ui::View>& faceView() const { return faceView_; }
    const std::shared_ptr<ui::View>& bodyView() const { return bodyView_; }
    const std::shared_ptr<ui::View>& decorationView() const { return decorationView_; }
    Percent bloom() const { return bloom_; }

private:
    void setup();
    void layoutCreature();
    void addFlowers();
    void addDecorations();
    void applyBloom();

    const std::shared_ptr<ui::View> contentView_;
    ui::EdgeInsets contentInsets_;
    const std::shared_ptr<ui::ImageView> birdView_;
    const std::shared_ptr<ui::ImageView> chameleonView_;
    const std::shared_ptr<ui::ImageView> faceSymbolsView_;
    const std::shared_ptr<ui::VectorAnimationView> flowersView_;
    const std::shared_ptr<ui::ImageView> creatureView_;
    const std::shared_ptr<ui::View> faceView_;
    const std::shared_ptr<ui::View> bodyView_;
    const std::shared_ptr<ui::View> decorationView_;
    const Percent bloom_;
    std::vector<std::shared_ptr<ui::LayoutConstraint>> contentConstraints_;
};

} // namespace pellwyn
