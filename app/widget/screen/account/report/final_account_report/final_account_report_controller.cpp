/*
 * Asks the server for one statement and splits the reply into a left and a right list that a page
 * can observe. A load goes through the inherited list query, which is used for its filters,
 * request and error handling while its own list stays empty. An accepted reply is stored first,
 * and both sides are then derived from it by report type. The zero-balance filter, the group keys
 * and the set of open keys work on those derived lists, so a view must use the same filtered order
 * as the code here.
 */
#include "app/widget/screen/account/report/final_account_report/final_account_report_controller.h"

#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
#include "app/core/round2.h"
#include "platform/state/async.h"

#include <simdjson.h>

#include <algorithm>

namespace {

// The bool exists so that its initialiser runs during static initialisation and registers a
// force-refresh route for each type. The value itself is not read.
const bool kFinalAccountRoutes = [] {
    for (FinalAccountReportType type : finalAccountReportTypes())
        ReportForceRefreshHelper::registerRoute<FinalAccountReportController>(finalAccountReportRoute(type), finalAccountReportEndpoint(type));
    return true;
}();

} // namespace

// Bases are initialised before members, so config() runs while reportType, groupId and the other
// members do not exist yet. It may capture this, but must not read a member directly.
FinalAccountReportController::FinalAccountReportController(FinalAccountReportType type, QObject* parent)
    : QObject(parent), ReportQuery<FinalAccountGroup>(this, config()), reportType(type)
{
}

ListQuery<FinalAccountGroup>::Config FinalAccountReportController::config()
{
    using Query = ListQuery<FinalAccountGroup>;
    // The lambdas read the report type when they run, after construction.
    return {.endpoint = [this] { return endpoint(); },
            .body =
                [this](const Query& q, int) {
                    // The whole statement at once: no page.
                    nlohmann::ordered_json body = nlohmann::ordered_json::object();
                    if (const auto d = q.startDateText())
                        body["start_date"] = d->toStdString();
                    if (const auto d = q.endDateText())
                        body["end_date"] = d->toStdString();
                    // Three forms count as no group: no value, JSON null and a value with empty
                    // text. Otherwise the JSON goes out as held, so 17 stays a number and "17"
                    // stays a text.
                    if (const bx::json::AnyValue& id = groupId.peek(); !id.isEmpty() && !id.json().is_null() && !id.text().isEmpty())
                        body["group_id"] = id.json();
                    if (const auto s = q.searchOrNone())
                        body["search"] = s->toStdString();
                    return body;
                },
            // The groups are read beside the reply; the list itself stays empty.
            .rows = [](const simdjson::dom::element&) { return QList<FinalAccountGroup>(); },
            .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
            // A refused reply is a failed load like an HTTP error: the report shown stays.
            .accepts = acceptsStatus(bx::json::SuccessRule::NumberOrTextOne),
            .errorTextNow = [this] { return QStringLiteral("Error fetching ") + title() + QStringLiteral(": "); },
            .onReply =
                [this](const simdjson::dom::element& reply, bool) {
                    FinalAccountReportEntity record = FinalAccountReportEntity::fromJson(reply);
                    // The status is optional, and an absent one compares unequal to 1, so it is
                    // refused too. Returning here leaves the previous report and both sides
                    // untouched.
                    if (record.status != 1) {
                        AppLogger::d(QStringLiteral("Failed to fetch report for ") + title() + QStringLiteral(": status ") +
                                     (record.status ? QString::number(*record.status) : QStringLiteral("missing")) + QStringLiteral(" ") +
                                     record.message.value_or(QString()));
                        return;
                    }
                    reportData.set(std::move(record));
                    // Both raw functions read reportData, so it has to be set before these two
                    // lines; otherwise the sides would come from the previous reply.
                    leftGroups.set(rawLeftGroups());
                    rightGroups.set(rawRightGroups());
                },
            .onFailure =
                [this](const ListFailure& failure) {
                    if (failure.kind == ListFailure::Kind::HttpStatus)
                        AppLogger::d(QStringLiteral("Failed to fetch report for ") + title() + QStringLiteral(": ") + QString::number(failure.statusCode));
                }};
}

QList<FinalAccountGroup> FinalAccountReportController::rawLeftGroups() const
{
    const auto& data = reportData.peek();
    if (!data)
        return {};
    const auto& side = reportType == FinalAccountReportType::balanceSheet ? data->liabilities : data->debit;
    return side.value_or(QList<FinalAccountGroup>());
}

QList<FinalAccountGroup> FinalAccountReportController::rawRightGroups() const
{
    const auto& data = reportData.peek();
    if (!data)
        return {};
    const auto& side = reportType == FinalAccountReportType::balanceSheet ? data->assets : data->credit;
    return side.value_or(QList<FinalAccountGroup>());
}

QList<FinalAccountGroup> FinalAccountReportController::filterGroups(const QList<FinalAccountGroup>& groups) const
{
    // This is a tracked read, so a reactive block that calls the filtered lists also follows the
    // zero-balance box.
    if (showZeroBalance())
        return groups;
    QList<FinalAccountGroup> shown;
    for (const FinalAccountGroup& g : groups) {
        const auto accounts = g.accounts.value_or(QList<FinalAccountAccount>());
        // A group of amount 0 stays when an account in it is not 0: accounts of 50 and -50 cancel
        // out in the group but are still worth showing.
        if (isSystemGroup(g.name.value_or(QString())) || FinalAccountGroup::parseAmountDouble(g.amount) != 0 ||
            std::any_of(accounts.begin(), accounts.end(), [](const FinalAccountAccount& a) { return a.doubleAmount() != 0; }))
            shown.append(g);
    }
    return shown;
}

bool FinalAccountReportController::isSystemGroup(const QString& name)
{
    static const QStringList kResultLines{QStringLiteral("gross profit"), QStringLiteral("gross loss"),    QStringLiteral("net profit"),
                                          QStringLiteral("net loss"),     QStringLiteral("opening stock"), QStringLiteral("closing stock"),
                                          QStringLiteral("difference")};
    const QString plain = name.trimmed().toLower();
    // The match is by substring, so "Net Profit c/d" counts as a result line as well as "NET
    // PROFIT".
    return std::any_of(kResultLines.begin(), kResultLines.end(), [&plain](const QString& line) { return plain.contains(line); });
}

QString FinalAccountReportController::groupKey(bool left, int position, const FinalAccountGroup& group)
{
    // The position keeps two groups with the same id or name apart on one side. It is the index in
    // the filtered list, so whoever builds keys must count in that list, as expandAll does.
    const bool noId = group.id.isEmpty() || group.id.json().is_null();
    return (left ? QStringLiteral("left_") : QStringLiteral("right_")) + QString::number(position) + QLatin1Char('_') +
           (noId ? group.name.value_or(QString()) : group.id.text());
}

double FinalAccountReportController::sideTotal(const QList<FinalAccountGroup>& groups)
{
    double sum = 0;
    for (const FinalAccountGroup& g : groups)
        sum += FinalAccountGroup::parseAmountDouble(g.amount);
    // Rounding once after the sum removes binary residue: 0.1 + 0.2 adds up to 0.30000000000000004
    // and is returned as 0.3.
    return bx::round2(sum);
}

std::optional<qint64> FinalAccountReportController::accountLedgerId(const FinalAccountAccount& account)
{
    const bx::json::AnyValue& id = account.id;
    if (id.isEmpty() || id.json().is_null())
        return std::nullopt;
    qint64 value = 0;
    // Integers are taken directly and texts are trimmed and parsed, so 17 and " 17 " both give 17.
    // "12a", a fractional number such as 17.5 and a bool give none.
    if (id.json().is_number_integer()) {
        value = id.json().get<qint64>();
    } else if (id.json().is_string()) {
        bool ok = false;
        value = id.text().trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Account 0 is no account: its ledger would be empty at best.
    if (value < 1)
        return std::nullopt;
    return value;
}

void FinalAccountReportController::toggleGroupExpanded(const QString& key)
{
    expandedGroups.update([&key](QSet<QString>& open) {
        // QSet::remove tells whether the key was there, so one lookup decides between closing and
        // opening.
        if (!open.remove(key))
            open.insert(key);
    });
}

void FinalAccountReportController::expandAll()
{
    QSet<QString> open;
    const QList<FinalAccountGroup> left = filteredLeftGroups();
    const QList<FinalAccountGroup> right = filteredRightGroups();
    for (int i = 0; i < left.size(); ++i)
        open.insert(groupKey(true, i, left.at(i)));
    for (int i = 0; i < right.size(); ++i)
        open.insert(groupKey(false, i, right.at(i)));
    // The set is replaced in one go, so observers see one change, and keys of groups that are not
    // shown now are dropped.
    expandedGroups.set(std::move(open));
}

void FinalAccountReportController::collapseAll()
{
    expandedGroups.set({});
}

bool FinalAccountReportController::hasActiveFilter() const
{
    const bx::json::AnyValue& id = groupId();
    return startDate().has_value() || !searchText().isEmpty() || (!id.isEmpty() && !id.json().is_null() && !id.text().isEmpty());
}

QCoro::Task<void> FinalAccountReportController::fetchReport()
{
    return query.reload();
}

QCoro::Task<void> FinalAccountReportController::clearFilters()
{
    // The request body reads groupId when it is built, so the group must be cleared before the
    // reset starts its load.
    groupId.set(bx::json::AnyValue());
    return query.resetFilters();
}

QCoro::Task<void> FinalAccountReportController::setGroupId(bx::json::AnyValue id)
{
    groupId.set(std::move(id));
    return fetchReport();
}

void FinalAccountReportController::onInit()
{
    bx::startDetached(fetchReport(), QStringLiteral("final account"));
}

void FinalAccountReportController::onClose()
{
    query.reset();
}
