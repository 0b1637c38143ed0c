/*
 * Keeps one replaceable function for the whole process that answers login type requests; while it
 * is empty, the answer is nullopt, because calling an empty std::function would throw.
 */
#include "app/utils/navigation/login_type_source.h"

#include <QCoroTask>

namespace LoginTypeSource {

namespace {

QCoro::Task<std::optional<QString>> nothingReported() { co_return std::nullopt; }

Source& source()
{
    static Source current;
    return current;
}

} // namespace

QCoro::Task<std::optional<QString>> fetchLoginType()
{
    const Source& s = source();
    return s ? s() : nothingReported();
}

Source setSource(Source next)
{
    Source previous = std::move(source());
    source() = std::move(next);
    return previous;
}

} // namespace LoginTypeSource
