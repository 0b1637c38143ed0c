/*
 * Builds the card of a dropdown once, from its props: a scrolling column of header and option
 * rows, and below it an add-new strip that does not scroll. Each row is an OptionRow, which paints
 * itself, inside a KeyboardFocusHelper, which makes it a keyboard stop; taps and key activation
 * both end in onChoose with the row's index. A row is lit for either of two reasons, the arrow-key
 * index held in m_highlight or its own keyboard focus. Setting the highlight does not scroll, so
 * the caller also calls scrollToRow when the row must be seen.
 */
#include "app/widget/fields/dropdown_option_list.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/fields/field_colors.h"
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

// Title and option count above the rows. The count is fixed at construction.
class ListHeader final : public QWidget {
public:
    ListHeader(const QString& title, int count, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("dropdownHeader"));
        setFixedHeight(DropdownOptionList::kHeaderHeight);
        auto* row = new QHBoxLayout(this);
        // The bottom margin of 1 keeps the labels off the divider that paintEvent draws in the
        // last pixel row.
        row->setContentsMargins(16, 0, 12, 1);
        auto* label = new QLabel(title);
        label->setObjectName(QStringLiteral("dropdownHeaderTitle"));
        textStyleW600(fc(FieldColors::listHeader), 13).applyTo(label);
        row->addWidget(label, 1);
        auto* badge = new QLabel(QString::number(count));
        badge->setObjectName(QStringLiteral("dropdownCount"));
        textStyleW700(AppColors::color(AppColors::white), 11).applyTo(badge);
        badge->setAlignment(Qt::AlignCenter);
        // Height and minimum width are both 22 and the style's radius is half of that, so a short
        // count sits in a circle and a longer one stretches it into a pill.
        badge->setFixedHeight(22);
        badge->setMinimumWidth(22);
        badge->setStyleSheet(QStringLiteral("QLabel#dropdownCount { background: black; border-radius: 11px; padding: 0 6px; }"));
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, height() - 1, width(), 1), fc(FieldColors::listLine));
    }
};

// The visible part of one option. The selection marker, highlight and divider are painted, while
// the name and the optional picture are child widgets laid out to the right of the marker.
class OptionRow final : public QWidget {
public:
    OptionRow(const DropdownItem& item, bool selected, bool last, std::function<void()> onTap)
        : m_selected(selected), m_last(last), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("dropdownRowContent"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        // The left margin of 46 leaves room for the painted marker: 16 to the edge, 18 for the
        // ring and 12 as a gap. Change it together with the marker rectangle in paintEvent.
        row->setContentsMargins(16 + 18 + 12, 0, 16, 1);
        row->setSpacing(10);
        if (item.leading) {
            // The factory may return null, in which case the row shows just the name.
            if (QWidget* leading = item.leading())
                row->addWidget(leading);
        }
        auto* name = new QLabel(item.name);
        name->setObjectName(QStringLiteral("dropdownRowName"));
        textStyleW500(AppColors::color(AppColors::blackText), 14).applyTo(name);
        row->addWidget(name, 1);
    }

    // Keeps the two reasons apart, so a row that loses the focus stays lit while the arrow keys
    // are on it, and the other way round.
    void setHighlight(bool arrow, bool focus)
    {
        m_arrow = arrow;
        m_focus = focus;
        update();
    }
    bool highlighted() const { return m_arrow || m_focus; }
    bool selected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), highlighted() ? fc(FieldColors::rowHighlight) : AppColors::color(AppColors::white));
        if (highlighted())
            p.fillRect(QRect(0, 0, 3, height()), fc(FieldColors::rowHighlightBar));
        // The 2 wide pen straddles the ellipse's edge, so a 16 wide ellipse inset by 1 gives a
        // ring 18 wide. In a row 48 high the divider's pixel is left out first: (48 - 1 - 18) / 2
        // + 1 puts the top at 15.5.
        const QRectF marker(16 + 1, (height() - 1 - 18) / 2.0 + 1, 16, 16);
        p.setPen(QPen(m_selected ? QColor(Qt::black) : fc(FieldColors::markerOff), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(marker);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(marker.center(), 4, 4);
        }
        // The last row has no divider below it.
        if (!m_last)
            p.fillRect(QRect(0, height() - 1, width(), 1), fc(FieldColors::listLine));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press stops it from travelling on to the parent widgets.
        event->accept();
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // A tap needs a left press on this row and a release still inside it, so dragging off the
        // row before letting go cancels the choice.
        if (m_pressed && rect().contains(event->position().toPoint()) && m_onTap) {
            m_pressed = false;
            auto onTap = m_onTap;
            onTap();
        }
        m_pressed = false;
    }

private:
    bool m_selected;
    bool m_last;
    std::function<void()> m_onTap;
    bool m_arrow = false;
    bool m_focus = false;
    bool m_pressed = false;
};

// Gets from a row's focus stop to the OptionRow inside it; null in gives null out, which lets
// isRowHighlighted pass on an index that is out of range.
OptionRow* contentOf(KeyboardFocusHelper* stop) { return stop ? stop->findChild<OptionRow*>() : nullptr; }

} // namespace

DropdownOptionList::DropdownOptionList(Props props, QWidget* parent)
    : FloatingCard({.radius = 16, .fill = fc(FieldColors::listFill), .border = fc(FieldColors::listLine), .borderWidth = 1}, parent),
      m_props(std::move(props))
{
    setObjectName(QStringLiteral("dropdownList"));
    auto* column = new QVBoxLayout(this);
    // One pixel on each side keeps the children from covering the card's border.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    // The layout must not force its own minimum size on the card, since the card may have to be
    // shorter than its content.
    column->setSizeConstraint(QLayout::SetNoConstraint);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("dropdownContent"));
    auto* rows = new QVBoxLayout(m_content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(new ListHeader(m_props.header, int(m_props.items.size())));

    if (m_props.items.empty()) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("noDataFound"));
        auto* emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(16, 16, 16, 16);
        emptyColumn->setSpacing(8);
        emptyColumn->addWidget(new FieldIconView(FieldGlyph::SearchOff, fc(FieldColors::emptyGrey), 32), 0, Qt::AlignHCenter);
        auto* text = new QLabel(QStringLiteral("No Data Found"));
        text->setObjectName(QStringLiteral("noDataFoundText"));
        textStyleW600(fc(FieldColors::emptyGrey), 14).applyTo(text);
        emptyColumn->addWidget(text, 0, Qt::AlignHCenter);
        rows->addWidget(empty);
    }
    const int count = int(m_props.items.size());
    for (int i = 0; i < count; ++i) {
        const DropdownItem& item = m_props.items[std::size_t(i)];
        // Without the isValid() check an absent selection would equal an option whose id is absent
        // too, and that row would look selected. Options with equal ids are marked together.
        const bool selected = m_props.selectedValue.isValid() && item.id == m_props.selectedValue;
        // Shared by mouse and keyboard. It passes the position in items and not the id, so
        // duplicate ids stay distinguishable.
        auto choose = [this, i] {
            if (m_props.onChoose)
                m_props.onChoose(i);
        };
        auto* content = new OptionRow(item, selected, i == count - 1, choose);
        // The cast relies on child being the OptionRow handed over as content. The builder reads
        // m_highlight when it runs, so a focus change does not wipe out the arrow highlight.
        auto* stop = new KeyboardFocusHelper(content, {.onActivate = choose, .builder = [this, i](QWidget* child, bool focused) {
                                                           static_cast<OptionRow*>(child)->setHighlight(i == m_highlight, focused);
                                                       }});
        stop->setObjectName(QStringLiteral("dropdownRow_%1").arg(i));
        // A click chooses without taking the focus from the field; Tab still reaches the row.
        stop->setFocusPolicy(Qt::TabFocus);
        // scrollToRow works out positions from this height instead of asking the widgets. With no
        // spacing in the column, row i starts at 44 + 48 * i, so row 3 starts at 188.
        stop->setFixedHeight(kRowHeight);
        rows->addWidget(stop);
        m_rows.push_back(stop);
    }

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("dropdownScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, which is why no horizontal bar is needed.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the scroll area itself from becoming a focus stop between the field and the rows.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(m_content);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    // An empty label means no strip, and m_addStrip stays null, which fullHeight checks. The strip
    // goes into the outer column and not into m_content, so it stays in place while the rows
    // scroll.
    if (!m_props.addNewLabel.isEmpty()) {
        m_addStrip = new QWidget;
        m_addStrip->setObjectName(QStringLiteral("addNewStrip"));
        m_addStrip->setAutoFillBackground(true);
        QPalette pal = m_addStrip->palette();
        pal.setColor(QPalette::Window, AppColors::color(AppColors::white));
        m_addStrip->setPalette(pal);
        auto* strip = new QVBoxLayout(m_addStrip);
        strip->setContentsMargins(8, 4, 8, 4);
        auto* line = new QWidget;
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        QPalette linePal = line->palette();
        linePal.setColor(QPalette::Window, fc(FieldColors::listLine));
        line->setPalette(linePal);
        column->addWidget(line);
        auto* add = new NormalTextButton({.onPressed = [this] {
                                              if (m_props.onAddNew)
                                                  m_props.onAddNew();
                                          },
                                          .text = m_props.addNewLabel,
                                          .icon = AppIcon{IconGlyph::Add, std::nullopt, 20},
                                          .textStyle = textStyleW600(AppColors::color(AppColors::primaryColor), 14)});
        add->setObjectName(QStringLiteral("addNewButton"));
        strip->addWidget(add, 0, Qt::AlignLeft);
        column->addWidget(m_addStrip);
    }

    // Both ends are read from the members on each tick, so scrollToRow has to set them before it
    // starts the animation.
    m_scrollAnimation = new ClockAnimation(kScrollDurationMs, [this](qreal t) {
        const qreal eased = easeInOutCurve().valueForProgress(t);
        m_scroll->verticalScrollBar()->setValue(qRound(m_scrollFrom + (m_scrollTo - m_scrollFrom) * eased));
    }, this);
}

// Null for an index outside the rows.
KeyboardFocusHelper* DropdownOptionList::row(int index) const
{
    return index >= 0 && index < rowCount() ? m_rows[std::size_t(index)] : nullptr;
}

// Goes through all rows, because the previously lit one has to be cleared as well. An index that
// matches no row, such as -1, removes the arrow highlight, and the row with the keyboard focus
// stays lit.
void DropdownOptionList::setHighlight(int index)
{
    m_highlight = index;
    for (int i = 0; i < rowCount(); ++i) {
        if (OptionRow* content = contentOf(m_rows[std::size_t(i)]))
            content->setHighlight(i == m_highlight, m_rows[std::size_t(i)]->hasFocus());
    }
}

bool DropdownOptionList::isRowHighlighted(int index) const
{
    OptionRow* content = contentOf(row(index));
    return content && content->highlighted();
}

int DropdownOptionList::fullHeight() const
{
    // The extra 1 is the separator line, which is a widget of its own above the strip.
    const int stripHeight = m_addStrip ? m_addStrip->sizeHint().height() + 1 : 0;
    const int listHeight = m_content->sizeHint().height();
    // The 2 stands for the top and bottom border. Without a strip, three rows need 44 + 3 * 48 + 2
    // = 190; five would need 286 and are held at 250, so the rest is reached by scrolling.
    return qMin(kMaxHeight, listHeight + stripHeight + 2);
}

void DropdownOptionList::scrollToRow(int index)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // A maximum of 0 means that the whole content already fits in the viewport.
    if (bar->maximum() <= 0 || index < 0)
        return;
    const auto target = scrollTargetForRow(index, kRowHeight, kHeaderHeight, bar->value(), m_scroll->viewport()->height());
    if (!target)
        return;
    m_scrollFrom = bar->value();
    // Clamped to the bar's range, so the animation eases towards a position the bar can really
    // reach.
    m_scrollTo = qBound(0, *target, bar->maximum());
    m_scrollAnimation->start();
}
