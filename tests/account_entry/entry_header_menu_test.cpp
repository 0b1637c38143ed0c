// The entry form's action menu: its items for a new and a saved entry, the numbering it opens,
// the single-entry export it asks the server for (without the token in the address), the print
// that fails, the WhatsApp share's party, and an Expense with no export of its own.

#include "app/utils/helper/print_service.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "tests/account_entry/entry_form_screen_support.h"

#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>

using namespace entry_form_test;
using bx::test::waitUntil;

namespace entry_header_menu_test {

// Takes the place of the global print service for as long as it lives and keeps each job instead
// of printing it. Create it as a local before the action that prints, so the former service is
// back when the test ends.
class RecordingPrints final : public PrintService {
public:
    // setInstance() returns the service it replaces, which the destructor puts back.
    RecordingPrints() : m_previous(PrintService::setInstance(this)) {}
    ~RecordingPrints() override { PrintService::setInstance(m_previous); }
    QCoro::Task<> printPdf(QByteArray bytes, QString jobName) override
    {
        jobs.push_back({bytes, jobName});
        // Makes this a coroutine that ends without waiting for anything; the job is recorded by
        // then.
        co_return;
    }
    std::vector<std::pair<QByteArray, QString>> jobs;

private:
    PrintService* m_previous;
};

// Opens entries with a known login token and reads the action menu by its visible texts, as a user
// would see it.
class EntryMenuTest : public EntryFormScreenTest {
protected:
    void SetUp() override
    {
        EntryFormScreenTest::SetUp();
        // Qt's test mode points the standard writable locations at separate test folders, so an
        // exported file doesn't land among the user's own.
        QStandardPaths::setTestModeEnabled(true);
        signIn(QStringLiteral("token-1"));
    }
    void TearDown() override
    {
        // The base is torn down first, so whatever it closes still sees the test folders.
        EntryFormScreenTest::TearDown();
        QStandardPaths::setTestModeEnabled(false);
    }
    // The menu of the desktop page header.
    QPushButton* menu() const
    {
        // The search is limited to the header slot, so a menu elsewhere in the form doesn't count.
        // A missing slot or button gives nullptr.
        QWidget* slot = child<QWidget>("headerActionSlot");
        return slot ? slot->findChild<QPushButton*>(QStringLiteral("entryActionMenu")) : nullptr;
    }
    QStringList items() const
    {
        QStringList texts;
        // Without a menu the list is empty, so a comparison fails with a readable difference.
        if (QPushButton* m = menu())
            for (QAction* a : m->menu()->actions())
                texts << a->text();
        return texts;
    }
    QAction* item(const QString& text) const
    {
        // Matches the whole visible text and needs an existing menu; an unknown text gives
        // nullptr.
        for (QAction* a : menu()->menu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // The id makes the entry a saved one and also forms its number: 12 gives "V-12".
    static AccountingEntryData saved(qint64 id) { return AccountingEntryData{.id = id, .entryNumber = QStringLiteral("V-%1").arg(id)}; }
};

// QStringList compares by position, so this fixes the order of the items as well as their texts.
const QStringList kAll{QStringLiteral("Voucher Setting"), QStringLiteral("Excel File"), QStringLiteral("PDF File"), QStringLiteral("Print"),
                       QStringLiteral("Whatsapp")};

TEST_F(EntryMenuTest, ANewEntryHasTheNumberingASavedOneItsExportsAnExpenseNoDeadItems)
{
    open({.controller = controllerOf<SalesEntryController>(QStringLiteral("Sales"))});
    EXPECT_EQ(items(), QStringList{QStringLiteral("Voucher Setting")});
    // The window goes before the registry is reset, so no widget outlives an object it took from
    // there. The next controllerOf() then starts from an empty registry.
    host.reset();
    bx::Registry::instance().reset();
    open({.entry = saved(12), .controller = controllerOf<SalesEntryController>(QStringLiteral("Sales"))});
    EXPECT_EQ(items(), kAll);
    EXPECT_EQ(form->actionMenuArgs()->title, QStringLiteral("Sales Invoice"));
    host.reset();
    bx::Registry::instance().reset();
    open({.entry = saved(13), .controller = controllerOf<ExpenseController>(QStringLiteral("Expense"))});
    EXPECT_EQ(items(), QStringList{QStringLiteral("Voucher Setting")}) << "an Expense has no export of its own";
}

TEST_F(EntryMenuTest, ACreditNotesStockSwitchChoosesItsNumbering)
{
    auto* c = controllerOf<CreditNoteController>(QStringLiteral("Credit Note"));
    open({.controller = c});
    c->isWithStock.set(true);
    // The config is asked for again after each change of the switch. It follows at once, with no
    // events processed in between.
    EXPECT_EQ(form->voucherSettingConfig()->title, QStringLiteral("Credit Note With Stock Voucher Setting"));
    EXPECT_EQ(form->voucherSettingConfig()->voucherType, QStringLiteral("credit_note_with_stock"));
    c->isWithStock.set(false);
    EXPECT_EQ(form->voucherSettingConfig()->title, QStringLiteral("Credit Note Without Stock Voucher Setting"));
    // The two names are written differently: `voucherType` uses small letters with underscores,
    // while the entry_type argument has capitals and none.
    EXPECT_EQ(form->voucherSettingConfig()->toArguments().value(QStringLiteral("entry_type")).toString(), QStringLiteral("CreditNoteWithoutStock"));
    EXPECT_EQ(form->voucherSettingConfig()->toArguments().value(QStringLiteral("source")).toString(), QStringLiteral("entry_form"));
    // The menu, unlike the config, is read only after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(items(), QStringList{QStringLiteral("Voucher Setting")}) << "the menu follows the switch";
}

TEST_F(EntryMenuTest, ThePdfOfACashVoucherAsksItsSingleExportWithTheIdAndNoTokenInTheAddress)
{
    server.reply("GET", "cash_single_export", FakeReply::text("%PDF-1.4 cash", "application/pdf"));
    server.reply("GET", "bank_single_export", FakeReply::text("%PDF-1.4 bank", "application/pdf"));
    struct Case {
        const char* type;
        const char* tag;
        const char* path;
    };
    // Cash and Bank share a controller class and the cash_bank_voucher_id parameter; the type and
    // tag passed in decide which path is asked.
    for (const Case k : {Case{"Cash", "cash", "/api/cash_single_export"}, Case{"Bank", "bank", "/api/bank_single_export"}}) {
        host.reset();
        bx::Registry::instance().reset();
        open({.entry = saved(41), .controller = controllerOf<CashBankController>(QString::fromUtf8(k.type), QString::fromUtf8(k.tag))});
        ASSERT_EQ(items(), kAll) << k.type;
        // Drops what opening the form sent, so front() below is the request of the menu item.
        server.clearRequests();
        item(QStringLiteral("PDF File"))->trigger();
        ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(k.path).empty(); }));
        // Lets the answer arrive before the next round destroys this window.
        waitForReplies();
        const bx::test::ReceivedRequest get = server.requestsTo(k.path).front();
        EXPECT_EQ(get.method, "GET");
        EXPECT_EQ(get.queryParam("cash_bank_voucher_id"), "41");
        EXPECT_EQ(get.queryParam("format"), "pdf");
        EXPECT_TRUE(get.hasQueryParam("x-device-id"));
        EXPECT_TRUE(get.hasQueryParam("x-version"));
        // The token must travel in the Authorization header alone. An address is easily copied
        // into logs, as the print test's own message prefix suggests.
        EXPECT_FALSE(get.hasQueryParam("userToken"));
        EXPECT_EQ(get.header("Authorization"), "Bearer token-1");
    }
    // Checked after the loop, so it covers the log lines of both exports.
    EXPECT_TRUE(linesWith(QStringLiteral("token-1")).isEmpty()) << "the token is never logged";
}

TEST_F(EntryMenuTest, APrintAnswered500OpensNoDialogAndIsLogged)
{
    // Must be in place before Print is triggered, or the job would go to the service set before
    // it.
    RecordingPrints printer;
    server.reply("GET", "sale_single_export", FakeReply::json("{}", 500));
    open({.entry = saved(12), .controller = controllerOf<SalesEntryController>(QStringLiteral("Sales"))});
    item(QStringLiteral("Print"))->trigger();
    // Waiting for the log line proves that the failure has been handled. An empty job list checked
    // any earlier would pass even if a print were still to come.
    ASSERT_TRUE(waitUntil([&] { return !linesWith(QStringLiteral("Error printing PDF from URL: ")).isEmpty(); }));
    EXPECT_TRUE(printer.jobs.empty());
    const bx::test::ReceivedRequest get = server.requestsTo("/api/sale_single_export").front();
    EXPECT_EQ(get.queryParam("sale_id"), "12");
    EXPECT_FALSE(get.hasHeader("Accept"));
    EXPECT_FALSE(get.hasHeader("Content-Type"));
}

TEST_F(EntryMenuTest, TheWhatsAppShareTakesThePartysPhoneOnlyWhenThereIsAParty)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.entry = saved(12), .controller = c});
    // Opening a saved entry may have set a party, so it is removed explicitly.
    c->selectedParty.set(std::nullopt);
    std::optional<ExportMenuArgs> args = form->actionMenuArgs();
    ASSERT_TRUE(args.has_value());
    // Without a party the phone is an empty optional, not an empty string.
    EXPECT_FALSE(args->phoneNumber.has_value());
    EXPECT_FALSE(args->countryCode.has_value());
    EXPECT_EQ(args->extraParams->value(QStringLiteral("sale_id")), QStringLiteral("12"));
    c->selectedParty.set(CustomerListData{.id = 57, .phoneno = QStringLiteral("9812300057"), .countryCode = QStringLiteral("+91")});
    // The arguments are a snapshot, so they are built again after the party has changed.
    args = form->actionMenuArgs();
    EXPECT_EQ(args->phoneNumber, QStringLiteral("9812300057"));
    EXPECT_EQ(args->countryCode, QStringLiteral("+91"));
}

} // namespace entry_header_menu_test
