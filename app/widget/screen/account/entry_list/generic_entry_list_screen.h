#pragma once
// The one list of every voucher type's entries, on the type's GenericEntryController: the
// voucher routes open it as a page and the work report embeds it in a tab. It keeps no entries
// of its own; everything it shows is the controller's list. Below 760 px a page of cards under
// the search row and the statistic cards, with "Add ... Entry" at the bottom; from 760 px the
// desktop list frame with the table of the entries, or, in its place, an inline form or PDF.
// On start it loads page 1 whatever the controller held, the party lists the names need, and
// acts once on the arguments of a sale or purchase return.
//
//   auto* list = new GenericEntryListScreen({.title = "Sales Invoices", .typeLabel = "Sale", .controller = c,
//                                            .onAddEdit = [c](std::optional<AccountingEntryData> e) { return open(e, c); }});
//
// Adding asks the employee right "ADD TRANSACTION", opening and deleting "EDIT TRANSACTION",
// each together with the voucher type's own right; while the rights load, all are denied.

#include "app/widget/screen/account/models/accounting_entry_entity.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class AccountingStatCards;
class CardListView;
class EmptyStateWidget;
class GenericEntryController;
class GenericSearchFilterRow;
class QVBoxLayout;
class ScrollController;
class WebListLayout;
class WebTableView;

class GenericEntryListScreen : public QWidget {
    Q_OBJECT
public:
    using OnAddEdit = std::function<QCoro::Task<void>(std::optional<AccountingEntryData> entry)>;
    struct Props {
        QString title{};
        QString typeLabel{};
        GenericEntryController* controller = nullptr; // required
        OnAddEdit onAddEdit{};
        bool isEmbedded = false;
        // The route the list serves, whose employee right adds to the transaction rights;
        // found from the controller when empty.
        QString route{};
    };
    static constexpr int kPageAskDistance = 300;
    // The table's columns share its width by weight down to these least widths (dates have
    // their own, measured); below what they add up to, the table scrolls sideways.
    static constexpr int kNameMinWidth = 140;
    static constexpr int kAmountMinWidth = 100;
    static constexpr int kActionsMinWidth = 56;
    static constexpr int kColumnMinWidth = 90;

    explicit GenericEntryListScreen(Props props, QWidget* parent = nullptr);
    ~GenericEntryListScreen() override;

    const Props& props() const { return m_props; }
    GenericEntryController* controller() const { return m_c.data(); }

    // ---- state ----
    ScrollController* const _scrollController;
    QPointer<QWidget> _customFormContent;
    bool _returnFlowHandled = false;

    // ---- start and paging ----
    void initState();
    // The return's route arguments (`arguments`, else the navigation's): once per screen.
    void _checkReturnFlowArguments(std::optional<QVariant> arguments = std::nullopt);
    void _onScroll();

    // ---- actions ----
    void add();
    void edit(const AccountingEntryData& entry);
    void refresh();
    void loadNextPage();
    void exportAs(const QString& format, const QString& mode = QStringLiteral("download"));
    // The voucher-number setting of the type, when it has one; the list reloads when it closes.
    void openVoucherSetting();
    void search(const QString& text);
    // The date presets by their labels; "Custom Range" comes through applyRange.
    QCoro::Task<void> applyPreset(QString label);
    QCoro::Task<void> applyRange(QDate start, QDate end);
    QCoro::Task<void> clearRange();
    // The question, then deleteEntry for an entry with an id; one at a time per entry.
    QCoro::Task<void> deleteRow(AccountingEntryData entry);
    void viewPdf(const AccountingEntryData& entry);
    void sharePdf(const AccountingEntryData& entry);
    void returnEntry(const AccountingEntryData& entry, const QString& entryType);
    // "Delete Entry": true only when "Yes, Delete" closed it.
    QCoro::Task<bool> _showDeleteDialog();
    void _closeForm();
    // Shows `content` in place of the desktop list (a form or a PDF), taken.
    void showInPlace(QWidget* content);

    // ---- keyboard rows on the desktop (the lookup list's selected row; nothing without it) ----
    void _onNextRow();
    void _onPreviousRow();
    void _onOpenSelectedRow();
    // Brings row `index` (48 high, 220 of page above the first) into view with a margin.
    void _scrollToSelectedIndex(int index);
    // Where the page goes for row `index`; none when it is in view already.
    static std::optional<int> scrollTargetFor(int index, int offset, int viewport, int maxExtent);

    // ---- rights ----
    // The transaction right together with the list's route right; the denial toast otherwise.
    bool allows(const QString& right);
    QString routeRight() const;

    // ---- what is shown ----
    bool isDesktopLayout() const { return m_desktop; }
    static QString listHeading(const QString& title);
    QString emptyText() const;
    bx::RxListModel<AccountingEntryData>* model() const { return m_model; }
    CardListView* cardList() const;
    WebListLayout* webFrame() const;
    WebTableView* table() const;
    EmptyStateWidget* emptyState() const;
    GenericSearchFilterRow* filterRow() const;
    QWidget* addButton() const { return m_add; }
    QWidget* loadingMoreRow() const { return m_loadingMore; }
    // The menu of one row as the card or the table offers it (the caller owns it).
    QWidget* rowMenu(const AccountingEntryData& entry, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void registerShortcuts();
    QWidget* _buildMobileLayout();
    QWidget* _buildWebLayout();
    QWidget* buildExportButton(bool black);
    // The purchase list's "Upload PDF Bill" (an icon when compact); null on every other list.
    QWidget* buildPdfImportButton(bool compact);
    QWidget* buildFilterRow(bool wide);
    void presentNarrow();
    void openCardMenu(int row);

    Props m_props;
    QPointer<GenericEntryController> m_c;
    bx::RxListModel<AccountingEntryData>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    bool m_desktop = false;
    bool m_started = false;
    // Where the desktop list stood when a form or PDF took its place: it comes back there.
    int m_offsetBeforeInPlace = 0;
    QSet<qint64> m_deleting;
    QPointer<CardListView> m_cards;
    QPointer<WebListLayout> m_frame;
    QPointer<WebTableView> m_table;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<QWidget> m_spinner;
    QPointer<QWidget> m_loadingMore;
    QPointer<GenericSearchFilterRow> m_filterRow;
    QPointer<QWidget> m_add;
};
