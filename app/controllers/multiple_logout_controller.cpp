#include "app/controllers/multiple_logout_controller.h"

MultipleLogoutController::MultipleLogoutController(QObject* parent) : QObject(parent) {}
