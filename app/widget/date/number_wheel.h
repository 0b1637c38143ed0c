#pragma once
// A scrolling wheel of whole numbers with fixed item height: the centred item is the chosen
// one. The mouse wheel and the arrow keys move it by one, a drag by whole items, a tap on an
// item above or below the centre brings that item to the centre.

#include <QWidget>
#include <functional>

class NumberWheel : public QWidget {
    Q_OBJECT
public:
    NumberWheel(int first, int last, int selected, QWidget* parent = nullptr);

    static constexpr int kItemHeight = 40;
    static constexpr int kViewHeight = 200;

    int first() const { return m_first; }
    int last() const { return m_last; }
    int itemCount() const { return m_last - m_first + 1; }
    int selectedIndex() const { return m_index; }
    int selectedValue() const { return m_first + m_index; }
    void setSelectedIndex(int index);
    void setOnChanged(std::function<void(int index)> onChanged) { m_onChanged = std::move(onChanged); }

    QSize sizeHint() const override { return {200, kViewHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_first;
    int m_last;
    int m_index = 0;
    qreal m_wheelRest = 0;
    int m_pressY = 0;
    int m_pressIndex = 0;
    bool m_dragged = false;
    std::function<void(int)> m_onChanged;
};
