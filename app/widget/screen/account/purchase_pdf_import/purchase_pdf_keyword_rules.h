#pragma once
// What the bill reader looks for in a supplier's bill: the patterns of a GSTIN, a mobile
// number, an e-mail address, a date and an amount, the keywords that introduce each field (in
// the order they are tried; lines are compared in lower case) and the reading of amount and
// date texts. The patterns are QRegularExpressions, which match "₹" inside a character class,
// built once on first use.

#include <QDate>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

class PurchasePdfKeywordRules {
public:
    static const QRegularExpression& gstRegex();
    static const QRegularExpression& mobileRegex();
    static const QRegularExpression& emailRegex();
    static const QRegularExpression& dateRegex();
    // Its first capture is the number.
    static const QRegularExpression& moneyAmountRegex();

    // `text` without currency signs, Latin letters, commas and full stops that do not stand
    // between two digits, trimmed: "Rs.500" gives "500", "1,180.50" gives "1180.50".
    static QString cleanCurrencyText(const QString& text);
    // The cleaned text read as a decimal; none when it is not one.
    static std::optional<double> numberOf(const QString& text);

    // A matched date text through the date formats in their order: day and month must be in
    // range, a two-digit year is 20yy, and a text holding a month name is read with its
    // separators as blanks ("05-Jan-2024" as "05 Jan 2024").
    static std::optional<QDate> parseDate(const QString& matched);

    static const QStringList supplierKeywords;
    static const QStringList invoiceNumberKeywords;
    static const QStringList invoiceDateKeywords;
    static const QStringList dueDateKeywords;
    static const QStringList poNumberKeywords;
    static const QStringList placeOfSupplyKeywords;
    static const QStringList grandTotalKeywords;
    static const QStringList taxableKeywords;
    static const QStringList cgstKeywords;
    static const QStringList sgstKeywords;
    static const QStringList igstKeywords;
    static const QStringList totalTaxKeywords;
    static const QStringList roundOffKeywords;
    static const QStringList discountKeywords;
    // A line holding one of these is a heading or a total, never a name.
    static const QStringList keywordLineWords;
    static const QStringList dateFormats;
};
