#pragma once
// The AMC revenue side of the business, as far as selling a plan goes: the sale of an AMC plan
// to a customer, which the job card engine and the item picker run before a job card is saved.
// The revenue report itself (figures, sold subscriptions, filters) joins it with its screen.

#include "platform/state/rx.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>

#include <optional>

struct PurchasePackageResult {
    bool success = false;
    std::optional<qint64> subscriptionId{};
    std::optional<QString> invoiceNumber{};
    std::optional<QString> message{};
};

class AmcRevenueReportController : public QObject {
    Q_OBJECT
public:
    static constexpr bool kSessionScoped = true;

    explicit AmcRevenueReportController(QObject* parent = nullptr);
    ~AmcRevenueReportController() override;

    // The registered instance, or a new one registered now.
    static AmcRevenueReportController* findOrCreate();

    bx::Rx<bool> isLoading{false};

    // Never fails to the caller. `paidAmount` is money: its fraction goes to the server.
    // `silent` keeps the toasts back, not the log lines.
    QCoro::Task<PurchasePackageResult> purchasePackageWithDetails(qint64 customerId, double paidAmount, QString paymentMethod, qint64 planId,
                                                                  bool silent = false);
    QCoro::Task<bool> purchasePackage(qint64 customerId, double paidAmount, QString paymentMethod, qint64 planId);

private:
    void _showSuccess(const QString& message);
    void _showError(const QString& message);
};
