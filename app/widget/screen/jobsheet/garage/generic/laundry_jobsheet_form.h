#pragma once
// The body of a laundry job card: the customer, the bill, the remarks and a submit button.
// Like the generic form it keeps no card data; every value lives in the engine.

#include "app/models/entity/employee_list_entity.h"
#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GenericJobsheetController;
class NormalButton;
class ShakeWidget;

struct LaundryJobsheetFormArgs {
    QString title = QStringLiteral("Laundry Job Card");
    GenericJobsheetController* controller = nullptr;
    std::optional<QString> vehicleId{};
    std::shared_ptr<bx::Rx<std::optional<QString>>> selectedJobSheetId{};
    std::optional<QString> jobSheetId{};
    std::function<QCoro::Task<void>(QString)> onFetchJobSheetDetail{};
    bx::Bound<QList<EmployeeListData>> employeeList{};
    std::function<QCoro::Task<void>()> onAddEmployee{};
    std::function<QCoro::Task<void>()> onSubmit{};
    std::function<bool()> isSubmitBlocked{};
    bool isNestedInTabBar = false;
    bool hideScaffold = false;
};

class LaundryJobsheetForm : public QWidget {
    Q_OBJECT
public:
    explicit LaundryJobsheetForm(LaundryJobsheetFormArgs args, QWidget* parent = nullptr);

    bool validateFormState() const;
    NormalButton* submitButton() const { return m_submit; }
    QCoro::Task<void> pressSubmit();

private:
    void _startUp();
    QWidget* _buildBody();
    QWidget* _buildGarmentLines(QWidget* parent);

    LaundryJobsheetFormArgs m_args;
    QPointer<GenericJobsheetController> m_c;
    QWidget* m_formKey = nullptr;
    ShakeWidget* m_shakeKey = nullptr;
    NormalButton* m_submit = nullptr;
};
