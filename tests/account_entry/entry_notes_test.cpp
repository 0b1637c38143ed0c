// The credit and debit note variants against the fake server: the stock status of the route,
// the register's list body, the add and update bodies with the return flow's keys.

#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "tests/account_entry/entry_screen_test_support.h"
#include "tests/support/run_task.h"

#include <QCoro/QCoroTask>

namespace notes_test {

using namespace entry_test;
using bx::test::FakeReply;
using nlohmann::ordered_json;

// Checks what the two note controllers put on the wire. A NotesTest test fills a controller
// through note(), changes the few fields it is about, runs saveEntry or fetchEntryList to its end
// and reads the last body back with sent(). Bodies are ordered_json and keysOf lists their keys in
// sequence, so the order of the keys is asserted along with their presence. The stock status table
// stands apart: it calls the route rule directly, with no server or controller.
std::vector<std::string> keysOf(const ordered_json& body)
{
    std::vector<std::string> keys;
    // An iterator loop, because a range-for over a json object yields the values without their
    // keys.
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Arguments are applied to the flag first and parameters after them, so the later source wins: a
// flag of true with "With Stock" in the arguments and "Without Stock" in the parameters ends as
// false. A value that is neither of the two statuses leaves the flag as it was.
TEST(NoteStockStatus, TheRouteDecidesParametersLast)
{
    using Params = QMap<QString, QString>;
    const QVariantMap withStock{{QStringLiteral("stock_status"), QStringLiteral("With Stock")}};
    // `current` is the flag before the route is read, `expected` the flag after. The "Partial" and
    // number rows start from true, so a rule that took an unknown value for "without stock" would
    // fail them.
    struct Case {
        const char* name;
        QVariant arguments;
        Params parameters;
        bool current, expected;
    };
    // The same text counts differently by source. Parameters are strings, so "true" there means
    // true; arguments keep their type, so the text "true" is not the boolean and turns a flag of
    // true to false.
    const Case cases[] = {
        {"nothing keeps the flag", {}, {}, false, false},
        {"arguments With Stock", withStock, {}, false, true},
        {"parameters win over arguments", withStock, {{QStringLiteral("stock_status"), QStringLiteral("Without Stock")}}, true, false},
        {"another status keeps it", QVariantMap{{QStringLiteral("stock_status"), QStringLiteral("Partial")}}, {}, true, true},
        {"a null status keeps it", QVariantMap{{QStringLiteral("stock_status"), QVariant()}}, {}, false, false},
        {"isWithStock true as a boolean", QVariantMap{{QStringLiteral("isWithStock"), true}}, {}, false, true},
        {"isWithStock \"true\" as text in the arguments", QVariantMap{{QStringLiteral("isWithStock"), QStringLiteral("true")}}, {}, true, false},
        {"isWithStock \"true\" in the parameters", {}, {{QStringLiteral("isWithStock"), QStringLiteral("true")}}, false, true},
        {"isWithStock another text in the parameters", {}, {{QStringLiteral("isWithStock"), QStringLiteral("yes")}}, true, false},
        {"stock_status goes before isWithStock", QVariantMap{{QStringLiteral("stock_status"), QStringLiteral("Without Stock")}, {QStringLiteral("isWithStock"), true}}, {}, true, false},
        {"a text argument", QVariant(QStringLiteral("With Stock")), {}, false, true},
        {"a number argument keeps it", QVariant(7), {}, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry_rules::stockStatusFrom(c.arguments, c.parameters, c.current), c.expected) << c.name;
}

class NotesTest : public EntryScreenTest {
protected:
    void SetUp() override
    {
        EntryScreenTest::SetUp();
        server.reply("POST", "credit_note_list", FakeReply::json(R"({"status":1,"data":[]})"));
        server.reply("POST", "debit_note_list", FakeReply::json(R"({"status":1,"data":[]})"));
        // The saves succeed by default, so a test on a body can also expect saveEntry to return
        // true.
        for (const char* endpoint : {"credit_note_add", "credit_note_update", "debit_note_add", "debit_note_update"})
            server.reply("POST", endpoint, FakeReply::json(R"({"status":1})"));
    }

    // Gives the newest request, so after a second save the first body is out of reach. With no
    // request it gives a null json, on which contains() is false; a check that a key is absent
    // therefore needs a successful save or another key's check beside it.
    ordered_json sent(const char* endpoint)
    {
        const auto requests = server.requestsTo(endpoint);
        return requests.empty() ? ordered_json() : requests.back().json();
    }

    // A note of one service of 100, without GST, ready to save.
    template <class C>
    C* note(const QString& type)
    {
        gst(0, 0);
        auto* c = onScreen<C>(type);
        // The reset comes before the fields are filled, so the body is built from the values
        // below.
        c->resetForm(true);
        c->selectedPaymentType.set(QStringLiteral("Debit"));
        c->selectedParty.set(party("Gujarat", 21));
        c->effectOn.set(QStringLiteral("Sales"));
        c->expenseAccount.set(CustomerListData{.id = 9004, .companyName = QStringLiteral("Shop Rent")});
        c->voucherDate.set(QDateTime(QDate(2025, 4, 7), QTime(9, 0)));
        c->originalBillNumberController->setText(QStringLiteral("SAL-041"));
        c->serviceSelectionController->selectedServices.set({service(1, "Wash", 100)});
        return c;
    }
};

TEST_F(NotesTest, TheListBodyCarriesTheTypeAndStockStatusInOrder)
{
    auto* c = onScreen<CreditNoteController>(QStringLiteral("Credit Note"));
    // What "/creditNoteWithoutStock" sets; no route arguments change it.
    c->isWithStock.set(false);
    bx::test::run(c->fetchEntryList(true));
    // The whole body is compared, so this also proves that a list without search text or dates
    // sends no keys for them.
    EXPECT_EQ(sent("credit_note_list"), (ordered_json{{"page", "1"}, {"entry_type", "Credit Note"}, {"stock_status", "Without Stock"}}));

    auto* d = onScreen<DebitNoteController>(QStringLiteral("Debit Note"));
    // Search text and a date range each add keys at a fixed place: "search" right after the page,
    // the two dates at the end.
    d->entries.searchText.set(QStringLiteral("dn"));
    d->setCustomRange(QDate(2025, 4, 1), QDate(2025, 4, 30));
    bx::test::run(d->fetchEntryList(true));
    const ordered_json body = sent("debit_note_list");
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"page", "search", "entry_type", "stock_status", "start_date", "end_date"}));
    EXPECT_EQ(body["entry_type"], "Debit Note");
    EXPECT_EQ(body["stock_status"], "With Stock") << "true at construction";

    // The connection goes only after both bodies were read. Each failed fetch must end normally
    // and log one line that names its own entry type.
    connectivity.setKinds({bx::ConnectionKind::None});
    bx::test::run(c->fetchEntryList(true));
    bx::test::run(d->fetchEntryList(true));
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Credit Note entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_EQ(linesWith(QStringLiteral("Error fetching Debit Note entries: Exception: No Internet Connection")).size(), 1);
    EXPECT_TRUE(c->entries.rows.peek().isEmpty()) << "no made-up rows";
}

TEST_F(NotesTest, AnAddSendsItsDateAndItsNumberOnlyWhenShown)
{
    auto* c = note<CreditNoteController>(QStringLiteral("Credit Note"));
    // The number is typed while showVoucherNumber is still off. The flag decides, not the text, so
    // cn_number must be missing from the first body.
    c->voucherNumberController->setText(QStringLiteral("CN-4"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    ordered_json body = sent("credit_note_add");
    EXPECT_EQ(body["cn_date"], "2025-04-07") << "a typed date is never dropped";
    EXPECT_FALSE(body.contains("cn_number"));
    EXPECT_FALSE(body.contains("doc_number"));
    // The complete list, so a key that is added, dropped or moved in the add body fails here.
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"party_user_id", "entry_type", "payment_type", "invoice_type", "effect_on", "stock_status", "cn_date",
                                                      "original_bill_date", "original_bill_number", "taxable_amount", "total_amount",
                                                      "is_check_round_off", "round_off_amount", "transportation_amount", "discount_amount",
                                                      "expense_account_id", "items"}));
    EXPECT_EQ(body["transportation_amount"], "0");
    EXPECT_EQ(body["discount_amount"], "0");
    EXPECT_FALSE(body.contains("remark")) << "an empty remark is not sent";
    EXPECT_EQ(body["expense_account_id"], "9004");
    EXPECT_EQ(body["entry_type"], "Credit Note");

    // The same form is saved again without being refilled: the number typed before the first save
    // must still be there once the flag lets it out.
    c->showVoucherNumber.set(true);
    c->remarkController->setText(QStringLiteral("damaged"));
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    body = sent("credit_note_add");
    EXPECT_EQ(body["cn_number"], "CN-4");
    EXPECT_EQ(body["remark"], "damaged");
}

// An update differs from an add in three ways: the note's id comes first, numbers and document
// fields go out although their flags are off, and the remark and expense account stand before the
// amounts.
TEST_F(NotesTest, ADebitNoteUpdateSendsItsNumbersAndNoEntryType)
{
    auto* d = note<DebitNoteController>(QStringLiteral("Debit Note"));
    d->voucherNumberController->setText(QStringLiteral("DN-5"));
    d->docNumberController->setText(QStringLiteral("D-5"));
    d->docDate.set(QDateTime(QDate(2025, 4, 6), QTime(9, 0)));
    d->remarkController->setText(QStringLiteral("short supply"));
    // Both flags must be off here, or the numbers in the body would prove nothing about updates
    // ignoring them.
    ASSERT_FALSE(d->showVoucherNumber.peek());
    ASSERT_FALSE(d->showDocumentNumberDate.peek());
    EXPECT_TRUE(bx::test::run(d->saveEntry(AccountingEntryData{.id = 9})));
    const ordered_json body = sent("debit_note_update");
    EXPECT_EQ(keysOf(body), (std::vector<std::string>{"debit_note_id", "party_user_id", "payment_type", "invoice_type", "effect_on", "stock_status", "dn_date",
                                                      "dn_number", "doc_date", "doc_number", "original_bill_date", "original_bill_number", "remark",
                                                      "expense_account_id", "taxable_amount", "total_amount", "is_check_round_off", "round_off_amount",
                                                      "transportation_amount", "discount_amount", "items"}));
    EXPECT_EQ(body["debit_note_id"], "9");
    EXPECT_EQ(body["dn_number"], "DN-5");
    EXPECT_EQ(body["doc_number"], "D-5");
    EXPECT_EQ(body["doc_date"], "2025-04-06");

    // The contrast to the debit note: this update does carry entry_type, so the two bodies can't
    // share one rule for that key.
    auto* c = note<CreditNoteController>(QStringLiteral("Credit Note"));
    EXPECT_TRUE(bx::test::run(c->saveEntry(AccountingEntryData{.id = 3})));
    EXPECT_EQ(sent("credit_note_update")["entry_type"], "Credit Note") << "a credit note's update keeps it";
    EXPECT_EQ(sent("credit_note_update").begin().key(), "credit_note_id");
}

// Either condition alone drops the tax keys: a tax of 18 under "Without GST", and a tax of 0 under
// "GST". The rule covers the note's own amounts as well as the tax fields of its line.
TEST_F(NotesTest, NoGstKeysWithoutGstOrWithoutTax)
{
    auto* c = note<CreditNoteController>(QStringLiteral("Credit Note"));
    for (const auto& [type, tax] : {std::pair{"Without GST", 18.0}, std::pair{"GST", 0.0}}) {
        // Set before the type and the tax, so that the 18 is not replaced by totals worked out
        // from the untaxed service of 100.
        c->isCalculating = true; // the tax as the form shows it
        c->invoiceType.set(QString::fromLatin1(type));
        c->totalTaxAmount.set(tax);
        EXPECT_TRUE(bx::test::run(c->saveEntry())) << type;
        const ordered_json body = sent("credit_note_add");
        for (const char* key : {"sgst_amount", "cgst_amount", "igst_amount", "total_tax"})
            EXPECT_FALSE(body.contains(key)) << type << " " << key;
        // An assertion that stops the test, since the loop below indexes the first line.
        ASSERT_EQ(body["items"].size(), 1u);
        for (const char* key : {"hsn_code", "gst_tax", "sgst_amount", "cgst_amount", "igst_amount", "sgst_percentage"})
            EXPECT_FALSE(body["items"][0].contains(key)) << type << " " << key;
        // Released before the next round, which fills the form anew.
        c->isCalculating = false;
    }
}

// The source id goes out twice: once as source_entry_id and once under a key chosen by the source
// type, so sales_invoice with 41 gives sales_invoice_id "41" and purchase_entry with 52 gives
// purchase_entry_id "52".
TEST_F(NotesTest, AReturnNamesItsSourceAfterTheLines)
{
    auto* c = note<CreditNoteController>(QStringLiteral("Credit Note"));
    c->isReturnFlow.set(true);
    c->returnType.set(QStringLiteral("sale_return"));
    c->sourceEntryType.set(QStringLiteral("sales_invoice"));
    c->sourceEntryId.set(41);
    EXPECT_TRUE(bx::test::run(c->saveEntry()));
    const std::vector<std::string> keys = keysOf(sent("credit_note_add"));
    const auto items = std::find(keys.begin(), keys.end(), "items");
    // Stops the test if there are no lines, because items + 1 would then step past the end.
    ASSERT_NE(items, keys.end());
    // Everything behind the lines is compared, so no further key may follow the return's five.
    EXPECT_EQ(std::vector<std::string>(items + 1, keys.end()),
              (std::vector<std::string>{"is_return_flow", "return_type", "source_entry_type", "source_entry_id", "sales_invoice_id"}));
    const ordered_json body = sent("credit_note_add");
    // The flag is a number, while the ids below are text.
    EXPECT_EQ(body["is_return_flow"], 1);
    EXPECT_EQ(body["return_type"], "sale_return");
    EXPECT_EQ(body["source_entry_type"], "sales_invoice");
    EXPECT_EQ(body["source_entry_id"], "41");
    EXPECT_EQ(body["sales_invoice_id"], "41");

    auto* d = note<DebitNoteController>(QStringLiteral("Debit Note"));
    d->isReturnFlow.set(true);
    d->returnType.set(QStringLiteral("purchase_return"));
    d->sourceEntryType.set(QStringLiteral("purchase_entry"));
    d->sourceEntryId.set(52);
    // This half goes through an update, which shows that the return's keys are not limited to
    // adds.
    EXPECT_TRUE(bx::test::run(d->saveEntry(AccountingEntryData{.id = 4})));
    EXPECT_EQ(sent("debit_note_update")["purchase_entry_id"], "52");
    EXPECT_FALSE(sent("debit_note_update").contains("sales_invoice_id"));
}

} // namespace notes_test
