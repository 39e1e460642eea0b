/*
 * Hands a composed message to the desktop's mail program as one link. When the screen first
 * appears, viewDidAppear checks for a mail handler, builds the link from the recipients, subject
 * and body set beforehand, and opens it. Every outcome ends in finish, which tells the delegate or
 * dismisses the screen. Fields set after that first appearance are no longer handed over.
 */
#include "Platform/UI/MailComposeViewController.hpp"

#include "Platform/Core/Diagnostics.hpp"

#include <cctype>

namespace ui {

namespace {

// RFC 3986 unreserved characters pass; everything else (also "@", "," "&", "?", line breaks) is encoded.
std::string percentEncoded(const std::string& text, const std::string& alsoAllowed = {}) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' ||
            alsoAllowed.find(c) != std::string::npos) {
            out += c;
        } else {
            // Each byte becomes two hex digits: "&" is 0x26, so the shift gives 2 and the mask
            // gives 6, written %26.
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

} // namespace

bool MailComposeViewController::canSendMail(const platform::UrlOpener& opener) {
    return opener.hasHandler("mailto");
}

MailComposeViewController::MailComposeViewController(std::shared_ptr<platform::UrlOpener> opener)
    : opener_(std::move(opener)) {}

void MailComposeViewController::viewDidLoad() {
    SystemPanelController::viewDidLoad();
    setPanelTitle("Writing a message");
    setPanelMessage("in your mail program");
}

void MailComposeViewController::setMessageBody(std::string body, bool /*isHtml*/) {
    body_ = std::move(body);
}

// Subject "Hi you" and body "x\ny" give the query ?subject=Hi%20you&body=x%0D%0Ay.
std::string MailComposeViewController::mailtoLink() const {
    std::string link = "mailto:";
    for (std::size_t i = 0; i < recipients_.size(); ++i) {
        if (i > 0) {
            link += ',';
        }
        // The separating comma stays literal, while a comma inside a recipient becomes %2C and
        // cannot split it in two.
        link += percentEncoded(recipients_[i], "@+");
    }
    std::string query;
    if (!subject_.empty()) {
        query += "subject=" + percentEncoded(subject_);
    }
    if (!body_.empty()) {
        // Line breaks in a mail body are CR LF.
        std::string body;
        for (const char c : body_) {
            // Carriage returns already in the text are dropped, so "\r\n" does not grow into
            // "\r\r\n".
            if (c == '\n') {
                body += "\r\n";
            } else if (c != '\r') {
                body += c;
            }
        }
        query += std::string(query.empty() ? "" : "&") + "body=" + percentEncoded(body);
    }
    if (!query.empty()) {
        link += "?" + query;
    }
    return link;
}

void MailComposeViewController::viewDidAppear(bool animated) {
    SystemPanelController::viewDidAppear(animated);
    if (handedOver_) {
        return;
    }
    // Set before the hand-over, so a later appearance does not open a second draft.
    handedOver_ = true;
    if (!opener_ || !canSendMail(*opener_)) {
        platform::Diagnostics::report("cannot send mail", "the desktop has no mail program");
        finish(MailComposeResult::failed, "cannot send mail");
        return;
    }
    if (!opener_->open(mailtoLink())) {
        finish(MailComposeResult::failed, "the mail program did not take the message");
        return;
    }
    // The draft now waits in the mail program, where the player sends it.
    finish(MailComposeResult::saved, std::nullopt);
}

void MailComposeViewController::finish(MailComposeResult result, std::optional<std::string> error) {
    if (auto delegate = delegate_.lock()) {
        delegate->mailComposeControllerDidFinish(*this, result, error);
    } else {
        dismiss(true);
    }
}

} // namespace ui
