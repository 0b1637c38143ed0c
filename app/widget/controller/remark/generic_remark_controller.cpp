#include "app/widget/controller/remark/generic_remark_controller.h"

#include "app/api/server_call.h"
#include "app/core/constants.h"
#include "app/utils/helper/failure_text.h"
#include "app/core/logger_helper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"

#include <QCoroTask>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <exception>

namespace {

using Family = GenericRemarkController::Family;

struct FamilyInfo {
    const char* list;
    const char* addUpdate;
    const char* remove;
    const char* ownerKey;
    const char* listError;
    const char* saveError;
    const char* deleteError;
    bool toastsOnError; // an add or update that fails on the way shows "Something went wrong"
};

const FamilyInfo& infoOf(Family family)
{
    static const FamilyInfo jobCard{"garage_shop_customer_jobsheet_remark_list", "garage_shop_customer_jobsheet_remark_add_update",
        "garage_shop_customer_jobsheet_remark_delete", "jobsheet_id", "Error fetching remark list: ", "Error adding/updating remark: ",
        "Error deleting remark: ", true};
    static const FamilyInfo lead{"garage_shop_customer_lead_remark_list", "garage_shop_customer_lead_remark_add_update",
        "garage_shop_customer_lead_remark_delete", "lead_id", "Error fetching lead remark list: ", "Error adding/updating lead remark: ",
        "Error deleting lead remark: ", true};
    static const FamilyInfo salesman{"salesman_garage_shop_remark_list", "salesman_garage_shop_remark_add_update",
        "salesman_garage_shop_remark_delete", "profile_id", "Error fetching salesman garage shop remark list: ",
        "Error adding/updating salesman garage shop remark: ", "Error deleting salesman garage shop remark: ", false};
    switch (family) {
    case Family::Lead: return lead;
    case Family::Salesman: return salesman;
    case Family::JobCard: break;
    }
    return jobCard;
}

} // namespace

GenericRemarkController::GenericRemarkController(QObject* parent)
    : QObject(parent),
      remarkList(this, {.endpoint = [this] { return QString::fromLatin1(infoOf(m_family).list); },
                        .body =
                            [this](const auto&, int) {
                                return nlohmann::ordered_json{{infoOf(m_family).ownerKey, m_ownerId.toStdString()}};
                            },
                        .rows = [](const simdjson::dom::element& reply) {
                            return RemarkGarageCustomerListEntity::fromJson(reply).data.value_or(QList<RemarkGarageCustomerListData>());
                        },
                        .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
                        .errorTextNow = [this] { return QString::fromLatin1(infoOf(m_family).listError); }})
{
}

GenericRemarkController::~GenericRemarkController() = default;

GenericRemarkController* GenericRemarkController::findOrCreate(const QString& ownerId)
{
    return bx::screenController<GenericRemarkController>(ownerId);
}

void GenericRemarkController::onInit() { bx::startDetached(loadLoginType(), QStringLiteral("load remark role")); }

QCoro::Task<void> GenericRemarkController::loadLoginType()
{
    try {
        const std::shared_ptr<bx::KeyValueStore> store = co_await bx::ownedBy(this, Constants::store());
        const std::optional<QString> stored = store ? store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)) : std::nullopt;
        loginType = stored ? std::optional<QString>(stored->toLower()) : std::nullopt;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("ERROR loading login type: ") + failureText(e));
    }
}

bool GenericRemarkController::canEditRemark(const RemarkGarageCustomerListData& remark) const
{
    const bool byCustomer = remark.profileId.value_or(0) == 0;
    const bool customer = loginType == QStringLiteral("customer");
    if (byCustomer)
        return customer;
    // Until the role is known a business row stays editable; the server decides.
    return !customer;
}

// ---- lists ----

QCoro::Task<void> GenericRemarkController::fetchRemarkList(QString jobsheetId) { return fetchList(Family::JobCard, std::move(jobsheetId)); }

QCoro::Task<void> GenericRemarkController::fetchLeadRemarkList(QString leadId) { return fetchList(Family::Lead, std::move(leadId)); }

QCoro::Task<void> GenericRemarkController::fetchSalesmanGarageShopRemarkList(QString profileId)
{
    return fetchList(Family::Salesman, std::move(profileId));
}

QCoro::Task<void> GenericRemarkController::fetchList(Family family, QString ownerId)
{
    m_family = family;
    m_ownerId = std::move(ownerId);
    co_await remarkList.reload();
}

// ---- add or update ----

QCoro::Task<bool> GenericRemarkController::addOrUpdateRemark(QString jobsheetId, QString remark, QString status,
    std::optional<qint64> remarkId, std::optional<QString> followUpDate)
{
    return addOrUpdate(Family::JobCard, std::move(jobsheetId), std::move(remark), std::move(status), remarkId, std::move(followUpDate));
}

QCoro::Task<bool> GenericRemarkController::addOrUpdateLeadRemark(std::optional<QString> followUpDate, QString leadId, QString remark,
    std::optional<qint64> remarkId, QString status)
{
    return addOrUpdate(Family::Lead, std::move(leadId), std::move(remark), std::move(status), remarkId, std::move(followUpDate));
}

QCoro::Task<bool> GenericRemarkController::addOrUpdateSalesmanGarageShopRemark(std::optional<QString> followUpDate, QString profileId,
    QString remark, std::optional<qint64> remarkId, QString status)
{
    return addOrUpdate(Family::Salesman, std::move(profileId), std::move(remark), std::move(status), remarkId, std::move(followUpDate));
}

QCoro::Task<bool> GenericRemarkController::addOrUpdate(Family family, QString ownerId, QString remark, QString status,
    std::optional<qint64> remarkId, std::optional<QString> followUpDate)
{
    const auto press = m_saving.tryStart();
    if (!press)
        co_return false;
    const FamilyInfo& info = infoOf(family);
    nlohmann::ordered_json body{{info.ownerKey, ownerId.toStdString()}, {"remark", remark.toStdString()}, {"status", status.toStdString()}};
    if (remarkId && *remarkId > 0)
        body["remark_id"] = QString::number(*remarkId).toStdString();
    if (followUpDate && !followUpDate->isEmpty())
        body["follow_up"] = followUpDate->toStdString();

    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QString::fromLatin1(info.addUpdate), .body = std::move(body)});
    if (reply.ok()) {
        co_await fetchList(family, ownerId);
        // An id of 0 still came from an edit.
        ModernToast::showSuccess(remarkId ? QStringLiteral("Remark updated successfully") : QStringLiteral("Remark added successfully"), nullptr);
        co_return true;
    }
    if (reply.isRejected()) {
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to save remark")), nullptr);
    } else if (reply.threw()) {
        AppLogger::e(QString::fromLatin1(info.saveError) + reply.errorText());
        if (info.toastsOnError)
            ModernToast::showError(QStringLiteral("Something went wrong"), nullptr);
    }
    co_return false;
}

// ---- delete ----

QCoro::Task<bool> GenericRemarkController::deleteRemark(QString jobsheetId, qint64 remarkId)
{
    return deleteOne(Family::JobCard, std::move(jobsheetId), remarkId);
}

QCoro::Task<bool> GenericRemarkController::deleteLeadRemark(QString leadId, qint64 remarkId)
{
    return deleteOne(Family::Lead, std::move(leadId), remarkId);
}

QCoro::Task<bool> GenericRemarkController::deleteSalesmanGarageShopRemark(QString profileId, qint64 remarkId)
{
    return deleteOne(Family::Salesman, std::move(profileId), remarkId);
}

QCoro::Task<bool> GenericRemarkController::deleteOne(Family family, QString ownerId, qint64 remarkId)
{
    const auto press = m_deleting.tryStart();
    if (!press)
        co_return false;
    const FamilyInfo& info = infoOf(family);
    const auto reply = co_await serverCall<StatusReply>(this,
        {.endpoint = QString::fromLatin1(info.remove),
         .body = {{info.ownerKey, ownerId.toStdString()}, {"remark_id", QString::number(remarkId).toStdString()}}});
    if (reply.ok()) {
        // A list load still on its way predates the delete: its rows would bring the remark back.
        remarkList.dropPending();
        remarkList.rows.update([remarkId](QList<RemarkGarageCustomerListData>& rows) {
            rows.removeIf([remarkId](const RemarkGarageCustomerListData& row) { return row.id == remarkId; });
        });
        ModernToast::showSuccess(QStringLiteral("Remark deleted successfully"), nullptr);
        co_return true;
    }
    if (reply.isRejected())
        ModernToast::showError(reply->messageOr(QStringLiteral("Failed to delete remark")), nullptr);
    else if (reply.threw())
        AppLogger::e(QString::fromLatin1(info.deleteError) + reply.errorText());
    co_return false;
}
