#pragma once
// The block of a form that lists the complaints, services and spare parts picked so far and
// opens the picker to add or change them. It holds no items: it redraws from the picker's
// selection and, on a job card, from the job sheet engine. On a saved job card the owner
// assigns employees to each service and part line here, and a signed-in employee ticks off
// the work done on a line.
//
//   new ServicesPartsCard({.controller = engine, .formatAmount = formatCurrency,
//                          .isDelivered = bx::Bound<bool>(engine, engine->shouldDisableFields())}, parent);
//
// `controller` is the form's controller: a picker (or a controller that wraps one through
// ServiceSelectionControllerInterface), a job sheet engine, or an engine that owns its picker
// as a child object.

#include "platform/state/bound.h"
#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class GenericServiceSelectionController;
class JobsheetCardAccess;
class QVBoxLayout;
struct ComplainListComplaints;
struct ServiceListVehicleService;
struct VehicleProductListVehicleProducts;

class ServicesPartsCard : public QWidget {
    Q_OBJECT
public:
    struct Settings {
        QObject* controller = nullptr;
        // The form's number-to-text rule; the card puts the currency symbol in front.
        std::function<QString(double)> formatAmount{};
        // Runs instead of opening the picker.
        std::function<void()> onAddItems{};
        // Replaces the job sheet's delivered status as the lock.
        std::optional<bx::Bound<bool>> isDelivered{};
        std::function<std::optional<QString>(qint64 serviceId)> serviceCommissionLabel{};
        std::function<std::optional<QString>(qint64 partId)> partCommissionLabel{};
        bool showComplaints = true;
        bool showServices = true;
        bool showSpareParts = true;
        // No Add action; no space at all without rows.
        bool viewOnly = false;
    };

    static constexpr int kMaxUnscrolledRows = 4;
    static constexpr int kMaxListHeight = 280;
    static constexpr qreal kRadius = 14;

    explicit ServicesPartsCard(Settings settings, QWidget* parent = nullptr);
    ~ServicesPartsCard() override;

    const Settings& settings() const { return m_settings; }

    // Derived on every use.
    GenericServiceSelectionController* _serviceSelectionController() const;
    JobsheetCardAccess* _jobsheetController() const;
    bool _isDeliveredStatus() const;
    std::optional<QString> _getJobsheetId() const;
    bool hasRows() const;

    QString getButtonText() const;
    void handleAddItemsTap();

    // "0" for an AMC line, else the typed price, else the catalogue price.
    QString _getDisplayServicePrice(const ServiceListVehicleService& service) const;
    double _getDisplayProductPrice(const VehicleProductListVehicleProducts& part) const;
    // None for a blank text; "Commission: " with the text, or with the symbol and amount of a number.
    std::optional<QString> _formatCommissionLabel(const std::optional<QString>& text) const;

    bool isEmployee() const { return m_state._isEmployee; }
    std::optional<qint64> currentEmployeeId() const { return m_state._currentEmployeeId; }
    const QSet<QString>& openAssignKeys() const { return m_state._openAssignKeys; }
    // Whether the start values were read.
    bool isUserTypeKnown() const { return m_userTypeKnown; }

    // Redraws now (the queued one would run after the current event).
    void redraw();

private:
    struct _ServicesPartsCardState {
        bool _isEmployee = false;
        std::optional<qint64> _currentEmployeeId;
        QSet<QString> _openAssignKeys;
    };

    QCoro::Task<void> _checkUserType();
    QCoro::Task<void> _handleToggleCheck(bool isService, qint64 lineId, bool ticked);
    QCoro::Task<void> assignEmployees(bool isService, qint64 lineId, QString jobsheetId, QString ids);
    static QCoro::Task<void> assignFor(QPointer<ServicesPartsCard> self, bool isService, qint64 lineId, QString jobsheetId, QString ids);
    QCoro::Task<void> addNewEmployee();
    void toggleAssign(const QString& key);

    void build();
    QWidget* buildPlaceholder(bool error);
    QWidget* buildFilledCard(bool error);
    QWidget* buildComplaintRow(const ComplainListComplaints& complaint, int position, bool last);
    QWidget* buildServiceRow(const ServiceListVehicleService& service, int position, bool last);
    QWidget* buildPartRow(const VehicleProductListVehicleProducts& part, int position, bool last);
    QWidget* buildAmcStepper(qint64 serviceId);
    // The check box and the assignment of a service or part line, under its row.
    void addLineExtras(QWidget* row, QVBoxLayout* column, bool isService, qint64 lineId);
    QString currency(double amount) const;
    QString formatted(double amount) const;

    Settings m_settings;
    _ServicesPartsCardState m_state;
    bool m_userTypeKnown = false;
    // Per line key: the checks before the chip's last choice, until its change is sent.
    QMap<QString, QMap<qint64, int>> m_checksBefore;
    // Raised by the card's own changes that no observable carries (the engine's tables).
    bx::Rx<int> m_redraw{0};
    QVBoxLayout* m_root = nullptr;
    QPointer<QWidget> m_body;
};
