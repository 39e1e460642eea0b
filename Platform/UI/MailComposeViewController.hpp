// The mail composer as a desktop offers it: the message goes to the desktop's mail program as a mailto
// link, and the delegate hears the result (and dismisses the screen).
#pragma once

#include "Platform/Core/UrlOpener.hpp"
#include "Platform/UI/SystemPanelController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class MailComposeViewController;

enum class MailComposeResult { cancelled, saved, sent, failed };

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    // Whatever the result, the delegate dismisses the composer.
    virtual void mailComposeControllerDidFinish(MailComposeViewController& controller,
                                                MailComposeResult result,
                                                const std::optional<std::string>& error) = 0;
};

class MailComposeViewController : public SystemPanelController {
public:
    // Whether the desktop has a mail program to hand messages to.
    static bool canSendMail(const platform::UrlOpener& opener);

    explicit MailComposeViewController(std::shared_ptr<platform::UrlOpener> opener);

    void setToRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
    const std::vector<std::string>& toRecipients() const { return recipients_; }
    void setSubject(std::string subject) { subject_ = std::move(subject); }
    // HTML bodies go as their text; the mail program shows them as they are.
    void setMessageBody(std::string body, bool isHtml = false);
    // Held weakly; without one the composer dismisses itself.
    void setMailComposeDelegate(std::weak_ptr<MailComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The link handed to the mail program: each part percent-encoded, so no part can add fields or lines.
    std::string mailtoLink() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void finish(MailComposeResult result, std::optional<std::string> error);

    std::shared_ptr<platform::UrlOpener> opener_;
    std::vector<std::string> recipients_;
    std::string subject_;
    std::string body_;
    std::weak_ptr<MailComposeViewControllerDelegate> delegate_;
    bool handedOver_ = false;
};

} // namespace ui
