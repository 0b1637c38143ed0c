/*
 * Keeps a process-wide list of callbacks, each tied to an owner, and calls them in order of
 * registration when a token is published. Entries whose owner has died are purged on the next
 * registration, publish or count.
 */
#include "platform/push_events/push_token_events.h"

#include "platform/log.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace bx::PushTokenEvents {

namespace {

struct Listener {
    QPointer<QObject> owner;
    std::function<void(const QString&)> callback;
};

std::vector<Listener>& listeners()
{
    static std::vector<Listener> all;
    return all;
}

void dropGone()
{
    std::erase_if(listeners(), [](const Listener& l) { return !l.owner; });
}

} // namespace

void onTokenRefresh(QObject* owner, std::function<void(const QString&)> callback)
{
    if (!owner) {
        log(LogLevel::Warning, QStringLiteral("A push-token listener without an owner is refused"));
        return;
    }
    dropGone();
    listeners().push_back({owner, std::move(callback)});
}

void publish(const QString& token)
{
    dropGone();
    // Looping over a copy lets a callback register another listener without invalidating the loop;
    // the new one hears only later tokens.
    const std::vector<Listener> now = listeners();
    for (const Listener& l : now) {
        // An earlier listener may have closed this one's owner.
        if (l.owner)
            l.callback(token);
    }
}

int listenerCount()
{
    dropGone();
    return int(listeners().size());
}

} // namespace bx::PushTokenEvents
