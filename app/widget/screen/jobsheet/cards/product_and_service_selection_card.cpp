/*
 * Lets the user pick a service and then a product for a job sheet, or type a product into a form.
 * The values live in the controller: the handlers write to it, and reactive bindings read them
 * back and refresh the fields, the candidate rows and the borders. Candidates come from the chosen
 * customer's products plus the loaded and the selected product, joined without duplicates. The
 * flag isAddNewProduct opens the form for both adding and editing; what differs is whether a
 * product is still selected. The bindings are set up once in the constructor, after the widgets
 * they use.
 */
#include "app/widget/screen/jobsheet/cards/product_and_service_selection_card.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/utils/helper/core_business_flow_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/cards/jobsheet_card_row.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/user/controllers/user_jobsheet_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/worker.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using jobsheet_cards::present;

using NameField = ModernSuggestionField<ProductItem>;
using CompanyField = ModernSuggestionField<ProductBrand>;

} // namespace

// Puts the product at the front unless its id is already listed. A missing product, or one with a
// null, zero or negative id, is ignored. An existing entry keeps its place and its data, even if
// the product passed in has a newer name.
void ProductAndServiceSelectionCard::insertIfNotExists(QList<CustomerListDataProductList>& list, const std::optional<DashboardShopProductListItems>& p)
{
    if (!p || !p->id || *p->id <= 0)
        return;
    for (const CustomerListDataProductList& entry : list) {
        if (entry.productId == p->id)
            return;
    }
    // The manufacturer is preferred for the brand, and brandName steps in when the manufacturer
    // has no text to show.
    list.prepend({.productId = p->id,
                  .name = p->name,
                  .brandManufacturer = present(p->brandManufacturer).isEmpty() ? p->brandName : p->brandManufacturer,
                  .prodDes = p->description});
}

// Builds the list the rows are made from: the customer's products in their own order, with the
// loaded and selected products ahead of them when not yet listed. With customer products 4 and 5,
// loaded 8 and selected 9, the result is 9, 8, 4, 5; with selected 5 it is 8, 4, 5.
QList<CustomerListDataProductList> ProductAndServiceSelectionCard::candidates(const std::optional<CustomerListData>& customer,
                                                                              const std::optional<DashboardShopProductListItems>& loaded,
                                                                              const std::optional<DashboardShopProductListItems>& selected)
{
    QList<CustomerListDataProductList> list;
    if (customer && customer->productList) {
        // A listed product needs a positive id to be picked and matched.
        for (const CustomerListDataProductList& entry : *customer->productList) {
            if (entry.productId && *entry.productId > 0)
                list << entry;
        }
    }
    // The order matters: each insert goes to the front, so the selected product, inserted last,
    // ends up above the loaded one.
    insertIfNotExists(list, loaded);
    insertIfNotExists(list, selected);
    return list;
}

ProductAndServiceSelectionCard::ProductAndServiceSelectionCard(GenericJobsheetController* controller, QWidget* parent)
    : QWidget(parent), m_c(controller)
{
    setObjectName(QStringLiteral("productAndServiceSelectionCard"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a controller the card stays an empty body: no fields are built and nothing is bound,
    // so later code may rely on the widgets only when m_c is set.
    if (!m_c)
        return;
    GenericJobsheetController* c = m_c;

    // ---- Service Selection ----
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Service Selection")));
    m_service = new BorderTextField({.label = QStringLiteral("Service"), .hint = QStringLiteral("Select a service"), .items = std::vector<DropdownItem>{}});
    m_service->setObjectName(QStringLiteral("coreServiceField"));
    // The handler is installed once here; the binding below changes only items, selection and
    // flags, and so leaves it in place.
    m_service->updateProps([this](BorderTextField::Props& p) {
        p.onItemSelected = [this](const QVariant& value) {
            if (!m_c)
                return;
            const QList<SubCategoryServiceListData> options = m_c->coreServices.peek();
            // The dropdown value is the index into coreServices, not a service id. An invalid
            // value becomes -1 and, like an index past the end of the current list, is passed on
            // as no service.
            const int index = value.isValid() ? value.toInt() : -1;
            onServiceChosen(index >= 0 && index < options.size() ? std::optional(options[index]) : std::nullopt);
        };
    });
    // Runs again when the services, the chosen one or either flag changes, and hands the field a
    // fresh set of items.
    bx::obx(m_service, [this, c] {
        const QList<SubCategoryServiceListData> options = c->coreServices();
        const auto chosen = c->selectedCoreService();
        const bool error = c->serviceSelectionError();
        const bool valid = c->serviceSelectionSuccess();
        std::vector<DropdownItem> items;
        QVariant selected;
        for (int i = 0; i < options.size(); ++i) {
            items.push_back({.id = i, .name = options[i].name.value_or(QString())});
            // Both id and name must match, so services that share an id but differ in name stay
            // distinct. If nothing matches, selected stays an invalid QVariant and the field shows
            // no choice. If several match, the last one wins.
            if (chosen && options[i].id == chosen->id && options[i].name == chosen->name)
                selected = i;
        }
        m_service->updateProps([&](BorderTextField::Props& p) {
            p.items = items;
            p.selectedValue = selected;
            p.isError = error;
            // An error outranks success: with both flags set the field shows only the error. The
            // other fields below follow the same rule.
            p.isValid = valid && !error;
        });
    });
    column->addWidget(FormUIHelper::buildRedesignCard({m_service}));
    column->addSpacing(16);

    // ---- Add Service Product ----
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Add Service Product")));
    m_box = new JobsheetResultBox(kListCap, kScrollFrom, m_body);
    m_box->setObjectName(QStringLiteral("productCandidates"));
    column->addWidget(m_box);
    column->addSpacing(6);
    m_addNew = new JobsheetCardRow(QStringLiteral("Add New Product"), JobsheetCardRow::Kind::Action, [this] { onAddNewProduct(); }, m_body);
    m_addNew->setObjectName(QStringLiteral("addNewProduct"));
    column->addWidget(m_addNew);

    auto* back = new QPushButton(QStringLiteral("←  Back to Product"));
    back->setObjectName(QStringLiteral("backToProduct"));
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #3E3C98; font-weight: 600; text-align: left; padding: 4px 0; }"
                                       "QPushButton:focus { text-decoration: underline; }"));
    connect(back, &QPushButton::clicked, this, [this] { onBackToProduct(); });

    const std::vector<TextInputFormatter> capitalized{CapitalizingTextInputFormatter{}};
    // The callbacks hold the controller in a QPointer and test it on each call, because the field
    // could otherwise call into a controller that has been destroyed.
    auto* name = new NameField({.controller = &c->productNameController(),
                                .label = QStringLiteral("Service Product Name"),
                                .hint = QStringLiteral("Enter or select service product name"),
                                .itemText = [](const ProductItem& p) { return p ? p->name.value_or(QString()) : QString(); },
                                .onSearch = [c = QPointer(c)](const QString& text) { if (c) c->onProductNameChanged(text); },
                                .onSelected = [c = QPointer(c)](const ProductItem& p) { if (c && p) c->onProductNameSuggestionTap(*p); },
                                .onTap = [c = QPointer(c)] { if (c) c->onProductNameTap(); },
                                .formatters = capitalized,
                                .debounce = 0});
    name->setObjectName(QStringLiteral("productNameField"));
    // Copies the current props, changes only the state and suggestions, and sets them back, so the
    // callbacks and labels given above survive each refresh.
    bx::obx(name, [name, c] {
        auto p = name->props();
        p.isError = c->productNameError()();
        p.isValid = c->productNameSuccess()() && !p.isError;
        p.isLoading = c->isSearchingProductName();
        const ProductItems found = c->productSuggestions()();
        p.suggestions = std::vector<ProductItem>(found.begin(), found.end());
        name->setProps(std::move(p));
    });
    auto* company = new CompanyField({.controller = &c->productBrandController(),
                                      .label = QStringLiteral("Company Name"),
                                      .hint = QStringLiteral("Enter or select company name"),
                                      .itemText = [](const ProductBrand& b) { return present(b.brandManufacturer); },
                                      .onSearch = [c = QPointer(c)](const QString& text) { if (c) c->onProductBrandChanged(text); },
                                      .onSelected = [c = QPointer(c)](const ProductBrand& b) { if (c) c->onProductBrandSuggestionTap(b); },
                                      .onTap = [c = QPointer(c)] { if (c) c->onProductBrandTap(); },
                                      .formatters = capitalized,
                                      .debounce = 0});
    company->setObjectName(QStringLiteral("companyNameField"));
    // Same pattern as the name field, fed by the brand flags and brand suggestions.
    bx::obx(company, [company, c] {
        auto p = company->props();
        p.isError = c->productBrandError()();
        p.isValid = c->productBrandSuccess()() && !p.isError;
        p.isLoading = c->isSearchingBrandName();
        const QList<ProductBrand> found = c->brandSuggestions();
        p.suggestions = std::vector<ProductBrand>(found.begin(), found.end());
        company->setProps(std::move(p));
    });
    auto* model = new BorderTextField({.controller = c->skuProductServiceCodeBarcodeController,
                                       .label = QStringLiteral("Model No"),
                                       .hint = QStringLiteral("Enter model no"),
                                       .onChanged = [c = QPointer(c)](const QString& text) { if (c) c->onSkuProductServiceCodeBarcodeChanged(text); }});
    model->setObjectName(QStringLiteral("modelNoField"));
    // Only the two flags are pushed; the text itself stays with the shared controller.
    bx::obx(model, [model, c] {
        const bool error = c->skuProductServiceCodeBarcodeError();
        const bool valid = c->skuProductServiceCodeBarcodeSuccess();
        model->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid && !error;
        });
    });
    auto* description = new BorderTextField({.controller = c->productDescriptionController,
                                             .label = QStringLiteral("Description of Product / Service"),
                                             .hint = QStringLiteral("Enter description of product / service"),
                                             .onChanged =
                                                 [c = QPointer(c)](const QString& text) {
                                                     if (!c)
                                                         return;
                                                     // Typing removes any error, and text of at least one
                                                     // character, even a space, counts as success.
                                                     // Emptying the field leaves it neutral, with neither
                                                     // flag set.
                                                     c->productDescriptionSuccess.set(!text.isEmpty());
                                                     c->productDescriptionError.set(false);
                                                 },
                                             .maxLines = 3});
    description->setObjectName(QStringLiteral("productDescriptionField"));
    bx::obx(description, [description, c] {
        const bool error = c->productDescriptionError();
        const bool valid = c->productDescriptionSuccess();
        description->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = valid && !error;
        });
    });
    auto* pair = new QWidget;
    // The arrangement is chosen once, when the card is built: side by side on a desktop-wide web
    // layout, stacked otherwise. The casts give both branches of the conditional the common type
    // it needs.
    QBoxLayout* pairLayout = ResponsiveHelper::isWebDesktop(this) ? static_cast<QBoxLayout*>(new QHBoxLayout(pair))
                                                                  : static_cast<QBoxLayout*>(new QVBoxLayout(pair));
    pairLayout->setContentsMargins(0, 0, 0, 0);
    pairLayout->setSpacing(ResponsiveHelper::isWebDesktop(this) ? 16 : 4);
    pairLayout->addWidget(company);
    pairLayout->addWidget(model);
    m_form = FormUIHelper::buildRedesignCard({back, name, pair, description});
    m_form->setObjectName(QStringLiteral("productForm"));
    column->addWidget(m_form);

    // The business is read ahead of the branch, so this binding depends on it even where the
    // short-circuited condition below would not reach it.
    bx::obx(this, [this, c] {
        // The block belongs to product-flow shops only.
        const QString business = c->coreBusiness();
        // A user job sheet controller answers the question itself; for other controllers the shop
        // user check and the business flow must both agree.
        if (auto* customer = qobject_cast<UserJobSheetController*>(c))
            setVisible(customer->isCoreBusinessProductFlow());
        else
            setVisible(c->isShopUserSync() && CoreBusinessFlowHelper::isProductFlow(business));
    });
    // Kept apart from the visibility binding, so a change of product or form state rebuilds only
    // the section. It comes after m_box, m_addNew and m_form are created, since the method uses
    // all three.
    bx::obx(m_body, [this] { _showProductSection(); });
}

// Redraws the candidate rows, the add button and the form from the controller's state. The rows
// are built anew on each run, so they carry no state of their own between runs.
void ProductAndServiceSelectionCard::_showProductSection()
{
    if (!m_c)
        return;
    GenericJobsheetController* c = m_c;
    // The reactive values are all read up front, before any branch, so the binding keeps depending
    // on each of them even when the list is empty.
    const auto selected = c->selectedProduct()();
    const QList<CustomerListDataProductList> list = candidates(c->selectedCustomer(), c->loadedProduct(), selected);
    const bool nameError = c->productNameError()();
    const bool formOpen = c->isAddNewProduct();
    m_box->setVisible(!list.isEmpty());
    if (!list.isEmpty()) {
        QList<QWidget*> rows;
        for (const CustomerListDataProductList& entry : list) {
            // The id is tested first, so a selected product without an id marks no row.
            const bool marked = selected && selected->id && entry.productId == selected->id;
            const QString name = present(entry.name);
            auto* row = new JobsheetResultRow({.title = (marked ? QStringLiteral("◉  ") : QStringLiteral("○  "))
                                                        + (name.isEmpty() ? QStringLiteral("Unknown Product") : name),
                                               .subtitle = present(entry.brandManufacturer),
                                               .marked = marked},
                                              [this, entry] { onRowTapped(entry); });
            row->setObjectName(QStringLiteral("productCandidate"));
            // Only the selected row gets an edit button, because onEditProduct takes no product
            // and works on the current selection.
            if (marked) {
                auto* edit = new QPushButton(QStringLiteral("✎"));
                edit->setObjectName(QStringLiteral("editProduct"));
                edit->setToolTip(QStringLiteral("Edit"));
                edit->setAccessibleName(QStringLiteral("Edit"));
                edit->setCursor(Qt::PointingHandCursor);
                edit->setFixedSize(28, 28);
                edit->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #1E88E5; font-size: 15px; }"
                                                   "QPushButton:focus { border: 1px solid #3E3C98; border-radius: 14px; }"));
                connect(edit, &QPushButton::clicked, this, [this] { onEditProduct(); });
                row->addTrailingWidget(edit);
            }
            rows << row;
        }
        m_box->setRows(rows);
        // A selected product gives a thick green border whatever the name error says. Without one,
        // the border is red on a name error and grey otherwise.
        if (selected)
            m_box->setBorder(QStringLiteral("#43A047"), 1.5);
        else
            m_box->setBorder(nameError ? QStringLiteral("#E53935") : QStringLiteral("#E0E0E0"), 1);
    }
    m_addNew->setVisible(!formOpen);
    // With candidates present the box carries the error colour, so the button turns red only when
    // there is no list to show it.
    const bool redBorder = list.isEmpty() && nameError;
    // Swaps the colour inside the button's existing style sheet and leaves the rest alone. Both
    // replacements again fit the pattern, so the next run can find and change them; a style
    // without a border written as "border: 1px solid #" and six hex digits would stay unchanged.
    m_addNew->setStyleSheet(m_addNew->styleSheet().replace(QRegularExpression(QStringLiteral("border: 1px solid #[0-9A-Fa-f]{6}")),
                                                           redBorder ? QStringLiteral("border: 1px solid #E53935") : QStringLiteral("border: 1px solid #43A047")));
    m_form->setVisible(formOpen);
}

// Stores the choice, where no value means the service was cleared, and then brings the dependent
// flags and suggestions in line.
void ProductAndServiceSelectionCard::onServiceChosen(const std::optional<SubCategoryServiceListData>& service)
{
    if (!m_c)
        return;
    m_c->selectedCoreService.set(service);
    const GenericServiceSelectionController* picker = m_c->serviceSelectionController;
    // The flags turn to success only if the picker already holds a complaint, a service or a
    // vehicle product. With all three lists empty they stay as they were, whatever was chosen in
    // the dropdown.
    if (!picker->selectedComplaints.peek().isEmpty() || !picker->selectedServices.peek().isEmpty() || !picker->selectedVehicleProducts.peek().isEmpty()) {
        m_c->serviceSelectionError.set(false);
        m_c->serviceSelectionSuccess.set(true);
    }
    // Both suggestion lists depend on the service.
    if (!service) {
        // Clearing the service empties both lists at once, so no suggestions of the former service
        // remain on offer. Choosing another service does not empty them here.
        m_c->productSuggestions().set({});
        m_c->brandSuggestions.set({});
    }
}

// Works as a toggle: tapping the selected row deselects it and resets the form, tapping another
// row selects that one. With product 5 selected, a tap on 5 leaves nothing selected, while a tap
// on 8 moves the selection to 8.
void ProductAndServiceSelectionCard::onRowTapped(const CustomerListDataProductList& row)
{
    if (!m_c)
        return;
    GenericJobsheetController* c = m_c;
    const auto selected = c->selectedProduct().peek();
    if (selected && selected->id && row.productId == selected->id) {
        c->selectedProduct().set(std::nullopt);
        c->isAddNewProduct.set(false);
        // The four text controllers are emptied together, so the details of the deselected product
        // do not show up the next time the form opens.
        for (TextEditingController* t : {&c->productNameController(), &c->productBrandController(), c->skuProductServiceCodeBarcodeController,
                                         c->productDescriptionController})
            t->clear();
        // Error and success are both lowered for each of the four fields, which leaves them
        // neutral rather than marked as missing.
        for (bx::Rx<bool>* flag : {&c->productNameError(), &c->productNameSuccess(), &c->productBrandError(), &c->productBrandSuccess(),
                                   &c->skuProductServiceCodeBarcodeError, &c->skuProductServiceCodeBarcodeSuccess, &c->productDescriptionError,
                                   &c->productDescriptionSuccess})
            flag->set(false);
        return;
    }
    // The fields are filled although the form is closed, because onEditProduct only opens it and
    // relies on the name and company already being there.
    c->productNameController().setText(row.name.value_or(QString()));
    c->productBrandController().setText(row.brandManufacturer.value_or(QString()));
    // The product is rebuilt from the row, so only id, name, manufacturer and description are set;
    // its other fields keep their defaults.
    DashboardShopProductListItems product;
    product.id = row.productId;
    product.name = row.name;
    product.brandManufacturer = row.brandManufacturer;
    product.description = row.prodDes;
    c->selectedProduct().set(product);
    // Picking a row closes an open form, so the selection and a half-typed new product do not
    // compete.
    c->isAddNewProduct.set(false);
    c->productNameError().set(false);
    c->productNameSuccess().set(true);
}

// Checks the right to add or to edit and, on refusal, shows the message itself, so callers only
// need to return.
bool ProductAndServiceSelectionCard::_allowed(bool add)
{
    // Asked also before a rights controller is registered: an employee is then denied.
    const QString right = add ? QStringLiteral("ADD PRODUCT") : QStringLiteral("EDIT PRODUCT");
    if (EmployeePermissionController::registeredAllows(right))
        return true;
    ModernToast::showError(EmployeePermissionController::deniedMessage(add ? QStringLiteral("add items") : QStringLiteral("edit items")), this,
                           {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
    return false;
}

void ProductAndServiceSelectionCard::onEditProduct()
{
    // The controller is tested first, so a card without one shows no refusal message.
    if (!m_c || !_allowed(false))
        return;
    // The same flag opens the form for adding; here selectedProduct is left in place, so the form
    // edits the chosen product.
    m_c->isAddNewProduct.set(true);
}

// Opens an empty form for a product that is not in the list. The permission check comes before any
// change, so a refused user keeps the current selection and typed text.
void ProductAndServiceSelectionCard::onAddNewProduct()
{
    if (!m_c || !_allowed(true))
        return;
    GenericJobsheetController* c = m_c;
    c->productNameController().clear();
    c->productBrandController().clear();
    // Dropping the selection is what tells adding from editing, since both raise isAddNewProduct.
    // It also removes the mark and the edit button from the rows.
    c->selectedProduct().set(std::nullopt);
    c->isAddNewProduct.set(true);
    // Name and company start in error, with success lowered to match, so both show as still to be
    // filled in before anything is typed. Model and description keep their state.
    c->productNameError().set(true);
    c->productBrandError().set(true);
    c->productNameSuccess().set(false);
    c->productBrandSuccess().set(false);
}

// Closes the form without undoing anything else: the typed texts and the selected product stay.
// After an edit the product is thus still marked; after "Add New Product" there is still no
// selection, unless one was made in the form.
void ProductAndServiceSelectionCard::onBackToProduct()
{
    if (!m_c)
        return;
    m_c->isAddNewProduct.set(false);
    // Lowering the errors stops the candidate box, or the add button when the list is empty, from
    // staying red after the form is left.
    m_c->productNameError().set(false);
    m_c->productBrandError().set(false);
}
