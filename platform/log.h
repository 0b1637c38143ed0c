#pragma once
// The platform layers' one way to report: the application routes it into its own logger.

#include <QString>
#include <functional>

namespace bx {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const QString&)>;

// Installs the sink; until then platform messages go to qDebug/qWarning.
void setLogSink(LogSink sink);
void log(LogLevel level, const QString& message);

} // namespace bx
