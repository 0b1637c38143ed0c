#pragma once
// An on/off switch with a sliding thumb. Without a change callback its track is shown at half
// opacity and it takes no input (clicks, Space). The value is the caller's: a press reports the
// new state and the switch shows whatever setValue() gives it next. A change of value turns the
// track to its colour evenly and slides the knob with an ease-in-out, both in 200 ms.
//
//   auto* sw = new CustomSwitch({.value = on, .onChanged = [this](bool v) { apply(v); }});

#include <QAbstractButton>
#include <functional>

class QVariantAnimation;

class CustomSwitch : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        bool value = false;
        std::function<void(bool)> onChanged{};
    };
    static constexpr int kWidth = 42;
    static constexpr int kHeight = 24;
    static constexpr int kAnimationMs = 200;

    explicit CustomSwitch(Props props, QWidget* parent = nullptr);

    bool value() const { return m_props.value; }
    void setValue(bool value);
    // A switch without callback is read-only.
    void setOnChanged(std::function<void(bool)> onChanged);
    bool isInteractive() const { return bool(m_props.onChanged); }
    // The thumb's position from 0 (off) to 1 (on), as drawn.
    qreal thumbPosition() const { return m_position; }
    // How far the track's colour has turned from off (0) to on (1).
    qreal colourPosition() const { return m_colour; }
    // The track's colour as drawn, before the inert switch's half opacity.
    QColor trackColor() const;
    static constexpr QRgb kOffColor = 0xFFE2E8F0;
    static constexpr int kKnobSize = 18;
    static constexpr int kPadding = 3;

    QSize sizeHint() const override { return {kWidth, kHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyInteractive();
    void press();

    Props m_props;
    qreal m_position = 0;
    qreal m_colour = 0;
    QVariantAnimation* m_animation;
    QVariantAnimation* m_colourAnimation;
};
