#pragma once
// What the lookup-list controller's fetches share: the body values, the one request-and-reply
// step of a list, and the reply kept whole where a list reads raw keys. Private to the
// controller's sources.

#include "app/api/server_call.h"
#include "app/utils/logger_helper.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/shared_run.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace custom_list {

// A text for a body; the request helper drops it when empty.
inline nlohmann::ordered_json text(const QString& value) { return value.toStdString(); }
inline nlohmann::ordered_json text(const std::optional<QString>& value)
{
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
}

// The reply root as it came, for replies reshaped before their record reads them.
struct RawReply {
    nlohmann::ordered_json root;
    static RawReply fromJson(const simdjson::dom::element& json);
};

// Whether the root's `status` is the number 1, or also true or "true" (`orTrue`), or "1"
// (`orOneText`).
bool rawStatusIsOne(const simdjson::dom::element& json, bool orTrue, bool orOneText);

// A record read with the success rule of its raw `status` (not the record's own reading).
template <class T, bool OrTrue = false, bool OrOneText = false>
struct StatusChecked {
    bool accepted = false;
    T record;
    static StatusChecked fromJson(const simdjson::dom::element& json) { return {rawStatusIsOne(json, OrTrue, OrOneText), T::fromJson(json)}; }
    bool succeeded() const { return accepted; }
};

// A reply read only for its raw `status`.
struct NoFields {
    static NoFields fromJson(const simdjson::dom::element&) { return {}; }
};

// One list fetch: on a decoded 200 reply (with `status` 1 where `statusOne`) the list becomes
// the record's, an absent one standing for empty; an HTTP failure changes nothing; a failure
// that threw is logged after `errorPrefix`.
template <class Reply, class Item>
QCoro::Task<void> loadList(QObject* owner, ServerCall call, bx::Rx<QList<Item>>* target, std::optional<QList<Item>> Reply::*list,
                           QString errorPrefix, bool statusOne = false)
{
    const auto reply = co_await serverCall<Reply>(owner, std::move(call));
    if (statusOne ? reply.ok() : reply.hasRecord())
        target->set((reply.record().*list).value_or(QList<Item>()));
    else if (reply.threw())
        AppLogger::e(errorPrefix + reply.errorText());
}

// A suggestion list asked for again while its request runs: the newest arguments wait for
// that request and are sent when it ends, whose reply is then dropped.
template <class Args>
struct LatestAsk {
    bx::SharedRun run;
    std::optional<Args> next;
};

// As loadList, one request of the kind at a time; a call while one runs waits for the newest
// arguments' reply and returns with it.
template <class Reply, class Item, class Args>
QCoro::Task<void> loadLatestList(QObject* owner, LatestAsk<Args>* ask, bx::BusyFlag* flag, Args args,
                                 std::function<ServerCall(const Args&)> makeCall, bx::Rx<QList<Item>>* target,
                                 std::optional<QList<Item>> Reply::*list, QString errorPrefix)
{
    if (ask->run) {
        ask->next = std::move(args);
        co_await ask->run.join(owner);
        co_return;
    }
    const auto run = ask->run.start();
    const auto hold = flag->tryStart();
    for (;;) {
        const auto reply = co_await serverCall<Reply>(owner, makeCall(args));
        if (ask->next) {
            args = std::move(*ask->next);
            ask->next.reset();
            continue;
        }
        if (reply.hasRecord())
            target->set((reply.record().*list).value_or(QList<Item>()));
        else if (reply.threw())
            AppLogger::e(errorPrefix + reply.errorText());
        co_return;
    }
}

// The fields of one paged list.
template <class Item>
struct PagedList {
    bx::Rx<QList<Item>>* list;
    bx::Rx<bool>* loading;     // a first page (page 1 or a reset) is loading
    bx::Rx<bool>* loadingMore; // a further page is loading
    bx::Rx<int>* page;
    bx::Rx<bool>* hasMore;
    bx::Rx<bool>* loaded; // null for lists without a completed flag
    bx::Latest* pages; // latest wins between the pages
};

struct PageTicket {
    bool first = false;
    quint64 ticket = 0;
};

// Starts a page, or refuses it: a first page while one loads (unless `passWhileLoading`), a
// further page while a further page or a first page loads (the first page replaces the rows
// the further one would extend).
template <class Item>
std::optional<PageTicket> beginPage(const PagedList<Item>& l, bool first, bool passWhileLoading = false)
{
    if (first) {
        if (l.loading->peek() && !passWhileLoading)
            return std::nullopt;
        l.loading->set(true);
        if (l.loaded)
            l.loaded->set(false);
        return PageTicket{true, l.pages->next()};
    }
    if (l.loadingMore->peek() || l.loading->peek())
        return std::nullopt;
    l.loadingMore->set(true);
    return PageTicket{false, l.pages->current()};
}

// Whether the page's reply may be taken. A first page overtaken by a newer one leaves the
// flags to it; an overtaken further page only takes its own flag down.
template <class Item>
bool isCurrentPage(const PagedList<Item>& l, const PageTicket& t)
{
    if (l.pages->isCurrent(t.ticket))
        return true;
    if (!t.first)
        l.loadingMore->set(false);
    return false;
}

// A first page replaces the rows, a further page appends.
template <class Item>
void takePage(const PagedList<Item>& l, const PageTicket& t, int page, QList<Item> rows, bool hasMore)
{
    if (t.first)
        l.list->set(std::move(rows));
    else
        l.list->update([&rows](QList<Item>& shown) { shown.append(rows); });
    l.page->set(page);
    l.hasMore->set(hasMore);
}

// Every way out of a current page: its own flag comes down (a further page overtaken by a
// first page still runs its own course).
template <class Item>
void endPage(const PagedList<Item>& l, const PageTicket& t)
{
    if (t.first) {
        l.loading->set(false);
        if (l.loaded)
            l.loaded->set(true);
    } else {
        l.loadingMore->set(false);
    }
}

} // namespace custom_list
