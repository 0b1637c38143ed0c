#pragma once
// The card of one notification. A read row (`is_read` exactly 1) is a white card with a thin
// grey border; any other row is drawn unread: pale amber, a dashed amber outline and an amber
// "UNREAD" strip along the right edge.
//
// The notification list draws every row through one card it fills with setItem(); a card
// made with an item shows that item.

#include "app/controllers/notification_list_controller.h"

#include <QWidget>

class GlyphTile;
class LineClampLabel;
class QHBoxLayout;
class QLabel;

class NotificationCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 12;
    static constexpr qreal kDash = 6;
    static constexpr qreal kGap = 4;
    static constexpr int kStripWidth = 22;

    explicit NotificationCard(QWidget* parent = nullptr);
    explicit NotificationCard(const NotificationItem& item, QWidget* parent = nullptr);

    // Shows `item`; `focused` draws the focus ring of the list's current row.
    void setItem(const NotificationItem& item, bool focused = false);
    const NotificationItem& item() const { return m_item; }
    bool showsUnread() const { return !m_item.notification.isShownRead(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NotificationItem m_item;
    bool m_focused = false;
    QHBoxLayout* m_outer = nullptr;
    GlyphTile* m_badge = nullptr;
    LineClampLabel* m_title = nullptr;
    QLabel* m_timeAgo = nullptr;
    QLabel* m_kind = nullptr;
    QWidget* m_divider = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_strip = nullptr;
};
