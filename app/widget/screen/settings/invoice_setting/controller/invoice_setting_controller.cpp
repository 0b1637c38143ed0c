/*
 * Hands out the settings controller through the screen registry, so that callers share one set of
 * switch values.
 */
#include "app/widget/screen/settings/invoice_setting/controller/invoice_setting_controller.h"

#include "platform/state/registry.h"
#include "platform/state/bound.h"

InvoiceSettingController::InvoiceSettingController(QObject* parent) : QObject(parent) {}

InvoiceSettingController* InvoiceSettingController::findOrCreate()
{
    return bx::screenController<InvoiceSettingController>();
}
