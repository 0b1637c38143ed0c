// The entry form's opening: its mode, the lists it asks for, the voucher number from the
// business's rule and the details fetch of an edited entry; the numbering rule itself and the
// upper-case formatter.

#include "app/utils/helper/invoice_sequence_helper.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "tests/account_entry/entry_form_screen_support.h"

using namespace entry_form_test;

namespace {

using EntryFormOpeningTest = EntryFormScreenTest;
using EntryFormEditingTest = EntryFormScreenTest;

VoucherNumberSettingData setting(std::optional<qint64> start, std::optional<qint64> last, const char* prefix, const char* showPrefix, const char* showYear)
{
    VoucherNumberSettingData s;
    s.startNumber = start;
    s.lastNumber = last;
    s.prefix = QString::fromUtf8(prefix);
    s.showPrefix = QString::fromUtf8(showPrefix);
    s.showYear = QString::fromUtf8(showYear);
    return s;
}

// The candidates are the start number, the last number plus one and the typed number as it is.
// With start 1 and last 9 the result is 10; a typed 42 beats that and stays 42, not 43; a start of
// 100 beats a last number of 9. With neither start nor last the run begins at 1.
TEST(InvoiceSequenceHelperTest, NextNumberIsTheLargestOfStartLastAndTyped)
{
    struct Case {
        std::optional<qint64> start, last;
        qint64 typed;
        const char *prefix, *showPrefix, *showYear;
        int y, m, d;
        const char *sequence, *expectPrefix, *suffix;
    };
    // The number is padded to three digits but not cut, so 1234 is followed by "1235". The year
    // part turns on 1 April: 31 March 2025 still gives "-24/25", the next day "-25/26". Prefix and
    // switch are trimmed and the switch ignores case, so " ON " works, while "yes" does not count
    // as on. An empty prefix brings no lone dash.
    const Case cases[] = {
        {1, 9, 0, "SAL", "on", "on", 2024, 5, 15, "010", "SAL-", "-24/25"},
        {std::nullopt, std::nullopt, 0, "SAL", "on", "on", 2024, 5, 15, "001", "SAL-", "-24/25"},
        {100, 9, 0, " INV ", " ON ", "off", 2025, 3, 31, "100", "INV-", ""},
        {1, 9, 42, "SAL", "off", "on", 2025, 3, 31, "042", "", "-24/25"},
        {1, 1234, 0, "", "on", "on", 2025, 4, 1, "1235", "", "-25/26"},
        {1, 9, 0, "SAL", "yes", "no", 2024, 5, 15, "010", "", ""},
    };
    for (const Case& k : cases) {
        const auto parts = InvoiceSequenceHelper::getNextSequencePartsFromSetting(setting(k.start, k.last, k.prefix, k.showPrefix, k.showYear), k.typed,
                                                                                  QDate(k.y, k.m, k.d));
        EXPECT_EQ(parts.sequence, QString::fromUtf8(k.sequence)) << k.sequence;
        EXPECT_EQ(parts.prefix, QString::fromUtf8(k.expectPrefix)) << k.sequence;
        EXPECT_EQ(parts.suffix, QString::fromUtf8(k.suffix)) << k.sequence;
    }
    // A run of digits counts when it is bounded by a dash or by an end of the text.
    // "SAL-012-24/25" therefore gives 12, and "INV12-5" gives 5 because its 12 hangs on letters.
    // Zero stands for no number found, as for "A12".
    const std::pair<const char*, qint64> typed[] = {{"SAL-012-24/25", 12}, {"012", 12}, {"A12", 0}, {"", 0}, {"X-7", 7}, {"7-", 7}, {"INV12-5", 5}};
    for (const auto& [text, number] : typed)
        EXPECT_EQ(InvoiceSequenceHelper::typedNumberOf(QString::fromUtf8(text)), number) << text;
}

TEST(VoucherSettingEntryHelperTest, ConfigurationByKeyThenByTheEntryTypesWords)
{
    struct Case {
        const char* entryType;
        bool withStock;
        std::optional<QString> payment;
        const char* settingType;
        const char* voucherType; // "" for none
        const char* title;
    };
    // With an empty setting type the entry type decides together with its details: CashBank with
    // payment "Bank" gives bank_voucher and with "Debit" cash_voucher, and a Credit Note with the
    // stock flag off gives the variant without stock.
    const Case cases[] = {
        {"Sales", true, std::nullopt, "sales_invoice", "sales_invoice", "Sales Invoice Voucher Setting"},
        {"Sales", true, std::nullopt, "", "sales_invoice", "Sales Invoice Voucher Setting"},
        {"CashBank", true, QStringLiteral("Bank"), "", "bank_voucher", "Bank Voucher Setting"},
        {"CashBank", true, QStringLiteral("Debit"), "", "cash_voucher", "Cash Voucher Setting"},
        {"Credit Note", false, std::nullopt, "", "credit_note_without_stock", "Credit Note Without Stock Voucher Setting"},
        {"Debit Note", true, std::nullopt, "debit_note_with_stock", "debit_note_with_stock", "Debit Note With Stock Voucher Setting"},
        {"GstExpense", true, std::nullopt, "gst_expense_voucher", "gst_expense_voucher", "GST Expenses Voucher Setting"},
        {"Expense", true, std::nullopt, "expense_voucher", "expense_voucher", "Expense Voucher Setting"},
        {"Other", true, std::nullopt, "", "", ""},
    };
    for (const Case& k : cases) {
        const auto config = VoucherSettingEntryHelper::getConfig(QString::fromUtf8(k.entryType), k.withStock, k.payment, QString::fromUtf8(k.settingType));
        // An empty expected type means that no configuration may be found; the loop moves on, as
        // there is nothing to dereference.
        if (!*k.voucherType) {
            EXPECT_FALSE(config.has_value()) << k.entryType;
            continue;
        }
        ASSERT_TRUE(config.has_value()) << k.entryType;
        EXPECT_EQ(config->voucherType, QString::fromUtf8(k.voucherType)) << k.entryType;
        EXPECT_EQ(config->title, QString::fromUtf8(k.title)) << k.entryType;
    }
    // The comparison ignores case and outer blanks.
    EXPECT_TRUE(VoucherSettingEntryHelper::isVoucherTypeMatch(QStringLiteral(" Sales_Invoice "), QStringLiteral("sales_invoice")));
    EXPECT_FALSE(VoucherSettingEntryHelper::isVoucherTypeMatch(QStringLiteral("sales_order"), QStringLiteral("sales_invoice")));
    // Two empty types do not match, although they are equal, so a setting without a type is not
    // taken for a missing key.
    EXPECT_FALSE(VoucherSettingEntryHelper::isVoucherTypeMatch(QString(), QString()));
}

TEST(AllCapsWithSpaceInputFormatterTest, CollapsesBlanksOnEachSideOfTheCaret)
{
    struct Case {
        const char* typed;
        int caret;
        const char* text;
        int expectedCaret;
    };
    // The text before the caret and the text after it are cleaned separately, and the new caret is
    // the length of the cleaned first part. "A  B" with the caret at 2 splits into "A " and " B",
    // each with a single blank, so both blanks stay. A blank at the very start is dropped, but one
    // at the end survives so that the next word can be typed. A caret of -1 is handled as 0.
    const Case cases[] = {
        {"ab  c-d", 7, "AB C-D", 6},
        {"a+b*c", 5, "ABC", 3},
        {" ", 1, "", 0},
        {" x", 2, "X", 1},
        {"ab   ", 5, "AB ", 3},
        {"A  B", 2, "A  B", 2},
        {"ab", -1, "AB", 0},
    };
    for (const Case& k : cases) {
        // The previous value is passed empty; the expected results follow from the new value
        // alone.
        const TextEditingValue out = AllCapsWithSpaceInputFormatter{}({}, {QString::fromUtf8(k.typed), k.caret});
        EXPECT_EQ(out.text, QString::fromUtf8(k.text)) << k.typed;
        EXPECT_EQ(out.cursor, k.expectedCaret) << k.typed;
    }
}

TEST_F(EntryFormOpeningTest, NewSaleTakesTheRulesNextNumberBetweenPrefixAndYear)
{
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.controller = c});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Submit Entry"));
    // The rule from SetUp has last number 9, so 10 follows, padded to "010". The text holds only
    // the number; prefix and year are kept apart and joined in fullInvNumber().
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("010"));
    EXPECT_EQ(c->voucherNumberController->text(), QStringLiteral("010"));
    EXPECT_EQ(c->voucherPrefix.peek(), QStringLiteral("SAL-"));
    EXPECT_EQ(c->voucherSuffix.peek(), QStringLiteral("-24/25"));
    EXPECT_TRUE(c->invNumberSuccess.peek());
    EXPECT_EQ(c->fullInvNumber(), QStringLiteral("SAL-010-24/25"));
    BorderTextField* number = field("invNumberField");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->props().prefixText, QStringLiteral("SAL-"));
    EXPECT_EQ(number->props().suffixText, QStringLiteral("-24/25"));
    // A sale asks the cash accounts and the parties, and the settings.
    EXPECT_EQ(askedPartyTypes(server), (QStringList{QStringLiteral("account_customer"), QStringLiteral("cash_bank")}))
        << askedPartyTypes(server).join(u',').toStdString();
    EXPECT_EQ(server.requestsTo("/api/account_setting_list").size(), 1u);
    // Checks only that a picture was produced, not what it looks like.
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/new_sale_1280")).size() > 0);
}

TEST_F(EntryFormOpeningTest, CashVoucherAsksTheCashListAloneAndNumbersAgainForAnotherAccount)
{
    // Replaces the sales rule from SetUp before the form opens. Last number 4 gives "005", with
    // prefix, year and the field itself switched off.
    server.reply("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("cash_voucher", 4, false, false, "off")})));
    auto* c = controllerOf<CashBankController>(QStringLiteral("Cash"), QStringLiteral("cash"));
    open({.controller = c});
    EXPECT_EQ(askedPartyTypes(server), QStringList{QStringLiteral("cash_bank")});
    EXPECT_EQ(server.requestsTo("/api/account_setting_list").size(), 0u);
    EXPECT_EQ(server.requestsTo("/api/voucher_number_setting_list").size(), 1u);
    EXPECT_FALSE(c->showVoucherNumber.peek()) << "the rule hides the number";
    EXPECT_FALSE(shown(field("voucherNumberField")));
    // The number is still worked out and filled in while its field is hidden.
    EXPECT_EQ(c->voucherNumberController->text(), QStringLiteral("005"));

    // A change of account and a change of payment type each start a new numbering run. Settling
    // after each one lets the two requests be counted apart.
    c->cashBankAccountName.set(QStringLiteral("Petty Cash"));
    settle();
    EXPECT_EQ(server.requestsTo("/api/voucher_number_setting_list").size(), 2u);
    c->selectedPaymentType.set(QStringLiteral("Receipt"));
    settle();
    EXPECT_EQ(server.requestsTo("/api/voucher_number_setting_list").size(), 3u);
}

TEST_F(EntryFormOpeningTest, NewJournalAsksThePartiesWithoutCashAndStartsWithDebitAndCredit)
{
    auto* c = controllerOf<JournalEntryController>(QStringLiteral("Journal"));
    open({.controller = c});
    EXPECT_EQ(askedPartyTypes(server), QStringList{QStringLiteral("account_customer")});
    EXPECT_EQ(server.requestsTo("/api/account_setting_list").size(), 0u);
    // An assertion, not an expectation, because the lines below read items 0 and 1.
    ASSERT_EQ(c->items.peek().size(), 2);
    EXPECT_EQ(c->items.peek().at(0).itemType, QStringLiteral("Dr"));
    EXPECT_EQ(c->items.peek().at(1).itemType, QStringLiteral("Cr"));
    EXPECT_EQ(form->findChildren<QWidget*>(QStringLiteral("journalLineRow")).size(), 2);
}

TEST_F(EntryFormOpeningTest, BankVoucherWithoutALastAccountTakesTheNewestVouchersAccount)
{
    // Voucher 3 comes first in the reply, so its account 9003 must be chosen over 9002.
    server.reply("POST", "bank_list",
                 FakeReply::json(R"({"status":1,"total_page":1,"data":[{"id":3,"cash_bank_account_id":9003},{"id":2,"cash_bank_account_id":9002}]})"));
    auto* c = controllerOf<CashBankController>(QStringLiteral("Bank"), QStringLiteral("bank"));
    // The remembered account is static and can outlive a test. One left over would take away the
    // starting condition, so the test stops here in that case.
    ASSERT_FALSE(GenericEntryController::lastBankAccountId.has_value());
    open({.controller = c});
    EXPECT_EQ(server.requestsTo("/api/bank_list").size(), 1u);
    EXPECT_EQ(GenericEntryController::lastBankAccountId, std::optional<qint64>(9003));
    EXPECT_EQ(askedPartyTypes(server), QStringList{QStringLiteral("cash_bank")});
    // A bank voucher loads the account settings, which the cash voucher above does not.
    EXPECT_EQ(server.requestsTo("/api/account_setting_list").size(), 1u);
    EXPECT_FALSE(c->isLoading.peek()) << "the list came quietly";
}

TEST_F(EntryFormOpeningTest, OfTwoSequenceRunsTheLastToFinishWins)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    // One-time replies are used up in order: the first request gets last number 29 but is held,
    // the second gets 19 at once.
    server.replyOnce("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("cash_voucher", 29)})).heldBy(gate));
    server.replyOnce("POST", "voucher_number_setting_list", FakeReply::json(rules({rule("cash_voucher", 19)})));
    auto* c = controllerOf<CashBankController>(QStringLiteral("Cash"), QStringLiteral("cash"));
    open({.controller = c});
    // Starts the second run while the first still waits for its reply.
    c->cashBankAccountName.set(QStringLiteral("Petty Cash"));
    settle();
    ASSERT_EQ(server.requestsTo("/api/voucher_number_setting_list").size(), 2u);
    EXPECT_EQ(c->voucherNumberController->text(), QStringLiteral("020")) << "the second run finished first";
    gate->open();
    settle();
    // Each run writes its number when its own reply arrives: 19 gives "020", then opening the gate
    // lets 29 overwrite it with "030".
    EXPECT_EQ(c->voucherNumberController->text(), QStringLiteral("030")) << "the first run finished last";
}

AccountingEntryData savedSale()
{
    // The row carries its full number, which spares the form the details fetch. The party's name
    // differs from the names in the list replies, so a test can tell which source is showing.
    AccountingEntryData e{.id = 12, .entryNumber = QStringLiteral("SAL-012-24/25"), .date = QStringLiteral("2024-05-02")};
    e.partyUserId = 57;
    e.invNumber = QStringLiteral("SAL-012-24/25");
    e.partyDetail = CustomerListData{.id = 57, .username = QStringLiteral("ravi"), .companyName = QStringLiteral("Loaded Name")};
    return e;
}

TEST_F(EntryFormEditingTest, AnEditedNumberShowsBareAndTheListsPartyReplacesTheLoadedOne)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.handle("POST", "customer_list", [gate](const bx::test::ReceivedRequest& r) {
        // Only the party list is held, so the form finishes opening and can be checked before the
        // list's version of party 57 arrives.
        if (r.json().value("type", "") == "account_customer")
            return FakeReply::json(R"({"status":1,"data":[{"id":57,"username":"ravi","company_name":" Ravi Traders ","phoneno":"9812345670"}]})").heldBy(gate);
        return FakeReply::json(R"({"status":1,"data":[]})");
    });
    server.reply("POST", "garage_shop_vehicle_list", FakeReply::json(R"({"status":1,"vehicle":[]})"));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.entry = savedSale(), .controller = c});
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Update Entry"));
    EXPECT_TRUE(c->isEditMode.peek());
    // The prefix "SAL-" and the year "-24/25" are cut from the saved number for display.
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("012"));
    EXPECT_EQ(c->voucherNumberController->text(), QStringLiteral("012"));
    // Until the list arrives, the party that came with the entry is shown.
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Loaded Name"));
    EXPECT_EQ(server.requestsTo("/api/sale_list").size(), 0u) << "a row with its number is not fetched";

    gate->open();
    settle();
    ASSERT_TRUE(c->selectedParty.peek().has_value());
    // The controller keeps the name just as the list sent it, outer blanks included; only the
    // search field trims it.
    EXPECT_EQ(c->selectedParty.peek()->companyName, QStringLiteral(" Ravi Traders "));
    EXPECT_EQ(form->partySearchController->text(), QStringLiteral("Ravi Traders"));
    EXPECT_TRUE(bx::test::saveScreenshot(host.get(), QStringLiteral("account_entry/edited_sale_1280")).size() > 0);
}

TEST_F(EntryFormEditingTest, ARowWithoutItsNumberIsFetchedInFullFirst)
{
    server.reply("POST", "sale_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":12,"entry_number":"SAL-012-24/25","notes":"fetched remark","total_amount":"118"}]})"));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    // Only the id is known, so the form has to fetch the rest before it can fill its fields.
    open({.entry = AccountingEntryData{.id = 12}, .controller = c});
    ASSERT_EQ(server.requestsTo("/api/sale_list").size(), 1u);
    // The id is sent as text, not as a number.
    EXPECT_EQ(server.requestsTo("/api/sale_list").front().json()["id"], "12");
    EXPECT_EQ(c->remarkController->text(), QStringLiteral("fetched remark"));
    // Cut once the numbers are in, so the save sends them once.
    EXPECT_EQ(c->invNumberController->text(), QStringLiteral("012"));
    // The parts cut from the text come back exactly once, not doubled.
    EXPECT_EQ(c->fullInvNumber(), QStringLiteral("SAL-012-24/25"));
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Update Entry"));
}

TEST_F(EntryFormEditingTest, AFailedFetchSaysSoThenCancelsOrGoesBackOnANarrowWindowOnly)
{
    // A successful status with no row in the data is also a failed load.
    server.reply("POST", "sale_list", FakeReply::json(R"({"status":1,"data":[]})"));
    struct Case {
        int width;
        bool withCancel;
        bool formStays;
    };
    // With a cancel callback the form calls it and stays where it is. Without one, the narrow
    // window of 390 closes the form, while the wide one of 1280 leaves it open.
    for (const Case k : {Case{1280, true, true}, Case{390, false, false}, Case{1280, false, true}}) {
        // The window must go before the registry is emptied, since its form works with a
        // registered controller. It also makes open() build a new window in this case's width.
        host.reset();
        bx::Registry::instance().reset();
        auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
        int cancelled = 0;
        GenericEntryFormScreen::Props props{.entry = AccountingEntryData{.id = 12}, .controller = c};
        if (k.withCancel)
            props.onCancel = [&cancelled] { ++cancelled; };
        open(props, k.width);
        settle();
        const auto toast = host->toast();
        ASSERT_TRUE(toast.has_value()) << k.width;
        EXPECT_EQ(toast->text, QStringLiteral("Failed to load details"));
        EXPECT_EQ(cancelled, k.withCancel ? 1 : 0);
        // The form pointer is null once the form is deleted, so it is tested before it is compared
        // with the current page.
        EXPECT_EQ(form != nullptr && host->navigator->currentPage() == form.data(), k.formStays) << k.width << " " << k.withCancel;
        if (!k.formStays)
            EXPECT_TRUE(result->has_value() && !(*result)->toBool()) << "closed without a save";
    }
}

TEST_F(EntryFormEditingTest, AFormClosedBeforeItsListsArriveChangesNothing)
{
    auto gate = std::make_shared<bx::test::ReplyGate>();
    server.reply("POST", "customer_list",
                 FakeReply::json(R"({"status":1,"data":[{"id":57,"username":"ravi","company_name":"List Name"}]})").heldBy(gate));
    auto* c = controllerOf<SalesEntryController>(QStringLiteral("Sales"));
    open({.entry = savedSale(), .controller = c});
    ASSERT_EQ(c->selectedParty.peek()->companyName, QStringLiteral("Loaded Name"));
    host->navigator->back();
    feature_test::flushDeletes();
    // The form must really be gone before the gate opens; otherwise the late reply would reach a
    // living form and the test would prove nothing.
    ASSERT_TRUE(form.isNull());
    gate->open();
    settle();
    // The controller outlives the form, so a late list still being applied would show here as
    // "List Name".
    EXPECT_EQ(c->selectedParty.peek()->companyName, QStringLiteral("Loaded Name"));
}

} // namespace
