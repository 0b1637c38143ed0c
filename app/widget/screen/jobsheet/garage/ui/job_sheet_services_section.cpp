/*
 * Builds the services block of a job sheet by wrapping one ServicesPartsCard in a plain box; the
 * options decide which parts appear and whether the fields count as locked.
 */
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include <QVBoxLayout>

namespace jobsheet_parts {

QWidget* makeServicesSection(GenericJobsheetController* engine, QWidget* parent, const ServicesSectionOptions& options)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("servicesSection"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Copied out of options because the lambda below outlives this call, while options is only a
    // reference. When it is true the lambda answers at once and never asks the controller;
    // otherwise shouldDisableFields decides each time the binding is evaluated.
    const bool locked = options.readOnly;
    column->addWidget(new ServicesPartsCard({.controller = engine,
                                             .formatAmount = &GenericJobsheetForm::_formatCurrency,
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
