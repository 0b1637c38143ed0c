/*
 * Builds the shared pieces of the ledger pages as widgets that callers place and fill. The totals
 * block lays out stat cards and two charts for a wide or a narrow page. The headed list takes a
 * widget as its head, reserves space above the first card and moves the head with the scroll bar.
 * Small event filters react to resizes; each is a child of a widget it serves and dies with it.
 * Button callbacks are held by the button's own connection, and a row menu replaces the one opened
 * before it.
 */
#include "app/widget/screen/account/report/ledger/ledger_widgets.h"

#include "app/widget/app_text_style.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/report_common_widgets.h"

#include <QBoxLayout>
#include <QCursor>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>

namespace {
constexpr int kLedgerChartHeight = 250;
constexpr int kLedgerListSide = 16;
constexpr int kLedgerListTop = 8;
constexpr int kLedgerStackBelow = 720;
} // namespace

QString rupees(const QString& amount)
{
    return QStringLiteral("₹") + amount;
}

// ---- LedgerBarsOrText ----

LedgerBarsOrText::LedgerBarsOrText(ReportBarChart::Props props, QString emptyText, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_chart(new ReportBarChart(m_props)), m_empty(new QLabel(std::move(emptyText)))
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_chart->setObjectName(QStringLiteral("ledgerBars"));
    m_empty->setObjectName(QStringLiteral("ledgerBarsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    textStyleW500(QColor::fromRgba(0xFF64748B), 13).applyTo(m_empty);
    m_stack->addWidget(m_chart);
    m_stack->addWidget(m_empty);
    // Chooses the first page from the starting items; without it the stack would show the chart,
    // its first widget, even with no bars.
    setItems(m_props.items);
}

void LedgerBarsOrText::setItems(QList<ChartItem> items)
{
    // Read before the list is moved away below. The props kept in m_props serve as the template,
    // so a new list changes the bars and nothing else.
    const bool none = items.isEmpty();
    ReportBarChart::Props next = m_props;
    next.items = std::move(items);
    m_chart->setProps(next);
    m_stack->setCurrentWidget(none ? static_cast<QWidget*>(m_empty) : m_chart);
}

bool LedgerBarsOrText::showsText() const
{
    return m_stack->currentWidget() == m_empty;
}

// ---- LedgerTotalsBlock ----

LedgerTotalsBlock::LedgerTotalsBlock(Props props, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ledgerTotals"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The totals in one row of 140-pixel cards; a narrow window scrolls it sideways.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("ledgerStatCards"));
    row->setStyleSheet(QStringLiteral("#ledgerStatCards { background: transparent; }"));
    auto* line0 = new QHBoxLayout(row);
    line0->setContentsMargins(0, 0, 0, 0);
    line0->setSpacing(12);
    for (const auto& [title, value] : props.totals)
        line0->addWidget(new ReportStatCard(title, value, ReportStatCard::kWidth));
    line0->addStretch(1);
    if (props.wide) {
        column->addWidget(row);
    } else {
        auto* across = new QScrollArea(this);
        across->setObjectName(QStringLiteral("ledgerStatCardsScroll"));
        across->setFrameShape(QFrame::NoFrame);
        across->setWidgetResizable(true);
        across->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        across->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        across->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; } QScrollBar:horizontal { height: 4px; }"));
        across->viewport()->setAutoFillBackground(false);
        across->setWidget(row);
        // The vertical bar is off, so the area must be tall enough for the whole row, plus 6
        // pixels that leave room for the 4-pixel scroll bar: an 84-pixel row gives 90.
        across->setFixedHeight(row->sizeHint().height() + 6);
        column->addWidget(across);
    }
    auto* charts = new QWidget(this);
    charts->setObjectName(QStringLiteral("ledgerCharts"));
    QBoxLayout* line = props.wide ? static_cast<QBoxLayout*>(new QHBoxLayout(charts)) : new QVBoxLayout(charts);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(props.wide ? 16 : 12);
    for (QWidget* chart : {props.firstChart, props.secondChart}) {
        if (!chart)
            continue;
        chart->setFixedHeight(kLedgerChartHeight);
        line->addWidget(chart, 1);
    }
    column->addWidget(charts);
    if (props.wide) {
        // Beside the filter panel the page is too narrow for two cards' captions: they stack.
        class Stacker : public QObject {
        public:
            Stacker(QWidget* charts, QBoxLayout* line) : QObject(charts), m_line(line) {}
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Resize) {
                    // At 719 pixels the charts go one above the other, 12 apart, and need 250 + 12
                    // + 250 = 512 pixels of height; at 720 they stand side by side again.
                    const bool stacked = static_cast<QWidget*>(watched)->width() < kLedgerStackBelow;
                    m_line->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
                    m_line->setSpacing(stacked ? 12 : 16);
                }
                return QObject::eventFilter(watched, event);
            }

        private:
            QBoxLayout* m_line;
        };
        // The filter is a child of the widget it watches, whose layout it steers, so all three go
        // together.
        charts->installEventFilter(new Stacker(charts, line));
    }
    const QPointer<LedgerTotalsBlock> self(this);
    props.hasRows.follow(this, [self](bool rows) {
        if (self)
            self->setVisible(rows);
    });
}

// ---- the narrow list with its head ----

CardListView* makeHeadedCardList(QWidget* head, QWidget* parent)
{
    head->adjustSize();
    const int headHeight = head->sizeHint().height();
    // The first card starts 8 + head + 12 pixels down: a 600-pixel head covers 8 to 608 and the
    // cards begin at 620. The head's height is fixed below because this padding is not computed
    // again.
    auto* list = new CardListView({.sidePadding = kLedgerListSide, .topPadding = kLedgerListTop + headHeight + 12, .bottomPadding = 80, .spacing = 10}, parent);
    head->setParent(list->viewport());
    head->setFixedHeight(headHeight);
    const QPointer<QWidget> held(head);
    const QPointer<CardListView> view(list);
    // The viewport scrolls its children with the cards; the head is placed again after every
    // scroll and resize so that it never drifts.
    const auto place = [held, view] {
        if (!held || !view)
            return;
        // Scrolled by 100, the head's top is 8 - 100 = -92; in a 400-pixel viewport it is 400 - 32
        // = 368 wide. The floor of 0 keeps a viewport under 32 pixels from asking for a negative
        // width.
        held->setGeometry(kLedgerListSide, kLedgerListTop - view->verticalScrollBar()->value(), std::max(0, view->viewport()->width() - 2 * kLedgerListSide),
                          held->height());
    };
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, head, place);
    // The range can change while the value stays the same, for instance when cards are added, so
    // it is followed too.
    QObject::connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, head, place);
    class Resized : public QObject {
    public:
        Resized(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
                m_run();
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> m_run;
    };
    list->viewport()->installEventFilter(new Resized(head, place));
    place();
    return list;
}

// ---- buttons and menus ----

ActionIconButton* ledgerIconButton(const QString& materialIcon, QColor color, QString tooltip, std::function<void()> onTap)
{
    auto* glyph = new MaterialIconView(materialIcon, color, 20);
    return new ActionIconButton({.child = glyph, .color = color, .onTap = std::move(onTap), .tooltip = std::move(tooltip)});
}

QPushButton* ledgerToolbarButton(const QString& materialIcon, const QString& text, QColor color, std::function<void()> onTap)
{
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    // A name without a code point leaves a button with its text alone.
    if (const auto glyph = MaterialIcons::codepoint(materialIcon)) {
        QPixmap pixmap(36, 36);
        pixmap.fill(Qt::transparent);
        // The 36-pixel image stands for 18 logical pixels. The ratio has to be set before the
        // painter opens, so that the 18 by 18 rectangle fills the whole image.
        pixmap.setDevicePixelRatio(2);
        QPainter painter(&pixmap);
        MaterialIcons::paint(painter, materialIcon, QRectF(0, 0, 18, 18), Qt::white);
        painter.end();
        button->setIcon(QIcon(pixmap));
    }
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 8px 14px; "
                                         "font-weight: 600; } QPushButton:hover { background: %2; }")
                              .arg(color.name(), color.darker(115).name()));
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return button;
}

// Makes the holder without a parent, so the caller must place it in a layout or delete it. The two
// buttons belong to the holder, and the returned pointers to them are valid only as long as it
// lives.
LedgerToolbar ledgerToolbar(QColor statementColor, std::function<void()> onStatement, QColor exportColor, std::function<void()> onExport)
{
    auto* bar = new QWidget;
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(8);
    QPushButton* statement = ledgerToolbarButton(QStringLiteral("picture_as_pdf"), QStringLiteral("PDF Statement"), statementColor, std::move(onStatement));
    statement->setObjectName(QStringLiteral("pdfStatementButton"));
    QPushButton* exporter = ledgerToolbarButton(QStringLiteral("table_chart"), QStringLiteral("Export to Excel"), exportColor, std::move(onExport));
    exporter->setObjectName(QStringLiteral("exportExcelButton"));
    tools->addWidget(statement);
    tools->addWidget(exporter);
    return {bar, statement, exporter};
}

GenericActionMenu* openLedgerRowMenu(QWidget* context, GenericActionMenu::Props props, QPointer<GenericActionMenu>& previous)
{
    // Deleted later rather than at once, because the request for a new menu can arrive while the
    // old one is still handling an event.
    if (previous)
        previous->deleteLater();
    auto* menu = new GenericActionMenu(std::move(props), context);
    menu->setObjectName(QStringLiteral("ledgerRowMenu"));
    const QPoint at = context->mapFromGlobal(QCursor::pos());
    // The button's rectangle ends at the cursor: with the cursor at y 300 and a height of 40 it
    // spans 260 to 300, its lower left corner at the cursor.
    menu->setGeometry(QRect(at - QPoint(0, menu->sizeHint().height()), menu->sizeHint()));
    menu->hide();
    previous = menu;
    menu->openMenu();
    return menu;
}
