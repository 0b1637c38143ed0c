#pragma once
// One editable row of the desktop quick-entry table, under the table's columns: date, weekday,
// cash or bank account with the party, type, amount, remark and the row's buttons. The entry
// row (isAddRow) keeps values of its own, books a new entry and empties itself for the next
// one; the edit row stands in place of the edited entry and works on the controller's form.

#include "app/models/entity/customer_list_entity.h"
#include "app/core/debounce_helper.h"
#include "app/web/widgets/generic_web_table.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class ActionIconButton;
class BorderTextField;
class ClockAnimation;
class CustomDateTimePicker;
class FocusNode;
class GenericCustomerController;
class QuickEntryController;
class TextEditingController;
template <typename T>
class ModernSuggestionField;

class QuickEntryFormWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kEditingFill = 0xFFFFF8E1;
    static constexpr QRgb kPlainFill = 0xFFF0FDF4;
    static constexpr int kPartyDebounceMs = 500;
    static constexpr int kNoDataDelayMs = 1500;
    static constexpr int kRowHeight = 78;
    // The row eases between its plain and its editing look.
    static constexpr int kFadeMs = 200;
    // The date and weekday texts of the row and the table.
    static constexpr int kCellTextPx = 13;
    // The text of the amount and remark fields.
    static constexpr int kFieldTextPx = 15;
    static constexpr int kButtonGap = 2;
    static constexpr int kNamesMinWidth = 240;
    static constexpr int kAmountMinWidth = 84;
    static constexpr int kRemarkMinWidth = 72;

    // The table's columns with their weights and least widths: the rows' fields stand under
    // their titles, and the table scrolls sideways only where these no longer fit.
    static QList<WebTableView::ColumnHead> columnHeads();

    // The entry row's own values; shared with the fields that show them.
    struct RowState {
        bx::Rx<std::optional<QDateTime>> rowDate;
        bx::Rx<QString> rowType;
        bx::Rx<std::optional<CustomerListData>> rowParty;
        bx::Rx<qint64> rowAccountId{0};
        bx::Rx<bool> rowTypeError{false};
        bx::Rx<bool> rowPartyError{false};
        bx::Rx<bool> rowAmountError{false};
        bx::Rx<bool> rowAccountError{false};
        bx::Rx<QList<CustomerListData>> partySuggestions;
        bx::Rx<bool> isSearchingParty{false};
    };

    explicit QuickEntryFormWidget(bool isAddRow, QWidget* parent = nullptr);
    ~QuickEntryFormWidget() override;

    bool isAddRow() const { return m_isAddRow; }
    // The edit row while the controller edits an entry.
    bool isEditingLook() const;
    // How far the row has faded from its plain look (0) to its editing look (1), and the fill
    // that it draws now.
    qreal editingShare() const { return m_share; }
    QColor shownFill() const;
    bool isFading() const;
    const std::shared_ptr<RowState>& state() const { return m_state; }
    bool isSubmitting() const { return m_isSubmitting; }

    // The row's add or update button.
    void _handleSaveAndFocus();
    // The edit row's delete button.
    void _handleDelete();
    void _onPartySearchChanged(const QString& text);

    // The parties offered for a typed text and how a party shows in the field.
    static QString partyLabel(const CustomerListData& party);
    static QString pickedText(const CustomerListData& party);
    // The leading "^\d+\.?\d{0,2}" of a typed amount.
    static QString amountPrefix(const QString& text);
    // The accounts a row offers: every cash and bank account but the one named "discount".
    static QList<CustomerListData> offeredAccounts(const QList<CustomerListData>& accounts);

    TextEditingController* amountText() const;
    TextEditingController* remarkText() const;
    TextEditingController* partyText() const;
    FocusNode* partyFocus() const { return _ownPartyFocusNode; }
    QWidget* saveButton() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildAccountCell();
    QWidget* buildPartyCell();
    QWidget* buildButtons();
    void start();
    static QCoro::Task<void> _triggerAddApi(QPointer<QuickEntryFormWidget> self, std::optional<QDateTime> date, QString type, CustomerListData party,
                                            QString amount, QString remark, qint64 accountId);
    static QCoro::Task<void> updateEntry(QPointer<QuickEntryFormWidget> self);
    static QCoro::Task<void> confirmDelete(QPointer<QuickEntryFormWidget> self);
    static QCoro::Task<void> searchParties(QPointer<QuickEntryFormWidget> self, QString text);
    static QCoro::Task<void> loadParties(QPointer<QuickEntryFormWidget> self, bool accounts);
    static QCoro::Task<void> openPartyForm(QPointer<QuickEntryFormWidget> self, std::optional<CustomerListData> party);
    static QCoro::Task<void> openAccountForm(QPointer<QuickEntryFormWidget> self);
    void pickParty(const CustomerListData& party, bool moveOn);
    void fadeTo(qreal share);

    bool m_isAddRow;
    bool m_isSubmitting = false;
    std::shared_ptr<RowState> m_state = std::make_shared<RowState>();
    QPointer<QuickEntryController> m_c;
    QPointer<GenericCustomerController> m_customers;
    TextEditingController* _ownAmountCtrl = nullptr;
    TextEditingController* _ownRemarkCtrl = nullptr;
    TextEditingController* _ownPartySearchCtrl = nullptr;
    TextEditingController* _typeCtrl = nullptr;
    FocusNode* _ownPartyFocusNode = nullptr;
    DebounceHelper partyDebounce{kPartyDebounceMs};
    ActionIconButton* m_save = nullptr;
    ClockAnimation* m_fade = nullptr;
    qreal m_share = 0;
    qreal m_shareFrom = 0;
    qreal m_shareTo = 0;
};
