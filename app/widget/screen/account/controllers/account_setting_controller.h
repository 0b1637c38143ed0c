#pragma once
// The business's accounting settings as the job card and the vouchers read them: whether the
// business bills with GST (`is_gst`) and with its sub-ledgers (`is_sub_gst`). 1 means on.
// Loading and saving them belong to the accounting settings page.

#include "platform/state/rx.h"

#include <QObject>

class AccountSettingController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    explicit AccountSettingController(QObject* parent = nullptr);

    // The registered instance, or a new one registered now.
    static AccountSettingController* findOrCreate();

    bx::Rx<int> is_gst{0};
    bx::Rx<int> is_sub_gst{0};

    bool isGstEnabled() const { return is_gst.peek() == 1; }
};
