// What a user does with a day-book or cash-book line against the fake server: the line's
// title and actions in the sheet and the dialog, the delete with its question, its type and
// its refusals, the route of a line, the day book's own PDF; and the cash book's sheet, share
// and invoice shown in place.

#include "app/api/api_config.h"
#include "app/pages/app_pages.h"
#include "app/core/constants.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/book_report_layout.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_controller.h"
#include "app/widget/screen/account/report/cash_bank_report/cash_bank_report_screen.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/day_book/day_book_screen.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/report/report_page.h"
#include "app/widget/screen/pdf/pdf_viewer_screen.h"
#include "platform/navigation/navigation.h"
#include "platform/state/registry.h"
#include "tests/notifications/feature_test_support.h"
#include "tests/support/api_test_fixture.h"
#include "tests/support/run_task.h"
#include "tests/support/screenshot.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>
#include <string>

namespace report_actions {

using namespace bx::test;
using nlohmann::ordered_json;
using feature_test::Toast;

// Parses with simdjson because DayBookItem::fromJson reads a simdjson element, not the nlohmann
// value the tests are written in. The parser owns the document behind that element and is gone on
// return, so the item must hold nothing that points into it. JSON the parser rejects makes value()
// throw.
DayBookItem line(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return DayBookItem::fromJson(parser.parse(json.dump()).value());
}

// The cash-book counterpart of line(), with the same rule: the row has to stand on its own once
// the local parser is destroyed.
CashBankReportData cashRow(const ordered_json& json)
{
    simdjson::dom::parser parser;
    return CashBankReportData::fromJson(parser.parse(json.dump()).value());
}

// Builds a report reply in the server's shape. The extra keys are written over the two defaults,
// so a caller can replace "status" or "message" as well as add totals; "data" is written last and
// wins over a "data" key in extra.
std::string page(ordered_json data, ordered_json extra = ordered_json::object())
{
    ordered_json out = {{"status", 1}, {"message", "ok"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    out["data"] = std::move(data);
    return out.dump();
}

// A PDF header, a catalog and a page tree with Count 0: enough text to be served as a PDF, with no
// page in it.
const std::string kPdf = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";

// Shared ground for the tests that open a screen and for those that register a controller alone.
// The latter leave host empty and read messages through a ToastRecorder.
class ReportActionTest : public ApiTest {
protected:
    // The registry is emptied before each test so that no controller of an earlier one is found
    // under the same tag.
    void SetUp() override
    {
        ApiTest::SetUp();
        bx::Registry::instance().reset();
        // Fixes today as 15 January 2025, which is why the "Today" preset in the tests below has
        // to give 2025-01-15 at both ends.
        clock.clock.setNow(QDateTime(QDate(2025, 1, 15), QTime(10, 0)).toMSecsSinceEpoch());
    }
    // The order matters. The screens go first, while the controllers they use are still
    // registered; then the dialog launcher's hold is let run out so it does not reach into the
    // next test; then the controllers go and their deferred deletes are run. The base fixture
    // comes down last because the steps above still use its clock.
    void TearDown() override
    {
        host.reset();
        clock.clock.advance(AppDialogHelper::kLockReleaseMs);
        bx::Registry::instance().reset();
        feature_test::flushDeletes();
        ApiTest::TearDown();
    }
    // Returns the requests received so far, so a wait has to call it again on each turn instead of
    // keeping an earlier result.
    std::vector<ReceivedRequest> sent(const std::string& endpoint) const { return server.requestsTo("/api/" + endpoint); }
    // The dialog launcher's hold after a close, passed.
    void afterClose()
    {
        // Each turn moves the clock one full hold and then runs the events, so a timer that is
        // only started by an earlier turn's events gets its time too.
        for (int i = 0; i < 4; ++i) {
            clock.clock.advance(AppDialogHelper::kLockReleaseMs);
            QCoreApplication::processEvents();
        }
    }
    // Queues the report's reply before the page is pushed, because opening the page starts the
    // first load. The checks are EXPECT and not ASSERT since an ASSERT can only return from a void
    // function. The screen belongs to the host, so the pointer is good only while the host keeps
    // the page.
    DayBookScreen* openDayBook(QSize size, ordered_json rows)
    {
        server.reply("POST", "day_book_report", FakeReply::json(page(std::move(rows))));
        host = std::make_unique<feature_test::ScreenHost>(size);
        // The cast is unchecked and holds because the factory beside it makes exactly this type.
        auto* screen = static_cast<DayBookScreen*>(host->push([] { return new DayBookScreen; }, QStringLiteral("/dayBookReport")));
        EXPECT_TRUE(waitForReplies());
        // An answered request may not have been taken in by the controller yet, so the end of the
        // load is waited for as well.
        EXPECT_TRUE(waitUntil([&] { return !screen->controller()->isLoading.peek(); }));
        return screen;
    }
    // Gives null both without a host and when no visible widget has the name. The tests poll it in
    // both directions: not null for "it has opened", null for "it has closed".
    template <class T>
    T* shown(const QString& name)
    {
        return host ? host->visible<T>(name) : nullptr;
    }

    // Empty until a test opens a screen. Assigning a new host destroys the one before it with its
    // pages.
    std::unique_ptr<feature_test::ScreenHost> host;
};

// The tests pick these rows by index: 0 has both invoice addresses, a party and a date, 1 is a
// journal without any address, 2 is a purchase. Each voucher_id differs from its id, so a delete
// that sent the wrong one would show, for example 2 in place of 42.
ordered_json dayRows()
{
    return ordered_json::array({{{"id", 1}, {"voucher_id", 41}, {"voucher_no", "SI-7"}, {"voucher_type", "Sales"}, {"party_name", "Anil"}, {"date", "15-01-2025"},
                                 {"invoice_url", "https://example.com/si7.pdf"}, {"invoice_download_url", "https://example.com/si7-d.pdf"}},
                                {{"id", 2}, {"voucher_id", 42}, {"voucher_no", "JV-1"}, {"voucher_type", "Journal"}},
                                {{"id", 3}, {"voucher_id", 43}, {"voucher_no", "PI-3"}, {"voucher_type", "Purchase"}}});
}

// ---- a line's title and actions ----

TEST_F(ReportActionTest, ALineIsTitledByItsNumberElseItsTypeAndOffersOnlyTheActionsItHasAddressesFor)
{
    EXPECT_EQ(DayBookScreen::lineTitle(line({{"voucher_no", "SI-7"}, {"voucher_type", "Sales"}})), QStringLiteral("SI-7"));
    // An empty number counts as no number, so the title falls through to the type.
    EXPECT_EQ(DayBookScreen::lineTitle(line({{"voucher_no", ""}, {"voucher_type", "Journal"}})), QStringLiteral("Journal"));
    // With neither number nor type the fallback is used: "Invoice" by default, or the text the
    // caller passes, as on the next line.
    EXPECT_EQ(DayBookScreen::lineTitle(line(ordered_json::object())), QStringLiteral("Invoice"));
    EXPECT_EQ(DayBookScreen::lineTitle(line(ordered_json::object()), QStringLiteral("Entry")), QStringLiteral("Entry"));

    auto* screen = openDayBook({1280, 800}, dayRows());
    // actionsFor works from the line alone, so lines that are not in the open book can be tried on
    // the same screen.
    const auto labels = [screen](const ordered_json& json) {
        QStringList out;
        for (const ReportAction& a : screen->actionsFor(line(json)))
            out << a.label;
        return out;
    };
    // A line with both addresses gets all five actions, and the first is named after its voucher
    // type.
    EXPECT_EQ(labels(dayRows()[0]), (QStringList{"Open Sales", "View Invoice", "Share on WhatsApp", "Download Invoice", "Delete Entry"}));
    // The download address alone brings only the download. Viewing and sharing do not appear on
    // the strength of it, and without a type the first action says "Entry".
    EXPECT_EQ(labels({{"invoice_download_url", "https://example.com/d.pdf"}}), (QStringList{"Open Entry", "Download Invoice", "Delete Entry"}));
    // An empty address counts as none, so only opening and deleting remain.
    EXPECT_EQ(labels({{"voucher_type", "Journal"}, {"invoice_url", ""}}), (QStringList{"Open Journal", "Delete Entry"}));
    // The value is in Qt's alpha, red, green, blue order, so the leading FF means fully opaque.
    // last() also pins the delete to the end of the list.
    EXPECT_EQ(screen->actionsFor(line(ordered_json::object())).last().color.rgba(), 0xFFD32F2Fu) << "Delete Entry in red";
}

TEST_F(ReportActionTest, AWideWindowAsksInADialogAtMost420WideThatItsButtonCloses)
{
    auto* screen = openDayBook({1280, 800}, dayRows());
    // Finding the table first shows that the window is in its wide layout before the menu is asked
    // for.
    auto* table = host->visible<WebTableView>(QStringLiteral("reportTable"));
    ASSERT_NE(table, nullptr);
    // Opens the menu directly for a parsed copy of the first row, so the test does not depend on
    // where the table draws its rows.
    screen->_showActionMenu(line(dayRows()[0]));
    ASSERT_TRUE(waitUntil([&] { return shown<ReportActionSheet>(QStringLiteral("reportActionDialog")) != nullptr; }));
    auto* dialog = shown<ReportActionSheet>(QStringLiteral("reportActionDialog"));
    EXPECT_LE(dialog->width(), 420);
    // The lower bound catches a dialog that keeps to the limit only because it has collapsed.
    EXPECT_GT(dialog->width(), 300);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("actionSheetTitle"))->text(), QStringLiteral("SI-7"));
    // The subtitle joins the party and the date with a dash; row 0 is the one row that has both.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("actionSheetSubtitle"))->text(), QStringLiteral("Anil - 15-01-2025"));
    // Only that a picture came out is checked here; it is not compared with anything.
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_actions_1280")).size() > 0);
    ASSERT_NE(dialog->closeButton(), nullptr);
    dialog->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return shown<ReportActionSheet>(QStringLiteral("reportActionDialog")) == nullptr; }));
    EXPECT_TRUE(sent("account_entry_delete").empty()) << "the close button only closes";

    // The same screen is narrowed instead of being opened again, so the choice between dialog and
    // sheet must follow the width at the time the menu opens.
    host->resize(390, 800);
    QCoreApplication::processEvents();
    // The dialog has just closed, and its launcher holds for a while after a close. The second
    // menu is asked for only once that has passed.
    afterClose();
    screen->_showActionMenu(line(dayRows()[1]));
    ASSERT_TRUE(waitUntil([&] { return shown<ReportActionSheet>(QStringLiteral("reportActionSheet")) != nullptr; }));
    // The narrow form is a sheet without a close button, and the next check makes sure the dialog
    // form did not open beside it.
    EXPECT_EQ(shown<ReportActionSheet>(QStringLiteral("reportActionSheet"))->closeButton(), nullptr);
    EXPECT_EQ(shown<ReportActionSheet>(QStringLiteral("reportActionDialog")), nullptr);
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/day_book_actions_390")).size() > 0);
}

// ---- delete ----

TEST(DayBookTypes, TheDeleteTypeIsTheEntryEnginesKey)
{
    struct Case {
        ordered_json line;
        const char* type;
    };
    // The source is compared without regard to case, outer blanks, or a space in place of an
    // underscore: " GST Expense " becomes gst_expense. An empty source leaves the choice to
    // voucher_type, so "Contra Voucher" gives cash_bank. The sub_type can change the answer, as
    // "Estimate" with "purchase" gives estimate_purchase, or leave it alone, as a debit note
    // "with_stock" stays debit_note.
    const Case cases[] = {
        {{{"entry_type_source", "Quick_Entry"}}, "cash_bank"},
        {{{"entry_type_source", " GST Expense "}}, "gst_expense"},
        {{{"entry_type_source", ""}, {"voucher_type", "Contra Voucher"}}, "cash_bank"},
        {{{"voucher_type", "Stock Journal"}}, "journal"},
        {{{"voucher_type", "Opening Stock"}}, "opening_stock"},
        {{{"voucher_type", "Sales"}}, "sale"},
        {{{"entry_type_source", "credit note"}}, "credit_note"},
        {{{"voucher_type", "Debit Note"}, {"sub_type", "with_stock"}}, "debit_note"},
        {{{"voucher_type", "Cash"}, {"sub_type", "Receipt"}}, "cash_bank"},
        {{{"entry_type_source", "estimate_sales"}}, "estimate_sale"},
        // A plain expense, a sales order and a purchase order are vouchers of their own tables.
        {{{"voucher_type", "Expense"}}, "expense"},
        {{{"entry_type_source", "expense"}}, "expense"},
        {{{"voucher_type", "GstExpense"}}, "gst_expense"},
        {{{"voucher_type", "Estimate/Sales Order"}}, "estimate_sale"},
        {{{"voucher_type", "Purchase Order"}}, "estimate_purchase"},
        {{{"voucher_type", "Estimate"}, {"sub_type", "purchase"}}, "estimate_purchase"},
    };
    // EXPECT lets the remaining cases run after a failure, so the line's JSON is printed to tell
    // which one it was.
    for (const Case& k : cases)
        EXPECT_EQ(DayBookController::resolveEntryType(line(k.line)), QString::fromLatin1(k.type)) << k.line.dump();
}

TEST(DayBookTypes, EachLineOpensItsVoucherTypesRoute)
{
    // The sub_type can outrank the voucher type: a "Purchase" with sub_type "debit note" opens the
    // debit note and not /purchaseEntry, and "Cash" opens /quickEntry with "Receipt" but
    // /cashEntry without it. The routes are finer than the delete types, where a cash receipt and
    // a contra are both cash_bank.
    const std::pair<ordered_json, const char*> cases[] = {
        {{{"voucher_type", "Sales Return"}}, "/creditNoteWithStock"},
        {{{"voucher_type", "Purchase"}}, "/purchaseEntry"},
        {{{"voucher_type", "GST Expense"}}, "/gstExpenseEntry"},
        {{{"voucher_type", "Expense"}}, "/expenseEntry"},
        {{{"voucher_type", "Contra"}}, "/quickEntry"},
        {{{"voucher_type", "Sales"}}, "/salesEntry"},
        {{{"voucher_type", "Purchase"}, {"sub_type", "debit note"}}, "/debitNoteWithStock"},
        {{{"voucher_type", "Credit Note"}}, "/creditNoteWithStock"},
        {{{"voucher_type", "Journal"}}, "/journalEntry"},
        {{{"voucher_type", "Cash"}, {"sub_type", "Receipt"}}, "/quickEntry"},
        {{{"voucher_type", "Bank"}}, "/bankEntry"},
        {{{"voucher_type", "Cash"}}, "/cashEntry"},
    };
    for (const auto& [json, route] : cases)
        EXPECT_EQ(DayBookScreen::_getRouteForDayBookItem(line(json)), QString::fromLatin1(route)) << json.dump();
}

TEST_F(ReportActionTest, TheDeleteSendsTheVoucherIdAndRefusesWithoutOne)
{
    feature_test::ToastRecorder toasts;
    // Registering the controller starts its first load, so the report needs a reply even though
    // this test is about deletes.
    server.reply("POST", "day_book_report", FakeReply::json(page(ordered_json::array())));
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":0,"message":"Entry not found"})"));
    // Registered without a screen, and left in the registry until TearDown empties it.
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    ASSERT_TRUE(waitForReplies());
    // A voucher_id of 0 counts as none and the line's own id stands in for it, so the body checked
    // below carries 57.
    EXPECT_FALSE(run(c->deleteEntry(line({{"voucher_id", 0}, {"id", 57}, {"voucher_type", "Journal"}}))));
    ASSERT_EQ(sent("account_entry_delete").size(), 1u);
    EXPECT_EQ(sent("account_entry_delete")[0].json(), ordered_json({{"entry_id", 57}, {"type", "journal"}}));
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Entry not found")) << "a refusal shows its message";

    // Neither id is given here, and on the next line one is negative and the other zero. Both
    // lines must be turned away before a request is made, so the count stays at the 1 from above.
    EXPECT_FALSE(run(c->deleteEntry(line({{"voucher_type", "Journal"}}))));
    EXPECT_FALSE(run(c->deleteEntry(line({{"voucher_id", -3}, {"id", 0}}))));
    EXPECT_EQ(sent("account_entry_delete").size(), 1u) << "nothing is sent without an id";
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Invalid voucher ID"));

    // A failing HTTP status without a message puts the code in the toast.
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":0})", 500));
    EXPECT_FALSE(run(c->deleteEntry(line({{"voucher_id", 9}}))));
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Failed to delete entry (500)"));
    // The text "1" is not taken for the number 1. The reply has no message and its HTTP status is
    // fine, so the toast is the plain failure text without a code.
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":"1"})"));
    EXPECT_FALSE(run(c->deleteEntry(line({{"voucher_id", 9}}))));
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Failed to delete entry")) << "only the number 1 is success";
}

TEST_F(ReportActionTest, AConfirmedDeleteDropsTheLineAtOnceThenReloadsPageOneSilently)
{
    feature_test::ToastRecorder toasts;
    // Answers only the first load; the reload after the delete gets the reply set further down.
    server.replyOnce("POST", "day_book_report", FakeReply::json(page(dayRows())));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return c->items.peek().size() == 3; }));
    // Holds back the reload's reply, so that the rows can be read after the delete has succeeded
    // but before the server's new list arrives.
    auto refresh = std::make_shared<ReplyGate>();
    server.reply("POST", "day_book_report", FakeReply::json(page(ordered_json::array({dayRows()[0], dayRows()[2]}))).heldBy(refresh));
    // Holds back the delete's reply, which keeps the first delete running while a second one is
    // tried.
    auto deleting = std::make_shared<ReplyGate>();
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1})").heldBy(deleting));
    bool done = false, result = false;
    // The lambda captures nothing and takes all it needs as parameters. A coroutine copies its
    // parameters into its own frame, whereas captures would die with this temporary lambda at the
    // first suspension. The two flags are locals of the test, so the test has to wait for done
    // before it returns.
    bx::startDetached([](DayBookController* c, DayBookItem l, bool* done, bool* result) -> QCoro::Task<void> {
        *result = co_await c->deleteEntry(l);
        *done = true;
    }(c, line(dayRows()[1]), &done, &result),
                      QStringLiteral("delete"));
    // The first delete is known to be under way only once its request stands at the gate; trying
    // the second one earlier would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    EXPECT_FALSE(run(c->deleteEntry(line(dayRows()[2])))) << "a second delete while one runs";
    EXPECT_EQ(sent("account_entry_delete").size(), 1u) << "sends nothing";
    deleting->open();
    // The first load was request one, so a second means that the delete's answer has been handled
    // and the reload has left.
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 2; }));
    QList<qint64> ids;
    for (const DayBookItem& r : c->items.peek())
        ids << r.id.value_or(0);
    // The reload is still held at its gate, so these ids can only come from the controller
    // removing id 2 itself.
    EXPECT_EQ(ids, (QList<qint64>{1, 3})) << "the line is gone before the reload lands";
    EXPECT_FALSE(c->isLoading.peek()) << "the reload is silent";
    EXPECT_EQ(sent("day_book_report")[1].json().value("page", 0), 1);
    // Row 1 has id 2 and voucher_id 42: a usable voucher_id is preferred to the id.
    EXPECT_EQ(sent("account_entry_delete")[0].json(), ordered_json({{"entry_id", 42}, {"type", "journal"}}));
    refresh->open();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(result);
    // The delete's reply carried no message, so this is the controller's own text.
    EXPECT_EQ(toasts.toasts.back(), feature_test::success("Entry deleted successfully"));
}

TEST_F(ReportActionTest, TheQuestionNamesTheLineAndOnlyYesDeletes)
{
    server.reply("POST", "account_entry_delete", FakeReply::json(R"({"status":1,"message":"Voucher removed"})"));
    // The line has neither number nor type, so the question has to fall back to the name "Entry".
    auto* screen = openDayBook({1280, 800}, ordered_json::array({{{"id", 5}, {"voucher_id", 0}}}));
    screen->_confirmAndDelete(line({{"id", 5}, {"voucher_id", 0}}));
    ASSERT_TRUE(waitUntil([&] { return shown<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog")) != nullptr; }));
    auto* dialog = shown<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog"));
    // The dialog's texts are collected and searched by content, so the test does not rely on the
    // names or order of its labels.
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete \"Entry\"? This action cannot be undone."))) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Delete Entry")));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("Yes, Delete"));
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
    dialog->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return shown<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog")) == nullptr; }));
    // Lets the hold after the close pass, both to give a wrongly sent delete time to show and to
    // allow the question to be opened again.
    afterClose();
    EXPECT_TRUE(sent("account_entry_delete").empty());

    // The same line is asked about again, so the button pressed is the only difference between the
    // two halves.
    screen->_confirmAndDelete(line({{"id", 5}, {"voucher_id", 0}}));
    ASSERT_TRUE(waitUntil([&] { return shown<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog")) != nullptr; }));
    shown<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog"))->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sent("account_entry_delete").size() == 1; }));
    ASSERT_TRUE(waitForReplies());
    // A line of no known type has no delete type; the request helper leaves the empty text out.
    EXPECT_EQ(sent("account_entry_delete")[0].json(), ordered_json({{"entry_id", 5}}));
    // The delete reloads the book; the test ends once that reload has been answered.
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() >= 2; }));
    // Leaving with the reload still running would take the screen down under it.
    ASSERT_TRUE(waitForReplies());
}

TEST_F(ReportActionTest, AnEmployeeWithoutTheRightToChangeVouchersCannotDeleteOne)
{
    // Stored before the screen opens. Only the login type is set and no right is given to the
    // employee, so the permission check has to refuse.
    run(store().setString(QString::fromLatin1(StoreKeys::kSelectedLoginType), QStringLiteral("garage_employee")));
    auto* screen = openDayBook({1280, 800}, dayRows());
    screen->_confirmAndDelete(line(dayRows()[1]));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_EQ(host->toast()->kind, Toast::Kind::Error);
    EXPECT_TRUE(host->toast()->text.contains(QStringLiteral("edit transaction"), Qt::CaseInsensitive)) << host->toast()->text.toStdString();
    // Gives a question that was merely late the time to appear, so that finding none means it was
    // not asked.
    afterClose();
    EXPECT_EQ(shown<CustomLogoutDialog>(QStringLiteral("deleteEntryDialog")), nullptr) << "no question is asked";
    EXPECT_TRUE(sent("account_entry_delete").empty());
}

// ---- the day book PDF ----

TEST_F(ReportActionTest, TheDayBookPdfCarriesOnlyTheFiltersThatAreSet)
{
    // The request carries an Authorization header only if there is a session, and one of the
    // checks below looks for it.
    signIn(QStringLiteral("token"));
    feature_test::ToastRecorder toasts;
    server.reply("POST", "day_book_report", FakeReply::json(page(ordered_json::array())));
    server.reply("POST", "day_book_pdf", FakeReply::json(R"({"status":0})", 500));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    ASSERT_TRUE(waitForReplies());
    // The day book opens on today, so without this the body would carry a start and an end date
    // and could not be empty.
    run(c->clearDateFilter());
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(c->dayBookPdfBody(), ordered_json::object()) << "\"All\" and an empty search send nothing";
    run(c->viewDayBookPdf({}, {}));
    afterClose();
    ASSERT_EQ(sent("day_book_pdf").size(), 1u);
    EXPECT_EQ(sent("day_book_pdf")[0].json(), ordered_json::object());
    EXPECT_EQ(sent("day_book_pdf")[0].header("Accept"), "application/pdf, application/json");
    EXPECT_FALSE(sent("day_book_pdf")[0].header("Authorization").empty()) << "our server gets the session";
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Failed to load PDF (500)"));

    // The code is 200 and the content type is right, but there are no bytes. The load must still
    // count as failed, and the toast then shows 200.
    server.reply("POST", "day_book_pdf", FakeReply::text("", "application/pdf"));
    // The blanks around the word are dropped from the PDF's body. The clock is not moved past the
    // search delay here, so the body has to have the word without waiting for it.
    c->search(QStringLiteral("  ford "));
    run(c->setVoucherType(QStringLiteral("Sales")));
    // Today is one day, so both ends of the range are the fixed 2025-01-15.
    run(c->setPresetToday());
    ASSERT_TRUE(waitForReplies());
    run(c->viewDayBookPdf({}, {}));
    ASSERT_EQ(sent("day_book_pdf").size(), 2u);
    EXPECT_EQ(sent("day_book_pdf")[1].json(),
              ordered_json({{"search", "ford"}, {"start_date", "2025-01-15"}, {"end_date", "2025-01-15"}, {"voucher_type", "Sales"}}));
    EXPECT_EQ(toasts.toasts.back(), feature_test::error("Failed to load PDF (200)")) << "an empty body is no PDF";
}

TEST_F(ReportActionTest, TheDayBookPdfGoesOnlyToOurServer)
{
    server.reply("POST", "day_book_report", FakeReply::json(page(ordered_json::array())));
    auto* c = bx::put(new DayBookController, DayBookController::kTag);
    // The first load leaves once the current event is over.
    ASSERT_TRUE(waitUntil([&] { return sent("day_book_report").size() == 1; }));
    // A load that ends later would write pdfUrl itself and overwrite the values that the loop
    // sets.
    ASSERT_TRUE(waitForReplies());
    const QString ours = ApiConfig::serverUrl(QStringLiteral("day_book_pdf"));
    // An empty address gives the default endpoint. A relative one is taken below our server, with
    // its query kept and a leading slash dropped. A full address is kept only when it is on our
    // server; one on another host or port is replaced by the default, even if its path ends in
    // day_book_pdf.
    const std::pair<QString, QString> cases[] = {
        {QString(), ours},
        {QStringLiteral("day_book_pdf?x=1"), ApiConfig::serverUrl(QStringLiteral("day_book_pdf?x=1"))},
        {QStringLiteral("/reports/day_book"), ApiConfig::serverUrl(QStringLiteral("reports/day_book"))},
        {ApiConfig::serverUrl(QStringLiteral("day_book_export")), ApiConfig::serverUrl(QStringLiteral("day_book_export"))},
        {QStringLiteral("https://files.example.com/day_book.pdf"), ours},
        {QStringLiteral("http://127.0.0.1:1/api/day_book_pdf"), ours},
    };
    for (const auto& [given, asked] : cases) {
        // Set by hand, standing for an address that came with the report's reply.
        c->pdfUrl.set(given);
        EXPECT_EQ(c->dayBookPdfAddress(), asked) << given.toStdString();
    }
}

TEST_F(ReportActionTest, TheDayBookPdfShowsInPlaceAndItsProgressGoesAfterEveryOutcome)
{
    // Keeps the PDF from arriving until the progress has been looked at and the button pressed a
    // second time.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "day_book_pdf", FakeReply::text(kPdf, "application/pdf").heldBy(gate));
    auto* screen = openDayBook({1280, 800}, dayRows());
    ASSERT_NE(screen->pdfButton(), nullptr);
    EXPECT_TRUE(screen->pdfButton()->isVisible());
    screen->pdfButton()->click();
    ASSERT_TRUE(waitUntil([&] { return server.heldAtGate() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("dayBookPdfProgress")) != nullptr; }));
    // Escape is what closes a Qt dialog by default, so this shows that the progress overrides it.
    QTest::keyClick(shown<QWidget>(QStringLiteral("dayBookPdfProgress")), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_NE(shown<QWidget>(QStringLiteral("dayBookPdfProgress")), nullptr) << "the progress cannot be dismissed";
    // click() acts on the button directly, so it reaches it even with the progress on top. It is
    // the controller's loading state that must stop the second request.
    screen->pdfButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(sent("day_book_pdf").size(), 1u) << "a second press while one loads sends nothing";
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return screen->inlineView() != nullptr; }));
    EXPECT_EQ(shown<QWidget>(QStringLiteral("dayBookPdfProgress")), nullptr);
    // The cast gives null for a view of another type, so it checks what was put in place as well
    // as giving access to its props.
    auto* viewer = qobject_cast<PDFViewerScreen*>(screen->inlineView());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Day Book Report"));
    EXPECT_EQ(viewer->props().parentTitle, QStringLiteral("Day Book"));
    EXPECT_TRUE(viewer->props().embedded);
    // Calls the callback the screen handed to the viewer, which is how the viewer asks to be taken
    // away. The events are run before the check so that the removal can finish.
    viewer->props().onCloseWebDesktopForm();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->inlineView(), nullptr);

    afterClose();
    feature_test::ToastRecorder toasts;
    // The connection ends without an HTTP reply, so there is no status code to show. The toast has
    // a colon and the reason after it, in place of a code in brackets.
    server.reply("POST", "day_book_pdf", FakeReply::dropped());
    screen->pdfButton()->click();
    // Waits for the load to start first. The next wait asks for "no progress and not loading",
    // which is also true before anything has begun.
    ASSERT_TRUE(waitUntil([&] { return screen->controller()->isLoadingPdf(); }));
    ASSERT_TRUE(waitUntil([&] { return shown<QWidget>(QStringLiteral("dayBookPdfProgress")) == nullptr && !screen->controller()->isLoadingPdf(); }));
    ASSERT_TRUE(waitUntil([&] { return host->toast().has_value(); }));
    EXPECT_TRUE(host->toast()->text.startsWith(QStringLiteral("Failed to load PDF: "))) << host->toast()->text.toStdString();
    EXPECT_EQ(screen->inlineView(), nullptr);
}

// ---- redirect ----

TEST_F(ReportActionTest, ComingBackFromAVoucherTypeReloadsPageOne)
{
    signIn(QStringLiteral("token"));
    run(store().setBool(StoreKeys::kIsLoggedIn, true));
    bx::Navigation::setRoutes(AppPages::routes());
    // The routes are shared by the whole program. The guard clears them on every way out,
    // including the early return of a failed ASSERT.
    const auto routes = qScopeGuard([] { bx::Navigation::clearRoutes(); });
    auto* screen = openDayBook({390, 800}, dayRows());
    // Later checks count from here, so they do not depend on how many loads the opening took.
    const size_t before = sent("day_book_report").size();
    // A contra line leads to /quickEntry, which is why the real route table had to be set above.
    screen->_handleItemRedirect(line({{"voucher_type", "Contra"}}));
    ASSERT_TRUE(waitUntil([&] { return host->navigator->currentPage() != screen; }));
    EXPECT_EQ(sent("day_book_report").size(), before) << "nothing reloads while the voucher type is open";
    AppNavigation::back();
    // A closed page is deleted later, so each turn of the wait runs the pending deletes; otherwise
    // the return might not be completed and the reload not sent.
    ASSERT_TRUE(waitUntil([&] {
        feature_test::flushDeletes();
        return sent("day_book_report").size() == before + 1;
    }));
    EXPECT_EQ(sent("day_book_report").back().json().value("page", 0), 1);
    ASSERT_TRUE(waitForReplies());
}

// ---- the cash book ----

class CashBookActionTest : public ReportActionTest {
protected:
    // Opens the cash book with one row of each kind. The first has an invoice on the fake server,
    // so a viewer can really fetch it, and a phone number to share to; the second has an empty
    // address and an account with only a name.
    CashBankReportScreen* openCashBook(QSize size)
    {
        ordered_json rows = ordered_json::array(
            {{{"id", 1}, {"voucher_number", "CR-1"}, {"amount", 500}, {"invoice_url", server.url(QStringLiteral("cash_invoice_1")).toStdString()},
              {"opposite_account_detail", {{"name", "Anil"}, {"mobile", "9811100001"}, {"countryCode", "+91"}}}},
             {{"id", 2}, {"voucher_number", "CP-1"}, {"amount", 300}, {"invoice_url", ""}, {"opposite_account_detail", {{"name", "Bhavna"}}}}});
        server.reply("POST", "cash_report", FakeReply::json(page(rows, {{"total_amount", 800}})));
        server.reply("GET", "cash_invoice_1", FakeReply::text(kPdf, "application/pdf"));
        host = std::make_unique<feature_test::ScreenHost>(size);
        auto* screen = static_cast<CashBankReportScreen*>(
            host->push([] { return new CashBankReportScreen(QStringLiteral("Cash Report"), QStringLiteral("cash")); }, QStringLiteral("/cashReport")));
        EXPECT_TRUE(waitForReplies());
        // Waits for the rows themselves, since the tests index into them straight away.
        EXPECT_TRUE(waitUntil([&] { return screen->controller()->items.peek().size() == 2; }));
        return screen;
    }
};

TEST_F(CashBookActionTest, OnlyARowWithAnInvoiceOpensTheSheetWithViewThenShare)
{
    auto* screen = openCashBook({390, 800});
    auto* cards = host->visible<CardListView>(QStringLiteral("reportCards"));
    ASSERT_NE(cards, nullptr);
    // Mouse events of a scroll area are delivered to its viewport, and the click has to land in
    // the middle of the second card.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(1).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<ReportActionSheet>(QStringLiteral("reportActionSheet")), nullptr) << "no invoice, no sheet";
    // Asks for the menu without a click, to show that the menu refuses a row without an invoice
    // and not just the card.
    screen->_showActionMenu(screen->controller()->items.peek()[1]);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<ReportActionSheet>(QStringLiteral("reportActionSheet")), nullptr);

    // The same kind of click on the first card does open the sheet, which proves that the silence
    // above was not a missed click.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->cardRect(0).center());
    ASSERT_TRUE(waitUntil([&] { return shown<ReportActionSheet>(QStringLiteral("reportActionSheet")) != nullptr; }));
    EXPECT_EQ(shown<ReportActionSheet>(QStringLiteral("reportActionSheet"))->actionLabels(), (QStringList{"View PDF", "Share via WhatsApp"}));
    EXPECT_TRUE(saveScreenshot(host.get(), QStringLiteral("account_reports/cash_book_sheet_390")).size() > 0);
}

TEST(CashBookShare, TheShareReadsTheOppositeAccountAndEmptyTextsWhereItHasNone)
{
    // The phone, country code and name come from the opposite account, the number and address from
    // the row itself.
    const PdfRecord full = CashBankReportScreen::shareRecordFor(
        cashRow({{"voucher_number", "CR-1"}, {"invoice_url", "https://x/1.pdf"}, {"opposite_account_detail", {{"name", "Anil"}, {"mobile", "98"}, {"countryCode", "+91"}}}}));
    EXPECT_EQ(full.phoneNumber, QStringLiteral("98"));
    EXPECT_EQ(full.countryCode, QStringLiteral("+91"));
    EXPECT_EQ(full.invoiceNumber, QStringLiteral("CR-1"));
    EXPECT_EQ(full.customerName, QStringLiteral("Anil"));
    EXPECT_EQ(full.pdfUrl, QStringLiteral("https://x/1.pdf"));
    EXPECT_FALSE(full.jobCardNumber.has_value());
    EXPECT_FALSE(full.status.has_value());

    // Covers an account without a phone and a row with no account at all; both must give the same
    // empty texts.
    for (const ordered_json& json : {ordered_json{{"voucher_number", "CP-1"}, {"opposite_account_detail", {{"name", "Bhavna"}}}},
                                     ordered_json{{"voucher_number", "CP-2"}}}) {
        const PdfRecord bare = CashBankReportScreen::shareRecordFor(cashRow(json));
        EXPECT_EQ(bare.phoneNumber, QString()) << json.dump();
        // Unset and empty are different values of an optional, so has_value() is checked on its
        // own.
        EXPECT_TRUE(bare.phoneNumber.has_value()) << "the empty text, not nothing";
        EXPECT_EQ(bare.countryCode, QString());
        EXPECT_TRUE(bare.countryCode.has_value());
    }
}

TEST_F(CashBookActionTest, AWideWindowShowsTheInvoiceInPlaceAndClosingItBringsBackTheRowsWithoutARequest)
{
    auto* screen = openCashBook({1280, 800});
    // Sets a filter other than the opening one, so that a report rebuilt from scratch on closing
    // would be noticed.
    run(screen->controller()->setPresetLast7Days());
    ASSERT_TRUE(waitForReplies());
    // Taken after the preset's own load has been answered, so any later request would come from
    // opening or closing the viewer.
    const size_t asked = sent("cash_report").size();
    screen->_handlePdfView(screen->controller()->items.peek()[0].invoiceUrl.value_or(QString()));
    ASSERT_TRUE(waitUntil([&] { return screen->frame()->inlineView() != nullptr && screen->frame()->inlineView()->isVisible(); }));
    auto* viewer = qobject_cast<PDFViewerScreen*>(screen->frame()->inlineView());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->props().title, QStringLiteral("Invoice"));
    EXPECT_EQ(viewer->props().parentTitle, QStringLiteral("Cash Report"));
    // The row has a single invoice address, which serves for both viewing and downloading.
    EXPECT_EQ(viewer->props().pdfDownloadUrl, viewer->props().pdfUrl);
    EXPECT_EQ(host->visible<WebTableView>(QStringLiteral("reportTable")), nullptr) << "the viewer stands in place of the report";
    // Lets the requests under way be answered before the viewer is closed.
    ASSERT_TRUE(waitForReplies());
    viewer->props().onCloseWebDesktopForm();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->frame()->inlineView(), nullptr);
    EXPECT_NE(host->visible<WebTableView>(QStringLiteral("reportTable")), nullptr);
    // Rows, preset and request count together show that the report was only hidden: the same rows
    // could not be there after a reload without a further request.
    EXPECT_EQ(screen->controller()->items.peek().size(), 2);
    EXPECT_EQ(screen->controller()->selectedPresetLabel.peek(), QStringLiteral("Last 7 Days"));
    EXPECT_EQ(sent("cash_report").size(), asked) << "closing asks nothing";
}

} // namespace report_actions
