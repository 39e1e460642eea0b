/*
 * Builds the endlessly turning view that a stage puts on a host.
 */
#include "Tests/Support/Platform/RecordingStage.hpp"

#include "Platform/UI/LayerAnimation.hpp"

namespace ui::testing {

std::shared_ptr<View> RecordingStage::addSpinner(View& host) {
    auto spinner = std::make_shared<View>(Rect::make(20, 20, 40, 40));
    // Repeating forever, the animation gives the window work at every later frame.
    spinner->layer().addAnimation(BasicAnimation{"transform.rotation", 0.0, 1.0, {1.0, 0, repeatForever}});
    host.addSubview(spinner);
    return spinner;
}

} // namespace ui::testing
