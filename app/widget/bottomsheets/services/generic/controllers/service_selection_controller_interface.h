#pragma once
// What a caller that does not know the picker's class may use of it: the commission forms
// drive the picker, or a controller that wraps one and forwards, through this. The picker's
// observables and per-item maps are fields of the picker, reached through
// serviceSelectionController(); a C++ class cannot hold a field and an accessor under one name.

#include "app/models/entity/master_list_entities.h"

#include <QCoro/QCoroFwd>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class GenericServiceSelectionController;
class TextEditingController;
struct CatalogueQuery;

namespace bx {
template <typename T>
class Rx;
}

class ServiceSelectionControllerInterface {
public:
    // An instance registered under this interface belongs to the signed-in user: the session
    // clean-up removes it. Each class that implements it states its own scope.
    static constexpr bool kSessionScoped = true;

    // The registry deletes an entry under this interface through it, and runs its lifecycle
    // calls through it.
    virtual ~ServiceSelectionControllerInterface() = default;
    virtual void onInit() {}
    virtual void onClose() {}

    // The picker that answers: itself, or the one a wrapper forwards to.
    virtual GenericServiceSelectionController& serviceSelectionController() = 0;

    virtual QCoro::Task<void> fetchServiceList(CatalogueQuery query) = 0;
    virtual QCoro::Task<void> fetchSpareproductList(CatalogueQuery query) = 0;
    virtual void resetSearchState() = 0;

    virtual TextEditingController* getPriceController(qint64 serviceId, const QString& initialText) = 0;
    virtual TextEditingController* getvehicleproductsPriceController(qint64 partId, const QString& initialText) = 0;
    virtual std::shared_ptr<bx::Rx<double>> getVehicleProductQuantityController(qint64 partId, double initialQuantity) = 0;
    virtual void handlePriceFocusLost(qint64 serviceId) = 0;
    virtual void handlevehicleproductsPriceFocusLost(qint64 partId) = 0;
    virtual void handleVehicleProductQuantityFocusLost(qint64 partId) = 0;

    virtual TextEditingController* getCommissionController(qint64 serviceId, const QString& initialText) = 0;
    virtual TextEditingController* getVehicleProductCommissionController(qint64 partId, const QString& initialText) = 0;
    virtual void handleCommissionFocusLost(qint64 serviceId) = 0;
    virtual void handleVehicleProductCommissionFocusLost(qint64 partId) = 0;
    virtual void clearCommissionControllers() = 0;

    virtual TextEditingController* getServiceGstTaxController(qint64 serviceId, const QString& initialText) = 0;
    virtual TextEditingController* getProductGstTaxController(qint64 partId, const QString& initialText) = 0;
    virtual TextEditingController* getServiceHsnController(qint64 serviceId, const QString& initialText,
                                                           std::optional<QString> description) = 0;
    virtual TextEditingController* getProductHsnController(qint64 partId, const QString& initialText,
                                                           std::optional<QString> description) = 0;
    virtual void onHsnCodeChanged(const QString& text, bool isService) = 0;
    virtual void onHsnCodeSuggestionTap(const HsnCodeData& suggestion, qint64 itemId, bool isService) = 0;

    virtual bool isServiceInAMC(qint64 serviceId) const = 0;
};
