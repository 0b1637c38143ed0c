/*
 * Shows accounting totals as small cards in a strip that rearranges itself by width. The strip
 * either takes ready-made cards or watches a controller's five totals, building new cards when one
 * changes. Both ways meet in setCards(), which takes ownership of the cards and has place() put
 * them into a fresh holder widget: wrapped, scrolling sideways or sharing one row. layoutFor()
 * alone picks the arrangement, and place(), heightForWidth() and resizeEvent() all ask it, so the
 * height held and the cards drawn agree. A card paints its own frame and hover tint and turns a
 * click or key into its onTap callback.
 */
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"

#include "app/core/country/currency_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/screen/account/controllers/generic_entry_controller.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The least height of a card and the floor for cardHeight(), which the strip's own height is
// worked out from.
constexpr int kCardHeight = 66;
constexpr QRgb kBorderGrey = 0xFFE5E7EB;
constexpr QRgb kCaptionGrey = 0xFF4B5563;

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// A total's text as a number; 0 when it is not one.
double totalOf(const QString& text)
{
    bool ok = false;
    const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// A caption too long for its card's width (a narrow row's 155 px) steps down from 11 to 10 px,
// so that it reads whole instead of cut.
class CaptionFit : public QObject {
public:
    // The filter is a child of the card, so it goes with it and nobody has to keep the pointer. It
    // watches the card rather than the label.
    CaptionFit(QWidget* card, QLabel* label) : QObject(card), m_label(label) { card->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            fit();
        // The event is only looked at, so the card still handles it.
        return false;
    }

private:
    void fit()
    {
        QFont font = m_label->font();
        // Measured at 11 px even while the caption stands at 10, so that it can grow back when the
        // card widens. Measuring at the current size would let a caption that fits only at 10
        // switch back and forth.
        font.setPixelSize(11);
        const bool fits = QFontMetrics(font).horizontalAdvance(m_label->text()) <= m_label->width();
        const QString size = fits ? QStringLiteral("font-size: 11px;") : QStringLiteral("font-size: 10px;");
        QString sheet = m_label->styleSheet();
        // Whichever of the two sizes the sheet holds becomes the chosen one, while colour and
        // weight stay. This works only as long as the label's sheet writes its size exactly as
        // "font-size: 11px;" or "font-size: 10px;".
        sheet.replace(QStringLiteral("font-size: 11px;"), size).replace(QStringLiteral("font-size: 10px;"), size);
        // A new sheet can bring another LayoutRequest and so another fit(). Setting it only when
        // it differs ends that circle.
        if (sheet != m_label->styleSheet())
            m_label->setStyleSheet(sheet);
    }
    QLabel* m_label;
};

} // namespace

// ---- AccountingStatCard ----

AccountingStatCard::AccountingStatCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("accountingStatCard"));
    setAttribute(Qt::WA_Hover, true);
    setMinimumHeight(kCardHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(6);
    auto* icon = new MaterialIconView(m_props.icon, m_props.color, 14, this);
    icon->setObjectName(QStringLiteral("statCardIcon"));
    icon->setFixedSize(22, 22);
    // The pointer over the icon counts as the pointer over the card, so a press there taps it too.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(icon);
    m_label = new ElidedLabel(m_props.label, this);
    m_label->setObjectName(QStringLiteral("statCardLabel"));
    m_label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 600;")
                               .arg((m_props.isSelected ? m_props.color : QColor::fromRgba(kCaptionGrey)).name()));
    top->addWidget(m_label, 1);
    new CaptionFit(this, m_label);
    m_badge = new QLabel(QStringLiteral("Filtered"), this);
    m_badge->setObjectName(QStringLiteral("statCardBadge"));
    // The background is written with its alpha, as plain name() would drop it: 0xFF2563EB at 0.15
    // becomes "#262563eb", a light tint behind text in the full colour.
    m_badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 4px; padding: 1px 5px; font-size: 9px; font-weight: 600;")
                               .arg(m_props.color.name(), withAlpha(m_props.color, 0.15).name(QColor::HexArgb)));
    m_badge->setVisible(m_props.isSelected);
    top->addWidget(m_badge);
    column->addLayout(top);
    // A count is shown as given. Other values go through statCardValueText(), where the caption
    // can turn them into currency.
    m_value = new ElidedLabel(m_props.isCount ? m_props.value : AccountingStatCards::statCardValueText(m_props.label, m_props.value), this);
    m_value->setObjectName(QStringLiteral("statCardValue"));
    m_value->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(m_props.color.name()));
    column->addWidget(m_value);
    // Only a card with something to do shows the hand and takes the focus. The mouse and key
    // handlers test onTap in the same way.
    if (m_props.onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    if (!m_props.tooltip.isEmpty()) {
        // The timer exists only for a card with a tooltip, so m_tip being null means there is
        // nothing to show or hide. Entering starts it and leaving stops it, so a pointer that just
        // passes over shows nothing.
        m_tip = new QTimer(this);
        m_tip->setSingleShot(true);
        m_tip->setInterval(kTooltipDelayMs);
        connect(m_tip, &QTimer::timeout, this, [this] {
            if (m_hovered)
                QToolTip::showText(mapToGlobal(QPoint(width() / 2, height())), m_props.tooltip, this);
        });
    }
}

QString AccountingStatCard::labelText() const
{
    return m_props.label;
}

QString AccountingStatCard::valueText() const
{
    return m_value->text();
}

bool AccountingStatCard::showsFilteredBadge() const
{
    // Asks whether the badge itself was hidden. isVisible() would also be false while the card is
    // not yet on screen.
    return !m_badge->isHidden();
}

QSize AccountingStatCard::sizeHint() const
{
    return {160, kCardHeight};
}

QSize AccountingStatCard::minimumSizeHint() const
{
    // Narrower than the hint, so that cards sharing a row can shrink to 80 px.
    return {80, kCardHeight};
}

void AccountingStatCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in by 0.75, half of the widest pen (1.5), so that the selected card's border is not
    // cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill = m_props.isSelected ? withAlpha(m_props.color, 0.05) : QColor(Qt::white);
    p.setPen(m_props.isSelected ? QPen(m_props.color, 1.5) : QPen(QColor::fromRgba(kBorderGrey), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(box, 10, 10);
    // The tint goes over the fill already drawn, so it shows on selected and plain cards alike. A
    // press is twice as strong as a hover.
    if (m_props.onTap && (m_hovered || m_pressed)) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_props.color, m_pressed ? 0.08 : 0.04));
        p.drawRoundedRect(box, 10, 10);
    }
    // The icon's tinted square.
    if (auto* icon = findChild<MaterialIconView*>(QStringLiteral("statCardIcon"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_props.color, 0.10));
        p.drawRoundedRect(QRectF(icon->geometry()), 6, 6);
    }
}

void AccountingStatCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    if (m_tip)
        m_tip->start();
    update();
    QWidget::enterEvent(event);
}

void AccountingStatCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    m_pressed = false;
    if (m_tip) {
        m_tip->stop();
        QToolTip::hideText();
    }
    update();
    QWidget::leaveEvent(event);
}

void AccountingStatCard::mousePressEvent(QMouseEvent* event)
{
    // Without onTap the base class gets the press and ignores it, so it passes on to the parent.
    // With onTap the press stays here, and the release then comes to this card as well.
    if (!m_props.onTap)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void AccountingStatCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_props.onTap)
        return QWidget::mouseReleaseEvent(event);
    // A release outside the card gives up the tap. The pressed look is cleared first and onTap
    // comes last, as the callback may change the cards.
    const bool inside = rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (inside)
        m_props.onTap();
}

void AccountingStatCard::keyPressEvent(QKeyEvent* event)
{
    // With the focus on the card, Return, the keypad's Enter and Space do what a click does. Other
    // keys go on to the base class.
    if (m_props.onTap && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        m_props.onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- AccountingStatCards ----

AccountingStatCards::AccountingStatCards(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("accountingStatCards"));
    // The height is not stretched by a surrounding layout; it comes from sizeHint() and the
    // minimum that fitHeight() sets.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Ready-made cards win, and the controller is then not watched at all. The list is dropped
    // from the props once taken, as m_cards holds the cards from here on.
    if (m_props.cards) {
        setCards(*m_props.cards);
        m_props.cards.reset();
        return;
    }
    if (!m_props.controller)
        return;
    // The cards follow the list's totals.
    bx::obx(this, [this] {
        // A guarded pointer, null once the controller is gone; the cards then stay as they were.
        GenericEntryController* c = m_props.controller;
        if (!c)
            return;
        // The results are not used: reading the totals here is what makes this run again when one
        // changes. All five are read whatever the controller's type, although a Journal shows only
        // two of them.
        c->listTotalTaxable();
        c->listTotalTax();
        c->listTotalAmount();
        c->listTotalCredit();
        c->listTotalDebit();
        // From here on reads are not tracked, so nothing touched while building and placing the
        // cards can trigger another run.
        const bx::detail::RxTrackingScope untracked(nullptr);
        setCards(cardsOfController());
    });
}

AccountingStatCard* AccountingStatCards::buildStatCard(QColor color, QString icon, QString label, QString value, bool isSelected,
                                                       std::function<void()> onTap, QString tooltip)
{
    // The card has no parent yet. The caller owns it until a strip takes it through setCards().
    // isCount stays false, so the value is written by statCardValueText().
    return new AccountingStatCard({.color = color,
                                   .icon = std::move(icon),
                                   .label = std::move(label),
                                   .value = std::move(value),
                                   .isSelected = isSelected,
                                   .onTap = std::move(onTap),
                                   .tooltip = std::move(tooltip)});
}

QString AccountingStatCards::statCardValueText(const QString& label, const QString& value)
{
    // Takes off what stands before the first digit, "-" or ".", such as a currency sign, and is
    // compiled once. "₹ 1,234.5" becomes "1,234.5", then "1234.5" without its comma, and is
    // written "1234.50"; "12.00" is written "12".
    static const QRegularExpression lead(QStringLiteral("^[^\\d\\-\\.]+"));
    QString text = QString(value).remove(lead).trimmed();
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && std::isfinite(number))
        text = std::fmod(number, 1.0) != 0 ? QString::number(number, 'f', 2) : QString::number(number, 'f', 0);
    // Looks at the value as it came in, because the sign is already gone from text.
    const bool currencySign = value.contains(QStringLiteral("₹")) || value.contains(QLatin1Char('$')) || value.contains(QStringLiteral("Rs"));
    if (CurrencyHelper::isMoneyField(label) || currencySign)
        return CurrencyHelper::formatAmountWithCurrency(text);
    return text;
}

// Picks the cards by the controller's type: credit and debit for a Journal, the amount alone for
// Cash or Bank, and taxable, tax and amount for the rest. The totals are read with peek(), as the
// constructor's watcher has already subscribed to them.
QList<QWidget*> AccountingStatCards::cardsOfController() const
{
    GenericEntryController* c = m_props.controller;
    if (!c)
        return {};
    const QString credit = c->listTotalCredit.peek();
    const QString debit = c->listTotalDebit.peek();
    const QString amount = c->listTotalAmount.peek();
    const QString tax = c->listTotalTax.peek();
    const QString taxable = c->listTotalTaxable.peek();
    if (c->type == QLatin1String("Journal")) {
        // No cards only when both totals are 0 or unreadable. With credit 0 and debit 500 both
        // cards show, the credit one with its zero.
        if (totalOf(credit) == 0 && totalOf(debit) == 0)
            return {};
        return {buildStatCard(QColor::fromRgba(0xFF16A34A), QStringLiteral("arrow_upward"), QStringLiteral("Total Credit"), credit),
                buildStatCard(QColor::fromRgba(0xFFF04319), QStringLiteral("arrow_downward"), QStringLiteral("Total Debit"), debit)};
    }
    if (c->type == QLatin1String("Cash") || c->type == QLatin1String("Bank")) {
        if (totalOf(amount) == 0)
            return {};
        return {buildStatCard(QColor::fromRgba(0xFF2563EB), QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Total Amount"), amount)};
    }
    if (totalOf(amount) == 0 && totalOf(tax) == 0 && totalOf(taxable) == 0)
        return {};
    return {buildStatCard(QColor::fromRgba(0xFFD97706), QStringLiteral("description"), QStringLiteral("Total Taxable"), taxable),
            buildStatCard(QColor::fromRgba(0xFFF04319), QStringLiteral("arrow_upward"), QStringLiteral("Total Tax"), tax),
            buildStatCard(QColor::fromRgba(0xFF2563EB), QStringLiteral("account_balance_wallet_outlined"), QStringLiteral("Total Amount"), amount)};
}

void AccountingStatCards::setCards(QList<QWidget*> cards)
{
    for (QWidget* old : m_cards) {
        // A card that is also in the new list is kept and placed again; the others go.
        if (!cards.contains(old))
            old->deleteLater();
    }
    m_cards = std::move(cards);
    for (QWidget* card : m_cards)
        card->setParent(this);
    // Forgets the arrangement, so that place() does its work for new cards even when the width
    // calls for the same one. Otherwise a strip that wraps before and after would return early and
    // leave them unplaced.
    m_layout = Layout::None;
    place();
}

// From 700 px the cards wrap, however many there are and even with forceScroll. At 699 px two
// cards share the row, while three, or two with forceScroll, scroll.
AccountingStatCards::Layout AccountingStatCards::layoutFor(int width) const
{
    if (m_cards.isEmpty())
        return Layout::None;
    if (width >= kWrapFrom)
        return Layout::Wrap;
    if (m_props.forceScroll || m_cards.size() >= 3)
        return Layout::Scroll;
    return Layout::Share;
}

void AccountingStatCards::place()
{
    const Layout wanted = layoutFor(width());
    // Nothing to do while the arrangement stands, so repeated calls during a resize cost little.
    if (wanted == m_layout && (m_holder || wanted == Layout::None))
        return;
    // The cards leave the old arrangement before it goes.
    for (QWidget* card : m_cards) {
        card->hide();
        // Deleting the holder deletes its children, so the cards must belong to the strip by then.
        card->setParent(this);
    }
    delete m_holder;
    m_holder = nullptr;
    m_layout = wanted;
    if (wanted == Layout::None) {
        fitHeight();
        updateGeometry();
        return;
    }
    // The cast holds because the constructor gives the strip a QVBoxLayout before any card is
    // placed.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    if (wanted == Layout::Wrap) {
        m_holder = new QWidget(this);
        auto* flow = new FlowLayout(m_holder, kWrapGap);
        flow->setContentsMargins(0, 0, 0, 0);
        for (QWidget* card : m_cards) {
            card->setParent(m_holder);
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            card->setFixedWidth(kWrapCardWidth);
            flow->addWidget(card);
            // A change of parent hides a widget, so each card has to be shown again.
            card->show();
        }
    } else if (wanted == Layout::Scroll) {
        auto* area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("statCardsScroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollBar:horizontal { height: 4px; }"));
        // Made without a parent, as setWidget() below hands it to the scroll area.
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("statCardsRow"));
        row->setStyleSheet(QStringLiteral("#statCardsRow { background: transparent; }"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 6, 12, 6);
        line->setSpacing(kScrollGap);
        for (QWidget* card : m_cards) {
            card->setParent(row);
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            card->setFixedWidth(kScrollCardWidth);
            line->addWidget(card);
            card->show();
        }
        // The row fills a viewport wider than the cards, and the stretch keeps them at the left.
        // Three cards need 3 * 155 + 2 * 8 + 24 = 505 px with the margins; below that the row
        // scrolls.
        line->addStretch(1);
        area->setWidget(row);
        // The row is the card plus 6 above and 6 below. The last 6 leave room for the 4 px scroll
        // bar, so that it does not cover the cards. heightForWidth() must give the same sum.
        area->setFixedHeight(cardHeight() + 12 + 6);
        area->viewport()->setAutoFillBackground(false);
        m_holder = area;
    } else {
        m_holder = new QWidget(this);
        auto* line = new QHBoxLayout(m_holder);
        line->setContentsMargins(12, 6, 12, 0);
        line->setSpacing(kShareGap);
        for (QWidget* card : m_cards) {
            card->setParent(m_holder);
            // Undoes the fixed width a card keeps from wrapping or scrolling; with it a card would
            // stay 155 or 260 wide and not take its share. At 500 px two cards get (500 - 24 - 10)
            // / 2 = 233 each.
            card->setMinimumWidth(0);
            card->setMaximumWidth(QWIDGETSIZE_MAX);
            line->addWidget(card, 1);
            card->show();
        }
    }
    if (m_holder->objectName().isEmpty())
        m_holder->setObjectName(QStringLiteral("statCardsHolder"));
    outer->addWidget(m_holder);
    fitHeight();
    updateGeometry();
}

int AccountingStatCards::cardHeight() const
{
    // The strip's own cards are this high; a report's cards handed in may be taller.
    int height = kCardHeight;
    for (const QWidget* card : m_cards)
        height = std::max(height, card->sizeHint().height());
    return height;
}

QSize AccountingStatCards::sizeHint() const
{
    // A strip without a width yet is measured as if it were 700 wide.
    return {QWidget::sizeHint().width(), heightForWidth(width() > 0 ? width() : kWrapFrom)};
}

int AccountingStatCards::heightForWidth(int width) const
{
    switch (layoutFor(width)) {
    case Layout::None:
        return 0;
    case Layout::Wrap: {
        // One gap is added to the width because the last card of a row needs none after it. At 804
        // px, (804 + 12) / 272 gives 3 in a row; four cards then take 2 rows, 2 * 66 + 12 = 144
        // high. A width below one card still counts as one per row.
        const int perRow = qMax(1, (width + kWrapGap) / (kWrapCardWidth + kWrapGap));
        const int rows = int((m_cards.size() + perRow - 1) / perRow);
        return rows * cardHeight() + (rows - 1) * kWrapGap;
    }
    case Layout::Scroll:
        return cardHeight() + 12 + 6;
    case Layout::Share:
        // Only the 6 px top margin of the shared row is added, as it has none below.
        return cardHeight() + 6;
    }
    return 0;
}

void AccountingStatCards::fitHeight()
{
    // A layout asks a widget that has a layout of its own for that layout's height, never for
    // heightForWidth: the strip's height is held as its minimum, so that a column gives it room.
    const int height = heightForWidth(width() > 0 ? width() : kWrapFrom);
    // Set only when it changes, as a new minimum makes the surrounding layout run again.
    if (minimumHeight() != height)
        setMinimumHeight(height);
}

void AccountingStatCards::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (layoutFor(width()) != m_layout)
        QTimer::singleShot(0, this, [this] { place(); });
    else
        fitHeight();
}
