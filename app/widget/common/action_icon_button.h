#pragma once
// The round tinted icon button of cards and tables. Loading shows a small spinner and
// disabled fades the icon; in both states taps are refused.

#include <QAbstractButton>
#include <functional>
#include <optional>

#include "app/widget/common/app_icon.h"

class ScrollToLoadSpinner;

class ActionIconButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        std::optional<IconGlyph> icon{};
        // Shown instead of the icon; the button takes it over.
        QWidget* child = nullptr;
        QColor color{};
        std::function<void()> onTap{};
        QString tooltip{};
        qreal size = 32;
        qreal iconSize = 18;
        bool isLoading = false;
        bool isDisabled = false;
    };
    static constexpr qreal kFillStrength = 0.15;
    static constexpr qreal kFadedFillStrength = 0.05;
    static constexpr qreal kSpinnerShare = 0.47;

    explicit ActionIconButton(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    bool isLoading() const { return m_props.isLoading; }
    bool isDisabled() const { return m_props.isDisabled; }
    void setIsLoading(bool loading);
    void setIsDisabled(bool disabled);
    void setOnTap(std::function<void()> onTap) { m_props.onTap = std::move(onTap); }
    bool takesTaps() const { return !m_props.isLoading && !m_props.isDisabled; }

    // The circle's fill and the icon's colour in the current state.
    QColor fillColor() const;
    QColor iconColor() const;
    ScrollToLoadSpinner* spinner() const { return m_spinner; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void refresh();

    Props m_props;
    ScrollToLoadSpinner* m_spinner;
};
