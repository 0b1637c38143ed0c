#include "app/widget/screen/profile/controllers/delete_controller.h"

#include "app/api/server_call.h"
#include "app/models/entity/delete_account_entity.h"
#include "app/utils/helper/session_cleanup.h"
#include "app/core/logger_helper.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/registry.h"
#include "platform/state/bound.h"

#include <QCoroTask>

namespace {

// Sign-out keeps the branch holder registered and empties it; a deleted account leaves
// nothing of itself behind.
void addDeletionSteps()
{
    static const bool added = [] {
        SessionCleanup::addControllerStep(QStringLiteral("BranchProfileController"), [](SessionCleanup::Reason reason) {
            if (reason == SessionCleanup::Reason::AccountDeletion)
                bx::remove<BranchProfileController>({}, true);
        });
        return true;
    }();
    Q_UNUSED(added);
}

} // namespace

DeleteController::DeleteController(QObject* parent) : QObject(parent) { addDeletionSteps(); }

DeleteController::~DeleteController() = default;

DeleteController* DeleteController::findOrCreate()
{
    return bx::screenController<DeleteController>();
}

QCoro::Task<void> DeleteController::deleteUser()
{
    auto press = m_deleting.tryStart();
    if (!press)
        co_return;
    // The clean-up removes this controller too, so the call has no owner: once the server
    // has deleted the account the clean-up runs whatever happens to the controller.
    const auto reply = co_await serverCall<DeleteAccountEntity>(nullptr, {.endpoint = QStringLiteral("deletemyaccount")});
    if (reply.isHttpError())
        co_return;
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Delete: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok()) {
        const QString message = reply->message.value_or(QString());
        ModernToast::showError(message.isEmpty() ? QStringLiteral("Unknown error") : message, nullptr);
        co_return;
    }
    QString message = reply->message.value_or(QString());
    if (message.isEmpty())
        message = QStringLiteral("Account deleted successfully");
    try {
        co_await SessionCleanup::run(SessionCleanup::Reason::AccountDeletion);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error clearing the deleted account's session: ") + QString::fromUtf8(e.what()));
    }
    ModernToast::showSuccess(message, nullptr);
}
