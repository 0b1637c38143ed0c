#include "platform/state/async.h"

#include "platform/log.h"

#include <exception>

namespace bx {

namespace {

QCoro::Task<> runDetached(QCoro::Task<> task, QString what)
{
    try {
        co_await task;
    } catch (const std::exception& e) {
        log(LogLevel::Error, QStringLiteral("%1 failed: %2").arg(what, QString::fromUtf8(e.what())));
    } catch (...) {
        log(LogLevel::Error, QStringLiteral("%1 failed with an unknown exception").arg(what));
    }
}

} // namespace

void startDetached(QCoro::Task<> task, const QString& what)
{
    // The returned task is dropped at once; QCoro then frees the coroutine when it finishes.
    runDetached(std::move(task), what);
}

} // namespace bx
