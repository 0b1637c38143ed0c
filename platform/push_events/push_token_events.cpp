#include "platform/push_events/push_token_events.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace bx::PushTokenEvents {

namespace {

struct Listener {
    QPointer<QObject> owner;
    bool hasOwner = false;
    std::function<void(const QString&)> callback;
};

std::vector<Listener>& listeners()
{
    static std::vector<Listener> all;
    return all;
}

void dropGone()
{
    std::erase_if(listeners(), [](const Listener& l) { return l.hasOwner && !l.owner; });
}

} // namespace

void onTokenRefresh(QObject* owner, std::function<void(const QString&)> callback)
{
    dropGone();
    listeners().push_back({owner, owner != nullptr, std::move(callback)});
}

void publish(const QString& token)
{
    dropGone();
    const std::vector<Listener> now = listeners();
    for (const Listener& l : now) {
        if (!l.hasOwner || l.owner)
            l.callback(token);
    }
}

int listenerCount()
{
    dropGone();
    return int(listeners().size());
}

} // namespace bx::PushTokenEvents
