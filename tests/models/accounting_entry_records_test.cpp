// The accounting entry records: the voucher list reply, the entry with its alternative keys
// and derivations, the line with its kind, and what the return flow writes back.

#include "app/models/json/decode_error.h"
#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "tests/models/json_test_support.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace accounting_entry_test {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::expectRows;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Pins how voucher replies become records and how the records are written again. Most tests are
// tables: a short JSON text is decoded, a small reader picks one field, and its printed value is
// compared, where "null" stands for an empty field and "refused" for a failed decode. Later tests
// decode fixture files, check fields and compare the written JSON with golden files. Reading is
// lenient for single values but strict for the shape of lists and details, and writing drops some
// fields, so an entry that is read back can follow another naming rule.
template <class Pick>
std::string entry(std::string_view row, Pick pick)
{
    return decodedField<AccountingEntryData>(row, pick);
}

// The same as entry(), but the text is decoded as a single line and not as a voucher that holds
// lines.
template <class Pick>
std::string line(std::string_view row, Pick pick)
{
    return decodedField<AccountingEntryItem>(row, pick);
}

// Each reader returns the optional itself and not its value, so a table row can tell an empty
// field from a zero or an empty text.
const auto id = [](const AccountingEntryData& e) { return e.id; };
const auto entryNumber = [](const AccountingEntryData& e) { return e.entryNumber; };
const auto date = [](const AccountingEntryData& e) { return e.date; };
const auto partyName = [](const AccountingEntryData& e) { return e.partyName; };
const auto totalAmount = [](const AccountingEntryData& e) { return e.totalAmount; };
const auto status = [](const AccountingEntryData& e) { return e.status; };
const auto notes = [](const AccountingEntryData& e) { return e.notes; };
const auto partyUserId = [](const AccountingEntryData& e) { return e.partyUserId; };
const auto invNumber = [](const AccountingEntryData& e) { return e.invNumber; };
const auto invDate = [](const AccountingEntryData& e) { return e.invDate; };
const auto roundOffFlag = [](const AccountingEntryData& e) { return e.isCheckRoundOff; };
const auto roundOff = [](const AccountingEntryData& e) { return e.roundOffAmount; };
const auto discount = [](const AccountingEntryData& e) { return e.discountAmount; };
const auto transport = [](const AccountingEntryData& e) { return e.transportationAmount; };
const auto finalTotal = [](const AccountingEntryData& e) { return e.finalTotalAmount; };
const auto entryType = [](const AccountingEntryData& e) { return e.entryType; };
const auto cashBankName = [](const AccountingEntryData& e) { return e.cashBankName; };
const auto cashBankId = [](const AccountingEntryData& e) { return e.cashBankAccountId; };
const auto vehicleId = [](const AccountingEntryData& e) { return e.vehicleId; };
const auto expenseId = [](const AccountingEntryData& e) { return e.expenseAccountId; };
// A missing detail and a detail without an id both give an empty result here, so "null" in a table
// does not say which of the two it was.
const auto partyId = [](const AccountingEntryData& e) { return e.partyDetail ? e.partyDetail->id : std::nullopt; };
const auto expenseDetailId = [](const AccountingEntryData& e) {
    return e.expenseAccountDetail ? e.expenseAccountDetail->id : std::nullopt;
};
// Keeps a missing list apart from an empty one: without items the result is empty, with an empty
// list it is 0.
const auto lineCount = [](const AccountingEntryData& e) { return e.items ? std::optional<qint64>(e.items->size()) : std::nullopt; };
// A line without a name shows as "?", so it still takes its place in the list and cannot be
// overlooked. A missing list stays empty, unlike a list with no lines.
const auto lineNames = [](const AccountingEntryData& e) {
    std::optional<QStringList> names;
    if (e.items) {
        names.emplace();
        for (const AccountingEntryItem& item : *e.items)
            names->append(item.itemName.value_or(QStringLiteral("?")));
    }
    return names;
};

const auto listStatus = [](const AccountingEntryEntity& r) { return r.status; };
const auto listCount = [](const AccountingEntryEntity& r) { return r.totalCount; };
const auto listPages = [](const AccountingEntryEntity& r) { return r.totalPage; };
const auto listPage = [](const AccountingEntryEntity& r) { return r.currentPage; };

const auto itemName = [](const AccountingEntryItem& i) { return i.itemName; };
const auto kind = [](const AccountingEntryItem& i) { return i.itemType; };
const auto rate = [](const AccountingEntryItem& i) { return i.rate; };
const auto quantity = [](const AccountingEntryItem& i) { return i.quantity; };
const auto typeId = [](const AccountingEntryItem& i) { return i.typeId; };
const auto returned = [](const AccountingEntryItem& i) { return i.alreadyReturnedQuantity; };
const auto gstTax = [](const AccountingEntryItem& i) { return i.gstTax; };
const auto accountOk = [](const AccountingEntryItem& i) { return i.lineAccountSuccess; };
const auto amountOk = [](const AccountingEntryItem& i) { return i.lineAmountSuccess; };
// True only when neither error flag is set. It is read next to the two success flags, since a line
// that is not valid is not thereby marked as an error.
const auto noErrors = [](const AccountingEntryItem& i) { return !i.lineAccountError && !i.lineAmountError; };

// The keys the return flow's entry carries, in order.
const QStringList kEntryKeys = {
    "id", "entry_number", "date", "party_name", "total_amount", "status", "reference_number", "notes",
    "payment_type", "is_check_round_off", "round_off_amount", "discount_amount", "transportation_amount",
    "final_total_amount", "party_user_id", "invoice_type", "taxable_amount", "sgst_amount", "cgst_amount",
    "igst_amount", "total_tax", "voucher_date", "inv_number", "inv_date", "inv_date_show", "remark", "items",
    "party_detail", "invoice_url", "invoice_download_url", "effect_on", "original_bill_date",
    "original_bill_number", "doc_date", "doc_number", "entry_type", "payment_receipt_type", "check_dd_number",
    "check_dd_date", "expense_account_id", "expense_account_detail", "vehicle_id"};

// Compares `written` with tests/fixtures/<name>.written.json; a missing or different file
// leaves `written` in the test output folder, to compare or to adopt.
void expectWrittenAsGolden(const std::string& name, const Json& written)
{
    // A missing golden file becomes a null value, and one that cannot be parsed becomes a
    // discarded value because exceptions are switched off. Neither equals a written object or
    // array, so both end in the failure below.
    const QByteArray golden = bx::test::fixture((name + ".written.json").c_str());
    const Json expected = golden.isEmpty() ? Json() : Json::parse(golden.toStdString(), nullptr, false);
    // The ordered JSON type compares objects with their keys in order, so a moved key is a
    // difference. An integer and a decimal of the same value count as equal, which is why some
    // tests compare the dumped text as well.
    if (expected == written)
        return;
    // The folder may not exist on a first run, and the file could not be opened without it.
    QDir().mkpath(bx::test::testOutputDir());
    QFile out(bx::test::testOutputDir() + QStringLiteral("/") + QString::fromStdString(name) + QStringLiteral(".written.json"));
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray::fromStdString(written.dump(2) + "\n"));
    // Reported even when the output file could not be written. The failure does not end the test,
    // so the golden files after this one are still compared.
    ADD_FAILURE() << name << " written back differs from its golden file; got " << written.dump();
}

// The six reading rules, as the entry and the list reply apply them.
TEST(AccountingEntryRecords, ReadingRulesGiveTheFieldsTheirValues)
{
    // Two number rules are easy to mix up here. Status refuses 1.0, while an id or a count takes
    // 12.0 as 12, and both refuse the text '12.0'. Another trap is the choice between keys: an
    // unreadable party_user_id 'abc' ends the search with an empty field and does not move on to
    // the opposite account's 5. Numbers are parsed before they are turned into text, so 2.50 has
    // become '2.5'.
    expectRows({
        // Text: a text unchanged, a whole number in digits, another number with a decimal.
        {"text of a text", entry("{'status':'Paid '}", status), "'Paid '"},
        {"text of 1500", entry("{'status':1500}", status), "'1500'"},
        {"text of 1500.0", entry("{'status':1500.0}", status), "'1500.0'"},
        {"text of 2.50", entry("{'status':2.50}", status), "'2.5'"},
        {"text of true", entry("{'status':true}", status), "'true'"},
        {"text of null", entry("{'status':null}", status), "null"},
        // Whole number: sign, blanks and 0x, nothing with a fraction or a separator.
        {"whole number ' +1 '", decodedField<AccountingEntryEntity>("{'status':' +1 '}", listStatus), "1"},
        {"whole number '0x1'", decodedField<AccountingEntryEntity>("{'status':'0x1'}", listStatus), "1"},
        {"whole number -1", decodedField<AccountingEntryEntity>("{'status':-1}", listStatus), "-1"},
        {"whole number 1.0", decodedField<AccountingEntryEntity>("{'status':1.0}", listStatus), "null"},
        {"whole number '12.0'", decodedField<AccountingEntryEntity>("{'status':'12.0'}", listStatus), "null"},
        {"whole number '1,200'", decodedField<AccountingEntryEntity>("{'status':'1,200'}", listStatus), "null"},
        {"whole number true", decodedField<AccountingEntryEntity>("{'status':true}", listStatus), "null"},
        // Ids and counts take a whole-valued number too.
        {"id 12.0", entry("{'id':12.0}", id), "12"},
        {"id '12.0'", entry("{'id':'12.0'}", id), "null"},
        {"id ' 0x0C '", entry("{'id':' 0x0C '}", id), "12"},
        {"id 12.5", entry("{'id':12.5}", id), "null"},
        {"total_count 23.0", decodedField<AccountingEntryEntity>("{'total_count':23.0}", listCount), "23"},
        {"total_page 3.0", decodedField<AccountingEntryEntity>("{'total_page':3.0}", listPages), "3"},
        {"current_page '2.0'", decodedField<AccountingEntryEntity>("{'current_page':'2.0'}", listPage), "null"},
        {"party_user_id 5.0", entry("{'party_user_id':5.0}", partyUserId), "5"},
        {"vehicle_id 33.0", entry("{'vehicle_id':33.0}", vehicleId), "33"},
        {"expense_account_id '9.0'", entry("{'expense_account_id':'9.0'}", expenseId), "null"},
        // Decimal: digits with a fraction or an exponent, nothing else.
        {"decimal '12.5'", entry("{'discount_amount':'12.5'}", discount), "12.5"},
        {"decimal ' -2.5e1 '", entry("{'discount_amount':' -2.5e1 '}", discount), "-25.0"},
        {"decimal '1,200'", entry("{'discount_amount':'1,200'}", discount), "null"},
        {"decimal '₹50'", entry("{'discount_amount':'₹50'}", discount), "null"},
        {"decimal true", entry("{'discount_amount':true}", discount), "null"},
        // First of a, b, c: the first key that is not null decides, readable or not.
        {"first of: '' stands", entry("{'notes':'','remark':'x'}", notes), "''"},
        {"first of: null passes on", entry("{'notes':null,'remark':'x'}", notes), "'x'"},
        {"first of: unreadable stands", entry("{'party_user_id':'abc','opposite_account_id':5}", partyUserId), "null"},
        // Detail object: an object through the customer reader, anything else none.
        {"detail object: text skipped", entry("{'expense_account_detail':'x'}", expenseDetailId), "null"},
        {"detail object: list skipped", entry("{'expense_account_detail':[]}", expenseDetailId), "null"},
        {"detail object: read", entry("{'expense_account_detail':{'id':9}}", expenseDetailId), "9"},
        {"detail object: refused by the customer reader", entry("{'expense_account_detail':{'id':'x'}}", expenseDetailId), "refused"},
        // Line list: a list of objects, or nothing.
        {"line list: null", entry("{'items':null}", lineCount), "null"},
        {"line list: empty", entry("{'items':[]}", lineCount), "0"},
        {"line list: an object", entry("{'items':{}}", lineCount), "refused"},
        {"line list: a number element", entry("{'items':[{'item_name':'a'},5]}", lineCount), "refused"},
    });
}

// Fallback is decided by null and not by usefulness: null moves on to the next key, while an empty
// list in items still beats a filled item.
TEST(AccountingEntryRecords, AlternativeKeysAreTriedInTheirOrder)
{
    // Dates have one exception to the fallback. A 1970 date in the first key empties the field
    // although a proper voucher_date is present, so the search does not go on from there. For the
    // party detail, values that are not objects are skipped, and the opposite account is taken
    // before the party account.
    expectRows({
        {"only voucher_number", entry("{'voucher_number':'V-9'}", entryNumber), "'V-9'"},
        {"entry_number null, cn_number 7", entry("{'entry_number':null,'cn_number':7}", entryNumber), "'7'"},
        {"cn_number before voucher_number", entry("{'voucher_number':'V','cn_number':'C'}", entryNumber), "'C'"},
        {"manual number before the invoice number", entry("{'invoice_number':'I','voucher_number_manual':'M'}", entryNumber), "'M'"},
        {"inv_number last", entry("{'inv_number':'N'}", entryNumber), "'N'"},
        {"1970 in date drops a proper voucher date", entry("{'date':'1970-01-01 05:30','voucher_date':'2026-12-01'}", date), "null"},
        {"1970 in entry_date_show likewise", entry("{'entry_date_show':'01-01-1970','voucher_date':'2026-12-01'}", date), "null"},
        {"date null, cn_date", entry("{'date':null,'cn_date':'2026-12-02'}", date), "'2026-12-02'"},
        {"created_at before voucher_date", entry("{'voucher_date':'V','created_at':'C'}", date), "'C'"},
        {"voucher_date alone", entry("{'voucher_date':'2026-12-03'}", date), "'2026-12-03'"},
        {"notes absent, remark", entry("{'remark':'x'}", notes), "'x'"},
        {"inv_number absent, doc_number", entry("{'doc_number':'D-1'}", invNumber), "'D-1'"},
        {"inv_date absent, doc_date", entry("{'doc_date':'2026-12-01'}", invDate), "'2026-12-01'"},
        {"total_amount absent, grand_total", entry("{'grand_total':'118.00','amount':'1'}", totalAmount), "'118.00'"},
        {"amount last", entry("{'amount':640}", totalAmount), "'640'"},
        {"party_user_id from the opposite account", entry("{'opposite_account_id':5}", partyUserId), "5"},
        {"party_user_id from the expense account", entry("{'expense_account_id':9}", partyUserId), "9"},
        {"items absent, item", entry("{'item':[{'item_name':'a'}]}", lineNames), "['a']"},
        {"items null, item", entry("{'items':null,'item':[{'item_name':'b'}]}", lineNames), "['b']"},
        {"items beat item", entry("{'items':[],'item':[{'item_name':'b'}]}", lineNames), "[]"},
        {"party detail: the first that is an object",
         entry("{'party_detail':'x','party_account_detail':{'id':2},'opposite_account_detail':{'id':1}}", partyId), "1"},
        {"party detail: the party account last", entry("{'party_detail':null,'party_account_detail':{'id':2}}", partyId), "2"},
        {"entry_type as sent", entry("{'entry_type':'Receipt','cash_bank_account_detail':{'name':'Cash'}}", entryType), "'Receipt'"},
        {"entry_type from the cash-bank account", entry("{'cash_bank_account_detail':{'id':17,'name':'Cash in Hand'}}", entryType), "'Cash in Hand'"},
        {"cashBankName", entry("{'cash_bank_account_detail':{'id':17,'name':'HDFC Bank'}}", cashBankName), "'HDFC Bank'"},
        {"cashBankName of a text", entry("{'cash_bank_account_detail':'HDFC'}", cashBankName), "null"},
        {"cash_bank_account_id 17.0", entry("{'cash_bank_account_id':17.0}", cashBankId), "17"},
    });

    // The ids are out of order on purpose, so sorting in the decoder would show.
    const auto list = decodeQuoted<AccountingEntryEntity>("{'status':1,'data':[{'id':3},{'id':1},{'id':2}]}");
    ASSERT_TRUE(list.data);
    QList<qint64> ids;
    for (const AccountingEntryData& row : *list.data)
        ids.append(row.id.value_or(-1));
    // The value -1 stands for a row whose id was not read, which makes a lost id differ visibly
    // from the expected list.
    EXPECT_EQ(ids, (QList<qint64>{3, 1, 2}));
}

// An empty amount and an amount of 0.0 mean different things: the first had a value that could not
// be read, the second had none or a real zero.
TEST(AccountingEntryRecords, MoneyDefaultsOnlyStandInForAMissingKey)
{
    // A null counts as missing and takes the default, as with the null transport amount that gives
    // 0.0. An empty text, '1,200' or 'x' is present but unreadable and leaves the field empty. The
    // round-off flag follows the strict whole number rule, so '1' gives 1 while 1.0 gives nothing.
    expectRows({
        {"round-off flag absent", entry("{}", roundOffFlag), "0"},
        {"round-off flag null", entry("{'is_check_round_off':null}", roundOffFlag), "0"},
        {"round-off flag '1'", entry("{'is_check_round_off':'1'}", roundOffFlag), "1"},
        {"round-off flag 1.0", entry("{'is_check_round_off':1.0}", roundOffFlag), "null"},
        {"round-off absent", entry("{}", roundOff), "0.0"},
        {"round-off ''", entry("{'round_off_amount':''}", roundOff), "null"},
        {"round-off '-0.40'", entry("{'round_off_amount':'-0.40'}", roundOff), "-0.4"},
        {"discount absent", entry("{}", discount), "0.0"},
        {"discount '12.5'", entry("{'discount_amount':'12.5'}", discount), "12.5"},
        {"discount '1,200'", entry("{'discount_amount':'1,200'}", discount), "null"},
        {"discount '₹50'", entry("{'discount_amount':'₹50'}", discount), "null"},
        {"transport null", entry("{'transportation_amount':null}", transport), "0.0"},
        {"transport 150", entry("{'transportation_amount':150}", transport), "150.0"},
        {"final total absent", entry("{}", finalTotal), "0.0"},
        {"final total 'x'", entry("{'final_total_amount':'x'}", finalTotal), "null"},
        {"id 12.0", entry("{'id':12.0}", id), "12"},
        {"id '12.0'", entry("{'id':'12.0'}", id), "null"},
        {"vehicle_id 33", entry("{'vehicle_id':33}", vehicleId), "33"},
        {"vehicle_id '33'", entry("{'vehicle_id':'33'}", vehicleId), "33"},
        {"expense_account_id alone", entry("{'expense_account_id':9}", expenseId), "9"},
        {"expense_account_id feeds the party", entry("{'expense_account_id':9}", partyUserId), "9"},
        {"expense_account_id after the party", entry("{'party_user_id':5,'expense_account_id':9}", partyUserId), "5"},
    });

    // The entry has no party of its own, so the expense account's 9 was copied into the party id
    // on reading. The written JSON then carries 9 under both keys.
    AccountingEntryData written = decodeQuoted<AccountingEntryData>("{'vehicle_id':33,'expense_account_id':9}");
    const Json json = written.toJson();
    EXPECT_EQ(json["vehicle_id"], 33);
    EXPECT_EQ(json["expense_account_id"], 9);
    EXPECT_EQ(json["party_user_id"], 9);
}

// The rules for journals are chosen by the voucher type in any case, and they need lines: a
// journal without them is named like other vouchers and has no sum.
TEST(AccountingEntryRecords, JournalsTakeTheirPartyNameAndAmountFromTheirLines)
{
    // Only debit amounts are added, since the credit side repeats the same money: '1000' and 500
    // give '1500.0' and the credit of 1500 is left out. An unreadable '1,000' is skipped, so the
    // sum is then '250.5'. An amount that was sent wins over the sum. For the name, each line
    // gives its account's name or else its own, trimmed. When no line has a name the result is
    // empty, and party_name 'P' is not used.
    expectRows({
        {"debit sum", entry("{'voucher_type':'Journal Entry','items':[{'debit_amount':'1000'},{'debit_amount':500},{'credit_amount':1500}]}",
                            totalAmount), "'1500.0'"},
        {"debit sum with an unreadable amount", entry("{'voucher_type':'journal','item':[{'debit_amount':'1,000'},{'debit_amount':250.5}]}",
                                                      totalAmount), "'250.5'"},
        {"amount as sent", entry("{'voucher_type':'Journal Entry','amount':'90','items':[{'debit_amount':500}]}", totalAmount), "'90'"},
        {"no lines, no amount", entry("{'voucher_type':'Journal Entry'}", totalAmount), "null"},
        {"another voucher, no amount", entry("{'voucher_type':'Sales','items':[{'debit_amount':500}]}", totalAmount), "null"},
        {"account names in line order",
         entry("{'voucher_type':'Journal Entry','items':["
               "{'account_detail':{'company_name':' Cash in Hand '}},"
               "{'item_name':'HDFC BANK','account_detail':{'company_name':'unnamed customer'}}]}", partyName),
         "'Cash in Hand, HDFC BANK'"},
        {"the account's name, else its user name",
         entry("{'voucher_type':'JOURNAL','items':[{'account_detail':{'name':'Rent A/c'}},{'account_detail':{'name':null,'username':'Petty Cash'}}]}",
               partyName),
         "'Rent A/c, Petty Cash'"},
        {"no names", entry("{'voucher_type':'Journal Entry','party_name':'P','items':[{'item_name':''},{'debit_amount':5}]}", partyName), "''"},
        {"a journal without lines takes the voucher rule",
         entry("{'voucher_type':'Journal Entry','party_detail':{'id':1,'company_name':'Ravi Motors'}}", partyName), "'Ravi Motors'"},
    });
}

// A line can be goods or one side of a ledger entry, and both end up in the same fields, so for a
// ledger line quantity and rate carry other things than the names say.
TEST(AccountingEntryRecords, LinesReadTheirKindRateAndAccount)
{
    // The kind comes from item_type if present, else from entry_type, where a side other than
    // debit counts as 'Cr'. The rate comes from the rate key when it is there, even if unreadable;
    // otherwise from the amount of the line's own side, so a credit line with only a debit amount
    // has none. Quantity falls back to the account's id, which turns account 42 into 42.0. Here an
    // unreadable id does pass on to account_id. An empty name or a rate of 0 clears the success
    // flag but sets no error flag.
    expectRows({
        {"DEBIT side: kind", line("{'entry_type':'DEBIT','debit_amount':250}", kind), "'Dr'"},
        {"DEBIT side: rate", line("{'entry_type':'DEBIT','debit_amount':250}", rate), "250.0"},
        {"DEBIT side: amount valid", line("{'entry_type':'DEBIT','debit_amount':250}", amountOk), "true"},
        {"credit side with a debit amount: kind", line("{'entry_type':'credit','debit_amount':250}", kind), "'Cr'"},
        {"credit side with a debit amount: no rate", line("{'entry_type':'credit','debit_amount':250}", rate), "null"},
        {"credit side with a debit amount: amount not valid", line("{'entry_type':'credit','debit_amount':250}", amountOk), "false"},
        {"another side counts as credit", line("{'entry_type':'x'}", kind), "'Cr'"},
        {"item_type cr", line("{'item_type':'cr'}", kind), "'Cr'"},
        {"item_type CREDIT", line("{'item_type':'CREDIT'}", kind), "'Cr'"},
        {"item_type Debit", line("{'item_type':'Debit','entry_type':'credit'}", kind), "'Dr'"},
        {"item_type goods kept", line("{'item_type':'goods'}", kind), "'goods'"},
        {"no kind", line("{'item_name':'a'}", kind), "null"},
        {"kind Cr takes the credit amount", line("{'item_type':'Cr','credit_amount':'75.5','debit_amount':9}", rate), "75.5"},
        {"rate present decides", line("{'rate':'abc','entry_type':'debit','debit_amount':250}", rate), "null"},
        {"rate as sent", line("{'rate':'50','item_type':'Dr','debit_amount':250}", rate), "50.0"},
        {"quantity from the account id", line("{'account_detail':{'id':42}}", quantity), "42.0"},
        {"quantity from the account_id text", line("{'account_detail':{'account_id':'43'}}", quantity), "43.0"},
        {"an unreadable account id passes on", line("{'account_detail':{'id':'x','account_id':44}}", quantity), "44.0"},
        {"quantity as sent", line("{'quantity':'2','account_detail':{'id':42}}", quantity), "2.0"},
        {"name from the account", line("{'account_detail':{'name':'Rent A/c','username':'u'}}", itemName), "'Rent A/c'"},
        {"name from the account's user name", line("{'item_name':null,'account_detail':{'username':'Cash'}}", itemName), "'Cash'"},
        {"own name beats a bad account", line("{'item_name':'Pad','account_detail':'x'}", itemName), "'Pad'"},
        {"GST rate from gst_salb", line("{'gst_salb':'18%'}", gstTax), "'18%'"},
        {"returned quantity from returned_qty", line("{'returned_qty':'1'}", returned), "1.0"},
        {"type_id 12.0", line("{'type_id':12.0}", typeId), "12"},
        {"account valid", line("{'item_name':'Pad'}", accountOk), "true"},
        {"empty name not valid", line("{'item_name':''}", accountOk), "false"},
        {"rate 0 not valid", line("{'rate':0}", amountOk), "false"},
        {"no error flags", line("{'item_name':'','rate':0}", noErrors), "true"},
    });
}

// The search goes through company names first, then user names, and only then the entry's own
// party fields, so a weak detail can still beat a good party_name.
TEST(AccountingEntryRecords, OtherVouchersNameTheirPartyFromTheDetailsDown)
{
    // Three details whose company names are empty or the placeholder and whose user names are blank.
    const std::string unnamed =
        "'party_detail':{'company_name':'','username':' '},"
        "'party_account_detail':{'company_name':'UNNAMED CUSTOMER','username':''},"
        "'opposite_account_detail':{'company_name':'Unnamed Customer','username':null,'name':'  '}";
    // Puts the unusable details in front of the given keys. The comma is added only when something
    // follows, since the text must remain valid JSON for the case with no more keys.
    const auto with = [&unnamed](const std::string& more) { return "{" + unnamed + (more.empty() ? "" : "," + more) + "}"; };
    // Among company names the party account comes before the opposite account, although the party
    // detail field itself is filled from the opposite account first. The entry's own company_name
    // follows the details' ones. A blank party_name is passed over and a used one is trimmed,
    // while supplier_name ' S ' keeps its blanks. If nothing is left the result is '--' and not an
    // empty field.
    expectRows({
        {"party_name, trimmed", entry(with("'party_name':' Walk-in ','supplier_name':'S'"), partyName), "'Walk-in'"},
        {"supplier_name", entry(with("'party_name':' ','supplier_name':'S','customer_name':'C'"), partyName), "'S'"},
        {"customer_name", entry(with("'customer_name':'C','username':'U'"), partyName), "'C'"},
        {"username", entry(with("'username':'U'"), partyName), "'U'"},
        {"the first of those unchanged", entry(with("'supplier_name':' S '"), partyName), "' S '"},
        {"nothing", entry(with(""), partyName), "'--'"},
        {"the entry's company name after the details' ones", entry(with("'company_name':'Own Co','party_name':'P'"), partyName), "'Own Co'"},
        {"a detail's company name first",
         entry("{'party_detail':{'company_name':'Ravi Motors'},'company_name':'Own Co'}", partyName), "'Ravi Motors'"},
        {"the party account before the opposite account",
         entry("{'opposite_account_detail':{'company_name':'B'},'party_account_detail':{'company_name':'A'}}", partyName), "'A'"},
        {"the expense account last", entry(with("'expense_account_detail':{'company_name':'Rent A/c'}"), partyName), "'Rent A/c'"},
        {"a user name before party_name",
         entry("{'party_detail':{'company_name':'unnamed customer','username':' Ravi '},'party_name':'P'}", partyName), "'Ravi'"},
        {"no user name: the detail's name", entry("{'party_detail':{'name':'Meena'},'party_name':'P'}", partyName), "'Meena'"},
        {"a detail that is text is passed over", entry("{'party_detail':'Ravi','party_name':'P'}", partyName), "'P'"},
    });
}

// Separates a wrong shape, which stops the decode, from a bad single value, which only empties its
// field. A list page therefore fails as a whole when one of its rows has a broken list or detail.
TEST(AccountingEntryRecords, AValueOfTheWrongShapeFailsTheWholeReply)
{
    struct Row {
        const char* what;
        const char* reply;
        const char* path; // where the error says it happened
    };
    // The path names the field that was being filled, not always the key that was sent. A broken
    // opposite account is reported under party_detail, because it is read into that field. A line
    // without item_name that has a text as its account fails at item_name, since the account is
    // asked for the name.
    const Row rows[] = {
        {"data {}", "{'status':1,'data':{}}", "data"},
        {"an element 5 in items", "{'data':[{'id':1,'items':[{'item_name':'a'},5]}]}", "data[0].items[1]"},
        {"item not a list", "{'data':[{'item':'x'}]}", "data[0].item"},
        {"a party_detail id 'x'", "{'data':[{'id':1},{'party_detail':{'id':'x'}}]}", "data[1].party_detail.id"},
        {"an opposite account with profile_data []", "{'data':[{'opposite_account_detail':{'profile_data':[]}}]}",
         "data[0].party_detail.profile_data"},
        {"a cash-bank account id 'x'", "{'data':[{'cash_bank_account_detail':{'id':'x'}}]}", "data[0].cash_bank_account_detail.id"},
        {"no item_name and account_detail 'x'", "{'data':[{'items':[{'rate':5,'account_detail':'x'}]}]}", "data[0].items[0].item_name"},
    };
    for (const Row& row : rows) {
        // Starts empty and is assigned only if the decode returns, so it shows whether anything
        // came back after an error. The path text likewise stays "(not refused)" when nothing is
        // thrown.
        std::optional<AccountingEntryEntity> reply;
        std::string path = "(not refused)";
        try {
            reply = decodeQuoted<AccountingEntryEntity>(row.reply);
        } catch (const bx::json::DecodeError& error) {
            path = error.path();
        }
        EXPECT_EQ(path, row.path) << row.what;
        EXPECT_FALSE(reply) << row.what << ": a partial record came back";
    }
    // Values a reader cannot use leave the field empty and the read goes on.
    const auto kept = decodeQuoted<AccountingEntryEntity>(
        "{'status':'ok','data':[{'id':'x','discount_amount':'abc','party_detail':'x','items':[{'item_name':'a','account_detail':7}]}]}");
    ASSERT_TRUE(kept.data);
    ASSERT_EQ(kept.data->size(), 1);
    EXPECT_FALSE(kept.status);
    EXPECT_FALSE(kept.data->at(0).id);
    EXPECT_FALSE(kept.data->at(0).discountAmount);
    EXPECT_EQ(kept.data->at(0).items->at(0).itemName, QStringLiteral("a"));
}

// The key list is a fixed contract: an unset field is written as null and not left out, and the
// order is part of what is checked.
TEST(AccountingEntryRecords, AnEntryWritesItsFortyTwoKeysInOrderEvenWhenEmpty)
{
    EXPECT_EQ(kEntryKeys.size(), 42);
    // An entry made in code has no defaults, so even the money fields are null here. The 0.0
    // defaults come from decoding, as the discount of the next entry shows.
    const Json empty = AccountingEntryData{}.toJson();
    EXPECT_EQ(keysOf(empty), kEntryKeys);
    for (const auto& [key, value] : empty.items())
        EXPECT_TRUE(value.is_null()) << key;

    const auto cash = decodeQuoted<AccountingEntryData>(
        "{'id':5,'voucher_type':'Cash','cash_bank_account_id':17,'cash_bank_account_detail':{'id':17,'name':'Cash in Hand'},"
        "'is_check_round_off':'1','round_off_amount':'0.5','party_user_id':'9'}");
    const Json written = cash.toJson();
    EXPECT_EQ(keysOf(written), kEntryKeys);
    EXPECT_EQ(written["id"], 5);
    // No entry_type was sent, so the value was taken from the cash-bank account's name on reading
    // and is now written as if it had been sent.
    EXPECT_EQ(written["entry_type"], "Cash in Hand");
    EXPECT_EQ(written["is_check_round_off"], 1);
    // Compared as dumped text because a JSON comparison would accept the integer 0 for 0.0. The
    // amounts must be written as decimals.
    EXPECT_EQ(written["round_off_amount"].dump(), "0.5");
    EXPECT_EQ(written["discount_amount"].dump(), "0.0");
    EXPECT_EQ(written["party_user_id"], 9);
    EXPECT_EQ(cash.toString(), QString::fromStdString(written.dump()));
}

// Reading and writing are not mirror images: several alternative keys feed one field, but only one
// key is written for it. The second pass has to find the values under those written keys.
TEST(AccountingEntryRecords, AnEntryReadBackFromWhatItWroteKeepsItAllButTheUnwrittenFields)
{
    const QByteArray body = bx::test::fixture("sale_list.json");
    const auto page = bx::json::decodeReply<AccountingEntryEntity>(body);
    ASSERT_TRUE(page.data);
    AccountingEntryData sale = page.data->at(0);
    // The three cash-bank fields are set by hand so that there is something to lose. None of their
    // keys is among those an entry writes, and the checks at the end expect them to be gone.
    sale.cashBankAccountId = 17;
    sale.cashBankName = QStringLiteral("Cash in Hand");
    sale.cashBankAccountDetail = CustomerListData{.id = 17, .username = QStringLiteral("Cash in Hand")};
    const auto back = decodeQuoted<AccountingEntryData>(sale.toString().toStdString());

    EXPECT_EQ(back.id, 101);
    EXPECT_EQ(back.entryNumber, QStringLiteral("INV-101"));
    EXPECT_EQ(back.totalAmount, QStringLiteral("11800.00"));
    EXPECT_EQ(back.partyUserId, 5);
    EXPECT_EQ(back.isCheckRoundOff, 1);
    // Kept with its sign, so a round-off that lowers the total does not turn into one that raises
    // it.
    EXPECT_EQ(back.roundOffAmount, -0.4);
    EXPECT_EQ(back.discountAmount, 250.0);
    EXPECT_EQ(back.transportationAmount, 150.0);
    EXPECT_EQ(back.finalTotalAmount, 11700.0);
    EXPECT_EQ(back.vehicleId, 33);
    EXPECT_EQ(back.notes, QStringLiteral("Brake job"));
    EXPECT_EQ(back.invDateShow, QStringLiteral("01-12-2026"));
    EXPECT_EQ(back.partyDetail, sale.partyDetail);
    ASSERT_TRUE(back.items);
    ASSERT_EQ(back.items->size(), 2);
    // Lines are compared field by field and then as JSON. The JSON check also covers written
    // fields that are not named here, such as the computed taxable amount.
    for (qsizetype i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const AccountingEntryItem& was = sale.items->at(i);
        const AccountingEntryItem& is = back.items->at(i);
        EXPECT_EQ(is.itemName, was.itemName);
        EXPECT_EQ(is.quantity, was.quantity);
        EXPECT_EQ(is.rate, was.rate);
        EXPECT_EQ(is.itemType, was.itemType);
        EXPECT_EQ(is.sgstAmount, was.sgstAmount);
        EXPECT_EQ(is.toJson(), was.toJson());
    }
    // Never written, so gone.
    EXPECT_FALSE(back.cashBankAccountId);
    EXPECT_FALSE(back.cashBankName);
    EXPECT_FALSE(back.cashBankAccountDetail);
    EXPECT_FALSE(back.voucherType);
    // Although fields were lost, writing the entry again gives the same JSON, so a second round
    // trip changes nothing more.
    EXPECT_EQ(back.toJson(), sale.toJson());

    // A journal's name came from its lines; read back, without its voucher type, it is named
    // by the voucher rule: its party detail's company name.
    const auto journals = bx::json::decodeReply<AccountingEntryEntity>(bx::test::fixture("journal_list.json"));
    const AccountingEntryData& journal = journals.data->at(1);
    EXPECT_EQ(journal.partyName, QStringLiteral("Rent A/c, Power Bill, Petty Cash"));
    const auto journalBack = decodeQuoted<AccountingEntryData>(journal.toString().toStdString());
    EXPECT_EQ(journalBack.partyName, QStringLiteral("Ledger Party"));
    // The sum over the debit lines was written as total_amount, so it is read back as a sent value
    // and does not depend on the lost voucher type.
    EXPECT_EQ(journalBack.totalAmount, QStringLiteral("1500.0"));
    // The kind was written as item_type and read from there, without the side it was first derived
    // from.
    EXPECT_EQ(journalBack.items->at(2).itemType, QStringLiteral("Cr"));
}

// Amounts that are not set are worked out at writing time, and the line itself is not changed by
// it.
TEST(AccountingEntryRecords, LinesWriteComputedAmountsAndTheirGstOnlyWhenAsked)
{
    // Wraps toJson with the GST part on by default, so the rows below name the flag only where
    // they switch it off.
    const auto written = [](const AccountingEntryItem& item, bool gst = true) { return item.toJson(gst); };
    // Quantity times rate: 2 x 50 gives a taxable amount of 100, and with no total set the total
    // takes the same value.
    const Json twoAtFifty = written(AccountingEntryItem{.quantity = 2.0, .rate = 50.0});
    EXPECT_EQ(twoAtFifty["taxable_amount"], 100.0);
    EXPECT_EQ(twoAtFifty["total_amount"], 100.0);
    // Without a quantity the rate counts once, which gives 50 and not 0. The quantity is still
    // written as null, so the assumed 1 does not reach the JSON.
    const Json fifty = written(AccountingEntryItem{.rate = 50.0});
    EXPECT_EQ(fifty["taxable_amount"], 50.0);
    EXPECT_EQ(fifty["total_amount"], 50.0);
    EXPECT_TRUE(fifty["quantity"].is_null());
    // With neither rate nor quantity the taxable amount is 0.0, a number and not null.
    const Json nothing = written(AccountingEntryItem{});
    EXPECT_EQ(nothing["taxable_amount"], 0.0);
    // An amount that was set wins over 2 x 50, and the total follows the 80 as well.
    const Json taxed = written(AccountingEntryItem{.quantity = 2.0, .rate = 50.0, .taxableAmount = 80.0});
    EXPECT_EQ(taxed["taxable_amount"], 80.0);
    EXPECT_EQ(taxed["total_amount"], 80.0);

    // Every optional group is filled, the four flags included, so the key lists below show which
    // fields are written at all. The flags do not appear in either list.
    const AccountingEntryItem full{.itemName = QStringLiteral("Brake Pad"),
                                   .hsnCode = QStringLiteral("8708"),
                                   .gstTax = QStringLiteral("18"),
                                   .quantity = 2.0,
                                   .rate = 50.0,
                                   .sgstPercentage = 9.0,
                                   .cgstPercentage = 9.0,
                                   .igstPercentage = 0.0,
                                   .sgstAmount = 9.0,
                                   .cgstAmount = 9.0,
                                   .igstAmount = 0.0,
                                   .totalAmount = 118.0,
                                   .itemType = QStringLiteral("goods"),
                                   .typeId = 12,
                                   .alreadyReturnedQuantity = 1.0,
                                   .lineAccountError = true,
                                   .lineAccountSuccess = true,
                                   .lineAmountError = true,
                                   .lineAmountSuccess = true};
    EXPECT_EQ(keysOf(written(full)),
              QStringList({"item_name", "hsn_code", "gst_tax", "quantity", "rate", "already_returned_quantity", "taxable_amount",
                           "sgst_percentage", "cgst_percentage", "igst_percentage", "sgst_amount", "cgst_amount", "igst_amount",
                           "total_amount", "item_type", "type_id"}));
    // Without GST the code, the tax rate, the percentages and the tax amounts are gone, but
    // taxable_amount stays, since it is also the basis of a missing total.
    EXPECT_EQ(keysOf(written(full, false)),
              QStringList({"item_name", "quantity", "rate", "already_returned_quantity", "taxable_amount", "total_amount", "item_type",
                           "type_id"}));
    // The total that was set is kept at 118 and not replaced by the computed 2 x 50.
    EXPECT_EQ(written(full)["total_amount"], 118.0);
    EXPECT_EQ(full.toString(), QString::fromStdString(written(full).dump()));

    // Empty texts, no type and a zero type id are left out; the name and the kind never are.
    AccountingEntryItem bare = full;
    // Holds an empty text, while the tax rate below holds nothing at all. Both have to drop their
    // key.
    bare.hsnCode = QString();
    bare.gstTax.reset();
    bare.sgstAmount.reset();
    bare.typeId = 0;
    bare.alreadyReturnedQuantity.reset();
    bare.itemName.reset();
    bare.itemType.reset();
    // A tax amount that is zero is still written, as igst_amount shows, while the unset
    // sgst_amount is left out. Only the type id treats zero like a missing value.
    EXPECT_EQ(keysOf(written(bare)),
              QStringList({"item_name", "quantity", "rate", "taxable_amount", "sgst_percentage", "cgst_percentage", "igst_percentage",
                           "cgst_amount", "igst_amount", "total_amount", "item_type"}));
    EXPECT_TRUE(written(bare)["item_name"].is_null());
}

// Runs whole replies through the reader, so the separate rules are seen working together, and ends
// by comparing what is written with the golden files.
TEST(AccountingEntryRecords, GoldenRepliesDecodeAndWriteBack)
{
    // A sales page with its totals and party details.
    const auto sales = bx::json::decodeReply<AccountingEntryEntity>(bx::test::fixture("sale_list.json"));
    EXPECT_EQ(sales.status, 1);
    EXPECT_EQ(sales.totalPage, 3);
    EXPECT_EQ(sales.totalCount, 23);
    EXPECT_EQ(sales.totalIgstAmount, QStringLiteral("0"));
    EXPECT_EQ(sales.totalAmount, QStringLiteral("17700.5"));
    ASSERT_EQ(sales.data.value().size(), 3);
    const AccountingEntryData& credit = sales.data->at(0);
    EXPECT_EQ(credit.partyName, QStringLiteral("Ravi Motors"));
    EXPECT_EQ(credit.status, QStringLiteral("1"));
    EXPECT_EQ(credit.items->at(0).alreadyReturnedQuantity, 1.0);
    // A zero type id is kept on reading and is dropped only when the line is written.
    EXPECT_EQ(credit.items->at(1).typeId, 0);
    EXPECT_EQ(credit.items->at(1).gstTax, QStringLiteral("18%"));
    const AccountingEntryData& counter = sales.data->at(1);
    EXPECT_EQ(counter.entryNumber, QStringLiteral("INV-102"));
    EXPECT_FALSE(counter.date);
    EXPECT_EQ(counter.partyName, QStringLiteral("Walk-in Customer"));
    EXPECT_EQ(counter.notes, QStringLiteral("Counter sale"));
    // Empty, and not 0.0, because the keys were present with values that could not be read. The
    // final total below shows the other case, where the default or a real zero stands.
    EXPECT_FALSE(counter.roundOffAmount);
    EXPECT_FALSE(counter.discountAmount);
    EXPECT_FALSE(counter.transportationAmount);
    EXPECT_EQ(counter.finalTotalAmount, 0.0);
    const AccountingEntryData& third = sales.data->at(2);
    EXPECT_EQ(third.id, 103);
    EXPECT_EQ(third.entryNumber, QStringLiteral("INV-103"));
    EXPECT_EQ(third.date, QStringLiteral("2026-12-03 10:15:00"));
    EXPECT_FALSE(third.partyUserId);
    EXPECT_EQ(third.partyName, QStringLiteral("Anil"));
    // The list is present and has no lines, which differs from an entry that came without one.
    EXPECT_EQ(third.items->size(), 0);

    // A journal page: names and amounts from the lines.
    const auto journals = bx::json::decodeReply<AccountingEntryEntity>(bx::test::fixture("journal_list.json"));
    EXPECT_EQ(journals.status, 1);
    const AccountingEntryData& deposit = journals.data->at(0);
    EXPECT_EQ(deposit.entryNumber, QStringLiteral("JV-301"));
    EXPECT_EQ(deposit.totalAmount, QStringLiteral("1000.0"));
    // The journal's party name is not simply its line names joined: it says "HDFC BANK", while the
    // first line is named "HDFC Bank A/c".
    EXPECT_EQ(deposit.partyName, QStringLiteral("HDFC BANK, Cash in Hand"));
    const AccountingEntryItem& bank = deposit.items->at(0);
    const AccountingEntryItem& cash = deposit.items->at(1);
    EXPECT_EQ(bank.itemName, QStringLiteral("HDFC Bank A/c"));
    EXPECT_EQ(bank.itemType, QStringLiteral("Dr"));
    // On a ledger line this is the id of the account and not a count, as 43 is on the other line.
    EXPECT_EQ(bank.quantity, 42.0);
    EXPECT_EQ(bank.rate, 1000.0);
    EXPECT_EQ(cash.itemName, QStringLiteral("Cash in Hand"));
    EXPECT_EQ(cash.itemType, QStringLiteral("Cr"));
    EXPECT_EQ(cash.quantity, 43.0);
    EXPECT_EQ(cash.rate, 1000.0);
    EXPECT_TRUE(cash.lineAccountSuccess && cash.lineAmountSuccess);
    // The sum of the journal's debit lines, kept as text with a decimal like other amounts that
    // are derived.
    EXPECT_EQ(journals.data->at(1).totalAmount, QStringLiteral("1500.0"));

    // A details reply.
    const auto details = bx::json::decodeReply<AccountingEntryEntity>(bx::test::fixture("entry_details.json"));
    const AccountingEntryData& note = details.data->at(0);
    EXPECT_EQ(note.entryNumber, QStringLiteral("CN-701"));
    EXPECT_EQ(note.date, QStringLiteral("2026-12-09"));
    // The number and date of the invoice can come from the doc_ keys when the inv_ keys are
    // missing, so both forms of a note end in these two fields.
    EXPECT_EQ(note.invNumber, QStringLiteral("D-1"));
    EXPECT_EQ(note.invDate, QStringLiteral("2026-12-01"));
    EXPECT_EQ(note.vehicleId, 33);
    EXPECT_EQ(note.expenseAccountId, 9);
    // The flag and the transport amount have values here even if the reply leaves them out, while
    // the receipt kind has no default and stays empty.
    EXPECT_EQ(note.isCheckRoundOff, 0);
    EXPECT_EQ(note.transportationAmount, 0.0);
    EXPECT_FALSE(note.paymentReceiptType);

    // The cash book's page is read element by element.
    const Json cashBook = Json::parse(bx::test::fixture("cash_list.json").toStdString());
    Json cashWritten = Json::array();
    QList<AccountingEntryData> vouchers;
    for (const Json& element : cashBook["data"]) {
        vouchers.append(decodeQuoted<AccountingEntryData>(element.dump()));
        // Each written entry is collected in order, since the golden file for this page is an
        // array of entries and not a whole reply.
        cashWritten.push_back(vouchers.last().toJson());
    }
    ASSERT_EQ(vouchers.size(), 2);
    // The date is kept as the text that was sent. It is not brought into the year-first form seen
    // in other replies.
    EXPECT_EQ(vouchers[0].date, QStringLiteral("07-12-2026"));
    EXPECT_EQ(vouchers[0].partyUserId, 5);
    EXPECT_EQ(vouchers[0].partyDetail->id, 5);
    EXPECT_EQ(vouchers[0].partyName, QStringLiteral("Ravi Motors"));
    // The name of the cash account serves as entry type and as account name at once, because the
    // entry type falls back to it.
    EXPECT_EQ(vouchers[0].entryType, QStringLiteral("Cash in Hand"));
    EXPECT_EQ(vouchers[0].cashBankName, QStringLiteral("Cash in Hand"));
    EXPECT_EQ(vouchers[0].cashBankAccountId, 17);
    EXPECT_FALSE(vouchers[1].date);
    EXPECT_EQ(vouchers[1].cashBankAccountId, 18);
    EXPECT_EQ(vouchers[1].partyName, QStringLiteral("Shop Rent"));

    // The checks on single fields come first, so a reading error is reported by field before the
    // larger differences between whole files. Each page is compared on its own, and one mismatch
    // does not hide the next.
    expectWrittenAsGolden("sale_list", sales.toJson());
    expectWrittenAsGolden("journal_list", journals.toJson());
    expectWrittenAsGolden("entry_details", details.toJson());
    expectWrittenAsGolden("cash_list", cashWritten);
}

} // namespace accounting_entry_test
