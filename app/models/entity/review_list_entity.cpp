#include "app/models/entity/review_list_entity.h"

#include "app/models/json/record_schema.h"

BX_RECORD(ReviewListReviewReplyList,
    field("id", &Self::id, integer),
    field("garage_name", &Self::garageName, text),
    field("message", &Self::message, text),
    field("created_at", &Self::createdAt, text),
    field("time_ago", &Self::timeAgo, text))

BX_RECORD(ReviewListReview,
    field("id", &Self::id, integer),
    field("profile_id", &Self::profileId, integer),
    field("message", &Self::message, text),
    field("rating", &Self::rating, integer),
    field("user_name", &Self::userName, text),
    field("time_ago", &Self::timeAgo, text),
    field("created_date", &Self::createdDate, text),
    field("replay_add_by_check", &Self::replayAddByCheck, text),
    field("reply_list", &Self::replyList, nestedList))

BX_RECORD(ReviewListEntity,
    field("status", &Self::status, integer),
    field("message", &Self::message, text),
    field("review", &Self::review, nestedList),
    field("total_page", &Self::totalPage, integer))
