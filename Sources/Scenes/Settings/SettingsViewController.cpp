/*
 * Turns the stored app settings into rows of a collection view. viewDidLoad subscribes to the
 * settings relay, a changed value becomes a new list of cells, and show() swaps the list and
 * reloads. The data source methods and the tap handler then look rows up by index in that same
 * list. A flipped switch takes another path: it goes to the view model, which writes the settings,
 * and the change comes back through the subscription. Controller and view model must both be held
 * by shared pointers, since callbacks refer to them weakly.
 */
#include "Sources/Scenes/Settings/SettingsViewController.hpp"

#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Sources/Common/Extensions/UIKit/ViewExtensions.hpp"
#include "Sources/Common/RequiredLoop.hpp"
#include "Sources/Common/View/Collection/StaticCollectionLayoutCalculator.hpp"
#include "Sources/Scenes/Settings/View/ExpandCollectionViewCell.hpp"
#include "Sources/Scenes/Settings/View/SettingsCollectionFooterView.hpp"
#include "Sources/Scenes/Settings/View/SwitchCollectionViewCell.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

namespace pellwyn {

namespace {

// Zero spacing makes the rows touch: nine rows of 60 points take 540, and the 75 point footer
// follows directly.
std::shared_ptr<ui::CollectionViewFlowLayout> makeSettingsLayout() {
    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setFooterReferenceSize({0, SettingsCollectionFooterView::height});
    return layout;
}

} // namespace

// The view model must not be null. `loop_` reads the member and not the parameter, which has been
// moved from by then; this works because `viewModel_` is declared before `loop_`, so keep that
// order in the header.
SettingsViewController::SettingsViewController(std::shared_ptr<SettingsViewModel> viewModel)
    : viewModel_(std::move(viewModel)), loop_(requiredLoop(viewModel_->services().loop, "settings services")),
      collectionView_(std::make_shared<ui::CollectionView>(ui::Rect{}, makeSettingsLayout())),
      layoutAdapter_(std::make_shared<CollectionLayoutAdapter>(
          std::make_shared<StaticCollectionLayoutCalculator>(std::nullopt, rowHeight))) {}

void SettingsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::clear());

    auto& collection = *collectionView_;
    registerFooter<SettingsCollectionFooterView>(collection);
    registerCell<ExpandCollectionViewCell>(collection);
    registerCell<SwitchCollectionViewCell>(collection);
    pinEdges(*view(), collectionView_);
    // shared_from_this() needs a shared pointer that already owns the controller, so this wiring
    // cannot move into the constructor.
    const auto self = std::static_pointer_cast<SettingsViewController>(shared_from_this());
    collection.setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
    collection.setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
    collection.setBackgroundColor(ui::Color::clear());
    collection.setShowsVerticalScrollIndicator(false);
    collection.setAlwaysBounceHorizontal(false);
    collection.setAlwaysBounceVertical(false);
    collection.setContentInset({0, 0, bottomInset, 0});
    layoutAdapter_->attach(collectionView_);

    const auto& services = viewModel_->services();
    // Without a settings service the list stays empty, but the view and its data source are
    // already in place.
    if (!services.settings) {
        return;
    }
    // The held-back list dies with this screen: the subscription and its timer end with the bag.
    const std::weak_ptr<SettingsViewController> weak = self;
    // Values move to the loop first, so the later steps and show() run there. The first comparison
    // drops equal settings, the second drops changes that leave the rows as they were, such as a
    // setting that is no sound. The throttle passes the first list at once and then the latest one
    // per interval: lists at 0, 0.5 and 1.2 seconds give reloads at 0 and 2.0, the second with the
    // list from 1.2.
    services.settings->settingsRelay.asObservable()
        .observeOn(loop_)
        .distinctUntilChanged()
        .map([](const AppSettings& settings) { return SettingsCell::cells(settings.sounds); })
        .distinctUntilChanged()
        .throttle(reloadInterval, loop_, true)
        .subscribe([weak](const std::vector<SettingsCell>& cells) {
            // The controller owns the bag and the bag owns this callback, so a strong capture
            // would be a cycle that keeps the screen alive.
            if (auto controller = weak.lock()) {
                controller->show(cells);
            }
        })
        .disposed(disposeBag_);
}

void SettingsViewController::show(std::vector<SettingsCell> cells) {
    // The new list must be in place before the reload, because the collection gets its row count
    // and cells from `cells_`.
    cells_ = std::move(cells);
    collectionView_->reloadData();
}

int SettingsViewController::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(cells_.size());
}

std::shared_ptr<ui::CollectionViewCell>
SettingsViewController::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                               const ui::IndexPath& indexPath) {
    const auto cell = elementAt(cells_, indexPath.row());
    if (!cell) {
        // Never asked for by a collection that counted the rows; an empty row rather than a crash.
        return collectionView.dequeueReusableCell(reuseIdentifier<ExpandCollectionViewCell>(), indexPath);
    }
    const IconCollectionViewCell::State state{cell->icon(), cell->title()};
    // The presence of a value picks the kind of row, not the value itself: a sound that is off
    // holds false and still gets a switch.
    if (const auto enabled = cell->enabled()) {
        const std::weak_ptr<SettingsViewModel> viewModel = viewModel_;
        return dequeueCell<SwitchCollectionViewCell>(
            collectionView, indexPath, [&](SwitchCollectionViewCell& row, const ui::IndexPath&) {
                row.switcher()->setOn(*enabled);
                row.setState(state);
                // Set anew each time a row is dequeued, so a reused row reports its present item.
                // The closure keeps its own copy of the cell, which stays right after `cells_` is
                // replaced, and a weak view model, which a pooled row must not keep alive.
                row.onToggle = [viewModel, row = *cell](bool isOn) {
                    if (auto model = viewModel.lock()) {
                        model->toggleSound(row, isOn);
                    }
                };
            });
    }
    return dequeueCell<ExpandCollectionViewCell>(
        collectionView, indexPath,
        [&](ExpandCollectionViewCell& row, const ui::IndexPath&) { row.setState(state); });
}

std::shared_ptr<ui::CollectionReusableView>
SettingsViewController::viewForSupplementaryElement(ui::CollectionView& collectionView,
                                                    const std::string& kind, const ui::IndexPath& indexPath) {
    auto view = collectionView.dequeueReusableSupplementaryView(
        kind, reuseIdentifier<SettingsCollectionFooterView>(), indexPath);
    // A view of another class is returned as it is, without a version text.
    if (auto footer = std::dynamic_pointer_cast<SettingsCollectionFooterView>(view)) {
        footer->setVersion(viewModel_->versionDescription());
    }
    return view;
}

void SettingsViewController::collectionViewDidSelectItem(ui::CollectionView&,
                                                         const ui::IndexPath& indexPath) {
    // Switch rows are reported like the others; telling them apart is left to the delegate. A row
    // outside the list or a delegate that is gone makes the tap do nothing.
    const auto cell = elementAt(cells_, indexPath.row());
    auto delegate = delegate_.lock();
    if (cell && delegate) {
        delegate->settingsViewControllerDidSelect(*this, *cell);
    }
}

} // namespace pellwyn
