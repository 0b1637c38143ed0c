#include "app/screens/multiple_logout/multiple_logout_screen.h"

#include "app/controllers/multiple_logout_controller.h"
#include "app/screens/notification/icon_empty_state.h"
#include "app/screens/notification/line_clamp_label.h"
#include "app/screens/notification/page_title_header.h"
#include "app/screens/notification/screen_glyphs.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

QLabel* plainLabel(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

QWidget* whiteArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
    area->setPalette(pal);
    return area;
}

// The small green "Current" badge.
class CurrentBadge final : public QLabel {
public:
    explicit CurrentBadge(QWidget* parent) : QLabel(QStringLiteral("Current"), parent)
    {
        setObjectName(QStringLiteral("currentBadge"));
        textStyleW600(AppColors::color(AppColors::green700), 11).applyTo(this);
        setContentsMargins(8, 2, 8, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppColors::color(AppColors::green);
        fill.setAlphaF(0.14);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.end();
        QLabel::paintEvent(event);
    }
};

// One session: device icon, name (with "Current" for this machine), last activity, and for
// every other device the logout button.
class DeviceCard final : public QWidget {
public:
    DeviceCard(const LoginDevice& device, bool current, const bx::Rx<bool>* loggingOut, std::function<void()> onLogout, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("deviceCard"));
        setProperty("sessionId", device.id.value_or(0));
        setProperty("isCurrent", current);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 14, 14);
        row->setSpacing(14);
        row->addWidget(new GlyphTile({.glyph = current ? ScreenGlyph::DeviceGear : ScreenGlyph::DeviceLock,
                                      .glyphColor = AppColors::color(AppColors::grey700),
                                      .fill = AppColors::color(AppColors::grey100),
                                      .size = 48,
                                      .glyphSize = 26,
                                      .radius = 12},
                                     this));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* nameRow = new QHBoxLayout;
        nameRow->setSpacing(8);
        auto* name = new LineClampLabel(device.deviceName.value_or(QString()), textStyleW700(AppColors::color(AppColors::blackText), 15), 1, this);
        name->setObjectName(QStringLiteral("deviceName"));
        // The badge follows the name; a long name gives way, the badge never does.
        nameRow->addWidget(name);
        if (current)
            nameRow->addWidget(new CurrentBadge(this));
        nameRow->addStretch(1);
        texts->addLayout(nameRow);
        texts->addWidget(plainLabel(QStringLiteral("Last Active: ") + device.lastActive.value_or(QString()),
                                    textStyleW400(AppColors::color(AppColors::grey600), 13), QStringLiteral("deviceLastActive"), this));
        row->addLayout(texts, 1);
        if (!current) {
            auto* logout = new ActionIconButton({.child = new ScreenGlyphView(ScreenGlyph::Logout, AppColors::color(AppColors::red700), 20),
                                                 .color = AppColors::color(AppColors::red700),
                                                 .onTap = std::move(onLogout),
                                                 .tooltip = QStringLiteral("Logout"),
                                                 .size = 34,
                                                 .iconSize = 20},
                                                this);
            logout->setObjectName(QStringLiteral("deviceLogoutButton"));
            if (loggingOut)
                bx::obx(logout, [logout, loggingOut] { logout->setIsLoading(loggingOut->value()); });
            row->addWidget(logout);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(AppColors::border), 1));
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

// Spinner, list or empty state, following the controller.
class DeviceListView final : public QWidget {
public:
    DeviceListView(MultipleLogoutController* controller, std::function<void(const LoginDevice&)> onLogout, QWidget* parent)
        : QWidget(parent), m_controller(controller), m_onLogout(std::move(onLogout))
    {
        setObjectName(QStringLiteral("deviceListView"));
        m_stack = new QStackedLayout(this);
        m_loading = new QWidget(this);
        m_loading->setObjectName(QStringLiteral("deviceLoading"));
        auto* loadingColumn = new QVBoxLayout(m_loading);
        loadingColumn->addWidget(new ScrollToLoadSpinner(m_loading), 0, Qt::AlignHCenter | Qt::AlignTop);
        loadingColumn->addStretch(1);
        m_stack->addWidget(m_loading);
        m_empty = new IconEmptyState(ScreenGlyph::Devices, QStringLiteral("No login devices found."),
                                     QStringLiteral("You are currently not logged in on other devices."), this);
        m_empty->setObjectName(QStringLiteral("deviceEmptyState"));
        m_stack->addWidget(m_empty);
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("deviceList"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_stack->addWidget(m_scroll);
        bx::obx(this, [this] { render(); });
    }

private:
    void render()
    {
        if (!m_controller)
            return;
        const QList<LoginDevice> devices = m_controller->devices.value();
        if (devices.isEmpty()) {
            m_stack->setCurrentWidget(m_controller->isLoading.value() ? m_loading : static_cast<QWidget*>(m_empty));
            return;
        }
        const int scrolled = m_scroll->verticalScrollBar()->value();
        auto* column = new QWidget;
        column->setObjectName(QStringLiteral("deviceCards"));
        auto* cards = new QVBoxLayout(column);
        cards->setContentsMargins(20, 24, 20, 24);
        cards->setSpacing(16);
        for (const LoginDevice& device : devices) {
            const bool current = m_controller->isCurrentDevice(device);
            cards->addWidget(new DeviceCard(device, current, &m_controller->isLoggingOut, [this, device] { m_onLogout(device); }, column));
        }
        cards->addStretch(1);
        if (QWidget* old = m_scroll->takeWidget()) {
            old->hide();
            old->deleteLater();
        }
        m_scroll->setWidget(column);
        m_stack->setCurrentWidget(m_scroll);
        QPointer<QScrollArea> scroll(m_scroll);
        QMetaObject::invokeMethod(
            m_scroll, [scroll, scrolled] {
                if (scroll)
                    scroll->verticalScrollBar()->setValue(scrolled);
            },
            Qt::QueuedConnection);
    }

    QPointer<MultipleLogoutController> m_controller;
    std::function<void(const LoginDevice&)> m_onLogout;
    QStackedLayout* m_stack;
    QWidget* m_loading;
    IconEmptyState* m_empty;
    QScrollArea* m_scroll;
};

MultipleLogoutController* lookUpController()
{
    return bx::findOrPut<MultipleLogoutController>([] { return new MultipleLogoutController; });
}

} // namespace

MultipleLogoutScreen::MultipleLogoutScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("multipleLogoutScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    reload->setContext(Qt::WindowShortcut);
    connect(reload, &QShortcut::activated, this, &MultipleLogoutScreen::refresh);
    new WindowWidthWatcher(this, [this] {
        if (m_built && ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
}

MultipleLogoutScreen::~MultipleLogoutScreen() = default;

MultipleLogoutController* MultipleLogoutScreen::controller() const
{
    return m_built ? bx::findOrNull<MultipleLogoutController>() : nullptr;
}

void MultipleLogoutScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_built || ResponsiveHelper::isWebDesktop(this) != m_desktop)
        build();
}

void MultipleLogoutScreen::refresh()
{
    if (MultipleLogoutController* c = controller())
        bx::startDetached(c->fetchDeviceList(), QStringLiteral("refresh login devices"));
}

void MultipleLogoutScreen::build()
{
    m_built = true;
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = m_desktop ? buildDesktop() : buildNarrow();
    layout()->addWidget(m_body);
    m_body->show();
}

QWidget* MultipleLogoutScreen::buildRefreshButton(QWidget* parent)
{
    auto* button = new ActionIconButton({.child = new ScreenGlyphView(ScreenGlyph::Refresh, AppColors::color(AppColors::primaryColor), 18),
                                         .color = AppColors::color(AppColors::primaryColor),
                                         .onTap = [this] { refresh(); },
                                         .tooltip = QStringLiteral("Refresh (F5)"),
                                         .size = 36,
                                         .iconSize = 18},
                                        parent);
    button->setObjectName(QStringLiteral("refreshButton"));
    return button;
}

QWidget* MultipleLogoutScreen::buildContent(QWidget* parent)
{
    return new DeviceListView(lookUpController(), [this](const LoginDevice& device) { _showLogoutDialog(device); }, parent);
}

QWidget* MultipleLogoutScreen::buildNarrow()
{
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("devicesNarrowLayout"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QWidget* refresh = buildRefreshButton(body);
    column->addWidget(customAppBar(body, QStringLiteral("Login Devices"), {.actions = {refresh}}));
    auto* content = whiteArea(nullptr);
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding); // the list takes the rest of the height
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(buildContent(content), 1);
    column->addWidget(ResponsiveHelper::wrapWithResponsiveContainer(content, body, AppColors::color(AppColors::white)), 1);
    return body;
}

QWidget* MultipleLogoutScreen::buildDesktop()
{
    auto* body = whiteArea(this);
    body->setObjectName(QStringLiteral("devicesDesktopLayout"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 0);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->addWidget(new PageTitleHeader(QStringLiteral("Login Devices"),
                                          {QStringLiteral("Home"), QStringLiteral("Settings"), QStringLiteral("Login Devices")}, body),
                      1);
    header->addWidget(buildRefreshButton(body), 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(buildContent(body), 1);
    return body;
}

void MultipleLogoutScreen::_showLogoutDialog(const LoginDevice& device)
{
    QPointer<MultipleLogoutController> owner = controller();
    const qint64 sessionId = device.id.value_or(0);
    const QString name = device.deviceName.value_or(QString());
    auto builder = [owner, sessionId, name]() -> QWidget* {
        auto dialogRef = std::make_shared<QPointer<QWidget>>();
        auto* dialog = new CustomLogoutDialog({.title = QStringLiteral("Logout Device"),
                                               .message = QStringLiteral("Are you sure you want to logout from ") + name + QStringLiteral("?"),
                                               .icon = screenGlyphIcon(ScreenGlyph::Devices, AppColors::color(AppColors::white)),
                                               .accentColor = AppColors::color(AppColors::red700),
                                               .onConfirm =
                                                   [dialogRef, owner, sessionId] {
                                                       // The dialog closes first; it does not wait for the request.
                                                       if (*dialogRef)
                                                           AppDialogHelper::close(*dialogRef);
                                                       if (owner)
                                                           bx::startDetached(owner->logoutDevice(sessionId), QStringLiteral("logout device"));
                                                   },
                                               .confirmText = QStringLiteral("Logout"),
                                               .cancelText = QStringLiteral("Cancel")});
        *dialogRef = dialog;
        return dialog;
    };
    bx::startDetached(AppDialogHelper::showDialog(builder, this), QStringLiteral("logout device confirmation"));
}
