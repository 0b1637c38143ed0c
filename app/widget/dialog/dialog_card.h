#pragma once
// The white card the kit's dialogs share: corners of 28, a soft shadow, content inset 24 left
// and right, 32 top and 28 bottom, ResponsiveHelper::getDialogWidth wide; the content scrolls
// when the window is too low for it. Subclasses fill bodyLayout().

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

class DialogCard : public QWidget {
    Q_OBJECT
public:
    explicit DialogCard(QWidget* parent = nullptr);

    QVBoxLayout* bodyLayout() const { return m_bodyLayout; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QScrollArea* m_scroll;
    QWidget* m_body;
    QVBoxLayout* m_bodyLayout;
};
