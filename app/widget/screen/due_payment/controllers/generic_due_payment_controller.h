#pragma once
// The state of the due-payment list: the job cards that still carry an unpaid amount, mirrored
// from the shared lookup lists (CustomListController owns the request and the paging), the
// date filter, the one payment form that is open and the export of the list.
//
//   auto* c = bx::put(new GenericDuePaymentController<DueRow>(callbacks), "due_payment_list");
//   co_await c->fetchDuePaymentList({.query = "abc", .silent = true});
//
// The row type is always the job-card record; the class is generic so the list view and its
// getters name one type.

#include "app/models/entity/garage_shop_customer_employee_reminder_job_card_list_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class CustomListController;
class TextEditingController;
class QWidget;

using DueRow = GarageShopCustomerEmployeeReminderJobCardListData;

// The four callbacks the controller keeps for its life.
struct DuePaymentCallbacks {
    std::function<void(const QString& error)> onError{};
    std::function<void(const QString& message, QWidget* context)> onErrorMessage{};
    std::function<QCoro::Task<void>()> onLoadSuccess{};
    std::function<QCoro::Task<void>()> onRefreshSuccess{};
};

// Named arguments of fetchDuePaymentList.
struct DuePaymentFetch {
    bool forceRefresh = false;
    bool notifySuccessRefresh = false;
    std::optional<QString> query{};
    bool silent = false;
};

template <class T>
class GenericDuePaymentController : public QObject, public ForceRefreshOnOpen {
public:
    static constexpr bool kSessionScoped = true;
    static inline const QString kListTag = QStringLiteral("due_payment_list");
    static inline const QString kExportEndpoint = QStringLiteral("garage_shop_due_payment_excel_export");

    explicit GenericDuePaymentController(DuePaymentCallbacks callbacks, QObject* parent = nullptr);
    ~GenericDuePaymentController() override;

    bx::Rx<bool> isLoading{false};
    bx::Rx<bool> isLoadingMore{false};
    bx::Rx<bool> hasMore{true};
    bx::Rx<int> currentPage{1};
    bx::Rx<QList<T>> duePaymentList;

    // The payment form; shared, so the cards that show it may outlive the controller.
    std::shared_ptr<bx::Rx<bool>> isSubmitting = std::make_shared<bx::Rx<bool>>(false);
    TextEditingController* const amountController;
    TextEditingController* const discountController;
    TextEditingController* const noteController;
    std::shared_ptr<bx::Rx<std::optional<QDateTime>>> paymentDate = std::make_shared<bx::Rx<std::optional<QDateTime>>>();
    std::shared_ptr<bx::Rx<QString>> paymentDateText = std::make_shared<bx::Rx<QString>>();
    // The chosen account's display name, and its id (two accounts may share a name).
    std::shared_ptr<bx::Rx<QString>> selectedPaymentAccount = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<std::optional<qint64>>> selectedPaymentAccountId = std::make_shared<bx::Rx<std::optional<qint64>>>();
    bx::Rx<QMap<QString, bool>> formVisibility;

    bx::Rx<std::optional<QDate>> startDate;
    bx::Rx<std::optional<QDate>> endDate;
    bx::Rx<QString> selectedDateFilter;
    // The list's search; the page keeps it equal to the search box, the export sends it.
    bx::Rx<QString> searchQuery;

    void onInit();

    QCoro::Task<void> fetchDuePaymentList(DuePaymentFetch args = {});
    QCoro::Task<void> loadMore(std::optional<QString> query);
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    void setCustomRange(QDate start, QDate end);
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();

    void toggleFormVisibility(const QString& id);
    bool isFormVisible(const QString& id) const;
    void resetPaymentForm();

    // `format` "pdf" or "excel"; `action` "print", "whatsapp" or "download".
    QCoro::Task<void> exportDuePayments(QString format, QString action);
    // The export's parameters, in the order they are sent.
    QList<std::pair<QString, QString>> exportParameters(const QString& format) const;
    // The export's endpoint with its parameters, before the common query parameters.
    QString exportAddress(const QString& format) const;

    QCoro::Task<void> forceRefreshOnOpen() override;

    // "03-03-2025 02:05 PM".
    static QString _formatPaymentDateForApi(const QDateTime& at);

private:
    struct Load {
        std::optional<QString> query{};
        std::optional<QString> startDate{};
        std::optional<QString> endDate{};
        bool forceRefresh = false;
        bool notifySuccessRefresh = false;
    };
    QCoro::Task<void> _fetchDuePaymentListFromCustomListController(bool silent, Load load);
    void _loadDataFromCustomListControllerIfAvailable();
    void storeRange(QDate start, QDate end, const QString& label);
    std::optional<QString> startDateText() const;
    std::optional<QString> endDateText() const;
    QCoro::Task<void> afterLoad(bool notify);

    DuePaymentCallbacks m_callbacks;
    CustomListController* m_lists = nullptr;
};

extern template class GenericDuePaymentController<DueRow>;
using DuePaymentController = GenericDuePaymentController<DueRow>;
