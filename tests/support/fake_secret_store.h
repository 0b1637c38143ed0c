#pragma once
// A stand-in for the desktop's secret protection: secrets stay in this object's memory and
// the store writes only "enc:fake:<n>". Tests can make protection fail or hold it open.

#include "platform/secret/secret_protector.h"

#include <coroutine>
#include <map>
#include <vector>

namespace bx {

class FakeSecretStore final : public SecretProtector {
public:
    static constexpr const char* kMark = "enc:fake:";

    QCoro::Task<QString> protect(QString secret) override;
    QCoro::Task<std::optional<QString>> unprotect(QString stored) override;
    bool isProtected(const QString& stored) const override;

    // protect() throws while set.
    bool failProtect = false;
    // protect() and unprotect() wait for release() while set.
    bool hold = false;
    void release();
    int heldCalls() const { return int(m_held.size()); }

    int protectCalls = 0;
    int unprotectCalls = 0;
    // Forgets every secret, as a wiped keyring would.
    void forgetAll() { m_secrets.clear(); }

private:
    struct HoldAwaiter {
        FakeSecretStore* fake;
        bool await_ready() const noexcept { return !fake->hold; }
        void await_suspend(std::coroutine_handle<> handle) { fake->m_held.push_back(handle); }
        void await_resume() const noexcept {}
    };

    std::map<int, QString> m_secrets;
    int m_next = 1;
    std::vector<std::coroutine_handle<>> m_held;
};

} // namespace bx
