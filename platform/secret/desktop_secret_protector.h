#pragma once
// AES-256-GCM protection of credentials. The 32-byte key lives in the desktop's secret
// service when one runs on the session bus, else in an owner-only file in the data folder.
// Protected texts name their key's home: "enc:keyring:v1:<base64>" or "enc:file:v1:<base64>",
// the base64 holding nonce (12 bytes), cipher text and tag (16 bytes).

#include "platform/secret/secret_protector.h"

#include <QByteArray>

namespace bx {

class DesktopSecretProtector final : public SecretProtector {
public:
    enum class Keyring {
        IfRunning, // use the secret service when it runs on the session bus
        Never,     // always the key file (tests; sessions without a secret service)
    };

    static constexpr const char* kFileMark = "enc:file:v1:";
    static constexpr const char* kKeyringMark = "enc:keyring:v1:";
    static constexpr const char* kKeyFileName = "secret.key";

    explicit DesktopSecretProtector(QString dataDir, Keyring keyring = Keyring::IfRunning);
    ~DesktopSecretProtector() override;

    QCoro::Task<QString> protect(QString secret) override;
    QCoro::Task<std::optional<QString>> unprotect(QString stored) override;
    bool isProtected(const QString& stored) const override;

private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

} // namespace bx
