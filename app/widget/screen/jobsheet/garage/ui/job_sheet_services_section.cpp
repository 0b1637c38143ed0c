#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include "app/utils/round2.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/widgets/amc_subscription_card.h"
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/state/worker.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Whole numbers without decimals, else two decimals with one trailing zero dropped.
QString formatJobCardAmount(double value)
{
    if (std::isfinite(value) && value == std::floor(value))
        return QString::number(value, 'f', 0);
    QString text = QString::number(bx::round2(value), 'f', 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

} // namespace

namespace jobsheet_parts {

QWidget* makeServicesSection(GenericJobsheetController* engine, QWidget* parent, const ServicesSectionOptions& options)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("servicesSection"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // The vehicle's AMC subscriptions, while the picker knows any.
    auto* amc = new QWidget(box);
    amc->setObjectName(QStringLiteral("activeAmcSubscriptions"));
    auto* amcColumn = new QVBoxLayout(amc);
    amcColumn->setContentsMargins(0, 0, 0, 0);
    amcColumn->setSpacing(8);
    column->addWidget(amc);
    const QPointer<GenericJobsheetController> c(engine);
    bx::obx(amc, [amc, amcColumn, c] {
        if (!c)
            return;
        GenericServiceSelectionController* picker = c->serviceSelectionController;
        const QList<VehicleAmcSubscription> subscriptions = picker->availableAmcSubscriptions();
        bx::detail::RxTrackingScope untracked(nullptr);
        while (QLayoutItem* item = amcColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        amc->setVisible(!subscriptions.isEmpty());
        if (subscriptions.isEmpty())
            return;
        auto* heading = new QLabel(QStringLiteral("Active AMC subscriptions"), amc);
        heading->setObjectName(QStringLiteral("activeAmcHeading"));
        textStyleW700(AppColors::color(AppColors::grey900), 15).applyTo(heading);
        amcColumn->addWidget(heading);
        for (const VehicleAmcSubscription& subscription : subscriptions)
            amcColumn->addWidget(new AmcSubscriptionCard(subscription, picker, amc));
    });

    const bool locked = options.readOnly;
    column->addWidget(new ServicesPartsCard({.controller = engine,
                                             .formatAmount = formatJobCardAmount,
                                             .isDelivered = bx::Bound<bool>::of(engine, [locked](GenericJobsheetController* e) {
                                                 return locked || e->shouldDisableFields()();
                                             }),
                                             .showComplaints = true,
                                             .showServices = !options.complaintsOnly,
                                             .showSpareParts = !options.complaintsOnly,
                                             .viewOnly = options.viewOnly},
                                            box));
    return box;
}

} // namespace jobsheet_parts
