/*
 * Both points are stored in window coordinates and converted only when asked, through the view
 * given.
 */
#include "Platform/UI/Touch.hpp"

#include "Platform/UI/View.hpp"

namespace ui {

Point Touch::locationIn(const View* view) const {
    return view ? view->convertFrom(location_, nullptr) : location_;
}

Point Touch::previousLocationIn(const View* view) const {
    return view ? view->convertFrom(previous_, nullptr) : previous_;
}

} // namespace ui
