#pragma once
// The main action button: full width, flat, `color` face with a one-line label. Given an
// `isLoading` flag it follows it: while true it shows the three-dot animation in place of
// icon and label, keeps its colours and refuses every press.
//
//   auto* save = new NormalButton({.onPressed = [this] { submit(); }, .text = "Save",
//                                  .isLoading = {controller, controller->isSaving}});

#include "app/widget/app_colors.h"
#include "app/widget/common/app_icon.h"
#include "platform/state/bound.h"

#include <QAbstractButton>
#include <QMargins>
#include <functional>
#include <optional>

class CustomThreeDotAnimation;
struct AppTextStyle;

class NormalButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Props {
        std::function<void()> onPressed{};
        QString text{};
        qreal fontSize = 16;
        int fontWeight = 500;
        int height = 54;
        std::optional<AppIcon> icon{};
        qreal borderRadius = 12;
        bx::Bound<bool> isLoading{};
        QColor color = AppColors::color(AppColors::primaryColor);
        QColor textColor = AppColors::color(AppColors::white);
        // Desktop windows have no system insets, so this changes nothing here.
        bool useSafeArea = true;
        QMargins padding{16, 16, 16, 16};
    };
    static constexpr qreal kDefaultIconSize = 20;
    static constexpr qreal kIconGap = 8;

    explicit NormalButton(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    // True while the followed flag is; presses are refused then.
    bool isBusy() const { return m_busy; }
    void setOnPressed(std::function<void()> onPressed) { m_props.onPressed = std::move(onPressed); }
    // The face, inside the padding.
    QRect faceRect() const;
    AppTextStyle labelStyle() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void setBusy(bool busy);
    void press();

    Props m_props;
    bool m_busy = false;
    CustomThreeDotAnimation* m_dots = nullptr;
};
