#pragma once
// Keeps a credential unreadable at rest: the store hands the clear value to protect() and
// writes only what comes back; unprotect() turns that text into the value again.

#include <QCoro/QCoroFwd>
#include <QString>

#include <memory>
#include <optional>

namespace bx {

class SecretProtector {
public:
    virtual ~SecretProtector() = default;

    // The text to keep on disk for `secret`: marked, and never containing the secret.
    // Throws when the secret cannot be protected (the caller then stores nothing).
    virtual QCoro::Task<QString> protect(QString secret) = 0;

    // The secret behind a text that protect() made; nullopt when it cannot be recovered
    // (key gone, secret service absent, text damaged).
    virtual QCoro::Task<std::optional<QString>> unprotect(QString stored) = 0;

    // Whether `stored` carries a protection mark. A text without one was written in the clear
    // by an older installation and is used as it is.
    virtual bool isProtected(const QString& stored) const = 0;
};

// The protector of this desktop for the store in `dataDir`: the secret service on the session
// bus when one runs, else a per-user key file in `dataDir`.
std::shared_ptr<SecretProtector> makeDesktopSecretProtector(const QString& dataDir);

} // namespace bx
