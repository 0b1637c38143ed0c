#pragma once
// The SMS user-consent reader: one incoming SMS, read with the user's consent, and the code
// found in it. This platform receives no SMS, so its reader answers "not available" at once
// and the user types the code. Tests install a fake.

#include <QCoroTask>
#include <QString>

#include <optional>

namespace bx {

struct SmsConsentResult {
    enum class Kind {
        Code,         // an SMS arrived and `code` was extracted from it
        NoCode,       // an SMS arrived without a code in it
        Canceled,     // the user refused
        Failed,       // the reader failed; `detail` says why
        Unavailable,  // this platform has no reader
    };
    Kind kind = Kind::Unavailable;
    QString code{};
    QString detail{};
};

class SmsConsentReader {
public:
    virtual ~SmsConsentReader() = default;
    // Asks for one incoming SMS from any sender. The caller bounds the wait.
    virtual QCoro::Task<SmsConsentResult> requestSms() = 0;
    // Drops every listener a request left behind.
    virtual void removeListeners() = 0;

    static SmsConsentReader& instance();
    // Installs `reader` (not owned); nullptr goes back to this platform's reader.
    static void setInstance(SmsConsentReader* reader);
};

} // namespace bx
