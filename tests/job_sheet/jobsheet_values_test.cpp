// The job card's money core on plain values, without an engine or a widget.

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include "tests/support/test_paths.h"

#include <QFile>

#include <gtest/gtest.h>

using jobsheet_money::totalsOf;

namespace {

JobSheetValues oneLine(const char* rate, bool includes, double amount, bool igst = false)
{
    JobSheetValues v;
    v.lines.append({QString::fromUtf8(rate), includes, amount});
    v.igst = igst;
    return v;
}

} // namespace

TEST(JobSheetValuesTest, LineTaxInEveryMode)
{
    const struct {
        const char* what;
        JobSheetValues values;
        double taxable, cgst, sgst, igst, total;
    } cases[] = {
        {"18% excluded, same state", oneLine("18%", false, 1000), 1000, 90, 90, 0, 1180},
        {"18% excluded, other state", oneLine("18%", false, 1000, true), 1000, 0, 0, 180, 1180},
        {"18 included, same state", oneLine("18", true, 1180), 1000, 90, 90, 0, 1180},
        {"unreadable rate", oneLine("abc", false, 1000), 1000, 0, 0, 0, 1000},
        {"rate 0", oneLine("0", false, 1000), 1000, 0, 0, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JobSheetTotals t = totalsOf(c.values);
        EXPECT_DOUBLE_EQ(t.taxable, c.taxable);
        EXPECT_DOUBLE_EQ(t.cgst, c.cgst);
        EXPECT_DOUBLE_EQ(t.sgst, c.sgst);
        EXPECT_DOUBLE_EQ(t.igst, c.igst);
        EXPECT_DOUBLE_EQ(t.total, c.total);
    }
    JobSheetValues without = oneLine("18", false, 1180);
    without.withoutGst = true;
    EXPECT_DOUBLE_EQ(totalsOf(without).taxable, 1180);
    EXPECT_DOUBLE_EQ(totalsOf(without).total, 1180);
    EXPECT_DOUBLE_EQ(totalsOf(without).cgst + totalsOf(without).sgst + totalsOf(without).igst, 0);

    JobSheetValues garments;
    garments.garmentsTotal = 236;
    const JobSheetTotals laundry = totalsOf(garments);
    EXPECT_DOUBLE_EQ(laundry.taxable, 200);
    EXPECT_DOUBLE_EQ(laundry.cgst, 18);
    EXPECT_DOUBLE_EQ(laundry.sgst, 18);
    EXPECT_DOUBLE_EQ(laundry.total, 236);
}

TEST(JobSheetValuesTest, RoundOffTransportAndDiscountsMakeTheFinalAmount)
{
    const struct {
        double total;
        bool roundsOff;
        double transport, discounts;
        double roundOff, finalTotal;
    } cases[] = {
        {1234.56, true, 0, 0, 0.44, 1235},   {1234.40, true, 0, 0, -0.40, 1234}, {1234.50, true, 0, 0, 0.50, 1235},
        {1234.56, false, 0, 0, 0, 1234.56},  {500, false, 0, 600, 0, 0},         {0, true, 0, 75, 0, 0},
        {0, false, 50, 0, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        JobSheetValues v = oneLine("0", false, c.total);
        v.roundsOff = c.roundsOff;
        v.transport = c.transport;
        v.discounts = c.discounts;
        const JobSheetTotals t = totalsOf(v, true);
        EXPECT_DOUBLE_EQ(t.roundOff, c.roundOff);
        EXPECT_DOUBLE_EQ(t.finalTotal, c.finalTotal);
    }
}

TEST(JobSheetValuesTest, TheCoreAndThePickedLinesIncludeNoWidgetHeader)
{
    const QString root = bx::test::fixturesDir() + QStringLiteral("/../../");
    const char* core[] = {
        "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h",
        "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.cpp",
        "app/widget/bottomsheets/services/generic/controllers/picked_line.h",
    };
    for (const char* path : core) {
        SCOPED_TRACE(path);
        QFile file(root + QString::fromLatin1(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int includes = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("#include")))
                continue;
            ++includes;
            // Its own header and the plain record of a picked line.
            const bool own = line.contains(QLatin1String("controllers/jobsheet_values.h")) || line.contains(QLatin1String("controllers/picked_line.h"));
            EXPECT_TRUE(own || !line.contains(QLatin1String("app/widget/"))) << line.toStdString();
            EXPECT_FALSE(line.contains(QLatin1String("QtWidgets")) || line.contains(QLatin1String("<QWidget")) ||
                         (line.contains(QLatin1String("controller")) && !own))
                << line.toStdString();
        }
        EXPECT_GT(includes, 0) << "the file was read";
    }
}
