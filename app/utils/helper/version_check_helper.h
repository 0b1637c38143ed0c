#pragma once
// Asks the server whether a newer version of the application exists. The request tells the
// server the running version; on the desktop the answer changes nothing on screen.

#include <QCoro/QCoroFwd>
#include <QString>

#include <optional>

class QObject;

namespace simdjson::dom {
class element;
}

// What the server's answer means for the running version.
struct VersionCheckResult {
    bool answered = false;      // HTTP 200 with a JSON object
    bool updateRequired = false; // the server says so (an update flag, or `success` 1)
    bool forceUpdate = false;    // an update would be forced
    std::optional<QString> latestVersion;
    bool updateDue = false;     // required, or the server's version is newer
};

class VersionCheckHelper {
public:
    // Sends the check and decides; never fails. On the desktop the decision has no visible
    // effect. The context of the calling screen is not used. With an `owner`, the request is
    // aborted once it goes (the call then unwinds with bx::OwnerGone).
    static QCoro::Task<void> checkAndPromptUpdate(QObject* owner = nullptr);

    // The request and the decision; never fails (a failure gives an unanswered result).
    static QCoro::Task<VersionCheckResult> checkForUpdate(QObject* owner = nullptr);

    // Version texts compared piece by piece at ".", each piece a whole decimal number (else
    // 0), a missing piece 0: true only when the server's is greater at the first difference.
    static bool _isServerNewer(const QString& server, const QString& running);
    // `ios_version`, else `latest_version`, else `app_version`, each only when a text.
    static std::optional<QString> _parseLatestVersion(const simdjson::dom::element& reply);
    // The first present, non-null key of `update_required`, `update`, `force_update`.
    static bool _parseUpdateRequired(const simdjson::dom::element& reply);
    // The first present, non-null key of `force_update`, `mandatory`.
    static bool _parseForceUpdate(const simdjson::dom::element& reply);
};
