// The commission report's texts without a window: the chart items and their palette, the
// employee panel's entries, each line's commission for the chosen employee, the tidied
// amounts, the compact axis numbers and the row texts by the business's kind.

#include "tests/commission_report/commission_report_support.h"

#include "app/models/json/decode_reply.h"
#include "app/widget/screen/report/charts/report_charts.h"

using namespace commission_report_test;
using namespace commission_report;

namespace commission_panels_test {

// Writes the JSON out as text and decodes that. The text is a temporary that lives until the end
// of this statement, long enough for the view handed to the decoder.
Reply replyOf(const ordered_json& json) { return bx::json::decodeReply<Reply>(std::string_view(json.dump())); }
Row rowOf(const ordered_json& json) { return bx::json::decodeReply<Row>(std::string_view(json.dump())); }

// Two charts from the same totals. The share chart drops zero amounts and takes colour and
// fallback name from the place in the full list; the top earners are sorted by amount, keep the
// zero and take both from the rank. With 0, 500, 300 and 600 the ranking is 600, 500, 300, 0.
TEST(CommissionPanels, ShareItemsLeaveOutZeroAndTopEarnersRankEveryoneInPaletteOrder)
{
    const Reply reply = replyOf({{"employeeWiseCount",
                                  {{{"employee_id", 1}, {"employee_name", "Asha"}, {"total_commission", 0}},
                                   {{"employee_id", 2}, {"employee_name", "Bala"}, {"total_commission", 500}},
                                   {{"employee_id", 3}, {"employee_name", "Chitra"}, {"total_commission", 300}},
                                   {{"employee_id", 4}, {"total_commission", 600}}}}});
    const QList<ChartItem> share = shareItems(reply);
    ASSERT_EQ(share.size(), 3);
    EXPECT_EQ(share[0].label, QStringLiteral("Bala"));
    // Bala is first in the share chart but second in the reply, so the colour is number 1 counted
    // from 0: the dropped zero still uses up its position.
    EXPECT_EQ(share[0].color, QColor(0x10, 0xB9, 0x81)) << "palette position 1";
    EXPECT_EQ(share[1].label, QStringLiteral("Chitra"));
    EXPECT_EQ(share[1].color, QColor(0x8B, 0x5C, 0xF6)) << "palette position 2";
    EXPECT_EQ(share[2].label, QStringLiteral("Employee 4")) << "unnamed: by list position";
    EXPECT_EQ(share[2].displayValue.value_or(QString()), QStringLiteral("₹600.0"));

    const QList<ChartItem> top = topEarners(reply);
    ASSERT_EQ(top.size(), 4);
    const QStringList names{top[0].label, top[1].label, top[2].label, top[3].label};
    EXPECT_EQ(names, (QStringList{QStringLiteral("Emp 1"), QStringLiteral("Bala"), QStringLiteral("Chitra"), QStringLiteral("Asha")}))
        << "unnamed at rank 0 is Emp 1; the 0 stays in";
    EXPECT_EQ(top[0].color, QColor(0x3B, 0x82, 0xF6));
    EXPECT_EQ(top[1].color, QColor(0x10, 0xB9, 0x81));
    EXPECT_EQ(top[2].color, QColor(0x8B, 0x5C, 0xF6));
    EXPECT_EQ(top[3].value, 0);

    // The edge case's own numbers: 0, 500, 300 and an unnamed fourth ranked second.
    const Reply four = replyOf({{"employeeWiseCount",
                                 {{{"employee_name", "A"}, {"total_commission", 0}},
                                  {{"employee_name", "B"}, {"total_commission", 500}},
                                  {{"employee_name", "C"}, {"total_commission", 300}},
                                  {{"total_commission", 400}}}}});
    // The same unnamed entry is fourth in the list, but second by amount: 500, 400, 300, 0.
    EXPECT_EQ(shareItems(four).last().label, QStringLiteral("Employee 4"));
    EXPECT_EQ(topEarners(four)[1].label, QStringLiteral("Emp 2"));

    // Six and more colours wrap; at most five top earners.
    ordered_json many = ordered_json::array();
    // Amounts run from 10 to 17, none of them zero, so the places in the share chart match those
    // in the list.
    for (int i = 0; i < 8; ++i)
        many.push_back({{"employee_name", "E" + std::to_string(i)}, {"total_commission", 10 + i}});
    // With six colours, index 6 starts again at colour 0.
    EXPECT_EQ(shareItems(replyOf({{"employeeWiseCount", many}}))[6].color, paletteColor(0));
    EXPECT_EQ(topEarners(replyOf({{"employeeWiseCount", many}})).size(), 5);
}

// An empty id means different things to the two functions: panelEntries leaves nobody out for it,
// while totalsFor finds the entry that has no id. The ids are numbers in the reply and text in the
// calls, and 12 has to match "12".
TEST(CommissionPanels, TheChosenEmployeeIsLeftOutOfThePanelAndCardsFindTheirTotals)
{
    const std::optional<Reply> reply = replyOf({{"employeeWiseCount",
                                                 {{{"employee_id", 12}, {"employee_name", "Meena"}, {"jobsheet_count", 2}},
                                                  {{"employee_name", "No id"}, {"jobsheet_count", 9}}}}});
    EXPECT_EQ(panelEntries(reply, QString()).size(), 2);
    EXPECT_EQ(panelEntries(reply, QStringLiteral("12")).size(), 1);
    const std::optional<Reply> only12 = replyOf({{"employeeWiseCount", {{{"employee_id", 12}, {"employee_name", "Meena"}}}}});
    EXPECT_TRUE(panelEntries(only12, QStringLiteral("12")).isEmpty()) << "shows \"No employee data available\"";
    // Without a reply there are no entries, so the panel can ask before the first load.
    EXPECT_TRUE(panelEntries(std::nullopt, QString()).isEmpty());

    ASSERT_TRUE(totalsFor(reply, QStringLiteral("12")));
    EXPECT_EQ(totalsFor(reply, QStringLiteral("12"))->jobsheetCount, 2);
    ASSERT_TRUE(totalsFor(reply, QString())) << "an empty id matches the entry without one";
    EXPECT_EQ(totalsFor(reply, QString())->jobsheetCount, 9);
    EXPECT_FALSE(totalsFor(reply, QStringLiteral("77")));
}

// A line shows the commission of the chosen employee. If nobody is chosen, or the chosen one is
// not on the line, its first entry is shown, and without entries "0".
TEST(CommissionPanels, ALineShowsTheChosenEmployeesCommissionElseItsFirstEntry)
{
    const Row row = rowOf({{"jobsheet_service",
                            {{{"service_name", "Wash"}, {"price", 1500}, {"employee_commission", {{{"employee_id", 5}, {"commission", 50}}, {{"employee_id", 9}, {"commission", 12.5}}}}},
                             {{"price", 99.5}, {"employee_commission", ordered_json::array()}}}},
                           {"jobsheet_product", {{{"name", "Filter"}, {"price", 300}, {"employee_commission", {{{"employee_id", 5}, {"commission", 0}}}}}}}});
    struct Case {
        std::optional<qint64> chosen;
        const char* commission;
    };
    // Employee 9 gets the own 12.5 as "12.50". No choice and the unknown 3 both fall back to the
    // 50 of the first entry, which is also what employee 5 has.
    for (const Case& k : {Case{9, "12.50"}, Case{std::nullopt, "50"}, Case{3, "50"}, Case{5, "50"}}) {
        const QList<LineText> lines = serviceLines(row, k.chosen);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].commission, QString::fromLatin1(k.commission)) << "chosen " << k.chosen.value_or(-1);
    }
    const QList<LineText> lines = serviceLines(row, std::nullopt);
    EXPECT_EQ(lines[0].name, QStringLiteral("Wash"));
    EXPECT_EQ(lines[0].price, QStringLiteral("1500"));
    EXPECT_EQ(lines[1].name, QStringLiteral("Unknown Service"));
    EXPECT_EQ(lines[1].price, QStringLiteral("99.50"));
    EXPECT_EQ(lines[1].commission, QStringLiteral("0")) << "no entries";
    // A commission of 0 that belongs to the chosen employee is shown as it is.
    EXPECT_EQ(productLines(row, 5).at(0).commission, QStringLiteral("0"));
    EXPECT_EQ(productLines(row, 5).at(0).name, QStringLiteral("Filter"));
}

TEST(CommissionPanels, TheTidyRuleAndTheCompactAxisNumbers)
{
    // Commas are removed, whole amounts lose their decimals, others get two places, and empty or
    // unreadable text becomes "0".
    const std::vector<std::pair<const char*, const char*>> tidy = {{"1,250", "1250"}, {"99.5", "99.50"}, {"300.00", "300"}, {"", "0"}, {"abc", "0"}, {"1500.0", "1500"}};
    for (const auto& [in, out] : tidy)
        EXPECT_EQ(CommissionReportListBase::normaliseAmount(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    // The unit follows the size: k divides by 1,000, L by 100,000 and Cr by 10,000,000, so 250000
    // becomes 2.50L and 12300000 becomes 1.23Cr. Whole results drop the decimals, a minus goes
    // before the currency sign, and a value that is not a number shows as 0.
    const std::vector<std::pair<double, const char*>> compact = {
        {0, "₹0"}, {999, "₹999"}, {12.5, "₹12.5"}, {1000, "₹1k"}, {1500, "₹1.5k"}, {250000, "₹2.50L"}, {2500000, "₹25L"},
        {12'300'000, "₹1.23Cr"}, {-2000, "-₹2k"}, {150000, "₹1.50L"}, {std::nan(""), "₹0"}};
    for (const auto& [value, text] : compact)
        EXPECT_EQ(formatChartCompactNumber(QStringLiteral("₹"), value), QString::fromUtf8(text)) << value;
}

// Texts come from the product, then the service, and with neither from the kind of business that
// RowTexts was given.
TEST(CommissionPanels, RowTextsFollowTheProductTheServiceAndTheBusinessKind)
{
    // The product name is just blanks and is passed over, so the service name is used, with its
    // outer spaces removed.
    const Row wash = rowOf({{"service_name", " Wash "}, {"shopproduct", {{"name", "  "}}}, {"vehicle_id", 3}});
    EXPECT_EQ(RowTexts{}.vehicleNumber(wash), QStringLiteral("Wash"));
    EXPECT_EQ(RowTexts{}.historyTitle(wash), QStringLiteral("Wash"));

    const Row bare = rowOf({{"vehicle_id", 0}});
    EXPECT_EQ(RowTexts{QStringLiteral("TYRE SHOP")}.vehicleNumber(bare), QStringLiteral("No Vehicle")) << "garage flow";
    EXPECT_EQ(RowTexts{QStringLiteral("LAUNDRY")}.vehicleNumber(bare), QString());
    EXPECT_EQ(RowTexts{QStringLiteral("HOME APPLIANCES")}.historyTitle(bare), QStringLiteral("Product History"));
    EXPECT_EQ(RowTexts{QStringLiteral("OTHER SERVICE")}.historyTitle(bare), QStringLiteral("Service History"));
    EXPECT_EQ(RowTexts{}.historyTitle(bare), QStringLiteral("History"));

    // The row has both a product and a vehicle. The product wins: its manufacturer stands in the
    // place of the vehicle name, and the model and the brand stay empty even though the vehicle
    // has them.
    const Row acme = rowOf({{"shopproduct", {{"name", "Drill"}, {"brand_manufacturer", "Acme"}}},
                            {"vehicle_info", {{"vehicle_name", "Swift"}, {"vehicle_variant", "VXI"}, {"company_brand", "Maruti"}}}});
    EXPECT_EQ(RowTexts{}.vehicleName(acme), QStringLiteral("Acme"));
    EXPECT_FALSE(RowTexts{}.vehicleModel(acme));
    EXPECT_FALSE(RowTexts{}.companyBrand(acme));

    // The bill amount is not tidied to two places like the line prices above: 99.5 stays "99.5". A
    // missing total counts as 0.
    EXPECT_EQ(billAmount(rowOf({{"total_commission", 99.5}})), QStringLiteral("99.5"));
    EXPECT_EQ(billAmount(rowOf(ordered_json::object())), QStringLiteral("0"));
    // The empty name in the middle is skipped together with its comma.
    EXPECT_EQ(assignedEmployeeNames(rowOf({{"assigneemployee", {{{"employee_name", "Ravi"}}, {{"employee_name", ""}}, {{"employee_name", "Meena"}}}}})),
              QStringLiteral("Ravi, Meena"));
}

} // namespace commission_panels_test
