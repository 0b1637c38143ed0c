/*
 * Maps an entry form's type, or a voucher setting type it already has, to a row of a fixed table,
 * and opens the numbering page with the chosen configuration as route arguments. `getConfig` looks
 * up the setting type first, then derives a key from the entry type's words and looks that up in
 * the same table. Both lookups go through `isVoucherTypeMatch`, so short names are accepted while
 * the row's own name comes back.
 */
#include "app/utils/helper/voucher_setting_entry_helper.h"

#include "app/utils/navigation/app_navigation.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QVariantMap>

namespace {


// The keys that `getConfig` assigns must match a voucher type in this table, or its lookup ends
// with no configuration; a changed spelling has to change in both places.
const QList<VoucherSettingEntryConfig>& knownConfigs()
{
    static const QList<VoucherSettingEntryConfig> configs{
        {QStringLiteral("Sales"), QStringLiteral("sales_invoice"), QStringLiteral("Sales Invoice Voucher Setting")},
        {QStringLiteral("Purchase"), QStringLiteral("purchase_voucher"), QStringLiteral("Purchase Invoice Voucher Setting")},
        {QStringLiteral("Cash"), QStringLiteral("cash_voucher"), QStringLiteral("Cash Voucher Setting")},
        {QStringLiteral("Bank"), QStringLiteral("bank_voucher"), QStringLiteral("Bank Voucher Setting")},
        {QStringLiteral("Journal"), QStringLiteral("journal_voucher"), QStringLiteral("Journal Voucher Setting")},
        {QStringLiteral("GstExpense"), QStringLiteral("gst_expense_voucher"), QStringLiteral("GST Expenses Voucher Setting")},
        {QStringLiteral("CreditNoteWithStock"), QStringLiteral("credit_note_with_stock"), QStringLiteral("Credit Note With Stock Voucher Setting")},
        {QStringLiteral("CreditNoteWithoutStock"), QStringLiteral("credit_note_without_stock"), QStringLiteral("Credit Note Without Stock Voucher Setting")},
        {QStringLiteral("DebitNoteWithStock"), QStringLiteral("debit_note_with_stock"), QStringLiteral("Debit Note With Stock Voucher Setting")},
        {QStringLiteral("DebitNoteWithoutStock"), QStringLiteral("debit_note_without_stock"), QStringLiteral("Debit Note Without Stock Voucher Setting")},
        {QStringLiteral("Estimate/Sales Order"), QStringLiteral("sales_order_performa_eastimate"), QStringLiteral("Estimate/Sales Order Voucher Setting")},
        {QStringLiteral("Purchase Order"), QStringLiteral("purchase_order"), QStringLiteral("Purchase Order Voucher Setting")},
    };
    return configs;
}

// Returns a copy of the row in the table's spelling: "Purchase Invoice" normalises to
// purchase_invoice, matches by alias and yields `purchase_voucher`. An empty text matches no row.
std::optional<VoucherSettingEntryConfig> byVoucherType(const QString& voucherType)
{
    for (const VoucherSettingEntryConfig& config : knownConfigs()) {
        if (VoucherSettingEntryHelper::isVoucherTypeMatch(config.voucherType, voucherType))
            return config;
    }
    return std::nullopt;
}

// Trimming comes first, so outer blanks do not turn into underscores. Two inner blanks in a row
// give two underscores, which no longer equal a name with one.
QString normalised(const QString& text) { return text.trimmed().toLower().replace(QLatin1Char(' '), QLatin1Char('_')); }

// "expense_voucher" reads "Expense Voucher Setting".
QString titleOf(const QString& voucherType)
{
    QStringList words;
    for (const QString& word : normalised(voucherType).split(QLatin1Char('_'), Qt::SkipEmptyParts))
        words << word.left(1).toUpper() + word.mid(1);
    return words.join(QLatin1Char(' ')) + QStringLiteral(" Setting");
}

} // namespace

bool VoucherSettingEntryHelper::isVoucherTypeMatch(const QString& settingVoucherType, const QString& voucherSettingType)
{
    const QString a = normalised(settingVoucherType);
    // Without this test two empty types would compare equal below.
    if (a.isEmpty())
        return false;
    const QString b = normalised(voucherSettingType);
    if (a == b)
        return true;
    // Older records and callers name some voucher types by their short names.
    static const QList<QPair<QString, QString>> aliases{
        {QStringLiteral("purchase_voucher"), QStringLiteral("purchase_invoice")},
        {QStringLiteral("cash_voucher"), QStringLiteral("cash")},
        {QStringLiteral("bank_voucher"), QStringLiteral("bank")},
        {QStringLiteral("journal_voucher"), QStringLiteral("journal")},
        {QStringLiteral("gst_expense_voucher"), QStringLiteral("gst_expenses")},
    };
    for (const auto& [name, alias] : aliases) {
        // Either side may carry the short name, so each pair is tried both ways round.
        if ((a == name && b == alias) || (a == alias && b == name))
            return true;
    }
    return false;
}

std::optional<VoucherSettingEntryConfig> VoucherSettingEntryHelper::getConfig(const QString& entryType, bool isWithStock, const std::optional<QString>& paymentType,
                                                           const QString& voucherSettingType)
{
    // A known setting type wins over the entry type, and the row's entry type replaces the
    // caller's: "Sales" with "cash" gives the Cash row.
    if (std::optional<VoucherSettingEntryConfig> named = byVoucherType(voucherSettingType))
        return named;
    const QString type = entryType.trimmed().toLower();
    QString key;
    // The order of these tests matters, since most look for a contained word. "cashbank" also
    // contains "bank" and must be caught first for the payment type to count; a missing payment
    // type means cash. "sales order" has to come before "sale", and "purchase order" before
    // "purchase", or orders would get the invoice rules.
    if (type == QLatin1String("cashbank"))
        key = paymentType.value_or(QString()).trimmed().toLower() == QLatin1String("bank") ? QStringLiteral("bank_voucher") : QStringLiteral("cash_voucher");
    else if (type.contains(QLatin1String("credit")))
        key = isWithStock ? QStringLiteral("credit_note_with_stock") : QStringLiteral("credit_note_without_stock");
    else if (type.contains(QLatin1String("debit")))
        key = isWithStock ? QStringLiteral("debit_note_with_stock") : QStringLiteral("debit_note_without_stock");
    else if (type.contains(QLatin1String("estimate")) || type.contains(QLatin1String("sales order")))
        key = QStringLiteral("sales_order_performa_eastimate");
    else if (type.contains(QLatin1String("purchase order")))
        key = QStringLiteral("purchase_order");
    else if (type.contains(QLatin1String("gst")))
        key = QStringLiteral("gst_expense_voucher");
    else if (type.contains(QLatin1String("sale")))
        key = QStringLiteral("sales_invoice");
    else if (type.contains(QLatin1String("purchase")))
        key = QStringLiteral("purchase_voucher");
    else if (type.contains(QLatin1String("journal")))
        key = QStringLiteral("journal_voucher");
    else if (type.contains(QLatin1String("bank")))
        key = QStringLiteral("bank_voucher");
    else if (type.contains(QLatin1String("cash")))
        key = QStringLiteral("cash_voucher");
    if (!key.isEmpty())
        return byVoucherType(key);
    // Reached when neither type is recognised. An unknown setting type beside a known entry type,
    // such as "expense_voucher" with "Sales", has already given way to the `sales_invoice` row.
    if (!voucherSettingType.trimmed().isEmpty())
        return VoucherSettingEntryConfig{entryType, voucherSettingType.trimmed(), titleOf(voucherSettingType)};
    return std::nullopt;
}

QVariantMap VoucherSettingEntryConfig::toArguments() const
{
    return {{QStringLiteral("voucher_type"), voucherType},
            {QStringLiteral("title"), title},
            {QStringLiteral("entry_type"), entryType},
            {QStringLiteral("source"), QStringLiteral("entry_form")}};
}

void VoucherSettingEntryHelper::openVoucherSetting(const VoucherSettingEntryConfig& config, std::function<void()> onClosed)
{
    const QVariantMap arguments = config.toArguments();
    // The data goes in as parameters because a coroutine keeps those in its frame, while captures
    // would die with the temporary lambda at the end of this statement.
    bx::startDetached(
        [](QVariantMap arguments, std::function<void()> onClosed) -> QCoro::Task<void> {
            co_await AppNavigation::toNamed(QStringLiteral("/voucherNumberSetting"), arguments);
            // This can run long after the caller returned, so whatever `onClosed` captures must
            // live that long or be guarded. The default is an empty function, and calling that
            // would throw.
            if (onClosed)
                onClosed();
        }(arguments, std::move(onClosed)),
        QStringLiteral("voucher setting page"));
}
