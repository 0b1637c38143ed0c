#include "app/widget/common/focus_ring.h"

#include "app/widget/app_colors.h"

#include <QFocusEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>

namespace {

constexpr const char* kProperty = "kitKeyboardFocus";

class FocusReasonFilter : public QObject {
public:
    explicit FocusReasonFilter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            watched->setProperty(kProperty, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                                || reason == Qt::ShortcutFocusReason);
        } else if (event->type() == QEvent::FocusOut) {
            watched->setProperty(kProperty, false);
        }
        return false;
    }
};

} // namespace

void FocusRing::track(QWidget* widget) { widget->installEventFilter(new FocusReasonFilter(widget)); }

bool FocusRing::visible(const QWidget* widget) { return widget->hasFocus() && widget->property(kProperty).toBool(); }

void FocusRing::paint(QWidget* widget, double radius)
{
    if (!visible(widget))
        return;
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), radius, radius);
}
