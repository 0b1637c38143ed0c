#include "app/widget/common/responsive_helper.h"

#include "app/widget/common/responsive_container.h"

#include "platform/navigation/navigation.h"

#include <QWidget>

namespace {

struct Step {
    qreal above;
    qreal dialogWidth;
    qreal maxScreenWidth;
};
// Tried from the top; the first bound the window is strictly wider than decides.
constexpr Step kLadder[] = {
    {1920, 600, 1200},
    {1440, 550, 1000},
    {1024, 500, 900},
    {768, 450, 800},
};
constexpr Step kSmallest{0, 400, 600};

const Step& stepFor(qreal windowWidth)
{
    for (const Step& step : kLadder) {
        if (windowWidth > step.above)
            return step;
    }
    return kSmallest;
}

} // namespace

qreal ResponsiveHelper::getDialogWidthForWidth(qreal windowWidth) { return stepFor(windowWidth).dialogWidth; }

qreal ResponsiveHelper::getMaxScreenWidthForWidth(qreal windowWidth) { return stepFor(windowWidth).maxScreenWidth; }

qreal ResponsiveHelper::windowWidth(const QWidget* context)
{
    if (!context)
        return 0;
    const QWidget* window = context->window();
    // A page the navigator is building has no window yet: it is laid out for the navigator's
    // window at once instead of for its own default size and again when it shows.
    if (window == context && !context->isVisible())
        if (const QWidget* host = bx::Navigation::buildWindow())
            return host->width();
    return window->width();
}

QWidget* ResponsiveHelper::wrapWithResponsiveContainer(QWidget* child, QWidget* context, std::optional<QColor> backgroundColor,
                                                       bool fullWidth, QMargins padding)
{
    return new ResponsiveContainer(child, backgroundColor, fullWidth, padding, context);
}
