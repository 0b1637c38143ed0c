#pragma once
// One row of the sidebar as drawn: icon, label and, on a group header, the fold arrow. Active
// rows are tinted by depth; inactive ones tint under the pointer. Reachable with Tab; Enter or
// Space taps it. In the collapsed rail only the icon shows, with the label as tooltip.

#include "app/web/widgets/web_tap_button.h"

#include <optional>

class QVariantAnimation;

class WebNavRow : public WebTapButton {
    Q_OBJECT
public:
    struct Props {
        std::optional<QString> icon;
        std::optional<QString> assetIcon;
        QString label;
        bool active = false;
        bool collapsed = false;
        int depth = 0;
        // A group header: the arrow shows while expanded and points up while open.
        bool isGroup = false;
        bool open = false;
    };

    explicit WebNavRow(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    bool isActive() const { return m_props.active; }
    void setOpen(bool open);
    bool isHovered() const { return m_hovered; }
    // The hover look follows the pointer again: a scrolled list moves rows under a pointer that
    // did not move, and no enter or leave event tells them.
    void followPointer();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Props m_props;
    bool m_hovered = false;
    qreal m_tint = 0; // 0 none, 1 the full background of the row's state
    QVariantAnimation* m_tintAnimation;
    void animateTint(qreal to);
};
