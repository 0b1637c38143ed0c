#pragma once
// The controller behind the add form of an AMC plan, as far as the item picker uses it: the
// form's plan name with its check, the plan's price, and creating the plan.

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QObject>
#include <QString>

class TextEditingController;

class AmcController : public QObject {
    Q_OBJECT
public:
    explicit AmcController(QObject* parent = nullptr);
    ~AmcController() override;

    TextEditingController* const planNameController;
    TextEditingController* const priceController;
    bx::Rx<bool> planNameValid{false};
    bx::Rx<bool> planNameError{false};
    bx::Rx<bool> priceValid{false};
    bx::Rx<bool> priceError{false};
    bx::Rx<bool> isSubmitting{false};

    void clearForm();
    // The quantity field of a service of the plan, made with `initialQty` on first use.
    TextEditingController* getServiceQtyController(qint64 serviceId, int initialQty = 1);
    // The name of the first field that fails its check; empty when all pass.
    QString validateAllFields();
    // True once the server created the plan (success toast shown).
    QCoro::Task<bool> createPackage();

private:
    QMap<qint64, TextEditingController*> m_serviceQtyControllers;
};
