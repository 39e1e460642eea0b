// The first-run consent screen: a full-screen picture under the consent alert. The legal pages open in the
// in-app browser and bring the alert back when it closes; only "continue" leaves, by storing agreement.
#pragma once

#include "Platform/UI/WebViewController.hpp"
#include "Sources/Common/Controller/BaseViewController.hpp"
#include "Sources/Scenes/Consent/ConsentAlert.hpp"
#include "Sources/Scenes/Consent/ConsentServices.hpp"

#include <memory>

namespace pellwyn {

class ConsentScene : public BaseViewController, public ui::WebViewControllerDelegate {
public:
    explicit ConsentScene(ConsentServices services = ConsentServices::fromWorld());

    // The alert on screen, or the last one shown.
    std::shared_ptr<ui::AlertController> consentAlert() const { return alert_.lock(); }

    // The browser closed: the alert comes back.
    void webViewControllerDidFinish(ui::WebViewController& controller) override;

protected:
    void viewDidLoad() override;
    void viewDidFirstAppear(bool animated) override;

private:
    void presentConsentAlert();
    void handle(const alerts::ConsentResult& result);
    void agree();

    ConsentServices services_;
    std::weak_ptr<ui::AlertController> alert_;
};

} // namespace pellwyn
