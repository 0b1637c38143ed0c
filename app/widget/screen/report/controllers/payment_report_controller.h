#pragma once
// The received-payment report: job cards on which payments came in during a period, each with
// its payments, and the period's totals by channel, a page at a time from
// `receive_payment_report`.
//
//   auto* c = bx::screenController<PaymentReportController>();
//   bx::startDetached(c->initializeData(), "payments");   // every time the tab shows
//   c->updateSearch("KA01");                              // page 1 at once, silently
//
// A first page is refused while a non-silent one runs, a further page while any page runs.
// Silent first pages (the search per keystroke) may overlap: only the newest reply is shown.
// A further page appends only job cards whose invoice number is not shown yet. An employee
// login always sends its own id, and loads nothing while that id is unknown.

#include "app/controllers/list_query.h"
#include "app/models/entity/receive_payement_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

struct PaymentReportFetch {
    std::optional<QString> startDate{};
    std::optional<QString> endDate{};
    std::optional<QString> employeeId{};
    std::optional<QString> search{};
    int page = 1;
    bool reset = false;
    bool silent = false;

    bool isFirstPage() const { return page == 1 || reset; }
};

class PaymentReportController : public QObject, public ForceRefreshOnOpen {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    static inline const QString kEndpoint = QStringLiteral("receive_payment_report");
    using EmployeeListGetter = std::function<QList<QVariantMap>()>;
    using EmployeeListLoader = std::function<QCoro::Task<void>()>;

    PaymentReportController(EmployeeListGetter employeeListGetter, EmployeeListLoader employeeListLoader, QObject* parent = nullptr);
    ~PaymentReportController() override;

    // Totals of the last first page; empty before the first.
    bx::Rx<std::optional<ReceivePayementReportEntity>> reportData;
    // The rows (reportList), page (currentPage), has-more, loading flags, search (searchText)
    // and the date range with its label (selectedPresetLabel).
    ListQuery<ReceivePayementReportData> query;
    bx::Rx<QString> selectedEmployeeId;
    bx::Rx<QString> selectedEmployeeName;
    bx::Rx<bool> isEmployee{false};

    QList<QVariantMap> employeeList() const { return m_employeeListGetter ? m_employeeListGetter() : QList<QVariantMap>(); }
    const QString& ownEmployeeId() const { return m_ownEmployeeId; }

    void onInit();

    // Loads every time the payment tab is shown.
    QCoro::Task<void> initializeData();
    QCoro::Task<void> fetchPaymentReportData(PaymentReportFetch args);
    QCoro::Task<void> loadMoreData();
    QCoro::Task<void> refreshAllData();
    QCoro::Task<void> forceRefreshOnOpen() override;
    QCoro::Task<void> selectEmployee(QString id, QString name);
    QCoro::Task<void> clearEmployeeFilter();
    QCoro::Task<void> applyDateFilter();
    QCoro::Task<void> clearDateFilter();
    void setCustomRange(QDate start, QDate end);
    void setPresetToday();
    void setPresetYesterday();
    void setPresetLast7Days();
    void setPresetLast30Days();
    void setPresetThisMonth();
    void setPresetLastMonth();
    // Page 1 at once with the text, silently; every keystroke asks.
    void updateSearch(const QString& text);

    // The body a load with these arguments sends now.
    nlohmann::ordered_json requestBody(const PaymentReportFetch& args) const;

private:
    QCoro::Task<void> _checkUserType();
    QCoro::Task<void> waitForUserType();
    ListQuery<ReceivePayementReportData>::Config queryConfig();
    QList<ReceivePayementReportData> readReply(const simdjson::dom::element& root);
    QString employeeFor(const PaymentReportFetch& args) const;
    void restartPaging();
    PresetRangeCallback storeRange();
    std::optional<QString> startText() const { return query.startDateText(); }
    std::optional<QString> endText() const { return query.endDateText(); }

    EmployeeListGetter m_employeeListGetter;
    EmployeeListLoader m_employeeListLoader;
    bx::Completer<bool> m_userKnown;
    QString m_ownEmployeeId;
    // The load whose body is being built.
    PaymentReportFetch m_load;
    // Non-silent first pages running: while one does, another first page is refused.
    int m_shownLoads = 0;
    bool m_replyIsFurther = false;
};
