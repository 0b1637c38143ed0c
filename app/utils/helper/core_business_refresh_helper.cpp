#include "app/utils/helper/core_business_refresh_helper.h"

#include "app/controllers/feature_slots.h"
#include "app/utils/logger_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"

#include <QCoroTask>

CoreBusinessRefreshHelper::CoreBusinessRefreshHelper(ProfileHolderAccess* profileController) : m_profile(profileController) {}

QCoro::Task<void> CoreBusinessRefreshHelper::loadCoreBusinessFromProfile(TextEditingController& textInput, bx::Rx<QString>& name,
                                                                         bx::Rx<std::optional<qint64>>& id,
                                                                         SubCategoryCallback onSubCategoryLoaded)
{
    try {
        if (!m_profile)
            co_return;
        if (m_profile->businessProfileData().isEmpty()) {
            for (int i = 0; i < kProfileWaitSteps && m_profile->isProfileLoading() && m_profile->businessProfileData().isEmpty(); ++i)
                co_await bx::delay(kProfileWaitStepMs);
            if (m_profile->businessProfileData().isEmpty() && !m_profile->isProfileLoading())
                co_await m_profile->fetchUserProfile(false, true);
        }
        const auto data = m_profile->businessProfileData();
        if (!data.isEmpty()) {
            const auto& business = data.first();
            const QString subCategoryName = business.subCategoryName.value_or(QString());
            if (!subCategoryName.isEmpty()) {
                textInput.setText(subCategoryName);
                name.set(subCategoryName);
                if (business.subCategoryId && business.subCategoryId != id.peek()) {
                    id.set(business.subCategoryId);
                    if (onSubCategoryLoaded)
                        co_await onSubCategoryLoaded(*business.subCategoryId);
                }
            }
        }
        const QString formText = m_profile->coreBusinessText();
        if (!formText.isEmpty() && name.peek().isEmpty()) {
            textInput.setText(formText);
            name.set(formText);
        }
        const std::optional<qint64> holderId = m_profile->businessSubCategoryId();
        if (holderId && holderId != id.peek()) {
            id.set(holderId);
            if (onSubCategoryLoaded)
                co_await onSubCategoryLoaded(*holderId);
        }
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error loading core business from profile: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> CoreBusinessRefreshHelper::reloadCoreBusinessFromProfile(TextEditingController& textInput, bx::Rx<QString>& name,
                                                                           SubCategoryCallback onSubCategoryLoaded,
                                                                           bx::Rx<std::optional<qint64>>& id)
{
    try {
        co_await loadCoreBusinessFromProfile(textInput, name, id, std::move(onSubCategoryLoaded));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error reloading core business from profile: ") + QString::fromUtf8(e.what()));
    }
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
