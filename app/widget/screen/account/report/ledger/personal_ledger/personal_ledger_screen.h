#pragma once
// One party's ledger page ("/personalLedger"): its lines with the running balance, the totals
// and two charts, the search and presets, the statement PDF and the export; a line opens its
// voucher or its invoice. It removes its controller when it closes.

#include "app/models/entity/personal_ledger_report_entity.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/screen/report/charts/report_charts.h"
#include "platform/state/rx.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

class PersonalLedgerController;
class ReportPageFrame;
class QLabel;
class QPushButton;
class ActionIconButton;
class CardListView;
class LedgerBarsOrText;

class PersonalLedgerScreen : public QWidget {
    Q_OBJECT
public:
    PersonalLedgerScreen(qint64 accountId, QString accountName, QWidget* parent = nullptr);
    ~PersonalLedgerScreen() override;

    PersonalLedgerController* controller() const { return _controller; }
    ReportPageFrame* frame() const { return m_frame; }
    QPushButton* statementButton() const { return m_statement; }
    QPushButton* exportButton() const { return m_export; }
    ActionIconButton* viewPdfIcon() const { return m_viewPdf; }
    ActionIconButton* exportIcon() const { return m_exportIcon; }
    CardListView* cardList() const { return m_cards; }
    QLabel* titleLine() const { return m_titleLine; }
    QLabel* subtitleLine() const { return m_subtitleLine; }
    ReportDonutChart* turnoverChart() const;
    LedgerBarsOrText* recentChart() const;
    GenericActionMenu* rowMenu() const { return m_rowMenu; }

    // The bars of the first seven lines: the debit when above 0 (red), else the credit (green);
    // labelled by the voucher number, else the date, else "#" and the position.
    static QList<ChartItem> recentEntryItems(const QList<PersonalLedgerData>& lines);
    // The grey second line of the title: the name beside a different company name, the city.
    static QString subtitleOf(const AccountInfo& info);
    GenericActionMenu::Props rowActions(const PersonalLedgerData& line);

    void _handleItemPdfView(const PersonalLedgerData& line);
    // Opens the statement: in place on a wide window, until the viewer closes.
    void _handleStatementPdfView();
    void openCardMenu(int row);

private:
    void placeLayout();
    std::pair<QWidget*, QWidget*> buildCharts(ReportDonutChart** donut, LedgerBarsOrText** bars);

    PersonalLedgerController* _controller;
    QString m_tag;
    std::shared_ptr<bx::Rx<bool>> m_wide = std::make_shared<bx::Rx<bool>>(true);
    ReportPageFrame* m_frame = nullptr;
    QWidget* m_toolbar = nullptr;
    QPushButton* m_statement = nullptr;
    QPushButton* m_export = nullptr;
    ActionIconButton* m_viewPdf = nullptr;
    ActionIconButton* m_exportIcon = nullptr;
    CardListView* m_cards = nullptr;
    QLabel* m_titleLine = nullptr;
    QLabel* m_subtitleLine = nullptr;
    ReportDonutChart* m_wideDonut = nullptr;
    ReportDonutChart* m_narrowDonut = nullptr;
    LedgerBarsOrText* m_wideBars = nullptr;
    LedgerBarsOrText* m_narrowBars = nullptr;
    QPointer<GenericActionMenu> m_rowMenu;
    bool m_closing = false;
};
