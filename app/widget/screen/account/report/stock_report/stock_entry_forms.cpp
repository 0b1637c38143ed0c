/*
 * Opens voucher forms for the stock screens, either from a bottom sheet of entry types or from the
 * type text of a movement. Both ways yield a kind whose factory makes the engine later, when the
 * form page is built. Building the page makes the engine, registers it in place of an earlier one
 * and hands it to the installed page builder, or shows a placeholder when none is installed. The
 * sheet reports a choice as an index into the same list that filled it, so both sides depend on
 * that list's order. A rights check and a floating add button complete the set.
 */
#include "app/widget/screen/account/report/stock_report/stock_entry_forms.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/web/route_screens.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/account_strings.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/screen/account/controllers/credit_note_controller.h"
#include "app/widget/screen/account/controllers/debit_note_controller.h"
#include "app/widget/screen/account/controllers/estimate_purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/estimate_sale_entry_controller.h"
#include "app/widget/screen/account/controllers/expense_controller.h"
#include "app/widget/screen/account/controllers/gst_expense_controller.h"
#include "app/widget/screen/account/controllers/journal_entry_controller.h"
#include "app/widget/screen/account/controllers/purchase_entry_controller.h"
#include "app/widget/screen/account/controllers/sales_entry_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/registry.h"

#include <QCoro/QCoroTask>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace StockEntryForms {

namespace {

// Wraps the construction in a closure, so listing the kinds creates no engine; each call of the
// closure creates a new one. The debit test is an ordinary if, so an Engine must have
// selectedPaymentType even where debit is false, or the template does not compile.
template <class Engine>
MakeEngine engineOf(QString type, bool debit = false)
{
    return [type, debit]() -> GenericEntryController* {
        auto* engine = new Engine(type);
        // Set before the engine is handed out, so the form already starts on this payment type.
        if (debit)
            engine->selectedPaymentType.set(QStringLiteral("Debit"));
        return engine;
    };
}

VoucherKind kind(QString title, QString icon, QString type, MakeEngine make)
{
    return {std::move(title), std::move(icon), std::move(type), std::move(make)};
}

FormPageBuilder& formPageBuilder()
{
    // A function-local static is built on first use, so a builder can be installed even while
    // other globals are still being initialised. It stays empty until setFormPageBuilder() fills
    // it.
    static FormPageBuilder builder;
    return builder;
}

// Runs inside the navigation callback of openEntryForm(), so the engine is made when the page is
// built and not when the kind was chosen.
QWidget* buildFormPage(const MakeEngine& make, const std::optional<AccountingEntryData>& entry)
{
    GenericEntryController* engine = make();
    // This page's engine, never one left by an earlier form.
    bx::remove<GenericEntryController>({}, true);
    // The builder gets the pointer that the registry returns, so the page and any lookup under
    // GenericEntryController share one engine.
    engine = bx::put<GenericEntryController>(engine);
    // An empty std::function tests false here, which leads to the placeholder page named after the
    // engine's type.
    if (const FormPageBuilder& build = formPageBuilder())
        return build(engine, entry);
    return AppPages::placeholderPage(QLatin1Char('/') + AccountStrings::getTitle(engine->type));
}

constexpr int kOptionHeight = 56;

// Keeps a floating child at its parent's lower right corner, `margin` pixels in.
class CornerPin : public QObject {
public:
    // Needs a child that already has a parent, since the parent is dereferenced at once. The pin
    // is itself a child of the widget it places, so it is destroyed with it. The filter sits on
    // the parent of that moment, so the child must not be moved to another parent later.
    CornerPin(QWidget* child, int margin) : QObject(child), m_child(child), m_margin(margin)
    {
        child->parentWidget()->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_child->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        // False lets the parent go on to handle its own resize and show events.
        return false;
    }

private:
    void place()
    {
        const QWidget* parent = m_child->parentWidget();
        // With a 56 pixel child, a margin of 16 and a 400 by 700 parent, the child lands at x =
        // 400 - 56 - 16 = 328 and y = 700 - 56 - 16 = 628.
        m_child->move(parent->width() - m_child->width() - m_margin, parent->height() - m_child->height() - m_margin);
        // Puts the child above its siblings again, so page content added since the last placement
        // does not cover it.
        m_child->raise();
    }

    QWidget* m_child;
    int m_margin;
};

class RoundAddButton : public QAbstractButton {
public:
    explicit RoundAddButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(56, 56);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 30));
        // The shadow is a 52 pixel circle from y = 4 to 56. The button's own circle below has the
        // same size but spans y = 1 to 53, which leaves a 3 pixel rim of shadow showing
        // underneath.
        p.drawEllipse(QRectF(rect()).adjusted(2, 4, -2, 0));
        p.setBrush(QColor::fromRgba(underMouse() || hasFocus() ? 0xFF34327F : AppColors::primaryColor));
        p.drawEllipse(QRectF(rect()).adjusted(2, 1, -2, -3));
        MaterialIcons::paint(p, QStringLiteral("add"), QRectF(15, 13, 26, 26), Qt::white);
    }
    // The fill colour depends on underMouse(), so entering and leaving must each ask for a
    // repaint.
    void enterEvent(QEnterEvent* e) override { update(); QAbstractButton::enterEvent(e); }
    void leaveEvent(QEvent* e) override { update(); QAbstractButton::leaveEvent(e); }
};

} // namespace

// The parent must not be null, as the pin reads its size at once; it also owns the button. An
// empty onTap is accepted and makes a click do nothing. There is no show() here, so a button added
// to a page already on screen stays hidden until the caller shows it.
QAbstractButton* floatingAddButton(QWidget* parent, const QString& tooltip, std::function<void()> onTap)
{
    auto* plus = new RoundAddButton(parent);
    plus->setObjectName(QStringLiteral("floatingAdd"));
    plus->setToolTip(tooltip);
    QObject::connect(plus, &QAbstractButton::clicked, plus, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    // Not stored, because the button owns it. The button's fixed size is already set by its
    // constructor, so the first placement uses the right width and height.
    new CornerPin(plus, 16);
    return plus;
}

// The order is both the order of the sheet's rows and the meaning of the index it returns. The
// title is what the user reads and the type is what the engine gets: "Sales Invoice" makes a
// "Sales" engine. GST Expense is the one entry here that starts on debit.
QList<VoucherKind> newEntryKinds()
{
    return {
        kind(QStringLiteral("Purchase Entry"), QStringLiteral("shopping_cart_outlined"), QStringLiteral("Purchase"),
             engineOf<PurchaseEntryController>(QStringLiteral("Purchase"))),
        kind(QStringLiteral("Sales Invoice"), QStringLiteral("sell_outlined"), QStringLiteral("Sales"),
             engineOf<SalesEntryController>(QStringLiteral("Sales"))),
        kind(QStringLiteral("Journal Entry"), QStringLiteral("book_outlined"), QStringLiteral("Journal"),
             engineOf<JournalEntryController>(QStringLiteral("Journal"))),
        kind(QStringLiteral("Credit Note"), QStringLiteral("note_outlined"), QStringLiteral("Credit Note"),
             engineOf<CreditNoteController>(QStringLiteral("Credit Note"))),
        kind(QStringLiteral("Debit Note"), QStringLiteral("note_outlined"), QStringLiteral("Debit Note"),
             engineOf<DebitNoteController>(QStringLiteral("Debit Note"))),
        kind(QStringLiteral("GST Expense"), QStringLiteral("receipt_long_outlined"), QStringLiteral("GstExpense"),
             engineOf<GstExpenseController>(QStringLiteral("GstExpense"), true)),
    };
}

// The text must already be lower case, since contains() is case sensitive here. The first match
// wins, so narrower words are tested before the wider ones they contain: "sales order" also holds
// "sale", and "purchase order" also holds "purchase". The result has no title or icon, so it suits
// opening a form but not filling a menu.
std::optional<VoucherKind> kindForType(const QString& lowerType)
{
    const auto has = [&lowerType](const char* word) { return lowerType.contains(QLatin1String(word)); };
    if (has("purchase order") || (has("estimate") && has("purchase")))
        return kind({}, {}, QStringLiteral("Purchase Order"), engineOf<EstimatePurchaseEntryController>(QStringLiteral("Purchase Order")));
    if (has("estimate") || has("sales order"))
        return kind({}, {}, QStringLiteral("Estimate/Sales Order"),
                    engineOf<EstimateSaleEntryController>(QStringLiteral("Estimate/Sales Order")));
    if (has("purchase"))
        return kind({}, {}, QStringLiteral("Purchase"), engineOf<PurchaseEntryController>(QStringLiteral("Purchase")));
    if (has("sale"))
        return kind({}, {}, QStringLiteral("Sales"), engineOf<SalesEntryController>(QStringLiteral("Sales")));
    if (has("journal"))
        return kind({}, {}, QStringLiteral("Journal"), engineOf<JournalEntryController>(QStringLiteral("Journal")));
    if (has("credit note"))
        return kind({}, {}, QStringLiteral("Credit Note"), engineOf<CreditNoteController>(QStringLiteral("Credit Note")));
    if (has("debit note"))
        return kind({}, {}, QStringLiteral("Debit Note"), engineOf<DebitNoteController>(QStringLiteral("Debit Note")));
    // Must come before the plain expense test, which would also match. "gstexpense" holds both
    // words and gets the GST engine, while "office expense" falls through to the next test.
    if (has("expense") && has("gst"))
        return kind({}, {}, QStringLiteral("GstExpense"), engineOf<GstExpenseController>(QStringLiteral("GstExpense"), true));
    if (has("expense"))
        return kind({}, {}, QStringLiteral("Expense"), engineOf<ExpenseController>(QStringLiteral("Expense"), true));
    return std::nullopt;
}

bool allows(QWidget* context, const QString& right)
{
    // With a controller registered, its answer is final and this function adds no message. Without
    // one, the static check decides, and a refusal shows the toast below.
    if (auto* rights = bx::findOrNull<EmployeePermissionController>())
        return rights->checkPermissionByName(context, right);
    if (EmployeePermissionController::registeredAllows(right))
        return true;
    ModernToast::showError(EmployeePermissionController::deniedMessage(right.toLower()), context,
                           {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
    return false;
}

QCoro::Task<std::optional<VoucherKind>> showNewEntryMenu(QWidget* context)
{
    const QVariant chosen = co_await AppDialogHelper::showModalBottomSheet([] { return new NewEntrySheet; }, context,
                                                                          {.backgroundColor = QColor(Qt::transparent)});
    // Built anew in the same order as the list the sheet used, so the index still fits: 2 is the
    // Journal Entry.
    const QList<VoucherKind> kinds = newEntryKinds();
    bool ok = false;
    const int index = chosen.toInt(&ok);
    // A dismissed sheet gives an invalid QVariant, whose toInt() is 0 with ok false. Without these
    // checks, dismissing would count as choosing row 0, the Purchase Entry.
    if (!chosen.isValid() || !ok || index < 0 || index >= kinds.size())
        co_return std::nullopt;
    co_return kinds.at(index);
}

QCoro::Task<bool> openEntryForm(MakeEngine make, std::optional<AccountingEntryData> entry, std::optional<int> navigator)
{
    // The factory and the entry are captured by value, so the page callback does not depend on the
    // caller's objects.
    const QVariant result = co_await AppNavigation::to([make, entry]() { return buildFormPage(make, entry); }, QStringLiteral("/stockEntryForm"), navigator);
    // The type is tested first because toBool() would also turn a number such as 1 into true. A
    // page closed without a value gives false.
    co_return result.typeId() == QMetaType::Bool && result.toBool();
}

void setFormPageBuilder(FormPageBuilder builder)
{
    formPageBuilder() = std::move(builder);
}

// ---- the sheet ----

MenuOption::MenuOption(QString icon, QString title, QWidget* parent) : QAbstractButton(parent), m_icon(std::move(icon))
{
    // The title is kept as the button's own text, which title() and paintEvent() read back.
    setText(title);
    setObjectName(QStringLiteral("newEntry:") + title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kOptionHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize MenuOption::sizeHint() const
{
    return {320, kOptionHeight};
}

void MenuOption::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuOption::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MenuOption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = QColor::fromRgba(AppColors::primaryColor);
    if (m_hovered || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF3, 0xF4, 0xF6));
        p.drawRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), 10, 10);
    }
    // In a 56 pixel row the circle starts at y = (56 - 40) / 2 = 8 and spans x = 16 to 56. The 9
    // pixel inset leaves 22 pixels for the icon.
    const QRectF circle(16, (height() - 40) / 2.0, 40, 40);
    // A copy takes the low alpha, so the icon can still be drawn in the full colour.
    QColor tint = primary;
    tint.setAlphaF(0.1f);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(circle);
    MaterialIcons::paint(p, m_icon, circle.adjusted(9, 9, -9, -9), primary);
    p.setFont(getAppTextStyle(QColor(0xFF1E293B), 600, 15).font());
    // The pen was switched off for the shapes, and QPainter draws no text without one.
    p.setPen(QColor::fromRgba(0xFF1E293B));
    // The text starts at 56 + 16 = 72. In a row 320 wide it gets 320 - 56 - 32 = 232 pixels and
    // ends 16 short of the right edge.
    p.drawText(QRectF(circle.right() + 16, 0, width() - circle.right() - 32, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

NewEntrySheet::NewEntrySheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("newEntrySheet"));
    auto* column = new QVBoxLayout(this);
    // The top margin of 28 keeps the first row clear of the handle bar, which is painted at y = 10
    // to 14.
    column->setContentsMargins(8, 28, 8, 20);
    column->setSpacing(2);
    const QList<VoucherKind> kinds = newEntryKinds();
    for (int i = 0; i < kinds.size(); ++i) {
        auto* option = new MenuOption(kinds.at(i).icon, kinds.at(i).title, this);
        // The index is captured by value and becomes the sheet's result, which showNewEntryMenu()
        // looks up in its own list.
        connect(option, &QAbstractButton::clicked, this, [this, i] { AppDialogHelper::close(this, i); });
        column->addWidget(option);
        m_options << option;
    }
}

QSize NewEntrySheet::sizeHint() const
{
    // 48 is the layout's top and bottom margins, 28 + 20, and each row counts its height plus the
    // spacing of 2. Six rows give 48 + 6 * 58 = 396. Change this together with the margins and
    // spacing in the constructor.
    return {420, 48 + int(m_options.size()) * (kOptionHeight + 2)};
}

void NewEntrySheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = QRectF(rect());
    constexpr qreal radius = 20;
    // Traces the outline from the bottom left corner clockwise. The two curves use the top corners
    // as control points, so the top is rounded and the bottom stays square. The area outside the
    // curves is left unpainted, which is why showNewEntryMenu() asks for a transparent background.
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD1, 0xD5, 0xDB));
    p.drawRoundedRect(QRectF(r.center().x() - 20, 10, 40, 4), 2, 2);
}

} // namespace StockEntryForms
