#pragma once
// One remark thread: of a job card, of a lead, or of a salesman's garage or shop. The remark
// screen registers one instance per thread, tagged with the owner's id, and removes it when it
// closes. The thread is replaced by each list reply; a reply of an older list request is
// dropped, so the thread shows the newest one.

#include "app/controllers/list_query.h"
#include "app/models/entity/remark_garage_customer_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class GenericRemarkController : public QObject {
    Q_OBJECT
public:
    // The signed-in user's threads: the session clean-up removes them.
    static constexpr bool kSessionScoped = true;

    enum class Family { JobCard, Lead, Salesman };

    explicit GenericRemarkController(QObject* parent = nullptr);
    ~GenericRemarkController() override;

    // The instance registered under `ownerId`, or a new one registered now.
    static GenericRemarkController* findOrCreate(const QString& ownerId);

    // The thread of the owner last asked for: each reply replaces it, whatever its `status`.
    ListQuery<RemarkGarageCustomerListData> remarkList;
    // Raised while an add or update runs; a second one is refused meanwhile.
    bx::Rx<bool> isLoading{false};
    // The status chosen on the remark screen; empty for none.
    bx::Rx<QString> selectedStatus;
    // The signed-in role, lower-cased; none until loaded or when none is stored.
    std::optional<QString> loginType;

    // Registry hook: starts loading the role.
    void onInit();
    QCoro::Task<void> loadLoginType();

    // Never fail: failures are logged and leave the thread as it was.
    QCoro::Task<void> fetchRemarkList(QString jobsheetId);
    QCoro::Task<void> fetchLeadRemarkList(QString leadId);
    QCoro::Task<void> fetchSalesmanGarageShopRemarkList(QString profileId);

    // True once the server saved it and the thread was reloaded.
    QCoro::Task<bool> addOrUpdateRemark(QString jobsheetId, QString remark, QString status,
        std::optional<qint64> remarkId = std::nullopt, std::optional<QString> followUpDate = std::nullopt);
    QCoro::Task<bool> addOrUpdateLeadRemark(std::optional<QString> followUpDate, QString leadId, QString remark,
        std::optional<qint64> remarkId, QString status);
    QCoro::Task<bool> addOrUpdateSalesmanGarageShopRemark(std::optional<QString> followUpDate, QString profileId, QString remark,
        std::optional<qint64> remarkId, QString status);

    // True once the server deleted it; every row of that id leaves the thread.
    QCoro::Task<bool> deleteRemark(QString jobsheetId, qint64 remarkId);
    QCoro::Task<bool> deleteLeadRemark(QString leadId, qint64 remarkId);
    QCoro::Task<bool> deleteSalesmanGarageShopRemark(QString profileId, qint64 remarkId);

    // A customer's row (no `profile_id`) is the customer's to edit, a business's row the business's.
    bool canEditRemark(const RemarkGarageCustomerListData& remark) const;

private:
    QCoro::Task<void> fetchList(Family family, QString ownerId);
    QCoro::Task<bool> addOrUpdate(Family family, QString ownerId, QString remark, QString status, std::optional<qint64> remarkId,
        std::optional<QString> followUpDate);
    QCoro::Task<bool> deleteOne(Family family, QString ownerId, qint64 remarkId);

    // The thread the list loads.
    Family m_family = Family::JobCard;
    QString m_ownerId;
    bx::BusyFlag m_saving{&isLoading};
    bx::BusyFlag m_deleting;
};
