// The Contact Us page offscreen: its blocks and form at both widths, the failed-check
// feedback, what a send does to the page, and the contact taps through a recording launcher.

#include "app/core/country/country_list.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/contactus/contact_us_page.h"
#include "app/widget/screen/contactus/controller/contact_us_controller.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/launcher/recording_launcher.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <nlohmann/json.hpp>

using namespace bx::test;
using namespace feature_test;
using nlohmann::ordered_json;

namespace {

// Both sizes are 800 high, so whatever changes between them comes from the width alone.
const QSize kDesktop(1280, 800);
const QSize kNarrow(390, 800);

// Builds a contact_us reply. The helpline packs two numbers into one comma-separated string, and
// its WhatsApp number has no country code while the manager's number has one.
std::string standinLikeReply(bool withManagerPhone = true)
{
    ordered_json manager{{"Name", "Kavita Rao"}};
    // Without a phone the key is left out of the object altogether, not sent as an empty string.
    if (withManagerPhone)
        manager["Contact Phone"] = "+91 91234 56789";
    return ordered_json{{"office_helpline",
                         {{"Contact Phone", "020 4000 1000, 020 4000 2000"}, {"Whatsapp No", "98765 43210"}, {"Opening Hours", "Mon - Sat 9:30 AM - 6:30 PM"}}},
                        {"relationship_manager", manager},
                        {"user", {{"name", "Ravi Kumar"}, {"phoneno", "+919876543210"}, {"email", "ravi@kumarauto.example"}}}}
        .dump();
}

class ContactUsPageTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // A controller left registered by another test would be found again by bx::find, with its
        // old data, so each test starts from an empty registry.
        bx::Registry::instance().reset();
        signIn("tok-1");
        server.reply("POST", "getprofile", FakeReply::json(fixtureText("get_profile.json")));
    }
    void TearDown() override
    {
        // The host and its pages go first, while their controllers are still registered. The
        // second flush clears what the registry reset itself leaves to be deleted, before the base
        // fixture is taken down.
        host.reset();
        flushDeletes();
        bx::Registry::instance().reset();
        flushDeletes();
        ApiTest::TearDown();
    }

    // Opens the page and returns once its data is in. The reply is set before the page is pushed,
    // so a request sent during construction already finds it. The checks are EXPECT because a
    // googletest ASSERT cannot be used in a function that returns a value.
    ContactUsPage* openPage(QSize size, const std::string& reply = standinLikeReply())
    {
        server.reply("POST", "contact_us", FakeReply::json(reply));
        host = std::make_unique<ScreenHost>(size);
        // A plain page underneath gives the contact page something to return to when it closes
        // after a send.
        host->push([] { return new QWidget; }, QStringLiteral("/garage"));
        host->push([] { return new ContactUsPage(false); }, QStringLiteral("/contactus"));
        auto* page = qobject_cast<ContactUsPage*>(host->navigator->currentPage());
        if (!page)
            page = host->navigator->currentPage()->findChild<ContactUsPage*>();
        EXPECT_NE(page, nullptr);
        auto* c = bx::find<ContactUsController>();
        // The selected country is waited for separately from the contact data, so a test never
        // types into a form that is still being filled.
        EXPECT_TRUE(waitUntil([&] { return c->contactUsData.peek().has_value() && !c->isLoading.peek() && c->selectedCountry.peek(); }));
        clock.clock.advance(10);
        QCoreApplication::processEvents();
        return page;
    }
    // A row that is not visible gives an empty list, so the caller's size check fails instead of a
    // null pointer being read.
    QList<TapLabel*> lines(const char* row) const
    {
        QWidget* r = host->visible(QString::fromLatin1(row));
        return r ? r->findChildren<TapLabel*>(QStringLiteral("helplineLine")) : QList<TapLabel*>();
    }

    std::unique_ptr<ScreenHost> host;
};

} // namespace

TEST_F(ContactUsPageTest, TheBlocksAndTheFormAtBothWidths)
{
    ContactUsPage* page = openPage(kDesktop);
    auto* c = page->controller();
    EXPECT_EQ(c, bx::find<ContactUsController>()); // the one the More screen shares
    EXPECT_NE(host->visible("relationshipManager"), nullptr);
    EXPECT_NE(host->visible("officeHelpline"), nullptr);
    // The reply's user has +919876543210; the field holds the ten digits without +91.
    EXPECT_EQ(c->mobileController->text(), "9876543210");
    EXPECT_TRUE(c->mobileValid.peek());
    // This name is not in the contact_us reply, whose user is Ravi Kumar, so it must reach the
    // form from elsewhere.
    EXPECT_EQ(c->businessNameController->text(), "Ravi Motors");
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/contact_us_1280").size() > 0);
    // The open page is resized, not opened again, so the layout has to change on a live page.
    host->resize(kNarrow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(host.get(), "info_pages/contact_us_390").size() > 0);
}

TEST_F(ContactUsPageTest, AnOpenPageUsesTheRegisteredController)
{
    server.reply("POST", "contact_us", FakeReply::json(standinLikeReply()));
    auto* registered = bx::put(new ContactUsController);
    // No page exists yet, so the data arriving here shows that the controller fetches by itself
    // once registered. That is the one request counted at the end.
    ASSERT_TRUE(waitUntil([&] { return registered->contactUsData.peek().has_value(); }));
    host = std::make_unique<ScreenHost>(kDesktop);
    host->push([] { return new ContactUsPage(true); });
    auto* page = qobject_cast<ContactUsPage*>(host->navigator->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->controller(), registered);
    EXPECT_EQ(server.requestsTo("contact_us").size(), 1u); // the page starts no fetch
}

TEST_F(ContactUsPageTest, AnInvalidEmailShakesAndFocusesTheEmailInput)
{
    ToastRecorder toasts;
    ContactUsPage* page = openPage(kDesktop);
    auto* c = page->controller();
    // The address has no domain. The message is filled in so that an empty message cannot be what
    // stops the send.
    c->emailController->setText(QStringLiteral("ravi@"));
    c->messageController->setText(QStringLiteral("Hello"));
    // Started detached because the test has to keep moving the clock while the send is under way.
    bx::startDetached(page->sendMessage(), QStringLiteral("send"));
    // 20 steps of 50 ms make one second of test time, with events handled after each step so that
    // the animation and the focus change get their turns.
    for (int i = 0; i < 20; ++i) {
        clock.clock.advance(50);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(toasts.toasts.empty());
    EXPECT_FALSE(host->toast().has_value());
    auto* email = host->visible<BorderTextField>("emailField");
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->look(), BorderTextField::Look::Error);
    EXPECT_TRUE(email->input()->hasFocus());
    EXPECT_TRUE(server.requestsTo("contact_us_store").empty());
}

TEST_F(ContactUsPageTest, ASendClosesTheNarrowPageAndKeepsTheWideOne)
{
    server.reply("POST", "contact_us_store", FakeReply::json(R"({"status":1,"message":"Message sent successfully"})"));
    for (const QSize size : {kDesktop, kNarrow}) {
        SCOPED_TRACE(size.width());
        // Same order as in TearDown. Without the reset the second round would find the first
        // round's controller, already loaded, and the wait in openPage would prove nothing.
        host.reset();
        bx::Registry::instance().reset();
        flushDeletes();
        ContactUsPage* page = openPage(size);
        // QPointer turns null when the page is deleted, so it can be tested after the flush where
        // a raw pointer would dangle.
        const QPointer<ContactUsPage> watched(page);
        page->controller()->messageController->setText(QStringLiteral("The Invoice Is Blank"));
        run(page->sendMessage());
        clock.clock.advance(400);
        QCoreApplication::processEvents();
        flushDeletes();
        // A deleted page ends the test at the first operand. The ancestor check covers a page held
        // inside a wrapper widget.
        const bool stillShown = watched && host->navigator->currentPage() && (host->navigator->currentPage() == watched.data()
                                                                                  || host->navigator->currentPage()->isAncestorOf(watched));
        EXPECT_EQ(stillShown, size == kDesktop);
    }
}

TEST_F(ContactUsPageTest, ContactTapsGoThroughTheLauncher)
{
    bx::RecordingLauncher launcher;
    openPage(kDesktop);
    const auto phones = lines("helplinePhoneRow");
    ASSERT_EQ(phones.size(), 2); // one target per number
    phones[0]->tap();
    phones[1]->tap();
    const auto whatsApp = lines("helplineWhatsAppRow");
    ASSERT_EQ(whatsApp.size(), 1);
    // The reply's 98765 43210 is shown with +91 in front.
    EXPECT_EQ(whatsApp[0]->text(), "+91 98765 43210");
    whatsApp[0]->tap();
    host->visible<TapLabel>("managerWhatsApp")->tap();
    host->visible<TapLabel>("managerPhone")->tap();
    ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 5; }));
    QStringList opened;
    for (const QUrl& url : launcher.opened)
        opened << url.toString();
    // The URLs come in tap order. Helpline numbers lose their spaces, WhatsApp links keep digits
    // only (+91 98765 43210 becomes 919876543210), and the manager's tel link keeps the number as
    // it was sent.
    EXPECT_EQ(opened, (QStringList{"tel:02040001000", "tel:02040002000", "https://wa.me/919876543210", "https://wa.me/919123456789",
                                   "tel:+91 91234 56789"}));
}

TEST_F(ContactUsPageTest, AManagerWithoutPhoneDialsTheSupportNumber)
{
    bx::RecordingLauncher launcher;
    openPage(kNarrow, standinLikeReply(false));
    host->visible<TapLabel>("managerPhone")->tap();
    ASSERT_TRUE(waitUntil([&] { return launcher.opened.size() == 1; }));
    EXPECT_EQ(launcher.opened[0].toString(), QStringLiteral("tel:") + ContactUsController::supportHelplineNumber());
}
