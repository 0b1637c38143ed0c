#include "app/models/entity/step_counter_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(StepCounterEntity,
    field("status", &Self::status, integer),
    field("registration_step", &Self::registrationStep, text),
    field("message", &Self::message, text))
