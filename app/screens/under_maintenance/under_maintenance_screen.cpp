/*
 * Shows the maintenance notice and lets the user ask again whether it is over. The constructor
 * builds a centred card with a painted badge, three texts and a button, and applyWidth then fits
 * padding and title to the window, again after each resize. The button starts _checkStatus, whose
 * isChecking flag blocks a second check and drives the button's loading and enabled state. Back
 * keys are swallowed so that the page cannot be left that way.
 */
#include "app/screens/under_maintenance/under_maintenance_screen.h"

#include "app/controllers/site_settings_controller.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/disc_badge.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono_literals;

constexpr auto kNotice = "App is under maintenance. Please try again later.";

// A worker's hard hat over a gear.
void paintEngineering(QPainter& p, const QRectF& disc)
{
    // Just the size of the disc is used below, so everything is placed relative to the painter's
    // origin and scales with the badge.
    const QColor primary = AppColors::color(AppColors::primaryColor);
    const qreal w = disc.width();
    const qreal h = disc.height();

    // The gear: eight teeth around a ring.
    const QPointF gear(w * 0.58, h * 0.62);
    // Radius of the ring; on a disc 100 wide it is 20, and the teeth then reach 26 from the
    // centre.
    const qreal outer = w * 0.2;
    p.setBrush(primary);
    for (int i = 0; i < 8; ++i) {
        // Each tooth starts again from the saved transform; without this the shifts and rotations
        // would add up from tooth to tooth.
        p.save();
        p.translate(gear);
        p.rotate(i * 45.0);
        // Drawn upwards from the centre, from 1.3 to 0.7 of the radius, so the inner end lies
        // under the ring and leaves no gap.
        p.drawRoundedRect(QRectF(-outer * 0.22, -outer * 1.3, outer * 0.44, outer * 0.6), 2, 2);
        p.restore();
    }
    p.drawEllipse(gear, outer, outer);
    // The hole is painted, not cut out: it uses the same colour as the badge's disc and so has to
    // change along with it.
    p.setBrush(AppColors::color(AppColors::blue50));
    p.drawEllipse(gear, outer * 0.45, outer * 0.45);

    // The hard hat: a dome with a brim, above and left of the gear.
    const QRectF dome(w * 0.2, h * 0.2, w * 0.36, h * 0.3);
    QPainterPath hat;
    hat.moveTo(dome.left(), dome.bottom());
    // The arc's box is twice the dome's height, so its upper half fills the dome exactly. It
    // starts at 180 degrees, the bottom left corner, and sweeps clockwise over the top to the
    // bottom right.
    hat.arcTo(dome.adjusted(0, 0, 0, dome.height()), 180, -180);
    hat.closeSubpath();
    // The brush still has the colour of the gear's hole, so it is set back first.
    p.setBrush(primary);
    p.drawPath(hat);
    // The brim sticks out 6 on each side and overlaps the dome by 2, which hides the seam.
    p.drawRoundedRect(QRectF(dome.left() - 6, dome.bottom() - 2, dome.width() + 12, 6), 3, 3);
}

QLabel* centredLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

AppTextStyle titleStyle(bool wide) { return textStyleW700(AppColors::color(AppColors::grey900), wide ? 28 : 22); }

} // namespace

UnderMaintenanceScreen::UnderMaintenanceScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/under_maintenance"));
    // Lets the page take keyboard focus, without which keyPressEvent would not see the back keys.
    setFocusPolicy(Qt::StrongFocus);
    // A child widget does not paint its palette's window colour unless this is on.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::background));
    setPalette(palette);

    auto* outer = new QVBoxLayout(this);
    outer->addStretch();
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("maintenanceCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the background and rounded corners off the labels and the
    // button inside.
    m_card->setStyleSheet(QStringLiteral("#maintenanceCard { background: %1; border-radius: 20px; }")
                              .arg(AppColors::color(AppColors::white).name()));
    m_card->setMaximumWidth(kMaxCardWidth);
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Centred, at most kMaxCardWidth wide, narrower with the window.
    auto* row = new QHBoxLayout;
    // The weights 1, 100 and 1 give the card nearly the full width of a small window; once it
    // reaches its maximum, the side stretches share what is left.
    row->addStretch(1);
    row->addWidget(m_card, 100);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch();

    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setSpacing(16);
    auto* badge = new DiscBadge(96, AppColors::color(AppColors::blue50), paintEngineering, m_card);
    badge->setObjectName(QStringLiteral("maintenanceBadge"));
    m_cardLayout->addWidget(badge, 0, Qt::AlignHCenter);
    m_title = centredLabel(QStringLiteral("Under Maintenance"), titleStyle(false), QStringLiteral("maintenanceTitle"), m_card);
    m_cardLayout->addWidget(m_title);
    m_cardLayout->addWidget(centredLabel(QString::fromLatin1(kNotice), textStyleW500(AppColors::color(AppColors::grey700), 15),
                                         QStringLiteral("maintenanceMessage"), m_card));
    m_cardLayout->addWidget(centredLabel(QStringLiteral("We are performing system upgrades to improve our service performance and security."),
                                         textStyleW400(AppColors::color(AppColors::grey600), 13), QStringLiteral("maintenanceDetail"), m_card));
    m_tryAgain = new NormalButton({.onPressed = [this] { bx::startDetached(_checkStatus(), QStringLiteral("check maintenance status")); },
                                   .text = QStringLiteral("Try Again"),
                                   .isLoading = {this, isChecking},
                                   .padding = {0, 8, 0, 0}},
                                  m_card);
    m_tryAgain->setObjectName(QStringLiteral("tryAgainButton"));
    m_cardLayout->addWidget(m_tryAgain);
    // Follows isChecking, so the button is disabled for as long as a check runs.
    bx::obx(m_tryAgain, [this] { m_tryAgain->setEnabled(!isChecking.value()); });
    // Comes last because it uses the card's layout and the title, which must exist by then.
    applyWidth();
}

UnderMaintenanceScreen::~UnderMaintenanceScreen() = default;

QCoro::Task<void> UnderMaintenanceScreen::_checkStatus()
{
    // A second call during a running check returns at once and leaves the flag to the first.
    if (isChecking.peek())
        co_return;
    isChecking.set(true);
    // Taken before the wait, as the page may be destroyed while the request is running.
    auto alive = bx::guard(this);
    try {
        if (SiteSettingsController* controller = bx::findOrNull<SiteSettingsController>()) {
            const bool stillOn = co_await controller->fetchSiteSettings(true);
            // The toast appears only if maintenance is still on and the page is there and visible;
            // other answers show nothing here.
            if (stillOn && alive && isVisible())
                ModernToast::showInfo(QString::fromLatin1(kNotice), this, {.title = QStringLiteral("Notice"), .duration = 3000ms});
        }
    } catch (...) {
        // A failed check changes nothing; the user can try again.
    }
    // Placed after the try block so that success, failure and a missing controller all release the
    // button.
    if (alive)
        isChecking.set(false);
}

void UnderMaintenanceScreen::keyPressEvent(QKeyEvent* event)
{
    // The back action has nowhere to go from here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back || event->matches(QKeySequence::Back)) {
        // Accepting the event keeps it from passing on to the parent widget, which might act on
        // it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UnderMaintenanceScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void UnderMaintenanceScreen::applyWidth()
{
    const qreal windowWidth = ResponsiveHelper::windowWidth(this);
    // Exactly kWideWindow still counts as narrow and gets the padding of 24.
    const bool wide = windowWidth > kWideWindow;
    const int padding = wide ? 40 : 24;
    m_cardLayout->setContentsMargins(padding, padding, padding, padding);
    // The title was built in the narrow style, so its font is set again only when the window
    // crosses the limit, not at every resize step.
    if (wide != m_wide) {
        m_wide = wide;
        titleStyle(wide).applyTo(m_title);
    }
    setProperty("wideLayout", wide);
}
