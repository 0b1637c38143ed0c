#pragma once
// The employee commission form as other screens push or embed it: it finds or registers the
// commission controller (and the item picker it drives) and feeds the form with its state and
// operations. Embedded, it has no app bar and `onSuccess` runs after a save instead of leaving.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GenericManageCommissionController;
class GenericManageCommissionFormView;

struct ManageCommissionFormArgs {
    std::optional<QString> commissionId{};
    bool isEditMode = false;
    bool isEmbedded = false;
    std::function<void()> onSuccess{};
    std::function<void()> onClose{};
};

class ManageCommissionForm : public QWidget {
    Q_OBJECT
public:
    explicit ManageCommissionForm(ManageCommissionFormArgs args = {}, QWidget* parent = nullptr);
    const ManageCommissionFormArgs& args() const { return m_args; }
    GenericManageCommissionController* controller() const { return m_controller; }
    GenericManageCommissionFormView* form() const { return m_form; }

private:
    void close();
    void addEmployee();

    ManageCommissionFormArgs m_args;
    GenericManageCommissionController* m_controller = nullptr;
    GenericManageCommissionFormView* m_form = nullptr;
};
