/*
 * Checks a view that hosts a layer and arranges it on every layout pass. The view takes its first
 * frame from the layer, then sizes and centres the layer according to two flags, and finally hands
 * itself to an optional callback. The tests change the flags or the callback, resize the view,
 * force a layout and read the layer's geometry.
 */
#include "Utils/UtilsCore/Sources/LayerWrapperView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellwyn {
namespace {

using ui::Rect;

TEST(LayerWrapperViewTests, StartsWithTheLayersFrameHostsItAndTakesNoTouches) {
    auto layer = ui::Layer::make();
    layer->setFrame(Rect::make(10, 10, 50, 20));
    auto view = std::make_shared<LayerWrapperView<ui::Layer>>(layer, true, true);
    EXPECT_EQ(view->frame(), Rect::make(10, 10, 50, 20));
    EXPECT_EQ(view->wrapped(), layer);
    EXPECT_EQ(layer->superlayer(), &view->layer());
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_FALSE(view->onLayout);

    // Without arguments the view makes its own layer, and both flags start switched on.
    auto plain = std::make_shared<LayerWrapperView<ui::Layer>>();
    EXPECT_TRUE(plain->filles);
    EXPECT_TRUE(plain->centers);
    ASSERT_TRUE(plain->wrapped());
    EXPECT_EQ(plain->wrapped()->superlayer(), &plain->layer());
}

TEST(LayerWrapperViewTests, EachLayoutPassFillsCentresAndThenCallsBack) {
    const struct {
        std::string name;
        bool filles;
        bool centers;
        // Expressed in the view's own coordinates, so the view's origin of (30, 30) does not show
        // up. Centring alone keeps 50 by 20 and gives x = (200-50)/2 = 75 and y = (100-20)/2 = 40.
        Rect layerFrame;
    } cases[] = {
        {"fills and centres", true, true, Rect::make(0, 0, 200, 100)},
        {"fills only", true, false, Rect::make(0, 0, 200, 100)},
        {"centres only, keeping its size", false, true, Rect::make(75, 40, 50, 20)},
        {"neither: left where it is", false, false, Rect::make(10, 10, 50, 20)},
    };
    for (const auto& c : cases) {
        auto layer = ui::Layer::make();
        layer->setFrame(Rect::make(10, 10, 50, 20));
        auto view = std::make_shared<LayerWrapperView<ui::Layer>>(layer, true, true);
        view->filles = c.filles;
        view->centers = c.centers;
        std::vector<Rect> seen;
        // Records the frame as the callback sees it, which reveals whether the flags were applied
        // before or after the call.
        view->onLayout = [&seen](LayerWrapperView<ui::Layer>& v) { seen.push_back(v.wrapped()->frame()); };
        EXPECT_TRUE(seen.empty()) << c.name;

        view->setFrame(Rect::make(30, 30, 200, 100));
        view->layoutIfNeeded();
        EXPECT_EQ(layer->frame(), c.layerFrame) << c.name;
        // The callback runs last, after the flags did their work.
        EXPECT_EQ(seen, std::vector<Rect>{c.layerFrame}) << c.name;
    }
}

TEST(LayerWrapperViewTests, TheCallbackMayMoveTheLayerFurther) {
    auto view = std::make_shared<LayerWrapperView<ui::Layer>>(ui::Layer::make(), true, true);
    view->onLayout = [](LayerWrapperView<ui::Layer>& v) { v.wrapped()->setPosition({5, 6}); };
    view->setFrame(Rect::make(0, 0, 40, 40));
    view->layoutIfNeeded();
    EXPECT_EQ(view->wrapped()->position(), (ui::Point{5, 6}));
    // Moving the layer leaves the size from the fill at 40 by 40, and nothing re-centres it after
    // the callback.
    EXPECT_EQ(view->wrapped()->bounds().size, (ui::Size{40, 40}));
}

} // namespace
} // namespace pellwyn
