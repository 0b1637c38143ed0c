// Every report record family against its golden files: a reply decoded from
// tests/fixtures/<name>.json and written back equals tests/fixtures/<name>.written.json key for
// key, in order, and what it wrote reads back to the same map. A missing or different golden
// file leaves the written reply in the test output folder, to compare or to adopt.

#include "app/models/entity/account_ledger_report_entity.h"
#include "app/models/entity/cash_bank_report_entity.h"
#include "app/models/entity/day_book_entity.h"
#include "app/models/entity/employee_report_entity.h"
#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"
#include "app/models/entity/garage_shop_employee_commission_report_entity.h"
#include "app/models/entity/garage_shop_employee_report_entity.h"
#include "app/models/entity/gst_report_entity.h"
#include "app/models/entity/invoice_setting_entity.h"
#include "app/models/entity/journal_report_entity.h"
#include "app/models/entity/payable_receivable_report_entity.h"
#include "app/models/entity/personal_ledger_report_entity.h"
#include "app/models/entity/receive_payement_report_entity.h"
#include "app/models/entity/register_report_entity.h"
#include "app/models/entity/stock_report_entity.h"
#include "app/models/entity/voucher_number_setting_list_entity.h"
#include "tests/models/json_test_support.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace report_golden_test {

using Json = nlohmann::ordered_json;
using RoundTrip = Json (*)(std::string_view body);

// Instantiating this for a record type yields a plain function of the RoundTrip signature, so one
// table can drive unrelated classes. T must be readable by decodeReply and have a toJson() whose
// result converts to ordered_json. A decoding exception passes straight through to the caller.
template <class T>
Json roundTrip(std::string_view body)
{
    return bx::json::decodeReply<T>(body).toJson();
}

TEST(ReportRecordGoldenFiles, EachFamilyDecodesAndWritesBackItsGoldenReply)
{
    // The name is both the fixture file stem and the label in failure messages. It need not
    // resemble the type: cash_report is read by CashBankReportEntity. A new family needs one row
    // here plus its reply and golden fixtures.
    const std::pair<const char*, RoundTrip> families[] = {
        {"garage_shop_employee_delivery_report", roundTrip<GarageShopEmployeeReportEntity>},
        {"garage_shop_employee_commission_report", roundTrip<GarageShopEmployeeCommissionReportEntity>},
        {"day_book_report", roundTrip<DayBookEntity>},
        {"cash_report", roundTrip<CashBankReportEntity>},
        {"account_ledger_report", roundTrip<AccountLedgerReportEntity>},
        {"personal_ledger_report", roundTrip<PersonalLedgerReportEntity>},
        {"gst_report", roundTrip<GstReportEntity>},
        {"sales_register_report", roundTrip<RegisterReportEntity>},
        {"stock_product_list", roundTrip<StockReportEntity>},
        {"employee_report", roundTrip<EmployeeReportEntity>},
        {"payable_report", roundTrip<PayableReceivableReportEntity>},
        {"receive_payment_report", roundTrip<ReceivePayementReportEntity>},
        {"journal_report", roundTrip<JournalReportEntity>},
        {"invoice_setting_list", roundTrip<InvoiceSettingEntity>},
        {"voucher_number_setting_list", roundTrip<VoucherNumberSettingListEntity>},
        {"garage_shop_dashboard_overview", roundTrip<GarageShopDashBoardOverViewEntity>},
    };
    for (const auto& [name, reply] : families) {
        // The reply function receives only a view, so this named array has to stay alive while the
        // call reads it.
        const QByteArray body = bx::test::fixture((std::string(name) + ".json").c_str());
        try {
            const Json written = reply(std::string_view(body.constData(), std::size_t(body.size())));
            const QByteArray golden = bx::test::fixture((std::string(name) + ".written.json").c_str());
            // An empty golden becomes JSON null, which differs from any written object, so a
            // family without a golden takes the branch below and leaves its output for adoption.
            const Json expected = golden.isEmpty() ? Json() : Json::parse(golden.toStdString(), nullptr, false);
            // ordered_json keeps its members as a sequence, so the same keys in another order
            // count as different. Numbers compare by value, so 3 and 3.0 are equal here.
            if (expected != written) {
                QDir().mkpath(bx::test::testOutputDir());
                QFile out(bx::test::testOutputDir() + QStringLiteral("/") + QString::fromUtf8(name) + QStringLiteral(".written.json"));
                // If the file can't be opened, only the copy is lost; the failure below still
                // carries the whole written reply.
                if (out.open(QIODevice::WriteOnly))
                    out.write(QByteArray::fromStdString(written.dump(2) + "\n"));
                ADD_FAILURE() << name << " written back differs from its golden file; got " << written.dump();
            }
            // Runs even after a golden mismatch. It catches a key written under a name the reader
            // doesn't take, which the golden comparison alone can't show.
            EXPECT_EQ(reply(written.dump()), written) << name << " does not read back what it wrote";
        } catch (const std::exception& error) {
            // Catching inside the loop ends only this family's turn, so one run reports on every
            // family.
            ADD_FAILURE() << name << " did not decode: " << error.what();
        }
    }
}

} // namespace report_golden_test
