/*
 * Keeps a protected secret in a map under a rising number and hands back the mark plus that
 * number, which unprotect() parses to find it again. Both calls park in m_held while hold is set.
 */
#include "tests/support/fake_secret_store.h"

#include <QCoro/QCoroTask>

#include <stdexcept>

namespace bx {

QCoro::Task<QString> FakeSecretStore::protect(QString secret)
{
    ++protectCalls;
    co_await HoldAwaiter{this};
    if (failProtect)
        throw std::runtime_error("keyring locked");
    const int id = m_next++;
    m_secrets[id] = secret;
    co_return QLatin1String(kMark) + QString::number(id);
}

QCoro::Task<std::optional<QString>> FakeSecretStore::unprotect(QString stored)
{
    ++unprotectCalls;
    co_await HoldAwaiter{this};
    if (!isProtected(stored))
        co_return stored;
    const auto it = m_secrets.find(stored.mid(int(qstrlen(kMark))).toInt());
    if (it == m_secrets.end())
        co_return std::nullopt;
    co_return QString(it->second); // a copy: co_return moves from lvalues
}

bool FakeSecretStore::isProtected(const QString& stored) const { return stored.startsWith(QLatin1String(kMark)); }

void FakeSecretStore::release()
{
    // Cleared first, and the list swapped out, because a resumed coroutine may call protect()
    // again at once.
    hold = false;
    for (auto handle : std::exchange(m_held, {}))
        handle.resume();
}

} // namespace bx
