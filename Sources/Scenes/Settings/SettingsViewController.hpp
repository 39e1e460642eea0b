// The settings list: nine rows that follow the stored app settings (at most one reload every 2 seconds)
// and a footer with the version. Taps on rows go to the delegate; switches go to the view model.
#pragma once

#include "Platform/Rx/DisposeBag.hpp"
#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewDataSource.hpp"
#include "Platform/UI/CollectionViewDelegate.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Common/View/Collection/CollectionLayoutAdapter.hpp"
#include "Sources/Scenes/Settings/SettingsCell.hpp"
#include "Sources/Scenes/Settings/SettingsViewControllerDelegate.hpp"
#include "Sources/Scenes/Settings/SettingsViewModel.hpp"

#include <memory>
#include <vector>

namespace pellwyn {

class SettingsViewController : public BaseViewController,
                               public ui::CollectionViewDataSource,
                               public ui::CollectionViewDelegate {
public:
    static constexpr double rowHeight = 60;
    // Row lists that follow each other closer than this are held back, the last one kept.
    static constexpr double reloadInterval = 2.0;
    static constexpr double bottomInset = 20;

    // Refuses services without a run loop (std::invalid_argument).
    explicit SettingsViewController(std::shared_ptr<SettingsViewModel> viewModel);

    // Held weakly.
    std::shared_ptr<SettingsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SettingsViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The rows shown; empty until the first list arrives.
    const std::vector<SettingsCell>& cells() const { return cells_; }
    const std::shared_ptr<SettingsViewModel>& viewModel() const { return viewModel_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::CollectionReusableView>
    viewForSupplementaryElement(ui::CollectionView& collectionView, const std::string& kind,
                                const ui::IndexPath& indexPath) override;
    void collectionViewDidSelectItem(ui::CollectionView& collectionView,
                                     const ui::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void show(std::vector<SettingsCell> cells);

    std::weak_ptr<SettingsViewControllerDelegate> delegate_;
    std::vector<SettingsCell> cells_;
    rx::DisposeBag disposeBag_;
    std::shared_ptr<SettingsViewModel> viewModel_;
    // Where the settings arrive and the reloads keep time.
    const std::shared_ptr<platform::RunLoop> loop_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<CollectionLayoutAdapter> layoutAdapter_;
};

} // namespace pellwyn
