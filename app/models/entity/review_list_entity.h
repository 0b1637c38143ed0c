#pragma once
// Reply of `garage_shop_review_list`: customer reviews of a business with its replies.

#include "app/models/json/record.h"

// One of the business's replies.
struct ReviewListReviewReplyList {
    std::optional<qint64> id;
    std::optional<QString> garageName;
    std::optional<QString> message;
    std::optional<QString> createdAt;
    std::optional<QString> timeAgo;

    static ReviewListReviewReplyList fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One review; `replay_add_by_check` is "1" once the business has replied.
struct ReviewListReview {
    std::optional<qint64> id;
    std::optional<qint64> profileId;
    std::optional<QString> message;
    std::optional<qint64> rating;
    std::optional<QString> userName;
    std::optional<QString> timeAgo;
    std::optional<QString> createdDate;
    std::optional<QString> replayAddByCheck;
    std::optional<QList<ReviewListReviewReplyList>> replyList;

    static ReviewListReview fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct ReviewListEntity {
    std::optional<qint64> status;
    std::optional<QString> message;
    std::optional<QList<ReviewListReview>> review;
    std::optional<qint64> totalPage;

    static ReviewListEntity fromJson(const simdjson::dom::element& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
