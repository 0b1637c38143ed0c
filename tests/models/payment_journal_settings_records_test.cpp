// The receive-payment and journal reports, the party report's reply and the invoice and
// voucher-number settings: what each key reads into, what fails the whole reply, and what is
// written back.

#include "app/models/entity/invoice_setting_entity.h"
#include "app/models/entity/journal_report_entity.h"
#include "app/models/entity/payable_receivable_report_entity.h"
#include "app/models/entity/receive_payement_report_entity.h"
#include "app/models/entity/voucher_number_setting_list_entity.h"
#include "tests/models/json_test_support.h"

#include <gtest/gtest.h>

namespace payment_journal_settings_test {

using bx::test::decodedField;
using bx::test::decodeQuoted;
using bx::test::expectRows;
using bx::test::keysOf;
using Json = nlohmann::ordered_json;

// Feeds short replies to the report and settings records and checks how leniently each key reads.
// The tables pass a reply and a getter to decodedField and compare the resulting text: the value,
// "null", or "refused" when the whole reply fails. This helper covers the other direction, turning
// a reply into the map its record writes, so that tests can check key order, default values and
// keys that are left out. The number rules differ from one record to the next, so a result in one
// table says nothing about another record.
template <class T>
Json writtenBack(std::string_view reply)
{
    return decodeQuoted<T>(reply).toJson();
}

// Written back and read again, a record writes the same map.
template <class T>
void expectStableWriteBack(std::string_view reply)
{
    // The first write is the baseline, not the reply itself, because reading may change a value's
    // kind: an amount sent as the text '99.5' reads as the number 99.5.
    const Json once = writtenBack<T>(reply);
    // The dumped map is real JSON with double quotes, so it goes straight to decodeReply and not
    // through decodeQuoted.
    const Json twice = bx::json::decodeReply<T>(once.dump()).toJson();
    // Objects of this JSON type compare their keys in order, so a key that moved between the two
    // writes fails here too.
    EXPECT_EQ(twice, once) << reply;
    // toString must give the compact dump of the same map. Comparing text also catches 1500
    // against 1500.0, which compare equal as JSON numbers.
    EXPECT_EQ(decodeQuoted<T>(reply).toString(), QString::fromStdString(once.dump()));
}

// Amounts here read from numbers or from numeric texts, and a text that is no number gives null
// without failing the reply. Lists are strict: a wrong kind for data or payments, or a wrong kind
// of element inside them, refuses the whole reply.
TEST(ReceivePaymentReportRecords, TotalsAmountsAndLists)
{
    using R = ReceivePayementReportEntity;
    const auto total = [](const R& r) { return r.totalAmount; };
    const auto row = [](const R& r) { return r.data.value().at(0); };
    // The getters return copies, which matters because row(r) is a temporary that is gone once
    // this call returns. Both need a reply with at least one element in the list they open.
    const auto payment = [&](const R& r) { return row(r).payments.value().at(0); };
    // Whole-number keys differ in what they take: status 1.0 gives null, yet total_page 3.0 gives
    // 3 and payment id 12.0 gives 12, while the text '12.0' gives null. Thousands separators are
    // not read, so '1,500' is null, but 'NaN' and 'Infinity' refuse the reply. A missing bank
    // total is an empty text where the cash and UPI totals are null. Rows that expect a refused
    // list read total_amount, a getter that never opens the list, so the refusal comes from
    // decoding.
    expectRows({
        {"total_amount 1500.75", decodedField<R>("{'total_amount':1500.75}", total), "1500.75"},
        {"total_amount '1500.75'", decodedField<R>("{'total_amount':'1500.75'}", total), "1500.75"},
        {"total_amount -3.9", decodedField<R>("{'total_amount':-3.9}", total), "-3.9"},
        {"total_amount 'abc'", decodedField<R>("{'total_amount':'abc'}", total), "null"},
        {"total_amount '1,500'", decodedField<R>("{'total_amount':'1,500'}", total), "null"},
        {"total_amount 'NaN'", decodedField<R>("{'total_amount':'NaN'}", total), "refused"},
        {"total_amount 'Infinity'", decodedField<R>("{'total_amount':'Infinity'}", total), "refused"},
        {"no total_bank_amount", decodedField<R>("{}", [](const R& r) { return r.totalBankAmount; }), "''"},
        {"total_bank_amount null", decodedField<R>("{'total_bank_amount':null}", [](const R& r) { return r.totalBankAmount; }), "''"},
        {"total_bank_amount 0", decodedField<R>("{'total_bank_amount':0}", [](const R& r) { return r.totalBankAmount; }), "'0'"},
        {"no total_cash_amount", decodedField<R>("{}", [](const R& r) { return r.totalCashAmount; }), "null"},
        {"no total_upi_amount", decodedField<R>("{}", [](const R& r) { return r.totalUpiAmount; }), "null"},
        {"total_cash_amount 1200.5", decodedField<R>("{'total_cash_amount':1200.5}", [](const R& r) { return r.totalCashAmount; }), "'1200.5'"},
        {"status '1'", decodedField<R>("{'status':'1'}", [](const R& r) { return r.status; }), "1"},
        {"status 1.0", decodedField<R>("{'status':1.0}", [](const R& r) { return r.status; }), "null"},
        {"total_page 3.0", decodedField<R>("{'total_page':3.0}", [](const R& r) { return r.totalPage; }), "3"},
        {"current_page ' 2 '", decodedField<R>("{'current_page':' 2 '}", [](const R& r) { return r.currentPage; }), "2"},
        {"total_receved_amount '250'", decodedField<R>("{'data':[{'total_receved_amount':'250'}]}", [&](const R& r) { return row(r).totalRecevedAmount; }), "250.0"},
        {"total_receved_amount 250.5", decodedField<R>("{'data':[{'total_receved_amount':250.5}]}", [&](const R& r) { return row(r).totalRecevedAmount; }), "250.5"},
        {"total_receved_amount '2,500'", decodedField<R>("{'data':[{'total_receved_amount':'2,500'}]}", [&](const R& r) { return row(r).totalRecevedAmount; }), "null"},
        {"payment_amount 250.0", decodedField<R>("{'data':[{'payments':[{'payment_amount':250.0}]}]}", [&](const R& r) { return payment(r).paymentAmount; }), "250.0"},
        {"payment_amount 'ab'", decodedField<R>("{'data':[{'payments':[{'payment_amount':'ab'}]}]}", [&](const R& r) { return payment(r).paymentAmount; }), "null"},
        {"payment id 12.0", decodedField<R>("{'data':[{'payments':[{'id':12.0}]}]}", [&](const R& r) { return payment(r).id; }), "12"},
        {"payment id '12.0'", decodedField<R>("{'data':[{'payments':[{'id':'12.0'}]}]}", [&](const R& r) { return payment(r).id; }), "null"},
        {"name 5", decodedField<R>("{'data':[{'name':5}]}", [&](const R& r) { return row(r).name; }), "5"},
        {"brand_manufacturer {'a':1}", decodedField<R>("{'data':[{'brand_manufacturer':{'a':1}}]}", [&](const R& r) { return row(r).brandManufacturer; }), "{'a':1}"},
        {"data null", decodedField<R>("{'data':null,'status':1}", [](const R& r) { return !r.data && r.status == 1; }), "true"},
        {"data {}", decodedField<R>("{'data':{}}", total), "refused"},
        {"data ['x']", decodedField<R>("{'data':['x']}", total), "refused"},
        {"payments {}", decodedField<R>("{'data':[{'payments':{}}]}", total), "refused"},
        {"payments [1]", decodedField<R>("{'data':[{'payments':[1]}]}", total), "refused"},
    });

    // The reply gives only a few keys, yet the written map holds the full set in the record's own
    // order, at the top level and in each nested object.
    const Json out = writtenBack<R>("{'status':1,'data':[{'name':5,'payments':[{'id':3}]}]}");
    EXPECT_EQ(keysOf(out), (QStringList{"status", "message", "total_page", "current_page", "total_upi_amount",
                                        "total_cash_amount", "total_bank_amount", "total_amount", "data"}));
    // The two defaults remain distinct when written: an empty text for the bank total, null for
    // the cash total.
    EXPECT_EQ(out["total_bank_amount"], "");
    EXPECT_TRUE(out["total_cash_amount"].is_null());
    const Json& job = out["data"][0];
    EXPECT_EQ(keysOf(job), (QStringList{"vehicle_number", "vehicle_name", "name", "sku_item_code_barcode",
                                        "brand_manufacturer", "invoice_number", "user_name", "country_code", "phone_no",
                                        "total_receved_amount", "invoice_url", "invoice_download_url",
                                        "jobsheet_print_url", "jobsheet_print_download_url", "payments"}));
    // The kind is checked as well as the value, since 5.0 would also compare equal to 5. The name
    // was sent as a number and must not come back as text or as a decimal.
    EXPECT_TRUE(job["name"].is_number_integer());
    EXPECT_EQ(job["name"], 5);
    EXPECT_EQ(keysOf(job["payments"][0]), (QStringList{"id", "payment_by", "payment_type", "payment_amount", "payment_date"}));
    EXPECT_TRUE(writtenBack<R>("{}")["data"].is_null());
    expectStableWriteBack<R>("{'status':1,'total_amount':'99.5','total_bank_amount':'','data':[{'name':'Oil','payments':[]}]}");
}

// Status, message, page and ids take only their own JSON kind here, so '1' and 1.0 both refuse the
// reply. The debit and credit amounts are lenient instead and fall back to 0, not to null.
TEST(JournalReportRecords, StrictKindsAmountsAndOptionalKeys)
{
    using R = JournalReportEntity;
    const auto debit = [](const R& r) { return r.totalDebit; };
    // Opens the first line of the first voucher, so the reply must hold both lists with at least
    // one element each.
    const auto line = [](const R& r) { return r.data.value().at(0).items.value().at(0); };
    // A missing, null, empty or unreadable amount is 0, so '1,500' counts as 0 and not as 1500. A
    // readable text becomes a number, '1500.50' giving 1500.5, and a number sent as 1500.0 keeps
    // its decimal. account_detail has its own rule: a list or a text in its place leaves the
    // detail empty and the rest of the line still reads, but an object with a wrong-typed id
    // refuses the whole reply.
    expectRows({
        {"total_debit absent", decodedField<R>("{}", debit), "0"},
        {"total_debit null", decodedField<R>("{'total_debit':null}", debit), "0"},
        {"total_debit ''", decodedField<R>("{'total_debit':''}", debit), "0"},
        {"total_debit '1,500'", decodedField<R>("{'total_debit':'1,500'}", debit), "0"},
        {"total_debit '1500'", decodedField<R>("{'total_debit':'1500'}", debit), "1500"},
        {"total_debit '1500.50'", decodedField<R>("{'total_debit':'1500.50'}", debit), "1500.5"},
        {"total_debit 1500.0", decodedField<R>("{'total_debit':1500.0}", debit), "1500.0"},
        {"status 1", decodedField<R>("{'status':1}", [](const R& r) { return r.status; }), "1"},
        {"status '1'", decodedField<R>("{'status':'1'}", debit), "refused"},
        {"status 1.0", decodedField<R>("{'status':1.0}", debit), "refused"},
        {"message 5", decodedField<R>("{'message':5}", debit), "refused"},
        {"total_page '2'", decodedField<R>("{'total_page':'2'}", debit), "refused"},
        {"voucher id '4'", decodedField<R>("{'data':[{'id':'4'}]}", debit), "refused"},
        {"account id '9'", decodedField<R>("{'data':[{'items':[{'account_detail':{'id':'9'}}]}]}", debit), "refused"},
        {"data {}", decodedField<R>("{'data':{}}", debit), "refused"},
        {"items 'x'", decodedField<R>("{'data':[{'items':'x'}]}", debit), "refused"},
        {"items [1]", decodedField<R>("{'data':[{'items':[1]}]}", debit), "refused"},
        {"account_detail [] and the line reads on",
         decodedField<R>("{'data':[{'items':[{'account_detail':[],'account_name':'Cash','debit_amount':'250'}]}]}",
                         [&](const R& r) { return !line(r).accountDetail && line(r).accountName == QStringLiteral("Cash") && line(r).debitAmount.json() == 250; }),
         "true"},
        {"account_detail 'x'", decodedField<R>("{'data':[{'items':[{'account_detail':'x'}]}]}", [&](const R& r) { return !line(r).accountDetail; }), "true"},
        {"account_detail mobile 98", decodedField<R>("{'data':[{'items':[{'account_detail':{'id':9,'mobile':98}}]}]}", [&](const R& r) { return line(r).accountDetail.value().mobile; }), "'98'"},
        {"line credit_amount 'x'", decodedField<R>("{'data':[{'items':[{'credit_amount':'x'}]}]}", [&](const R& r) { return line(r).creditAmount; }), "0"},
    });

    // Compared as text, so that 1500.0 cannot pass as 1500. Missing plain keys are written as null
    // and the missing credit total as 0, while a missing data list leaves its key out.
    EXPECT_EQ(writtenBack<R>("{'total_debit':1500.0}").dump(),
              "{\"status\":null,\"message\":null,\"total_page\":null,\"total_debit\":1500.0,\"total_credit\":0}");
    // This voucher has no items, so the items key is left out, while the other missing fields keep
    // their keys.
    const Json voucher = writtenBack<R>("{'status':1,'data':[{'id':4,'voucher_number':'JV-4'}]}")["data"][0];
    EXPECT_EQ(keysOf(voucher), (QStringList{"id", "voucher_number", "voucher_date", "doc_date", "doc_number", "remark",
                                            "total_debit", "total_credit"}));
    // Only the second line carries an account_detail. The first must be written without that key,
    // and the second must write the detail's ten keys although only its id was sent.
    const Json lines = writtenBack<R>("{'data':[{'id':4,'items':[{'entry_type':'Dr'},{'account_detail':{'id':9}}]}]}")["data"][0]["items"];
    EXPECT_EQ(keysOf(lines[0]), (QStringList{"entry_type", "credit_amount", "debit_amount", "account_name"}));
    EXPECT_EQ(keysOf(lines[1]["account_detail"]), (QStringList{"id", "name", "company_name", "group_name", "category_name",
                                                               "mobile", "country_code", "email", "city", "state"}));
    // An empty list is still written as a list, unlike a missing one, whose key is left out.
    EXPECT_TRUE(writtenBack<R>("{'data':[]}")["data"].is_array());
    expectStableWriteBack<R>("{'status':1,'message':'ok','total_page':2,'total_debit':'1500','total_credit':1500.0,"
                             "'data':[{'id':1,'items':[{'entry_type':'Cr','credit_amount':'99.5','account_detail':{'id':3}}]}]}");
}

// The same key name can follow another rule here: status also takes true and false, as 1 and 0,
// while message takes only text or null and refuses the reply on anything else.
TEST(PayableReceivableReportRecords, StatusByKindStrictMessageAndAmounts)
{
    using R = PayableReceivableReportEntity;
    const auto payable = [](const R& r) { return r.totalPayable; };
    const auto status = [](const R& r) { return r.status; };
    const auto id = [](const R& r) { return r.data.value().at(0).id; };
    // Status 1.0 gives null but a party id of 17.0 gives 17, so the two whole-number fields must
    // not share one reader. An amount that is blank or a boolean becomes null, not 0 as in the
    // journal report.
    expectRows({
        {"status true", decodedField<R>("{'status':true}", status), "1"},
        {"status false", decodedField<R>("{'status':false}", status), "0"},
        {"status '1'", decodedField<R>("{'status':'1'}", status), "1"},
        {"status 1.0", decodedField<R>("{'status':1.0}", status), "null"},
        {"total_payable '1250.50'", decodedField<R>("{'total_payable':'1250.50'}", payable), "1250.5"},
        {"total_payable 1250", decodedField<R>("{'total_payable':1250}", payable), "1250"},
        {"total_payable true", decodedField<R>("{'total_payable':true}", payable), "null"},
        {"total_receivable '  '", decodedField<R>("{'total_receivable':'  '}", [](const R& r) { return r.totalReceivable; }), "null"},
        {"party id '17'", decodedField<R>("{'data':[{'id':'17'}]}", id), "17"},
        {"party id 17.0", decodedField<R>("{'data':[{'id':17.0}]}", id), "17"},
        {"message 'ok'", decodedField<R>("{'message':'ok'}", [](const R& r) { return r.message; }), "'ok'"},
        {"message null", decodedField<R>("{'message':null,'status':1}", status), "1"},
        {"message 5", decodedField<R>("{'message':5}", status), "refused"},
        {"message true", decodedField<R>("{'message':true}", status), "refused"},
        {"data 'x'", decodedField<R>("{'data':'x'}", status), "refused"},
    });
    EXPECT_FALSE(writtenBack<R>("{'status':true}").contains("data"));
    // The boolean goes back as the number 1. A JSON true would not compare equal to 1, so this
    // checks the kind too.
    EXPECT_EQ(writtenBack<R>("{'status':true}")["status"], 1);
    const Json party = writtenBack<R>("{'data':[{'id':4}]}")["data"][0];
    // One given id still yields the full party object, with null for what was not sent. The count
    // and the position of pin_code stand in for a full key list: index 13 is the fourteenth key,
    // so adding, dropping or moving a key ahead of it shows up here.
    EXPECT_EQ(party.size(), 28u);
    EXPECT_TRUE(party["pin_code"].is_null());
    EXPECT_EQ(keysOf(party).indexOf("pin_code"), 13);
}

// Numbers are cut toward zero but must arrive as numbers, and switches are kept as texts whatever
// scalar was sent.
TEST(InvoiceSettingRecords, NumbersCutToWholeAndSwitchesAsTexts)
{
    using R = InvoiceSettingEntity;
    const auto setting = [](const R& r) { return r.invoiceSetting.value(); };
    // Status 1.9 gives 1 and id 8.7 gives 8, so the fraction is cut and not rounded. 1e30 is
    // refused because it is far beyond what a 64-bit integer can hold. A switch sent as 1 reads as
    // '1', and one sent as true reads as 'true', so code that compares switches has to expect both
    // spellings. A null invoice_setting leaves it empty, but a list or a text in its place refuses
    // the reply.
    expectRows({
        {"is_check_round_off 1", decodedField<R>("{'invoice_setting':{'is_check_round_off':1}}", [&](const R& r) { return setting(r).isCheckRoundOff; }), "'1'"},
        {"is_check_round_off absent", decodedField<R>("{'invoice_setting':{}}", [&](const R& r) { return setting(r).isCheckRoundOff; }), "null"},
        {"logo_check true", decodedField<R>("{'invoice_setting':{'logo_check':true}}", [&](const R& r) { return setting(r).logoCheck; }), "'true'"},
        {"invoice_term_id 3", decodedField<R>("{'invoice_setting':{'invoice_term_id':3}}", [&](const R& r) { return setting(r).invoiceTermId; }), "'3'"},
        {"status 1.0", decodedField<R>("{'status':1.0}", [](const R& r) { return r.status; }), "1"},
        {"status 1.9", decodedField<R>("{'status':1.9}", [](const R& r) { return r.status; }), "1"},
        {"status '1'", decodedField<R>("{'status':'1'}", [](const R& r) { return r.status; }), "refused"},
        {"status 1e30", decodedField<R>("{'status':1e30}", [](const R& r) { return r.status; }), "refused"},
        {"id 8.7", decodedField<R>("{'invoice_setting':{'id':8.7}}", [&](const R& r) { return setting(r).id; }), "8"},
        {"profile_id '2'", decodedField<R>("{'invoice_setting':{'profile_id':'2'}}", [](const R& r) { return r.status; }), "refused"},
        {"invoice_setting 'x'", decodedField<R>("{'invoice_setting':'x'}", [](const R& r) { return r.status; }), "refused"},
        {"invoice_setting []", decodedField<R>("{'invoice_setting':[]}", [](const R& r) { return r.status; }), "refused"},
        {"invoice_setting null", decodedField<R>("{'invoice_setting':null}", [](const R& r) { return !r.invoiceSetting; }), "true"},
    });
    const Json out = writtenBack<R>("{'status':1}");
    // Without settings the invoice_setting key is still written, as null, whereas the journal and
    // party reports leave out their missing list.
    EXPECT_EQ(keysOf(out), (QStringList{"status", "message", "invoice_setting"}));
    EXPECT_TRUE(out["invoice_setting"].is_null());
    const Json data = writtenBack<R>("{'invoice_setting':{'id':1}}")["invoice_setting"];
    // The count, the first two keys and the last one pin the shape of the settings object without
    // naming every key.
    EXPECT_EQ(data.size(), 20u);
    EXPECT_EQ(keysOf(data).first(2), (QStringList{"id", "profile_id"}));
    EXPECT_EQ(keysOf(data).last(), "is_check_transportation");
    // The reply itself would not match its write-back, as the round-off switch sent as 1 is kept
    // as '1'. Reading that text again gives '1', so the second write matches the first.
    expectStableWriteBack<R>("{'status':1,'message':'ok','invoice_setting':{'id':1,'profile_id':2.0,'is_check_round_off':1,'invoice_prefix':'INV'}}");
}

// No field here converts its input: text, whole number and boolean each accept only their own kind
// or null, and one bad rule costs the caller the whole list, not just that rule.
TEST(VoucherNumberSettingRecords, EveryFieldStrictAndOneWrongKindFailsTheList)
{
    using R = VoucherNumberSettingListEntity;
    const std::string rule =
        "{'id':1,'profile_id':2,'voucher_type':'sales_invoice','prefix':'SI','start_number':1,'last_number':41,"
        "'show_prefix':'on','show_year':'off','show_voucher_number':'on','show_voucher_number_lable':'on',"
        "'show_voucher_number_editable':true,'show_document_number_date':'off','cheque_number':'off','cheque_date':'off'}";
    // Puts the rule under test second, after a valid one, so a refusal shows that a good first
    // element does not save the reply.
    const auto listWith = [&](const std::string& second) {
        return "{'status':1,'message':'ok','voucher_number_settings':[" + rule + "," + second + "]}";
    };
    const auto count = [](const R& r) { return std::optional<qint64>(r.voucherNumberSettings.value().size()); };
    // The switches are texts such as 'on' and 'off', except show_voucher_number_editable, which
    // must be a real boolean: both 'true' and 1 are refused. Even 41.0 is refused for last_number,
    // although it is whole. Nulls are accepted, so a rule of nulls still counts and the size is 2.
    expectRows({
        {"two good rules", decodedField<R>(listWith(rule), count), "2"},
        {"show_voucher_number_editable", decodedField<R>(listWith(rule), [](const R& r) { return r.voucherNumberSettings.value().at(0).showVoucherNumberEditable; }), "true"},
        {"a rule with only nulls", decodedField<R>(listWith("{'id':null,'prefix':null}"), count), "2"},
        {"show_prefix 1", decodedField<R>(listWith("{'show_prefix':1}"), count), "refused"},
        {"show_year true", decodedField<R>(listWith("{'show_year':true}"), count), "refused"},
        {"start_number '5'", decodedField<R>(listWith("{'start_number':'5'}"), count), "refused"},
        {"last_number 41.0", decodedField<R>(listWith("{'last_number':41.0}"), count), "refused"},
        {"show_voucher_number_editable 'true'", decodedField<R>(listWith("{'show_voucher_number_editable':'true'}"), count), "refused"},
        {"show_voucher_number_editable 1", decodedField<R>(listWith("{'show_voucher_number_editable':1}"), count), "refused"},
        {"an element 'x'", decodedField<R>(listWith("'x'"), count), "refused"},
        {"voucher_number_settings {}", decodedField<R>("{'voucher_number_settings':{}}", [](const R& r) { return r.status; }), "refused"},
        {"status '1'", decodedField<R>("{'status':'1'}", [](const R& r) { return r.status; }), "refused"},
        {"message 0", decodedField<R>("{'message':0}", [](const R& r) { return r.status; }), "refused"},
    });
    // A missing list leaves its key out of the written map, while status and message remain.
    EXPECT_EQ(keysOf(writtenBack<R>("{'status':1,'message':'ok'}")), (QStringList{"status", "message"}));
    const Json written = writtenBack<R>(listWith(rule));
    EXPECT_EQ(keysOf(written["voucher_number_settings"][0]),
              (QStringList{"id", "profile_id", "voucher_type", "prefix", "start_number", "last_number", "show_prefix",
                           "show_year", "show_voucher_number", "show_voucher_number_lable",
                           "show_voucher_number_editable", "show_document_number_date", "cheque_number", "cheque_date"}));
    EXPECT_EQ(written["voucher_number_settings"][0]["show_voucher_number_editable"], true);
    expectStableWriteBack<R>(listWith(rule));
}

} // namespace payment_journal_settings_test
