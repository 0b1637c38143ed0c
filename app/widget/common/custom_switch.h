#pragma once
// An on/off switch with a sliding thumb. Without a change callback it is shown at half
// opacity and takes no input (clicks, Space). The value is the caller's: a press reports the
// new state and the switch shows whatever setValue() gives it next.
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

    QSize sizeHint() const override { return {kWidth, kHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyInteractive();
    void press();

    Props m_props;
    qreal m_position = 0;
    QVariantAnimation* m_animation;
};
