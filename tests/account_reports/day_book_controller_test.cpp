// The day book's controller against the fake server: the first load, the voucher-type, preset,
// range and search filters and the bodies they send, one request for filters changed together,
// the latest filters winning over a load on its way, the export and the PDF download, and the
// delete's refusals and its quiet reload.

#include "app/api/api_config.h"
#include "app/utils/helper/pdf_share_service.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/core/logger_helper.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace day_book_controller {

using namespace bx::test;
using nlohmann::ordered_json;

// The extra fields go in after status and message, so they can replace either; data is written
// last and wins over a "data" key in extra. With no extra the reply carries no total_page.
std::string page(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// Ids run on from firstId, and id and voucher_id are equal in a row: rows(2, 50, "WEEK-") gives
// ids 50 and 51, with the numbers WEEK-50 and WEEK-51. A count of 0 gives an empty array, not
// null.
ordered_json rows(int count, int firstId, const std::string& prefix = "V")
{
    ordered_json out = ordered_json::array();
    for (int i = 0; i < count; ++i)
        out.push_back({{"id", firstId + i}, {"voucher_id", firstId + i}, {"voucher_no", prefix + std::to_string(firstId + i)}, {"voucher_type", "Sales"}});
    return out;
}

const std::string kPdf = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// The share-PDF operation, recording what it was handed.
class RecordingShare : public PdfShareService {
public:
    // Installs itself for its own lifetime and puts the earlier instance back at the end, so one
    // left over from a test can't catch the next test's files. Nested ones must end in reverse
    // order.
    RecordingShare() : m_previous(PdfShareService::setInstance(this)) {}
    ~RecordingShare() override { PdfShareService::setInstance(m_previous); }
    QCoro::Task<bool> sharePdf(QByteArray bytes, QString fileName) override
    {
        // Answers true, so the download under test takes its success path. Nothing is written or
        // shown; a test reads the bytes and the file name from the list.
        shared.push_back({std::move(bytes), std::move(fileName)});
        co_return true;
    }
    std::vector<std::pair<QByteArray, QString>> shared;

private:
    PdfShareService* m_previous;
};

// The application's log lines while it lives.
struct LogLines {
    // The printer holds this object's address, so the object must stay where it was made. The
    // lines member is declared before previous and so exists before the printer is installed and
    // can be called.
    LogLines() : previous(AppLogger::setPrinter([this](const AppLogger::Line& line) { lines << line.text + line.error; })) {}
    // The destructor's body runs before the members go, so the printer is swapped back while lines
    // can still be written to.
    ~LogLines() { AppLogger::setPrinter(previous); }
    QStringList lines;
    AppLogger::Printer previous;
};

// Each test runs on a clock held at 10:00 on 5 March 2025, which is what makes the dates in the
// expected bodies fixed. Time moves only when a test advances the clock, so typing pauses and
// dialog holds cost no real waiting.
class DayBookControllerTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        // Starts from an empty registry, so the controller a test puts under kTag is its own and
        // makes its own first load.
        bx::Registry::instance().reset();
        clock.clock.setNow(QDateTime(QDate(2025, 3, 5), QTime(10, 0)).toMSecsSinceEpoch());
    }
    void TearDown() override
    {
        // The screen goes first, while the controller it may show is still registered. The clock
        // then moves past the dialog launcher's hold, so that it does not reach into the next
        // test, and the deferred deletes are run before the base fixture is taken down.
        host.reset();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Gives the requests received up to now, oldest first. The result does not grow, so the
    // waiting lambdas call this again on each check.
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // Index 0 is the first load made by open(). An index past the end throws from at(), which
    // fails the test instead of reading a missing request.
    ordered_json body(const std::string& endpoint, size_t i) const { return sent(endpoint).at(i).json(); }
    // Returns a controller whose first load is over, so later requests count from 1. It must be
    // the test's first day_book_report traffic, as it waits for exactly one. The checks are EXPECT
    // because gtest's ASSERT can't be used in a function that returns a value.
    DayBookController* open(std::string reply = page(rows(2, 1)))
    {
        // The reply is set before the controller is put, because putting it starts the load. It
        // also stays in force for later loads, until a test sets another.
        server.reply("POST", "day_book_report", FakeReply::json(std::move(reply)));
        auto* c = bx::put(new DayBookController, DayBookController::kTag);
        EXPECT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 1; }));
        EXPECT_TRUE(waitForReplies());
        EXPECT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
        return c;
    }
    // Lets the dialog launcher's hold after a close pass.
    void afterClose()
    {
        // One round is not enough when handling its events starts a further timer: that timer gets
        // its turn in a following round.
        for (int i = 0; i < 4; ++i) {
            clock.clock.advance(AppDialogHelper::kLockReleaseMs);
            QCoreApplication::processEvents();
        }
    }
    // Null until a test needs a screen to find toasts or the progress dialog on. TearDown's reset
    // is harmless when it was never made.
    std::unique_ptr<feature_test::ScreenHost> host;
};

TEST_F(DayBookControllerTest, TheFirstLoadAsksTodayAndAReplyWithoutTotalPageEndsThePaging)
{
    auto* c = open();
    // Comparing the dumped text checks the key order too, and that neither voucher_type nor search
    // is sent for the defaults.
    EXPECT_EQ(body("day_book_report", 0).dump(), R"({"page":1,"start_date":"2025-03-05","end_date":"2025-03-05"})");
    EXPECT_EQ(c->selectedVoucherType.peek(), QStringLiteral("All"));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QStringLiteral("Today"));
    EXPECT_EQ(c->items.peek().size(), 2);
    EXPECT_TRUE(c->dayBookData.peek().has_value());
    EXPECT_FALSE(c->hasMore.peek()) << "no total_page counts as one page";
    // Run to its end, so a request it made would already be counted by the next check.
    run(c->loadMore());
    EXPECT_EQ(sent("day_book_report").size(), 1u) << "no second page is asked";
}

TEST_F(DayBookControllerTest, TheVoucherTypeIsSentAsStoredOnlyWhenItIsNotAll)
{
    auto* c = open();
    struct Step {
        const char* what;
        std::function<QCoro::Task<void>()> act;
        bool sends;
        const char* type; // the voucher_type sent, "" for none
        const char* stored;
    };
    // The steps share one controller, and each starts from the type the step before left. Toggling
    // the current type goes back to All whatever its case, so "sales" clears "Sales". Setting
    // compares exactly: "Credit Note" twice sends once, but "credit note" after it counts as a
    // change.
    const Step steps[] = {
        {"toggle Sales", [c] { return c->toggleVoucherType(QStringLiteral("Sales")); }, true, "Sales", "Sales"},
        {"toggle Sales again", [c] { return c->toggleVoucherType(QStringLiteral("Sales")); }, true, "", "All"},
        {"set Sales", [c] { return c->setVoucherType(QStringLiteral("Sales")); }, true, "Sales", "Sales"},
        {"toggle sales (any case)", [c] { return c->toggleVoucherType(QStringLiteral("sales")); }, true, "", "All"},
        {"set All while All", [c] { return c->setVoucherType(QStringLiteral("All")); }, false, "", "All"},
        {"set Credit Note", [c] { return c->setVoucherType(QStringLiteral("Credit Note")); }, true, "Credit Note", "Credit Note"},
        {"set Credit Note again", [c] { return c->setVoucherType(QStringLiteral("Credit Note")); }, false, "", "Credit Note"},
        {"set credit note (exact compare)", [c] { return c->setVoucherType(QStringLiteral("credit note")); }, true, "credit note", "credit note"},
    };
    for (const Step& step : steps) {
        // Counted afresh for each step, so a step is judged by what it adds and not by the total
        // so far.
        const size_t before = sent("day_book_report").size();
        run(step.act());
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(c->selectedVoucherType.peek(), QString::fromLatin1(step.stored)) << step.what;
        ASSERT_EQ(sent("day_book_report").size(), before + (step.sends ? 1 : 0)) << step.what;
        // With nothing sent, the last request belongs to an earlier step and says nothing about
        // this one.
        if (!step.sends)
            continue;
        const ordered_json sentBody = sent("day_book_report").back().json();
        // An empty type starts with the zero character and takes the else branch. That branch asks
        // for the key itself, since value() with a default would make a missing key look the same
        // as an empty one.
        if (*step.type)
            EXPECT_EQ(sentBody.value("voucher_type", ""), step.type) << step.what;
        else
            EXPECT_FALSE(sentBody.contains("voucher_type")) << step.what;
        EXPECT_EQ(sentBody.value("page", 0), 1) << step.what;
    }
}

TEST_F(DayBookControllerTest, TypingWaitsForAPauseAndBlanksSendNoSearch)
{
    auto* c = open();
    // Each keystroke is followed by 100 ms, less than the 500 ms pause, and restarts the wait.
    // After the last one, "ford " with its trailing space, 100 ms have already passed.
    for (const char* text : {"f", "fo", "for", "ford", "ford "}) {
        c->search(QString::fromLatin1(text));
        clock.clock.advance(100);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(sent("day_book_report").size(), 1u) << "nothing while typing";
    EXPECT_EQ(c->searchText.peek(), QStringLiteral("ford ")) << "the text is stored at once";
    // 100 + 399 = 499 ms since the last keystroke, one short of the pause.
    clock.clock.advance(399);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("day_book_report").size(), 1u) << "not before 500 ms after the last keystroke";
    // The 500th millisecond, at which the second request must go out.
    clock.clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 2; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(body("day_book_report", 1).value("search", ""), "ford") << "trimmed";

    // Blanks differ from the stored text and so still cause a load, but they trim to nothing and
    // the search key is left out.
    c->search(QStringLiteral("   "));
    clock.clock.advance(500);
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 3; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(body("day_book_report", 2).contains("search"));
    EXPECT_EQ(c->searchText.peek(), QStringLiteral("   ")) << "the blanks stay in the box";
    clock.clock.advance(2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("day_book_report").size(), 3u) << "one request per pause";
}

TEST_F(DayBookControllerTest, PresetsRangesAndClearingSendTheirDates)
{
    auto* c = open();
    struct Case {
        const char* what;
        std::function<QCoro::Task<void>()> act;
        const char* start; // "" for none
        const char* end;
        const char* label;
    };
    // Both ends of a range count. Last 7 days is 27 and 28 February plus 1 to 5 March; last 30
    // days is 25 days from 4 February plus 5 in March. This month runs to the 31st, past the
    // clock's today. Today comes after cleared, so that it is a real change and not the filter the
    // controller opened with.
    const Case cases[] = {
        {"yesterday", [c] { return c->setPresetYesterday(); }, "2025-03-04", "2025-03-04", "Yesterday"},
        {"last 7 days", [c] { return c->setPresetLast7Days(); }, "2025-02-27", "2025-03-05", "Last 7 Days"},
        {"last 30 days", [c] { return c->setPresetLast30Days(); }, "2025-02-04", "2025-03-05", "Last 30 Days"},
        {"this month", [c] { return c->setPresetThisMonth(); }, "2025-03-01", "2025-03-31", "This Month"},
        {"last month", [c] { return c->setPresetLastMonth(); }, "2025-02-01", "2025-02-28", "Last Month"},
        {"custom", [c] { return c->setCustomRange(QDate(2025, 3, 5), QDate(2025, 3, 9)); }, "2025-03-05", "2025-03-09", "Custom Range"},
        {"cleared", [c] { return c->clearDateFilter(); }, "", "", ""},
        {"today", [c] { return c->setPresetToday(); }, "2025-03-05", "2025-03-05", "Today"},
    };
    for (const Case& k : cases) {
        const size_t before = sent("day_book_report").size();
        run(k.act());
        ASSERT_TRUE(waitForReplies());
        ASSERT_EQ(sent("day_book_report").size(), before + 1) << k.what;
        const ordered_json b = sent("day_book_report").back().json();
        // For the cleared case both sides are empty here, which a blank start_date would satisfy
        // too; the contains check below is what shows that the key is left out.
        EXPECT_EQ(b.value("start_date", ""), k.start) << k.what;
        EXPECT_EQ(b.value("end_date", ""), k.end) << k.what;
        EXPECT_EQ(b.contains("start_date"), *k.start != 0) << k.what;
        EXPECT_EQ(c->selectedPresetLabel.peek(), QString::fromLatin1(k.label)) << k.what;
    }
}

TEST_F(DayBookControllerTest, ResetAfterATypeSendsOneRequestWithoutDatesOrType)
{
    auto* c = open();
    // Picks a type first, so that both halves of the reset change something and could each ask for
    // a load of their own.
    run(c->setVoucherType(QStringLiteral("Sales")));
    ASSERT_TRUE(waitForReplies());
    const size_t before = sent("day_book_report").size();
    // The filter sheet's Reset, in one event.
    bx::startDetached(c->clearDateFilter(), QStringLiteral("reset range"));
    // Neither call is awaited and no events are processed between them, so both filters change
    // before the event loop runs again and one request can carry both.
    bx::startDetached(c->setVoucherType(QStringLiteral("All")), QStringLiteral("reset type"));
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() > before && ApiHelper::requestsInFlight() == 0; }));
    // Another second on the clock gives a late second request the chance to show itself before the
    // exact count is taken.
    clock.clock.advance(1000);
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitForReplies());
    ASSERT_EQ(sent("day_book_report").size(), before + 1) << "one request";
    // The whole body is compared, so a leftover date, type or search key would fail here.
    EXPECT_EQ(sent("day_book_report").back().json(), ordered_json({{"page", 1}}));
    EXPECT_EQ(c->selectedPresetLabel.peek(), QString());
    EXPECT_EQ(c->selectedVoucherType.peek(), QStringLiteral("All"));
}

TEST_F(DayBookControllerTest, APresetChosenWhilePageOneLoadsEndsWithThatPresetsRows)
{
    // The first request gets the held reply and later ones the plain reply. The two differ in row
    // count, number prefix and total_page (2 against 1), so the checks at the end can tell whose
    // data was kept.
    auto gate = std::make_shared<ReplyGate>();
    server.replyOnce("POST", "day_book_report", FakeReply::json(page(rows(3, 1, "TODAY-"), {{"total_page", 2}})).heldBy(gate));
    server.reply("POST", "day_book_report", FakeReply::json(page(rows(2, 50, "WEEK-"), {{"total_page", 1}})));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    // The request has arrived but is unanswered, so the preset below surely falls within the load.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    EXPECT_TRUE(c->isLoading.peek());
    bx::startDetached(c->setPresetLast7Days(), QStringLiteral("preset while loading"));
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("day_book_report").size(), 1u) << "one first page at a time";
    // Only once the old reply is let through does the load with the new preset go out; its request
    // is the second one.
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 2; }));
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
    EXPECT_EQ(body("day_book_report", 1).value("start_date", ""), "2025-02-27");
    ASSERT_EQ(c->items.peek().size(), 2);
    EXPECT_EQ(c->items.peek()[0].voucherNo, QStringLiteral("WEEK-50")) << "the older reply is dropped";
    EXPECT_FALSE(c->hasMore.peek());
}

TEST_F(DayBookControllerTest, TheExportFetchesTheReportsFiltersWithoutTheTokenInAnyAddressOrLogLine)
{
    // The export lands in the test's own download folder.
    QStandardPaths::setTestModeEnabled(true);
    // A failed ASSERT returns from the test early, and the guard turns the test paths off on that
    // way out as well.
    const auto realPaths = qScopeGuard([] { QStandardPaths::setTestModeEnabled(false); });
    signIn(QStringLiteral("secret-token-123"));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* c = open();
    // Starts after the first load, so only lines logged from here on are searched for the token.
    LogLines log;
    // No typing pause is waited out here, yet the export's query must carry this text, trimmed to
    // "ford".
    c->search(QStringLiteral(" ford "));
    run(c->setVoucherType(QStringLiteral("Credit Note")));
    ASSERT_TRUE(waitForReplies());
    // Holds the reply at a gate so that the toast shown while the export is under way can be read
    // before the result replaces it. It returns that first toast once the export has ended; the
    // toast on screen is then the final one.
    const auto exportHeld = [&](FakeReply reply) {
        auto gate = std::make_shared<ReplyGate>();
        server.reply("GET", "day_book_export", std::move(reply).heldBy(gate));
        bool done = false;
        bx::startDetached([](DayBookController* c, bool* done) -> QCoro::Task<void> {
            // The lambda captures nothing and takes its pointers as arguments: a coroutine's
            // parameters are copied into its frame, while captures would live in the closure,
            // which is gone when the statement ends.
            co_await c->exportReport();
            *done = true;
        }(c, &done), QStringLiteral("export"));
        EXPECT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
        const std::optional<feature_test::Toast> first = host->toast();
        gate->open();
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return first;
    };
    const auto first = exportHeld(FakeReply::text("Date,Voucher\r\n", "text/csv"));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, feature_test::success("Exporting Excel..."));
    ASSERT_EQ(sent("day_book_export").size(), 1u);
    const ReceivedRequest request = sent("day_book_export")[0];
    EXPECT_EQ(request.queryParam("start_date"), "2025-03-05");
    EXPECT_EQ(request.queryParam("end_date"), "2025-03-05");
    EXPECT_EQ(request.queryParam("search"), "ford");
    EXPECT_EQ(request.queryParam("voucher_type"), "Credit Note");
    // The target is the path with its query, so a token passed as a parameter would be found here.
    EXPECT_EQ(request.target.find("secret-token-123"), std::string::npos) << request.target;
    EXPECT_NE(request.header("Authorization").find("secret-token-123"), std::string::npos) << "the session travels as a header";
    // Without this an empty log would let the loop below pass with nothing checked.
    EXPECT_FALSE(log.lines.isEmpty());
    for (const QString& line : log.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("secret-token-123"))) << line.toStdString();

    // A failed export says so after its start, never success.
    const auto started = exportHeld(FakeReply::json(R"({"status":0})", 500));
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(*started, feature_test::success("Exporting Excel..."));
    ASSERT_TRUE(host->toast().has_value());
    EXPECT_EQ(host->toast()->kind, feature_test::Toast::Kind::Error) << host->toast()->text.toStdString();
}

TEST_F(DayBookControllerTest, ADownloadSharesTheBytesOnlyOnA200AndItsProgressGoesOnEveryPath)
{
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    auto* c = open();
    RecordingShare share;
    // Looks the dialog up by object name under the host, so it finds it for as long as the widget
    // exists. That is why the checks for its absence first let the close finish and run the
    // deferred deletes.
    const auto progressShown = [this] { return host->findChild<QWidget*>(QStringLiteral("dayBookDownloadProgress")) != nullptr; };
    const auto toastText = [this] { return host->toast() ? host->toast()->text : QString(); };

    server.reply("POST", "day_book_pdf_download", FakeReply::json(R"({"status":0})", 404));
    run(c->downloadDayBookPdf());
    afterClose();
    feature_test::flushDeletes();
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(share.shared.empty());
    EXPECT_EQ(toastText(), QStringLiteral("Failed to download PDF (404)"));

    // The connection is cut without a status, so the message has a reason after the colon where
    // the 404 had its code in brackets.
    server.reply("POST", "day_book_pdf_download", FakeReply::dropped());
    run(c->downloadDayBookPdf());
    afterClose();
    feature_test::flushDeletes();
    EXPECT_FALSE(progressShown());
    EXPECT_TRUE(share.shared.empty());
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Failed to download PDF: "))) << toastText().toStdString();

    // The held reply keeps the download under way long enough to see the dialog. The two failing
    // cases alone would also pass if it were never shown.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "day_book_pdf_download", FakeReply::text(kPdf, "application/pdf").heldBy(gate));
    bool done = false;
    bx::startDetached([](DayBookController* c, bool* done) -> QCoro::Task<void> {
        co_await c->downloadDayBookPdf();
        *done = true;
    }(c, &done), QStringLiteral("download"));
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1 && progressShown(); }));
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    afterClose();
    feature_test::flushDeletes();
    EXPECT_FALSE(progressShown());
    ASSERT_EQ(share.shared.size(), 1u);
    EXPECT_EQ(share.shared[0].first.toStdString(), kPdf);
    EXPECT_TRUE(share.shared[0].second.startsWith(QStringLiteral("Day_Book_Report_")));
    EXPECT_TRUE(share.shared[0].second.endsWith(QStringLiteral(".pdf")));
    // "Day_Book_Report_" is 16 characters and ".pdf" is 4, so what is left is the number between
    // them. Text that is no number would convert to 0 and fail the next check.
    const QString ms = share.shared[0].second.mid(16).chopped(4);
    EXPECT_GE(ms.toLongLong(), QDateTime(QDate(2025, 3, 5), QTime(10, 0)).toMSecsSinceEpoch()) << "the clock's milliseconds";
    EXPECT_EQ(toastText(), QStringLiteral("PDF downloaded successfully"));
    ASSERT_GE(sent("day_book_pdf_download").size(), 3u);
    // The download sends the dates but no page, and the type All is left out as it is for the
    // report.
    EXPECT_EQ(sent("day_book_pdf_download").back().json(), ordered_json({{"start_date", "2025-03-05"}, {"end_date", "2025-03-05"}}));
}

TEST_F(DayBookControllerTest, AReplysPdfAddressOnAnotherHostIsNeverCalled)
{
    signIn(QStringLiteral("secret-token-123"));
    auto* c = open(page(rows(1, 1), {{"pdf_url", "https://files.example.com/day.pdf"},
                                     {"pdf_download_url", "https://files.example.com/day-download.pdf"}}));
    LogLines log;
    EXPECT_EQ(c->dayBookPdfDownloadAddress(), ApiConfig::serverUrl(QStringLiteral("day_book_pdf_download")));
    // Counted before the second address is asked for, so the one line belongs to the download
    // address alone.
    EXPECT_EQ(log.lines.filter(QStringLiteral("not on our server")).size(), 1) << log.lines.join('\n').toStdString();
    EXPECT_EQ(c->dayBookPdfAddress(), ApiConfig::serverUrl(QStringLiteral("day_book_pdf")));
    // Our own addresses are used as given.
    c->pdfDownloadUrl.set(QStringLiteral("day_book_pdf_download?kind=full"));
    // A relative address, query included, is placed under our server's base; the full address on
    // our own host below comes back unchanged.
    EXPECT_EQ(c->dayBookPdfDownloadAddress(), ApiConfig::serverUrl(QStringLiteral("day_book_pdf_download?kind=full")));
    c->pdfDownloadUrl.set(ApiConfig::serverUrl(QStringLiteral("reports/day.pdf")));
    EXPECT_EQ(c->dayBookPdfDownloadAddress(), ApiConfig::serverUrl(QStringLiteral("reports/day.pdf")));

    RecordingShare share;
    // Puts the foreign address back, since the two checks above replaced it, so that the real
    // download is tried with it.
    c->pdfDownloadUrl.set(QStringLiteral("https://files.example.com/day-download.pdf"));
    server.reply("POST", "day_book_pdf_download", FakeReply::text(kPdf, "application/pdf"));
    host = std::make_unique<feature_test::ScreenHost>(QSize(1280, 800));
    run(c->downloadDayBookPdf());
    ASSERT_EQ(sent("day_book_pdf_download").size(), 1u) << "the call goes to our own endpoint";
    EXPECT_NE(sent("day_book_pdf_download")[0].header("Authorization").find("secret-token-123"), std::string::npos);
    EXPECT_EQ(share.shared.size(), 1u);
}

TEST_F(DayBookControllerTest, ADeletedLineGoesAtOnceAndPageOneReloadsWithoutTheSpinner)
{
    auto* c = open(page(rows(3, 1)));
    feature_test::ToastRecorder toasts;
    simdjson::dom::parser parser;
    // Both ids are 0, which the controller refuses before it sends anything. The parser is a named
    // local because a simdjson element points into its parser's memory.
    const DayBookItem none = DayBookItem::fromJson(parser.parse(std::string(R"({"id":0,"voucher_id":0,"voucher_no":"X"})")).value());
    EXPECT_FALSE(run(c->deleteEntry(none)));
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Invalid voucher ID"));
    EXPECT_TRUE(sent("account_entry_delete").empty());

    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1})"));
    server.reply("POST", "day_book_report", FakeReply::json(page(rows(2, 1))).heldBy(gate));
    QList<bool> loading;
    QObject watcher;
    // Set up before the delete starts, so a spinner switched on even briefly during the reload is
    // recorded.
    bx::Worker watch = bx::obx(&watcher, [&] { loading << c->isLoading(); });
    // A copy, because the delete takes this line out of the very list it was read from.
    const DayBookItem second = c->items.peek()[1];
    bool done = false;
    bx::startDetached([](DayBookController* c, DayBookItem line, bool* done) -> QCoro::Task<void> {
        co_await c->deleteEntry(line);
        *done = true;
    }(c, second, &done), QStringLiteral("delete"));
    // Only the reload is gated, so a held request means the delete has been answered and page one
    // asked for again.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    ASSERT_EQ(c->items.peek().size(), 2) << "the line goes before the reload lands";
    EXPECT_EQ(c->items.peek()[1].id, 3);
    // The row's type "Sales" is sent as "sale"; the number is that of the second row.
    EXPECT_EQ(sent("account_entry_delete")[0].json(), ordered_json({{"entry_id", 2}, {"type", "sale"}}));
    EXPECT_EQ(sent("day_book_report").back().json().value("page", 0), 1);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_FALSE(loading.contains(true)) << "the list stays on screen without a spinner";
    EXPECT_EQ(toasts.toasts.back(), feature_test::success("Entry deleted successfully"));
    // The callback refers to locals of this test, so it is ended before they go out of scope.
    watch.dispose();
}

} // namespace day_book_controller
