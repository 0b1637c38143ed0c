#pragma once
// Every status a record can be in, per kind of record and business, as the chips, the home
// filter tabs and the cards' status pills show them; and the dashboard's per-status counts as
// the filter tabs read them.
//
// A row is {"value": text, "icon": Material icon name, "color": QColor, "disabled": true (some
// rows)}; a disabled row is listed but cannot be picked. Each table call builds a new list.

#include "app/models/entity/garage_shop_dash_board_over_view_entity.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <utility>

using StatusRow = QVariantMap;
using StatusTable = QList<StatusRow>;
// Lower-case status word → count, in tab order; "all" first, the sum of the others.
using StatusCountMap = QList<std::pair<QString, qint64>>;

namespace StatusRowKey {
inline const QString kValue = QStringLiteral("value");
inline const QString kIcon = QStringLiteral("icon");
inline const QString kColor = QStringLiteral("color");
inline const QString kDisabled = QStringLiteral("disabled");
} // namespace StatusRowKey

// Which job-card count map the home shows besides the login type's.
struct JobCountFlow {
    bool isLaundryFlow = false;
    bool isProductFlow = false;
};

class StatusListHelper {
public:
    static constexpr QRgb kBlue700 = 0xFF3E3C98;
    static constexpr QRgb kGreen700 = 0xFF388E3C;

    static StatusTable getJobCardStatusList();
    static StatusTable getShopJobCardStatusList();
    static StatusTable getProductJobCardStatusList();
    static StatusTable getLaundryJobCardStatusList();
    static StatusTable getGarageLeadStatusList();
    static StatusTable getShopLeadStatusList();
    static StatusTable getLeadStatusList();
    static StatusTable getReminderStatusList();
    static StatusTable getGarageReminderStatusList();
    static StatusTable getShopReminderStatusList();
    // The shop table for "shop" and "shop_employee" in any case, the garage one otherwise.
    static StatusTable getReminderStatusListForLoginType(const std::optional<QString>& loginType);
    static StatusTable getGarageShopStatusList();
    static StatusTable getPendingAcceptRejectStatusList();
    static StatusTable getEmployeeStatusList();
    static StatusTable getOrderStatusList();
    // The order rows that may follow `currentStatus` (itself included), in table order; exact
    // comparison. `isMyOrder`: the business bought it.
    static StatusTable getAllowedOrderStatuses(const QString& currentStatus, bool isMyOrder);
    static StatusTable getVehicleSaleExtraStatusList();

    static QColor getPendingAcceptRejectStatusColor(const QString& status);

    // Product, else laundry, else shop ("shop" / "shop_employee" in any case), else garage.
    static std::optional<StatusCountMap> mapJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts,
                                                            const std::optional<QString>& loginType, JobCountFlow flow = {});
    static std::optional<StatusCountMap> mapGarageJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts);
    static std::optional<StatusCountMap> mapShopJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts);
    static std::optional<StatusCountMap> mapLaundryJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts);
    static std::optional<StatusCountMap> mapProductJobStatusCounts(const std::optional<GarageShopDashBoardOverViewJobsheetStatusCounts>& counts);
    static std::optional<StatusCountMap> mapLeadStatusCounts(const std::optional<GarageShopDashBoardOverViewLeadStatusCounts>& counts,
                                                             const std::optional<QString>& loginType);
    static std::optional<StatusCountMap> mapReminderStatusCounts(
        const std::optional<GarageShopDashBoardOverViewRemainingJobsheetStatusCounts>& counts, const std::optional<QString>& loginType);
    static std::optional<StatusCountMap> mapSalesmenStatusCounts(const std::optional<GarageShopDashBoardOverViewSalesmanAccessCounts>& counts);

    // Row readers.
    static QString valueOf(const StatusRow& row) { return row.value(StatusRowKey::kValue).toString(); }
    static QString iconOf(const StatusRow& row) { return row.value(StatusRowKey::kIcon).toString(); }
    static std::optional<QColor> colorOf(const StatusRow& row);
    static bool isDisabledRow(const StatusRow& row) { return row.value(StatusRowKey::kDisabled).toBool(); }

    // "shop" or "shop_employee", in any case.
    static bool isShopLoginType(const std::optional<QString>& loginType);
};
