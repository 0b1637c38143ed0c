#pragma once
// One review as the review lists show it: the reviewer, five stars, the time, the text, the
// business's replies, and the actions the list offers (a "Reply" action, a "Delete" action,
// edit and delete on each reply, the full-width "Reply to this review" button).
//
// In a CardListView the card is painted, so its buttons come back through cardChildClicked
// with their object names: "reviewReplyAction", "reviewDeleteAction", "replyToReviewButton",
// "editReply_<n>" and "deleteReply_<n>" (n: the reply's place). Shown as a widget of its
// own, the callbacks run instead.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

struct ReviewReplyData {
    QString id;
    QString garageName;
    QString message;
    QString timeAgo;

    bool operator==(const ReviewReplyData&) const = default;
};

class QVBoxLayout;

class ReviewItemCard : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString reviewerName;
        int rating = 0;
        QString timeText;
        QString message;
        QList<ReviewReplyData> replies;
        bool showReplyAction = false;
        bool showDeleteAction = false;
        // Edit and delete on each reply.
        bool showReplyActions = false;
        bool showReplyButton = false;
        std::function<void()> onReply{};
        std::function<void()> onDelete{};
        std::function<void(const ReviewReplyData&)> onEditReply{};
        std::function<void(const ReviewReplyData&)> onDeleteReply{};
        std::function<void()> onReplyButton{};
    };

    explicit ReviewItemCard(QWidget* parent = nullptr);
    // Builds the card's content again only when what it shows changed.
    void setProps(Props props);
    const Props& props() const { return m_props; }

    static constexpr int kStars = 5;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    Props m_props;
    bool m_built = false;
    QVBoxLayout* m_column;
};
