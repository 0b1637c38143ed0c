#pragma once
// Notice of a refreshed push token. This platform's push client never has a token, so nothing
// here publishes one; a platform with push messaging (or a test) calls publish().

#include <QString>

#include <functional>

class QObject;

namespace bx::PushTokenEvents {

// `callback` runs with every refreshed token while `owner` lives; the listener goes with it.
// A listener needs an owner: one without would stay for the rest of the run, and every page
// that made one would handle each token once more.
void onTokenRefresh(QObject* owner, std::function<void(const QString&)> callback);
void publish(const QString& token);
int listenerCount();

} // namespace bx::PushTokenEvents
