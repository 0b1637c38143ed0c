/*
 * Stands in for the real form pages: it records each opening, lets a test act while the catalogue
 * form is open, and returns the preset result at once.
 */
#include "tests/item_picker/item_picker_test_support.h"

#include "app/widget/screen/amc/controllers/amc_controller.h"
#include "app/widget/screen/productservice/controllers/generic_product_service_controller.h"

namespace item_picker_test {

QCoro::Task<QVariant> FakeFormPages::openProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args)
{
    // The name is copied now, since whileOpen may change it.
    productForms.push_back({controller, std::move(args), controller->nameController->text()});
    if (whileOpen)
        co_await whileOpen(&productForms.back());
    co_return result;
}

QCoro::Task<QVariant> FakeFormPages::openAmcForm(AmcController* controller)
{
    ++amcForms;
    amcNameAtOpen = controller->planNameController->text();
    co_return result;
}

} // namespace item_picker_test
