#include "app/utils/helper/core_business_refresh_helper.h"

#include "app/slots/feature_slots.h"
#include "app/core/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"

#include <QCoroTask>

CoreBusinessRefreshHelper::CoreBusinessRefreshHelper(ProfileHolderAccess* profileController) : m_profile(profileController) {}

namespace {

using SubCategoryCallback = CoreBusinessRefreshHelper::SubCategoryCallback;

// The field and its two observables belong to the form: after every wait nothing is written
// once the field is gone, and nothing of the helper is used after the first wait.
QCoro::Task<void> loadInto(ProfileHolderAccess* profile, TextEditingController* field, bx::Rx<QString>* name,
                           bx::Rx<std::optional<qint64>>* id, SubCategoryCallback onSubCategoryLoaded)
{
    const QPointer<TextEditingController> textInput(field);
    try {
        if (!profile)
            co_return;
        if (profile->businessProfileData().isEmpty()) {
            for (int i = 0; i < CoreBusinessRefreshHelper::kProfileWaitSteps && profile->isProfileLoading()
                            && profile->businessProfileData().isEmpty();
                 ++i) {
                co_await bx::delay(CoreBusinessRefreshHelper::kProfileWaitStepMs);
                if (!textInput)
                    co_return;
            }
            if (profile->businessProfileData().isEmpty() && !profile->isProfileLoading()) {
                co_await profile->fetchUserProfile(false, true);
                if (!textInput)
                    co_return;
            }
        }
        const auto data = profile->businessProfileData();
        if (!data.isEmpty()) {
            const auto& business = data.first();
            const QString subCategoryName = business.subCategoryName.value_or(QString());
            if (!subCategoryName.isEmpty()) {
                textInput->setText(subCategoryName);
                name->set(subCategoryName);
                if (business.subCategoryId && business.subCategoryId != id->peek()) {
                    id->set(business.subCategoryId);
                    if (onSubCategoryLoaded) {
                        co_await onSubCategoryLoaded(*business.subCategoryId);
                        if (!textInput)
                            co_return;
                    }
                }
            }
        }
        const QString formText = profile->coreBusinessText();
        if (!formText.isEmpty() && name->peek().isEmpty()) {
            textInput->setText(formText);
            name->set(formText);
        }
        const std::optional<qint64> holderId = profile->businessSubCategoryId();
        if (holderId && holderId != id->peek()) {
            id->set(holderId);
            if (onSubCategoryLoaded)
                co_await onSubCategoryLoaded(*holderId);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error loading core business from profile: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> reloadInto(ProfileHolderAccess* profile, TextEditingController* field, bx::Rx<QString>* name,
                             bx::Rx<std::optional<qint64>>* id, SubCategoryCallback onSubCategoryLoaded)
{
    try {
        co_await loadInto(profile, field, name, id, std::move(onSubCategoryLoaded));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error reloading core business from profile: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

QCoro::Task<void> CoreBusinessRefreshHelper::loadCoreBusinessFromProfile(TextEditingController& textInput, bx::Rx<QString>& name,
                                                                         bx::Rx<std::optional<qint64>>& id,
                                                                         SubCategoryCallback onSubCategoryLoaded)
{
    return loadInto(m_profile, &textInput, &name, &id, std::move(onSubCategoryLoaded));
}

QCoro::Task<void> CoreBusinessRefreshHelper::reloadCoreBusinessFromProfile(TextEditingController& textInput, bx::Rx<QString>& name,
                                                                           SubCategoryCallback onSubCategoryLoaded,
                                                                           bx::Rx<std::optional<qint64>>& id)
{
    return reloadInto(m_profile, &textInput, &name, &id, std::move(onSubCategoryLoaded));
}

void CoreBusinessRefreshMixin::initCoreBusinessHelper(ProfileHolderAccess* profileController)
{
    _coreBusinessHelper = std::make_unique<CoreBusinessRefreshHelper>(profileController);
}

void CoreBusinessRefreshMixin::checkRouteAndRefresh(QWidget* form, bool isEditMode, std::function<void()> refresh)
{
    bx::Navigator* navigator = form ? bx::Navigator::of(form) : nullptr;
    if (!navigator)
        return;
    const bool current = navigator->isCurrent(form);
    if (current && !_wasRouteCurrent) {
        // After the next turn of the event loop, when the page has settled on top.
        const QPointer<QWidget> mounted(form);
        bx::Clock::instance().singleShot(
            0,
            [mounted, isEditMode, refresh = std::move(refresh)] {
                if (mounted && !isEditMode && refresh)
                    refresh();
            },
            form);
    }
    _wasRouteCurrent = current;
}
