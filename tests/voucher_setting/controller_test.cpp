// The numbering rules' controller: which answers replace or keep the list, one fetch at a time,
// the save's body and what each answer to it says, and the entry form's next number after a save.

#include "app/utils/helper/invoice_sequence_helper.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/rx.h"
#include "tests/voucher_setting/voucher_setting_support.h"

using namespace voucher_setting_test;
using bx::test::run;

namespace {

// The controller is run against scripted replies: it loads the numbering rules when it is created,
// reloads them on request, and posts a changed rule, whose acceptance triggers another load. The
// tests read its observable list and loading flag, the bodies the server received, the toasts and
// the log lines. Since the first load starts by itself, a test has to wait for it to end before it
// changes the list or counts requests. Gated replies hold a request open where the order of events
// matters.
class VoucherSettingControllerTest : public VoucherSettingTest {};

// The values differ from one another so that a mix-up would show in the body: "disable" appears
// for the year alone, and the start number 12 is above the last number 4 of the rule it is saved
// to. The id matches the rule(3, ...) that the save tests load.
VoucherNumberSettingController::Update sample()
{
    return {.settingId = 3,
            .prefix = QString(),
            .startNumber = 12,
            .showPrefix = QStringLiteral("on"),
            .showYear = QStringLiteral("disable"),
            .showVoucherNumber = QStringLiteral("on"),
            .showDocumentNumberDate = QStringLiteral("off"),
            .chequeNumber = QStringLiteral("off"),
            .chequeDate = QStringLiteral("off")};
}

TEST_F(VoucherSettingControllerTest, AnAcceptedListReplacesTheRulesAnyOtherAnswerEmptiesThemAndNoAnswerKeepsThem)
{
    struct Case {
        const char* name;
        FakeReply reply;
        int rules; // after the fetch; -1: the one held before
        bool logged;
    };
    // The dividing line is whether the answer could be read. A readable refusal, a reply without
    // the list and an HTTP 500 whose body has a good rule all empty the list without a log line. A
    // body that is no JSON, or a rule whose id is a text, leaves the held rules alone and is
    // logged.
    const Case cases[] = {
        {"status 1 with two rules", FakeReply::json(rulesReply({rule(1, "sales_invoice"), rule(2, "cash_voucher")})), 2, false},
        {"status 0", FakeReply::json(R"({"status":0,"message":"No data"})"), 0, false},
        {"status 1 without the list", FakeReply::json(R"({"status":1,"message":"ok"})"), 0, false},
        {"HTTP 500", FakeReply::json(rulesReply({rule(1, "sales_invoice")}), 500), 0, false},
        {"no JSON", FakeReply::text("<html>busy</html>"), -1, true},
        {"a rule of the wrong kind", FakeReply::json(R"({"status":1,"voucher_number_settings":[{"id":"one"}]})"), -1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        VoucherNumberSettingController* c = controller();
        // The load that starts with the controller must be over first. Otherwise it could
        // overwrite the marker rule set below, or make refreshData() find a fetch already running
        // and send nothing.
        ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
        VoucherNumberSettingData held;
        // The id 99 occurs in no reply, so finding it afterwards proves that the old list was kept
        // and not replaced by one of equal size.
        held.id = 99;
        c->voucherSettings.set({held});
        // The log keeps growing over the cases, so each case compares with the count it started
        // from.
        const int logsBefore = int(linesWith("Error fetching voucher number settings: ").size());
        server.reply("POST", "voucher_number_setting_list", k.reply);
        run(c->refreshData());
        EXPECT_FALSE(c->isLoading.peek());
        if (k.rules < 0) {
            ASSERT_EQ(c->voucherSettings.peek().size(), 1);
            EXPECT_EQ(c->voucherSettings.peek().at(0).id, std::optional<qint64>(99));
        } else {
            EXPECT_EQ(c->voucherSettings.peek().size(), k.rules);
        }
        EXPECT_EQ(int(linesWith("Error fetching voucher number settings: ").size()) > logsBefore, k.logged);
    }
    ASSERT_TRUE(waitForReplies());
}

TEST_F(VoucherSettingControllerTest, TheFirstLoadStartsWithTheControllerAndASecondFetchWhileOneRunsSendsNothing)
{
    // The first load is held open, which keeps isLoading true for as long as the test needs to try
    // the other fetches.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(1, "sales_invoice")})).heldBy(gate));
    VoucherNumberSettingController* c = controller();
    // The request must have arrived before the next fetches start, or the count below could not
    // tell which of them sent it.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(c->isLoading.peek());
    // Both entry points are tried, the public refresh and the fetch beneath it, because either
    // could be called while a load runs.
    bx::startDetached(c->refreshData(), QStringLiteral("second fetch"));
    bx::startDetached(c->_fetchVoucherNumberSettings(), QStringLiteral("third fetch"));
    QCoreApplication::processEvents();
    EXPECT_EQ(bodiesTo("voucher_number_setting_list").size(), 1u);
    gate->open();
    ASSERT_TRUE(waitForReplies());
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek(); }));
    EXPECT_EQ(c->voucherSettings.peek().size(), 1);
    // Counted again after the gate has opened: the fetches turned away were dropped, not queued to
    // run once the first had finished.
    EXPECT_EQ(bodiesTo("voucher_number_setting_list").size(), 1u);
}

TEST_F(VoucherSettingControllerTest, AnAcceptedSaveSendsEveryValueAsTextSaysSoReloadsAndTheNextNumberFollowsIt)
{
    openHost();
    auto* page = host->push([] { return new QWidget; });
    // The rule begins with start number 1 and last number 4; both matter for the next number
    // worked out at the end.
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(3, "sales_invoice", "INV", 1, 4)})));
    VoucherNumberSettingController* c = controller();
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && c->voucherSettings.peek().size() == 1; }));

    // What the server holds after the save.
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(3, "sales_invoice", "BIL", 12, 4)})));
    EXPECT_TRUE(run(c->updateVoucherSetting(sample(), page)));
    ASSERT_EQ(bodiesTo("voucher_number_setting_update").size(), 1u);
    // Compared as dumped text, so the order of the keys and the quotes around 3 and 12 are checked
    // too, which a comparison of single values could miss.
    EXPECT_EQ(bodiesTo("voucher_number_setting_update")[0].dump(),
              R"({"voucher_number_setting_id":"3","start_number":"12","show_prefix":"on","show_year":"disable","show_voucher_number":"on",)"
              R"("show_document_number_date":"off","cheque_number":"off","cheque_date":"off"})")
        << "an empty prefix goes as no key";
    EXPECT_EQ(bodiesTo("voucher_number_setting_list").size(), 2u) << "the answer reloaded the list before the save returned";
    EXPECT_EQ(c->voucherSettings.peek().at(0).prefix, std::optional<QString>(QStringLiteral("BIL")));
    EXPECT_TRUE(shown().contains("success Success: Saved")) << shown().join(u'|').toStdString();

    // The entry form's numbering asks again and takes the saved rule.
    TextEditingController invoice, voucher;
    // The helper receives plain pointers to these objects and writes its results through them, so
    // they have to stay alive until run() has returned.
    bx::Rx<QString> label{QStringLiteral("Voucher Number")}, prefix, suffix;
    bx::Rx<bool> showNumber, showDocument, hasSequence, invMarked, voucherMarked;
    run(InvoiceSequenceHelper::fetchAndApplySequence(nullptr, {.invNumberController = &invoice,
                                                               .voucherNumberController = &voucher,
                                                               .voucherSettingType = QStringLiteral("sales_invoice"),
                                                               .voucherNumberLabel = &label,
                                                               .showVoucherNumber = &showNumber,
                                                               .showDocumentNumberDate = &showDocument,
                                                               .hasVoucherSequence = &hasSequence,
                                                               .voucherPrefix = &prefix,
                                                               .voucherSuffix = &suffix,
                                                               .invNumberSuccess = &invMarked,
                                                               .voucherNumberSuccess = &voucherMarked}));
    EXPECT_EQ(bodiesTo("voucher_number_setting_list").size(), 3u);
    // The separator belongs to the prefix handed to the entry form: the rule holds BIL, the form
    // gets BIL-.
    EXPECT_EQ(prefix.peek(), QStringLiteral("BIL-"));
    // The last number 4 alone would lead to 5, but the start number 12 is higher and wins. It is
    // then padded to three digits, giving 012.
    EXPECT_EQ(invoice.text(), QStringLiteral("012")) << "the saved start number is above the last number";

    // With no message the toast has our words.
    server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":1})"));
    EXPECT_TRUE(run(c->updateVoucherSetting(sample(), page)));
    EXPECT_TRUE(shown().contains("success Success: Setting updated successfully."));
}

TEST_F(VoucherSettingControllerTest, ARefusedOrFailedSaveSaysWhyOnceReturnsFalseAndLoadsNothing)
{
    openHost();
    auto* page = host->push([] { return new QWidget; });
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rulesReply({rule(3, "sales_invoice")})));
    VoucherNumberSettingController* c = controller();
    ASSERT_TRUE(waitUntil([&] { return !c->isLoading.peek() && !c->voucherSettings.peek().isEmpty(); }));
    struct Case {
        const char* name;
        FakeReply reply;
        const char* toast; // "" for none
        bool logged;
    };
    // A status of 0 shows the server's message, or a fixed text when there is none. Status "1" as
    // text is not accepted as 1: it is treated like an unreadable answer, with the general toast
    // and a log line. For HTTP 500 the controller adds neither toast nor log, although the body
    // carries a message.
    const Case cases[] = {
        {"status 0 with words", FakeReply::json(R"({"status":0,"message":"Prefix already used"})"), "error Error: Prefix already used", false},
        {"status 0 alone", FakeReply::json(R"({"status":0})"), "error Error: Failed to update setting.", false},
        {"status as text", FakeReply::json(R"({"status":"1","message":"ok"})"), "error Error: An error occurred. Please try again.", true},
        {"no JSON", FakeReply::text("oops"), "error Error: An error occurred. Please try again.", true},
        {"HTTP 500", FakeReply::json(R"({"status":0,"message":"Server down"})", 500), "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Toasts are collected across the cases; clearing them lets the comparison below demand
        // exactly one, so a toast shown twice would fail.
        messages->shown.clear();
        const int logsBefore = int(linesWith("Error updating voucher number setting: ").size());
        server.reply("POST", "voucher_number_setting_update", k.reply);
        EXPECT_FALSE(run(c->updateVoucherSetting(sample(), page)));
        QCoreApplication::processEvents();
        if (*k.toast)
            EXPECT_EQ(shown(), QStringList{QString::fromUtf8(k.toast)});
        else
            EXPECT_TRUE(shown().isEmpty()) << shown().join(u'|').toStdString();
        EXPECT_EQ(int(linesWith("Error updating voucher number setting: ").size()) > logsBefore, k.logged);
    }
    // Had one of the five refusals reloaded the list, this count would be above 1.
    EXPECT_EQ(bodiesTo("voucher_number_setting_list").size(), 1u) << "only the first load";

    // The page went while the save ran: nobody to tell.
    auto gate = std::make_shared<ReplyGate>();
    server.reply("POST", "voucher_number_setting_update", FakeReply::json(R"({"status":0,"message":"late"})").heldBy(gate));
    messages->shown.clear();
    // A separate widget owned by the host, so that it can be deleted during the save while the
    // host stays able to show a toast, should one wrongly be sent.
    auto* gone = new QWidget(host.get());
    // Starts as true so that the expected false can come just from the finished save, not from the
    // initial value.
    bool answered = true;
    const std::size_t before = server.requestsTo("/api/voucher_number_setting_update").size();
    // Controller, widget and result are parameters, not captures: the coroutine keeps copies of
    // its parameters across the wait, while the lambda object itself is gone after this statement.
    bx::startDetached([](VoucherNumberSettingController* c, QWidget* w, bool* out) -> QCoro::Task<void> {
        *out = co_await c->updateVoucherSetting(sample(), w);
    }(c, gone, &answered), QStringLiteral("late save"));
    // The widget may go just after the request has reached the server. Deleted earlier, it would
    // test a save that never started.
    ASSERT_TRUE(waitUntil([&] { return server.requestsTo("/api/voucher_number_setting_update").size() == before + 1; }));
    delete gone;
    gate->open();
    ASSERT_TRUE(waitForReplies());
    // Waiting for the result matters for the check that follows: the absence of a toast means
    // something once the save has dealt with its answer.
    ASSERT_TRUE(waitUntil([&] { return !answered; }));
    EXPECT_TRUE(shown().isEmpty());
}

TEST(VoucherTypeMatch, EqualNamesAndTheFiveAliasPairsMatchBothWays)
{
    struct Case {
        const char* record;
        const char* wanted;
        bool match;
    };
    // Blanks around a name and its case are ignored, so " Sales_Invoice " matches. Two empty names
    // do not match although they are equal, which keeps a record without a type from answering a
    // request without one. Sharing a first word is not enough: purchase_order is no alias of
    // purchase_invoice.
    const Case cases[] = {
        {"purchase_voucher", "purchase_invoice", true}, {"purchase_invoice", "purchase_voucher", true},
        {"cash_voucher", "cash", true},                 {"bank", "bank_voucher", true},
        {"journal_voucher", "journal", true},           {"gst_expenses", "gst_expense_voucher", true},
        {" Sales_Invoice ", "sales_invoice", true},     {"cash_voucher", "bank", false},
        {"purchase_order", "purchase_invoice", false},  {"", "", false},
        {"gst_expenses", "gst_expenses", true},         {"journal", "cash", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(VoucherSettingEntryHelper::isVoucherTypeMatch(QString::fromUtf8(k.record), QString::fromUtf8(k.wanted)), k.match)
            << k.record << " / " << k.wanted;
}

} // namespace
