#pragma once
// The parts both ledger pages are built of: the totals block (stat cards, then two chart
// cards) that heads the rows, the narrow card list that scrolls that block away with its
// cards, the icon and toolbar buttons, and a row's actions menu opened from a drawn card.

#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/bound.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class CardListView;
class QLabel;
class QPushButton;
class QStackedLayout;
class ActionIconButton;

// A bar chart card's body: the bars, or a centred text while there are none.
class LedgerBarsOrText : public QWidget {
    Q_OBJECT
public:
    LedgerBarsOrText(ReportBarChart::Props props, QString emptyText, QWidget* parent = nullptr);
    void setItems(QList<ChartItem> items);
    ReportBarChart* chart() const { return m_chart; }
    QLabel* emptyLabel() const { return m_empty; }
    bool showsText() const;

private:
    ReportBarChart::Props m_props;
    ReportBarChart* m_chart;
    QLabel* m_empty;
    QStackedLayout* m_stack;
};

// The totals block: the stat cards in one row, 14 pixels, then the two chart cards side by
// side (wide, 16 apart) or stacked (narrow, 12 apart). Hidden while `hasRows` is false.
class LedgerTotalsBlock : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QList<std::pair<QString, bx::Bound<QString>>> totals{};
        QWidget* firstChart = nullptr;  // taken
        QWidget* secondChart = nullptr; // taken
        bx::Bound<bool> hasRows{};
        bool wide = true;
    };
    explicit LedgerTotalsBlock(Props props, QWidget* parent = nullptr);
};

// The narrow list: `head` scrolls above the first card; the cards leave 80 pixels free at the
// end. The head's height is taken as it stands when the list is made.
CardListView* makeHeadedCardList(QWidget* head, QWidget* parent = nullptr);

// The app bar's round icon of a Material glyph.
ActionIconButton* ledgerIconButton(const QString& materialIcon, QColor color, QString tooltip, std::function<void()> onTap);
// A toolbar button with an icon and a text in a colour.
QPushButton* ledgerToolbarButton(const QString& materialIcon, const QString& text, QColor color, std::function<void()> onTap);

// The wide ledger's toolbar beside its filters: "PDF Statement" (`statement`) and "Export to
// Excel" (`exporter`) in their colours.
struct LedgerToolbar {
    QWidget* bar;
    QPushButton* statement;
    QPushButton* exporter;
};
LedgerToolbar ledgerToolbar(QColor statementColor, std::function<void()> onStatement, QColor exportColor, std::function<void()> onExport);

// Opens a row's actions menu at the cursor over `context`; returns the menu button (hidden)
// that holds it, which goes when `context` goes or another menu opens.
GenericActionMenu* openLedgerRowMenu(QWidget* context, GenericActionMenu::Props props, QPointer<GenericActionMenu>& previous);

// "₹" and the amount's own text, as the chart centres write it.
QString rupees(const QString& amount);
