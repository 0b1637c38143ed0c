#pragma once
// A flat text button; with an icon, the icon comes first (its own size or 18, its own colour
// or the primary colour).

#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"

#include <QAbstractButton>
#include <functional>
#include <optional>

class NormalTextButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        std::function<void()> onPressed{};
        QString text{};
        std::optional<AppIcon> icon{};
        // The label's style; medium 14 in the primary colour when none.
        std::optional<AppTextStyle> textStyle{};
    };
    static constexpr qreal kDefaultIconSize = 18;
    static constexpr qreal kIconGap = 8;
    static constexpr int kHorizontalPadding = 12;
    static constexpr int kMinHeight = 40;

    explicit NormalTextButton(Props props, QWidget* parent = nullptr);
    // Icon, label and action in one go.
    static NormalTextButton* icon(AppIcon icon, const QString& label, std::function<void()> onPressed,
                                  QWidget* parent = nullptr);
    using QAbstractButton::icon;

    const Props& props() const { return m_props; }
    AppTextStyle labelStyle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Props m_props;
};
