#pragma once
// The business's accounting settings as the job card and the vouchers read them: whether the
// business bills with GST (`is_gst`) and with its sub-ledgers (`is_sub_gst`). 1 means on.
// Saving them belongs to the accounting settings page; the item picker's GST switch sends
// its one key through updateAccountSettings.

#include "platform/state/rx.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <nlohmann/json.hpp>

class QWidget;

class AccountSettingController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static constexpr int kSessionEndStep = 80;
    void onSessionEnd(bx::SessionEndReason) { bx::remove<AccountSettingController>({}, true); }

    explicit AccountSettingController(QObject* parent = nullptr);

    // The registered instance, or a new one registered now.
    static AccountSettingController* findOrCreate();

    bx::Rx<int> is_gst{0};
    bx::Rx<int> is_sub_gst{0};
    // Cash and bank vouchers show their cheque or DD fields.
    bx::Rx<bool> check_dd_number{false};
    // An HTTP 200 reply of the settings came.
    bool hasFetched = false;

    bool isGstEnabled() const { return is_gst.peek() == 1; }
    bool isSubGstEnabled() const { return is_sub_gst.peek() == 1; }

    // Loads the settings unless they are loaded already and `force` is false; failures are
    // only logged and leave the values as they were.
    QCoro::Task<void> fetchAccountSettingList(bool force = false);

    // Sends `body` to "account_setting_update" and tells the user how it went; true only when
    // the server took it (HTTP 200 with status 1). The observables stay as they are: the caller
    // sets them and puts them back on false.
    QCoro::Task<bool> updateAccountSettings(QWidget* context, nlohmann::ordered_json body);
};
