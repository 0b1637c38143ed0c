#pragma once
// What the lookup-list controller's fetches share: the body values, the one request-and-reply
// step of a list, and the reply kept whole where a list reads raw keys. Private to the
// controller's sources.

#include "app/api/server_call.h"
#include "app/models/json/success_flag.h"
#include "app/core/logger_helper.h"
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

// A record read with the success rule of its raw `status` (not the record's own reading).
template <class T, bx::json::SuccessRule Rule = bx::json::SuccessRule::NumberOne>
struct StatusChecked {
    bool accepted = false;
    T record;
    static StatusChecked fromJson(const simdjson::dom::element& json) { return {bx::json::statusHolds(json, Rule), T::fromJson(json)}; }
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

} // namespace custom_list
