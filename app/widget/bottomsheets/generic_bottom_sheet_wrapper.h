#pragma once
// The frame of a form shown as a bottom sheet: a white panel with rounded top corners, a
// title row with a close button, a divider and the form. It takes only the height it needs,
// scrolls when the form is taller, and a tap outside a control takes the keyboard focus away.

#include <QWidget>
#include <functional>

class QScrollArea;

class GenericBottomSheetWrapper : public QWidget {
    Q_OBJECT
public:
    struct Props {
        QString title{};
        QWidget* child = nullptr; // taken
        std::function<void()> onClose{};
    };
    static constexpr int kRadius = 20;
    static constexpr int kMargin = 16;

    explicit GenericBottomSheetWrapper(Props props, QWidget* parent = nullptr);

    // The on-screen keyboard's height raises the bottom margin (none on this desktop).
    void setKeyboardInset(int height);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Props m_props;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
};
