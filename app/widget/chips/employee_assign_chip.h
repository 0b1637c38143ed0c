#pragma once
// Who works on a job card (or one of its lines, or a commission rule), and a searchable sheet
// to change it. The chip knows no job card and no server: the employee list, an employee's id
// and name, the list's refresh and the assignment all come in as callbacks.
//
//   auto* chip = new EmployeeAssignChip<EmployeeListData>({.selectedEmployees = assigned,
//       .onSelectionChanged = [](const QList<EmployeeListData>& chosen) { ... },
//       .getEmployees = [c] { return c->employeeList(); },
//       .getEmployeeId = [](const EmployeeListData& e) { return e.id; },
//       .getEmployeeName = [](const EmployeeListData& e) { return e.username; }});
//
// "Done" hands the choice to `onSelectionChanged`, then the ids joined by "," to `onAssign`
// (awaited; a failure is logged there and clears the busy flag), then to `onAssigned`.
// EmployeeAssignChip<T> only converts records; the widget is EmployeeAssignChipState.

#include "platform/state/rx.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

class EmployeeAssignChipState : public QWidget {
    Q_OBJECT
public:
    using Record = std::any;
    using Records = QList<Record>;

    struct Inputs {
        Records selectedEmployees{};
        std::function<void(const Records&)> onSelectionChanged{};
        QString jobCardId{};
        bool isDisabled = false;
        std::function<Records()> getEmployees{};
        std::function<QCoro::Task<>(QString jobCardId, QString employeeIds)> onAssign{};
        std::function<void(const Records&)> onAssigned{};
        std::function<QCoro::Task<>()> onRefresh{};
        std::function<std::optional<qint64>(const Record&)> getEmployeeId{};
        std::function<std::optional<QString>(const Record&)> getEmployeeName{};
        std::function<std::optional<QString>(const Record&)> getEmployeeSubtitle{};
        std::optional<QString> sheetTitle{};
        std::function<void()> onAddNew{};
        bool isSingleSelection = false;
        bool showAsTextField = false;
        std::optional<QString> fieldLabel{};
        std::optional<QString> fieldHint{};
    };

    // What a sheet and its chip share: the chip may be rebuilt while its sheet is open.
    struct Shared {
        Inputs inputs;
        Records selection;
        bool assigning = false;
        bool sheetOpen = false;
        bx::Rx<int> selectionVersion{0};
    };

    explicit EmployeeAssignChipState(Inputs inputs, QWidget* parent = nullptr);
    ~EmployeeAssignChipState() override;

    // New inputs: the working selection is loaded again and the busy flag cleared.
    void setInputs(Inputs inputs);
    const Inputs& inputs() const { return m_shared->inputs; }

    QString label() const { return _getLabel(m_shared->inputs.selectedEmployees); }
    QString _getLabel(const Records& employees) const;
    // The 24-pixel avatar's initials and colour for a label.
    static QString avatarInitials(const QString& label);
    static QColor avatarColor(const QString& label);
    bool isSheetOpen() const { return m_shared->sheetOpen; }
    bool isAssigning() const { return m_shared->assigning; }
    const Records& workingSelection() const { return m_shared->selection; }

    // Opens the sheet unless it is open or the chip is locked.
    void _showEmployeeSheet();
    void tap();

    // The ids of `records` present and at least 1, each once in first-seen order, joined by ",".
    static QString idsText(const Records& records, const std::function<std::optional<qint64>(const Record&)>& idOf);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr QRgb kAvatarColors[7] = {0xFF6366F1, 0xFF3B82F6, 0xFF10B981, 0xFFF59E0B, 0xFFEF4444, 0xFFEC4899, 0xFF8B5CF6};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void loadSelection();
    static QCoro::Task<> showSheet(std::shared_ptr<Shared> shared, QPointer<QWidget> context);

    std::shared_ptr<Shared> m_shared;
    class BorderTextField* m_field = nullptr;
};

template<typename T>
class EmployeeAssignChip : public EmployeeAssignChipState {
public:
    struct Props {
        QList<T> selectedEmployees{};
        std::function<void(const QList<T>&)> onSelectionChanged{};
        QString jobCardId{};
        bool isDisabled = false;
        std::function<QList<T>()> getEmployees{};
        std::function<QCoro::Task<>(QString jobCardId, QString employeeIds)> onAssign{};
        std::function<void(const QList<T>&)> onAssigned{};
        std::function<QCoro::Task<>()> onRefresh{};
        std::function<std::optional<qint64>(const T&)> getEmployeeId{};
        std::function<std::optional<QString>(const T&)> getEmployeeName{};
        std::function<std::optional<QString>(const T&)> getEmployeeSubtitle{};
        std::optional<QString> sheetTitle{};
        std::function<void()> onAddNew{};
        bool isSingleSelection = false;
        bool showAsTextField = false;
        std::optional<QString> fieldLabel{};
        std::optional<QString> fieldHint{};
    };

    explicit EmployeeAssignChip(Props props, QWidget* parent = nullptr) : EmployeeAssignChipState(erase(std::move(props)), parent) {}
    void setProps(Props props) { setInputs(erase(std::move(props))); }

    static QList<T> typed(const Records& records)
    {
        QList<T> out;
        out.reserve(records.size());
        for (const Record& r : records)
            out.append(std::any_cast<const T&>(r));
        return out;
    }
    static Records erased(const QList<T>& records)
    {
        Records out;
        out.reserve(records.size());
        for (const T& r : records)
            out.append(Record(r));
        return out;
    }

private:
    template<typename R>
    static std::function<R(const Record&)> read(std::function<R(const T&)> f)
    {
        if (!f)
            return {};
        return [f = std::move(f)](const Record& r) { return f(std::any_cast<const T&>(r)); };
    }
    static std::function<void(const Records&)> handOver(std::function<void(const QList<T>&)> f)
    {
        if (!f)
            return {};
        return [f = std::move(f)](const Records& r) { f(typed(r)); };
    }
    static Inputs erase(Props p)
    {
        Inputs in;
        in.selectedEmployees = erased(p.selectedEmployees);
        in.onSelectionChanged = handOver(std::move(p.onSelectionChanged));
        in.jobCardId = p.jobCardId;
        in.isDisabled = p.isDisabled;
        if (p.getEmployees)
            in.getEmployees = [f = std::move(p.getEmployees)] { return erased(f()); };
        in.onAssign = std::move(p.onAssign);
        in.onAssigned = handOver(std::move(p.onAssigned));
        in.onRefresh = std::move(p.onRefresh);
        in.getEmployeeId = read(std::move(p.getEmployeeId));
        in.getEmployeeName = read(std::move(p.getEmployeeName));
        in.getEmployeeSubtitle = read(std::move(p.getEmployeeSubtitle));
        in.sheetTitle = p.sheetTitle;
        in.onAddNew = std::move(p.onAddNew);
        in.isSingleSelection = p.isSingleSelection;
        in.showAsTextField = p.showAsTextField;
        in.fieldLabel = p.fieldLabel;
        in.fieldHint = p.fieldHint;
        return in;
    }
};

// The sheet's content: title, "Add New", search, the rows, Cancel and Done.
class EmployeeSheet : public QWidget {
    Q_OBJECT
public:
    EmployeeSheet(std::shared_ptr<EmployeeAssignChipState::Shared> shared, std::shared_ptr<bx::Rx<bool>> loading, QPointer<QWidget> chip,
                  qreal screenWidth, qreal screenHeight, QWidget* parent = nullptr);

    // The names of the rows shown now, in order.
    QStringList visibleNames() const;
    QWidget* listArea() const { return m_list; }
    void setSearch(const QString& text);

    static qreal maxWidthFor(qreal screenWidth) { return screenWidth > 600 ? 480 : screenWidth - 32; }

    // As wide as it may be; the dialog launcher may give it less.
    QSize sizeHint() const override;

    void handleItemTap(const EmployeeAssignChipState::Record& record);
    void handleDoneTap();
    void handleAddNew();

private:
    void rebuildList();
    void fitList(int rowCount);
    bool isChosen(const EmployeeAssignChipState::Record& record) const;

    std::shared_ptr<EmployeeAssignChipState::Shared> m_shared;
    std::shared_ptr<bx::Rx<bool>> m_loading;
    std::shared_ptr<bx::Rx<QString>> m_searchText;
    QPointer<QWidget> m_chip;
    QWidget* m_list = nullptr;
    class QScrollArea* m_scroll = nullptr;
    int m_mostListHeight = 0;
    QStringList m_visible;
};
