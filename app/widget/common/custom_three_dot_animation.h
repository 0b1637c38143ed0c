#pragma once
// Three dots rising and fading in turn, looping in a 50 x 30 box: the busy face of the main
// button. Painted here, as Qt Widgets has no player for vector animation files.

#include <QColor>
#include <QWidget>

class QVariantAnimation;

class CustomThreeDotAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 50;
    static constexpr int kHeight = 30;

    explicit CustomThreeDotAnimation(const QColor& color, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isPlaying() const;

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    QVariantAnimation* m_animation;
};
