#include "app/screens/home/inquiry_cards_tab.h"

#include "app/models/entity/lead_list_entity.h"
#include "app/widget/cards/customer/customer_card.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using LeadCard = CustomerCard<LeadListLeads>;

std::optional<QString> leadVehicle(const LeadListLeads& lead)
{
    if (!lead.vehicleList || lead.vehicleList->isEmpty())
        return std::nullopt;
    const LeadVehicle& v = lead.vehicleList->first();
    return v.vehicleNumber.value_or(QString()) + QLatin1Char('|') + v.vehicleVariant.value_or(QString()) + QLatin1Char('|') +
           v.companyBrand.value_or(QString());
}

QCoro::Task<> updateLeadStatus(QString leadId, QString status)
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await home->statusUpdateLead(std::move(leadId), std::move(status));
}

LeadCard::Props leadProps(const LeadListLeads& lead, int index)
{
    LeadCard::Props p;
    p.item = lead;
    p.getId = [](const LeadListLeads& l) { return l.id ? QString::number(*l.id) : QString(); };
    p.getName = [](const LeadListLeads& l) { return l.name; };
    p.getLocation = [](const LeadListLeads& l) { return l.location ? l.location : l.city; };
    p.getMobileNumber = [](const LeadListLeads& l) { return l.phoneno; };
    p.getCountryCode = [](const LeadListLeads& l) { return l.countryCode; };
    p.getCompanyName = [](const LeadListLeads& l) { return l.companyName; };
    p.getVehicleName = [](const LeadListLeads& l) {
        return l.vehicleList && !l.vehicleList->isEmpty() ? l.vehicleList->first().vehicleName : std::nullopt;
    };
    p.getVehicleInfo = leadVehicle;
    p.getVehicleCount = [](const LeadListLeads& l) { return l.vehicleList ? std::optional<qint64>(l.vehicleList->size()) : std::nullopt; };
    p.getStatus = [](const LeadListLeads& l) { return l.status; };
    p.getTimeAgo = [](const LeadListLeads& l) { return l.timeAgo; };
    p.onStatusUpdate = [](QString id, QString status) { return updateLeadStatus(std::move(id), std::move(status)); };
    p.showRemark = true;
    p.index = index;
    return p;
}

} // namespace

bool addInquiryCards(QVBoxLayout* layout, QWidget* page)
{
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
    auto shown = std::make_shared<QList<LeadListLeads>>();
    auto* home = GarageEmpHomeController::findOrCreate();
    const QPointer<GarageEmpHomeController> holder(home);
    bx::obx(body, [holder, body, column, shown] {
        const QList<LeadListLeads> leads = holder ? holder->leadList() : QList<LeadListLeads>();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // The cards of leads still listed stay (their open threads with them); others go.
        QList<LeadCard*> cards = body->findChildren<LeadCard*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < leads.size(); ++i) {
            if (i < cards.size()) {
                cards[i]->setItem(leads[i]);
            } else {
                auto* card = new LeadCard(leadProps(leads[i], i), body);
                column->insertWidget(column->count() - 1, card);
            }
        }
        for (int i = int(leads.size()); i < cards.size(); ++i) {
            cards[i]->hide();
            cards[i]->deleteLater();
        }
        *shown = leads;
    });
    layout->addWidget(scroll, 1);
    return true;
}
