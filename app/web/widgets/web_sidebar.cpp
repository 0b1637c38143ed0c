#include "app/web/widgets/web_sidebar.h"

#include "app/slots/feature_slots.h"
#include "app/widget/common/material_icons.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/web_nav_row.h"
#include "app/web/widgets/web_shell_style.h"
#include "app/widget/app_text_style.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QFrame>

#include <cmath>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kTileSize = 40;

// The kind's tile: its icon on a light tint of its colour.
class BrandTile : public QWidget {
public:
    BrandTile(WebSidebar::Brand brand, QWidget* parent) : QWidget(parent), m_brand(std::move(brand))
    {
        setFixedSize(kTileSize, kTileSize);
        setObjectName(QStringLiteral("brandTile"));
    }
    const WebSidebar::Brand& brand() const { return m_brand; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = m_brand.color;
        tint.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
        MaterialIcons::paint(painter, m_brand.icon, QRectF(rect()).adjusted(9, 9, -9, -9), m_brand.color);
    }

private:
    WebSidebar::Brand m_brand;
};

// A gap in the collapsed rail, a thin line in the labelled menu.
class NavDivider : public QWidget {
public:
    NavDivider(bool line, QWidget* parent) : QWidget(parent), m_line(line)
    {
        setObjectName(QStringLiteral("navDivider"));
        setFixedHeight(line ? 17 : 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_line)
            return;
        QPainter painter(this);
        painter.fillRect(QRect(16, height() / 2, width() - 32, 1), QColor::fromRgba(WebShellStyle::kDivider));
    }

private:
    bool m_line;
};

QLabel* elidedLine(const QString& text, const AppTextStyle& style, int width, QWidget* parent)
{
    auto* label = new QLabel(parent);
    style.applyTo(label);
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width));
    label->setToolTip(text);
    label->setFixedWidth(width);
    return label;
}

} // namespace

WebSidebar::Brand WebSidebar::brandFor(const QString& branchTypeLabel)
{
    const QString label = branchTypeLabel.toLower();
    if (label.contains(QLatin1String("retail")) || label.contains(QLatin1String("shop")))
        return {BrandKind::Retail, QStringLiteral("storefront"), QColor::fromRgba(WebShellStyle::kRetail)};
    if (label.contains(QLatin1String("service")) || label.contains(QLatin1String("garage")))
        return {BrandKind::Service, QStringLiteral("build_circle"), QColor::fromRgba(WebShellStyle::kService)};
    return {BrandKind::Business, QStringLiteral("business"), QColor::fromRgba(WebShellStyle::kBusiness)};
}

WebSidebar::WebSidebar(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("webSidebar"));
    const QMarginsF shadow = WebTheme::extent(WebTheme::sidebarShadow());
    m_shadowWidth = int(std::ceil(shadow.right()));
    setFixedWidth(panelWidth(m_props.isCollapsed));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, m_shadowWidth, 0);
    layout->setSpacing(0);
    m_brand = new QWidget(this);
    m_brand->setObjectName(QStringLiteral("sidebarBrand"));
    m_brand->setFixedHeight(WebShellStyle::kBarHeight);
    auto* brandLayout = new QHBoxLayout(m_brand);
    brandLayout->setContentsMargins(12, 0, 12, 0);
    layout->addWidget(m_brand);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sidebarScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is as white as the panel.
    QPalette white = m_scroll->palette();
    white.setColor(QPalette::Window, QColor::fromRgba(WebShellStyle::kSurface));
    white.setColor(QPalette::Base, QColor::fromRgba(WebShellStyle::kSurface));
    m_scroll->setPalette(white);
    m_scroll->viewport()->setPalette(white);
    m_scroll->viewport()->setAutoFillBackground(true);
    WebTheme::styleScrollBars(m_scroll);
    layout->addWidget(m_scroll, 1);
    // A wheel scroll moves the rows under a still pointer: the hover look goes with the pointer.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (QWidget* rows = m_scroll->widget())
            for (WebNavRow* row : rows->findChildren<WebNavRow*>())
                row->followPointer();
    });

    m_widthAnimation = new QVariantAnimation(this);
    m_widthAnimation->setDuration(WebShellStyle::kSidebarAnimationMs);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setFixedWidth(v.toInt()); });

    // The brand follows the branch list; the rows follow the open page and all the filter reads.
    bx::obx(m_brand, [this] {
        (void)m_revision.value();
        rebuildBrand();
    });
    followRows();
}

void WebSidebar::followRows()
{
    // The first run builds the rows now. A later change only asks for a rebuild, which runs once
    // the turn's other changes are in: a sign-in changes what the menu reads many times in a row,
    // and each rebuild makes every row again. The rebuild follows what it reads afresh.
    m_rowsReaction.dispose();
    auto built = std::make_shared<bool>(false);
    m_rowsReaction = bx::obx(m_scroll, [this, built] {
        if (!*built) {
            *built = true;
            (void)m_revision.value();
            rebuildRows();
            return;
        }
        if (m_rowsPending)
            return;
        m_rowsPending = true;
        QTimer::singleShot(0, this, [this] {
            m_rowsPending = false;
            followRows();
        });
    });
}

void WebSidebar::setProps(Props props)
{
    const bool collapseChanged = props.isCollapsed != m_props.isCollapsed;
    m_props = std::move(props);
    if (collapseChanged)
        animateWidth(panelWidth(m_props.isCollapsed));
    m_revision.set(m_revision.peek() + 1);
}

int WebSidebar::panelWidth(bool collapsed) const
{
    // The panel itself, and beside it the room its shadow falls into.
    return (collapsed ? WebShellStyle::kSidebarCollapsedWidth : WebShellStyle::kSidebarExpandedWidth) + m_shadowWidth;
}

void WebSidebar::animateWidth(int to)
{
    m_widthAnimation->stop();
    m_widthAnimation->setStartValue(width());
    m_widthAnimation->setEndValue(to);
    m_widthAnimation->start();
}

void WebSidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QMarginsF shadow = WebTheme::extent(WebTheme::sidebarShadow());
    const QRectF panel = QRectF(rect()).adjusted(0, 0, -shadow.right(), 0);
    WebTheme::paintShadows(painter, panel, 0, WebTheme::sidebarShadow());
    painter.fillRect(panel, QColor::fromRgba(WebShellStyle::kSurface));
    // In line with the top bar's lower edge.
    painter.fillRect(QRectF(0, WebShellStyle::kBarHeight - 1, panel.width(), 1), QColor::fromRgba(WebShellStyle::kDivider));
}

void WebSidebar::rebuildBrand()
{
    bool showSelector = false;
    if (BranchHolderAccess* holder = FeatureSlot<BranchHolderAccess>::get())
        showSelector = holder->branchList().value().size() >= 2;
    _buildBrand(m_props.isCollapsed, showSelector);
}

void WebSidebar::_buildBrand(bool isCollapsed, bool showBranchSelector)
{
    auto* layout = static_cast<QHBoxLayout*>(m_brand->layout());
    if (m_brandContent) {
        // The first screen owns the selector: keep it out of the content that goes.
        if (m_props.branchSelector && m_props.branchSelector->parentWidget() == m_brandContent)
            m_props.branchSelector->setParent(nullptr);
        m_brandContent->hide();
        m_brandContent->deleteLater();
    }
    m_brandContent = new QWidget(m_brand);
    auto* row = new QHBoxLayout(m_brandContent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    layout->addWidget(m_brandContent);

    const Brand brand = brandFor(m_props.branchTypeLabel);
    if (isCollapsed) {
        row->addStretch();
        row->addWidget(new BrandTile(brand, m_brandContent));
        row->addStretch();
        layout->setContentsMargins(0, 0, 0, 0);
        return;
    }
    layout->setContentsMargins(16, 0, 12, 0);
    if (showBranchSelector && m_props.branchSelector) {
        m_props.branchSelector->setParent(m_brandContent);
        row->addWidget(m_props.branchSelector, 0, Qt::AlignLeft | Qt::AlignVCenter);
        m_props.branchSelector->show();
        row->addStretch();
        return;
    }
    // A fixed width, clipped, so the text does not reflow while the width animates.
    constexpr int kTextWidth = WebShellStyle::kSidebarExpandedWidth - 16 - 12 - kTileSize - 12 - 8;
    row->addWidget(new BrandTile(brand, m_brandContent));
    auto* text = new QWidget(m_brandContent);
    text->setFixedWidth(kTextWidth);
    auto* lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    QLabel* name = elidedLine(m_props.businessName, textStyleW700(QColor::fromRgba(WebShellStyle::kTitleText), 15), kTextWidth, text);
    name->setObjectName(QStringLiteral("brandName"));
    QLabel* kind = elidedLine(m_props.branchTypeLabel, textStyleW500(QColor::fromRgba(WebShellStyle::kMutedText), 12), kTextWidth, text);
    kind->setObjectName(QStringLiteral("brandLabel"));
    lines->addStretch();
    lines->addWidget(name);
    lines->addWidget(kind);
    lines->addStretch();
    row->addWidget(text);
    row->addStretch();
}

std::shared_ptr<ExpandableNavItem::State> WebSidebar::groupState(const QString& path)
{
    auto it = m_groups.find(path);
    if (it == m_groups.end())
        it = m_groups.insert(path, std::make_shared<ExpandableNavItem::State>());
    return *it;
}

QWidget* WebSidebar::_buildNavItem(const WebNavItem& item, bool isSelected, bool isCollapsed, int depth)
{
    const QString label = item.label.value_or(QString());
    if (item.isGroup()) {
        const QString outer = m_groupPath;
        const QString path = outer + QLatin1Char('/') + label;
        m_groupPath = path;
        auto* group = new ExpandableNavItem({.item = item,
                                             .isSelected = isSelected,
                                             .isCollapsed = isCollapsed,
                                             .selectedIndex = m_props.selectedIndex,
                                             .onItemSelected = m_props.onItemSelected,
                                             .buildChild = [this](const WebNavItem& row, bool selected, bool collapsed, int d) {
                                                 return _buildNavItem(row, selected, collapsed, d);
                                             },
                                             .depth = depth,
                                             .state = groupState(path)});
        m_groupPath = outer;
        return group;
    }
    const bool active = isSelected || (item.route && *item.route == WebMenuData::activeNestedRoute.value());
    auto* row = new WebNavRow(
        {.icon = item.icon, .assetIcon = item.assetIcon, .label = label, .active = active, .collapsed = isCollapsed, .depth = depth});
    row->setObjectName(QStringLiteral("navRow:") + label);
    const auto select = m_props.onItemSelected;
    connect(row, &QAbstractButton::clicked, row, [item, select] {
        if (item.onTap)
            item.onTap();
        if (item.tabIndex) {
            WebMenuData::activeNestedRoute.set(QString());
            if (select)
                select(*item.tabIndex);
        }
    });
    return row;
}

void WebSidebar::rebuildRows()
{
    const QList<WebNavItem> rows = WebMenuData::filterNavItemsForEmployee(m_props.navItems);
    // The old list may hold the row whose tap brought us here: it goes once that tap is done.
    // Only a row that holds the focus now takes it to its new copy: the sidebar's own last focus
    // child stays a row after the page it opened has put the focus in a field.
    QWidget* now = QApplication::focusWidget();
    QWidget* focused = m_rows && now && m_rows->isAncestorOf(now) ? now : nullptr;
    const QString focusedName = focused ? focused->objectName() : QString();
    // The list keeps its place while it is rebuilt under the pointer.
    const int scrollY = m_scroll->verticalScrollBar()->value();
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("sidebarRows"));
    m_rows->setPalette(m_scroll->viewport()->palette());
    m_rows->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_rows);
    layout->setContentsMargins(0, 8, 0, 16);
    layout->setSpacing(2);
    m_groupPath.clear();
    for (const WebNavItem& item : rows) {
        if (item.isDivider) {
            auto* divider = new NavDivider(!m_props.isCollapsed, m_rows);
            layout->addWidget(divider);
            continue;
        }
        layout->addWidget(_buildNavItem(item, ExpandableNavItem::isRowSelected(item, m_props.selectedIndex), m_props.isCollapsed, 0));
    }
    layout->addStretch();
    m_scroll->setWidget(m_rows);
    m_rows->adjustSize();
    m_scroll->verticalScrollBar()->setValue(scrollY);
    // Once the new rows are laid out. The sidebar itself is not touched: it may be going by then.
    QTimer::singleShot(0, m_rows, [scroll = QPointer<QScrollArea>(m_scroll), rows = QPointer<QWidget>(m_rows), scrollY] {
        if (scroll && rows && scroll->widget() == rows)
            scroll->verticalScrollBar()->setValue(scrollY);
    });
    if (!focusedName.isEmpty()) {
        if (auto* again = m_rows->findChild<QWidget*>(focusedName))
            again->setFocus(Qt::OtherFocusReason);
    }
}
