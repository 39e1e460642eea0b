/*
 * Checks two screens that pass their content on to other programs: one opens a web page, the other
 * hands over a mail as a mailto link. Both get a recording URL opener, from which the tests read
 * the links. Apart from the table of links, each test that shows a screen presents it on a root
 * controller in a test window, advances time past the panel animation and compares the delegate's
 * record with what is still presented. The browser closes by itself once the page has opened,
 * while the mail delegate dismisses its composer.
 */
#include "Platform/UI/Button.hpp"
#include "Platform/UI/MailComposeViewController.hpp"
#include "Platform/UI/PanelTransition.hpp"
#include "Platform/UI/WebViewController.hpp"
#include "Platform/UI/Window.hpp"
#include "Tests/Support/Platform/CapturedReports.hpp"
#include "Tests/Support/Platform/TestScreen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
namespace {

using testing::TestScreen;

struct Fixture {
    TestScreen screen;
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
    platform::testing::CapturedReports reports;

    Fixture() { screen.window().setRootViewController(root); }
};

// Counts the finish calls and notes whether the browser was still presented at that moment. The
// flag starts as true, so reading false later proves that the callback ran and found the browser
// gone.
class BrowserDelegate : public WebViewControllerDelegate {
public:
    int finished = 0;
    bool wasPresentedWhenTold = true;
    void webViewControllerDidFinish(WebViewController& controller) override {
        ++finished;
        wasPresentedWhenTold = controller.presentingViewController() != nullptr;
    }
};

TEST(WebViewTest, OpensThePageInTheBrowserThenCloses) {
    Fixture f;
    auto delegate = std::make_shared<BrowserDelegate>();
    auto browser =
        std::make_shared<WebViewController>(*platform::Url::parse("https://example.org/pp/"), f.opener);
    browser->setDelegate(delegate);
    f.root->present(browser, true);
    f.screen.advance(PanelTransition::presentDuration);
    EXPECT_EQ(f.opener->opened, std::vector<std::string>{"https://example.org/pp/"});
    // The page has been opened by the end of the present animation, but the delegate hears of it
    // only after the dismissal too.
    EXPECT_EQ(delegate->finished, 0);
    f.screen.advance(PanelTransition::dismissDuration);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_FALSE(delegate->wasPresentedWhenTold);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

TEST(WebViewTest, APageThatCannotOpenWaitsForDone) {
    Fixture f;
    auto delegate = std::make_shared<BrowserDelegate>();
    auto browser =
        std::make_shared<WebViewController>(*platform::Url::parse("ftp://example.org/terms"), f.opener);
    browser->setDelegate(delegate);
    f.root->present(browser, true);
    f.screen.advance(1);
    EXPECT_FALSE(browser->didOpen());
    EXPECT_EQ(f.root->presentedViewController(), browser);
    ASSERT_EQ(f.reports.size(), 1u);
    EXPECT_EQ(f.reports[0].message, "cannot open page");
    const auto& done = *browser->buttons().at(0);
    // Converting to nullptr gives window coordinates, which is what tap expects.
    f.screen.tap(done.convert(done.bounds().center(), nullptr));
    f.screen.advance(1);
    EXPECT_EQ(delegate->finished, 1);
}

// Keeps every result and the last error, and closes the composer from inside the callback. That
// dismissal is what the tests see when they expect nothing to be presented any more.
class MailDelegate : public MailComposeViewControllerDelegate {
public:
    std::vector<MailComposeResult> results;
    std::optional<std::string> error;
    void mailComposeControllerDidFinish(MailComposeViewController& controller, MailComposeResult result,
                                        const std::optional<std::string>& e) override {
        results.push_back(result);
        error = e;
        controller.dismiss(true);
    }
};

// Recipients keep @ and + and are joined by a plain comma, while & and = inside one become %26 and
// %3D, so the text after them stays part of the address. A line feed in the body becomes %0D%0A, é
// becomes its two UTF-8 bytes, and an empty subject or body leaves its field out.
TEST(MailComposerTest, LinksEncodeEveryPartSoNoneCanAddFields) {
    struct Case {
        std::vector<std::string> to;
        std::string subject;
        std::string body;
        std::string link;
    };
    const Case cases[] = {
        {{"support@example.org"}, "", "", "mailto:support@example.org"},
        {{"a@example.org", "b+tag@example.org"},
         "Hi there",
         "",
         "mailto:a@example.org,b+tag@example.org?subject=Hi%20there"},
        {{"x@example.org&cc=evil@example.org"},
         "a?b=c",
         "line 1\nline 2",
         "mailto:x@example.org%26cc%3Devil@example.org?subject=a%3Fb%3Dc&body=line%201%0D%0Aline%202"},
        {{}, "", "é", "mailto:?body=%C3%A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // Building the link needs no opener, so none is given.
        MailComposeViewController composer(nullptr);
        composer.setToRecipients(c.to);
        composer.setSubject(c.subject);
        composer.setMessageBody(c.body);
        EXPECT_EQ(composer.mailtoLink(), c.link);
    }
}

TEST(MailComposerTest, HandsTheMessageToTheMailProgram) {
    Fixture f;
    ASSERT_TRUE(MailComposeViewController::canSendMail(*f.opener));
    auto delegate = std::make_shared<MailDelegate>();
    auto composer = std::make_shared<MailComposeViewController>(f.opener);
    composer->setToRecipients({"support@example.org"});
    composer->setMailComposeDelegate(delegate);
    f.root->present(composer, true);
    f.screen.advance(1);
    EXPECT_EQ(f.opener->opened, std::vector<std::string>{"mailto:support@example.org"});
    EXPECT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::saved});
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

TEST(MailComposerTest, WithoutAMailProgramItCannotSend) {
    Fixture f;
    f.opener->schemesWithoutHandler.insert("mailto");
    EXPECT_FALSE(MailComposeViewController::canSendMail(*f.opener));
    auto delegate = std::make_shared<MailDelegate>();
    auto composer = std::make_shared<MailComposeViewController>(f.opener);
    composer->setMailComposeDelegate(delegate);
    f.root->present(composer, true);
    f.screen.advance(1);
    EXPECT_TRUE(f.opener->opened.empty());
    EXPECT_EQ(delegate->results, std::vector<MailComposeResult>{MailComposeResult::failed});
    // A failure reaches the delegate through the same callback, so the composer is closed in this
    // case too.
    EXPECT_EQ(delegate->error, "cannot send mail");
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

} // namespace
} // namespace ui
