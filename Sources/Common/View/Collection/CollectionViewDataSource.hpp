// Serves one section of cells from a list of models: a cell per model, filled by a configurator; registers
// its cell type and finds the row of a model.
#pragma once

#include "Platform/UI/CollectionView.hpp"
#include "Platform/UI/CollectionViewDataSource.hpp"
#include "Utils/UtilsCore/Sources/Extensions/UIKit/CollectionViewExtensions.hpp"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pellwyn {

// Held by a shared pointer: the collection view holds its data source weakly.
template <typename Model, std::derived_from<ui::CollectionViewCell> Cell>
class CollectionViewDataSource : public ui::CollectionViewDataSource,
                                 public std::enable_shared_from_this<CollectionViewDataSource<Model, Cell>> {
public:
    using CellConfigurator = std::function<void(const Model& model, Cell& cell)>;

    CollectionViewDataSource(std::vector<Model> models, CellConfigurator cellConfigurator)
        : models_(std::move(models)), cellConfigurator_(std::move(cellConfigurator)) {}

    const std::vector<Model>& models() const { return models_; }
    // Shown at once when a collection view is set: it reloads and lays out.
    void setModels(std::vector<Model> models) {
        models_ = std::move(models);
        if (auto collectionView = collectionView_.lock()) {
            reloadAndLayout(*collectionView);
        }
    }

    std::shared_ptr<ui::CollectionView> collectionView() const { return collectionView_.lock(); }
    // Registers the cell type under its reuse identifier and becomes the collection view's data source.
    // The screen may then put another data source in between that asks this one.
    void setCollectionView(const std::shared_ptr<ui::CollectionView>& collectionView) {
        collectionView_ = collectionView;
        if (!collectionView) {
            return;
        }
        registerCell<Cell>(*collectionView);
        collectionView->setDataSource(this->weak_from_this());
    }

    int numberOfItemsInSection(ui::CollectionView& /*collectionView*/, int /*section*/) override {
        return static_cast<int>(std::min<std::size_t>(models_.size(), std::numeric_limits<int>::max()));
    }

    // A dequeued cell, filled from the model of its row; a row past the models is left as dequeued.
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) override {
        return dequeueCell<Cell>(collectionView, indexPath, [this](Cell& cell, const ui::IndexPath& path) {
            if (const Model* model = modelAt(path)) {
                cellConfigurator_(*model, cell);
            }
        });
    }

    // The model of a row of section 0, if there is one.
    const Model* modelAt(const ui::IndexPath& indexPath) const {
        if (indexPath.item < 0 || static_cast<std::size_t>(indexPath.item) >= models_.size()) {
            return nullptr;
        }
        return &models_[static_cast<std::size_t>(indexPath.item)];
    }

    // The row of the first model equal to the given one.
    std::optional<ui::IndexPath>
    indexPath(const Model& model) const requires std::equality_comparable<Model> {
        const auto found = std::find(models_.begin(), models_.end(), model);
        if (found == models_.end()) {
            return std::nullopt;
        }
        return ui::IndexPath::make(static_cast<int>(found - models_.begin()));
    }

private:
    std::vector<Model> models_;
    const CellConfigurator cellConfigurator_;
    std::weak_ptr<ui::CollectionView> collectionView_;
};

} // namespace pellwyn
