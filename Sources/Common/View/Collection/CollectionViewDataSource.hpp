// Serves one section of cells of one type from a list of models, filling each cell through a callback;
// registers its cell type on the collection view it serves and finds a model's index path.
#pragma once

#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewDataSource.hpp"
#include "Utils/UtilsCore/Sources/Extensions/Foundation/CollectionExtensions.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pellwyn {

template <typename Model, std::derived_from<ui::CollectionViewCell> Cell>
class CollectionViewDataSource : public ui::CollectionViewDataSource,
                                 public std::enable_shared_from_this<CollectionViewDataSource<Model, Cell>> {
public:
    using CellConfigurator = std::function<void(const Model&, Cell&)>;

    CollectionViewDataSource(std::vector<Model> models, CellConfigurator cellConfigurator)
        : models_(std::move(models)), cellConfigurator_(std::move(cellConfigurator)) {}

    const std::vector<Model>& models() const { return models_; }
    // Reloads and lays out the collection view at once, when there is one.
    void setModels(std::vector<Model> models) {
        models_ = std::move(models);
        if (auto view = collectionView_.lock()) {
            reloadAndLayout(*view);
        }
    }

    std::shared_ptr<ui::CollectionView> collectionView() const { return collectionView_.lock(); }
    // Registers the cell type on it and becomes its data source.
    void setCollectionView(const std::shared_ptr<ui::CollectionView>& collectionView) {
        collectionView_ = collectionView;
        if (collectionView) {
            registerCell<Cell>(*collectionView);
            collectionView->setDataSource(this->weak_from_this());
        }
    }

    // The first row showing a model equal to this one.
    std::optional<ui::IndexPath>
    indexPath(const Model& model) const requires std::equality_comparable<Model> {
        const auto found = std::find(models_.begin(), models_.end(), model);
        if (found == models_.end()) {
            return std::nullopt;
        }
        return ui::IndexPath::make(static_cast<int>(found - models_.begin()));
    }

    int numberOfItemsInSection(ui::CollectionView& /*collectionView*/, int /*section*/) override {
        return static_cast<int>(models_.size());
    }

    // A row past the models is handed back unfilled.
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override {
        return dequeueCell<Cell>(collectionView, indexPath, [this](Cell& cell, const ui::IndexPath& path) {
            const auto model = elementAt(models_, path.row());
            if (model && cellConfigurator_) {
                cellConfigurator_(*model, cell);
            }
        });
    }

private:
    std::vector<Model> models_;
    const CellConfigurator cellConfigurator_;
    std::weak_ptr<ui::CollectionView> collectionView_;
};

} // namespace pellwyn
