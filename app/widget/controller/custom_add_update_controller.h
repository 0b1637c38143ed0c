#pragma once
// The shared changes that screens of many features send: job-card payments, employee
// assignment, orders and order status, and the deletes of a product or service, an image, a
// job card (a draft for customers) and an employee's status change. Each operation sends one
// request, reads the reply, tells the user where it should and answers by its result; none
// throws. A second call of an operation while one of it runs is refused (false, null or
// nothing) and sends nothing.
//
// After a successful payment change the business home's dashboard is refreshed; after an
// employee status change the shared employee list is reloaded.

#include "app/models/entity/employee_list_entity.h"
#include "app/models/entity/employee_status_update_entity.h"
#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/models/entity/job_sheet_assign_employee_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

class CustomListController;

// The named arguments of a payment add or update; `note` is sent by an add only.
struct JobsheetPaymentOptions {
    std::optional<QString> accountId{};
    std::optional<QString> discountAccountId{};
    std::optional<QString> discountAmount{};
    QString note{};
};

// The job card an assignment is for, whose lines the commission data is built from.
struct AssignEmployeeOptions {
    std::optional<GarageShopCustomerEmployeeReminderJobCardListData> garageJobsheet{};
    std::optional<GarageShopCustomerEmployeeReminderJobCardListData> shopJobsheet{};
};

class CustomAddUpdateController : public QObject {
    Q_OBJECT
public:
    // What it keeps is the signed-in user's: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;
    // One for the run of the session, whichever screen reaches it first.
    static constexpr bool kPermanent = true;

    explicit CustomAddUpdateController(QObject* parent = nullptr);
    ~CustomAddUpdateController() override;

    // The registered instance, or a new one registered now; the class, not the flag, decides
    // its permanence.
    static CustomAddUpdateController* findOrCreate(bool permanent = false);

    // The employee of the last successful status change: one item, or none.
    bx::Rx<QList<EmployeeStatusUpdateEmployee>> employeeStatusList;
    // The job card of the last successful assignment: one item, or none.
    bx::Rx<QList<JobSheetAssignEmployeeGarageJobsheet>> assignedJobsheetList;
    // Raised while an order create, an order status change, an assignment or a product or
    // service delete runs.
    bx::Rx<bool> isLoading{false};

    // The decoded reply on HTTP 200 (success or not: the caller tells the user), else null.
    QCoro::Task<std::optional<nlohmann::ordered_json>> addJobsheetPayment(QString jobsheetId, QString amount, QString paymentDate,
        QString paymentMethod, QString paymentType, JobsheetPaymentOptions options = {});
    QCoro::Task<bool> updateJobsheetPayment(QString jobsheetId, QString amount, QString paymentDate, QString paymentId,
        QString paymentMethod, QString paymentType, JobsheetPaymentOptions options = {});
    QCoro::Task<bool> deleteJobsheetPayment(QString jobsheetId, QString paymentId);

    // Succeeds only on `status` 1 (number or "1"); any other reply is shown as an error and
    // leaves assignedJobsheetList as it was.
    QCoro::Task<void> assignEmployee(QString jobsheetId, QString employeeIds, std::optional<QList<EmployeeListData>> employees,
        AssignEmployeeOptions options = {});

    // `orderItems` is sent unchanged (a JSON array of item maps).
    QCoro::Task<bool> createOrder(nlohmann::ordered_json orderItems, QString shopId, QString totalAmount);
    QCoro::Task<bool> updateOrderStatus(QString orderId, QString status);
    // The decoded reply on HTTP 200 (the caller reads `status` and shows the message), else null.
    QCoro::Task<std::optional<nlohmann::ordered_json>> deleteProductService(qint64 id, bool isService);
    QCoro::Task<bool> deleteUserImage(qint64 imageId);
    QCoro::Task<bool> deleteBusinessImage(qint64 imageId);
    // A customer's id is a draft job card's.
    QCoro::Task<bool> deleteJobsheet(qint64 id);
    // A reply whose `status` is not 1 is shown as an error and keeps employeeStatusList; the
    // shared employee list is reloaded after every reply.
    QCoro::Task<void> statusUpdateEmployee(qint64 employeeId, QString status);

private:
    QCoro::Task<bool> deleteImage(QString endpoint, qint64 imageId, QString logPrefix, bx::BusyFlag* busy);
    void notifyHomeDashboard();
    void reloadEmployeeList();

    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_addingPayment;
    bx::BusyFlag m_updatingPayment;
    bx::BusyFlag m_deletingPayment;
    bx::BusyFlag m_assigning;
    bx::BusyFlag m_creatingOrder;
    bx::BusyFlag m_updatingOrder;
    bx::BusyFlag m_deletingProduct;
    bx::BusyFlag m_deletingUserImage;
    bx::BusyFlag m_deletingBusinessImage;
    bx::BusyFlag m_deletingJobsheet;
    bx::BusyFlag m_updatingEmployee;
};
