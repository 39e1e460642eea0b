/*
 * Exercises the generic data source that fills one collection view cell per model. A string model
 * and a cell that only stores the string are the simplest pairing, and a counter raised by the
 * configuration closure shows when cells are filled. One test sets models both before and after a
 * collection view is attached and reads the cells back; the other looks rows up by model value and
 * needs no view.
 */
#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Platform/UI/ViewController.hpp"
#include "Sources/Common/View/Collection/CollectionViewDataSource.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

class NameCell final : public ui::CollectionViewCell {
public:
    using ui::CollectionViewCell::CollectionViewCell;
    std::string name;
};

using NameDataSource = CollectionViewDataSource<std::string, NameCell>;

// The closure keeps the raw counter pointer, so the counter must outlive the data source. Null
// turns counting off.
std::shared_ptr<NameDataSource> makeNames(std::vector<std::string> names, int* configured = nullptr) {
    return std::make_shared<NameDataSource>(std::move(names),
                                            [configured](const std::string& name, NameCell& cell) {
                                                cell.name = name;
                                                if (configured) {
                                                    ++*configured;
                                                }
                                            });
}

TEST(CollectionViewDataSourceTest, ServesOneCellPerModelFilledFromIt) {
    ui::testing::TestScreen screen;
    auto root = std::make_shared<ui::ViewController>();
    screen.window().setRootViewController(root);
    auto collectionView = std::make_shared<ui::CollectionView>(
        ui::Rect::make(0, 0, 300, 300), std::make_shared<ui::CollectionViewFlowLayout>());
    root->view()->addSubview(collectionView);

    int configured = 0;
    auto dataSource = makeNames({"a", "b"}, &configured);
    // Nothing is asked before a collection view is there.
    dataSource->setModels({"x", "y", "z"});
    EXPECT_EQ(configured, 0);
    dataSource->setCollectionView(collectionView);
    EXPECT_EQ(collectionView->dataSource().lock(), dataSource);
    screen.layout();
    ASSERT_EQ(collectionView->numberOfItemsInSection(0), 3);
    // Row 2 is the last of three, and "z" comes from the second list, so the models given at
    // construction have been replaced. The cast gives null for a missing cell or one of another
    // type, which the assertion catches before the dereference.
    const auto cell =
        std::dynamic_pointer_cast<NameCell>(collectionView->cellForItem(ui::IndexPath::make(2)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name, "z");

    // New models show at once.
    dataSource->setModels({"only"});
    EXPECT_EQ(collectionView->numberOfItemsInSection(0), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<NameCell>(collectionView->cellForItem(ui::IndexPath::make(0)))->name,
              "only");

    // A row the models do not have is handed back unfilled.
    const int before = configured;
    // Asked of the data source directly, as the collection view now has a single row. The caller
    // still gets a cell, but the unchanged counter shows that the closure was not run.
    EXPECT_NE(dataSource->cellForItemAtIndexPath(*collectionView, ui::IndexPath::make(5)), nullptr);
    EXPECT_EQ(configured, before);
}

TEST(CollectionViewDataSourceTest, FindsTheFirstRowOfAModel) {
    const auto dataSource = makeNames({"a", "b", "a"});
    // "a" stands in rows 0 and 2, and the lower one is returned. A model that is not in the list
    // gives an empty optional.
    EXPECT_EQ(dataSource->indexPath("a"), ui::IndexPath::make(0));
    EXPECT_EQ(dataSource->indexPath("b"), ui::IndexPath::make(1));
    EXPECT_EQ(dataSource->indexPath("c"), std::nullopt);
}

} // namespace
} // namespace pellwyn
