#pragma once
// A named channel of method calls inside this process. The application's own channels have no
// native side here, so only code of this program can call them: there is no outside endpoint.

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

namespace bx {

// A call that the handler refused (wrong argument kind, missing argument, its own failure).
class MethodCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MethodChannel {
public:
    using Handler = std::function<QCoro::Task<QVariant>(const QString& method, const QVariantMap& arguments)>;

    // The channel of that name; one instance per name for the whole run.
    static MethodChannel& named(const QString& name);

    const QString& name() const { return m_name; }

    // The latest handler replaces an earlier one; an empty handler uninstalls it.
    void setMethodCallHandler(Handler handler) { m_handler = std::move(handler); }
    bool hasHandler() const { return bool(m_handler); }

    // Calls the installed handler; without one the call fails, as it would with no native side.
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments = {});

private:
    explicit MethodChannel(QString name) : m_name(std::move(name)) {}
    QString m_name;
    Handler m_handler;
};

// Reads a text argument; an absent one or one of another kind fails the call.
QString requireText(const QVariantMap& arguments, const QString& key);
// Reads a text argument or `fallback` when absent; one of another kind fails the call.
QString optionalText(const QVariantMap& arguments, const QString& key, const QString& fallback);

} // namespace bx
