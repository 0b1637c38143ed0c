// The feedback half of FormValidationUX: it finds the fields, dates and sections in error and
// shows the held-back toast, so it stands above the fields, the date pickers and the toasts.
// The state that those read (submitAttempted, the toast hold) is defined beside the header.
#include "app/widget/validation/form_validation_ux.h"

#include "app/core/logger_helper.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/focus/scroll_reveal.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "app/widget/validation/form_error_field.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace {

bool isShown(const QPointer<QWidget>& page) { return page && page->isVisible(); }

QString describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

// Depth first, children in their stacking order (the order they were added).
template<typename Visit>
void walk(QWidget* widget, const Visit& visit)
{
    visit(widget);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            walk(static_cast<QWidget*>(child), visit);
    }
}

// The field, or a bordered box inside it, shows an error text under it.
bool saysWhy(QWidget* field)
{
    if (auto* date = dynamic_cast<CustomDateTimePicker*>(field); date && !date->errorText().isEmpty())
        return true;
    if (auto* box = qobject_cast<BorderTextField*>(field); box && box->isErrorTextShown())
        return true;
    const QList<BorderTextField*> boxes = field->findChildren<BorderTextField*>();
    return std::any_of(boxes.begin(), boxes.end(), [](const BorderTextField* box) { return box->isErrorTextShown(); });
}

// A plain validator as a task; it runs while the task is created.
QCoro::Task<bool> callNow(FormValidationUX::SyncValidator validator) { co_return validator(); }

} // namespace

QCoro::Task<bool> FormValidationUX::runValidation(QWidget* context, ShakeKey shakeKey, SyncValidator validator, Feedback feedback)
{
    return runValidation(context, std::move(shakeKey), Validator([validator = std::move(validator)] { return callNow(validator); }), feedback);
}

QCoro::Task<bool> FormValidationUX::runValidation(QWidget* context, ShakeKey shakeKey, Validator validator, Feedback feedback)
{
    submitAttempted().set(false);
    QPointer<QWidget> page(context);
    s_heldBack.clear();
    s_errorShown = false;
    // The task runs up to its first wait inside suppressToasts; what it raises later is shown.
    QCoro::Task<bool> pending = suppressToasts([&] { return validator(); });
    QString heldBack = std::exchange(s_heldBack, QString());
    const bool valid = co_await pending;
    if (valid)
        co_return true;
    if (s_errorShown || !feedback.sayHeldBack)
        heldBack.clear();

    submitAttempted().set(true);
    if (isShown(page)) {
        bx::Clock::instance().singleShot(0, [page, shakeKey, heldBack] {
            if (isShown(page))
                handleInvalidSubmit(page, shakeKey, heldBack);
        }, page);
    }
    co_return false;
}

void FormValidationUX::handleInvalidSubmit(QWidget* context, ShakeKey shakeKey, const QString& heldBack)
{
    QPointer<QWidget> page(context);
    if (!isShown(page))
        return;
    if (shakeKey)
        shakeKey->shake();

    std::vector<ExpandableSection*> toOpen;
    auto add = [&toOpen](ExpandableSection* section) {
        if (std::find(toOpen.begin(), toOpen.end(), section) == toOpen.end())
            toOpen.push_back(section);
    };
    try {
        walk(context, [&](QWidget* w) {
            if (auto* section = dynamic_cast<ExpandableSection*>(w); section && section->sectionHasError() && !section->isSectionExpanded())
                add(section);
            if (auto* field = dynamic_cast<FormErrorField*>(w); field && field->isValidationError()) {
                for (QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
                    if (auto* section = dynamic_cast<ExpandableSection*>(up); section && !section->isSectionExpanded())
                        add(section);
                }
            }
        });
    } catch (...) {
        AppLogger::e(QStringLiteral("[FormValidationUX] Error during expandVisitor: ") + describe(std::current_exception()));
    }
    for (ExpandableSection* section : toOpen)
        section->expandSection();

    if (toOpen.empty()) {
        scrollToFirstError(page, heldBack);
        return;
    }
    bx::Clock::instance().singleShot(kOpenSectionsDelayMs, [page, heldBack] { scrollToFirstError(page, heldBack); }, page);
}

void FormValidationUX::scrollToFirstError(const QPointer<QWidget>& page, const QString& heldBack)
{
    if (!isShown(page))
        return;
    // Sections opened a moment ago must have their final geometry before positions are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!isShown(page))
        return;

    QWidget* first = nullptr;
    FormErrorField* firstField = nullptr;
    int firstTop = std::numeric_limits<int>::max();
    try {
        walk(page.data(), [&](QWidget* w) {
            auto* field = dynamic_cast<FormErrorField*>(w);
            // A hidden field (a section left closed) has no drawn box to scroll to.
            if (!field || !field->isValidationError() || !w->isVisible())
                return;
            const int top = w->mapToGlobal(QPoint(0, 0)).y();
            if (top < firstTop) {
                firstTop = top;
                first = w;
                firstField = field;
            }
        });
    } catch (...) {
        AppLogger::e(QStringLiteral("[FormValidationUX] Error during visitor: ") + describe(std::current_exception()));
    }
    if (!isShown(page))
        return;
    // A failed save never says nothing: the check's own words when the field shows none.
    if (!heldBack.isEmpty() && (!first || !saysWhy(first)))
        ModernToast::showError(heldBack, page.data());
    if (!first)
        return;

    try {
        ScrollReveal::ensureVisible(first, kScrollAlignment, kScrollDurationMs, easeInOutCurve());
        QPointer<QWidget> target(first);
        bx::Clock::instance().singleShot(0, [page, target, firstField] {
            if (!isShown(page) || !target)
                return;
            try {
                firstField->requestValidationFocus();
            } catch (...) {
            }
        }, first);
    } catch (...) {
        AppLogger::e(QStringLiteral("[FormValidationUX] Error scrolling to firstErrorElement: ") + describe(std::current_exception()));
    }
}
