#pragma once
// The invoice settings as the job card reads them: the round-off and transport switches ("1"
// on, "0" off), loaded from `invoice_setting_list` (`is_check_round_off`,
// `is_check_transportation`) by the invoice settings page.

#include "platform/state/rx.h"

#include <QObject>
#include <QString>

class InvoiceSettingController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    explicit InvoiceSettingController(QObject* parent = nullptr);

    // The registered instance, or a new one registered now.
    static InvoiceSettingController* findOrCreate();

    bx::Rx<QString> isCheckRoundOff{QStringLiteral("0")};
    // `is_check_transportation`: the bill summary's transport row.
    bx::Rx<QString> isCheckTransportation{QStringLiteral("0")};

    bool isRoundOffOn() const { return isCheckRoundOff.peek() == QLatin1String("1"); }
};
