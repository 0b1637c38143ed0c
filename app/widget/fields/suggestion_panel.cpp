/*
 * Builds and paints the list of suggestions inside a scrolling card. rebuild() takes a full set of
 * props and replaces the whole content with a spinner, an empty notice or fixed-height rows; the
 * small setters afterwards only repaint the existing rows. Each row is a KeyboardFocusHelper
 * around a SuggestionRow, and taps and keyboard activation both end in the props' onSelect with
 * the row's index. Height and scroll positions are computed from the row height, so they hold only
 * while rows keep it.
 */
#include "app/widget/fields/suggestion_panel.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/focus/keyboard_focus_helper.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

// A filled dot. It lets mouse events through, so pressing on it still counts as pressing the row.
class Bullet final : public QWidget {
public:
    Bullet(const QColor& color, int size) : m_color(color)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

// A label that paints its own rounded background, with the contents margins as padding around the
// text.
class TagChip final : public QLabel {
public:
    TagChip(const QString& text, const FieldColors::Tag& tag, bool bordered, qreal size) : QLabel(text), m_tag(tag), m_bordered(bordered)
    {
        setObjectName(QStringLiteral("suggestionTag"));
        textStyleW600(fc(tag.text), size).applyTo(this);
        setContentsMargins(6, 2, 6, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    const FieldColors::Tag& tag() const { return m_tag; }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_bordered ? QPen(fc(m_tag.border), 1) : Qt::NoPen);
        p.setBrush(fc(m_tag.fill));
        // The half-pixel inset keeps the one-pixel border fully inside the widget instead of half
        // clipped at its edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        // The painter must end here, because QLabel opens its own on the same widget to draw the
        // text.
        p.end();
        QLabel::paintEvent(e);
    }

private:
    FieldColors::Tag m_tag;
    bool m_bordered;
};

// One row: its content, the highlight and the separator.
class SuggestionRow final : public QWidget {
public:
    // Adding the content to the layout makes this row its owner. The last row is told so because
    // it draws no separator.
    SuggestionRow(QWidget* content, bool tinted, bool last, std::function<void()> onTap)
        : m_tinted(tinted), m_last(last), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("suggestionRowContent"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 6, 14, 7);
        row->addWidget(content, 1);
    }
    void setHighlight(bool on)
    {
        m_highlight = on;
        update();
    }
    void setTinted(bool on)
    {
        m_tinted = on;
        update();
    }
    bool highlighted() const { return m_highlight; }
    bool tinted() const { return m_tinted; }

protected:
    // The highlight hides the tint: a row that is both gets only the highlight fill and its
    // 3-pixel bar on the left.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (m_highlight) {
            p.fillRect(rect(), fc(FieldColors::rowHighlight));
            p.fillRect(QRect(0, 0, 3, height()), fc(FieldColors::rowHighlightBar));
        } else if (m_tinted) {
            QColor tint = AppColors::color(AppColors::primaryColor);
            tint.setAlphaF(0.05f);
            p.fillRect(rect(), tint);
        }
        if (!m_last)
            p.fillRect(QRect(0, height() - 1, width(), 1), fc(FieldColors::listLine));
    }
    // Accepting the event keeps it from travelling on to the parent widgets. Only a left press
    // arms the tap.
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        m_pressed = e->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // Dragging off the row before releasing cancels the tap.
        const bool tap = m_pressed && rect().contains(e->position().toPoint());
        m_pressed = false;
        if (tap && m_onTap) {
            // The callback may lead to a rebuild that deletes this row and its stored function, so
            // a local copy is called and no member is touched afterwards.
            auto onTap = m_onTap;
            onTap();
        }
    }

private:
    bool m_tinted;
    bool m_last;
    std::function<void()> m_onTap;
    bool m_highlight = false;
    bool m_pressed = false;
};

// Accepts null, so callers can pass the result of row() without checking the index first.
SuggestionRow* contentOf(KeyboardFocusHelper* stop) { return stop ? stop->findChild<SuggestionRow*>() : nullptr; }

} // namespace

namespace suggestion_rows {

// Empty parts are skipped along with their separator: name "demo", no maker and variant "base"
// give "DEMO · BASE".
QString vehicleTitle(const VehicleSuggestion& vehicle)
{
    QStringList parts;
    for (const QString& part : {vehicle.name, vehicle.maker, vehicle.variant}) {
        if (!part.isEmpty())
            parts << part.toUpper();
    }
    return parts.isEmpty() ? QStringLiteral("VEHICLE") : parts.join(QStringLiteral(" · "));
}

// The whole text must match, in any case: "AUTOMATIC" gets the automatic colours, "semi-automatic"
// the ordinary gear ones.
FieldColors::Tag gearTag(const QString& gearType)
{
    return gearType.compare(QLatin1String("automatic"), Qt::CaseInsensitive) == 0 ? FieldColors::automaticTag : FieldColors::gearTag;
}

QString accountTitle(const AccountGroupSuggestion& account)
{
    return account.superGroupName.isEmpty() ? account.name : account.name + QStringLiteral(" – ") + account.superGroupName;
}

// Looks for words inside the lower-cased name, and the first group that matches wins: "Trading
// Income" is trading, not profit and loss. The stem "liabilit" covers both "liability" and
// "liabilities". An empty name gets the other tag.
FieldColors::Tag accountTag(const QString& mainGroupName)
{
    const QString name = mainGroupName.toLower();
    const auto any = [&name](std::initializer_list<const char*> words) {
        for (const char* w : words) {
            if (name.contains(QLatin1String(w)))
                return true;
        }
        return false;
    };
    if (any({"trading"}))
        return FieldColors::tradingTag;
    if (any({"profit", "loss", "income", "expense"}))
        return FieldColors::profitLossTag;
    if (any({"balance", "asset", "liabilit"}))
        return FieldColors::balanceSheetTag;
    return FieldColors::otherTag;
}

// Returns a widget without a parent; whoever places it in a layout passes on the ownership. The
// same holds for the other row builders.
QWidget* vehicleRow(const VehicleSuggestion& vehicle)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("vehicleSuggestion"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new ElidedLabel;
    title->setObjectName(QStringLiteral("vehicleTitle"));
    textStyleW500(fc(FieldColors::darkSlate), 13.5).applyTo(title);
    title->setText(vehicleTitle(vehicle));
    // Lets the layout squeeze a long title below its text width, so it does not force the row
    // wider than the panel, which has no horizontal scroll bar.
    title->setMinimumWidth(1);
    column->addWidget(title);
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    if (!vehicle.fuelType.isEmpty())
        tags->addWidget(new TagChip(vehicle.fuelType, FieldColors::fuelTag, false, 10.5));
    if (!vehicle.gearType.isEmpty())
        tags->addWidget(new TagChip(vehicle.gearType, gearTag(vehicle.gearType), false, 10.5));
    // Takes the spare width so the chips stay together on the left.
    tags->addStretch();
    column->addLayout(tags);
    return box;
}

QWidget* accountRow(const AccountGroupSuggestion& account)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("accountSuggestion"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* bulletColumn = new QVBoxLayout;
    // The top margin and the stretch below hold the bullet beside the title line; otherwise it
    // would be centred against title and chip together.
    bulletColumn->setContentsMargins(0, 6, 0, 0);
    bulletColumn->addWidget(new Bullet(fc(FieldColors::restOutline), 6));
    bulletColumn->addStretch();
    row->addLayout(bulletColumn);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* title = new QLabel(accountTitle(account));
    title->setObjectName(QStringLiteral("accountTitle"));
    textStyleW600(fc(FieldColors::darkSlate), 14).applyTo(title);
    column->addWidget(title);
    if (!account.mainGroupName.isEmpty())
        column->addWidget(new TagChip(account.mainGroupName, accountTag(account.mainGroupName), true, 11));
    column->addStretch();
    row->addLayout(column, 1);
    return box;
}

// Also the fallback in rebuild() when an item has no row content of its own.
QWidget* plainRow(const QString& text, const QColor& bullet)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("plainSuggestion"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new Bullet(bullet, 6));
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("suggestionText"));
    textStyleW500(AppColors::color(AppColors::blackText), 14).applyTo(label);
    row->addWidget(label, 1);
    return box;
}

} // namespace suggestion_rows

SuggestionPanel::SuggestionPanel(QWidget* parent)
    : FloatingCard({.radius = 16, .fill = fc(FieldColors::panelFill), .border = fc(FieldColors::panelBorder), .borderWidth = 1}, parent)
{
    setObjectName(QStringLiteral("suggestionPanel"));
    auto* column = new QVBoxLayout(this);
    // One pixel on each side keeps the scroll area off the card's border; contentHeight() adds the
    // same two pixels.
    column->setContentsMargins(1, 1, 1, 1);
    // Stops the layout from imposing a minimum size, so the panel can be made shorter than its
    // content and scroll.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("suggestionScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not take the keyboard focus when it is clicked.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll);
    // Moves the bar between the two ends stored by scrollToRow(): from 0 to 120, an eased value of
    // 0.5 puts it at 60.
    m_scrollAnimation = new ClockAnimation(kScrollDurationMs, [this](qreal t) {
        const qreal eased = easeInOutCurve().valueForProgress(t);
        m_scroll->verticalScrollBar()->setValue(qRound(m_scrollFrom + (m_scrollTo - m_scrollFrom) * eased));
    }, this);
}

// Deletes every existing row, so pointers obtained from row() before this call must not be kept.
void SuggestionPanel::rebuild(Props props)
{
    m_props = std::move(props);
    // Emptied before the old content is deleted below, so the list never holds dead rows.
    m_rows.clear();
    // Read now because setting a new widget sends the scroll bar back to the top; it is restored
    // at the end.
    const int offset = m_scroll->verticalScrollBar()->value();
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("suggestionContent"));
    m_content->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(m_content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const QColor accent = m_props.greyAccent ? fc(FieldColors::slate) : AppColors::color(AppColors::blue700);

    // Loading wins over the count, so the spinner shows even when items are present.
    if (m_props.isLoading) {
        auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 24, .color = accent, .strokeWidth = 2});
        spinner->setObjectName(QStringLiteral("suggestionSpinner"));
        rows->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (m_props.count == 0) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("noDataFound"));
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(8);
        column->addWidget(new FieldIconView(FieldGlyph::SearchOff, fc(FieldColors::emptyGrey), 32), 0, Qt::AlignHCenter);
        auto* text = new QLabel(QStringLiteral("No Data Found"));
        text->setObjectName(QStringLiteral("noDataFoundText"));
        textStyleW600(fc(FieldColors::emptyGrey), 14).applyTo(text);
        column->addWidget(text, 0, Qt::AlignHCenter);
        rows->addWidget(empty);
    } else {
        for (int i = 0; i < m_props.count; ++i) {
            const QString text = m_props.itemText ? m_props.itemText(i) : QString();
            QWidget* content = m_props.rowContent ? m_props.rowContent(i) : nullptr;
            if (!content)
                content = suggestion_rows::plainRow(text, accent);
            // Reads onSelect from the props when it runs, and carries the index rather than the
            // item. The mouse and the keyboard share it.
            auto select = [this, i] {
                if (m_props.onSelect)
                    m_props.onSelect(i);
            };
            auto* rowContent = new SuggestionRow(content, text == m_props.fieldText, i == m_props.count - 1, select);
            // Looks up focusedIndex at each call, so a row that loses the keyboard focus stays
            // highlighted while it is still the arrow-key row.
            auto* stop = new KeyboardFocusHelper(rowContent, {.onActivate = select, .builder = [this, i](QWidget* child, bool focused) {
                                                                  static_cast<SuggestionRow*>(child)->setHighlight(focused || i == m_props.focusedIndex);
                                                              }});
            stop->setObjectName(QStringLiteral("suggestionRow_%1").arg(i));
            // Rows can be reached with Tab, but clicking one does not move the focus to it.
            stop->setFocusPolicy(Qt::TabFocus);
            // contentHeight() and scrollToRow() count on this exact height.
            stop->setFixedHeight(kRowHeight);
            rows->addWidget(stop);
            m_rows.push_back(stop);
        }
    }
    // Keeps the rows at the top when the viewport is taller than they are.
    rows->addStretch();
    // The scroll area owns its widget and deletes the previous content here.
    m_scroll->setWidget(m_content);
    // The bar clamps the value to its range, so a list that became shorter ends up at its last
    // position.
    m_scroll->verticalScrollBar()->setValue(offset);
}

// Null for an index out of range, including the -1 that means no row.
KeyboardFocusHelper* SuggestionPanel::row(int index) const
{
    return index >= 0 && index < rowCount() ? m_rows[std::size_t(index)] : nullptr;
}

// Follows the same rule as the builder in rebuild(): the arrow-key row or the one with the
// keyboard focus. Passing -1 clears the arrow-key highlight. It does not scroll; scrollToRow()
// does that.
void SuggestionPanel::setFocusedIndex(int index)
{
    m_props.focusedIndex = index;
    for (int i = 0; i < rowCount(); ++i) {
        if (SuggestionRow* content = contentOf(m_rows[std::size_t(i)]))
            content->setHighlight(i == index || m_rows[std::size_t(i)]->hasFocus());
    }
}

// Compares every row again, so several items with the same text are all tinted.
void SuggestionPanel::setFieldText(const QString& text)
{
    m_props.fieldText = text;
    for (int i = 0; i < rowCount(); ++i) {
        if (SuggestionRow* content = contentOf(m_rows[std::size_t(i)]))
            content->setTinted(m_props.itemText && m_props.itemText(i) == text);
    }
}

bool SuggestionPanel::isRowHighlighted(int index) const
{
    SuggestionRow* content = contentOf(row(index));
    return content && content->highlighted();
}

// Reports what is painted: a highlighted row does not count as tinted, even if its text matches.
bool SuggestionPanel::isRowTinted(int index) const
{
    SuggestionRow* content = contentOf(row(index));
    return content && !content->highlighted() && content->tinted();
}

// Relies on the object name given in rebuild(), as showsSpinner() does; renaming either widget
// there breaks its check.
bool SuggestionPanel::showsNoData() const { return m_content && m_content->findChild<QWidget*>(QStringLiteral("noDataFound")); }

bool SuggestionPanel::showsSpinner() const { return m_content && m_content->findChild<QWidget*>(QStringLiteral("suggestionSpinner")); }

// Three rows give 3 * 60 + 2 = 182. With the spinner or the empty notice the content's own size
// hint is used, and before the first rebuild the result is just 2.
int SuggestionPanel::contentHeight() const
{
    if (!m_rows.empty())
        return rowCount() * kRowHeight + 2;
    return (m_content ? m_content->sizeHint().height() : 0) + 2;
}

void SuggestionPanel::scrollToRow(int index)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A maximum of 0 means all rows already fit, so there is nowhere to scroll.
    if (bar->maximum() <= 0 || index < 0)
        return;
    const auto target = scrollTargetForRow(index, kRowHeight, 0, bar->value(), m_scroll->viewport()->height());
    if (!target)
        return;
    // Starts from where the bar is now, so a call during a running scroll continues from the
    // visible position.
    m_scrollFrom = bar->value();
    // Limits the target to the bar's range: five rows are 300 tall, so a 180-pixel viewport can
    // scroll to 120 at most.
    m_scrollTo = qBound(0, *target, bar->maximum());
    m_scrollAnimation->start();
}
