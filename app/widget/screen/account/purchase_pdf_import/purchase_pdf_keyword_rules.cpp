/*
 * Holds the patterns and label words for finding fields in a bill's text, and turns matched text
 * into numbers and dates. The patterns are built on first use and then handed out by reference,
 * while the word lists and date formats are built at program start. numberOf() converts what
 * cleanCurrencyText() leaves of a text, and parseDate() rewrites a match into a shape that
 * dateFormats knows before trying those formats in order. Both return no value for text they
 * cannot read, so a caller can tell a missing amount from a zero.
 */
#include "app/widget/screen/account/purchase_pdf_import/purchase_pdf_keyword_rules.h"

#include <QLocale>

#include <algorithm>

namespace {

QRegularExpression compiled(const QString& pattern, bool ignoreCase)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression regex(pattern, options);
    // Compiles the pattern now instead of during the first matches; each pattern here is kept for
    // the life of the program, so the cost is paid once.
    regex.optimize();
    return regex;
}

// QChar::isDigit() would also accept the digits of other scripts, which the C locale's number
// parsing does not read.
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool isLatinLetter(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }

} // namespace

const QRegularExpression& PurchasePdfKeywordRules::gstRegex()
{
    // Fifteen characters between word boundaries: 2 digits, 5 letters, 4 digits, a letter, a
    // letter or digit, Z, and a letter or digit. "27ABCDE1234F1Z5" splits into 27, ABCDE, 1234, F,
    // 1, Z and 5. Lower case matches too and is returned as written, so a caller that compares
    // numbers must settle the case itself.
    static const QRegularExpression regex = compiled(QStringLiteral(R"(\b\d{2}[A-Z]{5}\d{4}[A-Z]{1}[A-Z0-9]{1}Z[A-Z0-9]{1}\b)"), true);
    return regex;
}

const QRegularExpression& PurchasePdfKeywordRules::mobileRegex()
{
    // Ten digits starting with 6 to 9, after an optional +91 with at most one hyphen or space. The
    // whole match includes that prefix. There is no boundary in front, so a number written with a
    // leading 0 matches from its second digit.
    static const QRegularExpression regex = compiled(QStringLiteral(R"((?:\+91[\-\s]?)?[6-9]\d{9}\b)"), false);
    return regex;
}

const QRegularExpression& PurchasePdfKeywordRules::emailRegex()
{
    // The ending needs at least two letters, and the closing word boundary leaves out a full stop
    // that ends the sentence.
    static const QRegularExpression regex = compiled(QStringLiteral(R"(\b[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}\b)"), false);
    return regex;
}

const QRegularExpression& PurchasePdfKeywordRules::dateRegex()
{
    // Day-first dates fill groups 1 to 3 and year-first dates groups 4 to 6, so a caller should
    // take the whole match, which is what parseDate() expects. "2024-01-05" fails the first form,
    // since "20" is not followed by a separator, and matches the second. The month part lets 13 to
    // 19 through; parseDate() turns those down.
    static const QRegularExpression regex =
        compiled(QStringLiteral(R"(\b(\d{1,2})[\/\-\.]([01]?\d|[a-zA-Z]{3,9})[\/\-\.](\d{2,4})\b|\b(\d{4})[\/\-\.]([01]?\d)[\/\-\.](\d{1,2})\b)"), true);
    return regex;
}

const QRegularExpression& PurchasePdfKeywordRules::moneyAmountRegex()
{
    // Group 1 is the figure alone. The colon, equals sign, spaces and currency sign before it are
    // matched but left outside: ": ₹1,250.50" gives "1,250.50".
    static const QRegularExpression regex =
        compiled(QStringLiteral(R"([\:\=\s]*[₹\$]?\s*([0-9]{1,3}(?:,[0-9]{3})*(?:\.[0-9]{1,2})?|[0-9]+(?:\.[0-9]{1,2})?))"), false);
    return regex;
}

// Works in two passes, because whether a point is a decimal point can be judged only once the
// letters are gone. "Rs. 1,250.50" first becomes ". 1,250.50"; then the leading point and the
// comma are dropped, and trimming leaves "1250.50".
QString PurchasePdfKeywordRules::cleanCurrencyText(const QString& text)
{
    static const QString signs = QStringLiteral("₹$£€﷼دإ");
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!signs.contains(c) && !isLatinLetter(c))
            kept.append(c);
    }
    QString cleaned;
    cleaned.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QChar c = kept.at(i);
        if (c == QLatin1Char(','))
            continue;
        if (c == QLatin1Char('.')) {
            // A point stays only between two digits, so the one left over from "Rs.500" goes and
            // the one in "12.50" stays. The index tests come first, since at() must not be called
            // outside the string.
            const bool between = i > 0 && i + 1 < kept.size() && isAsciiDigit(kept.at(i - 1)) && isAsciiDigit(kept.at(i + 1));
            if (!between)
                continue;
        }
        // Other characters are kept, including a minus sign, so a negative rounding such as
        // "-0.40" keeps its sign.
        cleaned.append(c);
    }
    return cleaned.trimmed();
}

std::optional<double> PurchasePdfKeywordRules::numberOf(const QString& text)
{
    const QString cleaned = cleanCurrencyText(text);
    // Text made up of just letters, signs and points, such as "Rs.", ends here as no value,
    // whereas "0.00" goes on and returns zero.
    if (cleaned.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the user's system settings are.
    const double value = QLocale::c().toDouble(cleaned, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QDate> PurchasePdfKeywordRules::parseDate(const QString& matched)
{
    static const QRegularExpression separators(QStringLiteral(R"([\/\-\.])"));
    // Group 1 runs through the second separator and group 2 is the year, so "20" can be put
    // between them: "05/01/" and "24" become "05/01/2024". A year-first date does not fit the
    // pattern and stays as it is.
    static const QRegularExpression shortYear(QStringLiteral(R"(^(\d{1,2}[\/\-\.](?:\d{1,2}|[A-Za-z]+)[\/\-\.])(\d{2})$)"));
    static const QRegularExpression singleDigitDay(QStringLiteral(R"(^(\d)(\D))"));
    QString text = matched.trimmed();
    // "05/01/24" is 2024's.
    if (const QRegularExpressionMatch year = shortYear.match(text); year.hasMatch())
        text = year.captured(1) + QStringLiteral("20") + year.captured(2);
    // "05-Jan-2024" and "5.January.2024" read as "dd MMM yyyy" and "dd MMMM yyyy".
    if (std::any_of(text.cbegin(), text.cend(), isLatinLetter)) {
        // The formats with month names use spaces and a two-digit day. "5-Jan-2024" becomes "5 Jan
        // 2024" and then "05 Jan 2024"; a day that already has two digits is not padded.
        text.replace(separators, QStringLiteral(" "));
        text.replace(singleDigitDay, QStringLiteral("0\\1\\2"));
    }
    // The C locale's parsing checks the day against the month: 31/02/2024 is no date.
    const QLocale c = QLocale::c();
    // The first format that gives a valid date wins, and none puts the month first: "05/01/2024"
    // is 5 January, and "01/13/2024" gives no date.
    for (const QString& format : dateFormats) {
        const QDate date = c.toDate(text, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

// The entries of this and the following word lists are in lower case, so text has to be compared
// without regard to case. The lists are built during static initialisation; code that runs that
// early in another source file must not rely on them, nor on parseDate(), which reads dateFormats.
const QStringList PurchasePdfKeywordRules::supplierKeywords{
    QStringLiteral("supplier"), QStringLiteral("vendor"),       QStringLiteral("seller"),     QStringLiteral("billed by"),
    QStringLiteral("sold by"),  QStringLiteral("from"),         QStringLiteral("party"),      QStringLiteral("company name"),
    QStringLiteral("legal name"), QStringLiteral("m/s"),        QStringLiteral("messrs")};

// Spellings with and without the full stop are listed separately, the dotted one first, because
// "invoice no" is also the start of "invoice no.".
const QStringList PurchasePdfKeywordRules::invoiceNumberKeywords{
    QStringLiteral("tax invoice no"),    QStringLiteral("tax invoice number"), QStringLiteral("invoice number"),   QStringLiteral("invoice no."),
    QStringLiteral("invoice no"),        QStringLiteral("inv number"),         QStringLiteral("inv no."),          QStringLiteral("inv no"),
    QStringLiteral("inv #"),             QStringLiteral("bill number"),        QStringLiteral("bill no."),         QStringLiteral("bill no"),
    QStringLiteral("document number"),   QStringLiteral("document no."),       QStringLiteral("document no"),      QStringLiteral("voucher number"),
    QStringLiteral("voucher no."),       QStringLiteral("voucher no"),         QStringLiteral("serial number"),    QStringLiteral("serial no."),
    QStringLiteral("serial no"),         QStringLiteral("bill / invoice no"),  QStringLiteral("invoice/bill no"),  QStringLiteral("ref no."),
    QStringLiteral("ref no"),            QStringLiteral("reference no")};

// The bare "date" comes last. It is also part of "due date", so a search by substring finds it on
// a due date's line as well.
const QStringList PurchasePdfKeywordRules::invoiceDateKeywords{
    QStringLiteral("tax invoice date"), QStringLiteral("invoice date"), QStringLiteral("inv date"),   QStringLiteral("bill date"),
    QStringLiteral("document date"),    QStringLiteral("voucher date"), QStringLiteral("date of issue"), QStringLiteral("issue date"),
    QStringLiteral("dated"),            QStringLiteral("date")};

const QStringList PurchasePdfKeywordRules::dueDateKeywords{QStringLiteral("due date"), QStringLiteral("payment due date"), QStringLiteral("pay by date"),
                                                           QStringLiteral("due on")};

const QStringList PurchasePdfKeywordRules::poNumberKeywords{QStringLiteral("po number"), QStringLiteral("p.o. number"),       QStringLiteral("po no."),
                                                            QStringLiteral("po no"),     QStringLiteral("purchase order no"), QStringLiteral("p.o. no"),
                                                            QStringLiteral("order no")};

// "pos" is short enough to occur inside other words, such as "deposit", when it is searched for as
// a substring.
const QStringList PurchasePdfKeywordRules::placeOfSupplyKeywords{QStringLiteral("place of supply"), QStringLiteral("state of supply"), QStringLiteral("pos"),
                                                                 QStringLiteral("supply state")};

// The bare "total" stands last, after the fuller phrases. It is also contained in "subtotal",
// "total before tax" and "total tax", which belong to other lists here.
const QStringList PurchasePdfKeywordRules::grandTotalKeywords{
    QStringLiteral("grand total"),    QStringLiteral("total amount"),  QStringLiteral("invoice value"), QStringLiteral("bill amount"),
    QStringLiteral("amount payable"), QStringLiteral("payable amount"), QStringLiteral("balance due"),  QStringLiteral("net payable"),
    QStringLiteral("total (rs)"),     QStringLiteral("total (in rs.)"), QStringLiteral("total")};

// These name the amount before tax. "net amount" is counted here, while "net payable" is a grand
// total.
const QStringList PurchasePdfKeywordRules::taxableKeywords{
    QStringLiteral("taxable value"), QStringLiteral("taxable amount"),   QStringLiteral("taxable val"),  QStringLiteral("assessable value"),
    QStringLiteral("subtotal"),      QStringLiteral("sub total"),        QStringLiteral("total before tax"), QStringLiteral("basic amount"),
    QStringLiteral("basic value"),   QStringLiteral("net amount")};

const QStringList PurchasePdfKeywordRules::cgstKeywords{QStringLiteral("cgst amount"), QStringLiteral("cgst"), QStringLiteral("central gst"),
                                                        QStringLiteral("central tax")};

// The union territory tax, "utgst", is charged in place of the state tax and so shares its list.
const QStringList PurchasePdfKeywordRules::sgstKeywords{QStringLiteral("sgst amount"), QStringLiteral("sgst"), QStringLiteral("state gst"),
                                                        QStringLiteral("state tax"), QStringLiteral("utgst")};

const QStringList PurchasePdfKeywordRules::igstKeywords{QStringLiteral("igst amount"), QStringLiteral("igst"), QStringLiteral("integrated gst"),
                                                        QStringLiteral("integrated tax")};

// "gst amount" is also the tail of "cgst amount", "sgst amount" and "igst amount", so a substring
// search for the total can hit a line for a single tax.
const QStringList PurchasePdfKeywordRules::totalTaxKeywords{QStringLiteral("total tax amount"), QStringLiteral("total tax"), QStringLiteral("tax amount"),
                                                            QStringLiteral("gst amount"), QStringLiteral("total gst")};

const QStringList PurchasePdfKeywordRules::roundOffKeywords{QStringLiteral("round off"), QStringLiteral("round-off"), QStringLiteral("rounded off"),
                                                            QStringLiteral("roundoff")};

const QStringList PurchasePdfKeywordRules::discountKeywords{QStringLiteral("discount"), QStringLiteral("disc"), QStringLiteral("less discount"),
                                                            QStringLiteral("trade discount"), QStringLiteral("scheme discount")};

const QStringList PurchasePdfKeywordRules::keywordLineWords{QStringLiteral("total"), QStringLiteral("invoice"), QStringLiteral("gstin"),
                                                            QStringLiteral("terms"), QStringLiteral("bank")};

// parseDate() tries these from first to last. Years have four digits because it has already
// widened short ones, and the two formats with month names use spaces because it has replaced the
// separators. A numeric format needs an entry for each separator it should accept.
const QStringList PurchasePdfKeywordRules::dateFormats{QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("dd.MM.yyyy"),
                                                       QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("d/M/yyyy"),
                                                       QStringLiteral("d-M-yyyy"),   QStringLiteral("dd MMM yyyy"), QStringLiteral("dd MMMM yyyy")};
