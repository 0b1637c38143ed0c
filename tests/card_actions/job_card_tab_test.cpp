// The business home's Job Card tab of the employee and shop roles: its job-card cards, whose
// WhatsApp button goes out through the gateway and whose PDF opens inside the tab when wide.

#include "app/screens/home/job_card_cards_tab.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "tests/card_actions/card_actions_test_support.h"
#include "tests/support/screenshot.h"

using namespace card_actions_test;

namespace {

using JobCardTabTest = CardActionTest;

// Makes a job whose PDF address is passed in, because it has to point at the fake server of the
// running test.
GarageShopCustomerEmployeeReminderJobCardListData demoJob(const QString& pdfUrl)
{
    GarageShopCustomerEmployeeReminderJobCardListData job;
    job.id = 7;
    job.jobCardNumber = QStringLiteral("JC-1007");
    job.status = QStringLiteral("In Process");
    job.invoiceUrl = pdfUrl;
    // The customer is optional and starts empty, so it must be given a value before the arrow
    // accesses below.
    job.shopcustomer = GarageShopCustomerEmployeeReminderJobCardListDataShopcustomer{};
    job.shopcustomer->username = QStringLiteral("Anil Sharma");
    job.shopcustomer->countryCode = QStringLiteral("+91");
    job.shopcustomer->phoneno = QStringLiteral("9812345670");
    return job;
}

TEST_F(JobCardTabTest, OnlyTheOtherBusinessRolesGetTheCards)
{
    QWidget parent;
    // Null comes back when either the role or the tab title does not fit: two calls vary the role
    // and one the title. The last call, where both fit, shows that null is not the answer to
    // everything.
    EXPECT_EQ(JobCardCardsTab::buildFor(QStringLiteral("Job Card"), true, RoleShell::Garage, &parent), nullptr);
    EXPECT_EQ(JobCardCardsTab::buildFor(QStringLiteral("Reminder"), true, RoleShell::Shop, &parent), nullptr);
    EXPECT_EQ(JobCardCardsTab::buildFor(QStringLiteral("Job Card"), true, RoleShell::Customer, &parent), nullptr);
    EXPECT_NE(JobCardCardsTab::buildFor(QStringLiteral("Job Card"), true, RoleShell::ShopEmployee, &parent), nullptr);
}

TEST_F(JobCardTabTest, TheCardsButtonsRunTheCardActions)
{
    storeProfile("profile_1");
    // The gateway reports ready, so the WhatsApp button sends straight away and no option dialog
    // stops the tap.
    gateway.reply("GET", "status/brontivex_profile_1", FakeReply::json(R"({"ready":true})"));
    gateway.reply("POST", "send", FakeReply::json(R"({"success":true})"));
    server.reply("POST", "direct_whatsapp_send_message", FakeReply::json(R"({"success":1,"send_wp_messge":"JC-1007 is in process"})"));
    // The body is just a PDF header line. The test therefore waits below for the viewer to leave
    // its Loading state and does not ask how the loading ended.
    server.reply("GET", "jobcard_pdf/7/invoice.pdf", FakeReply::text("%PDF-1.4\n", "application/pdf"));
    openWindow(1280);
    auto* home = GarageEmpHomeController::findOrCreate();
    QWidget* tab = JobCardCardsTab::buildFor(QStringLiteral("Job Card"), true, RoleShell::GarageEmployee, host->navigator->currentPage());
    ASSERT_NE(tab, nullptr);
    tab->setGeometry(host->navigator->currentPage()->rect());
    tab->show();
    // The rows are set after the tab is shown, so the card has to appear through the tab's own
    // update. Events are processed before the card is looked up.
    home->jobs.rows.set({demoJob(server.url(QStringLiteral("jobcard_pdf/7/invoice.pdf")))});
    QCoreApplication::processEvents();
    auto* card = tab->findChild<HomeJobsheetCard*>();
    ASSERT_NE(card, nullptr);
    // Requests still running from the setup must end before the list is cleared, or they could mix
    // with those of the buttons.
    waitUntil([] { return ApiHelper::requestsInFlight() == 0; });
    server.clearRequests();

    finish(card->listCard()->_handleWhatsApp());
    ASSERT_EQ(gateway.requestsTo("/api/send").size(), 1u);
    EXPECT_EQ(gateway.requestsTo("/api/send")[0].json()["to"], "919812345670");
    EXPECT_EQ(server.requestsTo("/api/direct_whatsapp_send_message")[0].json()["status"], "In Process");

    finish(card->listCard()->_handlePdfView());
    // The viewer is looked up below the tab, which shows that it opened inside it and not as a
    // page of its own.
    auto* viewer = tab->findChild<PDFViewerScreen*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->props().embedded);
    waitUntil([&] { return viewer->loadState() != QLatin1String("Loading"); });
    saveScreenshot(host.get(), QStringLiteral("card_actions/job_card_tab_pdf_1280"));
    // Closing may leave the viewer to a deferred delete, so pending deletes are flushed before the
    // test checks that it is gone.
    click("pdfViewerClose");
    flushDeletes();
    EXPECT_EQ(tab->findChild<PDFViewerScreen*>(), nullptr);
    EXPECT_TRUE(card->isVisible());
}

} // namespace
