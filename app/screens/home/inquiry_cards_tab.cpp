#include "app/screens/home/inquiry_cards_tab.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/cards/home_records/home_record_cards.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace InquiryCards {

namespace {

using Lead = LeadListLeads;
using Act = LeadCard::Act;

std::optional<QString> idText(const Lead& l) { return l.id ? std::optional(QString::number(*l.id)) : std::nullopt; }
std::optional<QString> phoneOf(const Lead& l) { return l.phoneno; }

QCoro::Task<> none() { co_return; }
QCoro::Task<> fromButton(QCoro::Task<> action, const char* what) { return CardActionHelper::runFromButton(std::move(action), QString::fromLatin1(what)); }

Act guarded(Act act, const RightCheck& employeeRight, Right right)
{
    if (!employeeRight)
        return act;
    return [act, employeeRight, right](Lead lead) -> QCoro::Task<> {
        if (!employeeRight(right))
            return none();
        return act(std::move(lead));
    };
}

QCoro::Task<> updateStatus(QString leadId, QString status)
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await home->statusUpdateLead(std::move(leadId), std::move(status));
}

} // namespace

LeadCard::Props propsFor(const Lead& lead, int index, const RightCheck& employeeRight, bool painted)
{
    const bool employee = bool(employeeRight);
    LeadCard::Props p;
    p.item = lead;
    p.index = index;
    p.getId = [](const Lead& l) { return idText(l).value_or(QString()); };
    p.getName = [](const Lead& l) { return std::optional(HomeRecordValues::leadName(l)); };
    p.getLocation = [](const Lead& l) { return l.location; };
    p.getMobileNumber = phoneOf;
    if (employee)
        p.getStatus = [](const Lead& l) { return std::optional(l.status.value_or(QStringLiteral("Pending"))); };
    else
        p.getStatus = [](const Lead& l) { return std::optional(l.status.value_or(QString())); };
    p.getTimeAgo = [](const Lead& l) { return l.timeAgo; };
    p.getCountryCode = [](const Lead& l) { return l.countryCode; };
    p.getOwnerEmail = [](const Lead& l) { return l.email; };
    p.getCompanyName = [](const Lead& l) { return l.companyName; };
    p.getVehicleInfo = HomeRecordValues::leadVehicleInfo;
    p.getVehicleCount = [](const Lead& l) { return std::optional<qint64>(l.vehicleList.value_or(QList<LeadVehicle>()).size()); };
    p.showRemark = true;
    p.hideVehicleInfo = std::make_shared<bx::Rx<bool>>(true);
    p.hideMeterInfo = std::make_shared<bx::Rx<bool>>(true);
    p.hideStatusBanner = true;
    p.paintedInList = painted;

    using Rights = EmployeePermissionController;
    p.onCall = guarded([](Lead l) { return fromButton(CardActionHelper::handleCall<Lead>(std::move(l), phoneOf), "call"); }, employeeRight,
                       &Rights::checkCallToCustomerPermission);
    p.onWhatsApp = guarded(
        [](Lead l) {
            return fromButton(CardActionHelper::handleWhatsApp<Lead>(
                                  std::move(l), [](const Lead& x) { return x.countryCode; }, idText, phoneOf, QStringLiteral("inquiry")),
                              "WhatsApp");
        },
        employeeRight, &Rights::checkWhatsAppToCustomerPermission);
    p.onEmail = guarded([](Lead l) { return fromButton(CardActionHelper::handleEmail<Lead>(std::move(l), [](const Lead& x) { return x.email; }), "e-mail"); },
                        employeeRight, &Rights::checkEmailPermission);
    const QString activityKind = employee ? QStringLiteral("lead") : QStringLiteral("customer_lead");
    p.onActivity = guarded(
        [activityKind](Lead l) {
            return CardActionHelper::handleActivity<Lead>(activityKind, nullptr, std::move(l),
                                                          [](const Lead& x) { return std::optional(HomeRecordValues::leadName(x)); },
                                                          {.getLeadId = idText}, QStringLiteral("No data available for activity"));
        },
        employeeRight, &Rights::checkActivityPermission);
    if (employee) {
        p.onStatusUpdate = [employeeRight](QString id, QString status) -> QCoro::Task<> {
            if (!employeeRight(&Rights::checkChangeStatusPermission))
                return none();
            return updateStatus(std::move(id), std::move(status));
        };
        // The employee's row takes the chosen status at once.
        const std::optional<qint64> leadId = lead.id;
        p.onStatusChanged = [leadId](const QString& status) {
            auto* home = bx::findOrNull<GarageEmpHomeController>();
            if (!home || !leadId)
                return;
            home->leads.rows.update([leadId, &status](QList<Lead>& leads) {
                for (Lead& l : leads) {
                    if (l.id == leadId)
                        l.status = status;
                }
            });
        };
    } else {
        p.onStatusUpdate = updateStatus;
    }
    return p;
}

} // namespace InquiryCards

bool addInquiryCards(QVBoxLayout* layout, QWidget* page)
{
    using InquiryCards::LeadCard;
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("inquiryCards"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("inquiryCardsBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(12);
    column->addStretch();
    scroll->setWidget(body);
    scroll->setStyleSheet(QStringLiteral("#inquiryCards, #inquiryCardsBody { background: transparent; }"));
    auto* home = bx::screenController<GarageEmpHomeController>();
    const QPointer<GarageEmpHomeController> holder(home);
    bx::obx(body, [holder, body, column] {
        const QList<LeadListLeads> leads = holder ? holder->leads.rows() : QList<LeadListLeads>();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The cards of leads still listed stay (their open threads with them); others go, and
        // their remark controllers with them.
        QList<LeadCard*> cards = body->findChildren<LeadCard*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < leads.size(); ++i) {
            if (i < cards.size())
                cards[i]->setProps(InquiryCards::propsFor(leads[i], i, {}, false));
            else
                column->insertWidget(column->count() - 1, new LeadCard(InquiryCards::propsFor(leads[i], i, {}, false), body));
        }
        for (int i = int(leads.size()); i < cards.size(); ++i) {
            cards[i]->hide();
            cards[i]->deleteLater();
        }
    });
    layout->addWidget(scroll, 1);
    return true;
}
