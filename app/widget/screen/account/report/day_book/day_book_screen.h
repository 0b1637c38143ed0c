#pragma once
// The day book page ("/dayBookReport"): the summary of balances and totals with its charts
// above the vouchers of a period, in a table on wide windows and as cards on narrow ones, with
// the voucher-type filter, the PDF, export and new-entry actions, and what a user does with a
// line (open its voucher type, view, share or download its PDF, delete it).

#include "app/models/entity/day_book_entity.h"
#include "app/widget/screen/account/report/day_book/day_book_summary.h"

#include <QColor>
#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

class AccountingStatCard;
class CardListView;
class DayBookController;
class EmptyStateWidget;
class GenericAccountMobileCard;
class GenericActionMenu;
class QPushButton;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class ScrollController;
class ScrollToLoadSpinner;
class WebListLayout;
class WebTableView;
class ActionIconButton;
struct ReportAction;

// One kind of voucher the new-entry menu opens.
struct _DayBookEntryOption {
    QString title;
    QString description;
    QString route;
    QString icon;
    QRgb color = 0;
    QRgb tileColor = 0;
};

class DayBookScreen : public QWidget {
    Q_OBJECT
public:
    explicit DayBookScreen(QWidget* parent = nullptr);
    ~DayBookScreen() override;

    static inline const QStringList kVoucherTypes{QStringLiteral("All"),      QStringLiteral("Receipt"), QStringLiteral("Payment"),
                                                  QStringLiteral("Sales"),    QStringLiteral("Purchase"), QStringLiteral("Expense"),
                                                  QStringLiteral("Journal"),  QStringLiteral("Credit Note"), QStringLiteral("Debit Note")};
    static const QList<_DayBookEntryOption>& entryOptions();
    static constexpr int kMobileListEndSpace = 84;
    static constexpr int kNewEntryDialogMaxWidth = 620;
    static constexpr int kNewEntryTileWidth = 278;
    static constexpr int kNewEntryTileGap = 12;
    static constexpr double kNewEntrySheetHeightShare = 0.82;
    static constexpr int kTableMinWidth = 1280;

    DayBookController* controller() const { return m_controller; }
    bool isDesktopLayout() const { return m_desktop; }
    // The PDF shown in place of the page on a wide window, or null.
    QWidget* inlineView() const { return _inlineView; }
    void setInlineView(QWidget* view);

    // Parts, for the keyboard and the tests.
    WebListLayout* webFrame() const { return m_webFrame; }
    WebTableView* table() const { return m_table; }
    QPushButton* pdfButton() const { return m_pdfButton; }
    QToolButton* exportButton() const { return m_exportButton; }
    ActionIconButton* pdfIcon() const { return m_pdfIcon; }
    QToolButton* optionsButton() const { return m_optionsButton; }
    QPushButton* newEntryButton() const { return m_fab; }
    CardListView* mobileList() const { return m_cards; }
    EmptyStateWidget* mobileEmptyState() const { return m_mobileEmpty; }
    // The summary cards shown now, in their order (those of the layout in use).
    QList<AccountingStatCard*> statCards() const;

    // A line's title: the voucher number, else the voucher type, else `fallback`.
    static QString lineTitle(const DayBookItem& line, const QString& fallback = QStringLiteral("Invoice"));
    // The entry route a line's voucher type opens.
    static QString _getRouteForDayBookItem(const DayBookItem& line);
    // The actions the line's sheet and dialog offer, in their order.
    QList<ReportAction> actionsFor(const DayBookItem& line);
    // The narrow card's menu entries and the desktop row's, in their order (label, key).
    QList<std::pair<QString, QString>> cardMenuEntries(const DayBookItem& line) const;
    QList<std::pair<QString, QString>> rowMenuEntries(const DayBookItem& line) const;
    // Runs the narrow card's (or the desktop row's) menu entry `key` for `line`.
    bool runCardMenuEntry(const DayBookItem& line, const QString& key);
    bool runRowMenuEntry(const DayBookItem& line, const QString& key);
    // Opens the narrow card's action menu for `line` at `at` (global); it deletes itself.
    class QMenu* openCardMenu(const DayBookItem& line, QPoint at);
    // What the narrow card of a line shows.
    static void fillMobileCard(GenericAccountMobileCard* card, const DayBookItem& line);
    static QColor cardAmountColor(const DayBookItem& line);
    // The table's cell texts of a line.
    static QString voucherNoText(const DayBookItem& line);
    static QString subTypeLine(const DayBookItem& line);
    static QString amountCellText(std::optional<double> amount);

    // The sheet on narrow windows, the dialog on wide ones.
    void _showActionMenu(const DayBookItem& line);
    void _showWebActionDialog(const DayBookItem& line);
    void _handleItemRedirect(const DayBookItem& line);
    void _handlePdfView(const QString& url, const QString& title);
    void _handleDayBookPdfView();
    void _confirmAndDelete(const DayBookItem& line);
    // The narrow list near its end asks the next page.
    void _onMobileScroll();
    // The desktop page near its end asks the next page.
    void _onWebScroll();

    // Summary block.
    QList<QWidget*> _buildStatCardsList(const DayBookFigures& figures);
    void _showBalanceBreakdownDialog(bool opening);
    QString _getDateDisplay() const;
    // The two chart cards, or null when every figure they show is 0.
    static QWidget* _buildDayBookCharts(const DayBookFigures& figures, bool desktop);
    // Opens "/cashReport" or "/bankReport" and reloads its controller once the user is back.
    static void openBookReport(const QString& route);

    // The filter sheet and the new-entry menu.
    void _showFilterSheet();
    void _openNewEntryMenu();
    void _showMobileNewEntrySheet();
    void _showWebNewEntryDialog();
    void _handleEntryNavigation(const QString& route);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<void> confirmAndDelete(QPointer<DayBookScreen> self, DayBookItem line);
    static QCoro::Task<void> redirect(QPointer<DayBookScreen> self, QString route);
    static QCoro::Task<void> entryNavigation(QString route);
    QWidget* _buildWebLayout();
    // The document buttons show their icons alone while the list head is wider than the page.
    void fitWebActions();
    QWidget* _buildMobileLayout();
    QWidget* buildVoucherTypeChips(bool inTableStrip);
    QWidget* buildSummaryBlock(bool desktop);
    void rebuildSummaries();
    void present();
    // The desktop page opens with its search focused, once.
    void focusSearchOnce();
    void showMenuUnder(QWidget* anchor, const QList<std::pair<QString, QString>>& entries, std::function<void(const QString&)> onChoose,
                       int below);

    DayBookController* m_controller;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_webPage = nullptr;
    QWidget* m_mobilePage = nullptr;
    QWidget* m_inlineHolder = nullptr;
    QPointer<QWidget> _inlineView;
    bool m_desktop = true;
    bool m_searchFocused = false;
    ScrollController* m_webScroll = nullptr;
    ScrollController* _mobileScrollController = nullptr;
    QObject* m_model = nullptr;

    WebListLayout* m_webFrame = nullptr;
    WebTableView* m_table = nullptr;
    QWidget* m_webSummary = nullptr;
    QVBoxLayout* m_webSummaryColumn = nullptr;
    QPushButton* m_pdfButton = nullptr;
    int m_compactLevel = 0;
    int m_iconActionsWidth = 0;
    QPointer<class QScrollArea> m_pageScroll;
    QPointer<QWidget> m_pageViewport;
    QPointer<QWidget> m_pageContent;
    int m_fullActionsWidth = 0;
    QToolButton* m_exportButton = nullptr;

    ActionIconButton* m_pdfIcon = nullptr;
    QToolButton* m_optionsButton = nullptr;
    QPushButton* m_fab = nullptr;
    CardListView* m_cards = nullptr;
    QWidget* m_mobileHead = nullptr;
    QVBoxLayout* m_mobileHeadColumn = nullptr;
    QWidget* m_mobileSummary = nullptr;
    EmptyStateWidget* m_mobileEmpty = nullptr;
    ScrollToLoadSpinner* m_mobileLoading = nullptr;
    ScrollToLoadSpinner* m_mobileMore = nullptr;
};
