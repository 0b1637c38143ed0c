/*
 * Draws the shell's top bar and runs its profile menu. The bar's buttons live in one content
 * widget that rebuild replaces when a prop affecting their look changes; their handlers look the
 * callbacks up in m_props at the moment of the click. The avatar opens a popup menu, which reports
 * the chosen entry's value back to runEntry, where it becomes a navigation, a dialog or a logout.
 * Pointer events of embedded frames are switched off before the menu is built and must be switched
 * on again however it ends, which m_done tracks.
 */
#include "app/web/widgets/web_top_bar.h"

#include "app/screens/register/logout/logout_controller.h"
#include "app/utils/helper/app_download_links.h"
#include "app/utils/helper/branch_change_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/web/widgets/web_shell_style.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/iframe_pointer_helper.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "platform/package_info/package_info.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

namespace {

using namespace WebShellStyle;

// Keeps the alpha byte of the value, which QColor's own QRgb constructor would drop. Constants
// passed here therefore need their alpha set, as in 0xFFFEF2F2.
QColor rgb(QRgb value) { return QColor::fromRgba(value); }


void paintFocus(QPainter& painter, const QRectF& box, qreal radius)
{
    painter.setPen(QPen(rgb(kFocus), 1.5));
    painter.setBrush(Qt::NoBrush);
    // An inset of half the pen's width keeps the whole ring inside the box, where it is not
    // clipped.
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
}

// A tappable part of the bar that draws itself; Enter and Space tap it.
class PaintedButton : public WebTapButton {
public:
    using Painter = std::function<void(QPainter&, const PaintedButton&)>;
    // The paint function is kept for the button's lifetime and called on each repaint, so it must
    // capture what it needs by value. It receives the button to read hover, press and focus as
    // they are at that moment.
    PaintedButton(QSize size, Painter paint, QWidget* parent) : WebTapButton(parent), m_size(size), m_paint(std::move(paint))
    {
        setFixedSize(size);
    }
    // Hover tracking set in the base class repaints the button when the pointer enters or leaves,
    // so no state needs storing here.
    bool hovered() const { return underMouse(); }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_paint(painter, *this);
    }

private:
    QSize m_size;
    Painter m_paint;
};

// Leaves the painter with a white pen and the initials' font; a caller that draws more text has to
// set its own.
void paintInitials(QPainter& painter, const QRectF& circle, const QString& initials, qreal fontSize)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(kPrimary));
    painter.drawEllipse(circle);
    painter.setPen(Qt::white);
    painter.setFont(textStyleW600(Qt::white, fontSize).font());
    painter.drawText(circle, Qt::AlignCenter, initials);
}

class InitialsCircle : public QWidget {
public:
    InitialsCircle(QString initials, QWidget* parent) : QWidget(parent), m_initials(std::move(initials))
    {
        setObjectName(QStringLiteral("profileMenuInitials"));
        setFixedSize(36, 36);
    }
    QString initials() const { return m_initials; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintInitials(painter, QRectF(rect()), m_initials, 14);
    }

private:
    QString m_initials;
};

// One selectable entry of the profile menu.
class MenuEntryButton : public WebTapButton {
public:
    MenuEntryButton(WebProfileMenu::Entry entry, QWidget* parent) : WebTapButton(parent), m_entry(std::move(entry))
    {
        // The name is built from the entry's value, and openProfileMenu finds the first entry by
        // it. The text set next is not drawn by the base class, as painting is overridden, but it
        // still names the button for assistive tools.
        setObjectName(QStringLiteral("profileMenu:") + m_entry.value);
        setText(m_entry.title);
        setFixedHeight(m_entry.subtitle.isEmpty() ? 48 : 56);
    }
    const WebProfileMenu::Entry& entry() const { return m_entry; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(6, 2, -6, -2);
        if (underMouse() || hasFocus()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(rgb(m_entry.danger ? 0xFFFEF2F2 : kButtonHover));
            painter.drawRoundedRect(box, 8, 8);
        }
        if (hasFocus())
            paintFocus(painter, box, 8);
        const QColor ink = m_entry.danger ? rgb(kLogout) : rgb(kPrimary);
        QColor tint = ink;
        tint.setAlphaF(0.1);
        const QRectF tile(box.left() + 8, (height() - 34) / 2.0, 34, 34);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(tile, 8, 8);
        MaterialIcons::paint(painter, m_entry.icon, tile.adjusted(7, 7, -7, -7), ink);

        // In a button 275 wide the box runs from 6 to 269 and the tile ends at 48, so text starts
        // at 60. With a trailing icon it has 269 - 26 - 60 = 183 pixels and stops where the icon
        // begins; without one it has 201.
        const qreal textLeft = tile.right() + 12;
        const qreal trailing = m_entry.trailingIcon.isEmpty() ? 8 : 26;
        const qreal textWidth = box.right() - trailing - textLeft;
        const AppTextStyle titleStyle = textStyleW600(m_entry.danger ? ink : rgb(kTitleText), 14);
        painter.setFont(titleStyle.font());
        painter.setPen(titleStyle.color);
        QFontMetrics titleMetrics(painter.font());
        if (m_entry.subtitle.isEmpty()) {
            painter.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignVCenter,
                             titleMetrics.elidedText(m_entry.title, Qt::ElideRight, int(textWidth)));
        } else {
            // The two lines meet just below the middle: at height 56 the title fills 9 to 29,
            // resting on its bottom edge, and the subtitle 29 to 47, hanging from its top.
            painter.drawText(QRectF(textLeft, height() / 2.0 - 19, textWidth, 20), Qt::AlignBottom,
                             titleMetrics.elidedText(m_entry.title, Qt::ElideRight, int(textWidth)));
            const AppTextStyle sub = textStyleW400(rgb(kMutedText), 12);
            painter.setFont(sub.font());
            painter.setPen(sub.color);
            painter.drawText(QRectF(textLeft, height() / 2.0 + 1, textWidth, 18), Qt::AlignTop,
                             QFontMetrics(painter.font()).elidedText(m_entry.subtitle, Qt::ElideRight, int(textWidth)));
        }
        if (!m_entry.trailingIcon.isEmpty())
            MaterialIcons::paint(painter, m_entry.trailingIcon, QRectF(box.right() - 26, (height() - 16) / 2.0, 16, 16), rgb(kMutedText));
    }

private:
    WebProfileMenu::Entry m_entry;
};

QFrame* menuDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E5E7EB; margin: 0 8px;"));
    return line;
}

} // namespace

// ---------------------------------------------------------------------------------------------

WebTopBarIconButton::WebTopBarIconButton(QString icon, const QString& tooltip, std::function<void()> onTap, QWidget* parent)
    : WebTapButton(parent), m_icon(std::move(icon))
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(sizeHint());
    // The callback moves into the connection, so it lasts as long as the button; an empty one
    // makes the tap do nothing.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// Icon, tooltip and accessible name change together, so that what is drawn and what is announced
// stay in step.
void WebTopBarIconButton::setIcon(const QString& icon, const QString& tooltip)
{
    m_icon = icon;
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    update();
}

void WebTopBarIconButton::setDot(bool dot)
{
    m_dot = dot;
    update();
}

void WebTopBarIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(rgb(kButtonHover));
        painter.drawRoundedRect(box, 10, 10);
    }
    if (hasFocus())
        paintFocus(painter, box, 10);
    MaterialIcons::paint(painter, m_icon, QRectF((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22), rgb(kRowTextDepth0));
    if (m_dot) {
        // The white outline separates the dot from the icon strokes it may overlap.
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(rgb(kDot));
        painter.drawEllipse(QPointF(width() - 11, 11), 4, 4);
    }
}

// ---------------------------------------------------------------------------------------------

WebProfileMenu::WebProfileMenu(const QString& userName, const QString& userRole, const QString& version,
                               std::function<void(const QString&)> onChosen, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("profileMenu"));
    // Closing also schedules the menu's deletion, so a menu serves for a single opening and
    // openProfileMenu builds a new one for the next.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(275);
    setFrameShape(QFrame::NoFrame);
    // The selector limits the border and rounding to the menu itself; without it the child widgets
    // would take them too. It depends on the object name set above.
    setStyleSheet(QStringLiteral("#profileMenu { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(2);

    // The header: not selectable.
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("profileMenuHeader"));
    header->setFixedHeight(56);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(14, 0, 14, 0);
    headerRow->setSpacing(10);
    headerRow->addWidget(new InitialsCircle(WebTopBar::_getInitials(userName), header));
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* name = new QLabel(header);
    name->setObjectName(QStringLiteral("profileMenuName"));
    textStyleW600(rgb(kTitleText), 14).applyTo(name);
    // Measured after applyTo, because eliding needs the label's final font. The limit of 180 fits
    // the header: 275 less 28 of margins, the 36 circle and 10 of spacing leaves 201.
    name->setText(QFontMetrics(name->font()).elidedText(userName, Qt::ElideRight, 180));
    auto* role = new QLabel(header);
    role->setObjectName(QStringLiteral("profileMenuRole"));
    textStyleW400(rgb(kMutedText), 12).applyTo(role);
    role->setText(QFontMetrics(role->font()).elidedText(userRole, Qt::ElideRight, 180));
    names->addStretch();
    names->addWidget(name);
    names->addWidget(role);
    names->addStretch();
    headerRow->addLayout(names, 1);
    layout->addWidget(header);
    layout->addWidget(menuDivider(this));

    // Entries differ in data alone: a click hands the entry's value to choose. Creation order is
    // also the order on screen and the order in which focus moves.
    const auto addEntry = [this, layout](Entry entry) {
        auto* button = new MenuEntryButton(std::move(entry), this);
        connect(button, &QAbstractButton::clicked, this, [this, button] { choose(button->entry().value); });
        layout->addWidget(button);
    };
    // The first string is the key that runEntry compares, not a caption. A new entry needs a
    // branch there as well, since an unknown key is ignored.
    addEntry({QStringLiteral("profile"), QStringLiteral("person_outline"), QStringLiteral("Profile Edit"),
              QStringLiteral("Edit your profile details"), QStringLiteral("arrow_forward_ios")});
    addEntry({QStringLiteral("business_profile"), QStringLiteral("business"), QStringLiteral("Business Profile"),
              QStringLiteral("Manage your business"), QStringLiteral("arrow_forward_ios")});
    layout->addWidget(menuDivider(this));
    addEntry({QStringLiteral("download_app"), QStringLiteral("laptop_chromebook_rounded"), QStringLiteral("Download App"),
              QStringLiteral("Download Windows / MacOS app"), QStringLiteral("file_download")});
    layout->addWidget(menuDivider(this));

    // The version line: not selectable.
    auto* versionRow = new QWidget(this);
    versionRow->setObjectName(QStringLiteral("profileMenuVersion"));
    auto* versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(16, 8, 14, 8);
    auto* versionTexts = new QVBoxLayout;
    versionTexts->setSpacing(0);
    auto* versionTitle = new QLabel(QStringLiteral("Version ") + version, versionRow);
    versionTitle->setObjectName(QStringLiteral("versionText"));
    textStyleW600(rgb(kTitleText), 13).applyTo(versionTitle);
    auto* versionSub = new QLabel(QStringLiteral("You are using the latest version"), versionRow);
    textStyleW400(rgb(kMutedText), 11).applyTo(versionSub);
    versionTexts->addWidget(versionTitle);
    versionTexts->addWidget(versionSub);
    versionLayout->addLayout(versionTexts, 1);
    auto* badge = new QLabel(QStringLiteral("Latest"), versionRow);
    badge->setObjectName(QStringLiteral("latestBadge"));
    badge->setStyleSheet(QStringLiteral("background: #DCFCE7; color: #16A34A; border-radius: 8px; padding: 2px 8px;"));
    badge->setFont(textStyleW600(rgb(kLatest), 11).font());
    versionLayout->addWidget(badge, 0, Qt::AlignVCenter);
    layout->addWidget(versionRow);
    layout->addWidget(menuDivider(this));

    // With no subtitle the entry gets the lower height of 48, and the final flag switches it to
    // the logout colours.
    addEntry({QStringLiteral("logout"), QStringLiteral("logout"), QStringLiteral("Logout"), QString(), QString(), true});
}

// The search covers all descendants, and the cast then picks out the menu entries. It is a
// dynamic_cast because MenuEntryButton has no Q_OBJECT macro, which qobject_cast requires.
QStringList WebProfileMenu::values() const
{
    QStringList out;
    for (auto* child : findChildren<QAbstractButton*>()) {
        if (auto* entry = dynamic_cast<MenuEntryButton*>(child))
            out.append(entry->entry().value);
    }
    return out;
}

// Ends the menu with a choice. Setting m_done first makes a second tap harmless and tells
// hideEvent, which close() triggers, that the pointer events have already been restored.
void WebProfileMenu::choose(const QString& value)
{
    if (m_done)
        return;
    m_done = true;
    IframePointerHelper::enablePointerEvents();
    // The callback is copied because closing puts the menu up for deletion. It runs after the
    // close, so the popup is off the screen before a page or dialog opens.
    const auto onChosen = m_onChosen;
    close();
    if (onChosen)
        onChosen(value);
}

// Reports no choice; the clean-up happens in hideEvent.
void WebProfileMenu::cancel() { close(); }

// Receives the keys a focused entry does not accept. Escape closes without a choice, and the
// arrows step through the same chain as Tab.
void WebProfileMenu::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return;
    case Qt::Key_Down:
        focusNextChild();
        return;
    case Qt::Key_Up:
        focusPreviousChild();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

// Covers the ways out that bypass choose, such as Escape or a click outside the popup. Together
// with choose it balances the disablePointerEvents call of openProfileMenu once per menu; without
// it, embedded frames would stay deaf to the pointer after a dismissal.
void WebProfileMenu::hideEvent(QHideEvent* event)
{
    if (!m_done) {
        m_done = true;
        IframePointerHelper::enablePointerEvents();
    }
    QFrame::hideEvent(event);
}

// ---------------------------------------------------------------------------------------------

WebTopBar::WebTopBar(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webTopBar"));
    setFixedHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

QSize WebTopBar::sizeHint() const { return QSize(QWidget::sizeHint().width(), kBarHeight); }

void WebTopBar::setProps(Props props)
{
    // Functions cannot be compared, so the test asks just whether the two optional buttons appear
    // or vanish, and whether the name or role changed. A different callback in the same slot needs
    // no rebuild, because the handlers read m_props on the click. The comparison must come before
    // the move below overwrites the old props.
    const bool same = bool(props.onNewJobCard) == bool(m_props.onNewJobCard) && bool(props.onToggleSidebar) == bool(m_props.onToggleSidebar) &&
                      props.userName == m_props.userName && props.userRole == m_props.userRole;
    m_props = std::move(props);
    if (!same)
        rebuild();
}

void WebTopBar::runCallback(const std::function<void()>& callback)
{
    // The callback may give the bar new props (a pop of the nested navigator rebuilds the
    // shell's), which destroys the one in m_props while it runs: run a copy.
    if (const std::function<void()> run = callback)
        run();
}

void WebTopBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), rgb(kSurface));
    painter.fillRect(QRect(0, height() - 1, width(), 1), rgb(kDivider));
}

// Takes the first letters of the first two words: "anna maria lee" gives "AM" and "anna" gives
// "A". A missing name, an empty one or one of blanks alone gives "U".
QString WebTopBar::_getInitials(const std::optional<QString>& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.value_or(QStringLiteral("U")).trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("U");
    if (words.size() == 1)
        return words[0].left(1).toUpper();
    return (words[0].left(1) + words[1].left(1)).toUpper();
}

// Tries the profile controller's version first, if that controller exists and its text is not
// blank, then the package's own, and finally "unknown", so the menu's version line is not left
// empty.
QString WebTopBar::versionText()
{
    try {
        if (const auto* holder = bx::findOrNull<ProfileDetailController>()) {
            const QString version = holder->appVersion.peek().trimmed();
            if (!version.isEmpty())
                return version;
        }
    } catch (const std::exception&) {
        // The application's own version below.
    }
    const QString own = bx::PackageInfo::current().version.trimmed();
    return own.isEmpty() ? QStringLiteral("unknown") : own;
}

// The flag lives in the bar and not in the button, so it outlasts a rebuild, and
// _buildFullscreenButton picks the matching icon from it.
void WebTopBar::_toggleFullscreen()
{
    // Only the icon follows: the window keeps its size and state.
    _isFullscreen = !_isFullscreen;
    if (auto* button = findChild<WebTopBarIconButton*>(QStringLiteral("fullscreenButton")))
        button->setIcon(_isFullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"),
                        _isFullscreen ? QStringLiteral("Exit Fullscreen") : QStringLiteral("Fullscreen"));
}

void WebTopBar::rebuild()
{
    // A rebuild can start inside a click on one of these very buttons, when the callback gives the
    // bar new props. Deleting the content at once would destroy the button while its signal is
    // still being delivered, so it is hidden, which frees its place in the layout, and deleted
    // later.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(16, 0, 20, 0);
    row->setSpacing(8);
    m_layout->addWidget(m_content);

    if (m_props.onToggleSidebar) {
        auto* toggle = new WebTopBarIconButton(QStringLiteral("menu"), QStringLiteral("Toggle sidebar"),
                                               [this] { runCallback(m_props.onToggleSidebar); },
                                               m_content);
        toggle->setObjectName(QStringLiteral("sidebarToggle"));
        row->addWidget(toggle);
    }
    // Pushes everything after it to the right edge, whether or not the sidebar toggle is there.
    row->addStretch(1);
    if (m_props.onNewJobCard)
        row->addWidget(_buildLegacyNewJobCardButton());

    auto* reports = new WebTopBarIconButton(QStringLiteral("insert_chart_outlined"), QStringLiteral("Reports Dashboard"),
                                            [] {
                                                bx::startDetached(AppNavigation::toNamedFromDashboard(QStringLiteral("/reportsDashboard")),
                                                                  QStringLiteral("open /reportsDashboard"));
                                            },
                                            m_content);
    reports->setObjectName(QStringLiteral("reportsDashboardButton"));
    // Follows the profile and the branches as they load.
    bx::obx(reports, [reports] { reports->setVisible(BranchChangeHelper::isMainBranchActive()); });
    // While hidden, the button takes no room, and its neighbours close up.
    row->addWidget(reports);
    row->addWidget(_buildFullscreenButton());
    row->addWidget(_buildNotificationBell());
    // With the row's spacing of 8 on both sides, this puts 20 pixels between the bell and the
    // avatar.
    auto* gap = new QWidget(m_content);
    gap->setFixedWidth(4);
    row->addWidget(gap);
    row->addWidget(_buildUserAvatar());
}

QWidget* WebTopBar::_buildLegacyNewJobCardButton()
{
    const QString text = QStringLiteral("New Job Card");
    const QFont font = textStyleW600(Qt::white, 14).font();
    // The icon starts at 16 and is 18 wide, and after a gap of 8 the text starts at 42. The total
    // of text + 62 therefore leaves 20 pixels to the right of the text.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 18 + 8 + 36;
    auto* button = new PaintedButton(QSize(width, 40), [text, font](QPainter& painter, const PaintedButton& self) {
        const QRectF box = QRectF(self.rect()).adjusted(1, 1, -1, -1);
        QColor fill = rgb(kPrimary);
        if (self.hovered() || self.isDown())
            fill = fill.lighter(115);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        if (self.hasFocus()) {
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), box.height() / 2 - 2, box.height() / 2 - 2);
        }
        MaterialIcons::paint(painter, QStringLiteral("add"), QRectF(16, (self.height() - 18) / 2.0, 18, 18), Qt::white);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(QRectF(16 + 18 + 8, 0, self.width() - 42, self.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    }, m_content);
    button->setObjectName(QStringLiteral("newJobCardButton"));
    button->setText(text);
    button->setToolTip(QStringLiteral("New Job Card (Ctrl+Insert)"));
    // Reads the callback through m_props at the click, so props set after this button was built
    // still take effect.
    connect(button, &QAbstractButton::clicked, this, [this] { runCallback(m_props.onNewJobCard); });
    return button;
}

QWidget* WebTopBar::_buildFullscreenButton()
{
    auto* button = new WebTopBarIconButton(_isFullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"),
                                           _isFullscreen ? QStringLiteral("Exit Fullscreen") : QStringLiteral("Fullscreen"),
                                           [this] { _toggleFullscreen(); }, m_content);
    button->setObjectName(QStringLiteral("fullscreenButton"));
    return button;
}

QWidget* WebTopBar::_buildNotificationBell()
{
    // The bell is shown whether or not a callback was given; runCallback ignores an empty one.
    auto* bell = new WebTopBarIconButton(QStringLiteral("notifications_none"), QStringLiteral("Notifications"),
                                         [this] { runCallback(m_props.onNotificationTap); },
                                         m_content);
    bell->setObjectName(QStringLiteral("notificationBell"));
    bell->setDot(true);
    return bell;
}

QWidget* WebTopBar::_buildUserAvatar()
{
    const QString initials = _getInitials(m_props.userName);
    const QString name = m_props.userName.value_or(QStringLiteral("User"));
    const std::optional<QString> role = m_props.userRole;
    const QFont nameFont = textStyleW600(rgb(kTitleText), 14).font();
    const QFont roleFont = textStyleW400(rgb(kMutedText), 12).font();
    constexpr int kMaxText = 160;
    // Whole pixels round down; the slack keeps a short name from being cut.
    const int textWidth = qMin(kMaxText, qMax(QFontMetrics(nameFont).horizontalAdvance(name),
                                              role ? QFontMetrics(roleFont).horizontalAdvance(*role) : 0) + 4);
    // The fixed parts add up to 84: margins, circle, gaps and arrow. A name measuring 70 with a
    // shorter role gives a text width of 74 and a button of 158; a name of 300 is capped at 160,
    // giving 244, and is elided when painted.
    auto* avatar = new PaintedButton(QSize(8 + 36 + 10 + textWidth + 6 + 16 + 8, 48),
                                     [initials, name, role, nameFont, roleFont, textWidth](QPainter& painter, const PaintedButton& self) {
                                         const QRectF box = QRectF(self.rect()).adjusted(1, 1, -1, -1);
                                         if (self.hovered() || self.isDown()) {
                                             painter.setPen(Qt::NoPen);
                                             painter.setBrush(rgb(kButtonHover));
                                             painter.drawRoundedRect(box, 12, 12);
                                         }
                                         if (self.hasFocus())
                                             paintFocus(painter, box, 12);
                                         paintInitials(painter, QRectF(8, (self.height() - 36) / 2.0, 36, 36), initials, 14);
                                         const qreal left = 8 + 36 + 10;
                                         painter.setFont(nameFont);
                                         painter.setPen(rgb(kTitleText));
                                         const QString shownName = QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, textWidth);
                                         // With a role, the name sits in 6 to 26 and the role in
                                         // 26 to 42 of the 48 pixels; without one, the name is
                                         // centred over the full height.
                                         if (role) {
                                             painter.drawText(QRectF(left, 6, textWidth, 20), Qt::AlignLeft | Qt::AlignBottom, shownName);
                                             painter.setFont(roleFont);
                                             painter.setPen(rgb(kMutedText));
                                             painter.drawText(QRectF(left, 26, textWidth, 16), Qt::AlignLeft | Qt::AlignTop,
                                                              QFontMetrics(roleFont).elidedText(*role, Qt::ElideRight, textWidth));
                                         } else {
                                             painter.drawText(QRectF(left, 0, textWidth, self.height()), Qt::AlignLeft | Qt::AlignVCenter, shownName);
                                         }
                                         MaterialIcons::paint(painter, QStringLiteral("keyboard_arrow_down"),
                                                              QRectF(left + textWidth + 6, (self.height() - 16) / 2.0, 16, 16), rgb(kMutedText));
                                     },
                                     m_content);
    avatar->setObjectName(QStringLiteral("userAvatar"));
    avatar->setText(name);
    // The initials are painted and not held by a child widget, so this property is the way to read
    // them from the button.
    avatar->setProperty("initials", initials);
    avatar->setToolTip(QStringLiteral("Profile Options"));
    connect(avatar, &QAbstractButton::clicked, this, [this] { openProfileMenu(); });
    return avatar;
}

void WebTopBar::openProfileMenu()
{
    // While a menu is open a further call does nothing, so pointer events are not disabled a
    // second time for the same menu.
    if (m_menu)
        return;
    IframePointerHelper::disablePointerEvents();
    m_menu = new WebProfileMenu(m_props.userName.value_or(QStringLiteral("User")), m_props.userRole.value_or(QStringLiteral("Admin")),
                                versionText(), [this](const QString& value) { runEntry(value); }, this);
    // Sized before it is placed, because its width sets the position: the menu's right edge lines
    // up with the avatar's, 6 pixels below it. An avatar ending at 1200 on the screen puts a menu
    // 275 wide at 925. Without an avatar, the bar's bottom right corner is the anchor.
    m_menu->adjustSize();
    QWidget* avatar = findChild<QWidget*>(QStringLiteral("userAvatar"));
    const QPoint anchor = avatar ? avatar->mapToGlobal(QPoint(avatar->width(), avatar->height() + 6)) : mapToGlobal(QPoint(width(), height()));
    m_menu->move(anchor.x() - m_menu->width(), anchor.y());
    m_menu->show();
    // Focus on the first entry lets the keyboard work in the menu straight away.
    if (auto* first = m_menu->findChild<QAbstractButton*>(QStringLiteral("profileMenu:profile")))
        first->setFocus(Qt::PopupFocusReason);
}

// Called by the menu after it has closed. Navigation and the download dialog are started detached,
// so this returns without waiting for them, and the text passed along names the task. A value that
// matches no branch does nothing.
void WebTopBar::runEntry(const QString& value)
{
    if (value == QLatin1String("profile") || value == QLatin1String("business_profile")) {
        const QString route = value == QLatin1String("profile") ? QStringLiteral("/profile") : QStringLiteral("/businessprofile");
        bx::startDetached(AppNavigation::toNamedFromDashboard(route), QStringLiteral("open ") + route);
    } else if (value == QLatin1String("download_app")) {
        bx::startDetached(AppDownloadHelper::showDownloadDialog(this), QStringLiteral("download dialog"));
    } else if (value == QLatin1String("logout")) {
        // A failure here leaves the user signed in, and the menu simply closes.
        try {
            bx::screenController<LogoutController>()->showLogoutDialog();
        } catch (...) {
        }
    }
}
