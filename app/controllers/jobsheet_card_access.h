#pragma once
// What the picked-items card reaches of a job sheet engine besides what the picker reads: the
// engine's picker, the saved card's id, status and lock, the card's employees with their work
// status per line, the work check and the change of a line's employees. The engine's access
// object announces itself for the engine it belongs to, so a card given the engine as a plain
// QObject finds it without knowing the engine's class.

#include "app/controllers/jobsheet_picker_access.h"
#include "app/models/entity/employee_list_entity.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class GenericServiceSelectionController;
class QObject;

class JobsheetCardAccess : public JobsheetPickerAccess {
public:
    // The access of `engine`, or nullptr when `engine` is no job sheet engine. UI thread only.
    static JobsheetCardAccess* of(const QObject* engine);

    // The picker the engine made at construction.
    virtual GenericServiceSelectionController& servicePicker() = 0;
    // None for a card not saved yet.
    virtual const bx::Rx<std::optional<QString>>& selectedJobsheetId() = 0;
    virtual const bx::Rx<QString>& jobStatus() = 0;
    // The status is "Delivered" in any letter case.
    virtual bool isDeliveredStatus() const = 0;
    // Set by the card check when nothing is picked.
    virtual const bx::Rx<bool>& hasServiceError() = 0;
    virtual const bx::Rx<QList<EmployeeListData>>& selectedEmployees() = 0;
    // The employees offered for assignment; empty when the engine was given none.
    virtual QList<EmployeeListData> getEmployeeList() = 0;
    virtual QCoro::Task<void> refreshEmployeeList() = 0;

    virtual int getEmployeeServiceCheckStatus(qint64 employeeId, qint64 serviceId) const = 0;
    virtual int getEmployeeProductCheckStatus(qint64 employeeId, qint64 productId) const = 0;
    virtual bool getEmployeeServiceCheckDisabled(qint64 employeeId, qint64 serviceId) const = 0;
    virtual bool getEmployeeProductCheckDisabled(qint64 employeeId, qint64 productId) const = 0;
    virtual QCoro::Task<bool> updateCheckWorkStatus(qint64 employeeId, int check, QString jobsheetId, std::optional<qint64> productId,
                                                    std::optional<qint64> serviceId) = 0;

    // One service or part line of the saved card.
    struct Line {
        bool isService = true;
        qint64 id = 0;
    };
    // The card's employees unchecked on the line, `chosen` checked; gives the checks before.
    virtual QMap<qint64, int> setLineEmployeeChecks(Line line, const QList<qint64>& chosen) = 0;
    // Sends the line's new employees; a refusal puts `checksBefore` back on the line.
    virtual QCoro::Task<bool> changeJobsheetEmployees(QString employeeIds, QString jobsheetId, Line line, QMap<qint64, int> checksBefore) = 0;

    // Fills the lookup of `engine` for the registration's lifetime (a member of the access).
    class Registration {
    public:
        Registration(const QObject* engine, JobsheetCardAccess* access);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        const QObject* m_engine;
    };

protected:
    ~JobsheetCardAccess() = default;
};
