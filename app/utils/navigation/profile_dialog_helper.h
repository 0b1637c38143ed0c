#pragma once
// The blocking prompt over a role home whose profile is incomplete: it names the profile to
// complete (employee, personal or business) and takes the user to its form asking only for the
// required fields.

#include "app/slots/feature_slots.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QVariantMap>
#include <optional>

class QWidget;

// The homes that mark the profile prompt as shown in this run: the business, salesman and
// customer homes.
enum class PromptHome { Business, Salesmen, Customer };

// A home controller's mark that the prompt was shown; it implements this for its home and fills
// the slot while registered. "Add Profile" clears the mark so the prompt may come again.
template <PromptHome H>
class ProfilePromptAccess {
public:
    virtual void clearProfilePromptShown() = 0;

protected:
    ~ProfilePromptAccess() = default;
};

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
};
