#pragma once
// The signed-in user's login type as the server reports it, for helpers that must not trust a
// stale stored value alone.

#include <QCoro/QCoroFwd>
#include <QString>
#include <functional>
#include <optional>

namespace LoginTypeSource {

// The reported login type; none when it cannot be learnt. May fail.
QCoro::Task<std::optional<QString>> fetchLoginType();

// Replaceable (tests); returns the previous source.
using Source = std::function<QCoro::Task<std::optional<QString>>()>;
Source setSource(Source source);

} // namespace LoginTypeSource
