#pragma once
// The day book: the vouchers of a period (today when it opens) with its summary, balances and
// export addresses. Its page registers it under "day_book_report".

#include "app/models/entity/day_book_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

class DayBookController : public QObject, public ForceRefreshOnOpen, public ReportQuery<DayBookItem> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;
    static inline const QString kTag = QStringLiteral("day_book_report");

    explicit DayBookController(QObject* parent = nullptr);

    bx::Rx<QList<DayBookItem>>& reportList = query.rows;
    // The whole record of the last first page, for the summary and balances.
    bx::Rx<std::optional<DayBookEntity>> reportData;
    bx::Rx<QString> pdfUrl;
    bx::Rx<QString> pdfDownloadUrl;
    bx::Rx<QString> excelUrl;
    bx::Rx<QString> selectedVoucherType{QStringLiteral("All")};

    QCoro::Task<void> fetchReport(bool refresh, bool silent = false);
    QCoro::Task<void> forceRefreshOnOpen() override;
    // A reload only when the type changes.
    QCoro::Task<void> setVoucherType(QString type);
    // The chosen type again goes back to "All"; always a reload.
    QCoro::Task<void> toggleVoucherType(QString type);

    void onInit();
    void onClose();

private:
    ListQuery<DayBookItem>::Config config();
    void clearReport();
};
