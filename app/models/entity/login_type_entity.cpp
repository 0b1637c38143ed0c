#include "app/models/entity/login_type_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(LoginTypeEntity,
    field("login_type", &Self::loginType, text),
    field("switch_to_customer_btn_display", &Self::switchToCustomerBtnDisplay, text),
    field("previous_type", &Self::previousType, text),
    field("status", &Self::status, textTolerantInteger),
    field("message", &Self::message, text))
