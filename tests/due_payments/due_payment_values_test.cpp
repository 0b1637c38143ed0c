// The due payments' own rules without a widget: amounts as the list and the form show them,
// the typed amount's input rule, the receipt check, the account a receipt goes to, the
// payment date texts and the row texts.

#include "app/widget/screen/due_payment/controllers/due_payment_values.h"
#include "app/widget/screen/due_payment/controllers/generic_due_payment_controller.h"
#include "app/models/json/decode_reply.h"

#include <gtest/gtest.h>
#include <simdjson.h>

using namespace due_payment;

namespace due_values_test {

// A parsed simdjson element points into its parser's memory, and the parser dies when this
// returns. The Row can be used afterwards only because it holds its own values.
Row rowFrom(const char* json)
{
    simdjson::dom::parser parser;
    return Row::fromJson(parser.parse(std::string(json)));
}

// Sets just the three fields that the lookups in this file are checked with: id, name and group.
// The rest keep their defaults.
CustomerListData account(qint64 id, const char* name, const char* group)
{
    CustomerListData a;
    a.id = id;
    a.username = QString::fromLatin1(name);
    a.groupName = QString::fromLatin1(group);
    return a;
}

TEST(DuePaymentValues, AmountsReadAndShowAsTheListAndFormDo)
{
    struct Case {
        double value;
        const char* shown;
    };
    // A whole value shows no decimals. Others are rounded to two places and shown without one
    // trailing zero: 12.5 gives 12.50 and then "12.5", 12.001 gives 12.00 and then "12.0". 0.125
    // is exact in binary, so it is a true half, and it goes up to "0.13".
    for (const Case& c : {Case{12.5, "12.5"}, Case{12.05, "12.05"}, Case{12.001, "12.0"}, Case{1500, "1500"}, Case{-100, "-100"}, Case{0.125, "0.13"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatCurrency(c.value), QString::fromLatin1(c.shown));
    }
    // Outer spaces and thousands commas are dropped before reading. Text that is no number, and no
    // text at all, count as 0 and not as an error.
    EXPECT_EQ(parseAmount(QStringLiteral(" 1,250.50 ")), 1250.5);
    EXPECT_EQ(parseAmount(QStringLiteral("abc")), 0);
    EXPECT_EQ(parseAmount(QString()), 0);

    // The bill is rebuilt from what is still due plus what was paid: 300 + 1000 + 500 + 250.5 =
    // 2050.5. The rupee text rounds that to whole rupees, ₹2051, while the stored lines keep their
    // own decimals.
    const Row row = rowFrom(R"({"id":5,"due_amount":300,
        "jobsheet_advance_payments":[{"id":1,"payment_amount":1000,"payment_by":"Cash"}],
        "jobsheet_received_payments":[{"id":2,"payment_amount":500},{"id":3,"payment_amount":250.5}],
        "jobsheet_discount_payments":[]})");
    EXPECT_DOUBLE_EQ(billTotal(row), 2050.5);
    EXPECT_EQ(formatIndianCurrency(billTotal(row)), QStringLiteral("₹2051"));
    EXPECT_EQ(formatIndianCurrency(parseAmount(dueAmountText(row).value_or(QString()))), QStringLiteral("₹300"));
    EXPECT_EQ(formatIndianCurrency(-2.5), QStringLiteral("₹-3")) << "halves away from zero";
    const QList<PaymentData> received = mapReceivedPayments(row);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received.at(1).amount, QStringLiteral("250.5"));
    EXPECT_EQ(mapAdvancePayments(row).at(0).paymentBy, QStringLiteral("Cash"));

    // What remains is 1500 - 1000 - 600 = -100. The result is not held at zero, so paying too much
    // shows as a negative amount.
    const Row due1500 = rowFrom(R"({"id":6,"due_amount":1500})");
    EXPECT_EQ(formatCurrency(remainingAfterPayment(due1500, QStringLiteral("1000"), QStringLiteral("600"))), QStringLiteral("-100"));
    EXPECT_EQ(formatCurrency(billTotal(due1500)), QStringLiteral("1500")) << "no lines: the bill is the due amount";
}

TEST(DuePaymentValues, TypedAmountsKeepTheirLeadingNumberAndAReceiptNeedsMoney)
{
    struct Typed {
        const char* typed;
        const char* kept;
    };
    // Extra decimals are cut and not rounded, so "12.345" keeps "12.34". The kept part must begin
    // at the first character, which leaves nothing of "a1", and it ends before a second point, so
    // "1.2.3" keeps "1.2".
    for (const Typed& t : {Typed{"12.345", "12.34"}, Typed{"a1", ""}, Typed{"1.2.3", "1.2"}, Typed{".5", ".5"}, Typed{"100", "100"}}) {
        SCOPED_TRACE(t.typed);
        EXPECT_EQ(amountInputPrefix(QString::fromLatin1(t.typed)), QString::fromLatin1(t.kept));
    }
    struct Check {
        const char* amount;
        const char* discount;
        bool accepted;
    };
    // The amount must be a readable number even when a discount is given: "0" with "20" passes,
    // but "" or "." with "20" does not. Beyond that, one of the two has to be more than zero, so
    // "0" with "0" is refused.
    for (const Check& c : {Check{"1000", "", true}, Check{"0", "20", true}, Check{"0", "", false}, Check{".", "", false}, Check{".", "20", false},
                           Check{"", "20", false}, Check{"0", "0", false}, Check{"abc", "", false}, Check{"12.5", "", true}}) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.discount);
        EXPECT_EQ(isReceivable(QString::fromLatin1(c.amount), QString::fromLatin1(c.discount)), c.accepted);
    }
}

TEST(DuePaymentValues, TheReceiptGoesToThePickedAccountAndSendsItsMethod)
{
    // Accounts 4 and 5 share name and group so that a lookup by name has two candidates. Account 6
    // is the one the discount lookup must find by its name.
    const QList<CustomerListData> accounts{account(1, "Cash in Hand", "Cash-in-Hand"), account(2, "Main Bank", "Bank Accounts"),
                                           account(3, "Petty", "Sundry"), account(4, "Cash", "Cash-in-Hand"), account(5, "Cash", "Cash-in-Hand"),
                                           account(6, "discount", "Cash-in-Hand")};
    // The group decides the method sent: "Cash-in-Hand" becomes "Cash" and "Bank Accounts" becomes
    // "Bank". An account of another group, or a name that is not in the list, is sent under its
    // own name.
    EXPECT_EQ(mappedMethod(accounts, QStringLiteral("Cash in Hand")), QStringLiteral("Cash"));
    EXPECT_EQ(mappedMethod(accounts, QStringLiteral("Main Bank")), QStringLiteral("Bank"));
    EXPECT_EQ(mappedMethod(accounts, QStringLiteral("Petty")), QStringLiteral("Petty"));
    EXPECT_EQ(mappedMethod(accounts, QStringLiteral("Unknown")), QStringLiteral("Unknown"));
    EXPECT_EQ(accountIdFor(accounts, QStringLiteral("Main Bank")), QStringLiteral("2"));
    EXPECT_EQ(accountIdFor(accounts, QStringLiteral("Cash")), QStringLiteral("4")) << "by name alone the first of two";
    EXPECT_EQ(discountAccountId(accounts), QStringLiteral("6"));
    // mid(0, 3) keeps accounts 1 to 3, none of them named "discount". The lookup then gives no id
    // and does not fall back to another account.
    EXPECT_EQ(discountAccountId(accounts.mid(0, 3)), std::nullopt);
}

TEST(DuePaymentValues, PaymentDatesAreWrittenOnTheTwelveHourClockAndReadBack)
{
    struct Case {
        QDateTime at;
        const char* text;
    };
    // The cases sit where a twelve-hour clock goes wrong most easily: half past midnight is 12:30
    // AM, noon is 12:00 PM, and the last minute of a day is 11:59 PM.
    for (const Case& c : {Case{QDateTime(QDate(2025, 3, 3), QTime(14, 5)), "03-03-2025 02:05 PM"},
                          Case{QDateTime(QDate(2025, 1, 9), QTime(0, 30)), "09-01-2025 12:30 AM"},
                          Case{QDateTime(QDate(2025, 1, 9), QTime(12, 0)), "09-01-2025 12:00 PM"},
                          Case{QDateTime(QDate(2025, 12, 31), QTime(23, 59)), "31-12-2025 11:59 PM"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DuePaymentController::_formatPaymentDateForApi(c.at), QString::fromLatin1(c.text));
        // The fallback time differs from every case, so a reader that gave up and returned it
        // could not pass.
        const QDateTime now(QDate(2000, 1, 1), QTime(1, 1));
        EXPECT_EQ(readPaymentDateText(QString::fromLatin1(c.text), now), c.at) << "the hour survives the way back";
    }
    const QDateTime now(QDate(2025, 6, 1), QTime(9, 0));
    EXPECT_EQ(readPaymentDateText(QStringLiteral("03-03-2025"), now), std::nullopt) << "no time part: no date";
    EXPECT_EQ(readPaymentDateText(QStringLiteral("aa-03-2025 02:05 PM"), now), now) << "a part that is no number: now";
    // The shown text has no leading zeros and uses the 24-hour clock, unlike the text sent to the
    // server: 14:07 on 5 March reads "5/3/2025 14:7".
    EXPECT_EQ(shownDateText(QDateTime(QDate(2025, 3, 5), QTime(14, 7))), QStringLiteral("5/3/2025 14:7"));
    // Dates of booked lines come in two shapes, day first with AM or PM and year first with 24
    // hours, and both are read. There is no fallback time here, so unreadable text gives no date.
    EXPECT_EQ(readLineDate(QStringLiteral("01-03-2025 10:30 AM")), QDateTime(QDate(2025, 3, 1), QTime(10, 30)));
    EXPECT_EQ(readLineDate(QStringLiteral("2025-03-01 18:45:00")), QDateTime(QDate(2025, 3, 1), QTime(18, 45)));
    EXPECT_EQ(readLineDate(QStringLiteral("soon")), std::nullopt);
}

TEST(DuePaymentValues, RowTextsFollowTheCoreBusiness)
{
    // Carries both a product and a vehicle, so the test can tell which one a business's card uses.
    // For "TYRE SHOP" the product wins: its trimmed name and its manufacturer are shown, and the
    // variant and brand stay empty although the vehicle has them.
    const Row product = rowFrom(R"({"id":1,"shopproduct":{"name":" Fridge ","brand_manufacturer":"Cool"},
        "vehicle_info":{"vehicle_number":"MH12","vehicle_variant":"V","company_brand":"B"}})");
    const RowTexts garage{QStringLiteral("TYRE SHOP")};
    EXPECT_EQ(garage.vehicleNumber(product), QStringLiteral("Fridge"));
    EXPECT_EQ(garage.vehicleName(product), QStringLiteral("Cool"));
    EXPECT_EQ(garage.vehicleVariant(product), std::nullopt);
    EXPECT_EQ(garage.vehicleBrand(product), std::nullopt);

    const Row bare = rowFrom(R"({"id":2})");
    EXPECT_EQ(garage.vehicleNumber(bare), QStringLiteral("No Vehicle")) << "a garage's card without its vehicle";
    // For this other business the texts depend on vehicle_id. Without one the number is empty;
    // with one but no vehicle details it reads "No Vehicle"; with both, the vehicle's own texts
    // are shown.
    const RowTexts other{QStringLiteral("SOMETHING ELSE")};
    EXPECT_EQ(other.vehicleNumber(bare), QString());
    EXPECT_EQ(other.vehicleNumber(rowFrom(R"({"id":3,"vehicle_id":4})")), QStringLiteral("No Vehicle"));
    const Row car = rowFrom(R"({"id":4,"vehicle_id":4,"vehicle_info":{"vehicle_number":"MH12AB1234","vehicle_name":"Swift",
        "company_brand":"Maruti","vehicle_variant":"VXI"}})");
    EXPECT_EQ(other.vehicleNumber(car), QStringLiteral("MH12AB1234"));
    EXPECT_EQ(other.vehicleBrand(car), QStringLiteral("Maruti"));
    EXPECT_EQ(RowTexts::customerHistoryTitle(bare), QStringLiteral("Customer History"));
}

} // namespace due_values_test
