#pragma once
// The one row of every business list (job cards, reminders, orders, payments, employees,
// reports, customers, banks, partners): a narrow card below 760 px, on wider windows a compact
// card up to 899 px (where the desktop shell folds its sidebar) and a table row from 900 px.
// The list hands in a record with getters, builders and actions; the card never loads data and
// never navigates.
//
//   auto* card = new AllCustomCard<JobCard>({.item = job, .getId = [](const JobCard& j) { return j.id; },
//                                            .getStatus = [](const JobCard& j) { return j.status; }, ...});
//   card->setItem(next);   // a list reusing the row; the status stays only for the same record
//
// AllCustomCard<Item, Employee> only binds the getters to its record; the widget is
// AllCustomCardState, compiled once for every record type.

#include "app/widget/cards/actions/card_action_helper.h"
#include "platform/state/rx.h"

#include <QCoroTask>
#include <QDate>
#include <QVariant>
#include <QPointer>
#include <QWidget>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

class ActionIconButton;
class QVBoxLayout;
struct GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus;

// One upcoming expiry (insurance, PUC ...) as the card reads it: missing or unreadable fields
// are empty text.
struct UpcomingExpiryEntry {
    QString type;
    QString date; // dd-MM-yyyy
    QString days;

    UpcomingExpiryEntry() = default;
    UpcomingExpiryEntry(QString type, QString date, QString days);
    // A map with "type", "date" and "days"; a value that is not text reads as its text form.
    UpcomingExpiryEntry(const QVariantMap& map); // NOLINT(google-explicit-constructor)
    UpcomingExpiryEntry(const GarageShopCustomerEmployeeReminderJobCardListDataUpcomingExpiryStatus& record); // NOLINT(google-explicit-constructor)
};

// One extra button of the card's action strip.
struct JobsheetActionButton {
    QString icon; // a Material icon name
    QColor color;
    std::function<QCoro::Task<>()> onTap;
};

// The card's arguments that do not depend on the record type.
struct AllCustomCardOptions {
    // Narrow subtitle shows only the third part while true; followed live.
    std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
    // Narrow card leaves out the reading line when true (read on each build).
    std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
    bool hideStatusBanner = false;
    std::optional<int> index{};
    std::optional<QList<JobsheetActionButton>> customActionButtons{};
    std::optional<QString> billAmountLabel{};
    bool preferExpiryInHeader = false;
    QString emptySubtitleMessage = QStringLiteral("No Vehicle Info");
    bool hideJobCardNo = false;
    bool isAppointmentRow = false;
    bool isSalesmanRow = false;
    bool isOrderRow = false;
    bool isPaymentRow = false;
    bool isEmployeeRow = false;
    bool isReportRow = false;
    bool isCommissionRow = false;
    bool hideBottomSection = false;
};

// The record-free state widget: getters bound to the current record.
class AllCustomCardState : public QWidget {
    Q_OBJECT
public:
    using Text = std::optional<QString>;
    using TextGetter = std::function<Text()>;
    using IntGetter = std::function<std::optional<qint64>()>;
    using ViewBuilder = std::function<QWidget*()>;
    using Action = std::function<QCoro::Task<>()>;

    struct Source {
        std::function<QString()> getId{};
        TextGetter getVehicleNumber{}, getVehicleName{}, getVehicleVariant{}, getCompanyBrand{};
        TextGetter getOwnerName{}, getOwnerImage{};
        std::function<QString()> getStatus{};
        TextGetter getTimeAgo{}, getMeterReading{}, getJobCardNumber{}, getCountryCode{}, getOwnerMobileNumber{};
        TextGetter getBillAmount{}, getCategoryName{};
        IntGetter getAssignedEmployeeId{};
        TextGetter getAssignedEmployeeName{}, getDraftTag{}, getDaysUntilReminder{};
        IntGetter getNextReminderKm{};
        TextGetter getBillingDate{};
        std::function<std::optional<QList<UpcomingExpiryEntry>>()> getUpcomingExpiryStatus{};
        // The employee selector for the status text; the record side (id, preselected employee,
        // change callback) is bound by the typed card.
        std::function<QWidget*(const QString& status)> buildEmployeeDropdown{};
        std::function<QWidget*(const QString& status, const QString& id)> buildStatusDropdown{};
        ViewBuilder buildCustomSection{}, buildHeaderCustomContent{}, buildRightSideContent{};
        Action onTap{}, onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{}, onActivity{},
            onJobsheetPrint{}, onDelete{};
    };

    enum class Layout { Narrow, Compact, TableRow };
    static constexpr int kCompactFrom = 760;
    // A 1280 px window's home list is about 890 px wide once its scroll bar shows: it draws
    // table rows under the home's column headers, not compact cards.
    static constexpr int kTableRowFrom = 880;
    static constexpr int kButtonSize = 30;
    static constexpr qreal kButtonIconSize = 17.4;
    static constexpr int kDraftStripWidth = 30;
    static constexpr int kLookMs = 100;

    AllCustomCardState(Source source, AllCustomCardOptions options, QWidget* parent = nullptr);
    ~AllCustomCardState() override;

    // A new record (or new getters) in place. `_status` stays only when `sameItem` and the old
    // and new getters give the same status text.
    void setSource(Source source, AllCustomCardOptions options, bool sameItem);

    // The layout the window's width calls for.
    static Layout layoutForWidth(qreal windowWidth);
    Layout layout() const { return m_layout; }

    // Values both layouts share, worked out from the getters.
    bool isDraft() const;
    // The amount with one trailing ".0" cut; none when the getter is absent or gives nothing.
    Text amountText() const;
    static QString cutTrailingPointZero(const QString& amount);

    // The status control: buildRightSideContent, else the chip (nothing for an empty status)
    // without buildStatusDropdown, else buildStatusDropdown.
    QWidget* _buildStatusDropdownOrChip(const QString& status);
    static QWidget* _buildCustomStatusChip(const QString& status);
    // The horizontally scrolling strip of action buttons in their fixed order.
    QWidget* buildActionStrip();
    ActionIconButton* _buildActionButton(const QColor& color, std::function<void()> tap, const QString& iconOrAsset, qreal assetInset,
                                         bool isDisabled, bool isLoading, const QString& name);

    // The guarded actions: a second run while one is busy does nothing; the flag comes down
    // when the callback ends (only while the card lives) and an error reaches the caller.
    QCoro::Task<> _handleCall();
    QCoro::Task<> _handleWhatsApp();
    QCoro::Task<> _handleEmail();
    QCoro::Task<> _handlePdfView();
    QCoro::Task<> _handlePdfShare();
    QCoro::Task<> _handleHistory();
    QCoro::Task<> _handleActivity();
    QCoro::Task<> _handleJobsheetPrint();

    // The earliest readable expiry (dd-MM-yyyy, out-of-range days and months roll over); the
    // first of equal dates.
    static std::optional<UpcomingExpiryEntry> earliestExpiry(const QList<UpcomingExpiryEntry>& entries);
    std::optional<UpcomingExpiryEntry> _getEarliestExpiry() const;
    static std::optional<QDate> expiryDate(const QString& text);

    // Whether the desktop row is the keyboard-selected row (shared home, else the lookup
    // controller's selected row index).
    bool isSelectedRow() const;

    // The desktop grade badge: the text and colours of a customer's grade.
    struct Grade {
        QString text;
        QColor fill;
        QColor color;
    };
    static Grade gradeBadge(const QString& grade);
    // The badge of a lettered grade (A, B, C or D standing as a word); none for a grade of the
    // business's own naming.
    static std::optional<Grade> letterGrade(const QString& grade);

    // Row kinds of the desktop table and their column shares.
    struct Columns {
        const char* kind;
        int number, name, title, columnE, columnC, status, time;
    };
    Columns columns() const;

    const QString& status() const { return _status; }
    bool isHovered() const { return _isHovered; }
    bool isFocused() const { return _isFocused; }
    bool isCallLoading() const { return _isCallLoading; }
    bool isPdfViewLoading() const { return _isPdfViewLoading; }
    const Source& source() const { return m_source; }
    const AllCustomCardOptions& options() const { return m_options; }
    // The row fill its state calls for, and the one drawn now (mid-animation they differ).
    QColor targetRowFill() const;
    QColor shownRowFill() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Frame;
    using Flag = bool AllCustomCardState::*;
    static QCoro::Task<> guarded(QPointer<AllCustomCardState> self, Flag flag, Action callback);
    void startAction(QCoro::Task<> task, const char* what);
    void rebuild();
    void onWindowWidth();
    void hoverOrFocusChanged();

    QWidget* buildNarrow();
    QWidget* buildNarrowHeader();
    QWidget* _buildContentSection();
    QWidget* _buildFooterActionButtons();
    QWidget* _buildRightVerticalBanner();
    QWidget* _buildWebTableRow();
    QWidget* _buildWebCompactCard();
    QWidget* _buildWebReminderDueInfo();
    QWidget* buildEmployeeSelector();
    bool hasAnyAction() const;

    Source m_source;
    AllCustomCardOptions m_options;
    Layout m_layout = Layout::Narrow;
    QVBoxLayout* m_outer = nullptr;
    Frame* m_frame = nullptr;
    std::shared_ptr<bx::Rx<bool>> m_neverSet = std::make_shared<bx::Rx<bool>>(false);

    QString _status;
    bool _isCallLoading = false;
    bool _isWhatsAppLoading = false;
    bool _isEmailLoading = false;
    bool _isPdfViewLoading = false;
    bool _isPdfShareLoading = false;
    bool _isHovered = false;
    bool _isFocused = false;
    bool m_selected = false;
};

template<typename Item, typename Employee = EmployeeListData>
class AllCustomCard : public AllCustomCardState {
public:
    template<typename R>
    using Get = std::function<R(const Item&)>;
    using TextGet = Get<std::optional<QString>>;
    // An action gets its own copy of the record: the card, and the record it shows, may go
    // while the action runs.
    using Act = std::function<QCoro::Task<>(Item)>;
    using EmployeeBuilder = std::function<QWidget*(const QString& id, const std::optional<Employee>& preselected,
                                                   std::function<void(const std::optional<Employee>&)> onChanged, const QString& status)>;

    struct Props {
        Item item{};
        Get<QString> getId{};
        TextGet getVehicleNumber{}, getVehicleName{}, getVehicleVariant{}, getCompanyBrand{};
        TextGet getOwnerName{}, getOwnerImage{};
        Get<QString> getStatus{};
        TextGet getTimeAgo{}, getMeterReading{}, getJobCardNumber{}, getCountryCode{}, getOwnerMobileNumber{};
        TextGet getBillAmount{}, getCategoryName{};
        Get<std::optional<qint64>> getAssignedEmployeeId{};
        TextGet getAssignedEmployeeName{}, getDraftTag{}, getDaysUntilReminder{};
        Get<std::optional<qint64>> getNextReminderKm{};
        TextGet getBillingDate{};
        Get<std::optional<QList<UpcomingExpiryEntry>>> getUpcomingExpiryStatus{};
        EmployeeBuilder buildEmployeeDropdown{};
        std::function<QWidget*(const QString& status, const QString& id)> buildStatusDropdown{};
        Get<QWidget*> buildCustomSection{}, buildHeaderCustomContent{}, buildRightSideContent{};
        Act onTap{}, onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{}, onActivity{}, onJobsheetPrint{},
            onDelete{};
        AllCustomCardOptions options{};
    };

    explicit AllCustomCard(Props props, QWidget* parent = nullptr)
        : AllCustomCardState(bindAll(props, std::make_shared<const Item>(props.item)), props.options, parent), m_props(std::move(props))
    {
    }

    const Item& item() const { return m_props.item; }
    // The list reuses this row for `item`.
    void setItem(const Item& item)
    {
        const bool same = sameItem(m_props.item, item);
        m_props.item = item;
        setSource(bindAll(m_props, std::make_shared<const Item>(item)), m_props.options, same);
    }
    void setProps(Props props)
    {
        const bool same = sameItem(m_props.item, props.item);
        m_props = std::move(props);
        setSource(bindAll(m_props, std::make_shared<const Item>(m_props.item)), m_props.options, same);
    }

private:
    using ItemPtr = std::shared_ptr<const Item>;

    static bool sameItem(const Item& a, const Item& b)
    {
        if constexpr (std::equality_comparable<Item>)
            return a == b;
        else
            return false;
    }
    template<typename R>
    static std::function<R()> bind(const Get<R>& get, const ItemPtr& item)
    {
        if (!get)
            return {};
        return [get, item] { return get(*item); };
    }
    static Action bindAction(const Act& act, const ItemPtr& item)
    {
        if (!act)
            return {};
        return [act, item] { return act(*item); };
    }
    static Source bindAll(const Props& p, const ItemPtr& item)
    {
        Source s;
        s.getId = bind(p.getId, item);
        s.getVehicleNumber = bind(p.getVehicleNumber, item);
        s.getVehicleName = bind(p.getVehicleName, item);
        s.getVehicleVariant = bind(p.getVehicleVariant, item);
        s.getCompanyBrand = bind(p.getCompanyBrand, item);
        s.getOwnerName = bind(p.getOwnerName, item);
        s.getOwnerImage = bind(p.getOwnerImage, item);
        s.getStatus = bind(p.getStatus, item);
        s.getTimeAgo = bind(p.getTimeAgo, item);
        s.getMeterReading = bind(p.getMeterReading, item);
        s.getJobCardNumber = bind(p.getJobCardNumber, item);
        s.getCountryCode = bind(p.getCountryCode, item);
        s.getOwnerMobileNumber = bind(p.getOwnerMobileNumber, item);
        s.getBillAmount = bind(p.getBillAmount, item);
        s.getCategoryName = bind(p.getCategoryName, item);
        s.getAssignedEmployeeId = bind(p.getAssignedEmployeeId, item);
        s.getAssignedEmployeeName = bind(p.getAssignedEmployeeName, item);
        s.getDraftTag = bind(p.getDraftTag, item);
        s.getDaysUntilReminder = bind(p.getDaysUntilReminder, item);
        s.getNextReminderKm = bind(p.getNextReminderKm, item);
        s.getBillingDate = bind(p.getBillingDate, item);
        s.getUpcomingExpiryStatus = bind(p.getUpcomingExpiryStatus, item);
        if (p.buildEmployeeDropdown) {
            s.buildEmployeeDropdown = [p, item](const QString& status) {
                std::optional<Employee> preselected;
                if constexpr (std::is_constructible_v<Employee, EmployeeListData>) {
                    if (p.getAssignedEmployeeId && p.getAssignedEmployeeName) {
                        if (auto e = CardActionHelper::getSelectedEmployee(*item, p.getAssignedEmployeeId, p.getAssignedEmployeeName))
                            preselected = Employee(*e);
                    }
                }
                // The selector's own view carries out an assignment.
                return p.buildEmployeeDropdown(p.getId(*item), preselected, [](const std::optional<Employee>&) {}, status);
            };
        }
        s.buildStatusDropdown = p.buildStatusDropdown;
        s.buildCustomSection = bind(p.buildCustomSection, item);
        s.buildHeaderCustomContent = bind(p.buildHeaderCustomContent, item);
        s.buildRightSideContent = bind(p.buildRightSideContent, item);
        s.onTap = bindAction(p.onTap, item);
        s.onCall = bindAction(p.onCall, item);
        s.onWhatsApp = bindAction(p.onWhatsApp, item);
        s.onEmail = bindAction(p.onEmail, item);
        s.onPdfView = bindAction(p.onPdfView, item);
        s.onPdfShare = bindAction(p.onPdfShare, item);
        s.onHistory = bindAction(p.onHistory, item);
        s.onActivity = bindAction(p.onActivity, item);
        s.onJobsheetPrint = bindAction(p.onJobsheetPrint, item);
        s.onDelete = bindAction(p.onDelete, item);
        return s;
    }

    Props m_props;
};
