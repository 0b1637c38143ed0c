#pragma once
// The business kind selection: one choice per business category of the server, refined by
// the category's kinds of work and the services of the chosen kind. It checks the choice,
// submits it (`step3`), derives the login role from the reply and the category's name, stores
// it and opens the role's home.

#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>

#include <optional>

class CustomListController;

class SelectionController : public QObject {
    Q_OBJECT
public:
    explicit SelectionController(QObject* parent = nullptr);
    ~SelectionController() override;

    // The shared lookup lists (found, or registered permanently).
    CustomListController* const customListController;
    bx::Rx<QString> chosenRole;
    bx::Rx<bool> isListLoading{false};
    bx::Rx<bool> isSubmitting{false};
    std::optional<qint64> chosenCategoryId;
    bx::Rx<std::optional<qint64>> chosenSubCategoryId;
    bx::Rx<QList<qint64>> chosenServiceIds;
    bx::Rx<bool> subCategoryError{false};
    bx::Rx<bool> serviceError{false};

    // Registry hook: the category list and the registration step load side by side.
    void onInit();

    QCoro::Task<void> fetchCategories();
    QCoro::Task<void> fetchStep();
    void onRoleSelected(const QString& roleKey);
    QCoro::Task<void> fetchSubCategories(qint64 categoryId);
    void selectSubCategory(qint64 subCategoryId);
    QCoro::Task<void> fetchServices(qint64 subCategoryId);
    void toggleService(qint64 serviceId);
    // The check before submitting; sets the two error flags.
    bool validateSelection();
    // Submits the checked choice (the ids as decimal texts, "" for no sub-category).
    QCoro::Task<void> submit();
    QCoro::Task<void> verifyCategory(QString categoryId, QString subCategoryId);

    // The role a category name gives, or empty when the name holds none of the words.
    static QString roleFromCategoryName(const QString& name);

private:
    bx::LoadingCount m_listLoads{isListLoading};
    bx::BusyFlag m_submitting{&isSubmitting};
};
