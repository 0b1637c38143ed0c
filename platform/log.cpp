/*
 * Sends messages to the installed sink, or to Qt's own output while the sink is empty, where Info
 * is written as debug output.
 */
#include "platform/log.h"

#include <QDebug>

namespace bx {

namespace {
LogSink& sink()
{
    static LogSink s;
    return s;
}
} // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void log(LogLevel level, const QString& message)
{
    if (sink()) {
        sink()(level, message);
        return;
    }
    if (level == LogLevel::Error || level == LogLevel::Warning)
        qWarning().noquote() << message;
    else
        qDebug().noquote() << message;
}

} // namespace bx
