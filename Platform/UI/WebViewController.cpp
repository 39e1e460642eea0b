/*
 * Hands a URL to an opener on the first appearance and shows the outcome on a panel. On success
 * the screen dismisses itself once it has appeared; on failure it stays, offering a Done button.
 * Both paths end in `finish`, which tells the delegate after the dismissal.
 */
#include "Platform/UI/WebViewController.hpp"

#include "Platform/Core/Diagnostics.hpp"
#include "Platform/UI/Button.hpp"

namespace ui {

WebViewController::WebViewController(platform::Url url, std::shared_ptr<platform::UrlOpener> opener)
    : url_(std::move(url)), opener_(std::move(opener)) {}

void WebViewController::viewWillAppear(bool animated) {
    SystemPanelController::viewWillAppear(animated);
    // A screen can appear again, so this keeps the page from being opened twice.
    if (tried_) {
        return;
    }
    tried_ = true;
    // A null opener counts as a failure to open.
    opened_ = opener_ && opener_->open(url_.absoluteString());
    const std::string place = url_.host().value_or(url_.absoluteString());
    if (opened_) {
        setPanelTitle("Opened in your browser");
        setPanelMessage(place);
        return;
    }
    platform::Diagnostics::report("cannot open page", url_.absoluteString());
    setPanelTitle("Cannot open the page");
    setPanelMessage(url_.absoluteString());
    // Weak, because this screen's own button holds the handler and a strong capture would form a
    // cycle.
    std::weak_ptr<ViewController> weak = weak_from_this();
    setButtons({{"Done", AlertActionStyle::cancel, true, true, [weak] {
                     if (auto self = std::static_pointer_cast<WebViewController>(weak.lock())) {
                         self->finish();
                     }
                 }}});
    if (tint_ && !buttons().empty()) {
        buttons().front()->setBackgroundColor(*tint_);
    }
}

void WebViewController::viewDidAppear(bool animated) {
    SystemPanelController::viewDidAppear(animated);
    // The page is in the browser now: this screen has done its part.
    if (opened_) {
        finish();
    }
}

void WebViewController::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    // The completion's strong reference keeps this screen alive until the delegate has been told.
    auto self = std::static_pointer_cast<WebViewController>(shared_from_this());
    dismiss(true, [self] {
        if (auto delegate = self->delegate_.lock()) {
            delegate->webViewControllerDidFinish(*self);
        }
    });
}

} // namespace ui
