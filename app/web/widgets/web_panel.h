#pragma once
// The white bordered panel of desktop pages with the card shadow around it (room for the
// shadow is kept in its contents margins), or a bare surface when transparent. And the small
// round icon button of panel title bars.

#include <QAbstractButton>
#include <QWidget>
#include <functional>

class WebPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kRadius = 12;

    explicit WebPanel(bool transparent = false, QWidget* parent = nullptr);
    bool isTransparent() const { return m_transparent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_transparent;
};

class WebRefreshButton : public QAbstractButton {
    Q_OBJECT
public:
    WebRefreshButton(std::function<void()> onPressed, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {38, 38}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
