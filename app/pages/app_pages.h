#pragma once
// The named-route table of the application: which page each name opens, behind which guard,
// with which binding and transition, and the values each route hands its screen.

#include "app/web/route_screens.h"
#include "platform/navigation/route.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

namespace AppPages {

// How a page comes on screen. The navigator shows every page at once for now; the table keeps
// the slide-ins so that it can animate them.
struct Transition {
    enum class Kind { None, SlideFromRight };
    Kind kind = Kind::None;
    int durationMs = 0;
    bool operator==(const Transition&) const = default;
};

// The table, built on first use and kept for the life of the application.
const QList<bx::Route>& routes();
// The transition of a route of the table, by name with or without one trailing '/'; None for
// names the table does not hold.
Transition transition(const QString& routeName);

// A builder got an argument of another type than its screen takes; the navigation then
// refuses the page.
class RouteArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the routes read from their arguments and parameters for their screens. Each reader
// throws RouteArgumentError for a value of the wrong type.

// Profile, business and settings.
struct ProfileArgs {
    bool isEmployee = false;
};
ProfileArgs readProfileArgs(const bx::RouteSettings& settings);

struct BranchProfileArgs {
    QVariant branchData; // a branch record, or none
};
BranchProfileArgs readBranchProfileArgs(const bx::RouteSettings& settings);

struct NotificationSettingArgs {
    QString loginType;
};
NotificationSettingArgs readNotificationSettingArgs(const bx::RouteSettings& settings);

// Masters and business operations.
struct AttendanceArgs {
    QString userType;
};
AttendanceArgs readAttendanceArgs(const bx::RouteSettings& settings);

struct PdfViewerArgs {
    QString pdfUrl;
    QString title;
    QString pdfDownloadUrl;
    std::optional<QString> countryCode;
    std::optional<QString> phoneNumber;
    std::optional<QString> qrUrl;
    std::optional<double> dueAmount;
};
PdfViewerArgs readPdfViewerArgs(const bx::RouteSettings& settings);

// Accounting.
struct AccountEditArgs {
    QVariant customer; // an account record, or none
    bool isCashBankEntry = false;
    std::optional<QString> entryType;
};
AccountEditArgs readAccountEditArgs(const bx::RouteSettings& settings);

struct PersonalLedgerArgs {
    qint64 accountId = 0;
    QString accountName;
};
PersonalLedgerArgs readPersonalLedgerArgs(const bx::RouteSettings& settings);

} // namespace AppPages
