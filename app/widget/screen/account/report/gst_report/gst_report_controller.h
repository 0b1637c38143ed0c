#pragma once
// The GST report: the invoices of a period with their taxable value and GST split, the
// period's totals and the summary by kind of document. Registered under "gst_report".

#include "app/models/entity/gst_report_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <optional>

class GstReportController : public QObject, public ForceRefreshOnOpen, public ReportQuery<GstReportData> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;
    static inline const QString kTag = QStringLiteral("gst_report");
    // A page of this many rows or more, without a page count, may have a next one.
    static constexpr int kPageSize = 10;

    explicit GstReportController(QObject* parent = nullptr);

    bx::Rx<QList<GstReportData>>& reportList = query.rows;
    // The last record that came with HTTP 200, whatever its status.
    bx::Rx<std::optional<GstReportEntity>> reportData;
    bx::Rx<double> totalTaxable{0};
    bx::Rx<double> totalCgst{0};
    bx::Rx<double> totalSgst{0};
    bx::Rx<double> totalIgst{0};
    bx::Rx<double> totalGst{0};
    bx::Rx<double> netGstPayable{0};
    bx::Rx<std::optional<GstReportSummary>> summary;
    // A label or a code of the kind of document; empty for all.
    bx::Rx<QString> selectedType;

    // The `type` sent for a chosen kind: "all" when blank, the map's code, else the trimmed text.
    static QString typeCode(const QString& chosen);

    // `forceRefresh` (or no `loadMore`): page 1; `loadMore`: the next page, appended.
    QCoro::Task<void> fetchReport(bool forceRefresh = false, bool loadMore = false);
    QCoro::Task<void> forceRefreshOnOpen() override;
    QCoro::Task<void> applyTypeFilter(QString type);
    // Forgets the period, search and kind, then page 1.
    QCoro::Task<void> clearFilters();
    void _resetTotals();

    void onInit();
    void onClose();

private:
    ListQuery<GstReportData>::Config config();
};
