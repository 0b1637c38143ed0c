#pragma once
// The painted spinner at the end of a paged list, optionally with "Loading…" under it.

#include "app/widget/common/kit_colors.h"

#include <QWidget>

class QVariantAnimation;

class ScrollToLoadSpinner : public QWidget {
    Q_OBJECT
public:
    struct Props {
        bool showText = true;
        qreal verticalPadding = 16;
        qreal size = 24;
        QColor color = QColor::fromRgba(KitColors::spinnerArc);
        QColor trackColor = QColor::fromRgba(KitColors::spinnerTrack);
        qreal strokeWidth = 2.5;
    };
    static constexpr qreal kTextGap = 8;

    explicit ScrollToLoadSpinner(QWidget* parent = nullptr);
    explicit ScrollToLoadSpinner(Props props, QWidget* parent = nullptr);

    const Props& props() const { return m_props; }
    // "Loading…" when the text is shown, else empty.
    QString text() const;
    // Where the circle is drawn, in widget coordinates.
    QRectF spinnerRect() const;

    // One frame of the spinner: the full track and an arc at `phase` (0..1 of a turn cycle).
    static void paintSpinner(QPainter& painter, const QRectF& rect, const QColor& color, const QColor& track,
                             qreal strokeWidth, qreal phase);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal padding() const;
    qreal textHeight() const;

    Props m_props;
    QVariantAnimation* m_animation;
};
