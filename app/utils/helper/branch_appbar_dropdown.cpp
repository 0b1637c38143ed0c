/*
 * Shows the current branch as an anchor and, on opening, a menu whose parent is the top-level
 * window, so that it can reach beyond the anchor's bounds. A window-wide layer holds the card, the
 * card holds a scroll area, and the rows inside are refilled as the holder's list changes. Being
 * open means that m_layer is set, so open() and close() change it before refreshAnchor(), which
 * reads it. choose() closes the menu before it reports the branch. m_selected is set only by the
 * constructor: a new choice is displayed by a newly built dropdown.
 */
#include "app/utils/helper/branch_appbar_dropdown.h"

#include "app/utils/ids/roles.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

enum class BranchKind { Shop, Garage, Other };

// No branch and a branch without `is_branch` both give an empty word and end as Other. The glyph
// and branchColor() both decide through this function, so they agree on the kind.
BranchKind kindOf(const std::optional<GetBranchListBranchs>& branch)
{
    // Lower-cased but not trimmed: " shop" is no shop.
    const QString kind = branch ? branch->isBranch.value_or(QString()).toLower() : QString();
    if (kind == Role::kShop)
        return BranchKind::Shop;
    if (kind == Role::kGarage)
        return BranchKind::Garage;
    return BranchKind::Other;
}

// The branch kind's glyph: a storefront, a wrench in a circle, or a building.
void paintBranchGlyph(QPainter& p, BranchKind kind, const QRectF& box, const QColor& color)
{
    // Returns before save(), which keeps save() and the restore() at the end paired.
    if (kind == BranchKind::Shop) {
        AppIcon::paint(p, IconGlyph::StorefrontOutlined, box, color);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are drawn on a 24 by 24 grid. A 22 px box gives s = 22 / 24, about 0.92,
    // and moving the origin 12 * s up and left of the centre puts the grid's corner on the corner
    // of a square box.
    const qreal s = qMin(box.width(), box.height()) / 24.0;
    p.translate(box.center() - QPointF(12 * s, 12 * s));
    p.scale(s, s);
    if (kind == BranchKind::Garage) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 12), 10, 10);
        QPen wrench(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap);
        p.setPen(wrench);
        p.drawLine(QPointF(8, 16), QPointF(14, 10));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(15.5, 8.5), 2.5, 2.5);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(QRectF(4, 6, 10, 15));
        p.drawRect(QRectF(14, 10, 6, 11));
        p.setBrush(Qt::white);
        // Three rows of two windows, at y 8.5, 12.5 and 16.5, all inside the taller block, which
        // spans x 4 to 14 and y 6 to 21.
        for (int row = 0; row < 3; ++row) {
            p.drawRect(QRectF(6, 8.5 + row * 4, 2, 2));
            p.drawRect(QRectF(10, 8.5 + row * 4, 2, 2));
        }
    }
    p.restore();
}

class GlyphBox : public QWidget {
public:
    GlyphBox(int side, QWidget* parent) : QWidget(parent) { setFixedSize(side, side); }
    void set(BranchKind kind, QColor color, qreal fillOpacity)
    {
        m_kind = kind;
        m_color = color;
        m_fillOpacity = fillOpacity;
        update();
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The background is the glyph's own colour made translucent, so one colour sets both.
        QColor fill = m_color;
        fill.setAlphaF(float(m_fillOpacity));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(rect(), 10, 10);
        // The glyph takes half the side: 22 px in the anchor's box of 44, 17 px in a row's box of
        // 34.
        const qreal glyph = width() * 0.5;
        paintBranchGlyph(p, m_kind, QRectF((width() - glyph) / 2, (height() - glyph) / 2, glyph, glyph), m_color);
    }

private:
    BranchKind m_kind = BranchKind::Other;
    QColor m_color;
    qreal m_fillOpacity = 0.1;
};

// The down arrow, turned by the dropdown.
class TurningArrow : public QWidget {
public:
    // Keeps a pointer to the dropdown's angle, not a copy, so the animation only has to write the
    // value and call update(). The value must stay valid for as long as the arrow can paint.
    explicit TurningArrow(const qreal* angle, QWidget* parent) : QWidget(parent), m_angle(angle) { setFixedSize(18, 18); }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The origin moves to the centre first; otherwise the arrow would swing around the
        // widget's top left corner.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(*m_angle);
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(-4.5, -2), QPointF(0, 2.5), QPointF(4.5, -2)}));
    }

private:
    const qreal* m_angle;
};

// The window-wide layer behind the menu: dims the window; a press anywhere closes the menu.
class MenuBackdrop : public QWidget {
public:
    // No layout manages this layer, so it watches the window's events and takes over its new size
    // on a resize.
    MenuBackdrop(std::function<void()> onTap, QWidget* window) : QWidget(window), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("branchMenuBackdrop"));
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 51)); // black at 20 %
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press keeps it from travelling on to the window underneath.
        event->accept();
        if (m_onTap)
            m_onTap();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == parentWidget())
            setGeometry(parentWidget()->rect());
        // The resize is only observed: returning true would stop the window from handling its own
        // events.
        return false;
    }

private:
    std::function<void()> m_onTap;
};

class BranchRow : public QWidget {
public:
    BranchRow(const GetBranchListBranchs& branch, bool selected, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_onTap(std::move(onTap)), m_selected(selected), m_color(BranchAppbarDropdown::branchColor(branch))
    {
        setObjectName(QStringLiteral("branchRow"));
        // An invalid QVariant removes a dynamic property, so a row whose branch has no id carries
        // no "branchId".
        setProperty("branchId", branch.id ? QVariant(*branch.id) : QVariant());
        setProperty("selected", selected);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto* icon = new GlyphBox(34, this);
        icon->set(kindOf(branch), m_color, 0.1);
        row->addWidget(icon);
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        auto* title = new ElidedLabel(BranchAppbarDropdown::rowTitle(branch), this);
        title->setObjectName(QStringLiteral("branchRowTitle"));
        textStyleW600(QColor(BranchAppbarDropdown::kNameColor), 14).applyTo(title);
        text->addWidget(title);
        auto* type = new QLabel(QStringLiteral("• ") + BranchAppbarDropdown::typeLabel(branch), this);
        type->setObjectName(QStringLiteral("branchRowType"));
        textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(type);
        text->addWidget(type);
        // The stretch gives the texts all the width left over and keeps the check mark at the
        // right edge.
        row->addLayout(text, 1);
        auto* check = new QLabel(QStringLiteral("✓"), this);
        check->setObjectName(QStringLiteral("branchRowCheck"));
        check->setAlignment(Qt::AlignCenter);
        check->setFixedSize(22, 22);
        // A radius of 11 is half of the fixed 22 px side, which makes the background a circle.
        check->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 11px; }").arg(m_color.name()));
        // A hidden widget takes no room in the layout, so the texts of unselected rows can use the
        // check mark's width.
        check->setVisible(selected);
        row->addWidget(check);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_selected)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = m_color;
        tint.setAlphaF(0.08f);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(rect().adjusted(4, 2, -4, -2), 10, 10);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_selected;
    QColor m_color;
};

// Paints its own white, because a plain widget background would fill the corners. The shadow is a
// graphics effect and follows the rounded shape painted here.
class MenuCard : public QWidget {
public:
    explicit MenuCard(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("branchMenu"));
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(24);
        shadow->setOffset(0, 6);
        shadow->setColor(QColor(0, 0, 0, 40));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(rect(), 12, 12);
    }
};

} // namespace

// Builds the parts first and calls refreshAnchor() last, since that writes to the icon box, the
// name, the arrow and the type label. `controller` may be null; the menu then has no rows.
BranchAppbarDropdown::BranchAppbarDropdown(BranchHolderAccess* controller, std::optional<GetBranchListBranchs> selectedBranch,
                                           OnChanged onChanged, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_selected(std::move(selectedBranch)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("branchAppbarDropdown"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_iconBox = new GlyphBox(kHeight, this);
    m_iconBox->setObjectName(QStringLiteral("branchIconBox"));
    row->addWidget(m_iconBox);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(4);
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("branchName"));
    nameRow->addWidget(m_name, 1);
    auto* arrow = new TurningArrow(&m_arrowAngle, this);
    arrow->setObjectName(QStringLiteral("branchArrow"));
    m_arrow = arrow;
    nameRow->addWidget(arrow);
    text->addLayout(nameRow);
    m_type = new QLabel(this);
    m_type->setObjectName(QStringLiteral("branchTypeLabel"));
    textStyleW400(AppColors::color(AppColors::grey600), 11).applyTo(m_type);
    text->addWidget(m_type);
    row->addLayout(text, 1);

    m_arrowAnimation = new QVariantAnimation(this);
    m_arrowAnimation->setDuration(kArrowTurnMs);
    connect(m_arrowAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_arrowAngle = value.toReal();
        m_arrow->update();
    });
    refreshAnchor();
}

// The layer's parent is the window, so Qt would not delete it with this widget. If the window has
// already destroyed it, the QPointer is null and the delete does nothing.
BranchAppbarDropdown::~BranchAppbarDropdown()
{
    // A menu still shown goes with the dropdown.
    delete m_layer.data();
}

QColor BranchAppbarDropdown::branchColor(const std::optional<GetBranchListBranchs>& branch)
{
    switch (kindOf(branch)) {
    case BranchKind::Shop:
        return QColor(kShopColor);
    case BranchKind::Garage:
        return QColor(kGarageColor);
    case BranchKind::Other:
        break;
    }
    return QColor(kDefaultColor);
}

QString BranchAppbarDropdown::placeOf(const GetBranchListBranchs& branch)
{
    QString place = branch.businessCity.value_or(QString()).trimmed();
    if (place.isEmpty()) {
        const QString location = branch.businessLocation.value_or(QString()).trimmed();
        if (!location.isEmpty()) {
            // Takes the third part from the end: "12 Mill Rd, Leeds, Yorkshire, UK" has four parts
            // and gives index 1, "Leeds". With fewer than three the last one is used, so "Leeds,
            // UK" gives "UK". split() keeps empty parts, so there is at least one; a blank part
            // leaves the place empty.
            const QStringList parts = location.split(QLatin1Char(','));
            place = (parts.size() < 3 ? parts.last() : parts.at(parts.size() - 3)).trimmed();
        }
    }
    // The dots come on top of the limit: 20 characters stay as they are, 21 become 20 plus "...",
    // 23 in all.
    if (place.size() > kPlaceMaxLength)
        place = place.left(kPlaceMaxLength) + QStringLiteral("...");
    return place;
}

QString BranchAppbarDropdown::typeLabel(const std::optional<GetBranchListBranchs>& branch)
{
    if (!branch)
        return QStringLiteral("Main Branch");
    // "Sub Branch" needs isSubBranch() without isHeadquarter(); a branch that is neither counts as
    // main. With a place the result reads, for example, "Sub Branch • Leeds".
    const QString type = branch->isHeadquarter() ? QStringLiteral("Main Branch")
                         : branch->isSubBranch() ? QStringLiteral("Sub Branch")
                                                 : QStringLiteral("Main Branch");
    const QString place = placeOf(*branch);
    return place.isEmpty() ? type : type + QStringLiteral(" • ") + place;
}

QString BranchAppbarDropdown::rowTitle(const GetBranchListBranchs& branch)
{
    const QString name = branch.businessName.value_or(QStringLiteral("Unknown Branch"));
    return branch.isSubBranch() ? QStringLiteral("↳ ") + name : name;
}

QString BranchAppbarDropdown::shownName() const { return m_name->text(); }
QString BranchAppbarDropdown::shownTypeLabel() const { return m_type->text(); }

void BranchAppbarDropdown::refreshAnchor()
{
    const QColor color = branchColor(m_selected);
    // The casts here and on the arrow hold because the constructor puts exactly these types into
    // m_iconBox and m_arrow; replacing either widget means changing the cast too.
    static_cast<GlyphBox*>(m_iconBox)->set(kindOf(m_selected), color, isOpen() ? 0.15 : 0.1);
    const QString name = m_selected ? m_selected->businessName.value_or(QString()) : QString();
    // No branch, a branch without a name and an empty name all show the prompt.
    m_name->setText(name.isEmpty() ? QStringLiteral("Select Branch") : name);
    textStyleW600(isOpen() ? color : QColor(kNameColor), 15).applyTo(m_name);
    static_cast<TurningArrow*>(m_arrow)->color = isOpen() ? color : QColor(kNameColor);
    m_arrow->update();
    m_type->setText(typeLabel(m_selected));
}

// Starts from the angle reached so far, so reversing in mid-turn does not jump: closing at 120
// degrees runs from 120 to 0, still over the full kArrowTurnMs.
void BranchAppbarDropdown::turnArrow(bool open)
{
    m_arrowAnimation->stop();
    m_arrowAnimation->setStartValue(m_arrowAngle);
    m_arrowAnimation->setEndValue(open ? 180.0 : 0.0);
    m_arrowAnimation->start();
}

void BranchAppbarDropdown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (isOpen())
        close();
    else
        open();
}

void BranchAppbarDropdown::open()
{
    if (isOpen() || !window())
        return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    QWidget* top = window();
    // A closed layer lives on until its deferred deletion and can then outlast the dropdown, so
    // the callback holds a guarded pointer instead of a bare `this`.
    auto* layer = new MenuBackdrop([guard = QPointer<BranchAppbarDropdown>(this)] {
        if (guard)
            guard->close();
    }, top);
    m_layer = layer;
    auto* card = new MenuCard(layer);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 6, 0, 6);
    auto* scroll = new QScrollArea(card);
    scroll->setObjectName(QStringLiteral("branchMenuScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("branchMenuList"));
    // Passing `list` installs the layout on it; fillMenu() relies on finding a QVBoxLayout there.
    new QVBoxLayout(list);
    scroll->setWidget(list);
    // The card paints the white; setWidget would have the list paint the window colour.
    list->setAutoFillBackground(false);
    cardLayout->addWidget(scroll);

    // The anchor's lower left corner plus the gap, in window coordinates: 44 + 6 = 50 px below the
    // anchor's top. It is taken once per opening, so later changes of the list alter only the
    // card's height.
    const QPoint origin = mapTo(top, QPoint(0, height() + kMenuGap));
    const int width = qMax(this->width(), kMenuMinWidth);
    // The rows follow the holder's list while the menu is open.
    bx::obx(list, [this, list, card, scroll, origin, width] {
        // Filling comes before measuring, as the size hint depends on the new rows.
        fillMenu(list);
        list->adjustSize();
        // The 12 is the card's own margin, 6 above and 6 below the list.
        const int content = list->sizeHint().height() + 12;
        // Rows needing 300 px in all give a card of 300; at 700 the card stops at kMenuMaxHeight,
        // 400, and the list scrolls.
        card->setGeometry(origin.x(), origin.y(), width, qMin(content, int(kMenuMaxHeight)));
        scroll->updateGeometry();
    });
    // A child added to a window already on screen stays hidden until it is shown; raise() puts it
    // above its siblings.
    layer->show();
    layer->raise();
    refreshAnchor();
    turnArrow(true);
}

void BranchAppbarDropdown::fillMenu(QWidget* list)
{
    auto* layout = static_cast<QVBoxLayout*>(list->layout());
    // takeAt() hands over the item, so both it and its widget are deleted here. The closing
    // stretch has no widget, and deleting null is harmless.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<GetBranchListBranchs> branches = m_controller ? m_controller->branchList().value() : QList<GetBranchListBranchs>();
    for (const GetBranchListBranchs& branch : branches) {
        // The selected branch must have an id: two empty optionals compare equal, so otherwise a
        // selection without an id would mark every row that lacks one.
        const bool selected = m_selected && m_selected->id && branch.id == m_selected->id;
        // The branch is captured by value because `branches` ends with this function while the row
        // stays.
        auto* row = new BranchRow(branch, selected, [guard = QPointer<BranchAppbarDropdown>(this), branch] {
            if (guard)
                guard->choose(branch);
        }, list);
        layout->addWidget(row);
        // Shown now, not on the next turn, so the menu measures it at once.
        row->setVisible(true);
    }
    // The stretch takes up spare height, so the rows keep to the top.
    layout->addStretch(1);
}

void BranchAppbarDropdown::choose(const GetBranchListBranchs& branch)
{
    // The row that was tapped is inside the menu: the menu goes after this event.
    const auto onChanged = m_onChanged;
    // close() only defers the deletion of the layer, so the row whose callback owns `branch` still
    // exists when the reference is passed on.
    close();
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // The local copy is called, not the member: the receiver may destroy this dropdown, and a
    // function must not be destroyed while it runs.
    if (onChanged)
        onChanged(branch);
}

// Does nothing when already closed. m_layer is cleared before refreshAnchor() so that the anchor
// is drawn as closed, and the deletion is deferred because the call can come from an event handler
// of the layer or of something inside it.
void BranchAppbarDropdown::close()
{
    if (!m_layer)
        return;
    QWidget* layer = m_layer;
    m_layer = nullptr;
    layer->hide();
    layer->deleteLater();
    refreshAnchor();
    turnArrow(false);
}

// Finds the card by the object name that MenuCard gives itself, so the two strings must stay
// equal.
QWidget* BranchAppbarDropdown::menu() const { return m_layer ? m_layer->findChild<QWidget*>(QStringLiteral("branchMenu")) : nullptr; }
