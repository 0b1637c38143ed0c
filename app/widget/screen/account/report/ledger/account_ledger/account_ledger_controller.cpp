/*
 * Loads the account ledger page by page, with its four totals, and runs the page's actions:
 * editing an account, showing a statement or the whole ledger as PDF, and exporting to Excel. One
 * ordered list of filters feeds the list request, the PDF request and the export, so all three
 * cover the same selection. Filter and preset methods first store their values and then reload
 * from page 1, since the request body is put together from the stored values. Actions that wait on
 * the network are coroutines and take their arguments by value.
 */
#include "app/widget/screen/account/report/ledger/account_ledger/account_ledger_controller.h"

#include "app/api/api_config.h"
#include "app/api/server_download.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/actions/export_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/account/report/ledger/ledger_common.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <simdjson.h>

namespace {

const bool kAccountLedgerRoutes = ReportForceRefreshHelper::registerRoute<AccountLedgerController>(QStringLiteral("/accountLedger"));

// The filter keys in the order every call sends them.
QList<std::pair<const char*, QString>> filterPairs(const AccountLedgerController& c)
{
    // An unset date becomes an empty text, which both filter builders below skip; the key is then
    // left out of the request instead of being sent blank.
    const auto date = [](const std::optional<QDate>& d) { return d ? DatePresetHelper::formatDate(*d) : QString(); };
    return {{"search", c.searchText.peek()},
            {"group_id", c.groupId.peek()},
            {"start_date", date(c.startDate.peek())},
            {"end_date", date(c.endDate.peek())},
            {"city", c.city.peek()},
            {"state", c.state.peek()},
            {"country", c.country.peek()}};
}

} // namespace

// config() runs before this class's own fields are constructed, so it may only capture `this` for
// later. The four text controllers have this object as parent and are deleted with it.
AccountLedgerController::AccountLedgerController(QObject* parent)
    : QObject(parent), ReportQuery<AccountLedgerData>(this, config()), cityController(new TextEditingController(this)),
      stateController(new TextEditingController(this)), countryController(new TextEditingController(this)),
      groupNameController(new TextEditingController(this))
{
}

ListQuery<AccountLedgerData>::Config AccountLedgerController::config()
{
    using Query = ListQuery<AccountLedgerData>;
    // Every value of this body is a text, the page too.
    return {.endpoint = [] { return QStringLiteral("account_ledger_report"); },
            .body =
                [this](const Query&, int page) {
                    nlohmann::ordered_json body = {{"page", std::to_string(page)}};
                    // The filters are copied in after the page number, and the ordered JSON keeps
                    // that order. None of the filter keys is "page", so the page number cannot be
                    // overwritten.
                    const nlohmann::ordered_json filters = filterBody();
                    for (const auto& [key, value] : filters.items())
                        body[key] = value;
                    return body;
                },
            .rows =
                [](const simdjson::dom::element& reply) {
                    return AccountLedgerReportEntity::fromJson(reply).data.value_or(QList<AccountLedgerData>());
                },
            // A next page that repeats an account lists it once; rows without an id all stay.
            .id = [](const AccountLedgerData& row) { return row.id; },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorText = QStringLiteral("Error fetching account ledger report: "),
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    // Stricter than `accepts` above: a reply may be accepted for its rows and
                    // still leave the export address and the totals untouched.
                    if (!bx::json::statusHolds(reply, bx::json::SuccessRule::NumberOne))
                        return;
                    const AccountLedgerReportEntity record = AccountLedgerReportEntity::fromJson(reply);
                    // Taken from every page's reply, further ones included, while the totals below
                    // come from the first page only. A reply without an address clears the earlier
                    // one, and the export then uses its default endpoint.
                    excelUrl.set(record.excelUrl.value_or(QString()));
                    if (further)
                        return;
                    totalOpening.set(report_detail::amountOrZero(record.totalOpening));
                    totalDebit.set(report_detail::amountOrZero(record.totalDebit));
                    totalCredit.set(report_detail::amountOrZero(record.totalCredit));
                    totalClosing.set(report_detail::amountOrZero(record.totalClosing));
                },
            // A failure keeps the rows and totals shown and ends the paging.
            .onFailure = [this](const ListFailure&) { query.hasMore.set(false); }};
}

nlohmann::ordered_json AccountLedgerController::filterBody() const
{
    // Starts as an explicit object: a default JSON value is null, and with no filter set the PDF
    // request would send null instead of {}.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& [key, value] : filterPairs(*this)) {
        if (!value.isEmpty())
            body[key] = value.toStdString();
    }
    return body;
}

// The same filters as filterBody, but as a map of Qt values for the export helper. A QVariantMap
// sorts by key, so the order of the list is not kept here.
QVariantMap AccountLedgerController::filterParameters() const
{
    QVariantMap out;
    for (const auto& [key, value] : filterPairs(*this)) {
        if (!value.isEmpty())
            out.insert(QString::fromLatin1(key), value);
    }
    return out;
}

int AccountLedgerController::currentPage() const
{
    const int shown = query.page.peek();
    // Gives the page that would be loaded next, or the last one when nothing follows. With page 2
    // loaded and more to come it is 3; with page 2 as the last it is 2; with no rows yet it stays
    // at the stored page.
    return query.hasMore.peek() && !query.rows.peek().isEmpty() ? shown + 1 : shown;
}

QCoro::Task<void> AccountLedgerController::fetchLedgerReport(bool reset)
{
    if (!reset)
        return query.loadMore();
    // Put back before the reload starts: a failed call leaves hasMore false, and currentPage()
    // reads both values.
    query.page.set(1);
    query.hasMore.set(true);
    return query.reload();
}

QCoro::Task<void> AccountLedgerController::forceRefreshOnOpen()
{
    return fetchLedgerReport(true);
}

QCoro::Task<void> AccountLedgerController::useRange(QString label)
{
    // A label without a known range changes nothing and loads nothing. Otherwise both dates and
    // the label are stored before the fetch, so that the request carries the new range.
    const auto range = ledger_presets::rangeFor(label, DatePresetHelper::currentDate());
    if (!range)
        return bx::finishedTask();
    query.startDate.set(range->first);
    query.endDate.set(range->second);
    query.preset.set(label);
    return fetchLedgerReport(true);
}

QCoro::Task<void> AccountLedgerController::setPresetToday() { return useRange(DatePresets::today); }
QCoro::Task<void> AccountLedgerController::setPresetYesterday() { return useRange(DatePresets::yesterday); }
QCoro::Task<void> AccountLedgerController::setPresetLast7Days() { return useRange(DatePresets::last7Days); }
QCoro::Task<void> AccountLedgerController::setPresetLast30Days() { return useRange(DatePresets::last30Days); }
QCoro::Task<void> AccountLedgerController::setPresetThisMonth() { return useRange(DatePresets::thisMonth); }
QCoro::Task<void> AccountLedgerController::setPresetLastMonth() { return useRange(DatePresets::lastMonth); }
QCoro::Task<void> AccountLedgerController::setPreset(QString label) { return useRange(std::move(label)); }

// All five parameters are texts in the order city, country, group, name, state, so two swapped
// arguments would still compile. Only the group's id is sent with the request; its name is not
// among the filter pairs. Dates and search text stay as they are.
QCoro::Task<void> AccountLedgerController::applyFilters(QString cityText, QString countryText, QString group, QString name, QString stateText)
{
    city.set(cityText.trimmed());
    country.set(countryText.trimmed());
    groupId.set(group.trimmed());
    groupName.set(name.trimmed());
    state.set(stateText.trimmed());
    return fetchLedgerReport(true);
}

QCoro::Task<void> AccountLedgerController::clearFilters()
{
    for (bx::Rx<QString>* field : {&city, &country, &groupId, &groupName, &state})
        field->set(QString());
    // The text fields hold their own copy of what was typed, so they are emptied along with the
    // stored values; otherwise the form would show filters that no longer apply. The search text
    // is not touched and still narrows the reload.
    for (TextEditingController* field : {cityController, stateController, countryController, groupNameController})
        field->clear();
    query.startDate.set(std::nullopt);
    query.endDate.set(std::nullopt);
    query.preset.set(QString());
    return fetchLedgerReport(true);
}

QCoro::Task<void> AccountLedgerController::editAccount(qint64 accountId)
{
    auto* customers = bx::screenController<GenericCustomerController>();
    // The customer controller is not owned here and may be deleted while the fetch is awaited, so
    // it is read afterwards only through this guarded pointer.
    const QPointer<GenericCustomerController> held(customers);
    LedgerProgressDialog progress(QStringLiteral("accountEditProgress"));
    const bool found = co_await bx::ownedBy(this, customers->fetchcustomerListDetail(QString::number(accountId), false, true));
    // Closed before the result is looked at, so the progress dialog covers neither the error
    // message nor the form.
    progress.close();
    const std::optional<CustomerListData> customer = held ? held->selectedCustomer.peek() : std::nullopt;
    // Both are checked: the fetch may report success while the controller is gone or has no
    // customer selected.
    if (!found || !customer) {
        ModernToast::showError(QStringLiteral("Failed to fetch account details"), nullptr, {.title = QStringLiteral("Error")});
        co_return;
    }
    // The form reads the account master from the customer's record as its JSON writes it.
    const QVariant saved = co_await bx::ownedBy(this, AppNavigation::toNamed(QStringLiteral("/accountEdit"),
                                                                             QVariantMap{{QStringLiteral("customer"), QVariant::fromValue(*customer)},
                                                                                         {QStringLiteral("isCashBankEntry"), false}}));
    // Only a result that reads as true reloads the ledger; an invalid or false one leaves the list
    // alone. The reload is started detached, so this task ends without waiting for it.
    if (saved.toBool())
        bx::startDetached(fetchLedgerReport(true), QStringLiteral("account ledger after an edit"));
}

// The row and both callbacks are taken by value because they have to outlive the first suspension;
// a reference to the caller's row could dangle by then.
QCoro::Task<void> AccountLedgerController::viewAccountStatementPdf(AccountLedgerData row, std::function<void()> onClose,
                                                                    std::function<void(QWidget*)> onForm)
{
    const QString url = row.pdfUrl.value_or(QString());
    if (url.isEmpty()) {
        ModernToast::showError(QStringLiteral("Statement PDF not available"), nullptr);
        co_return;
    }
    const QString title = row.accountName.value_or(QStringLiteral("Account")) + QStringLiteral(" Statement");
    // Without a download address of its own, the statement is downloaded from the address it is
    // viewed at.
    const QString download = row.pdfDownloadUrl.value_or(url);
    co_await bx::ownedBy(this, CardActionHelper::handlePdfViewSimple(url, title, download, QString::fromLatin1(kParentTitle), std::move(onForm),
                                                                    std::move(onClose)));
}

QCoro::Task<void> AccountLedgerController::viewAccountLedgerPdf(std::function<void()> onClose, std::function<void(QWidget*)> onForm)
{
    LedgerProgressDialog progress(QStringLiteral("accountLedgerPdfProgress"));
    const HeaderMap headers{{QStringLiteral("Accept"), QStringLiteral("application/pdf, application/json")}};
    // The body holds the filters without a page number, so the request is for the whole selection,
    // not for the page being shown.
    const DownloadResult file = co_await serverDownload(this, {.url = ApiConfig::serverUrl(QStringLiteral("account_ledger_pdf")),
                                                               .method = QStringLiteral("POST"),
                                                               .body = filterBody(),
                                                               .headers = headers,
                                                               .isJson = true});
    progress.close();
    // Tested before the status, because a request that failed in transport has an error text to
    // show and no meaningful HTTP status.
    if (file.transportFailed()) {
        AppLogger::e(QStringLiteral("Error viewing account ledger PDF: ") + file.errorText());
        ModernToast::showError(QStringLiteral("Failed to load PDF: ") + file.errorText(), nullptr);
        co_return;
    }
    // An empty body counts as a failure even with a good status, so the viewer never opens on zero
    // bytes.
    if (!file.ok() || file.bytes().isEmpty()) {
        AppLogger::e(QStringLiteral("Failed to load Account Ledger PDF: ") + QString::number(file.statusCode()));
        ModernToast::showError(QStringLiteral("Failed to load PDF (") + QString::number(file.statusCode()) + QLatin1Char(')'), nullptr);
        co_return;
    }
    CardActionHelper::handlePdfViewBytes(file.bytes(), QStringLiteral("Account Ledger Statement"), QString::fromLatin1(kParentTitle), std::move(onForm),
                                         std::move(onClose));
}

QCoro::Task<void> AccountLedgerController::exportAccountLedgerExcel()
{
    // Filters and address are read before the first wait, so a filter changed during the export
    // does not affect it. The filters are passed along with either endpoint.
    const QVariantMap parameters = filterParameters();
    const QString given = excelUrl.peek();
    const QString endpoint = given.isEmpty() ? QStringLiteral("account_ledger_export") : given;
    ModernToast::showSuccess(QStringLiteral("Exporting Excel..."), nullptr);
    // The helper reports its own failures and never throws.
    co_await bx::ownedBy(this, ExportHelper::exportFile(endpoint, parameters));
}

void AccountLedgerController::onInit()
{
    bx::startDetached(fetchLedgerReport(true), QStringLiteral("account ledger"));
}

void AccountLedgerController::onClose()
{
    // Replies on their way are dropped; the rows stay for the page that is closing.
    query.dropPending();
}
