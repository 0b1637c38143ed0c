#pragma once
// Sends a message through the business's WhatsApp link on the gateway, and knows whether that
// link is connected: the chat list's live flag, else a connected moment seen within the last
// 4 whole minutes (one process-wide table, written here and by the gateway screens), else the
// gateway's status answer. Only connected moments are kept; a disconnected link asks again.

#include <QCoroTask>
#include <QMap>
#include <QString>

class DirectWhatsappWebSendHelper {
public:
    static constexpr const char* kUserPrefix = "brontivex_profile_";
    static constexpr qint64 kTrustedMinutes = 4;

    static QCoro::Task<bool> isProfileConnected(QString profileId);
    // True when the gateway took the message (HTTP 200).
    static QCoro::Task<bool> sendViaWhatsappWeb(QString message, QString profileId, QString phone);

    // Store or drop the connected moment under the id as given, the cleaned id and the
    // gateway's user id; an empty id does nothing.
    static void setConnected(const QString& profileId);
    static void setDisconnected(const QString& profileId);

    // "brontivex_profile_" or else "profile_" taken off the front; nothing else changes.
    static QString _cleanProfileId(const QString& id);
    // Blanks and + - ( ) [ ] removed; a 10-character rest gets `callingCode` in front.
    static QString _normalizePhone(const QString& phone, const QString& callingCode = QStringLiteral("91"));
    // The business's calling code for 10-digit numbers: the stored country_code without "+",
    // else "91".
    static QString businessCallingCode();

    // Tests.
    static const QMap<QString, qint64>& _lastConnectedCheckTime() { return cache(); }
    static void clearCache() { cache().clear(); }

private:
    static QMap<QString, qint64>& cache();
    static QStringList keysOf(const QString& profileId);
};
