#pragma once
// The card actions that list cards share: the employee chip of a job-card card with its
// per-job-card assignment order, and the employee a card shows as assigned.

#include "app/models/entity/employee_list_entity.h"
#include "app/widget/chips/employee_assign_chip.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace bx {
template<typename T>
class Completer;
}

template<typename T>
struct EmployeeDropdownArgs {
    std::function<QList<T>()> getEmployees{};
    std::function<std::optional<qint64>(const T&)> getEmployeeId{};
    std::function<std::optional<QString>(const T&)> getEmployeeName{};
    std::function<std::optional<QString>(const T&)> getEmployeeSubtitle{};
    QString jobCardId{};
    std::function<void()> onAddNew{};
    std::function<QCoro::Task<>()> onRefresh{};
    std::function<void(const QList<T>&)> onSelectionChanged{};
    QList<T> selectedEmployees{};
    // The job card's status: "delivered" and "closed job" (any case, not trimmed) lock the chip.
    std::optional<QString> cardStatus{};
    std::function<QCoro::Task<>(QString jobCardId, QList<T> employees)> onAssignEmployees{};
    bool isDisabled = false;
};

class CardActionHelper {
public:
    // The chip of a job-card card: multiple choice; each choice is sent through
    // `onAssignEmployees` only after the job card's previous one has ended.
    template<typename T>
    static EmployeeAssignChip<T>* buildEmployeeDropdown(EmployeeDropdownArgs<T> args, QWidget* parent = nullptr)
    {
        typename EmployeeAssignChip<T>::Props props;
        props.selectedEmployees = std::move(args.selectedEmployees);
        props.onSelectionChanged = std::move(args.onSelectionChanged);
        props.jobCardId = args.jobCardId;
        props.isDisabled = args.isDisabled || isLockedStatus(args.cardStatus);
        props.getEmployees = args.getEmployees;
        props.onRefresh = std::move(args.onRefresh);
        props.getEmployeeId = args.getEmployeeId;
        props.getEmployeeName = std::move(args.getEmployeeName);
        props.getEmployeeSubtitle = std::move(args.getEmployeeSubtitle);
        props.onAddNew = std::move(args.onAddNew);
        props.onAssign = [getEmployees = args.getEmployees, getId = args.getEmployeeId,
                          onAssignEmployees = std::move(args.onAssignEmployees)](QString jobCardId, QString ids) -> QCoro::Task<> {
            return runAssignment(jobCardId, [=]() -> QCoro::Task<> {
                return sendChoice<T>(jobCardId, ids, getEmployees, getId, onAssignEmployees);
            });
        };
        return new EmployeeAssignChip<T>(std::move(props), parent);
    }

    // The employees of `ids` ("5, 3,5"): numbers above 0, each once, first-seen order, found in
    // `employees` by id; unknown ones are skipped.
    template<typename T>
    static QList<T> employeesOfIds(const QString& ids, const QList<T>& employees, const std::function<std::optional<qint64>(const T&)>& idOf)
    {
        QList<qint64> wanted;
        for (const QString& piece : ids.split(QLatin1Char(','))) {
            if (piece.trimmed().isEmpty())
                continue;
            bool ok = false;
            const qint64 id = piece.trimmed().toLongLong(&ok);
            if (ok && id > 0 && !wanted.contains(id))
                wanted.append(id);
        }
        QList<T> found;
        for (const qint64 id : wanted) {
            for (const T& e : employees) {
                if (idOf && idOf(e) == id) {
                    found.append(e);
                    break;
                }
            }
        }
        return found;
    }

    static bool isLockedStatus(const std::optional<QString>& cardStatus);

    // Runs `send` once the job card's previous assignment has ended; the job card's entry goes
    // 300 ms after this one ends unless a newer one took its place.
    static QCoro::Task<> runAssignment(QString jobCardId, std::function<QCoro::Task<>()> send);
    static bool hasOngoingAssignment(const QString& jobCardId);
    static constexpr int kEntryLingerMs = 300;

    // The employee a card shows as assigned: none when the id is absent or below 1, otherwise a
    // record with only the id and the trimmed name (no name when it is blank).
    static std::optional<EmployeeListData> getSelectedEmployee(std::optional<qint64> id, const std::optional<QString>& name);

    template<typename Item>
    static std::optional<EmployeeListData> getSelectedEmployee(const Item& item,
                                                               const std::function<std::optional<qint64>(const Item&)>& getAssignedEmployeeId,
                                                               const std::function<std::optional<QString>(const Item&)>& getAssignedEmployeeName)
    {
        return getSelectedEmployee(getAssignedEmployeeId(item), getAssignedEmployeeName(item));
    }

private:
    template<typename T>
    static QCoro::Task<> sendChoice(QString jobCardId, QString ids, std::function<QList<T>()> getEmployees,
                                    std::function<std::optional<qint64>(const T&)> getId,
                                    std::function<QCoro::Task<>(QString, QList<T>)> onAssignEmployees)
    {
        if (ids.trimmed().isEmpty()) {
            if (onAssignEmployees)
                co_await onAssignEmployees(jobCardId, QList<T>());
            co_return;
        }
        const QList<T> chosen = employeesOfIds<T>(ids, getEmployees ? getEmployees() : QList<T>(), getId);
        if (!chosen.isEmpty() && onAssignEmployees)
            co_await onAssignEmployees(jobCardId, chosen);
    }

    static std::map<QString, std::shared_ptr<bx::Completer<bool>>>& _ongoingAssignments();
};
