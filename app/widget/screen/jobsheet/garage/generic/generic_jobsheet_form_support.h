#pragma once
// What the sections of the garage and shop job card body share: a box that is built again
// when the shape of what it shows changes, the engine's flows by login, and the account
// lists of the payment pickers.

#include "app/models/entity/customer_list_entity.h"
#include "app/widget/pickers/cash_bank_account_source.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class BorderTextField;
class CashBankAccountDropdown;
class GenericCustomerController;
class GenericJobsheetController;
class TextEditingController;
class QVBoxLayout;

namespace jobsheet_body {

// Builds its content once, and again whenever the text `shape` gives changes (shape reads
// observables; the build reads them untracked). A rebuild runs on the next turn of the event
// loop, so a control never goes away while it reports its own change. Hidden while the build
// gives nothing.
class ShapeBox : public QWidget {
    Q_OBJECT
public:
    ShapeBox(std::function<QString()> shape, std::function<QWidget*()> build, QWidget* parent = nullptr);
    // The text of the current build's shape.
    const QString& shape() const { return m_shape; }

private:
    void rebuild();
    void announceNewSize();

    std::function<QString()> m_shapeOf;
    std::function<QWidget*()> m_build;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_content;
    QString m_shape;
    bool m_built = false;
    bool m_pending = false;
};

// The login type, lower-cased.
QString loginTypeOf(const GenericJobsheetController* c);
bool isGarageLogin(const GenericJobsheetController* c);
bool isShopLogin(const GenericJobsheetController* c);
// The engine's core business is one of a vehicle kind.
bool isVehicleKindBusiness(const GenericJobsheetController* c);

// The engine's cash and bank accounts as the account pickers read them.
class JobCardAccountSource : public QObject, public CashBankAccountSource {
    Q_OBJECT
public:
    explicit JobCardAccountSource(GenericCustomerController* customers, QObject* parent = nullptr);
    const bx::Rx<std::vector<CashBankAccount>>& cashAccounts() const override { return m_cash; }
    const bx::Rx<std::vector<CashBankAccount>>& bankAccounts() const override { return m_bank; }
    const bx::Rx<std::vector<CashBankAccount>>& cashBankAccounts() const override { return m_both; }
    QCoro::Task<> reloadAccounts(QString cashBankType) override;
    // The id of the first account whose display name is `name`; none when none is.
    std::optional<qint64> idOf(const QString& name) const;

private:
    QPointer<GenericCustomerController> m_customers;
    bx::Rx<std::vector<CashBankAccount>> m_cash, m_bank, m_both;
};

// A payment account picker over `source`: a choice (fields enabled) writes the name, clears
// `error` and writes the id of the first account of that name.
CashBankAccountDropdown* accountPicker(JobCardAccountSource* source, QPointer<GenericJobsheetController> c, bool locked,
                                       bx::Rx<std::optional<QString>>& name, bx::Rx<std::optional<qint64>>& id, bx::Rx<bool>* error,
                                       const char* objectName);
// A money amount field bound to the engine's typed amount `text`: each edit (fields enabled)
// clears `error`.
BorderTextField* amountField(QPointer<GenericJobsheetController> c, bx::Rx<QString>& text, const QString& label, const QString& hint, bool locked,
                             bx::Rx<bool>* error, const char* objectName);
// Removes the keyboard focus on a tap that no control takes.
class FocusDropper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The payment status chip the stored received/pending choice marks: "Received", "Pending" or none.
std::function<std::optional<QString>()> shownPaymentStatus(QPointer<GenericJobsheetController> c);

} // namespace jobsheet_body
