#include "app/models/entity/jobcard_image_delete_entity.h"

#include "app/models/json/record_schema.h"
#include "app/models/json/success_flag.h"

BX_RECORD(JobcardImageDeleteEntity,
    field("status", &Self::status, any),
    field("success", &Self::success, any),
    field("message", &Self::message, text),
    field("msg", &Self::msg, text))

bool JobcardImageDeleteEntity::succeeded() const
{
    using bx::json::SuccessRule;
    return bx::json::isSuccess(status.json(), SuccessRule::NumberOne) || bx::json::isSuccess(success.json(), SuccessRule::NumberOne);
}

QString JobcardImageDeleteEntity::text() const
{
    if (message && !message->isEmpty())
        return *message;
    return msg.value_or(QString());
}
