#pragma once
// Wraps a form's submit button; shake() moves it left and right for half a second, with a
// medium haptic cue. The screen keeps a ShakeKey to it and hands that to runValidation.
//
//   m_shake = new ShakeWidget(submitButton, this);
//   ... co_await FormValidationUX::runValidation(this, m_shake, validator);

#include <QPointer>
#include <QWidget>

class ClockAnimation;

class ShakeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShakeWidget(QWidget* child, QWidget* parent = nullptr);

    // Restarts the shake from its beginning, also while one runs.
    void shake();
    bool isShaking() const;
    // The child's current horizontal offset in logical pixels.
    int offset() const { return m_offset; }

    static constexpr int kDurationMs = 500;
    // The offset at linear progress `t` (0..1) of a shake: the ease-in-out curve, then seven
    // linear segments 0 → 15 → -15 → 12 → -12 → 8 → -8 → 0 weighted 1, 2, 2, 2, 2, 2, 1.
    static qreal offsetAt(qreal t);
    // The same on the already curved time.
    static qreal offsetAtCurved(qreal u);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_child;
    ClockAnimation* m_animation = nullptr;
    int m_offset = 0;
};

using ShakeKey = QPointer<ShakeWidget>;
