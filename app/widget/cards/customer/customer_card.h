#pragma once
// The list row of one customer, lead or vehicle owner: the generic list card with a display
// name that falls back to "Unknown", the vehicle line, the grade badge, the status badge (or,
// for leads, a status button) and the "User" tag of a self-registered customer. A lead's
// button opens its remark thread under the card; at most one customer card has its thread
// open at a time, and the button follows the status of the lead's last remark. A card painted
// by a list (one card filled with each row in turn) holds no thread of its own: its button
// shows the row's status and opens the thread in a dialog, or a bottom sheet on narrow windows.
// A card keeps at most one remark controller registered and removes it when it goes.
//
//   auto* card = new CustomerCard<LeadListLeads>({.item = lead, .getId = ..., .getName = ..., .getStatus = ...,
//                                                 .showRemark = true});

#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/common/sliding_panel.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/controller/remark/generic_remark_controller.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class GenericRemarkScreen;
class QFrame;
class QVBoxLayout;

class CustomerCardBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelMaxHeight = 500;
    static constexpr int kPanelAnimationMs = 300;

    struct Badge {
        QString label;
        QColor fill;
        QColor text;
    };
    // A, B, C or D standing as a word decides ("GOLD" is no D); any other grade shows as it is.
    static Badge gradeBadge(const QString& grade);
    // Number, variant and brand of a "number|variant|brand" text, each trimmed.
    struct VehicleParts {
        QString number, variant, brand;
    };
    static VehicleParts vehicleParts(const QString& vehicleInfo);
    // The grey line under the number: brand, name and variant, the empty ones left out.
    static QString vehicleLine(const VehicleParts& parts, const QString& vehicleName);

    // The status button's tap.
    void toggleRemarkPanel();
    // The tag of the remark controller this card registered; empty for none.
    const QString& remarkTag() const { return m_remarkTag; }

    bx::Rx<QString> currentStatus;
    bx::Rx<bool> isRemarkOpen{false};
    GenericRemarkController* remarkController() const { return m_remarkController; }
    QFrame* remarkPanel() const { return m_panel; }
    GenericRemarkScreen* remarkScreen() const { return m_remarks; }

    static const std::optional<QString>& openRemarkCardId() { return _openPanels().openId(); }
    static int closeCallbackCount() { return _openPanels().size(); }

protected:
    explicit CustomerCardBase(QWidget* parent);
    ~CustomerCardBase() override;

    virtual QString cardId() const = 0;

    struct RemarkSetup {
        std::function<QCoro::Task<>(QString id, QString status)> onStatusUpdate;
        std::function<void(const QString&)> onStatusChanged;
    };
    void registerClose(const QString& id);
    void setUpRemarkController(const QString& id);
    void disposeCard(const QString& id);
    void setPanelOpen(bool open);
    // The thread of lead `id` over the list, for a painted card.
    static QCoro::Task<> openRemarkThread(QString id, QString status, RemarkSetup setup);
    void placeCard(QWidget* card);

    // The parts the generic card draws on this card's behalf.
    static QWidget* buildVehicleSection(const VehicleParts& parts, const QString& vehicleName, std::optional<qint64> vehicleCount);
    static QWidget* buildGradeBadge(const QString& grade);
    static QWidget* buildUserTag();
    static QWidget* buildSimpleStatusBadge(const QString& status);
    QWidget* buildStatusButton();
    static QWidget* sideBySide(QWidget* first, QWidget* second);

    RemarkSetup m_remarkSetup;
    bool m_painted = false;

private:
    void dropRemarkController();
    static QCoro::Task<> fetchLeadStatus(QPointer<CustomerCardBase> self, QPointer<GenericRemarkController> controller, QString id,
                                         quint64 generation);

    static OneOpenPanel& _openPanels();

    QVBoxLayout* m_column = nullptr;
    QFrame* m_panel = nullptr;
    GenericRemarkScreen* m_remarks = nullptr;
    PanelSlide* m_slide = nullptr;
    QPointer<GenericRemarkController> m_remarkController;
    QString m_remarkTag;
    bx::Worker statusWorker;
    quint64 m_setupGeneration = 0;
};

template<typename T>
class CustomerCard : public CustomerCardBase {
public:
    template<typename R>
    using Get = std::function<R(const T&)>;
    using TextGet = Get<std::optional<QString>>;
    // By value: the action's coroutine outlives the card's copy of the record.
    using Act = std::function<QCoro::Task<>(T)>;
    using ListCard = AllCustomCard<T>;

    struct Props {
        T item{};
        Get<QString> getId{};
        TextGet getName{}, getLocation{}, getMobileNumber{}, getVehicleName{};
        TextGet getOwnerName{}, getStatus{}, getTimeAgo{}, getCountryCode{}, getOwnerEmail{}, getAddBy{};
        Get<std::optional<qint64>> getVehicleCount{};
        TextGet getVehicleInfo{}, getCompanyName{}, getCustomerGrade{};
        Act onTap{}, onCall{}, onWhatsApp{}, onEmail{}, onHistory{}, onActivity{}, onDelete{};
        Get<QWidget*> buildHeaderCustomContent{};
        std::function<QCoro::Task<>(QString id, QString status)> onStatusUpdate{};
        std::function<void(const QString&)> onStatusChanged{};
        bool isAccountView = false;
        bool showRemark = false;
        bool hideNewStatus = false;
        bool hideStatusBanner = false;
        // Painted by a list view: the status is the record's and the thread opens over the list.
        bool paintedInList = false;
        std::optional<int> index{};
        std::shared_ptr<bx::Rx<bool>> hideVehicleInfo = std::make_shared<bx::Rx<bool>>(false);
        std::shared_ptr<bx::Rx<bool>> hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
        // Accepted, not used.
        std::shared_ptr<bx::Rx<bool>> hideServiceInfo{};
    };

    explicit CustomerCard(Props props, QWidget* parent = nullptr) : CustomerCardBase(parent), m_props(std::move(props))
    {
        setObjectName(QStringLiteral("customerCard"));
        m_remarkSetup = {m_props.onStatusUpdate, m_props.onStatusChanged};
        m_painted = m_props.paintedInList;
        if (m_painted)
            currentStatus.set(statusText());
        m_card = new ListCard(listCardProps(), this);
        placeCard(m_card);
        if (tracksRemarks() && !m_painted) {
            m_registeredId = m_props.getId(m_props.item);
            registerClose(m_registeredId);
            setUpRemarkController(m_registeredId);
        }
    }
    ~CustomerCard() override { disposeCard(m_props.getId(m_props.item)); }

    const T& item() const { return m_props.item; }
    const Props& props() const { return m_props; }
    ListCard* listCard() const { return m_card; }

    // The list reuses this card for `item`.
    void setItem(const T& item)
    {
        Props next = m_props;
        next.item = item;
        setProps(std::move(next));
    }

    // The list reuses this card for another row with its getters and actions.
    void setProps(Props props)
    {
        const QString oldId = m_props.getId(m_props.item);
        m_props = std::move(props);
        m_remarkSetup = {m_props.onStatusUpdate, m_props.onStatusChanged};
        if (m_painted) {
            currentStatus.set(statusText());
        } else if (m_props.getId(m_props.item) != oldId) {
            setPanelOpen(false);
            if (tracksRemarks())
                setUpRemarkController(m_props.getId(m_props.item));
        }
        m_card->setProps(listCardProps());
    }

    QString displayName() const
    {
        if (m_props.getOwnerName) {
            if (auto name = m_props.getOwnerName(m_props.item); name && !name->isEmpty())
                return *name;
        }
        if (auto name = m_props.getName ? m_props.getName(m_props.item) : std::nullopt; name && !name->isEmpty())
            return *name;
        return QStringLiteral("Unknown");
    }

protected:
    QString cardId() const override { return m_props.getId(m_props.item); }

private:
    bool tracksRemarks() const { return m_props.showRemark && bool(m_props.getStatus); }
    QString statusText() const { return m_props.getStatus ? m_props.getStatus(m_props.item).value_or(QString()) : QString(); }

    typename ListCard::Props listCardProps()
    {
        typename ListCard::Props p;
        const Props& c = m_props;
        p.item = c.item;
        p.getId = c.getId;
        const QString name = displayName();
        p.getVehicleNumber = [name](const T&) { return std::optional<QString>(name); };
        p.getVehicleName = c.getCompanyName;
        p.getVehicleVariant = c.getLocation;
        p.getCompanyBrand = [](const T&) { return std::optional<QString>(); };
        const QString status = statusText();
        p.getStatus = [status](const T&) { return status; };
        p.getTimeAgo = c.getTimeAgo;
        p.getCountryCode = c.getCountryCode;
        p.getOwnerMobileNumber = c.getMobileNumber;
        p.onTap = c.onTap;
        p.onCall = c.onCall;
        p.onWhatsApp = c.onWhatsApp;
        p.onEmail = c.onEmail;
        p.onHistory = c.onHistory;
        p.onActivity = c.onActivity;
        p.onDelete = c.onDelete;
        p.buildHeaderCustomContent = c.buildHeaderCustomContent;
        if (ResponsiveHelper::isWebDesktop(this)) {
            p.getBillAmount = c.getVehicleInfo;
            // Only a customer that has a grade takes the graded row, which has no status column.
            if (c.getCustomerGrade && !c.getCustomerGrade(c.item).value_or(QString()).isEmpty())
                p.getAssignedEmployeeName = c.getCustomerGrade;
        }
        QPointer<CustomerCard> self(this);
        p.buildRightSideContent = [self](const T&) -> QWidget* { return self ? self->buildBadges() : nullptr; };
        p.buildCustomSection = [self](const T&) -> QWidget* { return self ? self->buildVehicle() : nullptr; };
        p.options.emptySubtitleMessage = QStringLiteral("No Location Info");
        p.options.hideStatusBanner = c.hideStatusBanner || (c.hideNewStatus && status.toLower() == QLatin1String("new"));
        p.options.index = c.index;
        p.options.hideVehicleInfo = c.hideVehicleInfo;
        p.options.hideMeterInfo = c.hideMeterInfo;
        return p;
    }

    QWidget* buildVehicle()
    {
        if (m_props.isAccountView)
            return nullptr;
        const QString info = m_props.getVehicleInfo ? m_props.getVehicleInfo(m_props.item).value_or(QString()) : QString();
        const QString vehicleName = m_props.getVehicleName ? m_props.getVehicleName(m_props.item).value_or(QString()) : QString();
        const std::optional<qint64> count = m_props.getVehicleCount ? m_props.getVehicleCount(m_props.item) : std::nullopt;
        return buildVehicleSection(vehicleParts(info), vehicleName, count);
    }

    QWidget* buildBadges()
    {
        QWidget* grade = nullptr;
        if (m_props.getCustomerGrade) {
            if (const QString g = m_props.getCustomerGrade(m_props.item).value_or(QString()); !g.isEmpty())
                grade = buildGradeBadge(g);
        }
        QWidget* status = nullptr;
        if (m_props.getStatus) {
            const QString s = statusText();
            if (m_props.showRemark)
                status = buildStatusButton();
            else if (!s.isEmpty() && !(m_props.hideNewStatus && s.toLower() == QLatin1String("new")))
                status = buildSimpleStatusBadge(s);
        } else if (m_props.getAddBy && m_props.getAddBy(m_props.item).value_or(QString()).toLower() == QLatin1String("user")) {
            status = buildUserTag();
        }
        return sideBySide(grade, status);
    }

    Props m_props;
    ListCard* m_card = nullptr;
    QString m_registeredId;
};
