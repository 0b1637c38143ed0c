#pragma once
// "Reviews & Ratings": the reviews customers left for the business, searchable and limited to
// a date range, each answered with a reply that can be edited and deleted. A customer sees
// the reviews the server returns for them and may delete a whole review.

#include "app/widget/cards/review/review_item_card.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CardListView;
class GarageReviewController;
struct ReviewListReview;
namespace bx {
template<typename T>
class Rx;
}

class GarageReview : public QWidget {
    Q_OBJECT
public:
    explicit GarageReview(bool embedded = false, QWidget* parent = nullptr);
    ~GarageReview() override;

    const bool embedded;
    GarageReviewController* controller() const;
    CardListView* list() const { return m_list; }
    // Unknown until the role has been read; no card shows an action meanwhile.
    std::optional<bool> isCustomer() const;

    // The card of review `review` with the actions the role allows.
    ReviewItemCard::Props cardProps(const ReviewListReview& review);

    void _showReplySheet(const QString& reviewId, const QString& currentMessage = {}, bool isEdit = false, const QString& replyId = {});
    void _showDeleteConfirmation(const QString& replyId);
    void _showDeleteReviewConfirmation(const QString& reviewId);

private:
    QCoro::Task<void> _checkRole();
    QWidget* _buildBody();
    void _onCardChild(int row, const QString& child);

    QPointer<GarageReviewController> m_controller;
    std::shared_ptr<bx::Rx<std::optional<bool>>> m_isCustomer;
    CardListView* m_list = nullptr;
};
