#include "app/widget/screen/account/report/day_book/day_book_controller.h"

#include "app/utils/date_preset_helper.h"
#include "app/utils/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

namespace {

const bool kDayBookRoutes = ReportForceRefreshHelper::registerRoute<DayBookController>(QStringLiteral("/dayBookReport"), DayBookController::kTag);

} // namespace

DayBookController::DayBookController(QObject* parent) : QObject(parent), ReportQuery<DayBookItem>(this, config()) {}

ListQuery<DayBookItem>::Config DayBookController::config()
{
    using Query = ListQuery<DayBookItem>;
    return {.endpoint = [] { return QStringLiteral("day_book_report"); },
            .body =
                [this](const Query& q, int page) {
                    nlohmann::ordered_json body = {{"page", page}};
                    if (const QString s = q.searchText.peek().trimmed(); !s.isEmpty())
                        body["search"] = s.toStdString();
                    if (const auto d = q.startDateText())
                        body["start_date"] = d->toStdString();
                    if (const auto d = q.endDateText())
                        body["end_date"] = d->toStdString();
                    if (const QString type = selectedVoucherType.peek(); !type.isEmpty() && type != QLatin1String("All"))
                        body["voucher_type"] = type.toStdString();
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return DayBookEntity::fromJson(reply).data.value_or(QList<DayBookItem>()); },
            .accepts = report_detail::statusIsOne,
            .errorText = QStringLiteral("Exception fetching Day Book: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    if (!report_detail::rootStatusIsOne(reply))
                        return;
                    DayBookEntity record = DayBookEntity::fromJson(reply);
                    pdfUrl.set(record.pdfUrl.value_or(QString()));
                    pdfDownloadUrl.set(record.pdfDownloadUrl.value_or(QString()));
                    excelUrl.set(record.excelUrl.value_or(QString()));
                    if (!further)
                        reportData.set(std::move(record));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching Day Book: ") + QString::number(failure.statusCode));
                    if (!failure.further)
                        clearReport();
                    query.hasMore.set(false);
                }};
}

void DayBookController::clearReport()
{
    reportData.set(std::nullopt);
    query.rows.set({});
    pdfUrl.set(QString());
    pdfDownloadUrl.set(QString());
    excelUrl.set(QString());
}

QCoro::Task<void> DayBookController::fetchReport(bool refresh, bool silent)
{
    if (!refresh)
        return query.loadMore();
    return silent ? query.reloadSilently() : query.reload();
}

QCoro::Task<void> DayBookController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

QCoro::Task<void> DayBookController::setVoucherType(QString type)
{
    if (type == selectedVoucherType.peek())
        return bx::finishedTask();
    selectedVoucherType.set(std::move(type));
    return fetchReport(true);
}

QCoro::Task<void> DayBookController::toggleVoucherType(QString type)
{
    selectedVoucherType.set(type == selectedVoucherType.peek() ? QStringLiteral("All") : std::move(type));
    return fetchReport(true);
}

void DayBookController::onInit()
{
    // Opens on today: the range is stored before the first load reads it.
    DatePresetHelper::setToday([this](QDate start, QDate end, const QString& label) {
        query.startDate.set(start);
        query.endDate.set(end);
        query.preset.set(label);
    });
    bx::startDetached(fetchReport(true), QStringLiteral("day book"));
}

void DayBookController::onClose()
{
    query.reset();
}
