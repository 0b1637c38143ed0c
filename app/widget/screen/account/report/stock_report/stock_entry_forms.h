#pragma once
// What both stock screens share for vouchers: the "New Entry" sheet with its six voucher types,
// the engine of a movement's voucher type, the employee rights, and the voucher form page. A
// form page makes its own engine and registers it under GenericEntryController in place of
// any one there; the engine goes with the page.
//
//   const auto chosen = co_await StockEntryForms::showNewEntryMenu(this);
//   if (chosen && co_await StockEntryForms::openEntryForm(chosen->make, std::nullopt, {})) reload();

#include "app/widget/screen/account/models/accounting_entry_entity.h"

#include <QCoro/QCoroFwd>
#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class GenericEntryController;

namespace StockEntryForms {

using MakeEngine = std::function<GenericEntryController*()>;

struct VoucherKind {
    QString title; // the menu's text
    QString icon;  // a Material icon name
    QString type;  // the engine's type text
    MakeEngine make;
};

// "Purchase Entry", "Sales Invoice", "Journal Entry", "Credit Note", "Debit Note", "GST Expense".
QList<VoucherKind> newEntryKinds();
// The engine that opens a movement's voucher, by its type in lower case: purchase orders and
// estimates before purchases and sales, a GST expense only when the type says "gst"; none for a
// type no engine serves.
std::optional<VoucherKind> kindForType(const QString& lowerType);

// For an employee: true when the right is granted, else "Permission Denied" and false. Rights
// not known yet deny.
bool allows(QWidget* context, const QString& right);
inline const QString kAddRight = QStringLiteral("ADD TRANSACTION");
inline const QString kEditRight = QStringLiteral("EDIT TRANSACTION");

// The sheet; the kind chosen, none when it was dismissed.
QCoro::Task<std::optional<VoucherKind>> showNewEntryMenu(QWidget* context);

// Pushes the voucher form for `entry` (a new voucher without one) on `navigator` (none: the
// root); true when the page closed with true (a save).
QCoro::Task<bool> openEntryForm(MakeEngine make, std::optional<AccountingEntryData> entry, std::optional<int> navigator);

// The form page for an engine already registered: (engine, entry) -> page. The voucher form
// sets it from its own source; until then a page that says the form is not available.
using FormPageBuilder = std::function<QWidget*(GenericEntryController* engine, const std::optional<AccountingEntryData>& entry)>;
void setFormPageBuilder(FormPageBuilder builder);

// One row of the sheet: the icon in a light circle of the primary colour, the title beside it.
class MenuOption : public QAbstractButton {
    Q_OBJECT
public:
    MenuOption(QString icon, QString title, QWidget* parent = nullptr);
    QString title() const { return text(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_icon;
    bool m_hovered = false;
};

// The sheet: rounded top corners, a grey handle bar and one option per kind; a choice closes it
// with the kind's index.
class NewEntrySheet : public QWidget {
    Q_OBJECT
public:
    explicit NewEntrySheet(QWidget* parent = nullptr);
    QList<MenuOption*> options() const { return m_options; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<MenuOption*> m_options;
};

} // namespace StockEntryForms

namespace StockEntryForms {
// The round "+" of a narrow page, floating at its parent's lower right corner.
QAbstractButton* floatingAddButton(QWidget* parent, const QString& tooltip, std::function<void()> onTap);
} // namespace StockEntryForms
