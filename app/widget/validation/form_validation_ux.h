#pragma once
// The feedback of a failed submit, the same on every form: the submit button shakes, collapsed
// sections holding an error open, the page scrolls the top-most flagged field to a quarter of
// the visible height and focuses it. While the form's validator runs, error toasts stay quiet.
//
//   void CustomerForm::submit() { bx::startDetached(save(), "save customer"); }
//   QCoro::Task<> CustomerForm::save() {
//       OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
//       if (!co_await FormValidationUX::runValidation(this, m_shakeKey, [this] { return ctrl->validate(); }))
//           co_return;
//       ...
//   }
//
// Fields take part through FormErrorField, sections through ExpandableSection.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <type_traits>

#include "app/widget/validation/shake_widget.h"

class QWidget;
namespace bx {
template<typename T>
class Rx;
}

// A form whose flagged parts carry no words of their own (a search box, a block of items) asks
// for `sayHeldBack`: a failed submit then shows the first error toast the validator raised,
// unless the first field in error shows an error text or the validator showed a toast itself.
// Other forms tell by their marks alone.
struct ValidationFeedback {
    bool sayHeldBack = false;
};

class FormValidationUX {
public:
    // True from a failed submit until the next runValidation or reset(); fields show their
    // errors from then on. Shared by all forms.
    static bx::Rx<bool>& submitAttempted();
    // Read by ModernToast::showError; true only inside suppressToasts.
    static inline bool toastsSuppressed = false;
    // ModernToast::showError reports each error toast, held back or shown (see Feedback).
    static void noteErrorToast(const QString& message, bool heldBack);

    using Validator = std::function<QCoro::Task<bool>()>;
    using SyncValidator = std::function<bool()>;

    // `context` is the form's page; feedback is given only while it is still shown. The
    // validator's failure passes on to the caller.
    using Feedback = ValidationFeedback;
    static QCoro::Task<bool> runValidation(QWidget* context, ShakeKey shakeKey, Validator validator, Feedback feedback = {});
    static QCoro::Task<bool> runValidation(QWidget* context, ShakeKey shakeKey, SyncValidator validator, Feedback feedback = {});

    // Runs `action` with error toasts held back and puts the flag back as it was however
    // `action` ends. For a coroutine, only the part up to its first wait is covered.
    template<typename F>
    static std::invoke_result_t<F&> suppressToasts(F&& action)
    {
        struct Restore {
            bool previous;
            ~Restore() { toastsSuppressed = previous; }
        } restore{toastsSuppressed};
        toastsSuppressed = true;
        return action();
    }

    // The feedback steps: shake, open sections, then scroll to and focus the first error;
    // `heldBack` is shown when no field in error says anything itself.
    static void handleInvalidSubmit(QWidget* context, ShakeKey shakeKey, const QString& heldBack = {});
    static void reset();

    // The wait between opening sections and scrolling, and the scroll's length.
    static constexpr int kOpenSectionsDelayMs = 250;
    static constexpr int kScrollDurationMs = 400;
    static constexpr double kScrollAlignment = 0.25;

private:
    static void scrollToFirstError(const QPointer<QWidget>& context, const QString& heldBack);
    static inline QString s_heldBack;
    static inline bool s_errorShown = false;
};
