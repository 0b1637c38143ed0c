#pragma once
// One status chip per kind of record, preset with its table, lock rule, title and colours, so
// every screen shows the same statuses the same way.

#include "app/widget/chips/status_drop_down_chip.h"

#include <QCoro/QCoroFwd>

struct JobCardChipOptions {
    bool isDisabled = false;
    bool isLaundry = false;
    // A tap on a status that is not picked here ("Delivered", "Rework"): the owner leads on.
    std::function<void(const QString& itemId, const QString& status)> onDisabledTapped{};
};

class StatusDropdownHelper {
public:
    using Selected = std::function<QCoro::Task<>(QString itemId, QString status)>;
    using Applied = std::function<void(const QString& status)>;
    using Recall = std::function<QCoro::Task<>(QString itemId)>;

    static StatusDropDownChip* buildJobCardStatusDropdown(const QString& status, const QString& itemId, Recall onRecall, Selected onStatusSelected,
                                                          JobCardChipOptions options = {});
    static StatusDropDownChip* buildShopJobCardStatusDropdown(const QString& status, const QString& itemId, Recall onRecall, Applied onStatusApplied,
                                                              Selected onStatusSelected, bool isDisabled = false);
    static StatusDropDownChip* buildProductJobCardStatusDropdown(const QString& status, const QString& itemId, Recall onRecall,
                                                                 Applied onStatusApplied, Selected onStatusSelected);
    static StatusDropDownChip* buildOrderStatusDropdown(const QString& status, Applied onStatusApplied, Selected onStatusSelected,
                                                        const QString& itemId, bool isMyOrder = false);
    // A holder that shows the other roles' lead table until the login type is known, then the
    // role's own.
    static QWidget* buildLeadStatusDropdown(const QString& status, bool isDisabled, bool hasError, bool isValid, const QString& itemId,
                                            Applied onStatusApplied, Selected onStatusSelected);
    static StatusDropDownChip* buildSalesmenStatusDropdown(const QString& status, Applied onStatusApplied, Selected onStatusSelected,
                                                           const QString& itemId);
    static StatusDropDownChip* buildAppointmentStatusDropdown(const QString& itemId, const QString& status, Applied onStatusApplied,
                                                              Selected onStatusSelected);
    static StatusDropDownChip* buildEmployeeStatusDropdown(const QString& status, const QString& itemId, Applied onStatusApplied,
                                                           Selected onStatusSelected);
    static StatusDropDownChip* buildAmcPlanStatusDropdown(const QString& status, Selected onStatusSelected, const QString& itemId);
    static StatusDropDownChip* buildGenericStatusDropdown(const QString& status, const QString& itemId, Applied onStatusApplied,
                                                          Selected onStatusSelected, StatusTable statusItems);

    // The lead table for a login type: shop, garage, or the other roles' (also for none).
    static StatusTable leadTableFor(const std::optional<QString>& loginType);
    // The login type the lead chips use: asked once and shared, until the session ends or the
    // stored login type changes (a role or branch switch).
    static QCoro::Task<std::optional<QString>> leadLoginType();
    static void forgetLeadLoginType();
    // How often the lead chips have asked for the login type.
    static int leadLoginTypeReads();
};
