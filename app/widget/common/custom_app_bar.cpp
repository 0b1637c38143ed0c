/*
 * Places a back button, a title and actions by hand on a white bar, without a layout of its own.
 * The window watcher runs updateMode(), which chooses between collapsed and shown and then calls
 * place(); resizes and layout requests from the actions' container go straight to place(). The
 * size hints read m_collapsed and m_actionsBelow, so both flags are set before the height changes.
 * A back press goes to the caller's handler, else to the nearest navigator, else to one go-home
 * handler shared by the whole process, with the stored login type as the fallback.
 */
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/elided_label.h"

#include "app/core/constants.h"
#include "app/core/logger_helper.h"
#include "app/slots/role_shells.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/store/key_value_store.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

class AppBarBackButton : public QAbstractButton {
public:
    explicit AppBarBackButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("appBarBackButton"));
        setToolTip(QStringLiteral("Back"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        FocusRing::track(this);
        // Makes Qt repaint the button when the pointer enters or leaves; paintEvent() needs that
        // because underMouse() decides whether the highlight is drawn.
        setAttribute(Qt::WA_Hover);
        // The whole 56 by 56 square takes clicks, although the icon drawn in it is only 18 wide.
        setFixedSize(CustomAppBar::kLeadingWidth, CustomAppBar::kHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse() || FocusRing::visible(this)) {
            QColor highlight = AppColors::color(AppColors::blackText);
            // A held button is twice as dark as a hovered or focused one. The disc of radius 20
            // leaves 8 px to each edge of the square.
            highlight.setAlphaF(isDown() ? 0.10 : 0.05);
            painter.setPen(Qt::NoPen);
            painter.setBrush(highlight);
            painter.drawEllipse(QRectF(rect()).center(), 20, 20);
        }
        const qreal side = CustomAppBar::kBackIconSize;
        const QPointF c = QRectF(rect()).center();
        AppIcon::paint(painter, IconGlyph::ChevronBack, QRectF(c.x() - side / 2, c.y() - side / 2, side, side),
                       AppColors::color(AppColors::blackText));
    }
};

// The built-in title: bold 18, or the kit's 16 where a narrow bar cannot hold it whole.
constexpr qreal kTitleSize = 18;
constexpr qreal kSmallTitleSize = 16;
AppTextStyle titleStyle(qreal size) { return textStyleW700(AppColors::color(AppColors::blackText), size); }
// The advance comes in whole pixels and the added one is slack: a title of 100 px needs 101 px of
// room to count as fitting.
int titleWidthAt(const QString& title, qreal size) { return QFontMetrics(titleStyle(size).font()).horizontalAdvance(title) + 1; }

// One handler for the process, built on first use, so it does not depend on the order in which
// other static objects are set up. It starts empty, which goHome() takes as a request for the
// stored role's home.
CustomAppBar::GoHomeHandler& goHomeHandler()
{
    static CustomAppBar::GoHomeHandler handler;
    return handler;
}

// Goes from the stored login type to its route and then to the navigation. A missing store, a
// failed read or a type without a route is logged and leaves the user on the current page.
void openStoredRoleHome()
{
    const auto store = Constants::prefs;
    if (!store) {
        AppLogger::w(QStringLiteral("No settings store: cannot open the role home"));
        return;
    }
    QString loginType;
    try {
        // An absent value becomes an empty type and goes on to the route lookup; only a thrown
        // exception ends in the catch.
        loginType = store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Unreadable login type"), QString::fromUtf8(error.what()));
        return;
    }
    const QString home = CustomAppBar::roleHomeRoute(loginType);
    if (home.isEmpty()) {
        AppLogger::w(QStringLiteral("No home route for login type \"%1\"").arg(loginType));
        return;
    }
    if (bx::Navigation::currentRoute() == home)
        return;
    bx::startDetached(bx::Navigation::offAllNamed(home), QStringLiteral("open role home"));
}

} // namespace

CustomAppBar::CustomAppBar(const QString& title, CustomAppBarOptions options, QWidget* parent)
    : QWidget(parent), m_title(title), m_options(std::move(options))
{
    setObjectName(QStringLiteral("customAppBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Promises Qt that paintEvent() covers every pixel, so Qt does not erase the background first.
    // The fill of the whole rect() there keeps the promise.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Without a back button m_back stays null, and the measuring and placing code tests for that
    // to give up the leading width.
    if (m_options.showBackButton) {
        m_back = new AppBarBackButton(this);
        connect(m_back, &QAbstractButton::clicked, this, [this] { pressBack(); });
    }
    if (m_options.titleWidget) {
        m_titleWidget = m_options.titleWidget;
        // The new parent owns the widget, so it is deleted with the bar. Its font and tooltip are
        // left as the caller set them.
        m_titleWidget->setParent(this);
    } else {
        // A title longer than the room beside the actions ends in an ellipsis, not mid-letter.
        auto* label = new ElidedLabel(m_title, this);
        label->setObjectName(QStringLiteral("appBarTitle"));
        label->setTextFormat(Qt::PlainText);
        titleStyle(kTitleSize).applyTo(label);
        m_titleWidget = label;
    }
    if (!m_options.actions.isEmpty()) {
        // One container holds the actions, so they are measured, moved and hidden as a unit.
        // Adding them to its row makes the container their parent.
        m_actions = new QWidget(this);
        m_actions->setObjectName(QStringLiteral("appBarActions"));
        auto* row = new QHBoxLayout(m_actions);
        row->setContentsMargins(0, 0, 8, 0);
        row->setSpacing(4);
        for (QWidget* action : m_options.actions)
            row->addWidget(action, 0, Qt::AlignVCenter);
        // Actions that grow after the bar is placed (a label's text arriving, a button shown)
        // get their new width at once instead of being clipped until the next resize.
        m_actions->installEventFilter(this);
    }
    new WindowWidthWatcher(this, [this] { updateMode(); });
    // The first mode is set last, once the parts exist, because updateMode() shows, hides and
    // places them.
    updateMode();
}

CustomAppBar* customAppBar(QWidget* context, const QString& title, CustomAppBarOptions options)
{
    return new CustomAppBar(title, std::move(options), context);
}

void CustomAppBar::updateMode()
{
    const bool collapsed = ResponsiveHelper::isWebDesktop(this) && !m_options.forceShowOnWeb;
    m_collapsed = collapsed;
    // Starts again from a single row; place() measures at the current width and moves the actions
    // down if they do not fit.
    m_actionsBelow = false;
    setFixedHeight(collapsed ? 0 : kHeight);
    // The cast gives the list a single element type, since m_back is a QAbstractButton pointer and
    // the other two are QWidget pointers.
    for (QWidget* part : {static_cast<QWidget*>(m_back), m_titleWidget, m_actions}) {
        if (part)
            part->setVisible(!collapsed);
    }
    // The width hint depends on the mode too, so the parent layout is told to ask again.
    updateGeometry();
    place();
}

QSize CustomAppBar::sizeHint() const
{
    if (m_collapsed)
        return {0, 0};
    // The wished width is that of a single row, even while the actions sit below. A title of 100
    // with a back button and 80 of actions gives 100 + 32 + 56 + 80 = 268.
    int width = m_titleWidget ? m_titleWidget->sizeHint().width() + 2 * kTitleSpacing : 0;
    if (m_back)
        width += kLeadingWidth;
    if (m_actions)
        width += m_actions->sizeHint().width();
    return {width, m_actionsBelow ? kHeight + kActionsRowHeight : kHeight};
}

QSize CustomAppBar::minimumSizeHint() const
{
    if (m_collapsed)
        return {0, 0};
    int width = m_titleWidget ? m_titleWidget->minimumSizeHint().width() + 2 * kTitleSpacing : 0;
    if (m_back)
        width += kLeadingWidth;
    // Where the title is too long, the actions go under it.
    if (m_actions)
        width = qMax(width, m_actions->sizeHint().width());
    return {width, m_actionsBelow ? kHeight + kActionsRowHeight : kHeight};
}

// The answer depends on the given width and the full-size title, not on the row in use now.
// Otherwise the smaller font could make the actions fit again and the bar would flip between its
// two heights.
bool CustomAppBar::actionsNeedOwnRow(int width) const
{
    if (!m_actions || !m_titleWidget || m_collapsed)
        return false;
    const int leading = m_back ? kLeadingWidth : kTitleSpacing;
    // The built-in title counts at its full size, whatever size it is drawn at now.
    const int title = m_options.titleWidget ? m_titleWidget->sizeHint().width() : titleWidthAt(m_title, kTitleSize);
    // With a back button, a title of 150 and actions of 100 the sum is 56 + 150 + 16 + 100 = 322,
    // so a 320 px bar takes two rows and a 360 px bar one.
    return leading + title + kTitleSpacing + m_actions->sizeHint().width() > width;
}

// The order matters: the number of rows comes first, then the actions, and the title last, because
// it gets the room the others leave.
void CustomAppBar::place()
{
    if (m_collapsed)
        return;
    const bool below = actionsNeedOwnRow(width());
    // Height and flag are both compared, so either one being out of step is corrected. When both
    // agree the height is left alone, which ends the chain of resizes that setFixedHeight()
    // starts.
    if (below != m_actionsBelow || height() != (below ? kHeight + kActionsRowHeight : kHeight)) {
        m_actionsBelow = below;
        // The layout gives the bar its new height and places it again.
        setFixedHeight(below ? kHeight + kActionsRowHeight : kHeight);
    }
    const int leading = m_back ? kLeadingWidth : 0;
    if (m_back)
        m_back->move(0, 0);
    int trailing = 0;
    if (m_actions) {
        const QSize hint = m_actions->sizeHint();
        if (m_actionsBelow) {
            // Actions wider than the bar are cut to its width. `trailing` stays 0 here, so the
            // title has the first row to itself.
            const int w = qMin(hint.width(), width());
            m_actions->setGeometry(width() - w, kHeight, w, kActionsRowHeight);
        } else {
            // The actions never cover the back button; on a bar narrower than that button they get
            // no width at all.
            trailing = qMin(hint.width(), qMax(0, width() - leading));
            m_actions->setGeometry(width() - trailing, 0, trailing, kHeight);
        }
    }
    if (!m_titleWidget)
        return;
    // The title sits between the leading and trailing parts; centred on the whole bar when
    // there is room for that.
    const int start = leading + (m_back ? 0 : kTitleSpacing);
    // A 360 px bar with a back button and 80 of actions gives start 56, end 360 - 80 - 16 = 264
    // and so a room of 208.
    const int end = width() - trailing - kTitleSpacing;
    const int room = qMax(0, end - start);
    if (!m_options.titleWidget) {
        // A title the room cannot hold at 18 takes the smaller size; one that does not fit even
        // then ends in an ellipsis with the whole title as its tooltip.
        const qreal size = titleWidthAt(m_title, kTitleSize) <= room ? kTitleSize : kSmallTitleSize;
        // The font has to be set before sizeHint() is read below, because the title's width
        // follows from it.
        const QFont font = titleStyle(size).font();
        if (m_titleWidget->font() != font)
            m_titleWidget->setFont(font);
        m_titleWidget->setToolTip(titleWidthAt(m_title, size) <= room ? QString() : m_title);
    }
    const QSize hint = m_titleWidget->sizeHint();
    const int titleWidth = qMin(hint.width(), room);
    // In that 360 px bar a centred title of 100 starts at (360 - 100) / 2 = 130. One of 200 would
    // start at 80 and run into the actions, so it is pulled back to 264 - 200 = 64. The inner qMax
    // keeps the upper bound from falling below `start`, which qBound() requires.
    int x = start;
    if (m_options.centerTitle)
        x = qBound(start, (width() - titleWidth) / 2, qMax(start, end - titleWidth));
    // A title of several lines is as tall as its lines at the width it gets.
    const int wanted = m_titleWidget->hasHeightForWidth() ? m_titleWidget->heightForWidth(titleWidth) : hint.height();
    // The title is kept within the first row, so a tall one cannot run into the actions below it.
    const int titleHeight = qMin(wanted, kHeight);
    m_titleWidget->setGeometry(x, (kHeight - titleHeight) / 2, titleWidth, titleHeight);
}

void CustomAppBar::resizeEvent(QResizeEvent*) { place(); }

bool CustomAppBar::eventFilter(QObject* watched, QEvent* event)
{
    // The container is in no layout of the bar, so a change of its size hint reaches place() only
    // through this event.
    if (watched == m_actions && event->type() == QEvent::LayoutRequest)
        place();
    return QWidget::eventFilter(watched, event);
}

void CustomAppBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::color(AppColors::white));
}

void CustomAppBar::pressBack()
{
    if (m_options.onBackPressed) {
        // The call runs on a copy, because the handler may close the page and destroy the bar
        // together with m_options. Nothing of the bar is touched afterwards.
        auto handler = m_options.onBackPressed;
        handler();
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->back())
        return;
    // Reached when there is no navigator above the bar and also when back() returns false.
    goHome(this);
}

// Hands back the handler that was installed, so a caller can restore it later. Passing an empty
// one brings back the default.
CustomAppBar::GoHomeHandler CustomAppBar::setGoHomeHandler(GoHomeHandler handler)
{
    GoHomeHandler previous = std::move(goHomeHandler());
    goHomeHandler() = std::move(handler);
    return previous;
}

void CustomAppBar::goHome(QWidget* context)
{
    // A copy again: the handler stays alive even if it installs another one while it runs.
    if (const GoHomeHandler handler = goHomeHandler()) {
        handler(context);
        return;
    }
    openStoredRoleHome();
}

QString CustomAppBar::roleHomeRoute(const QString& loginType) { return RoleShells::homeRouteOfLoginType(loginType); }
