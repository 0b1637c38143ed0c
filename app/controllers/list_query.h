#pragma once
// One searchable, paged, date-filtered list of a controller: its rows, paging, loading flags,
// search text, chosen statuses and filter values, and date range with its preset. The list
// itself says only what differs: endpoint, body, row reader, has-more rule and append rule.
//
//   ListQuery<Lead> leads{this, {.endpoint = [] { return QStringLiteral("lead_list"); },
//                                .body = [](const ListQuery<Lead>& q, int page) { ... },
//                                .rows = [](const simdjson::dom::element& reply) { ... },
//                                .id = [](const Lead& l) { return l.id; }}};
//   leads.search(text);          // page 1 again, after the debounce
//   co_await leads.loadMore();   // the next page, appended
//
// Latest wins: a newer first page drops every older reply, and a further page whose first
// page was overtaken is dropped. The flags come down however a load ends (a failure, an
// exception, the owner destroyed in flight). Every call goes through serverCall with the
// owner given, so a call whose owner is gone never resumes into it.

#include "app/api/server_call.h"
#include "app/models/json/any_value.h"
#include "app/models/json/decode_reply.h"
#include "app/models/json/success_flag.h"
#include "app/core/date_preset_helper.h"
#include "app/core/debounce_helper.h"
#include "app/core/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace simdjson::dom {
class element;
}

// The envelope of a list reply: what decides the paging, read beside the rows.
struct ListEnvelope {
    bx::json::AnyValue status;
    bx::json::AnyValue message;
    bx::json::AnyValue totalPage;
    bx::json::AnyValue totalPages;
    bx::json::AnyValue totalPagesCamel;
    bx::json::AnyValue totalPageCamel;

    static ListEnvelope fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    // The rows are read whatever `status` says; each list decides on it.
    bool succeeded() const { return true; }
    bool statusIs(double value) const { return status.isNumber() && status.number() == value; }
    bool statusHolds(bx::json::SuccessRule rule) const { return bx::json::isSuccess(status.json(), rule); }
    QString messageText() const { return message.isEmpty() ? QString() : message.text(); }
    // `total_page`, else `total_pages`, else `totalPages`, else 1; throws DecodeError when the
    // value found is not a whole number.
    qint64 totalPageCount() const;
};

// A list's `accepts`: its reply's `status` under `rule`.
inline std::function<bool(const ListEnvelope&)> acceptsStatus(bx::json::SuccessRule rule)
{
    return [rule](const ListEnvelope& reply) { return reply.statusHolds(rule); };
}

// Why a load that still owned the list did not take its reply.
struct ListFailure {
    enum class Kind { Refused, HttpStatus, Threw };
    Kind kind = Kind::Threw;
    bool further = false; // a page after the first
    int statusCode = 0;   // the HTTP status, when one came
    QString text;         // the failure's text (exceptions and undecodable replies)
};

namespace list_query_detail {
// Runs `read` over the root object of `body`; throws DecodeError when it is no JSON object
// or the reader refuses it.
void readRoot(const QByteArray& body, const std::function<void(const simdjson::dom::element&)>& read);
// The envelope of a reply body, or none when it is no JSON object or does not decode.
std::optional<ListEnvelope> envelopeOf(const QByteArray& body);
// "yyyy-MM-dd" of a set date.
std::optional<QString> dateText(const std::optional<QDate>& date);
} // namespace list_query_detail

template <class Row>
class ListQuery {
    // The fields the owner does not keep under names of its own.
    struct Own {
        bx::Rx<QList<Row>> rows;
        bx::Rx<int> page{1};
        bx::Rx<bool> hasMore{true};
        bx::Rx<bool> isLoading{false};
        bx::Rx<bool> isLoadingMore{false};
    };
    Own m_own;

public:
    using Body = std::function<nlohmann::ordered_json(const ListQuery& query, int page)>;
    using RowReader = std::function<QList<Row>(const simdjson::dom::element& reply)>;
    // Whether a page follows page `page`, which brought `count` rows.
    using HasMore = std::function<bool(const ListEnvelope& reply, int page, qsizetype count)>;

    struct Config {
        std::function<QString()> endpoint;
        Body body;
        RowReader rows;
        HasMore hasMore = byTotalPage();
        // The append rule: a further page's row whose id is already shown is skipped. Without
        // it, or for a row without an id, every row is appended.
        std::function<std::optional<qint64>(const Row&)> id{};
        // A reply the list takes; one it refuses keeps the rows (logged after refusedText, when
        // there is one).
        std::function<bool(const ListEnvelope&)> accepts{};
        QString refusedText{};
        // While it says no, a load sends nothing.
        std::function<bool()> enabled{};
        // Runs beside the first page that a change of the range starts (a total that follows
        // the same range).
        std::function<QCoro::Task<void>()> alongRange{};
        // Runs when a load has ended, however it ended, unless the owner went meanwhile.
        std::function<void()> afterLoad{};
        // How long a search waits for the next keystroke; 0 loads at once.
        int debounceMs = 0;
        // A first page empties the list as it starts, not when it lands.
        bool clearOnReload = false;
        // A first page asked while a further page loads is not sent (that page keeps the list).
        bool firstPageWaitsForMore = false;
        // A search or a change of the range reloads in place: loading shows only while there
        // are no rows yet.
        bool reloadsInPlace = false;
        // clearRange reloads also when no range was set.
        bool clearAlwaysReloads = false;
        // searchNow with an emptied text while rows are shown only stores it.
        bool emptiedSearchKeepsRows = false;
        // search from an empty text to an empty one loads too, after the debounce (a list whose
        // view asks its first page and its reloads as an emptied search).
        bool emptySearchLoads = false;
        // Raised with isLoading by a first page (the controller's one loading flag).
        bx::LoadingCount* sharedLoading = nullptr;
        // Named filter values beyond the statuses, each an observable the body reads.
        QStringList filterNames{};
        // Logged before a failure's text: "Error fetching lead list: ".
        QString errorText{};
        // Instead of errorText, for a list whose endpoint changes: the text as the list stands.
        std::function<QString()> errorTextNow{};
        // Logged with the number of rows shown once a page landed: "Lead list fetched. Count: ".
        QString loadedText{};
        // One first page at a time: a first page asked while one runs sends nothing then; when
        // the running one lands with a body that is no longer the latest, its reply is dropped
        // and page 1 is asked again with the latest (a change during a load is never lost).
        bool oneAtATime = false;
        // Runs with every decoded reply that still owns the list, before accepts and the rows
        // (totals read beside the rows); `further` for a page after the first.
        std::function<void(const simdjson::dom::element& reply, bool further)> onReply{};
        // Runs when a load that still owned the list failed: refused, HTTP status or exception.
        std::function<void(const ListFailure& failure)> onFailure{};
        // Runs with each body just before it is sent (a debug line of the page asked).
        std::function<void(int page, const nlohmann::ordered_json& body)> beforeSend{};
        // A reply with another HTTP status than 200 is read like one with 200 when its body
        // decodes (books whose server answers a list with its status in the body).
        bool readsAnyStatus = false;
        // Instead of hasMore, for a reply whose record reads its own page count: read from the
        // reply beside the rows.
        std::function<bool(const simdjson::dom::element& reply, int page, qsizetype count)> hasMoreIn{};
        // Runs once a page's rows are shown; `further` for a page after the first.
        std::function<void(bool further)> onTaken{};
        // The flags as plain marks of the newest load: a first page raises isLoading and an
        // overtaken one leaves it to the newer one, which brings it down however it ends; a
        // further page is refused while either flag is up. Without it isLoading stays up while
        // any first page runs.
        bool flagsFollowLatest = false;
        // With flagsFollowLatest: runs when the newest first page has ended, however it ended,
        // unless the owner went meanwhile.
        std::function<void()> afterFirstPage{};
    };

    // Observables of the owner that the query keeps in place of its own, for a list whose
    // fields the owner names itself.
    struct Fields {
        bx::Rx<QList<Row>>* rows = nullptr;
        bx::Rx<int>* page = nullptr;
        bx::Rx<bool>* hasMore = nullptr;
        bx::Rx<bool>* isLoading = nullptr;
        bx::Rx<bool>* isLoadingMore = nullptr;
    };

    // `owner` is the controller whose lifetime the calls follow.
    ListQuery(QObject* owner, Config config, Fields fields = {})
        : rows(fields.rows ? *fields.rows : m_own.rows),
          page(fields.page ? *fields.page : m_own.page),
          hasMore(fields.hasMore ? *fields.hasMore : m_own.hasMore),
          isLoading(fields.isLoading ? *fields.isLoading : m_own.isLoading),
          isLoadingMore(fields.isLoadingMore ? *fields.isLoadingMore : m_own.isLoadingMore),
          m_owner(owner),
          m_config(std::move(config)),
          m_debounce(m_config.debounceMs)
    {
        for (const QString& name : m_config.filterNames)
            m_filters[name];
    }
    ListQuery(const ListQuery&) = delete;
    ListQuery& operator=(const ListQuery&) = delete;

    bx::Rx<QList<Row>>& rows;
    bx::Rx<int>& page;
    bx::Rx<bool>& hasMore;
    bx::Rx<bool>& isLoading;
    bx::Rx<bool>& isLoadingMore;
    bx::Rx<QString> searchText;
    bx::Rx<QStringList> statuses;
    // The one status sent when none is chosen.
    bx::Rx<QString> status;
    bx::Rx<std::optional<QDate>> startDate;
    bx::Rx<std::optional<QDate>> endDate;
    bx::Rx<QString> preset;

    // A filter named in the config; throws std::out_of_range for another name.
    bx::Rx<QStringList>& filter(const QString& name) { return m_filters.at(name); }
    const bx::Rx<QStringList>& filter(const QString& name) const { return m_filters.at(name); }

    // Page 1 with the stored search, statuses, filters and range.
    QCoro::Task<void> reload() { return firstPage(false); }
    // Page `number` in place of the rows, for a list whose callers count the pages themselves.
    QCoro::Task<void> reloadAt(int number) { return firstPage(false, number); }
    // Page 1 that shows loading only while there are no rows yet.
    QCoro::Task<void> reloadSilently() { return firstPage(true); }
    // The next page, appended; nothing while a page loads or when there is no more.
    QCoro::Task<void> loadMore();
    // Page `number`, appended, also when has-more says no (the caller counts the pages);
    // nothing while a page loads.
    QCoro::Task<void> loadPage(int number);
    // Stores the text and loads page 1 after the debounce; from empty to empty loads nothing,
    // unless emptySearchLoads.
    void search(const QString& text);
    // Stores the text and loads page 1 at once, for a list whose search does not wait.
    QCoro::Task<void> searchNow(QString text);
    QCoro::Task<void> setStatus(QStringList chosen)
    {
        statuses.set(std::move(chosen));
        return reload();
    }
    // A preset's exact label stores its range; any other label keeps the stored one. Both reload.
    QCoro::Task<void> setPreset(QString label)
    {
        DatePresetHelper::applyPreset(label, storeRange());
        return rangeChanged();
    }
    QCoro::Task<void> setRange(QDate start, QDate end)
    {
        DatePresetHelper::setCustomRange(start, end, storeRange());
        return rangeChanged();
    }
    // Forgets the range and reloads when one was set; without one nothing changes.
    QCoro::Task<void> clearRange();
    // Forgets search, statuses, status, filters and range, and reloads.
    QCoro::Task<void> resetFilters();
    // Forgets the rows and paging; replies on their way are dropped. Search, statuses and the
    // range stay.
    void reset();
    // Drops the replies on their way (they predate a change the rows already show).
    void dropPending() { m_pages.next(); }

    // What the body builders read.
    std::optional<QString> searchOrNone() const { return nonEmpty(searchText.peek()); }
    std::optional<QString> startDateText() const { return list_query_detail::dateText(startDate.peek()); }
    std::optional<QString> endDateText() const { return list_query_detail::dateText(endDate.peek()); }
    // The chosen statuses joined by ",", else the stored status; none when neither is set.
    std::optional<QString> statusText() const
    {
        const auto chosen = joined(statuses.peek());
        return chosen ? chosen : nonEmpty(status.peek());
    }
    std::optional<QString> filterText(const QString& name) const { return joined(filter(name).peek()); }
    // The body of page `page` as it would be sent now.
    nlohmann::ordered_json bodyFor(int page) const { return m_config.body(*this, page); }

    // `total_page` (or its other spellings): more while the page is below it.
    static HasMore byTotalPage()
    {
        return [](const ListEnvelope& reply, int page, qsizetype) { return page < reply.totalPageCount(); };
    }
    // More while a page comes full.
    static HasMore byPageSize(int size)
    {
        return [size](const ListEnvelope&, int, qsizetype count) { return count >= size; };
    }

private:
    static std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }
    static std::optional<QString> joined(const QStringList& values)
    {
        return values.isEmpty() ? std::nullopt : std::optional<QString>(values.join(QLatin1Char(',')));
    }
    PresetRangeCallback storeRange()
    {
        return [this](QDate start, QDate end, const QString& label) {
            startDate.set(start);
            endDate.set(end);
            preset.set(label);
        };
    }
    QCoro::Task<void> firstPage(bool silent, int number = 1);
    QCoro::Task<void> latestFirstPage(bool show, int number);
    QCoro::Task<void> rangeChanged();
    // True when the reply was dropped because the body sent is no longer the latest.
    QCoro::Task<bool> fetch(int page, bool further, nlohmann::ordered_json body, quint64 ticket);
    void failed(ListFailure failure)
    {
        if (m_config.onFailure)
            m_config.onFailure(failure);
    }
    QString errorPrefix() const { return m_config.errorTextNow ? m_config.errorTextNow() : m_config.errorText; }
    void take(QList<Row> fresh, bool further);

    QObject* m_owner;
    Config m_config;
    DebounceHelper m_debounce;
    bx::Latest m_pages;
    bx::LoadingCount m_loading{isLoading};
    bx::BusyFlag m_more{&isLoadingMore};
    std::shared_ptr<int> m_firstPagesRunning = std::make_shared<int>(0);
    std::map<QString, bx::Rx<QStringList>> m_filters;
};

template <class Row>
void ListQuery<Row>::search(const QString& text)
{
    const QString old = searchText.peek();
    searchText.set(text);
    if (old.isEmpty() && text.isEmpty() && !m_config.emptySearchLoads)
        return;
    page.set(1);
    hasMore.set(true);
    if (m_config.debounceMs <= 0) {
        bx::startDetached(reload(), QStringLiteral("list search"));
        return;
    }
    m_debounce.run([this] { bx::startDetached(reload(), QStringLiteral("list search")); });
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::searchNow(QString text)
{
    searchText.set(std::move(text));
    page.set(1);
    hasMore.set(true);
    if (m_config.emptiedSearchKeepsRows && searchText.peek().isEmpty() && !rows.peek().isEmpty()) {
        m_debounce.cancel();
        co_return;
    }
    co_await firstPage(m_config.reloadsInPlace);
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::rangeChanged()
{
    page.set(1);
    hasMore.set(true);
    if (!m_config.alongRange) {
        co_await firstPage(m_config.reloadsInPlace);
        co_return;
    }
    // Both requests go out before either is awaited.
    QCoro::Task<void> along = m_config.alongRange();
    QCoro::Task<void> list = firstPage(m_config.reloadsInPlace);
    co_await std::move(along);
    co_await std::move(list);
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::clearRange()
{
    if (!startDate.peek() && !endDate.peek() && !m_config.clearAlwaysReloads)
        co_return;
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    preset.set(QString());
    co_await rangeChanged();
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::resetFilters()
{
    searchText.set(QString());
    statuses.set({});
    status.set(QString());
    for (auto& [name, values] : m_filters)
        values.set({});
    startDate.set(std::nullopt);
    endDate.set(std::nullopt);
    preset.set(QString());
    co_await reload();
}

template <class Row>
void ListQuery<Row>::reset()
{
    m_debounce.cancel();
    m_pages.next();
    rows.set({});
    page.set(1);
    hasMore.set(true);
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::firstPage(bool silent, int number)
{
    if ((m_config.enabled && !m_config.enabled()) || (m_config.firstPageWaitsForMore && m_more.isBusy()))
        co_return;
    // The running first page compares its body with the latest when it lands.
    if (m_config.oneAtATime && *m_firstPagesRunning > 0) {
        m_debounce.cancel();
        co_return;
    }
    // A search waiting for its debounce is overtaken by this load, which reads the same text.
    m_debounce.cancel();
    const bool show = !silent || rows.peek().isEmpty();
    if (m_config.clearOnReload) {
        rows.set({});
        page.set(1);
        hasMore.set(true);
    }
    if (m_config.flagsFollowLatest) {
        co_await latestFirstPage(show, number);
        co_return;
    }
    std::optional<bx::LoadingCount::Hold> own;
    std::optional<bx::LoadingCount::Hold> shared;
    if (show) {
        own.emplace(m_loading.start());
        if (m_config.sharedLoading)
            shared.emplace(m_config.sharedLoading->start());
    }
    // Shared: the query may be gone with its owner when this frame unwinds.
    const std::shared_ptr<int> running = m_firstPagesRunning;
    ++*running;
    const auto done = qScopeGuard([running] { --*running; });
    while (co_await fetch(number, false, bodyFor(number), m_pages.next()))
        m_debounce.cancel();
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::latestFirstPage(bool show, int number)
{
    const quint64 ticket = m_pages.next();
    if (show)
        isLoading.set(true);
    // The query goes with its owner: nothing is touched once the owner is gone.
    const auto settle = qScopeGuard([this, owner = QPointer<QObject>(m_owner), ticket] {
        if (!owner || !m_pages.isCurrent(ticket))
            return;
        isLoading.set(false);
        if (m_config.afterFirstPage)
            m_config.afterFirstPage();
    });
    co_await fetch(number, false, bodyFor(number), ticket);
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::loadMore()
{
    if (!hasMore.peek())
        co_return;
    co_await loadPage(page.peek() + 1);
}

template <class Row>
QCoro::Task<void> ListQuery<Row>::loadPage(int number)
{
    if (m_config.enabled && !m_config.enabled())
        co_return;
    if (m_config.flagsFollowLatest) {
        // A further page asked while page 1 is on its way would be for rows not shown yet.
        if (isLoadingMore.peek() || isLoading.peek())
            co_return;
        isLoadingMore.set(true);
        const auto settle = qScopeGuard([this, owner = QPointer<QObject>(m_owner)] {
            if (owner)
                isLoadingMore.set(false);
        });
        co_await fetch(number, true, bodyFor(number), m_pages.current());
        co_return;
    }
    if (*m_firstPagesRunning > 0)
        co_return;
    const auto more = m_more.tryStart();
    if (!more)
        co_return;
    co_await fetch(number, true, bodyFor(number), m_pages.current());
}

template <class Row>
QCoro::Task<bool> ListQuery<Row>::fetch(int pageNumber, bool further, nlohmann::ordered_json body, quint64 ticket)
{
    std::optional<nlohmann::ordered_json> sent;
    if (m_config.oneAtATime && !further)
        sent = body;
    if (m_config.beforeSend)
        m_config.beforeSend(pageNumber, body);
    // Copied: the query goes with its owner, and the frame may unwind after both.
    const auto after = qScopeGuard([owner = QPointer<QObject>(m_owner), afterLoad = m_config.afterLoad] {
        if (owner && afterLoad)
            afterLoad();
    });
    const auto reply = co_await serverCall<ListEnvelope>(m_owner, {.endpoint = m_config.endpoint(), .body = std::move(body)});
    if (!m_pages.isCurrent(ticket))
        co_return false; // a newer first page owns the list now
    if (sent && bodyFor(1) != *sent)
        co_return true; // the filters changed while it ran: page 1 again with the latest
    if (reply.threw()) {
        AppLogger::e(errorPrefix() + reply.errorText());
        failed({.kind = ListFailure::Kind::Threw, .further = further, .statusCode = reply.statusCode(), .text = reply.errorText()});
        co_return false;
    }
    std::optional<ListEnvelope> otherStatus;
    if (!reply.hasRecord()) {
        if (m_config.readsAnyStatus && reply.isHttpError())
            otherStatus = list_query_detail::envelopeOf(reply.bodyBytes());
        if (!otherStatus) {
            failed({.kind = ListFailure::Kind::HttpStatus, .further = further, .statusCode = reply.statusCode()});
            co_return false;
        }
    }
    const ListEnvelope& envelope = otherStatus ? *otherStatus : reply.record();
    try {
        if (m_config.onReply)
            list_query_detail::readRoot(reply.bodyBytes(), [this, further](const simdjson::dom::element& root) { m_config.onReply(root, further); });
        if (m_config.accepts && !m_config.accepts(envelope)) {
            if (!m_config.refusedText.isEmpty())
                AppLogger::w(m_config.refusedText + envelope.messageText());
            failed({.kind = ListFailure::Kind::Refused, .further = further, .statusCode = reply.statusCode()});
            co_return false;
        }
        QList<Row> fresh;
        std::optional<bool> more;
        list_query_detail::readRoot(reply.bodyBytes(), [this, &fresh, &more, pageNumber](const simdjson::dom::element& root) {
            fresh = m_config.rows(root);
            if (m_config.hasMoreIn)
                more = m_config.hasMoreIn(root, pageNumber, fresh.size());
        });
        const qsizetype count = fresh.size();
        // Rows that came are shown even when the page count cannot be read; the paging
        // then stays as it was.
        take(std::move(fresh), further);
        if (m_config.onTaken)
            m_config.onTaken(further);
        if (!m_config.loadedText.isEmpty())
            AppLogger::d(m_config.loadedText + QString::number(rows.peek().size()));
        hasMore.set(more ? *more : m_config.hasMore(envelope, pageNumber, count));
        page.set(pageNumber);
    } catch (const std::exception& e) {
        AppLogger::e(errorPrefix() + QString::fromUtf8(e.what()));
        failed({.kind = ListFailure::Kind::Threw, .further = further, .statusCode = reply.statusCode(), .text = QString::fromUtf8(e.what())});
    }
    co_return false;
}

template <class Row>
void ListQuery<Row>::take(QList<Row> fresh, bool further)
{
    if (!further) {
        rows.set(std::move(fresh));
        return;
    }
    if (!m_config.id) {
        rows.update([&fresh](QList<Row>& shown) { shown.append(std::move(fresh)); });
        return;
    }
    rows.update([this, &fresh](QList<Row>& shown) {
        QSet<qint64> ids;
        for (const Row& row : shown) {
            if (const auto id = m_config.id(row))
                ids.insert(*id);
        }
        for (Row& row : fresh) {
            const auto id = m_config.id(row);
            if (id && ids.contains(*id))
                continue;
            if (id)
                ids.insert(*id);
            shown.append(std::move(row));
        }
    });
}
