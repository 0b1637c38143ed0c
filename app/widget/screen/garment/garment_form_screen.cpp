#include "app/widget/screen/garment/garment_form_screen.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/screen/garment/controllers/garment_form_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A dropdown over one lookup list; the choice is kept in `chosen`.
template<typename Entity>
BorderTextField* choiceField(const QString& name, const QString& label, const QString& hint, QPointer<CustomListController> lists,
                             bx::Rx<QList<Entity>> CustomListController::*list, QPointer<GarmentFormController> form,
                             bx::Rx<std::optional<Entity>> GarmentFormController::*chosen, QWidget* parent)
{
    auto* field = new BorderTextField({.label = label, .hint = hint, .items = std::vector<DropdownItem>{}}, parent);
    field->setObjectName(name);
    field->updateProps([=](BorderTextField::Props& p) {
        p.onItemSelected = [=](const QVariant& index) {
            if (!lists || !form || bx::isGone(form.data()))
                return;
            const QList<Entity>& rows = ((*lists).*list).peek();
            const int i = index.toInt();
            if (i >= 0 && i < rows.size())
                ((*form).*chosen).set(rows[i]);
        };
    });
    bx::obx(field, [=] {
        if (!lists || !form || bx::isGone(form.data()))
            return;
        const QList<Entity> rows = ((*lists).*list)();
        const std::optional<Entity> current = ((*form).*chosen)();
        bx::detail::RxTrackingScope untracked(nullptr);
        std::vector<DropdownItem> items;
        QVariant selected;
        for (int i = 0; i < rows.size(); ++i) {
            items.push_back({i, rows[i].name.value_or(QString())});
            if (current && !selected.isValid() && rows[i].id == current->id)
                selected = i;
        }
        field->updateProps([&](BorderTextField::Props& p) {
            p.items = std::move(items);
            p.selectedValue = selected;
        });
    });
    return field;
}

} // namespace

GarmentFormScreen::GarmentFormScreen(GarmentFormController* controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("garmentFormScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QPointer<GarmentFormScreen> self(this);
    const bool editing = controller && controller->isEditMode.peek();
    layout->addWidget(customAppBar(this, editing ? QStringLiteral("Edit Garment") : QStringLiteral("Add Garment"),
                                   {.forceShowOnWeb = true, .onBackPressed = [self] {
                                        if (!self)
                                            return;
                                        if (self->onClose)
                                            self->onClose();
                                        else if (bx::Navigator* navigator = bx::Navigator::of(self))
                                            navigator->back();
                                    }}));
    if (!controller)
        return;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);

    auto* name = new BorderTextField({.controller = controller->nameController, .label = QStringLiteral("Garment Name"),
                                      .hint = QStringLiteral("Enter garment name")},
                                     body);
    name->setObjectName(QStringLiteral("garmentFormName"));
    column->addWidget(name);
    auto* price = new BorderTextField({.controller = controller->priceController, .label = QStringLiteral("Price"),
                                       .hint = QStringLiteral("Enter price"), .keyboardType = TextInputType::Number},
                                      body);
    price->setObjectName(QStringLiteral("garmentFormPrice"));
    column->addWidget(price);
    auto* quantity = new BorderTextField({.controller = controller->quantityController, .label = QStringLiteral("Quantity"),
                                          .hint = QStringLiteral("Enter quantity"),
                                          .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                          .keyboardType = TextInputType::Number},
                                         body);
    quantity->setObjectName(QStringLiteral("garmentFormQuantity"));
    column->addWidget(quantity);

    const QPointer<CustomListController> lists = controller->customListController;
    const QPointer<GarmentFormController> form(controller);
    column->addWidget(choiceField<CommonDropdownEntity>(QStringLiteral("garmentFormServiceType"), QStringLiteral("Service Type"),
                                                        QStringLiteral("Select service type"), lists, &CustomListController::serviceTypeList, form,
                                                        &GarmentFormController::selectedServiceType, body));
    column->addWidget(choiceField<CommonDropdownEntity>(QStringLiteral("garmentFormFabricType"), QStringLiteral("Fabric Type"),
                                                        QStringLiteral("Select fabric type"), lists, &CustomListController::fabricTypeList, form,
                                                        &GarmentFormController::selectedFabricType, body));
    column->addWidget(choiceField<ColorListEntity>(QStringLiteral("garmentFormColor"), QStringLiteral("Color"), QStringLiteral("Select color"), lists,
                                                   &CustomListController::colorList, form, &GarmentFormController::selectedColor, body));

    auto* photo = new QLabel(body);
    photo->setObjectName(QStringLiteral("garmentFormImageUrl"));
    photo->setWordWrap(true);
    textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(photo);
    bx::obx(photo, [photo, form] {
        if (!form || bx::isGone(form.data()))
            return;
        const QString url = form->imageUrl();
        photo->setText(url.isEmpty() ? QStringLiteral("No photo") : QStringLiteral("Photo: ") + url);
    });
    column->addWidget(photo);
    column->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}
