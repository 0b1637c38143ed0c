// The accounting, stock and employee report records: the day book, the cash and bank books,
// the registers, the ledgers, the GST report, the final accounts, the stock and employee
// reports, and the write-back of the business home's overview and of the party rows.

#include "app/models/entity/account_ledger_report_entity.h"
#include "app/models/entity/cash_bank_report_entity.h"
#include "app/models/entity/day_book_entity.h"
#include "app/models/entity/employee_report_entity.h"
#include "app/models/entity/final_account_report_entity.h"
#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"
#include "app/models/entity/gst_report_entity.h"
#include "app/models/entity/payable_receivable_report_entity.h"
#include "app/models/entity/personal_ledger_report_entity.h"
#include "app/models/entity/register_report_entity.h"
#include "app/models/entity/stock_report_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace accounting_report_test {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::expectRows;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// A record's map written back from a reply written with ' for ".
template <class T>
Json written(std::string_view reply)
{
    // Reader and writer run back to back, so the result shows what the record kept, not what the
    // reply said: a value read under another spelling comes out under the record's own key. The
    // ordered JSON type keeps the writer's key order, which the key-list checks below depend on.
    return decodeQuoted<T>(reply).toJson();
}

// The keys of the map `T` writes for `reply`, or of `path` inside it.
template <class T>
QStringList writtenKeys(std::string_view reply, const Json::json_pointer& path = Json::json_pointer())
{
    // An empty pointer addresses the whole document, so the default lists the top-level keys. The
    // subscript works on a mutable temporary and adds a null for a missing path instead of
    // throwing, so a mistyped path reaches keysOf as null.
    return keysOf(written<T>(reply)[path]);
}

// Pins the most forgiving of the amount readers here: amounts may carry grouping commas and may
// arrive under several spellings. The second half checks that the writer settles on one spelling
// and writes the record's current fields.
TEST(DayBookRecords, AlternativeSpellingsLenientNumbersAndFlags)
{
    using R = DayBookEntity;
    const auto receipts = [](const R& r) { return r.totalReceiptAmount; };
    // This and the next helper reach into optional parts, so a row using them has to supply a
    // summary, or a data list with at least one element.
    const auto summary = [](const R& r) { return r.summary.value(); };
    const auto item = [](const R& r) { return r.data.value().at(0); };
    const auto status = [](const R& r) { return r.status; };
    // A null or absent spelling passes the turn to the next one, so '1,200' under total_receipts
    // is read as 1200.0. An empty text counts as an answer and ends the search: '' gives null
    // although total_receipts holds 50. The summary has its own order, where total_receipts 10
    // beats total_receipt_amount 20. Flags are true only for the number 1 or a real true; the
    // texts '1' and 'true' give false. A summary of the wrong shape is dropped, but a wrong data
    // list or element refuses the whole reply.
    expectRows({
        {"total_receipt_amount null, total_receipts '1,200'", decodedField<R>("{'total_receipt_amount':null,'total_receipts':'1,200'}", receipts), "1200.0"},
        {"total_receipt_amount '', total_receipts 50", decodedField<R>("{'total_receipt_amount':'','total_receipts':50}", receipts), "null"},
        {"total_expenses_amount absent, total_expense_amount 5", decodedField<R>("{'total_expense_amount':5,'total_expenses':9}", [](const R& r) { return r.totalExpensesAmount; }), "5.0"},
        {"summary total_receipts 10, total_receipt_amount 20", decodedField<R>("{'summary':{'total_receipts':10,'total_receipt_amount':20}}", [&](const R& r) { return summary(r).totalReceipts; }), "10.0"},
        {"summary total_expenses null, total_expense '300'", decodedField<R>("{'summary':{'total_expenses':null,'total_expense':'300'}}", [&](const R& r) { return summary(r).totalExpenses; }), "300.0"},
        {"status 1", decodedField<R>("{'status':1}", status), "1"},
        {"status 1.0", decodedField<R>("{'status':1.0}", status), "1"},
        {"status '1'", decodedField<R>("{'status':'1'}", status), "1"},
        {"status '1.0'", decodedField<R>("{'status':'1.0'}", status), "null"},
        {"total_page absent", decodedField<R>("{}", [](const R& r) { return r.totalPage; }), "null"},
        {"is_editable 1", decodedField<R>("{'data':[{'is_editable':1}]}", [&](const R& r) { return item(r).isEditable; }), "true"},
        {"is_editable true", decodedField<R>("{'data':[{'is_editable':true}]}", [&](const R& r) { return item(r).isEditable; }), "true"},
        {"is_editable '1'", decodedField<R>("{'data':[{'is_editable':'1'}]}", [&](const R& r) { return item(r).isEditable; }), "false"},
        {"is_editable 'true'", decodedField<R>("{'data':[{'is_editable':'true'}]}", [&](const R& r) { return item(r).isEditable; }), "false"},
        {"is_editable 0", decodedField<R>("{'data':[{'is_editable':0}]}", [&](const R& r) { return item(r).isEditable; }), "false"},
        {"is_deletable absent", decodedField<R>("{'data':[{}]}", [&](const R& r) { return item(r).isDeletable; }), "false"},
        {"a line amount '1,25,000.50'", decodedField<R>("{'data':[{'amount':'1,25,000.50'}]}", [&](const R& r) { return item(r).amount; }), "125000.5"},
        {"summary [] and the rest read", decodedField<R>("{'summary':[],'message':'ok'}", [](const R& r) { return !r.summary && r.message == QStringLiteral("ok"); }), "true"},
        {"a text element in data", decodedField<R>("{'data':[{'id':1},'x']}", status), "refused"},
        {"data an object", decodedField<R>("{'data':{}}", status), "refused"},
    });

    // The reply uses secondary spellings and sends the numbers inside texts, so the checks below
    // show both the renaming and the conversion on the way out.
    const Json out = written<R>("{'status':1,'total_receipts':'1,200','pdf_url':'https://x/a.pdf','pdf_download_url':'u','excel_url':'e','summary':{'total_expense':'300'},'data':[{'id':'4'}]}");
    const QStringList keys = keysOf(out);
    // Only seven top-level keys were sent, yet the full set is written: a value the reply lacked
    // appears as null, as total_debit shows, instead of being left out.
    EXPECT_EQ(keys.size(), 23);
    // The three links are read but not written back; the last check of this group shows that
    // pdf_url does reach its field. The total_receipts value is not lost either, since it comes
    // out as total_receipt_amount.
    for (const char* key : {"pdf_url", "pdf_download_url", "excel_url", "total_receipts"})
        EXPECT_FALSE(keys.contains(key)) << key;
    EXPECT_EQ(keys.last(), "data");
    EXPECT_EQ(out["total_receipt_amount"], 1200.0);
    EXPECT_TRUE(out["total_debit"].is_null());
    EXPECT_EQ(keysOf(out["summary"]).size(), 20);
    EXPECT_EQ(out["summary"]["total_expenses"], 300.0);
    EXPECT_EQ(out["data"][0]["id"], 4);
    // The line sent no such flag. It is written as false, not null, because the reader settles an
    // absent flag to false.
    EXPECT_EQ(out["data"][0]["is_editable"], false);
    EXPECT_EQ(keysOf(out["data"][0]).size(), 23);
    EXPECT_EQ(decodeQuoted<R>("{'pdf_url':'https://x/a.pdf'}").pdfUrl, QStringLiteral("https://x/a.pdf"));

    // Fields are changed after decoding to show that toJson and toString work from the fields as
    // they are now, not from the reply: status was read as 0 and must come out as 1. The prefix
    // check also fixes status and message as the first two keys, in compact form.
    R assigned = decodeQuoted<R>("{'status':0}");
    assigned.status = 1;
    assigned.message = QStringLiteral("Loaded");
    EXPECT_EQ(assigned.toString(), QString::fromStdString(assigned.toJson().dump()));
    EXPECT_TRUE(assigned.toString().startsWith(QStringLiteral("{\"status\":1,\"message\":\"Loaded\"")));
}

// Two reports that are strict about status and ids but lenient about amounts. They differ on a
// misshapen data value: the cash and bank report ignores it and keeps its totals, while the
// register refuses the reply.
TEST(CashBankAndRegisterRecords, StrictEnvelopesLenientAmounts)
{
    using C = CashBankReportEntity;
    using G = RegisterReportEntity;
    const auto total = [](const C& r) { return r.totalAmount; };
    const auto voucher = [](const C& r) { return r.data.value().at(0); };
    const auto bills = [](const G& r) { return r.totalBillAmount; };
    // Where a row expects "refused", the field it reads is often not the bad one: total_page 2.0
    // is refused while total_amount is being read, so one bad envelope value costs the whole
    // reply. Amounts take plain numeric text but no grouping commas, so '1200.50' gives 1200.5 and
    // '1,200' gives null. A whole number stays whole, 1200 and not 1200.0 as in the day book. In
    // the cash list the entries that are not objects are skipped, so four elements leave two
    // vouchers.
    expectRows({
        {"total_amount 1200", decodedField<C>("{'total_amount':1200}", total), "1200"},
        {"total_amount '1200.50'", decodedField<C>("{'total_amount':'1200.50'}", total), "1200.5"},
        {"total_amount '1,200'", decodedField<C>("{'total_amount':'1,200'}", total), "null"},
        {"status '1'", decodedField<C>("{'status':'1'}", total), "refused"},
        {"status 1", decodedField<C>("{'status':1}", [](const C& r) { return r.status; }), "1"},
        {"message 5", decodedField<C>("{'message':5}", total), "refused"},
        {"total_page 2.0", decodedField<C>("{'total_page':2.0}", total), "refused"},
        {"a voucher id '7'", decodedField<C>("{'data':[{'id':'7'}]}", total), "refused"},
        {"a party id '7'", decodedField<C>("{'data':[{'opposite_account_detail':{'id':'7'}}]}", total), "refused"},
        {"data {} keeps the totals", decodedField<C>("{'data':{},'total_payment':'50'}", [](const C& r) { return !r.data && r.totalPayment.json() == 50; }), "true"},
        {"a mixed data list", decodedField<C>("{'data':[{'id':1},'x',{'id':2},3]}", [](const C& r) { return std::optional<qint64>(r.data.value().size()); }), "2"},
        {"opposite_account_detail []", decodedField<C>("{'data':[{'opposite_account_detail':[]}]}", [&](const C& r) { return voucher(r).oppositeAccountDetail.has_value(); }), "false"},
        {"amount absent", decodedField<C>("{'data':[{}]}", [&](const C& r) { return voucher(r).toJson()["amount"].is_null(); }), "true"},
        {"amount null", decodedField<C>("{'data':[{'amount':null}]}", [&](const C& r) { return voucher(r).toJson()["amount"].is_null(); }), "true"},
        {"register total_bill_amount '2500.00'", decodedField<G>("{'total_bill_amount':'2500.00'}", bills), "2500.0"},
        {"register total_bill_amount '  '", decodedField<G>("{'total_bill_amount':'  '}", bills), "null"},
        {"register total_bill_amount 0", decodedField<G>("{'total_bill_amount':0}", bills), "0"},
        {"register gst_assessable_amount '1,000'", decodedField<G>("{'data':[{'gst_assessable_amount':'1,000'}]}", [](const G& r) { return r.data.value().at(0).gstAssessableAmount; }), "null"},
        {"register bill_no 1045", decodedField<G>("{'data':[{'bill_no':1045}]}", bills), "refused"},
        {"register status '1'", decodedField<G>("{'status':'1'}", bills), "refused"},
        {"register data {}", decodedField<G>("{'data':{}}", bills), "refused"},
        {"register a bill that is a text", decodedField<G>("{'data':['x']}", bills), "refused"},
    });

    // Parties and vouchers written only when set; the envelope always.
    const Json cash = written<C>("{'status':1,'message':'ok','data':[{'id':1,'amount':'99.5','opposite_account_detail':'x','cash_bank_account_detail':{'id':3,'name':'Cash'}}]}");
    // total_page and the three totals were not sent but still appear, and data comes last. In the
    // register below, data stands before the totals, so the two key orders are not
    // interchangeable.
    EXPECT_EQ(keysOf(cash), (QStringList{"status", "message", "total_page", "total_amount", "total_receipted", "total_payment", "data"}));
    const Json& v = cash["data"][0];
    // A party that is not an object is treated as absent and its key is left out. That differs
    // from a party object with a wrongly typed id, which the table above expects to be refused.
    EXPECT_FALSE(v.contains("opposite_account_detail"));
    EXPECT_EQ(keysOf(v).size(), 15);
    EXPECT_EQ(v["amount"], 99.5);
    // The party sent only id and name. Once a party is present, its whole key set is written.
    EXPECT_EQ(keysOf(v["cash_bank_account_detail"]).size(), 13);
    // An object in place of the list leaves data unset, so the key disappears on writing.
    EXPECT_FALSE(written<C>("{'status':1,'data':{}}").contains("data"));

    EXPECT_EQ(writtenKeys<G>("{'status':1,'message':'ok','data':[]}"),
              (QStringList{"status", "message", "data", "total_taxable_amount", "total_state_tax_amount",
                           "total_central_tax_amount", "total_integrated_tax_amount", "total_bill_amount"}));
    // An empty list and an absent one stay distinct: the first is written as [], the second has no
    // key at all.
    EXPECT_EQ(written<G>("{'data':[]}")["data"], Json::array());
    EXPECT_FALSE(written<G>("{'status':1}").contains("data"));
    EXPECT_EQ(writtenKeys<G>("{'data':[{'id':1}]}", "/data/0"_json_pointer).size(), 12);

    C assigned = decodeQuoted<C>("{'status':1}");
    assigned.status = 0;
    assigned.message = QStringLiteral("Failed");
    EXPECT_EQ(assigned.toJson()["message"], "Failed");
}

// Three reports with similar fields but separate reading rules, so a rule seen in one must not be
// assumed for another. An object in place of data, for example, refuses the account ledger but
// leaves the GST totals readable.
TEST(LedgerAndGstRecords, NumbersNamesAndWhatIsWrittenBack)
{
    using A = AccountLedgerReportEntity;
    using P = PersonalLedgerReportEntity;
    using S = GstReportEntity;
    const auto line = [](const P& r) { return r.data.value().at(0); };
    // The name is computed from several candidates. Blank and placeholder texts are passed over
    // and the chosen text is trimmed, so 'UNNAMED CUSTOMER' gives way to 'Ravi ', returned as
    // 'Ravi'. The party's company name goes ahead of the line's own name, the one in its profile
    // ahead of the party's own, and the username is tried last, before the fallback 'No Name'.
    const auto lineName = [&](const P& r) { return line(r).displayName(); };
    const auto row = [](const A& r) { return r.data.value().at(0); };
    // Status accepts the text '1' but turns 1.0 into null, the reverse of what one might expect
    // from the day book, which takes both; a row id or GST page count of 12.0 or 3.0 is still read
    // as whole. A personal line id in text is cut to its whole part, '12.7' giving 12. The account
    // header does not skip placeholders as the lines do: ' no name ' is only trimmed. A null
    // account means no header, while a text there refuses the reply.
    expectRows({
        {"ledger status '1'", decodedField<A>("{'status':'1'}", [](const A& r) { return r.status; }), "1"},
        {"ledger status 1.0", decodedField<A>("{'status':1.0}", [](const A& r) { return r.status; }), "null"},
        {"ledger total_debit '1500.25'", decodedField<A>("{'total_debit':'1500.25'}", [](const A& r) { return r.totalDebit; }), "1500.25"},
        {"ledger total_debit '1,500'", decodedField<A>("{'total_debit':'1,500'}", [](const A& r) { return r.totalDebit; }), "null"},
        {"ledger row id 12.0", decodedField<A>("{'data':[{'id':12.0}]}", [&](const A& r) { return row(r).id; }), "12"},
        {"is_bank_group 'TRUE'", decodedField<A>("{'data':[{'is_bank_group':'TRUE'}]}", [&](const A& r) { return row(r).isBankGroup; }), "true"},
        {"is_bank_group absent", decodedField<A>("{'data':[{}]}", [&](const A& r) { return row(r).isBankGroup; }), "null"},
        {"ledger data {}", decodedField<A>("{'data':{}}", [](const A& r) { return r.status; }), "refused"},
        {"personal line id '12.7'", decodedField<P>("{'data':[{'id':'12.7'}]}", [&](const P& r) { return line(r).id; }), "12"},
        {"personal line id 'abc'", decodedField<P>("{'data':[{'id':'abc'}]}", [&](const P& r) { return line(r).id; }), "null"},
        {"personal line id ''", decodedField<P>("{'data':[{'id':''}]}", [&](const P& r) { return line(r).id; }), "null"},
        {"personal line debit ''", decodedField<P>("{'data':[{'debit':''}]}", [&](const P& r) { return line(r).debit; }), "null"},
        {"personal line debit 0", decodedField<P>("{'data':[{'debit':0}]}", [&](const P& r) { return line(r).debit; }), "0"},
        {"personal line balance '-250.50'", decodedField<P>("{'data':[{'balance':'-250.50'}]}", [&](const P& r) { return line(r).balance; }), "-250.5"},
        {"a placeholder company and a name with a blank", decodedField<P>("{'data':[{'company_name':'UNNAMED CUSTOMER','name':'Ravi ','cash_bank_account_detail':{'company_name':''}}]}", lineName), "'Ravi'"},
        {"the party's company name", decodedField<P>("{'data':[{'company_name':'','name':'Ravi','cash_bank_account_detail':{'company_name':'Ravi Traders'}}]}", lineName), "'Ravi Traders'"},
        {"the party's company name in its profile", decodedField<P>("{'data':[{'cash_bank_account_detail':{'company_name':'Old','profile_data':{'company_name':'New Traders'}}}]}", lineName), "'New Traders'"},
        {"the party's user name last", decodedField<P>("{'data':[{'name':'no name','cash_bank_account_detail':{'username':'Meera'}}]}", lineName), "'Meera'"},
        {"every candidate empty", decodedField<P>("{'data':[{}]}", lineName), "'No Name'"},
        {"header: empty company, name 'no name'", decodedField<P>("{'account':{'company_name':'','name':' no name '}}", [](const P& r) { return r.account.value().displayName(); }), "'no name'"},
        {"header: company name", decodedField<P>("{'account':{'company_name':'Joshi & Sons','name':'Meera'}}", [](const P& r) { return r.account.value().displayName(); }), "'Joshi & Sons'"},
        {"account 'x'", decodedField<P>("{'account':'x'}", [](const P& r) { return r.status; }), "refused"},
        {"account null", decodedField<P>("{'account':null}", [](const P& r) { return r.account.has_value(); }), "false"},
        {"GST total_cgst '450.50'", decodedField<S>("{'total_cgst':'450.50'}", [](const S& r) { return r.totalCgst; }), "450.5"},
        {"GST total_cgst '1,450.50'", decodedField<S>("{'total_cgst':'1,450.50'}", [](const S& r) { return r.totalCgst; }), "null"},
        {"GST total_cgst true", decodedField<S>("{'total_cgst':true}", [](const S& r) { return r.totalCgst; }), "null"},
        {"GST status '1'", decodedField<S>("{'status':'1'}", [](const S& r) { return r.status; }), "1"},
        {"GST status 1.0", decodedField<S>("{'status':1.0}", [](const S& r) { return r.status; }), "null"},
        {"GST total_page 3.0", decodedField<S>("{'total_page':3.0}", [](const S& r) { return r.totalPage; }), "3"},
        {"GST data {} keeps the totals", decodedField<S>("{'data':{},'total_gst':90}", [](const S& r) { return !r.data && r.totalGst.json() == 90; }), "true"},
        {"GST data mixing objects and numbers", decodedField<S>("{'data':[{'id':1},2,{'id':3}]}", [](const S& r) { return std::optional<qint64>(r.data.value().size()); }), "2"},
    });

    // The embedded party serves names only and is never written back.
    const Json ledger = written<A>("{'status':1,'data':[{'id':1,'cash_bank_account_detail':{'id':9,'username':'Cash'}}]}");
    // The counts fix the size of the written maps even though the reply carries only status and
    // one short row, so a key added to or dropped from the writer shows up here.
    EXPECT_EQ(keysOf(ledger).size(), 11);
    EXPECT_EQ(keysOf(ledger["data"][0]).size(), 14);
    EXPECT_FALSE(ledger["data"][0].contains("cash_bank_account_detail"));
    const Json personal = written<P>("{'account':{'name':'Meera'},'data':[{'id':'4','cash_bank_account_detail':{'id':9}}]}");
    EXPECT_EQ(keysOf(personal).size(), 13);
    EXPECT_EQ(keysOf(personal["account"]), (QStringList{"name", "company_name", "city"}));
    EXPECT_EQ(keysOf(personal["data"][0]).size(), 12);
    EXPECT_FALSE(personal["data"][0].contains("cash_bank_account_detail"));
    // The id arrived as the text '4' and is written as a number, since the field holds the
    // converted value.
    EXPECT_EQ(personal["data"][0]["id"], 4);

    // GST row ids are the exception to number conversion. They keep the type they were sent with,
    // so 'A-17' stays text and 17 stays a number, and both can stand in one list.
    const Json gst = written<S>("{'status':1,'data':[{'id':'A-17'},{'id':17}]}");
    EXPECT_FALSE(gst.contains("summary"));
    EXPECT_EQ(gst["data"][0]["id"], "A-17");
    EXPECT_EQ(gst["data"][1]["id"], 17);
    EXPECT_EQ(keysOf(gst["data"][0]).size(), 12);
    const Json withSummary = written<S>("{'summary':{}}");
    // An empty summary still counts as present and is written with all its keys as null, whereas
    // an absent one is left out above. Objects of the ordered JSON type compare with their order,
    // so this also fixes the sequence of the five keys.
    EXPECT_EQ(withSummary["summary"], Json::parse(R"({"sales_gst":null,"purchase_gst":null,"expense_gst":null,"sales_return_gst":null,"purchase_return_gst":null})"));
    EXPECT_FALSE(withSummary.contains("data"));
}

// Group and grand-total amounts are kept in the form they were sent, so '1,200.00' is still that
// text and not 1200. Code using these fields has to expect either a number or a text.
TEST(FinalAccountRecords, GroupsAccountsAndAmountsAsSent)
{
    using F = FinalAccountReportEntity;
    const auto group = [](const F& r) { return r.liabilities.value().at(0); };
    // Whole numbers are trimmed and cut: ' 2 ' gives 2 and 1.9 gives 1, but true gives null. Ids
    // and names have fallback keys, so group_id null yields to id 5, and title can supply the
    // name. Missing parts get defaults, 0 for an amount and an empty text for a name. The group
    // and account lists are set even when absent or of the wrong type, as empty lists; but inside
    // a real list, an element that is not an object refuses the reply.
    expectRows({
        {"status ' 2 '", decodedField<F>("{'status':' 2 '}", [](const F& r) { return r.status; }), "2"},
        {"status 1.9", decodedField<F>("{'status':1.9}", [](const F& r) { return r.status; }), "1"},
        {"status true", decodedField<F>("{'status':true}", [](const F& r) { return r.status; }), "null"},
        {"difference_found 'Yes '", decodedField<F>("{'difference_found':'Yes '}", [](const F& r) { return r.differenceFound; }), "true"},
        {"difference_found absent", decodedField<F>("{}", [](const F& r) { return r.differenceFound; }), "null"},
        {"group_id null, id 5", decodedField<F>("{'liabilities':[{'group_id':null,'id':5}]}", [&](const F& r) { return group(r).id; }), "5"},
        {"group name from title", decodedField<F>("{'liabilities':[{'title':'Capital'}]}", [&](const F& r) { return group(r).name; }), "'Capital'"},
        {"no name keys", decodedField<F>("{'liabilities':[{}]}", [&](const F& r) { return group(r).name; }), "''"},
        {"no amount", decodedField<F>("{'liabilities':[{}]}", [&](const F& r) { return group(r).amount; }), "0"},
        {"amount '1,200.00'", decodedField<F>("{'liabilities':[{'amount':'1,200.00'}]}", [&](const F& r) { return group(r).amount; }), "'1,200.00'"},
        {"accounts {}", decodedField<F>("{'liabilities':[{'accounts':{}}]}", [&](const F& r) { return std::optional<qint64>(group(r).accounts.value().size()); }), "0"},
        {"an account without amount or name", decodedField<F>("{'assets':[{'accounts':[{'account_id':3}]}]}", [](const F& r) { const auto a = r.assets.value().at(0).accounts.value().at(0); return a.id.json() == 3 && a.amount.json() == 0 && a.name == QString(); }), "true"},
        {"account name before name", decodedField<F>("{'debit':[{'accounts':[{'account_name':'Rent','name':'x'}]}]}", [](const F& r) { return r.debit.value().at(0).accounts.value().at(0).name; }), "'Rent'"},
        {"liabilities absent", decodedField<F>("{}", [](const F& r) { return std::optional<qint64>(r.liabilities.value().size()); }), "0"},
        {"credit 'x'", decodedField<F>("{'credit':'x'}", [](const F& r) { return std::optional<qint64>(r.credit.value().size()); }), "0"},
        {"an accounts element 7", decodedField<F>("{'assets':[{'accounts':[7]}]}", [](const F& r) { return r.status; }), "refused"},
        {"a group element 'x'", decodedField<F>("{'debit':['x']}", [](const F& r) { return r.status; }), "refused"},
        {"total_assets as sent", decodedField<F>("{'total_assets':'12,500.00'}", [](const F& r) { return r.totalAssets; }), "'12,500.00'"},
    });
}

// The two reports treat missing values in opposite ways. The stock report keeps them as null,
// while the employee report fills them with 0, 0.0 or '-', so an employee field cannot tell an
// absent value from a sent default.
TEST(StockAndEmployeeRecords, NumbersCountsAndAlwaysSetFields)
{
    using K = StockReportEntity;
    using E = EmployeeReportEntity;
    const auto product = [](const K& r) { return r.data.value().at(0); };
    const auto employee = [](const E& r) { return r.data.value().at(0); };
    const auto pages = [](const E& r) { return r.totalPage; };
    // The page count is looked for under several keys, and null moves on to the next: total_page
    // null with last_page '3' gives 3. An empty text does not move on, so present_days '' gives 0
    // although present holds 22. Phone numbers follow the same pattern: the text 'null' under
    // phoneno settles the answer as '-', and phone '98' is not used. Collections take no grouping
    // commas, so '1,500' becomes 0.0.
    expectRows({
        {"stock status '1'", decodedField<K>("{'status':'1'}", [](const K& r) { return r.status; }), "1"},
        {"stock status 1.0", decodedField<K>("{'status':1.0}", [](const K& r) { return r.status; }), "null"},
        {"closing_qty '12.5'", decodedField<K>("{'data':[{'closing_qty':'12.5'}]}", [&](const K& r) { return product(r).closingQty; }), "12.5"},
        {"closing_qty 12", decodedField<K>("{'data':[{'closing_qty':12}]}", [&](const K& r) { return product(r).closingQty; }), "12"},
        {"closing_qty '1,200'", decodedField<K>("{'data':[{'closing_qty':'1,200'}]}", [&](const K& r) { return product(r).closingQty; }), "null"},
        {"product_id '42'", decodedField<K>("{'data':[{'product_id':'42'}]}", [&](const K& r) { return product(r).productId; }), "42"},
        {"product_id '42.0'", decodedField<K>("{'data':[{'product_id':'42.0'}]}", [&](const K& r) { return product(r).productId; }), "null"},
        {"product_id 42.0", decodedField<K>("{'data':[{'product_id':42.0}]}", [&](const K& r) { return product(r).productId; }), "42"},
        {"stock data 'x'", decodedField<K>("{'data':'x'}", [](const K& r) { return r.status; }), "refused"},
        {"totalPages 4", decodedField<E>("{'totalPages':4}", pages), "4"},
        {"total_page null, last_page '3'", decodedField<E>("{'total_page':null,'last_page':'3'}", pages), "3"},
        {"none of the six", decodedField<E>("{}", pages), "0"},
        {"present_days null, present 22", decodedField<E>("{'data':[{'present_days':null,'present':22}]}", [&](const E& r) { return employee(r).presentDays; }), "22"},
        {"present_days '', present 22", decodedField<E>("{'data':[{'present_days':'','present':22}]}", [&](const E& r) { return employee(r).presentDays; }), "0"},
        {"total_collection '1500.5'", decodedField<E>("{'data':[{'total_collection':'1500.5'}]}", [&](const E& r) { return employee(r).totalCollection; }), "1500.5"},
        {"total_collection '1,500'", decodedField<E>("{'data':[{'total_collection':'1,500'}]}", [&](const E& r) { return employee(r).totalCollection; }), "0.0"},
        {"total_collection 1500", decodedField<E>("{'data':[{'total_collection':1500}]}", [&](const E& r) { return employee(r).totalCollection; }), "1500.0"},
        {"mobile absent, phoneno 'null'", decodedField<E>("{'data':[{'phoneno':'null','phone':'98'}]}", [&](const E& r) { return employee(r).mobile; }), "'-'"},
        {"email with blanks", decodedField<E>("{'data':[{'email':' ravi@x.in '}]}", [&](const E& r) { return employee(r).email; }), "'ravi@x.in'"},
        {"employee id 7", decodedField<E>("{'data':[{'id':7}]}", [&](const E& r) { return employee(r).employeeId; }), "'7'"},
        {"no status", decodedField<E>("{}", [](const E& r) { return r.status; }), "0"},
        {"summary totalEmployee 9", decodedField<E>("{'summary':{'totalEmployee':9}}", [](const E& r) { return r.summary.value().totalEmployee; }), "9"},
        {"summary a list", decodedField<E>("{'summary':[]}", [](const E& r) { return r.summary.has_value(); }), "false"},
        {"a data element 'x'", decodedField<E>("{'data':['x']}", [](const E& r) { return r.status; }), "refused"},
    });

    const Json stock = written<K>("{'status':1,'data':null}");
    EXPECT_EQ(keysOf(stock).size(), 10);
    // The key stays, with null, when there is no list. The cash and bank report and the register
    // leave the key out in that case.
    EXPECT_TRUE(stock["data"].is_null());
    EXPECT_EQ(writtenKeys<K>("{'data':[{}]}", "/data/0"_json_pointer).size(), 9);

    const Json employees = written<E>("{'data':{}}");
    EXPECT_EQ(keysOf(employees), (QStringList{"status", "message", "total_page", "summary", "data"}));
    // An object in place of the list is neither refused nor written as null here: it becomes an
    // empty list. The key check before it shows that summary is written even though none was sent.
    EXPECT_EQ(employees["data"], Json::array());
    // Held by value because the subscripts refer into a temporary that ends with this statement; a
    // reference would be left dangling.
    const Json row = written<E>("{'data':[{'name':'Ravi','present':3}]}")["data"][0];
    EXPECT_EQ(keysOf(row).size(), 15);
    EXPECT_FALSE(row.contains("name"));
    EXPECT_EQ(row["employee_name"], "Ravi");
    // A filled-in default is written back like a real value, so '-' here, and 0.0 for the
    // commission below, come from the reader and not from the reply.
    EXPECT_EQ(row["job_title"], "-");
    EXPECT_EQ(row["present_days"], 3);
    EXPECT_EQ(row["commission_amount"], 0.0);
    EXPECT_EQ(writtenKeys<E>("{'summary':{}}", "/summary"_json_pointer).size(), 8);
}

// The overview is written with a fixed set of keys in a fixed order, whatever the reply held. The
// party rows do the same, but their envelope leaves out data when there is none.
TEST(OverviewAndPartyRecords, WriteBackEveryKeyInOrder)
{
    using O = GarageShopDashBoardOverViewEntity;
    EXPECT_TRUE(written<O>("{'status':1}")["lead_status_counts"].is_null());
    // An absent group of counts is null as a whole; an empty one is an object with every label
    // present and each count null.
    const Json leads = written<O>("{'lead_status_counts':{}}")["lead_status_counts"];
    EXPECT_EQ(keysOf(leads), (QStringList{"All", "New Lead", "Not Connected", "Not Interested", "Callback Scheduled",
                                          "Appointment Booked", "Ready for Pickup", "Vehicle Received", "Job Created",
                                          "Service Done", "Canceled", "Technician Assigned", "Service Completed"}));
    for (const auto& item : leads.items())
        EXPECT_TRUE(item.value().is_null()) << item.key();

    // The keys are sent out of order, with message first, and many are missing. The expected list
    // below starts with status and ends with message, so it shows that the order comes from the
    // writer.
    const Json overview = written<O>(
        "{'message':'ok','status':1,'total_amount':'25000.75','total_paid':1500.5,'total_due':'99.25','product_count':'12',"
        "'jobsheet_status_counts':{'Canceled':2,'Cancelled':3,'Callback':1,'All':9},'product_status_counts':{'Sold Out':4},"
        "'order_counts':{'All':5,'Pending':2}}");
    EXPECT_EQ(keysOf(overview), (QStringList{"status", "product_count", "total_vehicle", "total_customer", "total_employee",
                                             "total_jobsheet", "total_amount", "total_paid", "total_due",
                                             "total_due_payment_jobsheet_count", "jobsheet_status_counts",
                                             "remaining_jobsheet_status_counts", "lead_status_counts", "product_status_counts",
                                             "salesman_access_counts", "book_appointment_counts", "order_counts", "message"}));
    EXPECT_EQ(overview["total_amount"], 25000.75);
    EXPECT_EQ(overview["total_paid"], 1500.5);
    EXPECT_EQ(overview["product_count"], 12);
    const Json& jobs = overview["jobsheet_status_counts"];
    EXPECT_EQ(jobs.size(), 31u);
    // The two spellings are separate counters. Folding them together would lose one of the values
    // 2 and 3.
    EXPECT_EQ(jobs["Canceled"], 2);
    EXPECT_EQ(jobs["Cancelled"], 3);
    // Checks neighbouring positions rather than the whole list of 31. A missing label cannot slip
    // through: indexOf gives -1 for it, and position 0 is held by "All".
    EXPECT_EQ(keysOf(jobs).indexOf("Callback"), keysOf(jobs).indexOf("Delivered") + 1);
    EXPECT_EQ(keysOf(jobs).first(), "All");
    EXPECT_EQ(keysOf(jobs).last(), "Packing");
    EXPECT_EQ(keysOf(overview["product_status_counts"]), (QStringList{"All", "Available", "On Going", "Sold Out"}));
    // Only All and Pending were sent; the other two labels are added by the writer.
    EXPECT_EQ(keysOf(overview["order_counts"]), (QStringList{"All", "Pending", "Accept", "Reject"}));
    EXPECT_EQ(overview["order_counts"]["All"], 5);
    EXPECT_EQ(writtenKeys<O>("{'remaining_jobsheet_status_counts':{}}", "/remaining_jobsheet_status_counts"_json_pointer).size(), 11);
    EXPECT_EQ(decodeQuoted<O>("{'message':'ok'}").toString(), QString::fromStdString(written<O>("{'message':'ok'}").dump()));

    using Row = PayableReceivableReportEntity;
    const auto id = [](const Row& r) { return r.data.value().at(0).id; };
    // Text ids are trimmed but must be whole numbers as written, so ' 12 ' gives 12 and '12.0'
    // gives null. A real number may have a zero fraction, 12.0 giving 12, but 12.5 gives null and
    // is not cut, unlike the personal ledger's '12.7'.
    expectRows({
        {"party id 12", decodedField<Row>("{'data':[{'id':12}]}", id), "12"},
        {"party id '12'", decodedField<Row>("{'data':[{'id':'12'}]}", id), "12"},
        {"party id ' 12 '", decodedField<Row>("{'data':[{'id':' 12 '}]}", id), "12"},
        {"party id '12.0'", decodedField<Row>("{'data':[{'id':'12.0'}]}", id), "null"},
        {"party id true", decodedField<Row>("{'data':[{'id':true}]}", id), "null"},
        {"party id 12.0", decodedField<Row>("{'data':[{'id':12.0}]}", id), "12"},
        {"party id 12.5", decodedField<Row>("{'data':[{'id':12.5}]}", id), "null"},
        {"party amount '1500.50'", decodedField<Row>("{'data':[{'payable_amount':'1500.50'}]}", [](const Row& r) { return r.data.value().at(0).payableAmount; }), "1500.5"},
    });
    const Json party = written<Row>("{'status':1,'data':[{'id':4,'name':'Meera'}]}")["data"][0];
    EXPECT_EQ(keysOf(party), (QStringList{"id", "name", "country_code", "mobile", "email", "category_id", "category_name",
                                          "company_name", "address", "location", "city", "state", "country", "pin_code",
                                          "group_name_id", "group_name", "registration_type_id", "registration_type_name",
                                          "opening_balance", "ac_entry_type", "business_countrycode", "business_phoneno",
                                          "debit_amount", "credit_amount", "payable_amount", "receivable_amount",
                                          "last_transaction_date", "created_at"}));
    EXPECT_TRUE(party["pin_code"].is_null());
    // The envelope's own keys are written even when unset, but data is not. The next check shows
    // that an empty list is enough to bring the key back.
    EXPECT_EQ(writtenKeys<Row>("{'status':1}"), (QStringList{"status", "message", "total_page", "total_payable", "total_receivable"}));
    EXPECT_TRUE(written<Row>("{'data':[]}").contains("data"));
}

} // namespace accounting_report_test
