#pragma once
// Which voucher-number rule an entry form opens, and the way to its settings page.
//
//   if (std::optional<VoucherSettingEntryConfig> config = VoucherSettingEntryHelper::getConfig("Cash", true, "Debit", c->voucherSettingType()))
//       VoucherSettingEntryHelper::openVoucherSetting(*config, [c] { refetch(); });

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// The numbering rule an entry form opens: its entry type, voucher type and page title.
struct VoucherSettingEntryConfig {
    QString entryType;
    QString voucherType;
    QString title;
    bool operator==(const VoucherSettingEntryConfig&) const = default;
    // The settings page's route arguments: voucher_type, title, entry_type and source.
    QVariantMap toArguments() const;
};

class VoucherSettingEntryHelper {
public:
    // A given voucher setting type that names a known rule selects it; otherwise the entry
    // type's words decide ("CashBank" by the payment type, the notes by `isWithStock`);
    // another non-empty setting type gets a configuration titled from it; else none.
    static std::optional<VoucherSettingEntryConfig> getConfig(const QString& entryType, bool isWithStock, const std::optional<QString>& paymentType,
                                           const QString& voucherSettingType);
    // A rule's `voucher_type` numbers this setting type: equal trimmed and lower-cased, blanks
    // and underscores alike, or the two names of one type (purchase_voucher and
    // purchase_invoice, cash_voucher and cash, bank_voucher and bank, journal_voucher and
    // journal, gst_expense_voucher and gst_expenses). An empty rule type matches nothing.
    static bool isVoucherTypeMatch(const QString& settingVoucherType, const QString& voucherSettingType);
    // Opens the voucher-number setting page with the configuration and runs `onClosed` when
    // it closes. Not awaited.
    static void openVoucherSetting(const VoucherSettingEntryConfig& config, std::function<void()> onClosed = {});
};
