#pragma once
// The blocking prompt over a role home whose profile is incomplete: it names the profile to
// complete (employee, personal or business) and takes the user to its form asking only for the
// required fields.

#include <QCoro/QCoroFwd>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

class ProfileDialogHelper {
public:
    static constexpr qint64 kOpenFormDelayMs = 100;
    static constexpr const char* kPicture = "assets/images/boy.png";

    struct Prompt {
        QString title;
        QString route;
        bool operator==(const Prompt&) const = default;
    };
    // The prompt of a role (a login type in lower case, or none).
    static Prompt promptForRole(const std::optional<QString>& role);
    // {showInitialValidation: true, mode: "requiredOnly"}.
    static QVariantMap targetArguments();

    // Shows the prompt unless `profileUpdated` or the user is on "/login" or "/"; returns once it
    // is open (or refused because another dialog shows). Never fails.
    static QCoro::Task<void> showProfileCompletionDialog(QWidget* context, bool profileUpdated);

    // The homes whose profile-prompt flags "Add Profile" clears, so the prompt can come again.
    // `clear` does nothing when its home controller is not registered.
    static void plugPromptFlag(const QString& owner, std::function<void()> clear);
    static void unplugPromptFlags(); // tests
};
