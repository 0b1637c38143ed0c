#pragma once
// The business's three accounting switches as the whole application reads them: GST in the
// books (`isGst`), the GST sub-switch of the item picker and the product forms (`isSubGst`),
// both 1 for on, and whether cash and bank vouchers show their cheque / DD fields
// (`checkDdNumber`). Loaded once per sign-in and again only when forced; a change is saved key
// by key through updateAccountSettings by the screen that flipped it.

#include "platform/state/async.h"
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
    // Sign-out takes it away, so that the next user starts unloaded.
    void onSessionEnd(bx::SessionEndReason reason);

    explicit AccountSettingController(QObject* parent = nullptr);

    // The registered instance, or a new one registered now.
    static AccountSettingController* findOrCreate();

    // True while any fetch runs (a count over overlapping fetches).
    bx::Rx<bool> isLoading{false};
    // True while any save runs.
    bx::Rx<bool> isUpdating{false};
    bx::Rx<int> isGst{0};
    bx::Rx<int> isSubGst{0};
    bx::Rx<bool> checkDdNumber{false};
    // The server answered the list with HTTP 200 and status 1.
    bool hasFetched = false;

    bool isGstEnabled() const { return isGst.peek() == 1; }
    bool isSubGstEnabled() const { return isSubGst.peek() == 1; }

    // Loads the settings unless they are loaded already and `force` is false. A failure is
    // only logged: the values stay and the settings stay unloaded, so the next call asks again.
    QCoro::Task<void> fetchAccountSettingList(bool force = false);

    // Sends `body` (only the keys being changed, each 1 or 0) to account_setting_update and
    // tells the user how it went while `context` is still there; silent once it is gone. True
    // only when the server took it (HTTP 200 with status 1). The observables are the caller's:
    // it sets them first and puts them back on false.
    QCoro::Task<bool> updateAccountSettings(QWidget* context, nlohmann::ordered_json body);

private:
    bx::LoadingCount m_loads{isLoading};
    bx::LoadingCount m_updates{isUpdating};
};
