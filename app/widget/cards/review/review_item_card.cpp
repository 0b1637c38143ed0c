/*
 * Turns the props of one review into a column of child widgets over a painted white rounded
 * background. setProps() compares the new props with the stored ones, stores them, and calls
 * rebuild() only when something visible differs. rebuild() throws the whole content away and makes
 * it again from m_props, so no child is ever updated in place. Tap handlers look up their callback
 * in m_props at the moment of the tap, so new callbacks take effect without a rebuild.
 */
#include "app/widget/cards/review/review_item_card.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/screen/generic/info_page_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kTitle(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);
const QColor kStar(0xF5, 0x9E, 0x0B);

// The callbacks are left out because std::function values cannot be compared, and a change in them
// needs no rebuild. A new Props field that alters what is drawn has to be added here, or
// setProps() will go on showing the old content.
bool sameShown(const ReviewItemCard::Props& a, const ReviewItemCard::Props& b)
{
    return a.reviewerName == b.reviewerName && a.rating == b.rating && a.timeText == b.timeText && a.message == b.message
        && a.replies == b.replies && a.showReplyAction == b.showReplyAction && a.showDeleteAction == b.showDeleteAction
        && a.showReplyActions == b.showReplyActions && a.showReplyButton == b.showReplyButton;
}

TapLabel* action(const QString& text, const QColor& color, const QString& name, std::function<void()> tap, QWidget* parent)
{
    auto* label = new TapLabel(text, textStyleW600(color, 13), std::move(tap), parent);
    label->setObjectName(name);
    label->setContentsMargins(8, 4, 8, 4);
    return label;
}

} // namespace

ReviewItemCard::ReviewItemCard(QWidget* parent) : QWidget(parent), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("reviewItemCard"));
    m_column->setContentsMargins(16, 14, 16, 14);
    m_column->setSpacing(8);
}

void ReviewItemCard::setProps(Props props)
{
    // Compared before the move below replaces m_props. m_built forces the first build even when
    // the props equal the defaults; the card would otherwise stay empty.
    const bool same = m_built && sameShown(m_props, props);
    m_props = std::move(props);
    if (!same)
        rebuild();
}

void ReviewItemCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE5, 0xE7, 0xEB), 1));
    p.setBrush(Qt::white);
    // The 1 px pen is centred on the outline, so the half-pixel inset keeps the whole border
    // inside the widget: a card of 200 by 100 gets an outline from 0.5 to 199.5 across and from
    // 0.5 to 99.5 down.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void ReviewItemCard::rebuild()
{
    m_built = true;
    // Deleting a layout item leaves its widget alive, so the widgets are deleted separately below.
    // Only direct children are collected there: they take their own descendants with them, and a
    // recursive list would delete those twice.
    while (QLayoutItem* item = m_column->takeAt(0))
        delete item;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));

    auto* header = new QWidget(this);
    auto* top = new QHBoxLayout(header);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(10);
    top->addWidget(new MaterialIconView(QStringLiteral("person"), AppColors::color(AppColors::primaryColor), 32, header));
    auto* who = new QVBoxLayout;
    who->setSpacing(2);
    who->addWidget(infoLabel(m_props.reviewerName, textStyleW700(kTitle, 15), QStringLiteral("reviewerName"), header));
    auto* stars = new QHBoxLayout;
    stars->setSpacing(1);
    // A rating of 3 fills stars 0, 1 and 2 and leaves 3 and 4 as outlines. Out-of-range values
    // need no clamping: 0 or less gives five outlines, 5 or more gives five filled stars.
    for (int i = 0; i < kStars; ++i) {
        auto* star = new MaterialIconView(i < m_props.rating ? QStringLiteral("star") : QStringLiteral("star_border"), kStar, 16, header);
        star->setObjectName(i < m_props.rating ? QStringLiteral("starFilled") : QStringLiteral("starEmpty"));
        stars->addWidget(star);
    }
    stars->addSpacing(8);
    stars->addWidget(infoLabel(m_props.timeText, textStyleW400(kMuted, 12), QStringLiteral("reviewTime"), header));
    stars->addStretch(1);
    who->addLayout(stars);
    top->addLayout(who, 1);
    if (m_props.showReplyAction)
        top->addWidget(action(QStringLiteral("Reply"), AppColors::color(AppColors::primaryColor), QStringLiteral("reviewReplyAction"),
                              [this] { if (m_props.onReply) m_props.onReply(); }, header));
    if (m_props.showDeleteAction)
        top->addWidget(action(QStringLiteral("Delete"), AppColors::color(AppColors::red700), QStringLiteral("reviewDeleteAction"),
                              [this] { if (m_props.onDelete) m_props.onDelete(); }, header));
    m_column->addWidget(header);
    if (!m_props.message.isEmpty())
        m_column->addWidget(infoLabel(m_props.message, textStyleW400(QColor(0x37, 0x41, 0x51), 14), QStringLiteral("reviewMessage"), this, true));

    for (int i = 0; i < m_props.replies.size(); ++i) {
        // Copied so that the edit and delete handlers hold the reply they pass on, independent of
        // this loop.
        const ReviewReplyData reply = m_props.replies[i];
        auto* box = new InfoCard(this, {12, 10, 12, 10}, AppColors::color(AppColors::blue50), QColor(Qt::transparent));
        box->setObjectName(QStringLiteral("reviewReply"));
        box->column()->setSpacing(4);
        auto* line = new QHBoxLayout;
        line->addWidget(new MaterialIconView(QStringLiteral("reply"), AppColors::color(AppColors::primaryColor), 16, box));
        line->addWidget(infoLabel(reply.garageName, textStyleW600(kTitle, 13), QStringLiteral("replyGarageName"), box));
        line->addWidget(infoLabel(reply.timeAgo, textStyleW400(kMuted, 12), QStringLiteral("replyTime"), box));
        line->addStretch(1);
        if (m_props.showReplyActions) {
            // Counting starts at 0, so the first reply gets editReply_0 and deleteReply_0.
            line->addWidget(action(QStringLiteral("Edit"), AppColors::color(AppColors::primaryColor), QStringLiteral("editReply_%1").arg(i),
                                   [this, reply] { if (m_props.onEditReply) m_props.onEditReply(reply); }, box));
            line->addWidget(action(QStringLiteral("Delete"), AppColors::color(AppColors::red700), QStringLiteral("deleteReply_%1").arg(i),
                                   [this, reply] { if (m_props.onDeleteReply) m_props.onDeleteReply(reply); }, box));
        }
        box->column()->addLayout(line);
        box->column()->addWidget(infoLabel(reply.message, textStyleW400(QColor(0x37, 0x41, 0x51), 13), QStringLiteral("replyMessage"), box, true));
        m_column->addWidget(box);
    }
    if (m_props.showReplyButton) {
        auto* button = new TapLabel(QStringLiteral("Reply to this review"), textStyleW600(AppColors::color(AppColors::primaryColor), 14),
                                    [this] { if (m_props.onReplyButton) m_props.onReplyButton(); }, this);
        button->setObjectName(QStringLiteral("replyToReviewButton"));
        button->setAlignment(Qt::AlignCenter);
        button->setMinimumHeight(40);
        button->setStyleSheet(QStringLiteral("border:1px solid #3E3C98; border-radius:10px;"));
        m_column->addWidget(button);
    }
    // The list paints this card without showing it; children made after it was once shown
    // would stay hidden and out of its layout otherwise.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->show();
    // Lays the new children out at once instead of on a later turn of the event loop, so a caller
    // can measure or paint the card right after setProps().
    m_column->activate();
}
