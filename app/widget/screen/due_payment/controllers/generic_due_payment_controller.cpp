/*
 * Holds the state behind the due-payment screen: rows and paging flags mirrored from
 * CustomListController, a date range, the fields of one payment form and the export of the list.
 * onInit copies the shared values and sets up workers that pass on later changes. Loading asks the
 * shared list for page 1, copies its rows here and then runs a success callback. Date changes go
 * through storeRange or clearDateFilter, which both force a reload, and loading, paging and export
 * read the same stored dates. Waits on the shared list go through bx::ownedBy, and bx::OwnerGone
 * is passed on so that nothing touches a destroyed controller.
 */
#include "app/widget/screen/due_payment/controllers/generic_due_payment_controller.h"

#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QUrl>

namespace {

// Pads with a zero to two digits: 5 gives "05" and 12 stays "12". A longer number is not cut.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// An unset date stays nullopt rather than becoming empty text, so callers can test for a filter
// with a plain `if`.
std::optional<QString> dateText(const std::optional<QDate>& date)
{
    return date ? std::optional<QString>(DatePresetHelper::formatDate(*date)) : std::nullopt;
}

// "/duepaymentlist" chosen again in the desktop menu reloads the page's tagged controller.
const bool kDueRoute = ReportForceRefreshHelper::registerRoute<DuePaymentController>(QStringLiteral("/duepaymentlist"), DuePaymentController::kListTag);

} // namespace

// The text controllers take this object as their parent, while the date, the account and the busy
// flag are shared pointers that a card can hold on to for longer.
template <class T>
GenericDuePaymentController<T>::GenericDuePaymentController(DuePaymentCallbacks callbacks, QObject* parent)
    : QObject(parent),
      amountController(new TextEditingController(this)),
      discountController(new TextEditingController(this)),
      noteController(new TextEditingController(this)),
      m_callbacks(std::move(callbacks))
{
    (void)kDueRoute;
}

template <class T>
GenericDuePaymentController<T>::~GenericDuePaymentController() = default;

template <class T>
void GenericDuePaymentController<T>::onInit()
{
    // The mirrors start from the present values of the shared list; the workers below carry later
    // changes over.
    auto* lists = bx::screenController<CustomListController>();
    m_lists = lists;
    isLoadingMore.set(lists->isDuePaymentLoadingMore.peek());
    hasMore.set(lists->duePaymentHasMore.peek());
    currentPage.set(lists->duePaymentPage.peek());
    // The mirrors follow the shared list for this controller's life.
    bx::ever(lists->isDuePaymentLoadingMore, [this](bool v) { isLoadingMore.set(v); }, this);
    bx::ever(lists->duePaymentHasMore, [this](bool v) { hasMore.set(v); }, this);
    bx::ever(lists->duePaymentPage, [this](int v) { currentPage.set(v); }, this);
    // A change of the shared rows replaces the rows here too, whoever asked for the load.
    bx::ever(lists->duePaymentList, [this](const QList<T>& rows) { duePaymentList.set(rows); }, this);
    _loadDataFromCustomListControllerIfAvailable();
}

template <class T>
void GenericDuePaymentController<T>::_loadDataFromCustomListControllerIfAvailable()
{
    auto* lists = bx::findOrNull<CustomListController>();
    // A shared list that has finished loading is taken as it is, even when it holds no rows, so
    // opening the page then costs no request.
    if (lists && lists->isDuePaymentLoaded.peek()) {
        duePaymentList.set(lists->duePaymentList.peek());
        return;
    }
    // The first load is silent, so isLoading stays down. The empty Load has no filter and no
    // force, so rows the shared list already holds are used without a request.
    if (duePaymentList.peek().isEmpty())
        bx::startDetached(_fetchDuePaymentListFromCustomListController(true, {}), QStringLiteral("due payment list"));
}

template <class T>
std::optional<QString> GenericDuePaymentController<T>::startDateText() const
{
    return dateText(startDate.peek());
}

template <class T>
std::optional<QString> GenericDuePaymentController<T>::endDateText() const
{
    return dateText(endDate.peek());
}

template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::fetchDuePaymentList(DuePaymentFetch args)
{
    const std::optional<QString> start = startDateText();
    const std::optional<QString> end = endDateText();
    // With no filter, no query and no force, the rows already here are enough, and no callback
    // runs. A query that is present but empty still counts as a query and gets past this test, so
    // an empty search text does reload the list.
    if (!args.forceRefresh && !args.query && !start && !end && !duePaymentList.peek().isEmpty())
        co_return;
    co_await _fetchDuePaymentListFromCustomListController(
        args.silent, {.query = args.query, .startDate = start, .endDate = end, .forceRefresh = args.forceRefresh, .notifySuccessRefresh = args.notifySuccessRefresh});
}

// Runs one of the two success callbacks, not both: onRefreshSuccess when the caller asked for a
// notice, otherwise onLoadSuccess. A callback that is not set is skipped.
template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::afterLoad(bool notify)
{
    const auto& callback = notify ? m_callbacks.onRefreshSuccess : m_callbacks.onLoadSuccess;
    if (callback)
        co_await bx::ownedBy(this, callback());
}

// Brings the rows over from the shared list and then runs the success callback. A std::exception,
// also one thrown by that callback, is logged and given to onError instead of being thrown on, so
// a waiting caller sees a normal return. bx::OwnerGone does go on to the caller.
template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::_fetchDuePaymentListFromCustomListController(bool silent, Load load)
{
    // Comes down however the load ends; a silent load never raised it.
    struct Lowered {
        bx::Rx<bool>* flag;
        ~Lowered()
        {
            if (flag)
                flag->set(false);
        }
    } lowered{silent ? nullptr : &isLoading};
    try {
        auto* lists = bx::screenController<CustomListController>();
        m_lists = lists;
        // Here the rows of the shared list decide, whereas fetchDuePaymentList looked at this
        // controller's own rows. Taking them over still counts as a load and runs the callback.
        if (!load.forceRefresh && !load.query && !load.startDate && !load.endDate && !lists->duePaymentList.peek().isEmpty()) {
            duePaymentList.set(lists->duePaymentList.peek());
            co_await afterLoad(load.notifySuccessRefresh);
            co_return;
        }
        if (!silent)
            isLoading.set(true);
        // The shared list owns the request; this controller may go while it runs.
        co_await bx::ownedBy(this, lists->fetchDuePaymentList(load.endDate, 1, load.query, load.forceRefresh, load.startDate));
        // Copied here as well as by the worker, so the rows are in place before the success
        // callback runs.
        duePaymentList.set(lists->duePaymentList.peek());
        co_await afterLoad(load.notifySuccessRefresh);
    } catch (const bx::OwnerGone&) {
        // isLoading is a member of the controller that has just gone, so the guard must not write
        // to it while the exception unwinds.
        lowered.flag = nullptr;
        throw;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        AppLogger::e(QStringLiteral("Error fetching Due Payment List: ") + error);
        if (m_callbacks.onError)
            m_callbacks.onError(error);
    }
}

template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::loadMore(std::optional<QString> query)
{
    // An empty search text means no search and is sent as an absent one.
    if (query && query->isEmpty())
        query.reset();
    auto* lists = bx::screenController<CustomListController>();
    // The end date goes first and the start date last. All three arguments have the same type, so
    // swapping them would compile and quietly filter the wrong way. The dates are sent so that the
    // next page belongs to the same range as the first.
    co_await bx::ownedBy(this, lists->loadMoreDuePaymentList(endDateText(), query, startDateText()));
}

template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::applyDateFilter()
{
    co_await fetchDuePaymentList({.forceRefresh = true});
}

template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::clearDateFilter()
{
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    selectedDateFilter.set(QString());
    // The force is needed: with both dates gone and rows still here, fetchDuePaymentList would
    // return early and leave the filtered rows standing.
    co_await fetchDuePaymentList({.forceRefresh = true});
}

// The presets and the custom range end here. The dates are stored before the reload starts,
// because the reload reads them back from startDate and endDate.
template <class T>
void GenericDuePaymentController<T>::storeRange(QDate start, QDate end, const QString& label)
{
    startDate.set(start);
    endDate.set(end);
    selectedDateFilter.set(label);
    bx::startDetached(applyDateFilter(), QStringLiteral("due payment date filter"));
}

// Each use defines one preset method: the DatePresetHelper function works out the dates and the
// label, and storeRange keeps them and reloads.
#define BX_DUE_PRESET(Method, Helper)                                                                                          \
    template <class T>                                                                                                         \
    void GenericDuePaymentController<T>::Method()                                                                              \
    {                                                                                                                          \
        DatePresetHelper::Helper([this](QDate s, QDate e, const QString& label) { storeRange(s, e, label); });                 \
    }
BX_DUE_PRESET(setPresetToday, setToday)
BX_DUE_PRESET(setPresetYesterday, setYesterday)
BX_DUE_PRESET(setPresetLast7Days, setLast7Days)
BX_DUE_PRESET(setPresetLast30Days, setLast30Days)
BX_DUE_PRESET(setPresetThisMonth, setThisMonth)
BX_DUE_PRESET(setPresetLastMonth, setLastMonth)
#undef BX_DUE_PRESET

template <class T>
void GenericDuePaymentController<T>::setCustomRange(QDate start, QDate end)
{
    // Goes through the helper too, so the label comes from the same place as those of the presets.
    DatePresetHelper::setCustomRange(start, end, [this](QDate s, QDate e, const QString& label) { storeRange(s, e, label); });
}

// Opens or closes the payment form of one row. Opening replaces the entire map, so the form of
// another row closes with it: from {A: true}, toggling B leaves {B: true}. An id that is not in
// the map counts as closed.
template <class T>
void GenericDuePaymentController<T>::toggleFormVisibility(const QString& id)
{
    const bool open = formVisibility.peek().value(id, false);
    if (!open) {
        // One reading of the clock serves both the date and its text, so the two cannot differ by
        // a minute.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs());
        formVisibility.set(QMap<QString, bool>{{id, true}});
        paymentDate->set(now);
        paymentDateText->set(_formatPaymentDateForApi(now));
        amountController->clear();
        selectedPaymentAccount->set(QString());
        selectedPaymentAccountId->set(std::nullopt);
        return;
    }
    formVisibility.update([&id](QMap<QString, bool>& map) { map[id] = false; });
    resetPaymentForm();
}

// Reads with value() instead of peek(), so an observer that calls this runs again when a form
// opens or closes.
template <class T>
bool GenericDuePaymentController<T>::isFormVisible(const QString& id) const
{
    return formVisibility.value().value(id, false);
}

// Empties the fields but leaves formVisibility and isSubmitting as they are. The date becomes
// unset, not today; the next opening fills it in.
template <class T>
void GenericDuePaymentController<T>::resetPaymentForm()
{
    selectedPaymentAccount->set(QString());
    selectedPaymentAccountId->set(std::nullopt);
    amountController->clear();
    discountController->clear();
    noteController->clear();
    paymentDateText->set(QString());
    paymentDate->set(std::nullopt);
}

template <class T>
QString GenericDuePaymentController<T>::_formatPaymentDateForApi(const QDateTime& at)
{
    const QDate d = at.date();
    const int hour = at.time().hour();
    // Midnight and noon leave a remainder of 0 and are written as 12: hour 0 gives "12" with AM,
    // hour 12 gives "12" with PM, and hour 14 gives "02" with PM.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return two(d.day()) + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + QString::number(d.year()) + QLatin1Char(' ') + two(hour12) +
           QLatin1Char(':') + two(at.time().minute()) + (hour < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

template <class T>
QList<std::pair<QString, QString>> GenericDuePaymentController<T>::exportParameters(const QString& format) const
{
    // Each filter only when set; the format always.
    QList<std::pair<QString, QString>> params;
    if (const auto start = startDateText())
        params.append({QStringLiteral("start_date"), *start});
    if (const auto end = endDateText())
        params.append({QStringLiteral("end_date"), *end});
    if (!searchQuery.peek().isEmpty())
        params.append({QStringLiteral("search"), searchQuery.peek()});
    params.append({QStringLiteral("format"), format});
    return params;
}

template <class T>
QString GenericDuePaymentController<T>::exportAddress(const QString& format) const
{
    // The parameters go into the address itself: a map would sort them by name.
    QStringList query;
    // Names and values are both percent-encoded, so a search for "a&b" is sent as search=a%26b and
    // does not start a new parameter. The encoded bytes are plain ASCII, so fromLatin1 loses
    // nothing.
    for (const auto& [name, value] : exportParameters(format))
        query << QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return kExportEndpoint + QLatin1Char('?') + query.join(QLatin1Char('&'));
}

// The action is looked at before the format: "print" and "whatsapp" take their own way whatever
// the format says. With another action, "pdf" opens the viewer and other formats are saved as a
// file.
template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::exportDuePayments(QString format, QString action)
{
    const QString address = exportAddress(format);
    try {
        if (action == QLatin1String("print")) {
            const QString url = co_await ExportHelper::getExportUrl(address);
            co_await bx::ownedBy(this, CardActionHelper::printPdfFromUrl(url));
        } else if (action == QLatin1String("whatsapp")) {
            PdfRecord record{.pdfUrl = co_await ExportHelper::getExportUrl(address), .status = QStringLiteral("delivered")};
            record.title = QStringLiteral("Due Payment Report");
            co_await bx::ownedBy(this, CardActionHelper::handlePdfShareWhatsApp(record));
        } else if (format == QLatin1String("pdf")) {
            const QString url = co_await ExportHelper::getExportUrl(address);
            co_await bx::ownedBy(this, CardActionHelper::handlePdfViewSimple(url, QStringLiteral("Due Payment Report"), std::nullopt,
                                                                             QStringLiteral("Due Payments")));
        } else {
            // Fetched inside with the session as a header, never opened in a browser. The format
            // (already in the address) names the saved file's kind.
            co_await bx::ownedBy(this, ExportHelper::exportFile(address, {{QStringLiteral("format"), format}}));
        }
    } catch (const bx::OwnerGone&) {
        // m_callbacks belongs to the controller, so once that is gone no error can be reported
        // through it.
        throw;
    } catch (const std::exception& e) {
        const QString error = QString::fromUtf8(e.what());
        AppLogger::e(QStringLiteral("Error during export: ") + error);
        if (m_callbacks.onError)
            m_callbacks.onError(error);
        // The controller knows no widget, so the message goes out with a null context.
        if (m_callbacks.onErrorMessage)
            m_callbacks.onErrorMessage(QStringLiteral("Could not open export: ") + error, nullptr);
    }
}

template <class T>
QCoro::Task<void> GenericDuePaymentController<T>::forceRefreshOnOpen()
{
    // The mirrors go back to their first-page values before the forced load; later changes in the
    // shared list reach them through the workers of onInit.
    currentPage.set(1);
    hasMore.set(true);
    co_await fetchDuePaymentList({.forceRefresh = true});
}

// The bodies are in this file and not in the header, so another row type needs its own
// instantiation line here.
template class GenericDuePaymentController<DueRow>;
