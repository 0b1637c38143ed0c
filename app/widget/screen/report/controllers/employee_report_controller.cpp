#include "app/widget/screen/report/controllers/employee_report_controller.h"

#include "app/api/server_call.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/utils/helper/employee_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"

#include <simdjson.h>

#include <cmath>
#include <exception>

namespace {

// A later visit to its page reloads a registered instance.
const bool kEmployeeReportControllerRefreshRoutes =
    ReportForceRefreshHelper::registerRoute<EmployeeReportController>(QStringLiteral("/employeeReport"), EmployeeReportController::kTag);

const QList<std::pair<QString, QString>>& types()
{
    static const QList<std::pair<QString, QString>> kTypes{{QStringLiteral("All"), QString()},
                                                           {QStringLiteral("Attendance"), QStringLiteral("attendance")},
                                                           {QStringLiteral("Work"), QStringLiteral("work")},
                                                           {QStringLiteral("Payment"), QStringLiteral("payment")},
                                                           {QStringLiteral("Commission"), QStringLiteral("commission")},
                                                           {QStringLiteral("Delivery"), QStringLiteral("delivery")}};
    return kTypes;
}

// The reply's page count, 0 when it names none or it is no whole number.
qint64 totalPagesOf(const ListEnvelope& reply)
{
    for (const bx::json::AnyValue* value : {&reply.totalPage, &reply.totalPageCamel}) {
        if (value->isNumber() && std::isfinite(value->number()) && value->number() == std::floor(value->number()))
            return qint64(value->number());
        if (!value->isEmpty() && !value->isNumber()) {
            bool ok = false;
            const qint64 read = value->text().trimmed().toLongLong(&ok);
            if (ok)
                return read;
        }
    }
    return 0;
}

// A JSON value as the id or name text of an employee: numbers without a fraction as whole numbers.
std::optional<QString> textOf(const simdjson::dom::element& value)
{
    switch (value.type()) {
    case simdjson::dom::element_type::STRING:
        return QString::fromUtf8(std::string(value.get_string().value_unsafe()));
    case simdjson::dom::element_type::INT64:
        return QString::number(value.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
        return QString::number(value.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
        return QString::number(value.get_double().value_unsafe(), 'g', 15);
    case simdjson::dom::element_type::BOOL:
        return value.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return std::nullopt; // null, lists and objects are no text
    }
}

std::optional<QString> firstOf(const simdjson::dom::object& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto found = object.at_key(key);
        if (found.error())
            continue;
        if (auto text = textOf(found.value_unsafe()))
            return text;
    }
    return std::nullopt;
}

} // namespace

EmployeeReportController::EmployeeReportController(QObject* parent) : QObject(parent), query(this, config()) {}

EmployeeReportController::~EmployeeReportController() = default;

QStringList EmployeeReportController::typeLabels()
{
    QStringList labels;
    for (const auto& [label, value] : types())
        labels.append(label);
    return labels;
}

QString EmployeeReportController::typeValueFor(const QString& label)
{
    for (const auto& [l, value] : types()) {
        if (l == label)
            return value;
    }
    return QString();
}

QString EmployeeReportController::typeLabelFor(const QString& value)
{
    for (const auto& [label, v] : types()) {
        if (!v.isEmpty() && v == value)
            return label;
    }
    return QStringLiteral("All");
}

bool EmployeeReportController::canLoad() const
{
    // Rights fail closed: an employee whose own id is unknown asks for nobody's report.
    return m_roleKnown && (!isEmployeeUser.peek() || !employeeProfileId.peek().isEmpty());
}

nlohmann::ordered_json EmployeeReportController::bodyFor(int page) const
{
    nlohmann::ordered_json body = {{"page", page}};
    if (const auto d = query.startDateText())
        body["start_date"] = d->toStdString();
    if (const auto d = query.endDateText())
        body["end_date"] = d->toStdString();
    const QString search = searchText.peek().trimmed();
    if (!search.isEmpty())
        body["search"] = search.toStdString();
    const QString employee = isEmployeeUser.peek() ? employeeProfileId.peek() : selectedEmployeeId.peek();
    if (!employee.isEmpty())
        body["employee_id"] = employee.toStdString();
    const QString type = selectedType.peek().trimmed();
    if (!type.isEmpty())
        body["type"] = type.toStdString();
    return body;
}

ListQuery<EmployeeReportData>::Config EmployeeReportController::config()
{
    using Query = ListQuery<EmployeeReportData>;
    return {.endpoint = [] { return QStringLiteral("employee_report"); },
            .body = [this](const Query&, int page) { return bodyFor(page); },
            .rows = [](const simdjson::dom::element& reply) { return EmployeeReportEntity::fromJson(reply).data.value_or(QList<EmployeeReportData>()); },
            .hasMore =
                [](const ListEnvelope& reply, int page, qsizetype count) {
                    if (count == 0)
                        return false;
                    const qint64 total = totalPagesOf(reply);
                    return total <= 0 ? count >= kPageSize : page < total;
                },
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOne),
            .enabled = [this] { return canLoad(); },
            .afterLoad =
                [this] {
                    // An empty further page: the last page with rows is the current one again.
                    if (m_emptyFurtherPage && currentPage.peek() >= 2)
                        currentPage.set(currentPage.peek() - 1);
                    m_emptyFurtherPage = false;
                },
            .clearAlwaysReloads = true,
            .errorText = QStringLiteral("Error fetching Employee Report: "),
            .oneAtATime = true,
            .onReply =
                [this](const simdjson::dom::element& reply, bool further) {
                    const EmployeeReportEntity record = EmployeeReportEntity::fromJson(reply);
                    if (record.status.value_or(0) != 1)
                        return;
                    if (further) {
                        m_emptyFurtherPage = !record.data || record.data->isEmpty();
                        return;
                    }
                    // A first page without a summary keeps the last one.
                    if (record.summary)
                        summary.set(record.summary);
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::e(QStringLiteral("Employee Report API error status: ") + QString::number(failure.statusCode));
                    if (failure.kind != ListFailure::Kind::Refused)
                        return;
                    if (!failure.further)
                        rows.set({});
                    hasMore.set(false);
                }};
}

void EmployeeReportController::onInit()
{
    bx::startDetached(_checkEmployeeRoleAndInit(), QStringLiteral("employee report start-up"));
}

QCoro::Task<void> EmployeeReportController::_checkEmployeeRoleAndInit()
{
    try {
        const bool employee = co_await bx::ownedBy(this, EmployeeHelper::isEmployeeUser());
        isEmployeeUser.set(employee);
        if (employee) {
            const std::optional<QString> own = co_await bx::ownedBy(this, EmployeeHelper::getEmployeeProfileId());
            if (own && !own->isEmpty()) {
                employeeProfileId.set(*own);
                selectedEmployeeId.set(*own);
            }
            m_roleKnown = true;
        } else {
            m_roleKnown = true;
            co_await fetchEmployeeDropdownList();
        }
        co_await fetchReport(true);
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error during EmployeeReportController init: ") + QString::fromUtf8(e.what()));
    }
    isInitialized = true;
}

QCoro::Task<void> EmployeeReportController::fetchReport(bool forceRefresh, bool loadMore)
{
    if (loadMore)
        return query.loadMore();
    if (forceRefresh && !isLoading.peek()) {
        currentPage.set(1);
        hasMore.set(true);
    }
    return query.reload();
}

QCoro::Task<void> EmployeeReportController::fetchEmployeeDropdownList()
{
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = QStringLiteral("attendance_employee_list")});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching employee dropdown list: ") + reply.errorText());
        co_return;
    }
    if (!reply.ok() || !reply->status.isNumber() || reply->status.number() != 1)
        co_return;
    try {
        simdjson::dom::parser parser;
        const QByteArray& bytes = reply.bodyBytes();
        const simdjson::dom::element root = parser.parse(bytes.constData(), size_t(bytes.size())).value();
        const auto data = root["data"];
        if (data.error() || !data.value_unsafe().is_array())
            co_return;
        QList<QVariantMap> list{{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), kAllEmployees}}};
        const simdjson::dom::array items = data.value_unsafe().get_array().value_unsafe();
        for (const simdjson::dom::element item : items) {
            if (!item.is_object())
                continue;
            const simdjson::dom::object object = item.get_object().value_unsafe();
            const QString id = firstOf(object, {"id", "user_id", "employee_id"}).value_or(QString());
            if (id.isEmpty())
                continue;
            list.append({{QStringLiteral("id"), id}, {QStringLiteral("name"), firstOf(object, {"name", "username", "employee_name"}).value_or(QStringLiteral("Employee"))}});
        }
        employeeDropdownList.set(std::move(list));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error fetching employee dropdown list: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> EmployeeReportController::loadMore()
{
    return query.loadMore();
}

void EmployeeReportController::onSearchChanged(const QString& text)
{
    bx::startDetached(query.searchNow(text), QStringLiteral("employee report search"));
}

void EmployeeReportController::setPreset(const QString& label)
{
    if (label == DatePresets::customRange || !DatePresets::labels().contains(label))
        return;
    bx::startDetached(query.setPreset(label), QStringLiteral("employee report preset"));
}

void EmployeeReportController::setPresetToday() { setPreset(DatePresets::today); }
void EmployeeReportController::setPresetYesterday() { setPreset(DatePresets::yesterday); }
void EmployeeReportController::setPresetLast7Days() { setPreset(DatePresets::last7Days); }
void EmployeeReportController::setPresetLast30Days() { setPreset(DatePresets::last30Days); }
void EmployeeReportController::setPresetThisMonth() { setPreset(DatePresets::thisMonth); }
void EmployeeReportController::setPresetLastMonth() { setPreset(DatePresets::lastMonth); }

void EmployeeReportController::setCustomRange(QDate start, QDate end)
{
    bx::startDetached(query.setRange(start, end), QStringLiteral("employee report range"));
}

void EmployeeReportController::clearDateFilter()
{
    bx::startDetached(query.clearRange(), QStringLiteral("employee report range cleared"));
}

void EmployeeReportController::clearFilters()
{
    searchText.set(QString());
    if (!isEmployeeUser.peek()) {
        selectedEmployeeId.set(QString());
        selectedEmployeeNames.set({});
    }
    selectedType.set(QString());
    selectedTypeLabels.set({QStringLiteral("All")});
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    selectedPresetLabel.set(QString());
    bx::startDetached(fetchReport(true), QStringLiteral("employee report filters cleared"));
}

QCoro::Task<void> EmployeeReportController::refreshReport()
{
    return fetchReport(true);
}

QCoro::Task<void> EmployeeReportController::forceRefreshOnOpen()
{
    // Before the start-up load has ended, opening the page must not load twice.
    if (!isInitialized)
        return bx::finishedTask();
    return fetchReport(true);
}
