#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/state/async.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString money(double value) { return QString::number(value, 'f', 2); }

} // namespace

namespace jobsheet_parts {

QWidget* makeServicesSection(GenericJobsheetController* engine, QWidget* parent, const ServicesSectionOptions& options)
{
    const bool complaintsOnly = options.complaintsOnly;
    const bool readOnly = options.readOnly || options.viewOnly;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("servicesSection"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* picked = new QLabel(box);
    picked->setObjectName(QStringLiteral("pickedItems"));
    picked->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 14).applyTo(picked);
    column->addWidget(picked);
    const QPointer<GenericJobsheetController> c(engine);
    bx::obx(picked, [picked, c, complaintsOnly] {
        if (!c)
            return;
        GenericServiceSelectionController* p = c->serviceSelectionController;
        QStringList names;
        for (const auto& complaint : p->selectedComplaints())
            names << complaint.name.value_or(QString());
        if (!complaintsOnly) {
            for (const auto& s : p->selectedServices())
                names << s.name.value_or(QString()) + QStringLiteral("  ") + money(s.price.value_or(0));
            for (const auto& part : p->selectedVehicleProducts())
                names << part.name.value_or(QString()) + QStringLiteral("  ") + money(part.price.value_or(0));
        }
        picked->setText(names.isEmpty() ? QStringLiteral("No complaint, service or part picked yet") : names.join(QLatin1Char('\n')));
    });
    if (!readOnly) {
        auto* add = FormUIHelper::buildRedesignAddButton([c, box] {
            if (c && !c->shouldDisableFields().peek())
                openItemPicker(c, box);
        }, QStringLiteral("Add services & parts"));
        add->setObjectName(QStringLiteral("openItemPicker"));
        column->addWidget(add);
    }
    return box;
}

} // namespace jobsheet_parts
