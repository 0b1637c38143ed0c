/*
 * Splits the form into a plain widget and a thin typed layer. The view receives its state and
 * actions in one struct of bindings and functions; the template adds the employee type by passing
 * a chip builder down to the view's constructor. A selection in the chip goes out through
 * employeeChosen, and the bound selection then comes back and renews the chip's properties. The
 * same refresh function serves the view at its start and the chip on request.
 */
#pragma once
// The employee commission form as its wrapper hands it in: "SELECT EMPLOYEE" with the employee
// chip, "SERVICES & COMMISSION" with the picked items and their amounts, and the submit button
// at the foot; an app bar unless embedded. It keeps no data: everything it shows is an
// observable or a function value it is given.
//
// GenericManageCommissionForm<Employee> binds the employee chip to its record type; the rest
// is the one widget GenericManageCommissionFormView.

#include "app/widget/chips/employee_assign_chip.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// Forward declarations are enough, as the header holds only pointers to these types.
class NormalButton;
class QLabel;
class QStackedLayout;

// The bundle is copied into the view and again into the start-up task. Its members have defaults
// and the view tests each function before calling it, so a wrapper may leave out what it does not
// need.
struct GenericManageCommissionFormInputs {
    std::optional<QString> commissionId{};
    // States how the form was opened and is read once at start, together with commissionId. The
    // isEditMode binding below is the live state, which decides the titles and whether an id is
    // submitted.
    bool isEditModeArgument = false;
    bool embedded = false;
    // The form's controller; the items card reads the picker through it.
    QObject* controller = nullptr;
    bx::Bound<bool> isLoading{};
    // Swaps only the employee chip for a small spinner, while isLoading hides the whole body.
    bx::Bound<bool> isCheckingExisting{};
    bx::Bound<bool> isSubmitting{};
    bx::Bound<bool> isEditMode{};
    bx::Bound<bool> showValidation{};
    // Enables the submit button, and at the start of an add decides whether everything or only the
    // items are cleared.
    bx::Bound<bool> hasSelectedEmployee{};
    // The id of the selected rule set, when there is one.
    std::function<std::optional<QString>()> selectedCommissionId{};
    std::function<void(bool)> setLoading{};
    std::function<void(bool)> setEditMode{};
    std::function<void()> hideValidation{};
    // Awaited between setLoading(true) and setLoading(false), so it should finish only when the
    // form is filled.
    std::function<QCoro::Task<void>(QString id)> loadForEdit{};
    // Used when an add starts with no employee chosen; clearItems is used instead when there is
    // one to keep.
    std::function<void()> clearAll{};
    std::function<void()> clearItems{};
    std::function<void()> startValidation{};
    std::function<void(QWidget* context)> openPicker{};
    std::function<std::optional<QString>(qint64)> serviceCommissionOf{};
    std::function<std::optional<QString>(qint64)> partCommissionOf{};
    // Gets an empty id when adding and the selected rule set's id when editing.
    std::function<QCoro::Task<void>(std::optional<QString> commissionId)> submit{};
    std::function<QCoro::Task<void>()> refreshEmployees{};
    std::function<void()> close{};
};

// Kept free of the employee type because Qt's meta-object compiler does not support Q_OBJECT in
// class templates.
class GenericManageCommissionFormView : public QWidget {
    Q_OBJECT
public:
    // Builds the employee chip, which follows the selection by itself.
    using ChipBuilder = std::function<QWidget*(QWidget* parent)>;

    // The chip builder is called during construction, so whatever it uses must be ready before
    // this constructor runs.
    GenericManageCommissionFormView(GenericManageCommissionFormInputs inputs, ChipBuilder chip, QWidget* parent = nullptr);
    ~GenericManageCommissionFormView() override;

    const GenericManageCommissionFormInputs& inputs() const { return m_in; }
    NormalButton* submitButton() const { return m_submit; }
    QWidget* employeeChip() const { return m_chipWidget; }
    QString title() const;
    bool showsSpinner() const;
    bool showsCheckingSpinner() const;

    // Two decimals, commas removed, a trailing ".00" dropped: 250 gives "250", 99.5 "99.50".
    static QString _formatCurrency(double amount);
    void _openPicker();
    void _submit();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBody();
    QWidget* sectionHeader(const QString& text);
    QCoro::Task<void> startUp();
    static QCoro::Task<void> refreshAtStart(std::function<QCoro::Task<void>()> refresh);

    // Declared ahead of m_chip, and both are set before the constructor body, which reads them
    // while it builds the form.
    GenericManageCommissionFormInputs m_in;
    ChipBuilder m_chip;
    // Index 0 is the spinner and index 1 the content, here and in m_chipStates.
    QStackedLayout* m_states = nullptr;
    QStackedLayout* m_chipStates = nullptr;
    NormalButton* m_submit = nullptr;
    // Guarded, because it is used again after a frame has passed and the chip might be gone by
    // then.
    QPointer<QWidget> m_chipWidget;
    QLabel* m_title = nullptr;
    // Set at the first show, so that hiding and showing the form does not run the start-up again.
    bool m_started = false;
};

// Adds no state of its own: it turns typed functions into a chip builder and leaves the rest to
// the view.
template <typename Employee>
class GenericManageCommissionForm : public GenericManageCommissionFormView {
public:
    struct Args {
        GenericManageCommissionFormInputs form{};
        bx::Bound<std::optional<Employee>> selectedEmployee{};
        std::function<QList<Employee>()> employeeList{};
        // Receives an empty value when the selection was cleared.
        std::function<QCoro::Task<void>(std::optional<Employee>)> employeeChosen{};
        std::function<std::optional<QString>(const Employee&)> employeeNameOf{};
        std::function<qint64(const Employee&)> employeeIdOf{};
        std::function<std::optional<QString>(const Employee&)> employeePhoneOf{};
        std::function<void()> addEmployee{};
        std::function<void(const QList<Employee>&)> employeeSelectionChanged{};
    };

    // The builder keeps its own copy of args. It is called while the base class is still being
    // constructed, before this object exists, which is why buildChip and chipProps are static.
    explicit GenericManageCommissionForm(Args args, QWidget* parent = nullptr)
        : GenericManageCommissionFormView(args.form, [args](QWidget* p) { return buildChip(args, p); }, parent)
    {
    }

private:
    // Builds the chip's full set of properties from the current selection. It is called once at
    // creation and again on each change, so it must not depend on an earlier result.
    static typename EmployeeAssignChip<Employee>::Props chipProps(const Args& a)
    {
        typename EmployeeAssignChip<Employee>::Props p;
        // The chip works with lists, so the single choice becomes a list of one, and no choice
        // leaves the list empty.
        if (const auto chosen = a.selectedEmployee.value(std::nullopt))
            p.selectedEmployees = {*chosen};
        const auto hide = a.form.hideValidation;
        const auto chosen = a.employeeChosen;
        // The errors are hidden before the new choice is processed. An empty list is passed on as
        // no employee; otherwise its first entry counts, which fits the single selection set
        // below.
        p.onSelectionChanged = [hide, chosen](const QList<Employee>& list) {
            if (hide)
                hide();
            if (chosen)
                bx::startDetached(chosen(list.isEmpty() ? std::nullopt : std::optional<Employee>(list.first())), QStringLiteral("choose employee"));
        };
        p.onAssigned = a.employeeSelectionChanged;
        p.getEmployees = a.employeeList;
        const auto refresh = a.form.refreshEmployees;
        // The function is copied into the started task, so the refresh does not depend on this
        // lambda staying alive.
        p.onRefresh = [refresh]() -> QCoro::Task<> { return refreshOrLog(refresh); };
        const auto idOf = a.employeeIdOf;
        // Without an id function the chip is told that there is no id, instead of an empty
        // function being called.
        p.getEmployeeId = [idOf](const Employee& e) { return idOf ? std::optional<qint64>(idOf(e)) : std::nullopt; };
        p.getEmployeeName = a.employeeNameOf;
        p.getEmployeeSubtitle = a.employeePhoneOf;
        p.sheetTitle = QStringLiteral("Select Employee");
        p.onAddNew = a.addEmployee;
        p.isSingleSelection = true;
        return p;
    }

    static QWidget* buildChip(const Args& a, QWidget* parent)
    {
        auto* chip = new EmployeeAssignChip<Employee>(chipProps(a), parent);
        chip->setObjectName(QStringLiteral("commissionEmployeeChip"));
        // Ties the subscription to the chip and replaces all its properties on a change, so a
        // selection made elsewhere shows up too.
        a.selectedEmployee.follow(chip, [chip, a](const std::optional<Employee>&) { chip->setProps(chipProps(a)); });
        return chip;
    }

    static QCoro::Task<> refreshOrLog(std::function<QCoro::Task<void>()> refresh);
};

namespace generic_manage_commission_form_detail {
// Defined in the source file, so the logging it needs is not pulled into each user of the
// template.
QCoro::Task<> refreshOrLog(std::function<QCoro::Task<void>()> refresh);
}

template <typename Employee>
QCoro::Task<> GenericManageCommissionForm<Employee>::refreshOrLog(std::function<QCoro::Task<void>()> refresh)
{
    return generic_manage_commission_form_detail::refreshOrLog(std::move(refresh));
}
