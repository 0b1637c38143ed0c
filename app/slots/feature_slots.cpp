#include "app/slots/feature_slots.h"

#include <QCoroTask>

#include <stdexcept>

// Not coroutines: the failure reaches the caller at the call, before anything is awaited.
QCoro::Task<void> BusinessHomeAccess::fetchStep() { throw std::runtime_error("the home has no registration step"); }

QCoro::Task<void> SalesmanHomeAccess::fetchStep() { throw std::runtime_error("the home has no registration step"); }
