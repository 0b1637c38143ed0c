#pragma once
// The rights of the signed-in employee, one observable flag per right. A garage or shop
// employee's rights come from the server once per instance; until they arrive, and for every
// right the server did not grant, the employee is denied. Every other login type holds every
// right without a request. The server stays the authority: these checks only keep the
// application from offering what the server would refuse.
//
//   auto* rights = EmployeePermissionController::to();
//   if (!rights->checkAddCustomerPermission(this)) return;          // toast shown, not done
//   if (rights->hasPermissionName("VIEW CUSTOMER")) ...             // tracked inside obx

#include "app/slots/feature_slots.h"
#include "app/models/entity/cehck_permission_entity.h"
#include "app/utils/helper/employee_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

class EmployeePermissionController : public QObject, public RouteRightsAccess {
    Q_OBJECT
public:
    // The signed-in user's rights: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit EmployeePermissionController(QObject* parent = nullptr);
    ~EmployeePermissionController() override;

    bx::Rx<bool> isLoadingPermissions{false};
    bx::Rx<bool> isRestrictedEmployee{false};

    // The canonical names of every right, in table order.
    static const QStringList& rightNames();
    // A right by its canonical name (tracked); false for a name that is no right.
    bool permission(const QString& canonicalName) const;
    // The observable of a right; nullptr for a name that is no right.
    const bx::Rx<bool>* permissionRx(const QString& canonicalName) const;

    // Registry hook: reads the login type and loads or grants the rights.
    void onInit();
    QCoro::Task<void> _initializePermissions();
    // Never fails: any failure leaves every right false.
    QCoro::Task<void> fetchPermissionList();
    void _setAllPermissions(bool value);
    void _updatePermissionFlags(const QList<CehckPermissionPermission>& groups);

    // Answers by name (trimmed, any case) without showing anything; tracked.
    bool hasPermissionName(const QString& name) const override;
    // True when `allowed`; otherwise shows the "Permission Denied" toast for `action`.
    bool checkPermission(QWidget* context, bool allowed, const QString& action) const;
    bool checkPermissionByName(QWidget* context, const QString& name) const override;

    bool checkAddCustomerPermission(QWidget* context) const;
    bool checkEditCustomerPermission(QWidget* context) const;
    bool checkAddVehiclePermission(QWidget* context) const;
    bool checkEditVehiclePermission(QWidget* context) const;
    bool checkAddJobCardPermission(QWidget* context) const;
    bool checkEditJobCardPermission(QWidget* context) const;
    bool checkCallToCustomerPermission(QWidget* context) const;
    bool checkWhatsAppToCustomerPermission(QWidget* context) const;
    bool checkSharePdfToCustomerPermission(QWidget* context) const;
    bool checkChangeAssignEmployeePermission(QWidget* context) const;
    bool checkViewHistoryPermission(QWidget* context) const;
    bool checkPdfViewPermission(QWidget* context) const;
    bool checkJobCardPdfViewPermission(QWidget* context) const;
    bool checkActivityPermission(QWidget* context) const;
    bool checkEmailPermission(QWidget* context) const;
    bool checkChangeStatusPermission(QWidget* context) const;
    bool checkAddProductServicePermission(QWidget* context) const;
    bool checkEditProductServicePermission(QWidget* context) const;

    // The registered instance (throws bx::RegistryError when none).
    static EmployeePermissionController* to();
    // For callers that only use a registered instance: its answer by name; with none
    // registered, true unless the stored login type is an employee's (then false).
    static bool registeredAllows(const QString& name);

    // The toast text of a denied action.
    static QString deniedMessage(const QString& action);
    static constexpr const char* kDeniedTitle = EmployeeHelper::kPermissionDeniedTitle;

private:
    bool checkRight(QWidget* context, int row, const char* action) const;

    std::vector<std::unique_ptr<bx::Rx<bool>>> m_rights;
    // Whether the login type has been read; until then no name is granted.
    bx::Rx<bool> m_loginTypeKnown{false};
    bx::LoadingCount m_loads{isLoadingPermissions};
};
