// The in-app browser as a desktop offers it: the page opens in the desktop's browser, then the screen closes
// by itself and tells its delegate it has finished. A page that cannot open says so and waits for Done.
#pragma once

#include "Platform/Core/Url.hpp"
#include "Platform/Core/UrlOpener.hpp"
#include "Platform/UI/SystemPanelController.hpp"

#include <memory>
#include <optional>

namespace ui {

class WebViewController;

class WebViewControllerDelegate {
public:
    virtual ~WebViewControllerDelegate() = default;
    // The screen has closed.
    virtual void webViewControllerDidFinish(WebViewController& controller) = 0;
};

class WebViewController : public SystemPanelController {
public:
    WebViewController(platform::Url url, std::shared_ptr<platform::UrlOpener> opener);

    const platform::Url& url() const { return url_; }
    // The colour of the screen's controls (its button).
    std::optional<Color> preferredControlTintColor() const { return tint_; }
    void setPreferredControlTintColor(std::optional<Color> color) { tint_ = color; }
    // Held weakly.
    void setDelegate(std::weak_ptr<WebViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whether the desktop took the page.
    bool didOpen() const { return opened_; }

protected:
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void finish();

    platform::Url url_;
    std::shared_ptr<platform::UrlOpener> opener_;
    std::optional<Color> tint_;
    std::weak_ptr<WebViewControllerDelegate> delegate_;
    bool tried_ = false;
    bool opened_ = false;
    bool finished_ = false;
};

} // namespace ui
