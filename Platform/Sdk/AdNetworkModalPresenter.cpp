/*
 * Ties each playback to its modal screen, so that dismiss() can find the screen from the playback
 * alone. The map shares ownership of both from present() to dismiss(). Ask canPresent() first:
 * present() does not check `from` for null.
 */
#include "Platform/Sdk/AdNetworkModalPresenter.hpp"

#include "Platform/UI/Window.hpp"

namespace sdk {

std::shared_ptr<ui::ViewController>
AdNetworkModalPresenter::topmost(const std::shared_ptr<ui::ViewController>& from) {
    // The screen on top of what `from` presents is the one whose view is in the window.
    auto presenter = from;
    while (auto above = presenter->presentedViewController()) {
        // A screen on its way out cannot carry the ad, so the one beneath it is used.
        if (above->isBeingDismissed()) {
            break;
        }
        presenter = above;
    }
    return presenter;
}

bool AdNetworkModalPresenter::canPresent(const std::shared_ptr<ui::ViewController>& from) const {
    if (!from) {
        return false;
    }
    auto view = topmost(from)->viewIfLoaded();
    return view && view->window();
}

void AdNetworkModalPresenter::present(const std::shared_ptr<AdNetworkPlayback>& playback,
                                      const std::shared_ptr<ui::ViewController>& from) {
    auto screen = std::make_shared<AdNetworkAdViewController>(playback);
    screens_[playback] = screen;
    topmost(from)->present(screen, true);
}

void AdNetworkModalPresenter::dismiss(const std::shared_ptr<AdNetworkPlayback>& playback) {
    auto found = screens_.find(playback);
    if (found == screens_.end()) {
        return;
    }
    // The copy keeps the screen alive after its map entry is erased; dismissing a playback twice
    // is harmless, as the second call finds nothing.
    auto screen = found->second;
    screens_.erase(found);
    screen->dismiss(true);
}

std::shared_ptr<AdNetworkAdViewController>
AdNetworkModalPresenter::screen(const std::shared_ptr<AdNetworkPlayback>& playback) const {
    auto found = screens_.find(playback);
    return found == screens_.end() ? nullptr : found->second;
}

} // namespace sdk
