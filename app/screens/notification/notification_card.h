#pragma once
// The card of one notification. A read row (`is_read` exactly 1) is a white card with a thin
// grey border; any other row is drawn unread: pale amber, a dashed amber outline and an amber
// "UNREAD" strip along the right edge. A click or Enter anywhere on it reports a tap.

#include "app/controllers/notification_list_controller.h"

#include <QWidget>

class NotificationCard : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 12;
    static constexpr qreal kDash = 6;
    static constexpr qreal kGap = 4;
    static constexpr int kStripWidth = 22;

    explicit NotificationCard(const NotificationItem& item, QWidget* parent = nullptr);

    const NotificationItem& item() const { return m_item; }
    bool showsUnread() const { return !m_item.notification.isShownRead(); }

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    NotificationItem m_item;
    QWidget* m_strip = nullptr;
    bool m_pressed = false;
};
