#pragma once
// The view of the due-payment list. It holds no rows: the screen hands in the controller's
// observables, getters that read each field of a row and the actions. Below 760 px: an app
// bar with the export menu, the search and date row and the cards, the open card's form a
// live editor over its row. From 760 px: the page header and the table card ("All Due
// Payments"), and while a payment form is open the payment drawer beside it (7 : 3).
// Crossing 760 px rebuilds the layout from the same observables, so what was typed stays.

#include "app/widget/cards/payment/due_payment_card.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/filter/bound_preset_dropdown.h"
#include "app/widget/screen/due_payment/controllers/due_payment_values.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GenericSearchFilterRow;
class QStackedLayout;
class QVBoxLayout;
class ScrollController;
class TextEditingController;
class WebTableView;
template <typename T>
class GenericWebTable;

template <class T>
struct GenericDuePaymentListArgs {
    using Text = std::function<std::optional<QString>(const T&)>;
    using Act = std::function<QCoro::Task<>(T)>;

    bx::Bound<QList<T>> items{};
    bx::Bound<bool> isLoading{};
    bx::Bound<bool> isLoadingMore{};
    // The shared list has ended a load at least once.
    bx::Bound<bool> isLoaded{};
    ScrollController* scrollController = nullptr;
    bx::Bound<QString> statusFilter{};

    bx::BoundField<QString> searchText{};
    std::function<void(const QString&)> onSearchChanged{};
    bx::Bound<QString> selectedDateFilter{};
    bx::Bound<OptionalDate> startDate{};
    bx::Bound<OptionalDate> endDate{};
    std::function<void(const QString&)> onDateFilterSelected{};
    std::function<void(QDate, QDate)> onCustomRangeSelected{};
    std::function<void()> onClearDateFilter{};

    std::function<void()> onLoadMore{};
    std::function<QCoro::Task<void>()> onRefresh{};
    std::function<void(const QString&)> onExport{};

    std::function<QString(const T&)> getId{};
    Text getOwnerName{}, getOwnerMobileNumber{}, getCountryCode{}, getOwnerEmail{};
    Text getVehicleNumber{}, getVehicleBrand{}, getVehicleVariant{}, getVehicleName{};
    std::function<QString(const T&)> getStatus{};
    Text getDueDate{}, getTimeAgo{}, getDueDays{}, getDueAmount{}, getInvoiceUrl{};
    std::function<QList<due_payment::PaymentData>(const T&)> getAdvancePayments{}, getReceivedPayments{}, getDiscountPayments{};

    Act onTap{}, onCall{}, onWhatsApp{}, onPdfView{}, onPdfShare{}, onHistory{}, onActivity{};

    // Reads the open state observably.
    std::function<bool(const QString& id)> isFormVisible{};
    std::function<void(const QString& id)> onToggleForm{};
    std::function<QWidget*(const T& row, const DuePaymentFormArgs& args)> buildPaymentForm{};
    DuePaymentCardBase::SubmitPayment onSubmitPayment{};
    // The one check of a receipt's amount and discount, for the drawer and the cards alike.
    std::function<bool(const QString& amount, const QString& discount)> acceptsAmount{};
    TextEditingController* amountController = nullptr;
    TextEditingController* discountController = nullptr;
    std::shared_ptr<bx::Rx<QString>> selectedPaymentAccount = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<std::optional<QDateTime>>> paymentDate = std::make_shared<bx::Rx<std::optional<QDateTime>>>();
    std::shared_ptr<bx::Rx<QString>> paymentDateText = std::make_shared<bx::Rx<QString>>();
    std::shared_ptr<bx::Rx<bool>> isSubmitting = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
    // The desktop tables' shared selected row, -1 when the list goes.
    bx::BoundField<int> selectedTableRowIndex{};
};

// What the list needs of its rows, untyped.
class DuePaymentListBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchWidth = 480;
    static constexpr int kDrawerGap = 16;
    static constexpr int kDrawerReserve = 220;
    static constexpr int kDrawerMinWidth = 340;
    static constexpr int kActionSize = 30;
    static constexpr qreal kActionIconSize = 17.4;

    // The drawer's validation marks, kept between builds.
    std::shared_ptr<bx::Rx<bool>> amountError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> amountValid = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> accountError = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<bx::Rx<bool>> accountValid = std::make_shared<bx::Rx<bool>>(false);
    std::shared_ptr<ShakeKey> shakeKey = std::make_shared<ShakeKey>();
    std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);

    bool isDesktopLayout() const { return m_desktop; }
    // "spinner", "rows" or "empty".
    QString shownState() const;
    EmptyStateWidget* emptyState() const { return m_empty; }
    CardListView* cardList() const { return m_cards; }
    QWidget* drawer() const { return m_drawer; }
    QWidget* tableCard() const { return m_tableCard; }
    // The live card over the open row on narrow windows.
    QWidget* openCardEditor() const { return m_editor; }
    // The pull-to-refresh over the narrow body; none on wide windows.
    RefreshIndicator* refreshIndicator() const { return m_refresh; }

    // "overdue" red in both places; "pending" orange in the drawer only; else blue.
    enum class ChipTone { red, orange, blue };
    static ChipTone statusTone(const QString& status, bool inDrawer);

protected:
    explicit DuePaymentListBase(QWidget* parent);
    ~DuePaymentListBase() override;
    bool m_desktop = false;
    QPointer<EmptyStateWidget> m_empty;
    QPointer<QWidget> m_emptyBox;
    QPointer<CardListView> m_cards;
    QPointer<QWidget> m_drawer;
    QPointer<QWidget> m_tableCard;
    QPointer<QWidget> m_editor;
    QPointer<QWidget> m_spinner;
    QPointer<QWidget> m_moreSpinner;
    QPointer<QStackedLayout> m_states;
    QPointer<RefreshIndicator> m_refresh;
};

template <class T>
class GenericDuePaymentList : public DuePaymentListBase {
public:
    using Args = GenericDuePaymentListArgs<T>;

    explicit GenericDuePaymentList(Args args, QWidget* parent = nullptr);
    ~GenericDuePaymentList() override;

    const Args& args() const { return m_args; }
    bx::RxListModel<T>* model() const { return m_model; }
    GenericWebTable<T>* table() const { return m_table; }

    std::optional<QString> getActiveSelectedId() const;
    double getBillTotal(const T& row) const;
    static QString formatIndianCurrency(double amount) { return due_payment::formatIndianCurrency(amount); }
    // A search, a status other than "All", a preset or a start date.
    bool countsAsFiltered() const;

    // What the row getters give changed without the rows (the business's kind arrived): the
    // rows are drawn and measured again.
    void rowTextsChanged();

    // The drawer's submit: checks, then onSubmitPayment; gives whether it was called.
    QCoro::Task<bool> submitDrawer(QString id);
    // The drawer's account and date changes.
    void drawerAccountChanged(const QString& name);
    void drawerDateChanged(const QDateTime& at);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    QWidget* buildNarrow();
    QWidget* buildDesktop();
    QWidget* buildStates(QWidget* rows, bool desktop);
    QWidget* buildTableCard();
    QWidget* buildExportMenu(bool desktop);
    QWidget* buildSearchRow();
    QWidget* _buildRightPaymentDrawer(const QString& id);
    QWidget* buildActionRow(const T& row, bool full);
    QWidget* _buildActionButton(QColor color, std::function<void()> onTap, QString icon, QString image, bool isDisabled, QString name);
    void present();
    void placeDrawer();
    void placeEditor();
    void registerShortcuts();
    // The reload of the refresh button and F5: through the pull-to-refresh where it shows.
    void startRefresh();
    void run(const typename Args::Act& act, const T& row, const QString& what);
    DuePaymentCard<T>* makeCard(const T& row, bool live, QWidget* parent);

    Args m_args;
    bx::RxListModel<T>* m_model = nullptr;
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
    QPointer<GenericWebTable<T>> m_table;
    std::function<void()> m_forgetPainted;
    QPointer<QWidget> m_drawerSlot;
    std::optional<QString> m_drawerId;
    std::optional<QString> m_editorId;
    bool m_firstLoadAsked = false;
};

extern template class GenericDuePaymentList<due_payment::Row>;
