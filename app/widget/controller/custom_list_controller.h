#pragma once
// The shared lookup lists of a signed-in session. For now it holds what sign-up reads: the
// business categories, their sub-categories and a sub-category's services. Screens find the
// registered instance or register one (the selection step registers it permanently); the
// session clean-up empties it and removes it.

#include "app/controllers/feature_slots.h"
#include "app/models/entity/category_entity.h"
#include "app/models/entity/sub_category_entity.h"
#include "app/models/entity/sub_category_service_list_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>

class CustomListController : public QObject, public LookupListsAccess {
    Q_OBJECT
public:
    explicit CustomListController(QObject* parent = nullptr);
    ~CustomListController() override;

    // The registered instance, or a new one registered now (`permanent` only decides for a new one).
    static CustomListController* findOrCreate(bool permanent = false);

    bx::Rx<QList<CategoryData>> businessCategoryList;
    bx::Rx<bool> isBusinessCategoryLoading{false};
    bx::Rx<QList<SubCategoryData>> businessSubCategoryList;
    bx::Rx<bool> isBusinessSubCategoryLoading{false};
    bx::Rx<QList<SubCategoryServiceListData>> businessServiceList;

    // Guarded: a call while one runs returns at once. Never fail; failures are logged and
    // leave the list as it was.
    QCoro::Task<void> fetchBusinessCategories();
    QCoro::Task<void> fetchBusinessSubCategories(qint64 categoryId);

    // Empties what one user's session loaded, so the next user loads afresh.
    void clearAllLists() override;
    // Removes the registered instance (forced: it may be registered permanently).
    void removeFromRegistry() override;

private:
    FeatureSlot<LookupListsAccess>::Registration m_slot{this};
    bx::BusyFlag m_categoryLoad{&isBusinessCategoryLoading};
    bx::BusyFlag m_subCategoryLoad{&isBusinessSubCategoryLoading};
};
