#pragma once
// Notice of a refreshed push token. This platform's push client never has a token, so nothing
// here publishes one; a platform with push messaging (or a test) calls publish().

#include <QString>

#include <functional>

class QObject;

namespace bx::PushTokenEvents {

// `callback` runs with every refreshed token while `owner` lives (nullptr: for the run).
void onTokenRefresh(QObject* owner, std::function<void(const QString&)> callback);
void publish(const QString& token);
int listenerCount();

} // namespace bx::PushTokenEvents
