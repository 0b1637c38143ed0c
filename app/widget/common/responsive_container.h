#pragma once
// Page content frame: takes the whole width it is given and fills it with its background;
// the child is capped at ResponsiveHelper::getMaxScreenWidth of the current window and
// centred at the top, or spans the whole width when `fullWidth`.

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <optional>

class ResponsiveContainer : public QWidget {
    Q_OBJECT
public:
    ResponsiveContainer(QWidget* child, std::optional<QColor> backgroundColor, bool fullWidth, QMargins padding,
                        QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    bool isFullWidth() const { return m_fullWidth; }
    // Where the child goes within a frame of `size` in a window `windowWidth` wide.
    QRect childGeometry(const QSize& size, qreal windowWidth) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QWidget* m_child;
    std::optional<QColor> m_background;
    bool m_fullWidth;
    QMargins m_padding;
};
