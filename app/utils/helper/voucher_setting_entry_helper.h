#pragma once
// Which voucher-number rule an entry form opens, and the way to its settings page.
//
//   if (auto config = VoucherSettingEntryHelper::getConfig("Cash", true, "Debit", c->voucherSettingType()))
//       VoucherSettingEntryHelper::openVoucherSetting(*config, [c] { refetch(); });

#include <QString>
#include <functional>
#include <optional>

class VoucherSettingEntryHelper {
public:
    struct Config {
        QString entryType;
        QString voucherType;
        QString title;
        bool operator==(const Config&) const = default;
    };

    // A given voucher setting type that names a known rule selects it; otherwise the entry
    // type's words decide ("CashBank" by the payment type, the notes by `isWithStock`);
    // another non-empty setting type gets a configuration titled from it; else none.
    static std::optional<Config> getConfig(const QString& entryType, bool isWithStock, const std::optional<QString>& paymentType,
                                           const QString& voucherSettingType);
    // A rule's `voucher_type` numbers this setting type: equal trimmed and lower-cased, blanks
    // and underscores alike.
    static bool isVoucherTypeMatch(const QString& settingVoucherType, const QString& voucherSettingType);
    // Opens the voucher-number setting page with the configuration and runs `onClosed` when
    // it closes. Not awaited.
    static void openVoucherSetting(const Config& config, std::function<void()> onClosed = {});
};
