/*
 * Switches the current branch in a fixed order: ask the server, save the choice, publish it to the
 * holders, restart the interface. Saving comes before the restart, so the id and login type are
 * stored when the interface is built anew. A flag shared by the whole process turns away a second
 * change while one is running, and the caller's own flag follows it for display. A refusal or a
 * caught error leaves the saved and published branch alone up to the point where it arose, and is
 * reported by a toast.
 */
#include "app/utils/helper/branch_change_helper.h"

#include "app/api/server_call.h"
#include "app/models/response/change_branch_response.h"
#include "app/restart_widget.h"
#include "app/core/constants.h"
#include "app/utils/helper/failure_text.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>

#include <stdexcept>
#include <QPointer>
#include <nlohmann/json.hpp>

bool BranchChangeHelper::_isProcessingBranchChange = false;

namespace {

// The window toasts show in, when the application has one.
QWidget* applicationContext()
{
    bx::Navigator* root = bx::Navigation::root();
    return root ? root->window() : nullptr;
}

// The login type a branch names, if it names one.
std::optional<QString> roleOf(const GetBranchListBranchs& branch)
{
    static const QStringList roles{"garage", "shop", "used_vehicle_dealer", "salesman", "salesmen", "garage_employee", "shop_employee"};
    const QString word = branch.isBranch.value_or(QString()).trimmed().toLower();
    if (!roles.contains(word))
        return std::nullopt;
    // Both spellings are accepted, but only "salesman" is ever handed on. A word outside the list
    // gives nothing, and the caller then leaves the stored login type as it is.
    return word == Role::kSalesmen ? QStringLiteral("salesman") : word;
}

QString savedBranchId()
{
    const auto& store = Constants::prefs;
    if (!store)
        return {};
    // The id may be stored as text or as an integer, and both come back as text. A missing entry
    // is treated like a flag and so ends in the default case, as an empty string.
    switch (store->kindOf(StoreKeys::kSelectedBranchId).value_or(bx::ValueKind::Flag)) {
    case bx::ValueKind::Text:
        return store->getString(StoreKeys::kSelectedBranchId).value_or(QString());
    case bx::ValueKind::Integer:
        return QString::number(*store->getInt(StoreKeys::kSelectedBranchId));
    default:
        return {};
    }
}

// The first source with an id decides: the active branch, then the selected one, and the saved id
// only when neither has one. With 7 held and 9 saved, a change to 9 is therefore not skipped.
bool isAlreadyActive(qint64 targetId, const BranchRx* activeBranch, const BranchRx* selectedBranch)
{
    std::optional<qint64> heldId;
    if (activeBranch && activeBranch->peek() && activeBranch->peek()->id)
        heldId = activeBranch->peek()->id;
    else if (selectedBranch && selectedBranch->peek() && selectedBranch->peek()->id)
        heldId = selectedBranch->peek()->id;
    if (heldId)
        return *heldId == targetId;
    const QString saved = savedBranchId();
    return !saved.isEmpty() && saved == QString::number(targetId);
}

} // namespace

bool BranchChangeHelper::isProcessingBranchChange() { return _isProcessingBranchChange; }

QCoro::Task<void> BranchChangeHelper::changeBranch(GetBranchListBranchs branch, BranchRx* activeBranch, BranchRx* selectedBranch,
                                                   bx::Rx<bool>* isChangingBranch, const QObject* owner)
{
    AppLogger::d(QStringLiteral("🔄 [BranchChangeHelper] changeBranch to %1 (id %2, is_branch %3, main_branch_id %4)")
                     .arg(branch.businessName.value_or(QString()), branch.id ? QString::number(*branch.id) : QStringLiteral("none"),
                          branch.isBranch.value_or(QString()), branch.mainBranchId.text()));
    if (!branch.id) {
        AppLogger::w(QStringLiteral("⚠️ [BranchChangeHelper] Target branch id is missing"));
        co_return;
    }
    // Nothing is awaited between this check and setting the flag, so two calls on the same thread
    // cannot both get past it.
    if (_isProcessingBranchChange) {
        AppLogger::w(QStringLiteral("⚠️ [BranchChangeHelper] Branch change already in progress, ignoring"));
        co_return;
    }
    const qint64 id = *branch.id;
    if (isAlreadyActive(id, activeBranch, selectedBranch)) {
        AppLogger::d(QStringLiteral("ℹ️ [BranchChangeHelper] Branch %1 is already active, skipping switch and refresh").arg(id));
        co_return;
    }

    const QPointer<const QObject> ownerAlive(owner);
    // The Rx pointers may belong to a page that closes during an await, so they are used
    // afterwards only if this holds. Without an owner it is true throughout, and the caller must
    // then keep them alive until the task ends.
    const auto callerAlive = [&] { return !owner || ownerAlive; };
    _isProcessingBranchChange = true;
    if (isChangingBranch)
        isChangingBranch->set(true);
    // No owner: the change and the restart complete whatever happens to the page that asked.
    const auto reply = co_await serverCall<ChangeBranchResponse>(
        nullptr, {.endpoint = QStringLiteral("change_branch"), .body = {{"branch_id", QString::number(id).toStdString()}}});
    try {
        // Throwing leads into the catch below, so a failed transport and a failed reply share one
        // log entry and one toast.
        if (reply.transportFailed())
            throw std::runtime_error(reply.errorText().toStdString());
        AppLogger::d(QStringLiteral("[BranchChangeHelper] change_branch status %1: %2").arg(reply.statusCode()).arg(QString::fromUtf8(reply.bodyBytes())));
        // Checked after the log line above, so the status and body are on record even when the
        // reply ends in an error.
        if (reply.threw())
            throw std::runtime_error(reply.errorText().toStdString());
        if (reply.hasRecord()) {
            const ChangeBranchResponse& result = reply.record();
            if (reply.ok()) {
                auto store = co_await Constants::store();
                co_await store->setString(StoreKeys::kSelectedBranchId, QString::number(id));
                // Without a recognised role the previous login type stays in the store beside the
                // new branch id.
                if (const auto role = roleOf(branch))
                    co_await store->setString(StoreKeys::kSelectedLoginType, *role);
                // Asked again here because the page can have gone during the request or the writes
                // to the store.
                if (callerAlive()) {
                    if (activeBranch)
                        activeBranch->set(branch);
                    if (selectedBranch)
                        selectedBranch->set(branch);
                }
                // The registered holders are updated even when the calling page is gone, since
                // they do not depend on it.
                if (BranchHolderAccess* holder = FeatureSlot<BranchHolderAccess>::get())
                    holder->activeBranch().set(branch);
                if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get()) {
                    home->selectedBranch().set(branch);
                    home->activeBranch().set(branch);
                }
                if (QWidget* context = applicationContext())
                    ModernToast::showSuccess(QStringLiteral("Branch changed successfully"), context);
                // The shared flag is still set during this await, so no other change can begin
                // before the restart has been started.
                co_await BranchRestartHelper::restartAfterBranchChange();
            } else {
                // A missing and an empty server message both fall back to the fixed text.
                const QString message = result.message && !result.message->isEmpty() ? *result.message : QStringLiteral("Failed to change branch");
                AppLogger::e(QStringLiteral("❌ [BranchChangeHelper] ") + message);
                if (QWidget* context = applicationContext())
                    ModernToast::showError(message, context);
            }
        } else {
            AppLogger::e(QStringLiteral("❌ [BranchChangeHelper] HTTP error: ") + QString::number(reply.statusCode()));
            if (QWidget* context = applicationContext())
                ModernToast::showError(QStringLiteral("Failed to change branch"), context);
        }
    } catch (const std::exception& e) {
        const QString text = failureText(e);
        AppLogger::e(QStringLiteral("❌ [BranchChangeHelper] Error changing branch: ") + text);
        if (QWidget* context = applicationContext())
            ModernToast::showError(QStringLiteral("Error changing branch: ") + text, context);
    }
    // Reached after a success, a refusal and a caught error alike.
    _isProcessingBranchChange = false;
    // The restart may have removed the calling page, in which case its flag is left untouched.
    if (isChangingBranch && callerAlive())
        isChangingBranch->set(false);
    AppLogger::d(QStringLiteral("🏁 [BranchChangeHelper] Reset _isProcessingBranchChange = false"));
}

bool BranchChangeHelper::isMainBranchActive()
{
    // A main branch id in the first profile record settles the answer as false, before any holder
    // is asked.
    if (const ProfileHolderAccess* profile = FeatureSlot<ProfileHolderAccess>::get()) {
        const auto data = profile->businessProfileData();
        if (!data.isEmpty() && !data.first().mainBranchId.isEmpty())
            return false;
    }
    // The branch holder's active branch while it is registered, even when none is chosen yet;
    // the business home's only without it.
    std::optional<GetBranchListBranchs> branch;
    if (BranchHolderAccess* holder = FeatureSlot<BranchHolderAccess>::get())
        branch = holder->activeBranch().value();
    else if (BusinessHomeAccess* home = FeatureSlot<BusinessHomeAccess>::get())
        branch = home->activeBranch().value();
    // With no branch known the answer is true; only a known sub branch makes it false.
    return !(branch && branch->isSubBranch());
}

QCoro::Task<void> BranchRestartHelper::restartAfterBranchChange()
{
    AppLogger::d(QStringLiteral("🔄 [BranchRestartHelper] restartAfterBranchChange called"));
    co_await performPlatformRestart();
}

QCoro::Task<void> BranchRestartHelper::performPlatformRestart()
{
    AppLogger::d(QStringLiteral("📱 [BranchRestartHelper Mobile] Initiating app restart and navigation to main screen"));
    // The restart has to come before the navigation: the other way round, "/" would open in the
    // navigator that is about to be replaced.
    if (bx::Navigator* root = bx::Navigation::root())
        RestartWidget::restartApp(root);
    // The restart built a new root navigator; it starts over at the splash. The page's result
    // arrives only when it closes, so nobody waits for it.
    bx::startDetached(bx::Navigation::offAllNamed(QStringLiteral("/")), QStringLiteral("open / after the restart"));
    // Nothing is awaited here, so this statement is what makes the function a coroutine.
    co_return;
}
