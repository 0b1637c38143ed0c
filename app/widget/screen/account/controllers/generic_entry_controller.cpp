#include "app/widget/screen/account/controllers/generic_entry_controller.h"

GenericEntryController::GenericEntryController(QString type, QObject* parent) : QObject(parent), type(std::move(type)) {}
