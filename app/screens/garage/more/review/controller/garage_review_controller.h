#pragma once
// The reviews customers left for the business, with the business's replies: the list with its
// search and date range, and adding, editing and deleting a reply (or, for a customer, the
// whole review). A change counts only when the server answers `status` 1; after one the list
// is loaded again without filters, while the filters keep their values.

#include "app/controllers/list_query.h"
#include "app/models/entity/review_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QDate>
#include <QObject>

#include <optional>

class TextEditingController;

class GarageReviewController : public QObject {
    Q_OBJECT
public:
    // The signed-in user's: the session clean-up removes it.
    static constexpr bool kSessionScoped = true;

    explicit GarageReviewController(QObject* parent = nullptr);
    ~GarageReviewController() override;

    TextEditingController* const message;
    // With its search and date range; not paged.
    ListQuery<ReviewListReview> reviews;
    // True while any of the four calls runs.
    bx::Rx<bool> isLoading{false};
    // True while an add, update or delete runs; a second one is refused meanwhile.
    bx::Rx<bool> isChanging{false};
    bx::Rx<QString> editingReplyId;
    bx::Rx<bool> isEditMode{false};

    void onInit();

    // The list without search or range, which keep their values.
    QCoro::Task<void> fetchUserReviewList();
    // Each true once the server took the change; the caller closes its editor or dialog then.
    QCoro::Task<bool> addReview(QString reviewId, QString message);
    QCoro::Task<bool> updateUserReview(QString replyId, QString message);
    QCoro::Task<bool> deleteReview(QString replyId);
    QCoro::Task<bool> deleteUserReview(QString reviewId);

    QCoro::Task<void> refreshUserReviewList();
    void updateSearch(const QString& text);
    void setCustomRange(QDate start, QDate end);
    // Stores the preset named by `label` and reloads; false, and nothing, for an unknown one.
    bool setPreset(const QString& label);
    // Always reloads.
    QCoro::Task<void> clearDateFilter();

    static bool hasReplyAddedByCheck(const ReviewListReview& review);
    void resetEditMode();
    // Whether the list shows a search or date filter.
    bool hasFilters() const;

private:
    QCoro::Task<void> _initializeData();
    // The words and logs of one kind of change.
    struct Change {
        QString endpoint, idKey;
        QString doneToast, doneLog;
        QString failedToast, failedLog;
        QString errorToast, errorLog;
    };
    QCoro::Task<bool> _change(Change change, QString id, std::optional<QString> text);

    bx::LoadingCount m_loads{isLoading};
    // Set while fetchUserReviewList builds its body.
    bool m_withoutFilters = false;
    bx::BusyFlag m_changing{&isChanging};
};
