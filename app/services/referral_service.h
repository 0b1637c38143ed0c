#pragma once
// The referral keys of the store, the code inside a referral link, and the points list.
// The account's own code arrives inside the referral link the server hands out; the code of
// whoever referred this user is only read. No link source exists on the desktop, so no code
// ever arrives from outside while listening.

#include "app/models/entity/reffral_point_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QString>

class QObject;

#include <functional>
#include <optional>

class ReferralService {
public:
    using CodeCallback = std::function<void(const QString& code)>;

    // Reads give nothing on a store error.
    QCoro::Task<std::optional<QString>> getSavedReferralLink();
    QCoro::Task<std::optional<QString>> getSavedReferralCode();
    QCoro::Task<std::optional<QString>> getReferrerCode();
    // The code of the stored link, else the saved code, else the empty text.
    QCoro::Task<QString> getReferralCode();
    // Stores the link and, when it carries one, its code; store errors are ignored.
    QCoro::Task<void> saveReferralLink(QString link);
    QCoro::Task<void> saveReferralCode(QString code);

    // The code of a link ".../download-app/ref/<code>" or "...?ref=<code>"; nothing otherwise.
    static std::optional<QString> _extractCodeFromLink(const QString& link);

    // HTTP 200 gives the decoded reply whatever its status; anything else gives nothing. A
    // call for `owner` unwinds (bx::OwnerGone) once that is gone.
    QCoro::Task<std::optional<ReffralPointListEntity>> fetchReferralPointList(QObject* owner = nullptr);

    void setOnReferralCode(CodeCallback callback) { m_onReferralCode = std::move(callback); }
    void startListeningForReferralCodes();
    void stopListeningForReferralCodes();
    bool isListening() const { return m_listening; }

private:
    CodeCallback m_onReferralCode;
    bool m_listening = false;
};
