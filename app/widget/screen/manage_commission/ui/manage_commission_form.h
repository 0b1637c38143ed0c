#pragma once
// The employee commission form as the employee master opens it: the chosen employee and the
// commission on file for them, one line per service and part, with its close action. Entering
// and saving commission lines belongs to the commission pages.

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct ManageCommissionFormArgs {
    std::optional<QString> commissionId{};
    bool isEditMode = false;
    bool isEmbedded = false;
    std::function<void()> onSaved{};
    std::function<void()> onClose{};
};

class ManageCommissionForm : public QWidget {
    Q_OBJECT
public:
    explicit ManageCommissionForm(ManageCommissionFormArgs args = {}, QWidget* parent = nullptr);
    const ManageCommissionFormArgs& args() const { return m_args; }

private:
    void close();
    ManageCommissionFormArgs m_args;
};
