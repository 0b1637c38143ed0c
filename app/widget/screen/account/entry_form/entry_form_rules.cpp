/*
 * Turns a voucher type, a party record or an amount into the short texts the entry form shows, and
 * keeps no state between calls. The naming functions read the optional fields through one helper
 * that makes a missing text empty; they differ in the order of fields, in whether blank text
 * counts as missing and in whether the result is trimmed. The captions test the type one by one
 * and end in a general wording, while the two export lookups search one constant table by the
 * exact type.
 */
#include "app/widget/screen/account/entry_form/entry_form_rules.h"

#include "app/core/round2.h"

#include <QLocale>
#include <cmath>

namespace entry_form {

namespace {

QString of(const std::optional<QString>& text) { return text.value_or(QString()); }

QString withPlus(const QString& code) { return code.startsWith(QLatin1Char('+')) ? code : QStringLiteral("+") + code; }

struct ExportOf {
    const char* type;
    const char* endpoint;
    const char* param;
};

// The type must match exactly, case included. Cash and Bank share an id parameter but not an
// endpoint, so the two columns are looked up together by type.
constexpr ExportOf kExports[] = {
    {"Sales", "sale_single_export", "sale_id"},
    {"Estimate/Sales Order", "estimate_sale_single_export", "sale_id"},
    {"Purchase", "purchase_single_export", "purchase_id"},
    {"Purchase Order", "estimate_purchase_single_export", "purchase_id"},
    {"Credit Note", "credit_note_single_export", "credit_note_id"},
    {"Debit Note", "debit_note_single_export", "debit_note_id"},
    {"GstExpense", "gst_expense_single_export", "gst_expense_id"},
    {"Cash", "cash_single_export", "cash_bank_voucher_id"},
    {"Bank", "bank_single_export", "cash_bank_voucher_id"},
    {"Journal", "journal_single_export", "journal_id"},
};

// The pointer leads into the static table and stays valid; an unknown type gives null, which both
// callers turn into an empty text.
const ExportOf* exportOf(const QString& type)
{
    for (const ExportOf& e : kExports) {
        if (type == QLatin1String(e.type))
            return &e;
    }
    return nullptr;
}

} // namespace

QString dateLabel(const QString& type)
{
    if (type == QLatin1String("Credit Note"))
        return QStringLiteral("CN Date");
    if (type == QLatin1String("Debit Note"))
        return QStringLiteral("DN Date");
    if (type == QLatin1String("Purchase"))
        return QStringLiteral("Purchase Date");
    return QStringLiteral("Voucher Date");
}

QString numberLabel(const QString& type, const QString& settingLabel)
{
    if (!settingLabel.isEmpty() && settingLabel != QLatin1String("Voucher Number"))
        return settingLabel;
    if (type == QLatin1String("Credit Note"))
        return QStringLiteral("CN Number");
    if (type == QLatin1String("Debit Note"))
        return QStringLiteral("DN Number");
    if (type == QLatin1String("Purchase"))
        return QStringLiteral("Purchase Number");
    return QStringLiteral("Voucher Number");
}

QString pickedName(const CustomerListData& p)
{
    // Trimming serves the test only, so " Acme " comes back with its spaces. Text that is not
    // blank also proves the optional is filled, which makes the dereference valid.
    if (!of(p.companyName).trimmed().isEmpty())
        return *p.companyName;
    if (!of(p.username).trimmed().isEmpty())
        return *p.username;
    return {};
}

QString rePickedName(const CustomerListData& p)
{
    // A company of spaces alone still counts here, unlike in pickedName.
    if (!of(p.companyName).isEmpty())
        return *p.companyName;
    return of(p.username).trimmed();
}

QString suggestionText(const CustomerListData& p)
{
    for (const std::optional<QString>* text : {&p.companyName, &p.username, &p.phoneno}) {
        const QString trimmed = of(*text).trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

QString rowTitle(const CustomerListData& p)
{
    const QString company = of(p.companyName).trimmed();
    if (!company.isEmpty())
        return company;
    const QString name = of(p.username).trimmed(), phone = of(p.phoneno).trimmed(), code = of(p.countryCode).trimmed();
    if (phone.isEmpty())
        return name;
    // With name "A", code "91" and phone "555" the title is "A +91 555"; without a code it is "A
    // 555".
    if (code.isEmpty())
        return name + QLatin1Char(' ') + phone;
    return name + QLatin1Char(' ') + withPlus(code) + QLatin1Char(' ') + phone;
}

QString rowPhoneLine(const CustomerListData& p)
{
    // Without a company the title already carries the phone, so a second line would show it twice.
    if (of(p.companyName).trimmed().isEmpty())
        return {};
    const QString phone = of(p.phoneno).trimmed(), code = of(p.countryCode).trimmed();
    if (phone.isEmpty())
        return {};
    return code.isEmpty() ? phone : withPlus(code) + QLatin1Char(' ') + phone;
}

QString journalPickedName(const CustomerListData& p)
{
    if (!of(p.companyName).trimmed().isEmpty())
        return *p.companyName;
    if (!of(p.username).trimmed().isEmpty())
        return *p.username;
    return of(p.phoneno);
}

QString expenseShownName(const CustomerListData& p) { return rePickedName(p); }

bool matchesAccountFilter(const CustomerListData& p, const QString& text)
{
    if (text.isEmpty())
        return true;
    const QString lowered = text.toLower();
    return of(p.username).toLower().contains(lowered) || of(p.companyName).toLower().contains(lowered) || of(p.phoneno).contains(text);
}

QString amountText(double amount)
{
    // The bound keeps the cast within qint64; infinity and NaN fail the first test and never reach
    // the cast.
    if (std::isfinite(amount) && amount == std::floor(amount) && std::abs(amount) < 1e15)
        return QString::number(qint64(amount));
    QString text = QString::number(bx::round2(amount), 'f', 2);
    // One zero goes at most: 12.5 becomes "12.50", then "12.5".
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString journalAmountText(std::optional<double> amount)
{
    if (!amount || *amount == 0 || !std::isfinite(*amount))
        return {};
    QString text = QString::number(*amount, 'g', QLocale::FloatingPointShortest);
    // Adding ".0" after an exponent would spoil the number, so such a text stays as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString singleExportEndpoint(const QString& type)
{
    const ExportOf* e = exportOf(type);
    return e ? QString::fromLatin1(e->endpoint) : QString();
}

QString singleExportParamName(const QString& type)
{
    const ExportOf* e = exportOf(type);
    return e ? QString::fromLatin1(e->param) : QString();
}

} // namespace entry_form
