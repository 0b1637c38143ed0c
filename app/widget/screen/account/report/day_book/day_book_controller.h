#pragma once
// The day book: the vouchers of a period (today when it opens) with its summary, balances and
// export addresses. Its page registers it under "day_book_report".

#include "app/models/entity/day_book_entity.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/widget/screen/account/report/report_query.h"

#include "platform/state/async.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

class DayBookController : public QObject, public ForceRefreshOnOpen, public ReportQuery<DayBookItem> {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;
    // Kept with its filters when its page closes; a reopened page reloads page 1.
    static constexpr bool kPermanent = true;
    static inline const QString kTag = QStringLiteral("day_book_report");

    explicit DayBookController(QObject* parent = nullptr);

    // The voucher lines loaded so far, page after page.
    bx::Rx<QList<DayBookItem>>& items = query.rows;
    // The whole record of the last first page, for the summary and balances.
    bx::Rx<std::optional<DayBookEntity>> dayBookData;
    bx::Rx<QString> pdfUrl;
    bx::Rx<QString> pdfDownloadUrl;
    bx::Rx<QString> excelUrl;
    bx::Rx<QString> selectedVoucherType{QStringLiteral("All")};

    // Page 1 again (`refresh`), else the next page. Page 1 starts once the current event is
    // over, so filters changed together (the filter sheet's Reset) travel in one request.
    QCoro::Task<void> fetchReport(bool refresh, bool silent = false);
    QCoro::Task<void> forceRefreshOnOpen() override;
    // A reload only when the type changes (exact comparison).
    QCoro::Task<void> setVoucherType(QString type);
    // The chosen type again, in any case, goes back to "All"; always a reload.
    QCoro::Task<void> toggleVoucherType(QString type);
    // Forgets the range and completes after the reload it starts.
    QCoro::Task<void> clearDateFilter();

    // The filters the export, the PDFs and the report send, each only when set.
    QVariantMap exportParameters() const;
    // The spreadsheet of the current filters: `excelUrl`, else day_book_export, fetched by the
    // export helper (failures are its toasts).
    QCoro::Task<void> exportReport();
    // The report PDF of the current filters handed to the platform's share-PDF operation as
    // "Day_Book_Report_<ms>.pdf". One at a time.
    QCoro::Task<void> downloadDayBookPdf();
    // Where the download is asked: `pdfDownloadUrl` on our server, else day_book_pdf_download.
    QString dayBookPdfDownloadAddress() const;
    bool isDownloadingPdf() const { return m_download.isBusy(); }

    // Deletes the line's voucher after the server confirmed it: the lines of that voucher go
    // at once, then page 1 loads again without the loading state. False when nothing was
    // deleted (the user has been told why). One delete at a time.
    QCoro::Task<bool> deleteEntry(DayBookItem line);
    // The `type` account_entry_delete deletes the line's voucher by, the entry engine's key.
    static QString resolveEntryType(const DayBookItem& line);
    // The voucher id of a line: `voucher_id` when at least 1, else `id`; none below 1.
    static std::optional<qint64> voucherIdOf(const DayBookItem& line);

    // The day book of the current filters as a PDF: narrow windows push the viewer, wide ones
    // hand it to `onShow`, whose close runs `onClose`. One at a time.
    QCoro::Task<void> viewDayBookPdf(std::function<void()> onClose, std::function<void(QWidget*)> onShow);
    // Where the PDF is asked: the reply's `pdf_url` when it is a path under our API root or an
    // address on our own server, else `day_book_pdf`.
    QString dayBookPdfAddress() const;
    // The body of the PDF request.
    nlohmann::ordered_json dayBookPdfBody() const;
    bool isDeleting() const { return m_deleting.isBusy(); }
    bool isLoadingPdf() const { return m_pdf.isBusy(); }

    void onInit();
    void onClose();

private:
    bx::BusyFlag m_deleting;
    bx::BusyFlag m_pdf;
    bx::BusyFlag m_download;
    // A first page waits for the end of the event that asked it; further asks join it.
    bool m_reloadQueued = false;
    // Quiet first pages on their way, and whether one owes the loading flag its end.
    int m_silentLoads = 0;
    bool m_loadingOwed = false;

    static QCoro::Task<void> afterThisEvent();
    ListQuery<DayBookItem>::Config config();
    void clearReport();
};
