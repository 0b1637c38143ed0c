#pragma once
// The job card in the home job-card lists: the generic list card with the record's getters
// and actions, and what depends on who is signed in:
// - business logins (garage, shop and their employees) get a delete button, unless the job
//   card is delivered or closed: confirmation, a progress dialog, the delete, then the home
//   list reloads;
// - every other login (a customer) gets a status pill instead of the status dropdown; the pill
//   opens the job card's remark thread under the card, and at most one job card has its
//   thread open at a time.
//
// The status and employee dropdowns are built by the list (builders handed in), and so are
// the four status tables the remark thread offers.
//
// The home lists show one page of job cards with live threads under them, so each card is a
// real widget (hover, focus and the inline thread take real events) rather than a row a
// delegate paints.

#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/common/sliding_panel.h"
#include "app/widget/screen/remark/remark_status_chip.h"

#include <QMap>
#include <QPointer>

class GenericRemarkScreen;
class QVBoxLayout;

// The status tables the remark thread of a job card chooses from, by core business.
struct JobsheetStatusLists {
    std::function<StatusRows()> garage{}, shop{}, product{}, laundry{};
};

class JobsheetCardBase : public QWidget {
    Q_OBJECT
public:
    enum class StatusTable { Garage, Shop, Product, Laundry };
    static constexpr int kPanelMaxHeight = 500;
    static constexpr int kPanelAnimationMs = 300;

    // Laundry (by flow or by name), else product flow, else a shop job card, else garage.
    static StatusTable statusTableFor(const std::optional<QString>& coreBusiness, bool isShopJobsheet);
    // "garage", "shop", "garage_employee", "shop_employee" in any case.
    static bool isBusinessLogin(const std::optional<QString>& loginType);
    // A business login gets a delete unless the status, trimmed, is delivered or closed job.
    static bool showsDelete(const QString& status);

    // The desktop pill's colours for its text: fill, border, text.
    struct PillLook {
        QColor fill, border, text;
    };
    static PillLook pillLook(const QString& shownText, bool desktop);

    bool _isNonBusinessUser() const { return m_nonBusiness; }
    bool isRemarkOpen() const { return _isRemarkOpen.peek(); }
    const QString& statusText() const { return _statusText.peek(); }
    QWidget* remarkPanel() const { return m_panel; }
    GenericRemarkScreen* remarkScreen() const { return m_remarks; }

    static const std::optional<QString>& openCardId() { return _openPanels().openId(); }
    static int closeCallbackCount() { return _openPanels().size(); }

    // The pill's tap.
    void toggleRemarks();

    static QCoro::Task<> nothing();

protected:
    explicit JobsheetCardBase(QWidget* parent);
    ~JobsheetCardBase() override;

    virtual QString cardId() const = 0;
    // The remark thread for this card, built when the panel opens.
    virtual GenericRemarkScreen* buildRemarkScreen() = 0;

    void _checkUserType();
    void registerClose(const QString& id);
    void dispose(const QString& id);
    QWidget* buildStatusPill();
    void setPanelOpen(bool open);
    void placeCard(QWidget* card);

    // The delete: confirm, progress dialog, the call, the home list's reload, `onDelete`.
    // Runs on copies: the card may go while it runs (the reload drops it).
    static QCoro::Task<> deleteFlow(QPointer<QWidget> context, QString id, std::function<QCoro::Task<>()> onDelete);

    bx::Rx<QString> _statusText;
    bx::Rx<bool> _isRemarkOpen{false};
    bool m_nonBusiness = true;

private:
    static OneOpenPanel& _openPanels();

    QVBoxLayout* m_column = nullptr;
    QWidget* m_panel = nullptr;
    GenericRemarkScreen* m_remarks = nullptr;
    PanelSlide* m_slide = nullptr;
};

template<typename Item, typename Employee = EmployeeListData>
class JobsheetCard : public JobsheetCardBase {
public:
    using ListCard = AllCustomCard<Item, Employee>;
    template<typename R>
    using Get = std::function<R(const Item&)>;
    using TextGet = Get<std::optional<QString>>;
    // By value: the action's coroutine outlives the card's copy of the record.
    using Act = std::function<QCoro::Task<>(Item)>;
    using EmployeeBuilder = typename ListCard::EmployeeBuilder;

    struct Props {
        Item item{};
        Get<QString> getId{};
        TextGet getStatus{};
        TextGet getTimeAgo{};
        TextGet getVehicleNumber{}, getVehicleName{}, getVehicleVariant{}, getCompanyBrand{};
        Act onTap{};
        std::optional<int> index{};
        TextGet getOwnerName{}, getOwnerImage{}, getMeterReading{}, getJobCardNumber{}, getCountryCode{}, getOwnerMobileNumber{},
            getBillAmount{}, getCategoryName{}, getAssignedEmployeeName{}, getDraftTag{};
        Get<std::optional<qint64>> getAssignedEmployeeId{};
        TextGet getCoreBusiness{};
        bool isShopJobsheet = false;
        EmployeeBuilder buildEmployeeDropdown{};
        std::function<QWidget*(const QString& status, const QString& id)> buildStatusDropdown{};
        std::function<QCoro::Task<>(QString id, QString status)> onStatusUpdate{};
        Act onCall{}, onWhatsApp{}, onEmail{}, onPdfView{}, onPdfShare{}, onHistory{}, onActivity{}, onJobsheetPrint{};
        Act onDelete{};
        std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(false);
        // Passed by the homes; the card neither shows nor calls them.
        TextGet getVehicleId{}, getOwnerEmail{}, getInvoiceUrl{}, getJobsheetPrintUrl{}, getJobsheetPrintDownloadUrl{}, getVehicleTypeName{},
            getFuelTypeName{}, getGearTypeName{}, getModelYear{};
        std::shared_ptr<bx::Rx<bool>> hideServiceInfo{};
        std::function<void(const QString&)> onStatusChanged{};
        JobsheetStatusLists statusLists{};
    };

    explicit JobsheetCard(Props props, QWidget* parent = nullptr) : JobsheetCardBase(parent), m_props(std::move(props))
    {
        setObjectName(QStringLiteral("jobsheetCard"));
        _statusText.set(statusOf(m_props).value_or(QString()));
        _checkUserType();
        if (m_nonBusiness)
            registerClose(m_props.getId(m_props.item));
        m_card = new ListCard(listCardProps(), this);
        placeCard(m_card);
    }
    ~JobsheetCard() override { dispose(m_props.getId(m_props.item)); }

    const Item& item() const { return m_props.item; }
    ListCard* listCard() const { return m_card; }
    const Props& props() const { return m_props; }

    // The list reuses this card for `item`.
    void setItem(const Item& item)
    {
        Props next = m_props;
        next.item = item;
        setProps(std::move(next));
    }
    void setProps(Props next)
    {
        const std::optional<QString> oldStatus = statusOf(m_props);
        const std::optional<QString> newStatus = statusOf(next);
        const bool otherId = m_props.getId(m_props.item) != next.getId(next.item);
        m_props = std::move(next);
        if (oldStatus != newStatus)
            _statusText.set(newStatus.value_or(QString()));
        if (otherId)
            setPanelOpen(false);
        m_card->setProps(listCardProps());
    }

    QList<JobsheetActionButton> _buildActionButtons(const QString& id)
    {
        QList<JobsheetActionButton> out;
        if (m_nonBusiness || !showsDelete(statusOf(m_props).value_or(QString())))
            return out;
        QPointer<JobsheetCard> self(this);
        out.append({QStringLiteral("delete_outline"), QColor(0xE5, 0x39, 0x35),
                    [self, id] { return self ? self->_handleDelete(id) : JobsheetCardBase::nothing(); }});
        return out;
    }

    QCoro::Task<> _handleDelete(QString id)
    {
        std::function<QCoro::Task<>()> onDelete;
        if (m_props.onDelete)
            onDelete = [act = m_props.onDelete, item = m_props.item] { return act(item); };
        return deleteFlow(QPointer<QWidget>(this), std::move(id), std::move(onDelete));
    }

protected:
    QString cardId() const override { return m_props.getId(m_props.item); }
    GenericRemarkScreen* buildRemarkScreen() override;

private:
    static std::optional<QString> statusOf(const Props& p) { return p.getStatus ? p.getStatus(p.item) : std::nullopt; }

    typename ListCard::Props listCardProps()
    {
        typename ListCard::Props p;
        p.item = m_props.item;
        p.getId = m_props.getId;
        p.getStatus = [get = m_props.getStatus](const Item& i) {
            const std::optional<QString> s = get ? get(i) : std::nullopt;
            return s ? *s : QStringLiteral("Unknown");
        };
        p.getVehicleNumber = m_props.getVehicleNumber;
        p.getVehicleName = m_props.getVehicleName;
        p.getVehicleVariant = m_props.getVehicleVariant;
        p.getCompanyBrand = m_props.getCompanyBrand;
        p.getTimeAgo = m_props.getTimeAgo;
        p.getOwnerName = m_props.getOwnerName;
        p.getOwnerImage = m_props.getOwnerImage;
        p.getMeterReading = m_props.getMeterReading;
        p.getJobCardNumber = m_props.getJobCardNumber;
        p.getCountryCode = m_props.getCountryCode;
        p.getOwnerMobileNumber = m_props.getOwnerMobileNumber;
        p.getBillAmount = m_props.getBillAmount;
        p.getCategoryName = m_props.getCategoryName;
        p.getAssignedEmployeeId = m_props.getAssignedEmployeeId;
        p.getAssignedEmployeeName = m_props.getAssignedEmployeeName;
        p.getDraftTag = m_props.getDraftTag;
        if (m_props.buildEmployeeDropdown) {
            // A missing status is the record's own.
            p.buildEmployeeDropdown = [build = m_props.buildEmployeeDropdown, get = m_props.getStatus, item = m_props.item](
                                          const QString& id, const std::optional<Employee>& selected,
                                          std::function<void(const std::optional<Employee>&)> onSelect, const QString& status) {
                const QString shown = !status.isEmpty() ? status : (get ? get(item).value_or(QString()) : QString());
                return build(id, selected, std::move(onSelect), shown);
            };
        }
        if (!m_nonBusiness)
            p.buildStatusDropdown = m_props.buildStatusDropdown;
        p.onTap = m_nonBusiness && m_props.onPdfView ? m_props.onPdfView : m_props.onTap;
        p.onCall = m_props.onCall;
        p.onWhatsApp = m_props.onWhatsApp;
        p.onEmail = m_props.onEmail;
        p.onPdfView = m_props.onPdfView;
        p.onPdfShare = m_props.onPdfShare;
        p.onHistory = m_props.onHistory;
        p.onActivity = m_props.onActivity;
        p.onJobsheetPrint = m_props.onJobsheetPrint;
        AllCustomCardOptions o;
        o.hideVehicleInfo = m_props.hideVehicleInfo;
        o.hideMeterInfo = m_props.hideMeterInfo;
        o.index = m_props.index;
        o.hideJobCardNo = true;
        QList<JobsheetActionButton> buttons = _buildActionButtons(m_props.getId(m_props.item));
        if (!buttons.isEmpty())
            o.customActionButtons = std::move(buttons);
        p.options = o;
        if (m_nonBusiness) {
            QPointer<JobsheetCard> self(this);
            p.buildRightSideContent = [self](const Item&) -> QWidget* { return self ? self->buildStatusPill() : nullptr; };
        }
        return p;
    }

    Props m_props;
    ListCard* m_card = nullptr;
};

// The remark thread of a job card, with the table its core business calls for.
GenericRemarkScreen* makeJobsheetRemarkScreen(const QString& id, const QString& status, std::function<QCoro::Task<>(QString, QString)> onStatusUpdate,
                                              std::function<StatusRows()> statusList, QWidget* parent);

template<typename Item, typename Employee>
GenericRemarkScreen* JobsheetCard<Item, Employee>::buildRemarkScreen()
{
    const JobsheetStatusLists& lists = m_props.statusLists;
    std::function<StatusRows()> table;
    switch (statusTableFor(m_props.getCoreBusiness ? m_props.getCoreBusiness(m_props.item) : std::nullopt, m_props.isShopJobsheet)) {
    case StatusTable::Laundry: table = lists.laundry; break;
    case StatusTable::Product: table = lists.product; break;
    case StatusTable::Shop: table = lists.shop; break;
    case StatusTable::Garage: table = lists.garage; break;
    }
    return makeJobsheetRemarkScreen(cardId(), _statusText.peek(), m_props.onStatusUpdate, std::move(table), remarkPanel());
}
