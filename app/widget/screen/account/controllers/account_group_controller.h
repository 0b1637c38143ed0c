#pragma once
// The one controller behind account groups: the under groups a group can sit under, the group
// form's state (shared by whoever shows the form, so every opening resets or fills it first),
// the save, the delete and the list's export. The list itself is the lookup controller's
// `groupNameList`; this controller only asks for it again.
//
//   auto* c = bx::screenController<AccountGroupController>();
//   c->populateForm(group);
//   co_await c->saveGroup(form, group.id, [] { ... });

#include "app/models/entity/account_master_entity.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class CustomListController;
class TextEditingController;

class AccountGroupController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    AccountGroupController();
    ~AccountGroupController() override;

    QPointer<CustomListController> listController;
    // A loading count: true while any of under groups, groups, a save or a delete runs.
    bx::Rx<bool> isLoading{false};
    bx::Rx<QList<AccountMasterData>> underGroups;
    TextEditingController* nameController;
    TextEditingController* displayNameController;
    TextEditingController* sequenceController;
    TextEditingController* underGroupController;
    bx::Rx<std::optional<qint64>> selectedUnderGroupId;
    bx::Rx<QString> selectedUnderGroupName;
    bx::Rx<QList<AccountMasterData>> filteredUnderGroups;
    bx::Rx<bool> nameError{false};
    bx::Rx<bool> nameValid{false};
    bx::Rx<bool> displayNameValid{false};
    bx::Rx<bool> underGroupValid{false};
    // The group the form edits, none when adding: never offered as its own under group.
    bx::Rx<std::optional<qint64>> editingGroupId;
    // Where messages go when no page is given (the form sets it).
    QPointer<QWidget> screenContext;

    // Finds or registers the lookup controller and follows the under-group text.
    void onInit();

    QCoro::Task<void> fetchUnderGroups();
    // Reloads the shared group list.
    QCoro::Task<void> fetchGroups();

    void resetForm();
    void populateForm(const AccountMasterData& group);
    void filterUnderGroups(const QString& query);
    // A suggestion picked, and the clear cross of the field.
    void chooseUnderGroup(const AccountMasterData& group);
    void clearUnderGroup();

    // Sets the name's flags; shows the first problem as an error toast.
    bool validateGroupForm();
    // True when the server accepted it. A save while one runs sends nothing and returns false.
    QCoro::Task<bool> saveGroup(QWidget* context, std::optional<qint64> groupId, std::function<void()> onSaved = {});
    QCoro::Task<bool> deleteGroup(qint64 id, QWidget* context);
    // `format` "excel" or "pdf"; `mode` "download", "print" or "whatsapp".
    QCoro::Task<void> exportTo(QString format, QString mode = QStringLiteral("download"));

    bool isSaving() const { return m_saving.isBusy(); }
    bool isDeleting() const { return m_deleting.isBusy(); }

private:
    // The texts the field may show for the chosen under group: its name and its hierarchy.
    void rememberChosen(const QStringList& texts);
    void followUnderGroupText(const QString& text);
    QList<AccountMasterData> offered(const QList<AccountMasterData>& groups) const;
    QWidget* messageContext(QWidget* given) const;

    bx::LoadingCount m_loads{isLoading};
    bx::BusyFlag m_saving;
    bx::BusyFlag m_deleting;
    QStringList m_chosenTexts;
};
