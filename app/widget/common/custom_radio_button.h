#pragma once
// The app's radio marker with an optional label. A tap reports the new group value: none when
// the button was selected (the choice is cleared), its own value when it was not.
//
//   auto* rework = new CustomRadioButton<QString>({.value = "rework", .groupValue = choice,
//                                                  .label = "Rework",
//                                                  .onChanged = [](std::optional<QString> v) { ... }});

#include <QWidget>
#include <functional>
#include <optional>

// The untyped half: look and taps.
class CustomRadioButtonBase : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMarkerSize = 18;
    static constexpr qreal kBorderWidth = 1.8;
    static constexpr qreal kDotSize = 9;
    static constexpr int kLabelGap = 8;

    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QRectF markerRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    explicit CustomRadioButtonBase(QWidget* parent);
    void setSelected(bool selected);
    virtual void tapped() = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_selected = false;
    bool m_pressed = false;
    QString m_label;
};

template<typename T>
class CustomRadioButton : public CustomRadioButtonBase {
public:
    struct Props {
        T value{};
        std::optional<T> groupValue{};
        QString label{};
        std::function<void(std::optional<T>)> onChanged{};
    };

    explicit CustomRadioButton(Props props, QWidget* parent = nullptr) : CustomRadioButtonBase(parent), m_props(std::move(props))
    {
        setLabel(m_props.label);
        setGroupValue(m_props.groupValue);
    }

    const T& value() const { return m_props.value; }
    const std::optional<T>& groupValue() const { return m_props.groupValue; }
    void setGroupValue(std::optional<T> groupValue)
    {
        m_props.groupValue = std::move(groupValue);
        setSelected(m_props.groupValue.has_value() && *m_props.groupValue == m_props.value);
    }
    void setOnChanged(std::function<void(std::optional<T>)> onChanged) { m_props.onChanged = std::move(onChanged); }

protected:
    void tapped() override
    {
        if (!m_props.onChanged)
            return;
        auto handler = m_props.onChanged;
        handler(isSelected() ? std::nullopt : std::optional<T>(m_props.value));
    }

private:
    Props m_props;
};
