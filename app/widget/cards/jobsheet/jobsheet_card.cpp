/*
 * Holds the parts of the job card that do not depend on the record type: who is signed in, the
 * status pill, the remark panel that slides open under the card, and the delete. The derived
 * card's constructor runs _checkUserType first, since its answer decides between pill and delete
 * button, then makes the list card and calls placeCard. A tap on the pill goes through
 * toggleRemarks to the registry of open panels, which the cards share, and on to setPanelOpen,
 * which builds the thread and moves the panel. deleteFlow stands apart as a static coroutine that
 * needs no live card after its permission check.
 */
#include "app/widget/cards/jobsheet/jobsheet_card.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/core/constants.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/utils/ids/job_status.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/controller/custom_add_update_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/controller/user/generic_user_home_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/dialog/dialog_card.h"
#include "app/widget/screen/remark/generic_remark_screen.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/store/key_value_store.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr QRgb kBrand = 0xFF3E3C98;

// Replaces the alpha byte and keeps the colour: kBrand at 0.08 comes out as #143e3c98, at 0.2 as
// #333e3c98.
QColor withAlpha(QRgb rgb, qreal alpha)
{
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(alpha);
    return c;
}

// HexArgb writes #AARRGGBB, so a translucent fill keeps its alpha in a style sheet; plain name()
// would drop it.
QString hex(const QColor& c) { return c.name(QColor::HexArgb); }

} // namespace

// A function-local static in the non-template base, so cards of different record types share one
// registry.
OneOpenPanel& JobsheetCardBase::_openPanels()
{
    static OneOpenPanel panels;
    return panels;
}

// A task that is already finished, for callbacks that must return one although their card or list
// has gone.
QCoro::Task<> JobsheetCardBase::nothing() { co_return; }

JobsheetCardBase::JobsheetCardBase(QWidget* parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("remarkPanel"));
    m_panel->setStyleSheet(QStringLiteral("QFrame#remarkPanel { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"));
    // The 1 px margins keep the thread off the panel's 1 px border. setPanelOpen later adds the
    // thread to this layout.
    auto* inside = new QVBoxLayout(m_panel);
    inside->setContentsMargins(1, 1, 1, 1);
    m_slide = new PanelSlide(m_panel, kPanelMaxHeight, kPanelAnimationMs, [this] {
        // Setting the pointer to null matters as much as the delete: setPanelOpen builds a new
        // thread only when it finds null here.
        delete m_remarks;
        m_remarks = nullptr;
    });
}

// Leaving the registry is not done here, because cardId is pure virtual in this class; the derived
// destructor calls dispose while it still has its record.
JobsheetCardBase::~JobsheetCardBase() = default;

// The card goes in first so that the panel opens below it. The derived constructor calls this, as
// the list card does not exist yet when the base is built.
void JobsheetCardBase::placeCard(QWidget* card)
{
    m_column->addWidget(card);
    m_column->addWidget(m_panel);
}

bool JobsheetCardBase::isBusinessLogin(const std::optional<QString>& loginType)
{
    if (!loginType)
        return false;
    const QString t = loginType->toLower();
    return Role::isAnyOf(t, {Role::kGarage, Role::kShop, Role::kGarageEmployee, Role::kShopEmployee});
}

// Asked each time the list card's props are made, so a new status given through setProps adds or
// removes the button.
bool JobsheetCardBase::showsDelete(const QString& status)
{
    return !JobStatus::isInvoiced(status.trimmed());
}

// The first match wins, so a shop job card whose business is called "City Laundry" gets the
// laundry table even with isShopJobsheet set. A missing business counts as an empty name in the
// text test.
JobsheetCardBase::StatusTable JobsheetCardBase::statusTableFor(const std::optional<QString>& coreBusiness, bool isShopJobsheet)
{
    if (CoreBusinessFlowHelper::isLaundryFlow(coreBusiness) || coreBusiness.value_or(QString()).toLower().contains(QLatin1String("laundry")))
        return StatusTable::Laundry;
    if (CoreBusinessFlowHelper::isProductFlow(coreBusiness))
        return StatusTable::Product;
    if (isShopJobsheet)
        return StatusTable::Shop;
    return StatusTable::Garage;
}

// Must run before the list card's props are made: m_nonBusiness picks the tap action, the status
// dropdown or pill, and the delete button.
void JobsheetCardBase::_checkUserType()
{
    // A store that is not open or cannot be read leaves the login non-business.
    try {
        std::optional<QString> stored;
        if (Constants::prefs)
            stored = Constants::prefs->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType));
        m_nonBusiness = !isBusinessLogin(stored);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error reading login type: ") + QString::fromUtf8(e.what()));
        m_nonBusiness = true;
    }
}

// The callback sits in the shared registry, so it holds the card weakly. It checks the open flag
// first, which makes it harmless on a card that is already closed.
void JobsheetCardBase::registerClose(const QString& id)
{
    QPointer<JobsheetCardBase> self(this);
    _openPanels().add(id, [self] {
        if (self && self->_isRemarkOpen.peek())
            self->setPanelOpen(false);
    });
}

// Takes the id as an argument because the derived destructor calls it, at a point where the record
// is still alive. Business cards come through here too, although they never registered.
void JobsheetCardBase::dispose(const QString& id)
{
    _openPanels().remove(id);
}

void JobsheetCardBase::toggleRemarks()
{
    // The open flag is still false when the registry hears of the opening, so this card's own
    // close callback would do nothing if it ran then.
    const QString id = cardId();
    if (_isRemarkOpen.peek()) {
        setPanelOpen(false);
        _openPanels().closed(id);
        return;
    }
    _openPanels().opening(id);
    setPanelOpen(true);
}

void JobsheetCardBase::setPanelOpen(bool open)
{
    // Asking for the state the panel already has changes nothing, so setProps can close the panel
    // without checking.
    if (_isRemarkOpen.peek() == open)
        return;
    _isRemarkOpen.set(open);
    // A thread still present from the last opening, because the slide's callback has not run yet,
    // is used again. On closing the thread stays in place here, and deleting it is left to that
    // callback.
    if (open && !m_remarks) {
        m_remarks = buildRemarkScreen();
        m_panel->layout()->addWidget(m_remarks);
    }
    m_slide->slide(open);
}

// Off desktop there are only two looks, the placeholder and the brand tint. On desktop the tests
// run in order and the first hit wins: " New Lead " is trimmed and lowered to "new lead" and turns
// orange, and "Pending process" is orange too, because pending is tested before process.
JobsheetCardBase::PillLook JobsheetCardBase::pillLook(const QString& shownText, bool desktop)
{
    const QString t = shownText.trimmed().toLower();
    if (!desktop) {
        if (t == QLatin1String("select status"))
            return {Qt::transparent, Qt::transparent, QColor::fromRgba(kBrand)};
        return {withAlpha(kBrand, 0.08), withAlpha(kBrand, 0.2), QColor::fromRgba(kBrand)};
    }
    if (t.contains(QLatin1String("delivered")) || t.contains(QLatin1String("closed")))
        return {QColor(0xEC, 0xFD, 0xF5), QColor(0xA7, 0xF3, 0xD0), QColor(0x04, 0x78, 0x57)};
    if (t.contains(QLatin1String("pending")) || t.contains(QLatin1String("new lead")))
        return {QColor(0xFF, 0xF7, 0xED), QColor(0xFE, 0xD7, 0xAA), QColor(0xC2, 0x41, 0x0C)};
    if (t.contains(QLatin1String("process")) || t.contains(QLatin1String("progress")))
        return {QColor(0xEF, 0xF6, 0xFF), QColor(0xBF, 0xDB, 0xFE), QColor(0x1D, 0x4E, 0xD8)};
    if (t.contains(QLatin1String("bodywork")))
        return {QColor(0xFF, 0xFB, 0xEB), QColor(0xFD, 0xE6, 0x8A), QColor(0xB4, 0x53, 0x09)};
    if (t == QLatin1String("select status"))
        return {Qt::transparent, Qt::transparent, QColor(0x64, 0x74, 0x8B)};
    // A status that matches none of the words gets the same brand tint as off desktop.
    return {withAlpha(kBrand, 0.08), withAlpha(kBrand, 0.2), QColor::fromRgba(kBrand)};
}

// The pill is made without a parent and handed to the list card through buildRightSideContent. Its
// handlers hold the job card weakly, since the two are separate objects.
QWidget* JobsheetCardBase::buildStatusPill()
{
    auto* pill = new QPushButton;
    pill->setObjectName(QStringLiteral("statusPill"));
    pill->setCursor(Qt::PointingHandCursor);
    QPointer<JobsheetCardBase> self(this);
    connect(pill, &QPushButton::clicked, pill, [self] {
        if (self)
            self->toggleRemarks();
    });
    bx::obx(pill, [self, pill] {
        if (!self)
            return;
        // Read with the call form, not peek, so that the block follows the status: when setProps
        // sets a new text, label and colours are worked out again.
        const QString status = self->_statusText();
        const QString shown = status.isEmpty() ? QStringLiteral("Select Status") : status;
        const bool desktop = ResponsiveHelper::isWebDesktop(self);
        const PillLook look = pillLook(shown, desktop);
        QColor arrow = look.text;
        arrow.setAlphaF(0.7);
        pill->setText(shown + QStringLiteral("  \u25BE"));
        pill->setProperty("pillFill", look.fill);
        pill->setProperty("pillBorder", look.border);
        pill->setProperty("pillText", look.text);
        // Fill and border may be translucent and go through hex; the text colours are opaque, so
        // name() is enough. The focus rule draws a thicker brand border to keep keyboard focus
        // visible.
        pill->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; border-radius: 14px; padding: 4px 12px;"
                                           " font-size: 12px; font-weight: 600; text-align: left; }"
                                           "QPushButton:focus { border: 2px solid %4; }")
                                .arg(hex(look.fill), hex(look.border), look.text.name(), QColor::fromRgba(kBrand).name()));
    });
    return pill;
}

// Lives outside the template so that the header needs only a forward declaration of the screen. An
// empty status leaves initialStatus unset instead of passing an empty text.
GenericRemarkScreen* makeJobsheetRemarkScreen(const QString& id, const QString& status, std::function<QCoro::Task<>(QString, QString)> onStatusUpdate,
                                              std::function<StatusRows()> statusList, QWidget* parent)
{
    GenericRemarkScreen::Props p;
    p.jobsheetId = id;
    if (!status.isEmpty())
        p.initialStatus = status;
    p.onStatusUpdate = std::move(onStatusUpdate);
    p.statusListProvider = std::move(statusList);
    p.controllerTag = id;
    return new GenericRemarkScreen(std::move(p), parent);
}

// ---- delete ----

namespace {

// Reads the stored login again at the time of the tap, because the static delete flow has no card
// to ask. Logins that are not employees pass without a rights check.
bool employeeMayDelete(QWidget* context)
{
    std::optional<QString> login;
    if (Constants::prefs)
        login = Constants::prefs->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType));
    const QString t = login.value_or(QString()).trimmed().toLower();
    if (!Role::isEmployee(t))
        return true;
    // No delete right exists for job cards: an employee needs the edit right; none loaded is no.
    if (auto* rights = bx::findOrNull<EmployeePermissionController>())
        return rights->checkEditJobCardPermission(context);
    ModernToast::showError(QStringLiteral("You do not have permission to edit job cards. Please contact your administrator."), context,
                           {.title = QStringLiteral("Permission Denied")});
    return false;
}

} // namespace

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle after the first suspension. The context is used only in the permission check, before
// anything is awaited.
QCoro::Task<> JobsheetCardBase::deleteFlow(QPointer<QWidget> context, QString id, std::function<QCoro::Task<>()> onDelete)
{
    if (!employeeMayDelete(context))
        co_return;
    const bool yes = co_await CustomLogoutDialog::askDelete(
        {.title = QStringLiteral("Delete Jobsheet"),
         .message = QStringLiteral("Are you sure you want to delete this jobsheet? This action cannot be undone."),
         .confirmText = QStringLiteral("Delete"),
         .cancelText = QStringLiteral("Cancel"),
         .objectName = QStringLiteral("deleteJobsheetDialog")});
    if (!yes)
        co_return;

    AppLogger::d(QStringLiteral("[_handleDelete] Showing loading dialog"));
    // The launcher refuses a dialog for a moment after one closed; the progress dialog waits
    // that moment out so it is there while the delete runs.
    for (int waited = 0; AppDialogHelper::isLocked() && waited < 10; ++waited)
        co_await bx::delay(AppDialogHelper::kLockReleaseMs / 4 + 1);
    // The wait above is bounded: ten rounds of a quarter of the lock time plus 1 ms come to more
    // than two and a half times the lock time. After that the flow goes on even if the lock still
    // holds.
    auto* progress = new DialogCard;
    progress->setObjectName(QStringLiteral("deleteProgressDialog"));
    progress->bodyLayout()->addWidget(new ScrollToLoadSpinner({.showText = false}), 0, Qt::AlignCenter);
    AppDialogHelper::setBackBlocked(progress);
    QPointer<DialogCard> progressHandle(progress);
    AppLogger::d(QStringLiteral("[_handleDelete] Loading dialog context stored: ") + QStringLiteral("deleteProgressDialog"));
    // Detached, so that the flow moves on to the delete instead of waiting for the dialog's task.
    bx::startDetached(AppDialogHelper::getDialog(progress, false), QStringLiteral("delete progress"));

    // Closes the progress dialog by its own handle; nothing else can be closed by it.
    const auto closeProgress = [progressHandle] {
        // This can run twice, after the call and again from the catch when onDelete throws. Once
        // the dialog is destroyed the handle is null and a further call only logs.
        if (progressHandle) {
            AppLogger::d(QStringLiteral("[_handleDelete] Closing loading dialog by its handle"));
            AppDialogHelper::close(progressHandle);
        } else {
            AppLogger::d(QStringLiteral("[_handleDelete] Loading dialog already closed"));
        }
    };

    try {
        CustomAddUpdateController* changes = bx::screenController<CustomAddUpdateController>();
        AppLogger::d(QStringLiteral("[_handleDelete] Calling deleteJobsheet API for jobsheetId: ") + id);
        // toLongLong turns "1234" into 1234, and an empty or non-numeric id into 0.
        const bool ok = co_await changes->deleteJobsheet(id.toLongLong());
        AppLogger::d(QStringLiteral("[_handleDelete] Delete API completed. Success: ") + (ok ? QStringLiteral("true") : QStringLiteral("false")));
        AppLogger::d(QStringLiteral("[_handleDelete] Loading dialog context: ") +
                     (progressHandle ? QStringLiteral("deleteProgressDialog") : QStringLiteral("null")));
        // Closed before the reload, so the progress dialog covers the delete call alone.
        closeProgress();
        if (!ok) {
            AppLogger::d(QStringLiteral("[_handleDelete] Delete was not successful"));
            co_return;
        }
        AppLogger::d(QStringLiteral("[_handleDelete] Delete was successful, refreshing jobsheet list"));
        // The reload has its own try because the job card is already deleted by now: a failed
        // reload is only logged, and onDelete still runs.
        try {
            // The garage home is tried first, and the user home is reloaded only when the former
            // is not found.
            if (auto* home = bx::findOrNull<GarageEmpHomeController>()) {
                AppLogger::d(QStringLiteral("[_handleDelete] Found GarageEmpHomeController, calling refreshJobsheetData()"));
                co_await home->refreshJobsheetData();
                AppLogger::d(QStringLiteral("[_handleDelete] refreshJobsheetData() completed"));
            } else if (auto* user = bx::findOrNull<GenericUserHomeController>()) {
                co_await user->refreshJobCards();
            } else {
                AppLogger::d(QStringLiteral("[_handleDelete] No jobsheet controller found for refresh"));
            }
        } catch (const std::exception& e) {
            AppLogger::e(QStringLiteral("[_handleDelete] Could not refresh jobsheet list: ") + QString::fromUtf8(e.what()));
        }
        // The callback carries its own copies of the action and the record, so it still works when
        // the reload has dropped the card.
        if (onDelete) {
            AppLogger::d(QStringLiteral("[_handleDelete] Calling onDelete callback"));
            co_await onDelete();
            AppLogger::d(QStringLiteral("[_handleDelete] onDelete callback completed"));
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("[_handleDelete] Exception occurred: ") + QString::fromUtf8(e.what()));
        AppLogger::d(QStringLiteral("[_handleDelete] Closing dialog after error. Context: ") +
                     (progressHandle ? QStringLiteral("deleteProgressDialog") : QStringLiteral("null")));
        closeProgress();
        // No context is passed, as the card may have gone during the awaits.
        ModernToast::showError(QStringLiteral("Error deleting jobsheet: ") + QString::fromUtf8(e.what()), nullptr);
    }
}
