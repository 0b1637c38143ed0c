/*
 * Keeps one channel per name and passes calls to the channel's handler, throwing MethodCallError
 * when there is none. The text helpers check a call's arguments for the handlers.
 */
#include "platform/channel/method_channel.h"

#include <map>
#include <memory>

namespace bx {

MethodChannel& MethodChannel::named(const QString& name)
{
    // Channels are created on first use and stay until the program ends, so a returned reference
    // remains valid as more are added.
    static std::map<QString, std::unique_ptr<MethodChannel>> channels;
    auto& slot = channels[name];
    if (!slot)
        slot.reset(new MethodChannel(name));
    return *slot;
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariantMap arguments)
{
    if (!m_handler)
        throw MethodCallError("No implementation found for method " + method.toStdString() + " on channel "
                              + m_name.toStdString());
    // Copy: the handler may be replaced while this call is suspended.
    Handler handler = m_handler;
    co_return co_await handler(method, arguments);
}

namespace {
QString textOf(const QString& key, const QVariant& value)
{
    // Nothing is converted: the number 5 is refused, not read as "5".
    if (value.typeId() != QMetaType::QString)
        throw MethodCallError("Argument '" + key.toStdString() + "' is not a text");
    return value.toString();
}
} // namespace

QString requireText(const QVariantMap& arguments, const QString& key)
{
    const auto it = arguments.constFind(key);
    if (it == arguments.constEnd() || it->isNull())
        throw MethodCallError("Argument '" + key.toStdString() + "' is missing");
    return textOf(key, *it);
}

QString optionalText(const QVariantMap& arguments, const QString& key, const QString& fallback)
{
    const auto it = arguments.constFind(key);
    // The fallback covers only a missing or null argument; one of another type still throws in
    // textOf().
    if (it == arguments.constEnd() || it->isNull())
        return fallback;
    return textOf(key, *it);
}

} // namespace bx
