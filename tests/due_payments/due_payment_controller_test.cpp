// The due-payment controller against the fake server: it mirrors the shared due list (one
// silent page 1 at the start, none when the shared list has loaded), loads only when asked to
// or when something changed, pages on, filters by preset, keeps one payment form open, and
// exports inside the program with the session as a header.

#include "tests/due_payments/due_payments_support.h"

#include "app/utils/helper/print_service.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "platform/state/async.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

using namespace due_payments_test;

namespace due_controller_test {

// Stands in for the print service while it lives. setInstance(this) hands back the service it
// replaced, and the destructor puts that one back, so two of these must be destroyed in the
// reverse order of their making or a dead one stays installed.
class RecordingPrintService final : public PrintService {
public:
    RecordingPrintService() : m_previous(PrintService::setInstance(this)) {}
    ~RecordingPrintService() override { PrintService::setInstance(m_previous); }
    // The co_return makes this a coroutine without any wait in it. A QCoro task starts running at
    // the call, so the job is recorded by the time the caller gets the task.
    QCoro::Task<> printPdf(QByteArray bytes, QString jobName) override
    {
        jobs.push_back({bytes, jobName});
        co_return;
    }
    std::vector<std::pair<QByteArray, QString>> jobs;

private:
    PrintService* m_previous;
};

// Callbacks of the controller under test write into this fixture, so a test can tell a load from a
// refresh and an error text from a shown message.
class DueControllerTest : public DuePaymentsTest {
protected:
    // Registers a controller under the list tag and waits for the requests it starts by itself, so
    // the silent first load is over on return. Each callback captures the fixture, which therefore
    // has to outlive the controller's last call to them. The load and refresh callbacks return a
    // finished task because the controller expects a task back.
    DuePaymentController* make()
    {
        auto* c = bx::put(new DuePaymentController({.onError = [this](const QString& e) { errors << e; },
                                                    .onErrorMessage = [this](const QString& m, QWidget*) { messages << m; },
                                                    .onLoadSuccess =
                                                        [this] {
                                                            ++loads;
                                                            return bx::finishedTask();
                                                        },
                                                    .onRefreshSuccess =
                                                        [this] {
                                                            ++refreshes;
                                                            return bx::finishedTask();
                                                        }}),
                          DuePaymentController::kListTag);
        // An EXPECT and not an ASSERT: gtest's ASSERT macros return without a value, which a
        // function returning a pointer can't do. A timeout is reported and the test goes on.
        EXPECT_TRUE(waitForReplies());
        return c;
    }
    // The lists and counters are not reset between controllers, so a test that calls make() twice
    // adds to the same numbers.
    QStringList errors, messages;
    int loads = 0, refreshes = 0;
};

// The request count runs through the whole test: 1 for the first load, still 1 after the unforced
// fetch, 2 for the search, 3 for the forced refresh and 4 for page 2. An extra or missing request
// at any step shows in the final 4.
TEST_F(DueControllerTest, TheFirstLoadIsOneSilentPageOneAndAnUnforcedLoadWithRowsSendsNothing)
{
    auto* c = make();
    ASSERT_EQ(sent("garage_shop_jobcard_due_payment_list"), 1u);
    const auto first = body("garage_shop_jobcard_due_payment_list", 0);
    EXPECT_EQ(first["page"], 1);
    EXPECT_FALSE(first.contains("search"));
    EXPECT_FALSE(first.contains("start_date"));
    EXPECT_FALSE(first.contains("end_date"));
    EXPECT_FALSE(c->isLoading.peek()) << "silent";
    ASSERT_EQ(c->duePaymentList.peek().size(), 10);
    EXPECT_TRUE(c->hasMore.peek());

    run(c->fetchDuePaymentList());
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 1u) << "rows shown, nothing asked: no request";
    // The 1 is the silent first load from make(), which does report its success; the skipped fetch
    // adds nothing to it.
    EXPECT_EQ(loads, 1) << "and no callback";

    run(c->fetchDuePaymentList({.query = QStringLiteral("abc")}));
    EXPECT_EQ(lastBody("garage_shop_jobcard_due_payment_list")["search"], "abc");
    // The forced fetch gives no query, and the "abc" of the fetch before must not leak into its
    // body. notifySuccessRefresh is what makes the refresh counter move here.
    run(c->fetchDuePaymentList({.forceRefresh = true, .notifySuccessRefresh = true}));
    EXPECT_FALSE(lastBody("garage_shop_jobcard_due_payment_list").contains("search"));
    EXPECT_EQ(refreshes, 1);

    // The next page once, appended.
    run(c->loadMore(QString()));
    EXPECT_EQ(lastBody("garage_shop_jobcard_due_payment_list")["page"], 2);
    // Page 1 gave 10 rows and page 2 adds 2, so 12 proves that the new page was appended and did
    // not replace the first.
    EXPECT_EQ(c->duePaymentList.peek().size(), 12);
    EXPECT_FALSE(c->hasMore.peek());
    EXPECT_EQ(c->currentPage.peek(), 2);
    run(c->loadMore(QString()));
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 4u) << "no page after the last";

    // A second controller over a loaded shared list shows its rows at once.
    bx::remove<DuePaymentController>(DuePaymentController::kListTag, true);
    // The old registration was removed first, so make() puts a new controller under the same tag.
    // The 12 rows can come only from the shared list, since the request count stays at 4.
    auto* again = make();
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), 4u);
    EXPECT_EQ(again->duePaymentList.peek().size(), 12);
}

TEST_F(DueControllerTest, PresetsSendTheirDaysAndTheRouteRefreshForcesPageOne)
{
    // 15 January 2025, noon.
    clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(12, 0)).toMSecsSinceEpoch());
    auto* c = make();
    // The preset works from the clock, so the time is set before this. From 15 January 2025 the
    // last month is 1 to 31 December 2024, which also crosses a year. The call starts its load
    // without handing back a task to run, hence the wait below.
    c->setPresetLastMonth();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(c->selectedDateFilter.peek(), QStringLiteral("Last Month"));
    auto sentBody = lastBody("garage_shop_jobcard_due_payment_list");
    EXPECT_EQ(sentBody["start_date"], "2024-12-01");
    EXPECT_EQ(sentBody["end_date"], "2024-12-31");
    EXPECT_EQ(sentBody["page"], 1);

    // Counted afresh because make() and the preset have each sent a request already.
    const size_t before = sent("garage_shop_jobcard_due_payment_list");
    // The same call sends nothing in the first test, where rows are shown without a date filter.
    // Here rows are shown too, and the filter alone makes it load.
    run(c->fetchDuePaymentList());
    EXPECT_EQ(sent("garage_shop_jobcard_due_payment_list"), before + 1) << "a date filter always loads";

    run(c->clearDateFilter());
    sentBody = lastBody("garage_shop_jobcard_due_payment_list");
    EXPECT_FALSE(sentBody.contains("start_date"));
    EXPECT_EQ(c->selectedDateFilter.peek(), QString());

    // Moves on to page 2 first, so that the fall back to page 1 after the route refresh can be
    // seen.
    run(c->loadMore(QString()));
    ASSERT_EQ(c->currentPage.peek(), 2);
    // The test names just the route here and not the controller, so this works only while the
    // controller is reachable under "/duepaymentlist".
    run(ReportForceRefreshHelper::refreshByRoute(QStringLiteral("/duepaymentlist")));
    EXPECT_EQ(lastBody("garage_shop_jobcard_due_payment_list")["page"], 1);
    EXPECT_EQ(c->currentPage.peek(), 1);
}

TEST_F(DueControllerTest, OneFormIsOpenAndOpeningOneKeepsTheDiscountAndNote)
{
    clock.clock.setNow(QDateTime(QDate(2025, 3, 3), QTime(14, 5)).toMSecsSinceEpoch());
    auto* c = make();
    // Every field is filled before the form opens, so that what the opening clears can be told
    // from what it leaves. Amount and account are emptied, discount and note stay, and the payment
    // date becomes the clock's time: 14:05 reads 02:05 PM.
    c->amountController->setText(QStringLiteral("100"));
    c->discountController->setText(QStringLiteral("20"));
    c->noteController->setText(QStringLiteral("n"));
    c->selectedPaymentAccount->set(QStringLiteral("Cash"));
    c->toggleFormVisibility(QStringLiteral("7001"));
    EXPECT_TRUE(c->isFormVisible(QStringLiteral("7001")));
    EXPECT_EQ(c->paymentDateText->peek(), QStringLiteral("03-03-2025 02:05 PM"));
    EXPECT_EQ(c->amountController->text(), QString());
    EXPECT_EQ(c->selectedPaymentAccount->peek(), QString());
    EXPECT_EQ(c->discountController->text(), QStringLiteral("20"));

    c->toggleFormVisibility(QStringLiteral("7002"));
    EXPECT_FALSE(c->isFormVisible(QStringLiteral("7001")));
    EXPECT_FALSE(c->formVisibility.peek().contains(QStringLiteral("7001"))) << "the other form's entry goes";
    EXPECT_EQ(c->noteController->text(), QStringLiteral("n"));

    // A toggle on the open form closes it. Closing clears more than opening does: discount, note
    // and payment date go as well.
    c->toggleFormVisibility(QStringLiteral("7002"));
    EXPECT_FALSE(c->isFormVisible(QStringLiteral("7002")));
    EXPECT_EQ(c->discountController->text(), QString());
    EXPECT_EQ(c->noteController->text(), QString());
    EXPECT_EQ(c->paymentDate->peek(), std::nullopt);
    EXPECT_EQ(c->paymentDateText->peek(), QString());
}

TEST_F(DueControllerTest, TheExportIsFetchedInsideWithTheSessionAndPrintFailuresAreShown)
{
    // Has to exist before the first print below, because its constructor is what puts it in the
    // real service's place.
    RecordingPrintService printer;
    // 15 January 2025: "Last Month" is December 2024.
    clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(12, 0)).toMSecsSinceEpoch());
    auto* c = make();
    using Params = QList<std::pair<QString, QString>>;
    EXPECT_EQ(c->exportParameters(QStringLiteral("pdf")), (Params{{QStringLiteral("format"), QStringLiteral("pdf")}})) << "only the format when nothing filters";
    // Sets the search directly, without a list request, because the export reads its filters from
    // the controller's own state.
    c->searchQuery.set(QStringLiteral("abc"));
    run(c->exportDuePayments(QStringLiteral("excel"), QStringLiteral("download")));
    ASSERT_TRUE(waitForReplies());
    const auto got = server.requestsTo("/api/garage_shop_due_payment_excel_export");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].queryParam("search"), "abc");
    EXPECT_EQ(got[0].queryParam("format"), "excel");
    // Keeps the names in the order they were sent and keeps repeats, so both the order and a
    // doubled "format" can be checked. A map would lose both.
    const auto names = [](const ReceivedRequest& r) {
        std::vector<std::string> out;
        for (const auto& [name, value] : r.query)
            out.push_back(name);
        return out;
    };
    const std::vector<std::string> searchedNames = names(got[0]);
    // Guards the two at() calls below, which would throw on a shorter list.
    ASSERT_GE(searchedNames.size(), 2u);
    EXPECT_EQ(searchedNames.at(0), "search");
    EXPECT_EQ(searchedNames.at(1), "format");
    EXPECT_EQ(std::count(searchedNames.begin(), searchedNames.end(), std::string("format")), 1) << "the format once";
    EXPECT_FALSE(got[0].hasQueryParam("userToken")) << "no token in the address";
    EXPECT_EQ(got[0].header("Authorization"), "Bearer token-1");
    EXPECT_TRUE(launcher.opened.empty()) << "nothing goes to a browser";
    EXPECT_TRUE(messages.isEmpty());

    // The filters go in their own order, not a map's: dates, search, format, then the common ones.
    c->setPresetLastMonth();
    // Lets the list load started by the preset finish before the export is checked.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(c->exportParameters(QStringLiteral("excel")),
              (Params{{QStringLiteral("start_date"), QStringLiteral("2024-12-01")}, {QStringLiteral("end_date"), QStringLiteral("2024-12-31")},
                      {QStringLiteral("search"), QStringLiteral("abc")}, {QStringLiteral("format"), QStringLiteral("excel")}}));
    run(c->exportDuePayments(QStringLiteral("excel"), QStringLiteral("download")));
    ASSERT_TRUE(waitForReplies());
    const auto dated = server.requestsTo("/api/garage_shop_due_payment_excel_export");
    ASSERT_EQ(dated.size(), 2u);
    const std::vector<std::string> sentNames = names(dated[1]);
    ASSERT_GE(sentNames.size(), 4u);
    // Compares the first four names only; whatever follows them is left open. The size check above
    // keeps begin() + 4 inside the list.
    EXPECT_EQ(std::vector<std::string>(sentNames.begin(), sentNames.begin() + 4), (std::vector<std::string>{"start_date", "end_date", "search", "format"}));
    EXPECT_EQ(dated[1].queryParam("start_date"), "2024-12-01");
    EXPECT_FALSE(dated[1].hasQueryParam("userToken"));
    // The parameters in the address leave the saved file's name alone.
    EXPECT_EQ(QFileInfo(ExportHelper::targetPath(QStringLiteral("/tmp/d"), c->exportAddress(QStringLiteral("excel")), QStringLiteral("excel"), QString())).fileName(),
              QStringLiteral("garage_shop_due_payment_excel_export.xlsx"));

    // The action chooses where the file goes: "print" hands it to the recording service, while the
    // "download" exports above added no job.
    run(c->exportDuePayments(QStringLiteral("pdf"), QStringLiteral("print")));
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].second, QStringLiteral("Document"));

    // The pdf print asks the same endpoint as the excel download, so this one failing reply is
    // enough to break it.
    server.reply("GET", "garage_shop_due_payment_excel_export", FakeReply::text("oops", "text/plain", 500));
    run(c->exportDuePayments(QStringLiteral("pdf"), QStringLiteral("print")));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Could not open export: "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Failed to download PDF: 500"))) << messages[0].toStdString();
    EXPECT_EQ(errors.size(), 1);
    // Still the one job from the good print: the body of the failed reply was not passed on to the
    // printer.
    EXPECT_EQ(printer.jobs.size(), 1u);
}

} // namespace due_controller_test
