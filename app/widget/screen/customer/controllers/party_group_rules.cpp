/*
 * Sorts account groups and registration types by name and checks the digits of pincodes and
 * Aadhaar numbers. A group name goes through groupClassOf() to a GroupClass, and visibilityOf()
 * turns that class into the flags of what the form hides. The two steps are apart, so the name
 * lists can change without touching the flags. Nothing is kept between calls but the constant sets
 * and patterns, each built on first use.
 */
#include "app/widget/screen/customer/controllers/party_group_rules.h"

#include <QRegularExpression>
#include <QSet>

namespace party_rules {

bool isUnregisteredTypeName(const QString& name)
{
    const QString upper = name.toUpper();
    return upper == QLatin1String("UNREGISTERED-CONSUMER") || upper == QLatin1String("UNREGISTERED CONSUMER") ||
           upper == QLatin1String("UNREGISTERED");
}

bool isStrictBankGroup(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("bank") || lower == QLatin1String("bank accounts");
}

// Wider than the class test: "Bank Charges" passes here, yet groupClassOf() puts it in Other,
// because that goes by the strict names.
bool isAnyBankGroup(const QString& name) { return isStrictBankGroup(name) || name.toLower().contains(QLatin1String("bank")); }

GroupClass groupClassOf(const QString& name)
{
    static const QSet<QString> taxAndTrading{QStringLiteral("duties & taxes"), QStringLiteral("purchase account"), QStringLiteral("sales account")};
    static const QSet<QString> internal{
        QStringLiteral("expenses (direct)"),      QStringLiteral("jobwork expense"),       QStringLiteral("expense account"),
        QStringLiteral("income (trading)"),       QStringLiteral("jobwork income (trading)"), QStringLiteral("income"),
        QStringLiteral("cash-in-hand"),           QStringLiteral("current assets"),        QStringLiteral("fixed assets"),
        QStringLiteral("investments"),            QStringLiteral("profit & loss a/c"),     QStringLiteral("stock-in-hand"),
        QStringLiteral("suspense account"),       QStringLiteral("partner remuneration"),  QStringLiteral("partner interest"),
        QStringLiteral("misc. expenses (asset)")};
    static const QSet<QString> capital{QStringLiteral("capital account"), QStringLiteral("current liabilities"),
                                       QStringLiteral("deposits (asset)"), QStringLiteral("loans (liability)"),
                                       QStringLiteral("secured loans"),    QStringLiteral("unsecured loans"),
                                       QStringLiteral("provisions")};
    // The sets hold lower-case names and are matched whole, so "Sales Account" is found, while the
    // same name with a blank at its end falls through to Other.
    const QString lower = name.toLower();
    if (isStrictBankGroup(lower))
        return GroupClass::Bank;
    if (taxAndTrading.contains(lower))
        return GroupClass::TaxAndTrading;
    if (internal.contains(lower))
        return GroupClass::Internal;
    if (capital.contains(lower))
        return GroupClass::CapitalAndLiability;
    return GroupClass::Other;
}

GroupVisibility visibilityOf(GroupClass groupClass)
{
    switch (groupClass) {
    case GroupClass::Bank:
        return {.hideOwnerName = true, .hideMobile = true, .hideGradeDatesTags = true, .hideAadhar = true};
    case GroupClass::TaxAndTrading:
    case GroupClass::Internal:
        // Flags not named keep their default of false, and the named ones must stay in the order
        // the struct declares them. Both classes hide the same parts; showTaxType alone tells them
        // apart.
        return {.hideOwnerName = true,
                .hideMobile = true,
                .hideEmail = true,
                .hideGradeDatesTags = true,
                .hideAadhar = true,
                .hideIdentityTax = true,
                .hideLocationInfo = true,
                .hideRegistrationType = true,
                .hideTaxSettings = true,
                .hideBankDetails = true,
                .showTaxType = groupClass == GroupClass::TaxAndTrading};
    case GroupClass::CapitalAndLiability:
        return {.hideOwnerName = true};
    case GroupClass::Other:
        break;
    }
    // Other hides nothing. The switch has no default label, so a compiler can warn when a new
    // class is added without a case.
    return {};
}

bool isPincode(const QString& trimmed)
{
    // Nothing is trimmed here, so the caller has to do it: " 12345" has six characters but does
    // not match.
    static const QRegularExpression six(QStringLiteral("^[0-9]{6}$"));
    return six.match(trimmed).hasMatch();
}

bool isAadhaar(const QString& trimmed)
{
    static const QRegularExpression twelve(QStringLiteral("^[0-9]{12}$"));
    return twelve.match(trimmed).hasMatch();
}

} // namespace party_rules
