#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString money(double value) { return QString::number(value, 'f', 2); }

QLabel* line(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    textStyleW500(AppColors::color(AppColors::blackText), 14).applyTo(label);
    return label;
}

// The picker as a plain dialog: the loaded services to tick, and "Done", which confirms.
QWidget* pickerDialog(GenericServiceSelectionController* picker, QWidget* context)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("itemPickerDialog"));
    box->setMinimumWidth(360);
    box->setStyleSheet(QStringLiteral("#itemPickerDialog { background: #FFFFFF; border-radius: 16px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(QStringLiteral("Services & parts"), box);
    textStyleW700(AppColors::color(AppColors::blackText), 17).applyTo(title);
    column->addWidget(title);
    auto* rows = new QWidget(box);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(rows, 1);
    const QPointer<GenericServiceSelectionController> p(picker);
    bx::obx(rows, [rows, rowsLayout, p] {
        if (!p)
            return;
        const auto services = p->serviceList();
        const auto picked = p->selectedServices();
        while (QLayoutItem* item = rowsLayout->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        for (const auto& row : services) {
            if (!row)
                continue;
            bool on = false;
            for (const auto& s : picked)
                on = on || s.id == row->id;
            const ServiceListVehicleService service = *row;
            auto* button = new JobsheetCardRow((on ? QStringLiteral("✓ ") : QString()) + service.name.value_or(QString()), JobsheetCardRow::Kind::Item,
                                               [p, service] {
                                                   if (p)
                                                       p->toggleServiceSelection(service);
                                               }, rows);
            button->setObjectName(QStringLiteral("pickerService"));
            rowsLayout->addWidget(button);
        }
        if (services.isEmpty())
            rowsLayout->addWidget(new QLabel(QStringLiteral("No Data Found"), rows));
    });
    auto* done = new NormalButton({.onPressed = [box, p, context] {
                                       if (p)
                                           bx::startDetached(p->save(context), QStringLiteral("confirm picked items"));
                                       AppDialogHelper::close(box, true);
                                   },
                                   .text = QStringLiteral("Done")},
                                  box);
    done->setObjectName(QStringLiteral("pickerDone"));
    column->addWidget(done);
    return box;
}

} // namespace

namespace jobsheet_parts {

QWidget* makeBillSummary(GenericJobsheetController* engine, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("billSummary"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QLabel* total = line(box, "billTotal");
    QLabel* paid = line(box, "billPaid");
    QLabel* due = line(box, "billDue");
    column->addWidget(total);
    column->addWidget(paid);
    column->addWidget(due);
    const QPointer<GenericJobsheetController> c(engine);
    bx::obx(box, [c, total, paid, due] {
        if (!c)
            return;
        const double final = c->finalTotalAmount()();
        const double dueNow = c->computedDynamicDueBeforeCurrentPayment();
        total->setText(QStringLiteral("Total: ") + money(final));
        paid->setText(QStringLiteral("Paid: ") + money(std::max(0.0, final - dueNow)));
        due->setText(QStringLiteral("Due: ") + money(dueNow));
    });
    return box;
}

void openItemPicker(GenericJobsheetController* engine, QWidget* parent)
{
    if (!engine)
        return;
    GenericServiceSelectionController* picker = engine->serviceSelectionController;
    picker->resetSearchState();
    bx::startDetached(picker->refreshAllData(true), QStringLiteral("picker lists"));
    bx::startDetached(AppDialogHelper::showDialog([picker, parent] { return pickerDialog(picker, parent); }, parent), QStringLiteral("item picker"));
}

QWidget* makeServicesSection(GenericJobsheetController* engine, QWidget* parent, bool complaintsOnly, bool readOnly)
{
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

QWidget* makeCustomerFields(GenericJobsheetController* engine, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("customerFields"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* phone = new BorderTextField({.controller = &engine->mobile(), .label = QStringLiteral("Mobile Number"), .hint = QStringLiteral("Enter mobile number"),
                                       .keyboardType = TextInputType::Phone}, box);
    phone->setObjectName(QStringLiteral("customerMobileField"));
    auto* name = new BorderTextField({.controller = &engine->ownerName(), .label = QStringLiteral("Customer Name"), .hint = QStringLiteral("Enter customer name")}, box);
    name->setObjectName(QStringLiteral("customerNameField"));
    auto* email = new BorderTextField({.controller = &engine->email(), .label = QStringLiteral("Email"), .hint = QStringLiteral("Enter email"),
                                       .keyboardType = TextInputType::Email}, box);
    email->setObjectName(QStringLiteral("customerEmailField"));
    const QPointer<GenericJobsheetController> c(engine);
    bx::obx(box, [c, phone, name] {
        if (!c)
            return;
        const bool phoneError = c->mobileError()(), phoneValid = c->mobileSuccess()();
        const bool nameError = c->ownerNameError()(), nameValid = c->ownerNameSuccess()();
        phone->updateProps([&](BorderTextField::Props& p) {
            p.isError = phoneError;
            p.isValid = phoneValid;
        });
        name->updateProps([&](BorderTextField::Props& p) {
            p.isError = nameError;
            p.isValid = nameValid;
        });
    });
    column->addWidget(phone);
    column->addWidget(name);
    column->addWidget(email);
    return box;
}

void collapseShopCustomerSections(GenericJobsheetController*)
{
    // The customer card of this page has no "Identity & Tax" or "Grade, Dates & Tags"
    // sections to close.
}

QCoro::Task<void> searchCustomerByPhone(GenericJobsheetController* engine, QString text)
{
    const QPointer<GenericJobsheetController> c(engine);
    if (!c)
        co_return;
    const QList<CustomerListData> found = co_await c->customListController->fetchCustomersList(text, 1, QStringLiteral("customer"));
    if (c)
        c->customerSearchResults.set(found);
}

} // namespace jobsheet_parts

ProductAndServiceSelectionCard::ProductAndServiceSelectionCard(GenericJobsheetController* controller, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productAndServiceSelectionCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* name = new BorderTextField({.controller = &controller->productNameController(), .label = QStringLiteral("Product Name"),
                                      .hint = QStringLiteral("Enter product name")}, this);
    name->setObjectName(QStringLiteral("productNameField"));
    auto* brand = new BorderTextField({.controller = controller->brandNameController, .label = QStringLiteral("Brand"), .hint = QStringLiteral("Enter brand")}, this);
    brand->setObjectName(QStringLiteral("productBrandField"));
    column->addWidget(name);
    column->addWidget(brand);
    // Shop businesses that are no garage flow choose a product; the others a vehicle.
    const QPointer<GenericJobsheetController> c(controller);
    bx::obx(this, [this, c] {
        setVisible(c && c->isShopUserSync() && !c->isCoreBusinessGarageFlow() && !c->coreBusiness().isEmpty());
    });
}
