#pragma once
// The signed-in account's login type (role) and registration step. The type is stored under
// `selectedLoginType` in lower case; the server is the authority and is asked again through
// fetchLoginType. Concurrent callers share requests: one login-type request per endpoint,
// one registration-step request for the whole application, and a step reply is reused for
// kStepCacheMs.

#include "app/models/entity/login_type_entity.h"
#include "app/models/entity/step_counter_entity.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace bx {
template <typename T>
class Rx;
}

// What a registration-step caller is told, each awaited. The context is the root navigator's
// window.
struct RegistrationStepCallbacks {
    std::function<QCoro::Task<void>(QWidget* context)> onDialogShouldClose{};
    std::function<QCoro::Task<void>(StepCounterEntity, int step)> onStepFetched{};
    std::function<QCoro::Task<void>(QWidget* context, int step)> showCustomDialog{};
};

class LoginTypeHelper {
public:
    static constexpr qint64 kStepCacheMs = 2'000;
    static constexpr const char* kLoginTypeEndpoint = "user_login_type";
    static constexpr const char* kStepEndpoint = "user_registration_step";

    using LoginTypeCallback = std::function<QCoro::Task<void>(LoginTypeEntity)>;
    using StepCallbacks = RegistrationStepCallbacks;

    // The stored login type in lower case; nothing when absent or unreadable.
    static QCoro::Task<std::optional<QString>> getLoginType();
    // The stored type is exactly "customer" / "salesman" ("salesmen" does not count).
    static QCoro::Task<bool> isCustomer();
    static QCoro::Task<bool> isSalesman();

    // Asks the server and stores the reply's type trimmed and in lower case, except that
    // "customer" does not replace the stored type while a business home is the current route.
    // Nothing on any failure; nothing is stored then.
    static QCoro::Task<std::optional<LoginTypeEntity>> fetchLoginType(QString endpoint = QString(),
                                                                      LoginTypeCallback onLoginTypeFetched = {});
    // `loading` and `target` belong to `owner` (nullptr: they outlive the call); nothing is
    // written to them once it is gone.
    static QCoro::Task<void> fetchAndUpdateLoginType(QObject* owner, bx::Rx<bool>* loading, bx::Rx<std::optional<LoginTypeEntity>>* target,
                                                     QString endpoint = QString(), LoginTypeCallback onLoginTypeFetched = {});

    // The registration step: stored under `registrationStep`; with a root navigator, a step
    // above 3 (registration complete) asks to close the profile prompt, else to show it.
    // `loading` (may be null) is raised while the request runs. It belongs to `owner`
    // (nullptr: it outlives the call), which is never resumed into once gone
    // (the call unwinds with bx::OwnerGone).
    static QCoro::Task<std::optional<StepCounterEntity>> fetchStep(QString endpoint = QString(), bx::Rx<bool>* loading = nullptr,
                                                                   StepCallbacks callbacks = {}, QObject* owner = nullptr);
    static QCoro::Task<void> fetchAndUpdateStep(QObject* owner, bx::Rx<bool>* loading, StepCallbacks callbacks,
                                                bx::Rx<std::optional<StepCounterEntity>>* target, QString endpoint = QString());

    // `registration_step` as an integer; 0 when absent or not a whole number.
    static int stepOf(const StepCounterEntity& entity);

    // Tests: forgets the cached step reply.
    static void clearStepCache();
};
