/*
 * Opens the item picker as a dialog on a desktop web layout and as a pushed page elsewhere. Before
 * either, the picker's search state is reset and a reload is started. Reload, dialog and page all
 * run detached, so the caller gets control back without waiting and the screen can appear while
 * data is still loading. A controller that wraps a picker is resolved to the real one for the
 * reset and reload, while the screen receives the controller as it was passed.
 */
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"

#include "app/core/logger_helper.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The dialog's white rounded frame: 600 wide, 85 % of the window high, content clipped.
class SheetDialogFrame final : public QWidget {
public:
    SheetDialogFrame(GenericServiceSelectionScreen* screen, QWidget* window) : m_window(window)
    {
        setObjectName(QStringLiteral("serviceSheetDialog"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        // The back guard decides: Escape and the barrier reach the screen, not the launcher.
        AppDialogHelper::setBackBlocked(this);
        // The frame has a fixed size and would not follow the window by itself, so it watches the
        // window's resize events. Qt drops the filter when the frame is destroyed.
        if (m_window)
            m_window->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            fit();
        // The event is passed on, not consumed, so the window still handles its own resize.
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent*) override
    {
        // Painting round corners does not clip child widgets, so the mask cuts the screen's
        // corners as well. It depends on the current size and is rebuilt at each resize.
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), service_sheet::kDialogRadius, service_sheet::kDialogRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), service_sheet::kDialogRadius, service_sheet::kDialogRadius);
    }

private:
    // At 600 wide and 85 %, a window of 1200 by 1000 gives 600 by 850. One 500 wide gives 420, and
    // below 80 the width stops at 0 instead of going negative.
    void fit()
    {
        const int height = m_window ? int(m_window->height() * service_sheet::kDialogHeightFactor) : 600;
        // A window narrowed while the picker is open narrows it too, within the dialog insets.
        const int width = m_window ? std::min(service_sheet::kDialogWidth, std::max(0, m_window->width() - 80)) : service_sheet::kDialogWidth;
        setFixedSize(width, height);
    }
    // Becomes null if the window is destroyed first, and the size then falls back to fixed values.
    QPointer<QWidget> m_window;
};

// Tries the full reload with true and, only if that throws, once more with the default argument.
// The guarded pointer is held by value because the picker may be deleted while the first attempt
// is suspended.
QCoro::Task<void> reload(QPointer<GenericServiceSelectionController> picker)
{
    // C++ does not allow co_await inside a catch block, so the failure is noted here and the
    // second attempt is made after the handler.
    bool failed = false;
    try {
        co_await picker->refreshAllData(true);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Picker reload failed: ") + QString::fromUtf8(error.what()));
        failed = true;
    }
    if (!failed || !picker)
        co_return;
    try {
        co_await picker->refreshAllData();
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Picker reload failed: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace

namespace service_sheet {

void resetAndReload(ServiceSelectionControllerInterface* controller)
{
    if (!controller)
        return;
    GenericServiceSelectionController& picker = controller->serviceSelectionController();
    // A failed reset is logged and does not hold back the reload.
    try {
        picker.resetSearchState();
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("Picker search reset failed: ") + QString::fromUtf8(error.what()));
    }
    bx::startDetached(reload(&picker), QStringLiteral("picker reload"));
}

} // namespace service_sheet

void showServiceBottomSheet(QWidget* context, ServiceSelectionControllerInterface* controller, bool showComplaints, bool showSpareParts,
                            bool showServices, ServiceSheetOptions options)
{
    if (!controller)
        return;
    // Started ahead of the navigator lookup, so the data is refreshed even if no navigator is
    // found and no page opens.
    service_sheet::resetAndReload(controller);
    const GenericServiceSelectionScreen::Args args{.serviceSelectionController = controller,
                                                   .showComplaints = showComplaints,
                                                   .showServices = showServices,
                                                   .showSpareParts = showSpareParts,
                                                   .showAmc = options.showAmc,
                                                   .showCommissionFields = options.showCommissionFields,
                                                   .selectionFlow = options.selectionFlow,
                                                   .customTitle = options.customTitle};
    QWidget* window = context ? context->window() : nullptr;
    if (ResponsiveHelper::isWebDesktop(context)) {
        QPointer<QWidget> win(window);
        // The arguments are captured by value and the window through a guarded pointer, so the
        // builder does not depend on this function's locals when it runs.
        bx::startDetached(AppDialogHelper::showDialog([args, win] { return new SheetDialogFrame(new GenericServiceSelectionScreen(args), win); },
                                                      context, false),
                          QStringLiteral("item picker dialog"));
        return;
    }
    // The navigator nearest to the context is preferred; the root one serves a null context or a
    // widget outside any navigator.
    bx::Navigator* navigator = context ? bx::Navigator::of(context) : nullptr;
    if (!navigator)
        navigator = bx::Navigation::root();
    if (!navigator)
        return;
    bx::startDetached(navigator->toPage([args] { return new GenericServiceSelectionScreen(args); }, QStringLiteral("/serviceSelection"), {}, false),
                      QStringLiteral("item picker page"));
}

void showGenericServiceBottomSheet(QWidget* context, ServiceSelectionControllerInterface* controller)
{
    // The three flags hide complaints and spare parts and show services; the options add AMC plans
    // and commission fields.
    showServiceBottomSheet(context, controller, false, false, true,
                           {.selectionFlow = SelectionFlow::simple, .showAmc = true, .showCommissionFields = true});
}
