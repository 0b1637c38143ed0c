// The job card's money core on plain values, without an engine or a widget.

#include "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h"

#include "tests/support/test_paths.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using jobsheet_money::totalsOf;

namespace {

// The rate is passed on as typed, so a test can give "18%", "18" or text that is no number; `igst`
// stands for a customer in another state.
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
    // Excluded tax goes on top: 1000 at 18% gives 180, halved into 90 and 90 in the same state or
    // kept whole as IGST for another one. Included tax is taken out of the amount: 1180 / 1.18 =
    // 1000. A rate that cannot be read counts as 0.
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
    // The line still carries rate 18, but `withoutGst` overrides it: the whole 1180 is taxable and
    // no tax is split off.
    JobSheetValues without = oneLine("18", false, 1180);
    without.withoutGst = true;
    EXPECT_DOUBLE_EQ(totalsOf(without).taxable, 1180);
    EXPECT_DOUBLE_EQ(totalsOf(without).total, 1180);
    EXPECT_DOUBLE_EQ(totalsOf(without).cgst + totalsOf(without).sgst + totalsOf(without).igst, 0);

    JobSheetValues garments;
    // A garment total has no rate of its own here and is read as including 18%: 236 / 1.18 = 200,
    // and the 36 of tax is halved into 18 and 18.
    garments.garmentsTotal = 236;
    const JobSheetTotals laundry = totalsOf(garments);
    EXPECT_DOUBLE_EQ(laundry.taxable, 200);
    EXPECT_DOUBLE_EQ(laundry.cgst, 18);
    EXPECT_DOUBLE_EQ(laundry.sgst, 18);
    EXPECT_DOUBLE_EQ(laundry.total, 236);
}

TEST(JobSheetValuesTest, RoundOffTransportAndDiscountsMakeTheFinalAmount)
{
    // Round-off goes to the nearest whole amount, a half upwards: 1234.56 gains 0.44 and 1234.40
    // loses 0.40. Transport is added, discounts are taken off, and the result stops at zero: 500
    // less 600 gives 0, not -100.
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
        // Rate 0 keeps tax out, so the total before rounding equals the amount in the row.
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
    // The sources are read at run time from two levels above the fixtures folder, so moving either
    // breaks the test.
    const QString root = bx::test::fixturesDir() + QStringLiteral("/../../");
    const char* core[] = {
        "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.h",
        "app/widget/screen/jobsheet/garage/controllers/jobsheet_values.cpp",
        "app/widget/bottomsheets/services/generic/controllers/picked_line.h",
        "app/widget/screen/jobsheet/garage/controllers/jobsheet_restore.h",
        "app/widget/screen/jobsheet/garage/controllers/jobsheet_restore.cpp",
        "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_load_support.h",
    };
    for (const char* path : core) {
        SCOPED_TRACE(path);
        QFile file(root + QString::fromLatin1(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // Counted so that a file without includes fails at the end instead of passing with nothing
        // checked.
        int includes = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("#include")))
                continue;
            ++includes;
            // Its own headers and the plain record of a picked line.
            const bool own = line.contains(QLatin1String("controllers/jobsheet_values.h")) || line.contains(QLatin1String("controllers/picked_line.h")) ||
                             line.contains(QLatin1String("controllers/jobsheet_restore.h")) ||
                             line.contains(QLatin1String("controllers/generic_jobsheet_load_support.h"));
            EXPECT_TRUE(own || !line.contains(QLatin1String("app/widget/"))) << line.toStdString();
            // The word "controller" also occurs in the folder name of the core's own headers,
            // which is why they are exempt from this part of the condition.
            EXPECT_FALSE(line.contains(QLatin1String("QtWidgets")) || line.contains(QLatin1String("<QWidget")) ||
                         (line.contains(QLatin1String("controller")) && !own))
                << line.toStdString();
        }
        EXPECT_GT(includes, 0) << "the file was read";
    }
}

namespace {

// A shop's garage card with an advance, a received payment and a discount on their own accounts.
JobSheetValues shopCardWithPayments()
{
    JobSheetValues v;
    JobSheetBody& b = v.body;
    // The blanks around the id must be gone in the update body, which expects "77".
    b.jobSheetId = QStringLiteral(" 77 ");
    b.shop = b.garageFlow = true;
    b.jobCardDate = QDate(2026, 3, 9);
    b.selectedVehicleId = 41;
    b.customerId = 5;
    // Accounts 8, 9 and 10 differ, so an amount booked to the wrong one shows up in the body.
    b.advanceAccountId = 8;
    b.advancePaymentBy = QStringLiteral("Cash");
    b.advanceAmountText = QStringLiteral("1,000");
    b.paymentDate = QDateTime(QDate(2026, 3, 9), QTime(14, 5));
    b.discountText = QStringLiteral("50");
    b.discountAccountId = 9;
    b.receivedAmountText = QStringLiteral("2,500");
    b.receivedAccountId = 10;
    b.receivedPaymentBy = QStringLiteral("Bank");
    b.finalTotal = 4500;
    return v;
}

// `ordered_json` keeps insertion order, so the list shows the order in which the body was built;
// plain `json` would sort the keys.
std::vector<std::string> keysOf(const nlohmann::ordered_json& body)
{
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::ptrdiff_t positionOf(const std::vector<std::string>& keys, const char* key)
{
    const auto it = std::find(keys.begin(), keys.end(), key);
    // The -1 of a missing key also compares as less than a real position, so an order check needs
    // the keys' presence proved separately.
    return it == keys.end() ? -1 : it - keys.begin();
}

} // namespace

TEST(JobSheetValuesTest, TheSaveBodyOfACreateAndOfAnUpdate)
{
    using jobsheet_money::saveRequestOf;
    const JobSheetValues values = shopCardWithPayments();
    const nlohmann::ordered_json create = saveRequestOf(values, JobSheetMode::Create);
    const nlohmann::ordered_json update = saveRequestOf(values, JobSheetMode::Update);

    // Both: each payment on its own account, typed amounts sent as numbers, blank transport as "0".
    for (const nlohmann::ordered_json* body : {&create, &update}) {
        // The empty default turns a missing key into a failed comparison. The values must be
        // strings: `value()` throws when a number is stored under the key.
        EXPECT_EQ(body->value("account_id", ""), "8");
        EXPECT_EQ(body->value("received_account_id", ""), "10");
        EXPECT_EQ(body->value("received_payment_amount", ""), "2500");
        EXPECT_EQ(body->value("received_payment_type", ""), "Received Payment");
        EXPECT_EQ(body->value("discount_amount", ""), "50");
        EXPECT_EQ(body->value("discount_account_id", ""), "9");
        EXPECT_EQ(body->value("transportation_amount", ""), "0");
        // The final total gets two decimals, while the typed "2,500" is sent as 2500 without them.
        EXPECT_EQ(body->value("final_total_amount", ""), "4500.00");
        EXPECT_EQ(body->value("vehicle_id", ""), "41");
        EXPECT_FALSE(body->contains("insurance")) << "a shop card has no fuel or insurance";
    }

    const std::vector<std::string> createKeys = keysOf(create);
    // The values hold an id, yet a create leaves it out.
    EXPECT_EQ(positionOf(createKeys, "jobsheet_id"), -1);
    // Day first and a 12-hour clock: 14:05 becomes 02:05 PM.
    EXPECT_EQ(create.value("payment_date", ""), "09-03-2026 02:05 PM");
    EXPECT_EQ(create.value("payment_amount", ""), "1000");
    EXPECT_EQ(create.value("payment_type", ""), "Advance Payment");
    EXPECT_GT(positionOf(createKeys, "discount_account_id"), positionOf(createKeys, "payment_type"));

    // An update: the id first, the discount account just before `payment_by`, the advance posted later.
    const std::vector<std::string> updateKeys = keysOf(update);
    EXPECT_EQ(positionOf(updateKeys, "jobsheet_id"), 0);
    EXPECT_EQ(update.value("jobsheet_id", ""), "77");
    // A missing discount key would give -1 + 1 = 0, but place 0 is taken by `jobsheet_id`, so the
    // check cannot pass by accident.
    EXPECT_EQ(positionOf(updateKeys, "discount_account_id") + 1, positionOf(updateKeys, "payment_by"));
    EXPECT_EQ(update.value("payment_by", ""), "Cash");
    for (const char* key : {"payment_date", "payment_amount", "payment_type"})
        EXPECT_FALSE(update.contains(key)) << key;
}

TEST(JobSheetValuesTest, ANonShopCardSendsItsFuelAndItsLastPartsQuantity)
{
    JobSheetValues values;
    values.body.garageFlow = true;
    values.body.vehicleId = QStringLiteral("3");
    values.body.fuelLevel = 2;
    values.body.transportText = QStringLiteral("1,250.50");
    PickedLine service;
    service.isService = true;
    service.id = 1;
    service.quantity = 5;
    PickedLine part;
    part.isService = false;
    part.id = 2;
    part.quantity = 3;
    // The order of the picks matters: here the service comes last, so the part's 3 is not sent.
    values.picked = {part, service};
    EXPECT_FALSE(jobsheet_money::saveRequestOf(values, JobSheetMode::Create).contains("quantity"))
        << "the last pick is a service";
    values.picked = {service, part};
    const nlohmann::ordered_json body = jobsheet_money::saveRequestOf(values, JobSheetMode::Create);
    // The last pick's 3, neither the service's 5 nor their sum of 8.
    EXPECT_EQ(body.value("quantity", ""), "3.00");
    EXPECT_EQ(body.value("vehicle_id", ""), "3");
    EXPECT_EQ(body.value("fuel_level", ""), "2");
    // The default "absent" tells a key sent with empty text from a key left out.
    EXPECT_EQ(body.value("insurance", "absent"), "");
    EXPECT_EQ(body.value("transportation_amount", ""), "1250.5");
    EXPECT_EQ(body.value("customer_id", "absent"), "");
    // With no advance account the key is left out, unlike `customer_id`, which is sent empty.
    EXPECT_FALSE(body.contains("account_id"));
}
