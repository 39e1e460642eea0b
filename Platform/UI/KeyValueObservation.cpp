/*
 * Answers whether a token can still report, from its weak references.
 */
#include "Platform/UI/KeyValueObservation.hpp"

#include "Platform/UI/View.hpp"

namespace ui {

bool KeyValueObservation::isActive() const {
    return entry_ && !entry_->view.expired() && !entry_->observerGone();
}

} // namespace ui
