/*
 * Turns an optional file path into an animation view, loaded through the shared cache, or into an
 * empty view when there is no path.
 */
#include "Sources/Common/Extensions/External/VectorAnimationViewFactory.hpp"

#include "Platform/UI/VectorAnimationCache.hpp"
#include "Utils/UtilsCore/Sources/SoftAssert.hpp"

namespace pellwyn {

std::shared_ptr<ui::VectorAnimationView>
makeVectorAnimationView(const std::optional<std::filesystem::path>& url,
                        ui::VectorAnimationLoopMode loopMode) {
    if (!url) {
        softAssertionFailure("invalid animation content url");
        // The fallback keeps its default loop mode; loopMode is not applied.
        return std::make_shared<ui::VectorAnimationView>();
    }
    auto view = ui::VectorAnimationView::fromFile(*url, ui::VectorAnimationCache::shared());
    view->setLoopMode(loopMode);
    return view;
}

} // namespace pellwyn
