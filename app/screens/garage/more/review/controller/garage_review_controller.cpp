/*
 * Loads the list of reviews and sends the changes made to it. List loads go through `reviews`,
 * whose body callback reads the search and dates when a load builds its request. Adds, updates and
 * deletes all go through _change, which gets its endpoint, id key and texts from a Change. A
 * change that succeeds shows its toast, reloads without filters and only then returns true.
 * m_loads is shared by list loads and changes, so isLoading covers both, while m_changing keeps a
 * second change out until the first has ended.
 */
#include "app/screens/garage/more/review/controller/garage_review_controller.h"

#include "app/api/server_call.h"
#include "app/core/date_preset_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"

#include <QCoroTask>
#include <simdjson.h>

namespace {

// Leaves the key out for a missing or empty value, so an unset filter is absent from the request
// and not sent as "". With search "oil" and no dates the body is {"search":"oil"}; with nothing
// set it is {}.
void putGiven(nlohmann::ordered_json& body, const char* key, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        body[key] = value->toStdString();
}

} // namespace

// m_loads is declared after `reviews` and is not constructed yet at this point, so only its
// address may be taken here. The body callback ignores the page number and hasMore answers false,
// as one reply holds the whole list. A reply without a review list gives zero rows.
GarageReviewController::GarageReviewController(QObject* parent)
    : QObject(parent), message(new TextEditingController(this)),
      reviews(this, {.endpoint = [] { return QStringLiteral("garage_shop_review_list"); },
                     .body =
                         [this](const ListQuery<ReviewListReview>& q, int) {
                             nlohmann::ordered_json body = nlohmann::ordered_json::object();
                             // Read while the body is being built, so the flag has to be set
                             // before reload() is called and not after it.
                             if (!m_withoutFilters) {
                                 putGiven(body, "search", q.searchOrNone());
                                 putGiven(body, "start_date", q.startDateText());
                                 putGiven(body, "end_date", q.endDateText());
                             }
                             return body;
                         },
                     .rows = [](const simdjson::dom::element& reply) { return ReviewListEntity::fromJson(reply).review.value_or(QList<ReviewListReview>()); },
                     .hasMore = [](const ListEnvelope&, int, qsizetype) { return false; },
                     .clearAlwaysReloads = true,
                     .sharedLoading = &m_loads,
                     .errorText = QStringLiteral("Error fetching Review List: ")})
{
}

GarageReviewController::~GarageReviewController() = default;

// Detached because the caller gets no task to wait on; the list fills in when the reply arrives.
void GarageReviewController::onInit() { bx::startDetached(_initializeData(), QStringLiteral("load reviews")); }

QCoro::Task<void> GarageReviewController::_initializeData() { co_await fetchUserReviewList(); }

QCoro::Task<void> GarageReviewController::fetchUserReviewList()
{
    // The body is built as the load starts, before its first wait.
    m_withoutFilters = true;
    // A QCoro task runs at once up to its first suspension, so this call builds the body while the
    // flag is still set.
    QCoro::Task<void> load = reviews.reload();
    // Cleared before the wait, not after it: a search or refresh that starts while this load is
    // pending must still send its own filters.
    m_withoutFilters = false;
    co_await std::move(load);
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait.
QCoro::Task<bool> GarageReviewController::_change(Change change, QString id, std::optional<QString> text)
{
    // Nothing names the review or reply to change.
    if (id.trimmed().isEmpty())
        co_return false;
    // `press` stays in scope to the end of the coroutine, so the reload after a successful change
    // is still part of the guarded stretch.
    const auto press = m_changing.tryStart();
    if (!press)
        co_return false;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body[change.idKey.toStdString()] = id.toStdString();
    // Deletes pass nullopt and send the id alone. For adds and updates the ends are trimmed, so "
    // Thanks " goes out as "Thanks".
    if (text)
        body["message"] = text->trimmed().toStdString();
    const auto reply = co_await serverCall<StatusReply>(this, {.endpoint = change.endpoint, .body = body, .loading = &m_loads});
    if (reply.ok()) {
        ModernToast::showSuccess(change.doneToast, nullptr);
        // Awaited before returning true, so the caller closes its editor only after this reload
        // has ended.
        co_await fetchUserReviewList();
        AppLogger::d(change.doneLog);
        co_return true;
    }
    // Two ways to fail: the call threw, or the server answered without accepting the change. Both
    // leave the list as it was and return false, so the caller can keep the typed text for another
    // try.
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
    // After a failure the message is kept.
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
    // Not a coroutine itself: it hands on the task of _change, which has its own copies of these
    // values.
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
    // Same endpoint as deleteReview; in the request only the key differs. "review_id" names the
    // whole review and "replay_id" one reply, so the two keys must not be swapped.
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

// Keeps the search and dates in the request, unlike fetchUserReviewList, which leaves them out.
QCoro::Task<void> GarageReviewController::refreshUserReviewList() { co_await reviews.reload(); }

void GarageReviewController::updateSearch(const QString& text) { bx::startDetached(reviews.searchNow(text), QStringLiteral("search reviews")); }

void GarageReviewController::setCustomRange(QDate start, QDate end) { bx::startDetached(reviews.setRange(start, end), QStringLiteral("reload reviews")); }

bool GarageReviewController::setPreset(const QString& label)
{
    // The empty callback throws the computed dates away; this call only finds out whether the
    // label is known. An unknown label leaves the filters and the list untouched.
    if (!DatePresetHelper::applyPreset(label, [](QDate, QDate, const QString&) {}))
        return false;
    bx::startDetached(reviews.setPreset(label), QStringLiteral("reload reviews"));
    // True means the label was accepted and the reload started, not that the rows have arrived.
    return true;
}

QCoro::Task<void> GarageReviewController::clearDateFilter() { co_await reviews.clearRange(); }

// Only the exact text "1" counts as replied; "0" or an empty text gives false, and the page then
// offers to reply.
bool GarageReviewController::hasReplyAddedByCheck(const ReviewListReview& review) { return review.replayAddByCheck == QStringLiteral("1"); }

void GarageReviewController::resetEditMode()
{
    editingReplyId.set(QString());
    isEditMode.set(false);
    message->clear();
}

// Looks at the stored filter values, not at what the last load sent. fetchUserReviewList leaves
// those values in place, so this can be true after a load that did not use them.
bool GarageReviewController::hasFilters() const
{
    return !reviews.searchText.value().isEmpty() || !reviews.preset.value().isEmpty() || reviews.startDate.value().has_value();
}
