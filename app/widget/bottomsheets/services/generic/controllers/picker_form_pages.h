#pragma once
// The pages the item picker opens and awaits: the catalogue form and the AMC plan form. The
// picker pushes the real pages unless the slot holds another opener (tests fill it with one
// that closes at once with a chosen result).

#include "app/slots/feature_slots.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class AmcController;
class GenericProductServiceController;

struct ProductServiceFormArgs {
    std::optional<QString> productServiceId{}; // edit only
    bool isEdit = false;
    bool isService = false;
    // Edit only: fills the form for the item id; the page starts it once its lists are loaded.
    std::function<QCoro::Task<void>(QString)> onLoadForEdit{};
    // Inside a desktop panel: no page bar of its own.
    bool isEmbedded = false;
    // After a successful save, in place of closing the page.
    std::function<void()> onSaved{};
};

class PickerFormPages {
public:
    // The value the page closed with (true after a save).
    virtual QCoro::Task<QVariant> openProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args) = 0;
    virtual QCoro::Task<QVariant> openAmcForm(AmcController* controller) = 0;

protected:
    ~PickerFormPages() = default;
};

// The real pages, pushed on the root navigator.
QCoro::Task<QVariant> pushProductServiceForm(GenericProductServiceController* controller, ProductServiceFormArgs args);
QCoro::Task<QVariant> pushAmcForm(AmcController* controller);
