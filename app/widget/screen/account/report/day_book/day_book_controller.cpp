/*
 * Loads the vouchers of a period page by page and keeps, beside the lines, the record of the last
 * first page and the addresses the server sent for the PDF, its download and the spreadsheet.
 * Filter changes end in fetchReport, which gathers the asks of one event into a single first page;
 * the query then calls back into config() for the request body and for what to do with the reply.
 * The PDF and export methods build their requests from the same filters, read at the moment they
 * run. A delete and the two PDF jobs hold a busy flag for their whole run, so a second press
 * meanwhile does nothing.
 */
#include "app/widget/screen/account/report/day_book/day_book_controller.h"

#include "app/api/api_config.h"
#include "app/api/server_call.h"
#include "app/api/server_download.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/helper/pdf_share_service.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_card.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

#include <simdjson.h>

namespace {

// The constant exists for its initialiser: registering happens while static objects are set up,
// before any page can ask for this route to be refreshed.
const bool kDayBookRoutes = ReportForceRefreshHelper::registerRoute<DayBookController>(QStringLiteral("/dayBookReport"), DayBookController::kTag);

} // namespace

DayBookController::DayBookController(QObject* parent) : QObject(parent), ReportQuery<DayBookItem>(this, config()) {}

ListQuery<DayBookItem>::Config DayBookController::config()
{
    using Query = ListQuery<DayBookItem>;
    // The lambdas read the filters when the query calls them, not here. This runs while the base
    // class is being built, before selectedVoucherType and the address fields exist, so nothing in
    // this function may read them directly.
    return {.endpoint = [] { return QStringLiteral("day_book_report"); },
            .body =
                [this](const Query& q, int page) {
                    // For page 2 with the search " ab " and the type "Receipt" the body holds page
                    // 2, search "ab" and voucher_type "Receipt". An unset filter leaves its key
                    // out instead of sending an empty value.
                    nlohmann::ordered_json body = {{"page", page}};
                    if (const QString s = q.searchText.peek().trimmed(); !s.isEmpty())
                        body["search"] = s.toStdString();
                    if (const auto d = q.startDateText())
                        body["start_date"] = d->toStdString();
                    if (const auto d = q.endDateText())
                        body["end_date"] = d->toStdString();
                    // "All" is a choice of the page, not a voucher type, so it is left out like an
                    // empty type. The comparison is exact, so the word must keep this spelling
                    // wherever it is stored.
                    if (const QString type = selectedVoucherType.peek(); !type.isEmpty() && type != QLatin1String("All"))
                        body["voucher_type"] = type.toStdString();
                    return body;
                },
            .rows = [](const simdjson::dom::element& reply) { return DayBookEntity::fromJson(reply).data.value_or(QList<DayBookItem>()); },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorText = QStringLiteral("Exception fetching Day Book: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // The list accepts a reply under NumberOrTextOne, this step only under
                    // NumberOne. A reply that passes just the first check delivers its lines but
                    // leaves the addresses and the summary as they were.
                    if (!bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    DayBookEntity record = DayBookEntity::fromJson(reply);
                    // A missing address is stored as "", which ownAddress and exportReport read as
                    // "use the usual endpoint". It also wipes the address of an earlier reply,
                    // which may belong to other filters.
                    pdfUrl.set(record.pdfUrl.value_or(QString()));
                    pdfDownloadUrl.set(record.pdfDownloadUrl.value_or(QString()));
                    excelUrl.set(record.excelUrl.value_or(QString()));
                    // A further page refreshes the addresses but not the record, so the summary
                    // stays that of the first page. The record is moved away here, so the
                    // addresses have to be read from it before.
                    if (!further)
                        dayBookData.set(std::move(record));
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Error fetching Day Book: ") + QString::number(failure.statusCode));
                    // Only a failed first page empties the report. When a later page fails, the
                    // lines already loaded stay on the screen.
                    if (!failure.further)
                        clearReport();
                    // Without this, scrolling at the end of the list would ask for the failed page
                    // again and again. A shown first page sets the flag back to true in
                    // fetchReport.
                    query.hasMore.set(false);
                }};
}

void DayBookController::clearReport()
{
    // Goes back to the state before the first reply. Clearing the record also makes the page drop
    // its summary block, which is built from it. The filters are not touched, so the next load
    // asks for the same selection.
    dayBookData.set(std::nullopt);
    query.rows.set({});
    pdfUrl.set(QString());
    pdfDownloadUrl.set(QString());
    excelUrl.set(QString());
}

QCoro::Task<void> DayBookController::fetchReport(bool refresh, bool silent)
{
    // The next page needs no gathering of filters: it goes straight to the query and leaves the
    // queue and the silent counters below alone.
    if (!refresh) {
        co_await query.loadMore();
        co_return;
    }
    // Page 1 shows as loading at once; the request itself waits for the end of this event.
    if (!silent) {
        // A QCoro task runs at once up to its first wait, so the caller sees these three values as
        // soon as fetchReport returns. The loading flag also tells the code after the wait that
        // this load is a shown one.
        query.page.set(1);
        query.hasMore.set(true);
        query.isLoading.set(true);
    }
    // The first ask of this event starts the load once the event is over, with the filters as
    // they then stand; the others of the same event travel in it.
    if (m_reloadQueued)
        co_return;
    m_reloadQueued = true;
    {
        // The guard lowers the flag on every way out of this block, also when the wait ends with
        // an exception, and the QPointer keeps it from writing to a deleted controller. The block
        // ends before the request starts, so a filter changed while a request is running queues a
        // new load instead of being lost.
        const auto unqueue = qScopeGuard([alive = QPointer<DayBookController>(this)] {
            if (alive)
                alive->m_reloadQueued = false;
        });
        co_await bx::ownedBy(this, afterThisEvent());
    }
    // Asked to show in this event (a silent ask joined by a shown one shows).
    if (!query.isLoading.peek()) {
        // Counts the silent loads under way. A shown load that could not start reads this number
        // to learn that another load will finish in its place.
        ++m_silentLoads;
        const auto done = qScopeGuard([alive = QPointer<DayBookController>(this)] {
            if (alive)
                --alive->m_silentLoads;
        });
        co_await query.reloadSilently();
        // A shown load that could not start while this one ran is over with it.
        if (m_loadingOwed && m_silentLoads == 1) {
            // The count is still 1 here because the guard lowers it only on leaving. With two
            // silent loads running, the first to end sees 2 and leaves the flag alone; the second
            // sees 1, is the last, and takes the loading state down.
            m_loadingOwed = false;
            query.isLoading.set(false);
        }
        co_return;
    }
    co_await query.reload();
    // Not started because a quiet load was on its way: that one carries these filters and
    // takes the flag down when it ends.
    if (query.isLoading.peek() && m_silentLoads > 0)
        m_loadingOwed = true;
}

QCoro::Task<void> DayBookController::afterThisEvent()
{
    // A wait of zero milliseconds still goes through a timer, so the code after it runs on a later
    // pass of the event loop, once the current handler has returned.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

QCoro::Task<void> DayBookController::forceRefreshOnOpen()
{
    return fetchReport(true);
}

QCoro::Task<void> DayBookController::setVoucherType(QString type)
{
    // The same type again gives back a finished task and no request. "receipt" and "Receipt" count
    // as different here, unlike in toggleVoucherType.
    if (type == selectedVoucherType.peek())
        return bx::finishedTask();
    selectedVoucherType.set(std::move(type));
    return fetchReport(true);
}

QCoro::Task<void> DayBookController::toggleVoucherType(QString type)
{
    // Compared before the text is moved away. With "Receipt" chosen, a tap that sends "receipt"
    // goes back to "All", while one that sends "Payment" chooses "Payment".
    const bool same = type.compare(selectedVoucherType.peek(), Qt::CaseInsensitive) == 0;
    selectedVoucherType.set(same ? QStringLiteral("All") : std::move(type));
    return fetchReport(true);
}

QCoro::Task<void> DayBookController::clearDateFilter()
{
    // The range and its label go together, else the page would name a preset that no longer
    // filters. They are cleared before the load is asked, which reads them when it starts.
    query.startDate.set(std::nullopt);
    query.endDate.set(std::nullopt);
    query.preset.set(QString());
    co_await fetchReport(true);
}

// ---- delete ----

std::optional<qint64> DayBookController::voucherIdOf(const DayBookItem& line)
{
    // Ids below 1 count as missing. A line with voucher id 0 and id 7 gives 7; with 0 in both
    // there is no id, and deleteEntry refuses the line.
    if (line.voucherId && *line.voucherId >= 1)
        return line.voucherId;
    if (line.id && *line.id >= 1)
        return line.id;
    return std::nullopt;
}

QString DayBookController::resolveEntryType(const DayBookItem& line)
{
    // Tries the entry's source word first, mostly by exact match, then searches the voucher type,
    // sub type and source together for known words. Text is trimmed and lowered first, so " Sales
    // " counts as "sales".
    const auto lower = [](const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); };
    // A plain expense and a GST expense are vouchers of two tables.
    const auto expenseType = [](const QString& text) { return text.contains(QLatin1String("gst")) ? QStringLiteral("gst_expense") : QStringLiteral("expense"); };
    const QString source = lower(line.entryTypeSource);
    if (!source.isEmpty()) {
        const auto is = [&source](std::initializer_list<const char*> names) {
            return std::any_of(names.begin(), names.end(), [&source](const char* n) { return source == QLatin1String(n); });
        };
        if (is({"sales", "sale"}))
            return QStringLiteral("sale");
        if (is({"purchase"}))
            return QStringLiteral("purchase");
        if (is({"journal"}))
            return QStringLiteral("journal");
        if (is({"credit_note", "credit note"}))
            return QStringLiteral("credit_note");
        if (is({"debit_note", "debit note"}))
            return QStringLiteral("debit_note");
        // Searched, not matched, so longer sources count too: "gst expense" gives "gst_expense"
        // and "shop expense" gives "expense".
        if (source.contains(QLatin1String("expense")))
            return expenseType(source);
        if (is({"cash_bank", "quick_entry", "receipt", "payment"}))
            return QStringLiteral("cash_bank");
        if (is({"estimate_sale", "estimate_sales"}))
            return QStringLiteral("estimate_sale");
        if (is({"estimate_purchase"}))
            return QStringLiteral("estimate_purchase");
    }
    // Reached without a source and also with one that matched nothing above. From here the order
    // of the tests decides, because one text can hold several of the words.
    const QString type = lower(line.voucherType);
    const QString joined = QStringList{type, lower(line.subType), source}.join(QLatin1Char(' '));
    const auto has = [&joined](const char* word) { return joined.contains(QLatin1String(word)); };
    // A purchase order is the purchase estimate; a sales order the sales one.
    if (has("purchase order") || (has("estimate") && has("purchase")))
        return QStringLiteral("estimate_purchase");
    // Estimates and sales orders have to be taken before the plain "sale" test, since "estimate
    // sale" and "sales order" hold that word too.
    if (has("estimate") || has("sales order"))
        return QStringLiteral("estimate_sale");
    // Notes come before sales and purchases: type "Credit Note" with sub type "Sales Return" is a
    // credit note although its text holds "sale".
    if (has("credit note") || has("credit_note"))
        return QStringLiteral("credit_note");
    if (has("debit note") || has("debit_note"))
        return QStringLiteral("debit_note");
    if (has("sale") || has("invoice"))
        return QStringLiteral("sale");
    if (has("purchase"))
        return QStringLiteral("purchase");
    if (has("expense"))
        return expenseType(joined);
    if (has("journal"))
        return QStringLiteral("journal");
    if (has("receipt") || has("payment") || has("cash") || has("bank") || has("contra"))
        return QStringLiteral("cash_bank");
    // An unknown type is passed on in its own words, lowered and joined by underscores: "Stock
    // Transfer" becomes "stock_transfer". A line without a type gives "".
    return QString(type).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QCoro::Task<bool> DayBookController::deleteEntry(DayBookItem line)
{
    // Held in a local for the whole task, so the flag is released on each return below, and a
    // second delete asked meanwhile ends with false.
    const auto press = m_deleting.tryStart();
    if (!press)
        co_return false;
    const std::optional<qint64> id = voucherIdOf(line);
    if (!id) {
        ModernToast::showError(QStringLiteral("Invalid voucher ID"), nullptr);
        co_return false;
    }
    const nlohmann::ordered_json body{{"entry_id", *id}, {"type", resolveEntryType(line).toStdString()}};
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("account_entry_delete"), .body = body});
    // Three kinds of failure are told apart: the call itself failed, the server answered with an
    // HTTP error, or it answered but refused. In all three the lines stay as they are and the
    // result is false.
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error deleting Day Book entry: ") + reply.errorText());
        ModernToast::showError(QStringLiteral("Failed to delete entry: ") + reply.errorText(), nullptr);
        co_return false;
    }
    if (reply.isHttpError()) {
        ModernToast::showError(QStringLiteral("Failed to delete entry (") + QString::number(reply.statusCode()) + QLatin1Char(')'), nullptr);
        co_return false;
    }
    if (!reply.ok()) {
        ModernToast::showError(reply.hasRecord() ? reply->messageOr(QStringLiteral("Failed to delete entry")) : QStringLiteral("Failed to delete entry"), nullptr);
        co_return false;
    }
    ModernToast::showSuccess(reply->messageOr(QStringLiteral("Entry deleted successfully")), nullptr);
    const qint64 deleted = *id;
    query.rows.update([deleted](QList<DayBookItem>& rows) {
        // Both ids are compared because voucherIdOf may have taken either. An absent id equals no
        // number, so lines without ids stay.
        rows.removeIf([deleted](const DayBookItem& r) { return r.voucherId == deleted || r.id == deleted; });
    });
    // Silent, so that the list does not give way to a spinner. The fresh first page brings the
    // summary and balances without the deleted voucher.
    co_await fetchReport(true, true);
    co_return true;
}

// ---- the day book PDF ----

namespace {

// The reply's address when it is a path under our API root or an address on our own server;
// else `fallback`. The request carries the session, so no other host is asked.
QString ownAddress(const QString& reply, const QString& fallback, const QString& what)
{
    const QString given = reply.trimmed();
    if (given.isEmpty())
        return ApiConfig::serverUrl(fallback);
    // An address without "http" in front is taken as a path under our server. Its leading slashes
    // are removed, so "/day_book_pdf" and "day_book_pdf" give the same address.
    if (!given.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) {
        QString path = given;
        while (path.startsWith(QLatin1Char('/')))
            path.remove(0, 1);
        return ApiConfig::serverUrl(path);
    }
    const QUrl url(given);
    const QUrl ours(ApiConfig::serverBaseUrl());
    // An address without a port counts with its scheme's usual one, so an https address with
    // ":443" and one without it are the same server.
    const auto portOf = [](const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); };
    if (url.isValid() && url.scheme().compare(ours.scheme(), Qt::CaseInsensitive) == 0 && url.host().compare(ours.host(), Qt::CaseInsensitive) == 0 &&
        portOf(url) == portOf(ours))
        return given;
    AppLogger::w(what + QStringLiteral(" address is not on our server; asking ") + fallback);
    return ApiConfig::serverUrl(fallback);
}

} // namespace

QString DayBookController::dayBookPdfAddress() const
{
    return ownAddress(pdfUrl.peek(), QStringLiteral("day_book_pdf"), QStringLiteral("Day book PDF"));
}

QString DayBookController::dayBookPdfDownloadAddress() const
{
    return ownAddress(pdfDownloadUrl.peek(), QStringLiteral("day_book_pdf_download"), QStringLiteral("Day book PDF download"));
}

nlohmann::ordered_json DayBookController::dayBookPdfBody() const
{
    // Made an object on purpose: a plain json value starts as null, and with no filter set the
    // request would then send null instead of {}. The keys are those of the list request without
    // the page, as the PDF covers the whole selection.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (const QString s = query.searchText.peek().trimmed(); !s.isEmpty())
        body["search"] = s.toStdString();
    if (const auto d = query.startDateText())
        body["start_date"] = d->toStdString();
    if (const auto d = query.endDateText())
        body["end_date"] = d->toStdString();
    if (const QString type = selectedVoucherType.peek(); !type.isEmpty() && type != QLatin1String("All"))
        body["voucher_type"] = type.toStdString();
    return body;
}

QCoro::Task<void> DayBookController::viewDayBookPdf(std::function<void()> onClose, std::function<void(QWidget*)> onShow)
{
    const auto press = m_pdf.tryStart();
    if (!press)
        co_return;
    // A dialog just closed (the menu) holds the launcher for a moment.
    co_await ReportActionSheet::dialogsFree();
    // Shown detached, so the download below runs while the dialog is up. Back is blocked because
    // the dialog is closed from here when the download ends.
    auto* progress = new DialogCard;
    progress->setObjectName(QStringLiteral("dayBookPdfProgress"));
    progress->bodyLayout()->addWidget(new ScrollToLoadSpinner({.showText = true}), 0, Qt::AlignCenter);
    AppDialogHelper::setBackBlocked(progress);
    const QPointer<DialogCard> handle(progress);
    bx::startDetached(AppDialogHelper::getDialog(progress, false), QStringLiteral("day book PDF progress"));
    // Gone after every outcome, the owner's end included.
    auto closeProgress = qScopeGuard([handle] {
        if (handle)
            AppDialogHelper::close(handle);
    });
    const HeaderMap headers{{QStringLiteral("Accept"), QStringLiteral("application/pdf, application/json")}};
    const DownloadResult file = co_await serverDownload(
        this, {.url = dayBookPdfAddress(), .method = QStringLiteral("POST"), .body = dayBookPdfBody(), .headers = headers, .isJson = true});
    // After a normal end the dialog is closed by hand, before a toast or the viewer appears. The
    // guard is for the case where the download ends with an exception and these lines are never
    // reached.
    closeProgress.dismiss();
    if (handle)
        AppDialogHelper::close(handle);
    if (file.transportFailed()) {
        AppLogger::e(QStringLiteral("Error viewing day book PDF: ") + file.errorText());
        ModernToast::showError(QStringLiteral("Failed to load PDF: ") + file.errorText(), nullptr);
        co_return;
    }
    // An answer without bytes is a failure too, whatever its status. On the failing paths neither
    // onShow nor onClose is called.
    if (!file.ok() || file.bytes().isEmpty()) {
        AppLogger::e(QStringLiteral("Failed to load Day Book PDF: ") + QString::number(file.statusCode()));
        ModernToast::showError(QStringLiteral("Failed to load PDF (") + QString::number(file.statusCode()) + QLatin1Char(')'), nullptr);
        co_return;
    }
    CardActionHelper::handlePdfViewBytes(file.bytes(), QStringLiteral("Day Book Report"), QStringLiteral("Day Book"), std::move(onShow), std::move(onClose));
}

// ---- export and download ----

QVariantMap DayBookController::exportParameters() const
{
    QVariantMap params;
    if (const auto d = query.startDateText())
        params.insert(QStringLiteral("start_date"), *d);
    if (const auto d = query.endDateText())
        params.insert(QStringLiteral("end_date"), *d);
    if (const QString s = query.searchText.peek().trimmed(); !s.isEmpty())
        params.insert(QStringLiteral("search"), s);
    if (const QString type = selectedVoucherType.peek(); !type.isEmpty() && type != QLatin1String("All"))
        params.insert(QStringLiteral("voucher_type"), type);
    return params;
}

QCoro::Task<void> DayBookController::exportReport()
{
    // A blank address from the reply falls back to the usual endpoint. The filters travel
    // separately, through exportParameters.
    const QString given = excelUrl.peek().trimmed();
    const QString endpoint = given.isEmpty() ? QStringLiteral("day_book_export") : given;
    QWidget* context = bx::Navigation::root();
    if (context)
        ModernToast::showSuccess(QStringLiteral("Exporting Excel..."), context);
    try {
        co_await bx::ownedBy(this, ExportHelper::exportFile(endpoint, exportParameters()));
    } catch (const bx::OwnerGone&) {
        // Passed on so that the end of the controller during the export is not reported to the
        // user as a failed export.
        throw;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        AppLogger::e(QStringLiteral("Error exporting Day Book: ") + error);
        if (context)
            ModernToast::showError(QStringLiteral("Failed to export Excel: ") + error, context);
    }
}

QCoro::Task<void> DayBookController::downloadDayBookPdf()
{
    const auto press = m_download.tryStart();
    if (!press)
        co_return;
    co_await ReportActionSheet::dialogsFree();
    auto* progress = new DialogCard;
    progress->setObjectName(QStringLiteral("dayBookDownloadProgress"));
    progress->bodyLayout()->addWidget(new ScrollToLoadSpinner({.showText = true}), 0, Qt::AlignCenter);
    AppDialogHelper::setBackBlocked(progress);
    const QPointer<DialogCard> handle(progress);
    bx::startDetached(AppDialogHelper::getDialog(progress, false), QStringLiteral("day book PDF download progress"));
    auto closeProgress = qScopeGuard([handle] {
        if (handle)
            AppDialogHelper::close(handle);
    });
    const HeaderMap headers{{QStringLiteral("Accept"), QStringLiteral("application/pdf, application/json")}};
    const DownloadResult file = co_await serverDownload(
        this, {.url = dayBookPdfDownloadAddress(), .method = QStringLiteral("POST"), .body = dayBookPdfBody(), .headers = headers, .isJson = true});
    closeProgress.dismiss();
    if (handle)
        AppDialogHelper::close(handle);
    if (file.transportFailed()) {
        AppLogger::e(QStringLiteral("Error downloading day book PDF: ") + file.errorText());
        ModernToast::showError(QStringLiteral("Failed to download PDF: ") + file.errorText(), nullptr);
        co_return;
    }
    if (!file.ok() || file.bytes().isEmpty()) {
        ModernToast::showError(QStringLiteral("Failed to download PDF (") + QString::number(file.statusCode()) + QLatin1Char(')'), nullptr);
        co_return;
    }
    // The clock's milliseconds in the name keep two downloads of the same report apart.
    const QString name = QStringLiteral("Day_Book_Report_") + QString::number(bx::Clock::instance().nowMs()) + QStringLiteral(".pdf");
    try {
        // A cancelled save is no download: nothing is said.
        if (!co_await bx::ownedBy(this, PdfShareService::instance().sharePdf(file.bytes(), name)))
            co_return;
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        AppLogger::e(QStringLiteral("Error downloading day book PDF: ") + error);
        ModernToast::showError(QStringLiteral("Failed to download PDF: ") + error, nullptr);
        co_return;
    }
    ModernToast::showSuccess(QStringLiteral("PDF downloaded successfully"), nullptr);
}

void DayBookController::onInit()
{
    // Opens on today: the range is stored before the first load reads it.
    DatePresetHelper::setToday([this](QDate start, QDate end, const QString& label) {
        // The label is stored with the dates, so the preset control and the range agree from the
        // first moment.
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
