/*
 * Turns a job card row into display texts and reads typed or sent texts back into numbers and
 * dates. Booked lines and the due amount pass through formatCurrency into text, and the totals
 * parse that text again with parseAmount, so sums are built from the two-decimal figures a user
 * sees. Account lookups scan a given list and stop at the first match. RowTexts picks product,
 * service or vehicle wording, partly by its core business value. The functions keep no data
 * between calls, so they can be called in any order.
 */
#include "app/widget/screen/due_payment/controllers/due_payment_values.h"

#include "app/utils/helper/core_business_flow_helper.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/money/typed_amount.h"
#include "app/core/round2.h"

#include <QRegularExpression>

#include <cmath>

namespace due_payment {

namespace {

// An absent amount stays an empty text instead of "0", so a line without an amount can be told
// from one of zero; parseAmount reads both as 0.
QString amountText(const std::optional<double>& amount)
{
    if (!amount)
        return {};
    return formatCurrency(*amount);
}

// One template serves the advance, received and discount lines, whose types differ but share these
// field names. An absent list gives an empty result, and a line without an id gets an empty id
// text.
template <class Line>
QList<PaymentData> linesOf(const std::optional<QList<Line>>& lines)
{
    QList<PaymentData> out;
    for (const Line& line : lines.value_or(QList<Line>())) {
        out.append({.id = line.id ? QString::number(*line.id) : QString(),
                    .paymentBy = line.paymentBy.value_or(QString()),
                    .amount = amountText(line.paymentAmount),
                    .paymentDate = line.paymentDate.value_or(QString())});
    }
    return out;
}

QString trimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

QString serviceName(const Row& row) { return row.serviceName.isEmpty() ? QString() : row.serviceName.text().trimmed(); }

QString productName(const Row& row) { return row.shopproduct ? trimmed(row.shopproduct->name) : QString(); }

QString productBrand(const Row& row) { return row.shopproduct ? trimmed(row.shopproduct->brandManufacturer) : QString(); }

} // namespace

QList<PaymentData> mapAdvancePayments(const Row& row) { return linesOf(row.jobsheetAdvancePayments); }
QList<PaymentData> mapReceivedPayments(const Row& row) { return linesOf(row.jobsheetReceivedPayments); }
QList<PaymentData> mapDiscountPayments(const Row& row) { return linesOf(row.jobsheetDiscountPayments); }

double parseAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double value = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QString formatCurrency(double value)
{
    // The bound keeps the cast to qint64 in range; larger whole numbers and infinities take the
    // decimal path.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    // Only one zero is cut: 12.5 gives "12.50" and then "12.5". A value that becomes whole only by
    // rounding, such as 11.999, gives "12.00" and then "12.0".
    QString text = QString::number(bx::round2(value), 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

double billTotal(const Row& row)
{
    double total = 0;
    // Each line counts as its formatted text, so 10.006 adds 10.01. With 200 advance, 300
    // received, 50 discount and 450 due the total is 1000.
    for (const auto& lines : {mapAdvancePayments(row), mapReceivedPayments(row), mapDiscountPayments(row)}) {
        for (const PaymentData& line : lines)
            total += parseAmount(line.amount);
    }
    return total + parseAmount(dueAmountText(row).value_or(QStringLiteral("0")));
}

QString formatIndianCurrency(double amount)
{
    // std::round takes halves away from zero.
    const double whole = std::isfinite(amount) ? std::round(amount) : 0;
    // A non-finite amount has become 0 by now, since casting it to an integer would be undefined.
    // 2.5 shows as 3 and -2.5 as -3.
    return CurrencyHelper::formatAmountWithCurrency(QString::number(qint64(whole)));
}

std::optional<QString> dueAmountText(const Row& row)
{
    if (!row.dueAmount)
        return std::nullopt;
    return formatCurrency(*row.dueAmount);
}

double remainingAfterPayment(const Row& row, const QString& amount, const QString& discount)
{
    // The result is not clamped: 500 due less 300 and 50 leaves 150, while paying 600 with no
    // discount gives -100. Callers must expect a negative value.
    return parseAmount(dueAmountText(row).value_or(QStringLiteral("0"))) - parseAmount(amount) - parseAmount(discount);
}

QString amountInputPrefix(const QString& text)
{
    // Every part of the pattern is optional, so it matches any text, if only with an empty prefix:
    // "12.345" gives "12.34", ".5" stays, "abc" gives "". Static, so it is compiled once.
    static const QRegularExpression rule(QStringLiteral("^\\d*\\.?\\d{0,2}"));
    return rule.match(text).captured(0);
}

bool isReceivable(const QString& amount, const QString& discount)
{
    const std::optional<double> paid = bx::money::readTypedAmount(amount).number();
    if (!paid || *paid < 0)
        return false;
    const std::optional<double> off = bx::money::readTypedAmount(discount).number();
    // The amount must read as a number even when only a discount is given: 0 with a discount of 50
    // passes, 0 with no discount does not. An unreadable discount counts as none.
    return *paid > 0 || (off && *off > 0);
}

QString mappedMethod(const QList<CustomerListData>& accounts, const QString& displayName)
{
    for (const CustomerListData& account : accounts) {
        if (account.displayName() != displayName)
            continue;
        // Cash is tested before bank, so a group naming both maps to "Cash". The first account
        // with the display name decides; later duplicates are not looked at.
        const QString group = account.groupName.value_or(QString()).toLower();
        if (group.contains(QLatin1String("cash")))
            return QStringLiteral("Cash");
        if (group.contains(QLatin1String("bank")))
            return QStringLiteral("Bank");
        return displayName;
    }
    return displayName;
}

std::optional<QString> accountIdFor(const QList<CustomerListData>& accounts, const QString& displayName)
{
    for (const CustomerListData& account : accounts) {
        // The first match ends the search even when it has no id, so a later account of the same
        // name is never used instead.
        if (account.displayName() == displayName)
            return account.id ? std::optional<QString>(QString::number(*account.id)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> discountAccountId(const QList<CustomerListData>& accounts)
{
    for (const CustomerListData& account : accounts) {
        if (account.username.value_or(QString()).toLower() == QLatin1String("discount"))
            return account.id ? std::optional<QString>(QString::number(*account.id)) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QDateTime> readPaymentDateText(const QString& text, const QDateTime& now)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return std::nullopt;
    const QStringList date = parts.at(0).split(QLatin1Char('-'));
    const QStringList time = parts.at(1).split(QLatin1Char(':'));
    if (date.size() != 3 || time.size() != 2)
        return std::nullopt;
    const QString period = parts.size() > 2 ? parts.at(2).toUpper() : QStringLiteral("AM");
    bool ok[5] = {};
    const int day = date.at(0).toInt(&ok[0]);
    const int month = date.at(1).toInt(&ok[1]);
    const int year = date.at(2).toInt(&ok[2]);
    int hour = time.at(0).toInt(&ok[3]);
    const int minute = time.at(1).toInt(&ok[4]);
    for (bool b : ok) {
        if (!b)
            return now;
    }
    // Twelve-hour to 24-hour: 02:05 PM becomes 14:05, 12:05 PM stays 12:05 and 12:05 AM becomes
    // 00:05. A text without a period counts as AM.
    if (period == QLatin1String("PM") && hour != 12)
        hour += 12;
    else if (period == QLatin1String("AM") && hour == 12)
        hour = 0;
    const QDateTime at(QDate(year, month, day), QTime(hour, minute));
    // Numbers that form no real date or time, such as 31-02-2025 or 13:00 PM (hour 25), also fall
    // back to now.
    return at.isValid() ? at : now;
}

std::optional<QDateTime> readLineDate(const QString& text)
{
    const QString t = text.trimmed();
    // fromString must match the whole text, so a date-only format cannot cut off a time. Date-only
    // texts give midnight.
    for (const char* format : {"dd-MM-yyyy hh:mm AP", "dd-MM-yyyy hh:mm ap", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd-MM-yyyy", "yyyy-MM-dd"}) {
        const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(format));
        if (at.isValid())
            return at;
    }
    return std::nullopt;
}

QString shownDateText(const QDateTime& at)
{
    return QStringLiteral("%1/%2/%3 %4:%5").arg(at.date().day()).arg(at.date().month()).arg(at.date().year()).arg(at.time().hour()).arg(at.time().minute());
}

QString RowTexts::vehicleNumber(const Row& row) const
{
    if (const QString product = productName(row); !product.isEmpty())
        return product;
    if (const QString service = serviceName(row); !service.isEmpty())
        return service;
    // Product and service names are both empty from here on, so these two flows return an empty
    // text and never reach "No Vehicle".
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness))
        return productName(row);
    if (CoreBusinessFlowHelper::isServiceOnlyFlow(coreBusiness))
        return serviceName(row);
    const bool hasVehicle = row.vehicleId.value_or(0) >= 1 || CoreBusinessFlowHelper::isGarageFlow(coreBusiness);
    if (hasVehicle && !row.vehicleInfo)
        return QStringLiteral("No Vehicle");
    return row.vehicleInfo ? row.vehicleInfo->vehicleNumber.value_or(QString()) : QString();
}

std::optional<QString> RowTexts::vehicleName(const Row& row) const
{
    // A product's brand takes the place of the vehicle name in any flow; vehicleVariant and
    // vehicleBrand then return none, so product and vehicle details do not mix.
    if (const QString brand = productBrand(row); !brand.isEmpty())
        return brand;
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness))
        return std::nullopt;
    return row.vehicleInfo ? row.vehicleInfo->vehicleName : std::nullopt;
}

std::optional<QString> RowTexts::vehicleVariant(const Row& row) const
{
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness) || !productBrand(row).isEmpty())
        return std::nullopt;
    return row.vehicleInfo ? row.vehicleInfo->vehicleVariant : std::nullopt;
}

std::optional<QString> RowTexts::vehicleBrand(const Row& row) const
{
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness) || !productBrand(row).isEmpty())
        return std::nullopt;
    return row.vehicleInfo ? row.vehicleInfo->companyBrand : std::nullopt;
}

QString RowTexts::historyTitle(const Row& row) const
{
    // Unlike vehicleNumber, this ignores the core business and has no "No Vehicle" text: the title
    // may be empty.
    if (const QString product = productName(row); !product.isEmpty())
        return product;
    if (const QString service = serviceName(row); !service.isEmpty())
        return service;
    return row.vehicleInfo ? row.vehicleInfo->vehicleNumber.value_or(QString()) : QString();
}

QString RowTexts::customerHistoryTitle(const Row& row)
{
    for (const QString& t : {row.shopcustomer ? trimmed(row.shopcustomer->username) : QString(), productName(row), serviceName(row)}) {
        if (!t.isEmpty())
            return t;
    }
    return QStringLiteral("Customer History");
}

} // namespace due_payment
