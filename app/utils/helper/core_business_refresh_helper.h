#pragma once
// Carries the core business of the signed-in profile into a form's core-business field, and
// reloads it whenever the form's page comes back to the top, so that a change made meanwhile
// in the business profile reaches the open form.

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ProfileHolderAccess;
class QWidget;
class TextEditingController;

namespace bx {
template <typename T>
class Rx;
}

class CoreBusinessRefreshHelper {
public:
    using SubCategoryCallback = std::function<QCoro::Task<void>(qint64 subCategoryId)>;

    static constexpr int kProfileWaitSteps = 50;
    static constexpr qint64 kProfileWaitStepMs = 100;

    explicit CoreBusinessRefreshHelper(ProfileHolderAccess* profileController);

    // Fills the field from the profile (waiting up to 5 s for a profile that is still loading,
    // fetching it when none is loaded); calls back when the sub-category id changes. Errors are
    // logged; the field keeps what was already set. `name` and `id` live as long as the field:
    // once it is gone after a wait, nothing more is written (the helper itself may go too).
    QCoro::Task<void> loadCoreBusinessFromProfile(TextEditingController& textInput, bx::Rx<QString>& name,
                                                  bx::Rx<std::optional<qint64>>& id, SubCategoryCallback onSubCategoryLoaded = {});
    QCoro::Task<void> reloadCoreBusinessFromProfile(TextEditingController& textInput, bx::Rx<QString>& name,
                                                    SubCategoryCallback onSubCategoryLoaded, bx::Rx<std::optional<qint64>>& id);

private:
    ProfileHolderAccess* m_profile;
};

// Held by a form: checkRouteAndRefresh, called whenever the form may have come back to the
// top, schedules the form's `refresh` once per return (and once after opening).
class CoreBusinessRefreshMixin {
public:
    void initCoreBusinessHelper(ProfileHolderAccess* profileController);
    CoreBusinessRefreshHelper* coreBusinessHelper() const { return _coreBusinessHelper.get(); }

    // `form` is the form's widget; nothing happens when it is in no navigator.
    void checkRouteAndRefresh(QWidget* form, bool isEditMode, std::function<void()> refresh);

private:
    std::unique_ptr<CoreBusinessRefreshHelper> _coreBusinessHelper;
    bool _wasRouteCurrent = false;
};
