/*
 * Encrypts a secret with AES-256-GCM and returns it as text: a mark that tells where the key
 * lives, then the base64 of the sealed bytes. protect prefers a key in the desktop's secret
 * service and falls back to a key file in the data folder, while unprotect reads the mark and asks
 * only that source. Both work on a shared Impl that caches the keys and the service check, and
 * only protect asks for a missing key to be created.
 */
#include "platform/secret/desktop_secret_protector.h"

#include "platform/log.h"
#include "platform/secret/secret_service.h"
#include "platform/store/file_mode.h"
#include "platform/store/shared_flight.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QSaveFile>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qt6keychain/keychain.h>

#include <stdexcept>

namespace bx {

namespace {

// AES-256 takes a 32-byte key. The nonce and tag sizes decide where openSealed cuts the sealed
// bytes, so changing either makes secrets sealed earlier unreadable.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// Keys are stored under this name; with another value they would not be found, and the secrets
// sealed with them could not be opened.
const char* const kKeyringService = "Brontivex";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // The buffer starts uninitialised, so a failure must throw rather than hand its contents out
    // as a key or nonce.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1)
        throw std::runtime_error("no random bytes available");
    return bytes;
}

auto* u8(QByteArray& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
auto* u8(const QByteArray& bytes) { return reinterpret_cast<const unsigned char*>(bytes.constData()); }

// nonce | cipher text | tag; the mark is bound in as associated data.
QByteArray seal(const QByteArray& key, const QByteArray& mark, const QByteArray& plain)
{
    // A new nonce for each call, because GCM loses its protection when one repeats under the same
    // key.
    const QByteArray nonce = randomBytes(kNonceBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagBytes, Qt::Uninitialized);
    int length = 0;
    int tail = 0;
    // The order matters: the cipher is chosen first, then the nonce length, then the key and
    // nonce. The update with a null output feeds in the mark as associated data and must come
    // before the plain text. The tag can be fetched only after the final step.
    const bool ok = ctx
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, u8(key), u8(nonce)) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &length, u8(mark), int(mark.size())) == 1
        && EVP_EncryptUpdate(ctx.get(), u8(cipher), &length, u8(plain), int(plain.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), u8(cipher) + length, &tail) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
    if (!ok)
        throw std::runtime_error("encryption failed");
    // A 5-byte secret gives 12 + 5 + 16 = 33 bytes, which is 44 characters of base64.
    return nonce + cipher + tag;
}

// Reverses seal. A wrong key, a different mark or an altered byte makes the tag check fail, and
// the result is then nullopt.
std::optional<QByteArray> openSealed(const QByteArray& key, const QByteArray& mark, const QByteArray& sealed)
{
    // Exactly 28 bytes is a sealed empty secret; anything shorter cannot hold both nonce and tag.
    if (sealed.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const QByteArray nonce = sealed.left(kNonceBytes);
    const QByteArray cipher = sealed.mid(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    QByteArray tag = sealed.right(kTagBytes);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int length = 0;
    int tail = 0;
    // The tag must be set before the final step, which is what compares it. Until that step
    // succeeds, the decrypted bytes are unverified and must not be returned.
    const bool ok = ctx
        && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
        && EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, u8(key), u8(nonce)) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &length, u8(mark), int(mark.size())) == 1
        && EVP_DecryptUpdate(ctx.get(), u8(plain), &length, u8(cipher), int(cipher.size())) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx.get(), u8(plain) + length, &tail) == 1;
    if (!ok)
        return std::nullopt;
    return plain;
}

// Starts a keychain job and waits for it; the job may finish before start() returns.
QCoro::Task<void> runJob(QKeychain::Job* job)
{
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, job, [&finished] { finished = true; });
    // Keychain jobs delete themselves after finishing by default. The callers still read the error
    // and data afterwards, so they delete the job themselves.
    job->setAutoDelete(false);
    job->start();
    // Awaiting a signal that has already fired would never resume, hence the flag.
    if (!finished)
        co_await qCoro(job, &QKeychain::Job::finished);
}

} // namespace

struct DesktopSecretProtector::Impl {
    QString dataDir;
    Keyring keyring;
    // Unset until first needed, then kept: a service that starts later is not noticed by this
    // object.
    std::optional<bool> serviceRunning;
    std::optional<QByteArray> fileKey;
    bool fallbackTold = false;
    std::optional<QByteArray> keyringKey;
    SharedFlight<std::optional<QByteArray>> keyringFlight;

    QString keyFilePath() const { return dataDir + QLatin1Char('/') + QLatin1String(kKeyFileName); }
    // Separate folders (an installation, a test run) keep separate keys.
    QString keyringEntry() const { return QStringLiteral("settings-key:") + dataDir; }

    QCoro::Task<bool> keyringUsable()
    {
        if (keyring == Keyring::Never)
            co_return false;
        if (!serviceRunning)
            serviceRunning = co_await secretServiceRunning();
        co_return *serviceRunning;
    }

    // The key file's key; created when `create` and there is none. Throws when it cannot be
    // read or made.
    std::optional<QByteArray> loadFileKey(bool create)
    {
        if (fileKey)
            return fileKey;
        if (!fallbackTold) {
            fallbackTold = true;
            log(LogLevel::Warning, QStringLiteral("No desktop secret service: the session key is kept in %1, so the "
                                                  "saved session is protected only by the permissions of %2")
                                       .arg(keyFilePath(), dataDir));
        }
        QFile file(keyFilePath());
        const std::optional<int> mode = fileMode(keyFilePath());
        if (mode && openToOthers(*mode)) {
            // Anyone it was open to may hold the key: it opens no session, and a new sign-in
            // gets a new key in its place.
            log(LogLevel::Warning, QStringLiteral("Settings key file %1 is open to other users (mode %2); it is not "
                                                  "used and the saved session is dropped: sign in again")
                                       .arg(keyFilePath(), modeText(*mode)));
            // unprotect stops here; protect goes on and writes a new key over the file.
            if (!create)
                return std::nullopt;
        } else if (file.exists()) {
            // Throwing also keeps an existing key from being overwritten merely because it could
            // not be read.
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("the key file cannot be read");
            const QByteArray key = file.readAll();
            if (key.size() == kKeyBytes) {
                fileKey = key;
                return fileKey;
            }
            // A damaged key opens nothing; a new one can only help the next secret.
            log(LogLevel::Warning, QStringLiteral("Settings key file is damaged"));
        }
        if (!create)
            return std::nullopt;
        const QByteArray key = randomBytes(kKeyBytes);
        // QSaveFile writes to a temporary file and renames it on commit, so an interrupted write
        // leaves the old file whole. The permissions are narrowed before the key bytes are
        // written.
        QSaveFile out(keyFilePath());
        if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || out.write(key) != key.size() || !out.commit())
            throw std::runtime_error("the key file cannot be written");
        // Cached only after the commit, so nothing is sealed with a key that failed to reach the
        // disk.
        fileKey = key;
        return fileKey;
    }

    // The secret service's key; created when `create` and there is none. nullopt when the
    // service refuses (the caller then falls back or gives up).
    QCoro::Task<std::optional<QByteArray>> loadKeyringKey(bool create)
    {
        // Copies: QCoro's co_return moves from any lvalue, which would empty the cache.
        if (keyringKey)
            co_return std::optional<QByteArray>(keyringKey);
        co_return co_await keyringFlight.join([this, create] { return readOrCreateKeyringKey(create); });
    }

    // One trip to the secret service: reads the key, and writes a new one when `create` and
    // there is none.
    QCoro::Task<std::optional<QByteArray>> readOrCreateKeyringKey(bool create)
    {
        auto* read = new QKeychain::ReadPasswordJob(QLatin1String(kKeyringService));
        read->setKey(keyringEntry());
        co_await runJob(read);
        const auto readError = read->error();
        const QByteArray found = read->binaryData();
        read->deleteLater();
        // An entry of the wrong length is not used: without `create` the answer is nullopt, with
        // it a new key is written over the entry.
        if (readError == QKeychain::NoError && found.size() == kKeyBytes) {
            keyringKey = found;
            co_return std::optional<QByteArray>(found);
        }
        // Errors other than a missing entry end here even with `create`, since a key may exist
        // that could not be read, and replacing it would lose whatever it sealed.
        if (!create || (readError != QKeychain::NoError && readError != QKeychain::EntryNotFound))
            co_return std::nullopt;
        const QByteArray key = randomBytes(kKeyBytes);
        auto* write = new QKeychain::WritePasswordJob(QLatin1String(kKeyringService));
        write->setKey(keyringEntry());
        write->setBinaryData(key);
        co_await runJob(write);
        const auto writeError = write->error();
        write->deleteLater();
        if (writeError != QKeychain::NoError)
            co_return std::nullopt;
        // Set only once the service has stored the key; otherwise secrets could be sealed with a
        // key that is lost at exit.
        keyringKey = key;
        co_return std::optional<QByteArray>(key);
    }
};

DesktopSecretProtector::DesktopSecretProtector(QString dataDir, Keyring keyring)
    : d(std::make_shared<Impl>())
{
    d->dataDir = std::move(dataDir);
    d->keyring = keyring;
}

DesktopSecretProtector::~DesktopSecretProtector() = default;

bool DesktopSecretProtector::isProtected(const QString& stored) const
{
    return stored.startsWith(QLatin1String(kFileMark)) || stored.startsWith(QLatin1String(kKeyringMark));
}

QCoro::Task<QString> DesktopSecretProtector::protect(QString secret)
{
    const auto d = this->d; // keeps the state alive across suspensions
    const QByteArray plain = secret.toUtf8();
    if (co_await d->keyringUsable()) {
        if (const auto key = co_await d->loadKeyringKey(true)) {
            const QByteArray mark(kKeyringMark);
            // The mark stays readable in front and is also authenticated, so swapping it for the
            // other one makes opening fail.
            co_return QString::fromLatin1(mark + seal(*key, mark, plain).toBase64());
        }
        log(LogLevel::Warning, QStringLiteral("Secret service refused the settings key; using the key file"));
    }
    // With `create` this returns a key or throws, so the optional needs no check before use.
    const auto key = d->loadFileKey(true);
    const QByteArray mark(kFileMark);
    co_return QString::fromLatin1(mark + seal(*key, mark, plain).toBase64());
}

// nullopt covers bad base64, an unavailable key and a failed tag check. A key file that exists but
// cannot be read throws instead, so callers must expect both.
QCoro::Task<std::optional<QString>> DesktopSecretProtector::unprotect(QString stored)
{
    const auto d = this->d;
    if (!isProtected(stored))
        co_return stored;
    const bool inKeyring = stored.startsWith(QLatin1String(kKeyringMark));
    // Serves twice: its length tells how much prefix to cut, and its bytes must equal the
    // associated data used in protect.
    const QByteArray mark(inKeyring ? kKeyringMark : kFileMark);
    const auto sealed = QByteArray::fromBase64Encoding(stored.mid(mark.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sealed)
        co_return std::nullopt;
    std::optional<QByteArray> key;
    if (inKeyring) {
        // No fallback to the key file here: that holds a different key, which could not open this
        // secret.
        if (co_await d->keyringUsable())
            key = co_await d->loadKeyringKey(false);
    } else {
        key = d->loadFileKey(false);
    }
    if (!key)
        co_return std::nullopt;
    const auto plain = openSealed(*key, mark, *sealed);
    if (!plain)
        co_return std::nullopt;
    co_return QString::fromUtf8(*plain);
}

std::shared_ptr<SecretProtector> makeDesktopSecretProtector(const QString& dataDir)
{
    return std::make_shared<DesktopSecretProtector>(dataDir);
}

} // namespace bx
