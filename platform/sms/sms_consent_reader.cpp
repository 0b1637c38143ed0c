/*
 * Hands out the reader set through setInstance(), or a built-in one without state when none is
 * set, so callers of instance() need no null check.
 */
#include "platform/sms/sms_consent_reader.h"

namespace bx {

namespace {

class NoSmsReader final : public SmsConsentReader {
public:
    QCoro::Task<SmsConsentResult> requestSms() override
    {
        co_return SmsConsentResult{SmsConsentResult::Kind::Unavailable, {},
                                   QStringLiteral("no SMS reader on this platform")};
    }
    void removeListeners() override {}
};

SmsConsentReader*& installed()
{
    static SmsConsentReader* reader = nullptr;
    return reader;
}

} // namespace

SmsConsentReader& SmsConsentReader::instance()
{
    static NoSmsReader none;
    SmsConsentReader* r = installed();
    return r ? *r : none;
}

// Only the pointer is kept, so a reader has to be uninstalled before it is destroyed.
void SmsConsentReader::setInstance(SmsConsentReader* reader) { installed() = reader; }

} // namespace bx
