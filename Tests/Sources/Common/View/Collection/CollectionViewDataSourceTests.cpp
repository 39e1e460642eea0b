/*
 * Tests a data source that turns a list of models into collection view cells through a configuring
 * closure. The fixture's closure records each word it is given and copies it into the cell, so the
 * tests can tell both which models were configured and what is shown. Models may be set before or
 * after the collection view; once a view is attached, new models reach the screen before the
 * setter returns. Rows without a model and cells of a foreign type are handed back unconfigured.
 */
#include "Sources/Common/View/Collection/CollectionViewDataSource.hpp"

#include "Platform/UI/CollectionViewFlowLayout.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::IndexPath;
using ui::Rect;

class WordCell : public ui::CollectionViewCell {
public:
    using ui::CollectionViewCell::CollectionViewCell;
    // Stays empty until the closure runs, which is how a test recognises an untouched cell.
    std::string word;
};

class StrangerCell : public ui::CollectionViewCell {
public:
    using ui::CollectionViewCell::CollectionViewCell;
};

using Words = CollectionViewDataSource<std::string, WordCell>;

struct DataSourceFixture {
    ui::testing::TestScreen screen;
    std::shared_ptr<ui::CollectionViewFlowLayout> layout = [] {
        auto flow = std::make_shared<ui::CollectionViewFlowLayout>();
        // As wide as the collection view and 100 high, so items form one column and the four
        // models used at most all fit in its 844 points.
        flow->setItemSize({390, 100});
        return flow;
    }();
    std::shared_ptr<ui::CollectionView> collection =
        std::make_shared<ui::CollectionView>(Rect::make(0, 0, 390, 844), layout);
    std::vector<std::string> configured;
    // The closure captures the fixture's address, so a fixture must not be copied or moved. The
    // list it writes to is declared earlier and therefore outlives it.
    std::shared_ptr<Words> words = std::make_shared<Words>(std::vector<std::string>{"ant", "bee"},
                                                           [this](const std::string& word, WordCell& cell) {
                                                               configured.push_back(word);
                                                               cell.word = word;
                                                           });

    DataSourceFixture() { screen.window().addSubview(collection); }

    std::string shownAt(int item) const {
        auto cell = std::dynamic_pointer_cast<WordCell>(collection->cellForItem(IndexPath::make(item)));
        return cell ? cell->word : "<none>";
    }
};

TEST(CollectionViewDataSourceTest, ModelsSetBeforeTheCollectionViewAreShownWhenItIsSet) {
    DataSourceFixture f;
    f.words->setModels({"ant", "bee", "cat"});
    EXPECT_TRUE(f.configured.empty()) << "nothing to reload yet";

    f.words->setCollectionView(f.collection);
    // The collection view refers to its data source weakly, so someone else, here the fixture, has
    // to keep it alive.
    EXPECT_EQ(f.collection->dataSource().lock(), f.words);
    f.screen.layout();
    EXPECT_EQ(f.collection->numberOfItemsInSection(0), 3);
    EXPECT_EQ(f.shownAt(0), "ant");
    EXPECT_EQ(f.shownAt(2), "cat");
    EXPECT_EQ(f.collection->visibleCells().front()->reuseIdentifier(), "WordCell");
}

TEST(CollectionViewDataSourceTest, NewModelsAreLaidOutBeforeTheSetterReturns) {
    DataSourceFixture f;
    f.words->setCollectionView(f.collection);
    f.screen.layout();
    // Forgets the words configured by the first layout, so that the next check sees only the new
    // models.
    f.configured.clear();

    f.words->setModels({"cat", "dog", "eel", "fox"});
    // No layout is requested in between, so these cells can only come from the setter itself.
    EXPECT_EQ(f.configured, (std::vector<std::string>{"cat", "dog", "eel", "fox"}));
    EXPECT_EQ(f.shownAt(3), "fox");

    f.words->setModels({});
    EXPECT_TRUE(f.collection->visibleCells().empty());
}

TEST(CollectionViewDataSourceTest, OnlyACellOfItsTypeForAnExistingRowIsConfigured) {
    DataSourceFixture f;
    f.words->setCollectionView(f.collection);

    // A row past the models: a cell comes back, untouched.
    auto past = f.words->cellForItemAtIndexPath(*f.collection, IndexPath::make(2));
    ASSERT_NE(past, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<WordCell>(past)->word.empty());
    EXPECT_NE(f.words->cellForItemAtIndexPath(*f.collection, IndexPath::make(-1)), nullptr);
    EXPECT_TRUE(f.configured.empty());

    // Another cell type under the same identifier is returned as it is.
    f.collection->registerCell<StrangerCell>("WordCell");
    // Row 0 has a model, "ant", so the cell's type is the only reason left not to configure it.
    auto stranger = f.words->cellForItemAtIndexPath(*f.collection, IndexPath::make(0));
    EXPECT_NE(std::dynamic_pointer_cast<StrangerCell>(stranger), nullptr);
    EXPECT_TRUE(f.configured.empty());
}

TEST(CollectionViewDataSourceTest, TheIndexPathOfAModelIsItsFirstRow) {
    Words words({"ant", "bee", "ant"}, [](const std::string&, WordCell&) {});
    EXPECT_EQ(words.indexPath("ant"), IndexPath::make(0));
    EXPECT_EQ(words.indexPath("bee"), IndexPath::make(1));
    EXPECT_EQ(words.indexPath("cat"), std::nullopt);
    // Compares addresses, not words: "ant" also stands in row 0, so equal text would not prove
    // that the right row was found.
    EXPECT_EQ(words.modelAt(IndexPath::make(2)), &words.models()[2]);
    EXPECT_EQ(words.modelAt(IndexPath::make(3)), nullptr);
}

} // namespace
} // namespace pellwyn
