#include "app/screens/multiple_logout/multiple_logout_screen.h"

#include "app/controllers/multiple_logout_controller.h"
#include "app/screens/notification/icon_empty_state.h"
#include "app/widget/common/line_clamp_label.h"
#include "app/screens/notification/page_title_header.h"
#include "app/widget/common/screen_glyphs.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/list/list_pane.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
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

// One row of the list: a session as the page shows it.
struct DeviceRow {
    LoginDevice device;
    bool current = false;
    bool loggingOut = false;
};

bool sameSession(const DeviceRow& a, const DeviceRow& b) { return a.device.id == b.device.id; }

bool showsAlike(const DeviceRow& a, const DeviceRow& b)
{
    return a.device.id == b.device.id && a.device.deviceName == b.device.deviceName && a.device.lastActive == b.device.lastActive
        && a.current == b.current && a.loggingOut == b.loggingOut;
}

// One session: device icon, name (with "Current" for this machine), last activity, and for
// every other device the logout button. The list draws every row through one card.
class DeviceCard final : public QWidget {
public:
    explicit DeviceCard(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("deviceCard"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 14, 14);
        row->setSpacing(14);
        m_tile = new GlyphTile({.glyph = ScreenGlyph::DeviceLock,
                                .glyphColor = AppColors::color(AppColors::grey700),
                                .fill = AppColors::color(AppColors::grey100),
                                .size = 48,
                                .glyphSize = 26,
                                .radius = 12},
                               this);
        row->addWidget(m_tile);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto* nameRow = new QHBoxLayout;
        nameRow->setSpacing(8);
        m_name = new LineClampLabel(QString(), textStyleW700(AppColors::color(AppColors::blackText), 15), 1, this);
        m_name->setObjectName(QStringLiteral("deviceName"));
        // The badge follows the name; a long name gives way, the badge never does.
        nameRow->addWidget(m_name);
        m_badge = new CurrentBadge(this);
        nameRow->addWidget(m_badge);
        nameRow->addStretch(1);
        texts->addLayout(nameRow);
        m_lastActive = plainLabel(QString(), textStyleW400(AppColors::color(AppColors::grey600), 13), QStringLiteral("deviceLastActive"), this);
        texts->addWidget(m_lastActive);
        row->addLayout(texts, 1);
        m_logout = new ActionIconButton({.child = new ScreenGlyphView(ScreenGlyph::Logout, AppColors::color(AppColors::red700), 20),
                                         .color = AppColors::color(AppColors::red700),
                                         .tooltip = QStringLiteral("Logout"),
                                         .size = 34,
                                         .iconSize = 20},
                                        this);
        m_logout->setObjectName(QStringLiteral("deviceLogoutButton"));
        row->addWidget(m_logout);
    }

    void setRow(const DeviceRow& r, bool focused)
    {
        m_focused = focused;
        setProperty("sessionId", r.device.id.value_or(0));
        setProperty("isCurrent", r.current);
        GlyphTile::Props tile = m_tile->props();
        tile.glyph = r.current ? ScreenGlyph::DeviceGear : ScreenGlyph::DeviceLock;
        m_tile->setProps(tile);
        m_name->setText(r.device.deviceName.value_or(QString()));
        m_badge->setVisible(r.current);
        m_lastActive->setText(QStringLiteral("Last Active: ") + r.device.lastActive.value_or(QString()));
        // This page never ends the session of the machine it runs on.
        m_logout->setVisible(!r.current);
        m_logout->setIsLoading(r.loggingOut);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppColors::color(m_focused ? AppColors::primaryColor : AppColors::border), m_focused ? 2 : 1));
        p.setBrush(AppColors::color(AppColors::white));
        const qreal inset = m_focused ? 1 : 0.5;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 14, 14);
    }

private:
    GlyphTile* m_tile;
    LineClampLabel* m_name;
    CurrentBadge* m_badge;
    QLabel* m_lastActive;
    ActionIconButton* m_logout;
    bool m_focused = false;
};

using DeviceListModel = bx::RxListModel<DeviceRow>;

// Spinner, list or empty state, following the controller.
QWidget* deviceList(MultipleLogoutController* controller, std::function<void(const LoginDevice&)> onLogout, QWidget* parent)
{
    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("deviceLoading"));
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new ScrollToLoadSpinner(loading), 0, Qt::AlignHCenter | Qt::AlignTop);
    loadingColumn->addStretch(1);
    auto* empty = new IconEmptyState(ScreenGlyph::Devices, QStringLiteral("No login devices found."),
                                     QStringLiteral("You are currently not logged in on other devices."));
    empty->setObjectName(QStringLiteral("deviceEmptyState"));

    auto* list = new CardListView({.sidePadding = 20, .topPadding = 24, .bottomPadding = 24, .spacing = 16});
    list->setObjectName(QStringLiteral("deviceList"));
    QPointer<MultipleLogoutController> c = controller;
    auto* model = new DeviceListModel(
        [c] {
            QList<DeviceRow> rows;
            if (!c)
                return rows;
            const bool loggingOut = c->isLoggingOut.value();
            for (const LoginDevice& device : c->devices.value())
                rows.append({device, c->isCurrentDevice(device), loggingOut});
            return rows;
        },
        {.sameRow = sameSession, .equal = showsAlike}, list);
    list->showRows(model, new DeviceCard, [](DeviceCard* card, const DeviceRow& row, bool focused) { card->setRow(row, focused); });
    const auto askToLogOut = [model, onLogout = std::move(onLogout)](int row) {
        const DeviceRow r = model->at(row);
        if (!r.current && !r.loggingOut)
            onLogout(r.device);
    };
    QObject::connect(list, &CardListView::cardChildClicked, list, [askToLogOut](int row, const QString& child) {
        if (child == QLatin1String("deviceLogoutButton"))
            askToLogOut(row);
    });
    // Enter on another device's row asks as its button does.
    QObject::connect(list, &CardListView::rowActivated, list, askToLogOut);

    auto* pane = new ListPane({.loading = loading, .empty = empty, .list = list, .isLoading = {controller, controller->isLoading}}, parent);
    pane->setObjectName(QStringLiteral("deviceListView"));
    return pane;
}

MultipleLogoutController* lookUpController() { return bx::screenController<MultipleLogoutController>(); }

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
    return deviceList(lookUpController(), [this](const LoginDevice& device) { _showLogoutDialog(device); }, parent);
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
