#include "app/screens/garage/more/review/controller/garage_review_controller.h"

#include "app/api/server_call.h"
#include "app/utils/date_preset_helper.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoroTask>

namespace {

std::optional<QString> formatted(const std::optional<QDate>& date)
{
    return date ? std::optional<QString>(DatePresetHelper::formatDate(*date)) : std::nullopt;
}

void putGiven(nlohmann::ordered_json& body, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

} // namespace

GarageReviewController::GarageReviewController(QObject* parent) : QObject(parent), message(new TextEditingController(this)) {}

GarageReviewController::~GarageReviewController() = default;

void GarageReviewController::onInit() { bx::startDetached(_initializeData(), QStringLiteral("load reviews")); }

QCoro::Task<void> GarageReviewController::_initializeData() { co_await fetchUserReviewList(); }

QCoro::Task<void> GarageReviewController::fetchUserReviewList(std::optional<QString> search, std::optional<QString> startDate,
                                                             std::optional<QString> endDate)
{
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    putGiven(body, "search", search);
    putGiven(body, "start_date", startDate);
    putGiven(body, "end_date", endDate);
    const auto reply = co_await serverCall<ReviewListEntity>(
        this, {.endpoint = QStringLiteral("garage_shop_review_list"), .body = body, .latest = &m_listLoads, .loading = &m_loads});
    if (reply.threw()) {
        AppLogger::e(QStringLiteral("Error fetching Review List: ") + reply.errorText());
        co_return;
    }
    if (reply.hasRecord())
        reviews.set(reply->review.value_or(QList<ReviewListReview>()));
}

QCoro::Task<bool> GarageReviewController::_change(Change change, QString id, std::optional<QString> text)
{
    // Nothing names the review or reply to change.
    if (id.trimmed().isEmpty())
        co_return false;
    const auto press = m_changing.tryStart();
    if (!press)
        co_return false;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[change.idKey.toStdString()] = id.toStdString();
    if (text)
        body["message"] = text->trimmed().toStdString();
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = change.endpoint, .body = body, .loading = &m_loads});
    if (reply.ok()) {
        ModernToast::showSuccess(change.doneToast, nullptr);
        co_await fetchUserReviewList();
        AppLogger::d(change.doneLog);
        co_return true;
    }
    if (reply.threw()) {
        AppLogger::e(change.errorLog + reply.errorText());
        ModernToast::showError(change.errorToast, nullptr);
    } else {
        AppLogger::w(change.failedLog + QString::number(reply.statusCode()));
        ModernToast::showError(change.failedToast, nullptr);
    }
    co_return false;
}

QCoro::Task<bool> GarageReviewController::addReview(QString reviewId, QString text)
{
    const bool done = co_await _change({.endpoint = QStringLiteral("garage_shop_review_replay_add"),
                                        .idKey = QStringLiteral("review_id"),
                                        .doneToast = QStringLiteral("Reply added"),
                                        .doneLog = QStringLiteral("Review added"),
                                        .failedToast = QStringLiteral("Failed to add reply"),
                                        .failedLog = QStringLiteral("Failed to add review. Status: "),
                                        .errorToast = QStringLiteral("Error adding reply"),
                                        .errorLog = QStringLiteral("Error adding review: ")},
                                       reviewId, text);
    if (done)
        message->clear();
    co_return done;
}

QCoro::Task<bool> GarageReviewController::updateUserReview(QString replyId, QString text)
{
    const bool done = co_await _change({.endpoint = QStringLiteral("garage_shop_review_replay_update"),
                                        .idKey = QStringLiteral("replay_id"),
                                        .doneToast = QStringLiteral("Review updated"),
                                        .doneLog = QStringLiteral("User review updated"),
                                        .failedToast = QStringLiteral("Failed to update review"),
                                        .failedLog = QStringLiteral("Failed to update user review. Status: "),
                                        .errorToast = QStringLiteral("Error updating review"),
                                        .errorLog = QStringLiteral("Error updating user review: ")},
                                       replyId, text);
    if (done) {
        message->clear();
        resetEditMode();
    }
    co_return done;
}

QCoro::Task<bool> GarageReviewController::deleteReview(QString replyId)
{
    return _change({.endpoint = QStringLiteral("garage_shop_review_replay_delete"),
                    .idKey = QStringLiteral("replay_id"),
                    .doneToast = QStringLiteral("Review deleted"),
                    .doneLog = QStringLiteral("Review deleted"),
                    .failedToast = QStringLiteral("Failed to delete review"),
                    .failedLog = QStringLiteral("Failed to delete review. Status: "),
                    .errorToast = QStringLiteral("Error deleting review"),
                    .errorLog = QStringLiteral("Error deleting review: ")},
                   replyId, std::nullopt);
}

QCoro::Task<bool> GarageReviewController::deleteUserReview(QString reviewId)
{
    return _change({.endpoint = QStringLiteral("garage_shop_review_replay_delete"),
                    .idKey = QStringLiteral("review_id"),
                    .doneToast = QStringLiteral("Review deleted"),
                    .doneLog = QStringLiteral("User review deleted"),
                    .failedToast = QStringLiteral("Failed to delete review"),
                    .failedLog = QStringLiteral("Failed to delete user review. Status: "),
                    .errorToast = QStringLiteral("Error deleting review"),
                    .errorLog = QStringLiteral("Error deleting user review: ")},
                   reviewId, std::nullopt);
}

QCoro::Task<void> GarageReviewController::refreshUserReviewList()
{
    const QString search = searchText.peek();
    co_await fetchUserReviewList(search.isEmpty() ? std::nullopt : std::optional<QString>(search), formatted(rangeStart.peek()),
                                 formatted(rangeEnd.peek()));
}

QCoro::Task<void> GarageReviewController::_refreshDetached() { co_await refreshUserReviewList(); }

void GarageReviewController::updateSearch(const QString& text)
{
    searchText.set(text);
    bx::startDetached(fetchUserReviewList(text, formatted(rangeStart.peek()), formatted(rangeEnd.peek())), QStringLiteral("search reviews"));
}

void GarageReviewController::_applyRange(QDate start, QDate end, const QString& label)
{
    rangeStart.set(start);
    rangeEnd.set(end);
    presetLabel.set(label);
    bx::startDetached(_refreshDetached(), QStringLiteral("reload reviews"));
}

void GarageReviewController::setPresetToday()
{
    DatePresetHelper::setToday([this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}
void GarageReviewController::setPresetYesterday()
{
    DatePresetHelper::setYesterday([this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}
void GarageReviewController::setPresetLast7Days()
{
    DatePresetHelper::setLast7Days([this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}
void GarageReviewController::setPresetLast30Days()
{
    DatePresetHelper::setLast30Days([this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}
void GarageReviewController::setPresetThisMonth()
{
    DatePresetHelper::setThisMonth([this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}
void GarageReviewController::setPresetLastMonth()
{
    DatePresetHelper::setLastMonth([this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}
void GarageReviewController::setCustomRange(QDate start, QDate end)
{
    DatePresetHelper::setCustomRange(start, end, [this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}

bool GarageReviewController::setPreset(const QString& label)
{
    return DatePresetHelper::applyPreset(label, [this](QDate s, QDate e, const QString& l) { _applyRange(s, e, l); });
}

QCoro::Task<void> GarageReviewController::clearDateFilter()
{
    rangeStart.set(std::nullopt);
    rangeEnd.set(std::nullopt);
    presetLabel.set(QString());
    co_await refreshUserReviewList();
}

bool GarageReviewController::hasReplyAddedByCheck(const ReviewListReview& review) { return review.replayAddByCheck == QStringLiteral("1"); }

void GarageReviewController::resetEditMode()
{
    editingReplyId.set(QString());
    isEditMode.set(false);
    message->clear();
}

bool GarageReviewController::hasFilters() const
{
    return !searchText.value().isEmpty() || !presetLabel.value().isEmpty() || rangeStart.value().has_value();
}
