/*
 * Builds the commission form and drives its life cycle. The constructor lays out the widgets and
 * binds them to the observables handed in; the first show then starts two independent tasks, one
 * refreshing the employees and one preparing the form for adding or editing. The button, the
 * shortcut and the Enter key all end in _submit, which passes the work to the function it was
 * given. State is read and changed through the inputs, so callbacks that may run later hold a
 * guarded pointer to the widget.
 */
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_form.h"

#include "app/utils/helper/employee_helper.h"
#include "app/core/logger_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace generic_manage_commission_form_detail {

// Runs the refresh behind the employee chip and keeps an ordinary failure from reaching it: the
// error is logged and the task ends normally. The function is taken by value, so it lives in the
// coroutine for as long as the refresh runs.
QCoro::Task<> refreshOrLog(std::function<QCoro::Task<void>()> refresh)
{
    if (!refresh)
        co_return;
    try {
        co_await refresh();
    } catch (const bx::OwnerGone&) {
        // A vanished owner is not a failed refresh, so it is passed on instead of being logged;
        // the general handler below must not see it first.
        throw;
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error refreshing employee list: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace generic_manage_commission_form_detail

namespace {

constexpr int kMaxWidth = 800;

// Builds a centred spinner without text. The box has no parent yet; the stacked layout it is added
// to gives it one.
QWidget* spinnerBox(int margin, int size, const QString& name)
{
    auto* box = new QWidget;
    box->setObjectName(name);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(margin, margin, margin, margin);
    col->addWidget(new ScrollToLoadSpinner({.showText = false, .size = qreal(size)}), 0, Qt::AlignCenter);
    return box;
}

} // namespace

// Sets up the title bar, the stacked body and the submit bar, then the shortcuts and the observer.
// The observer comes last because it uses m_submit, m_states and m_chipStates, which must exist by
// then.
GenericManageCommissionFormView::GenericManageCommissionFormView(GenericManageCommissionFormInputs inputs, ChipBuilder chip, QWidget* parent)
    : QWidget(parent), m_in(std::move(inputs)), m_chip(std::move(chip))
{
    setObjectName(QStringLiteral("genericManageCommissionForm"));
    // An explicit minimum size stops the layout from imposing its own, so the form can be squeezed
    // into a narrow panel.
    setMinimumSize(1, 1);
    // A click on the form's ground takes the focus there, where Enter submits.
    setFocusPolicy(Qt::ClickFocus);
    // Embedded, the form paints no ground of its own; standing alone it needs a white one.
    if (!m_in.embedded) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // m_title stays null in the embedded form, so later uses have to test it.
    if (!m_in.embedded) {
        m_title = new QLabel;
        m_title->setObjectName(QStringLiteral("commissionFormTitle"));
        textStyleW600(AppColors::color(AppColors::blackText), 18).applyTo(m_title);
        // Room for the longer of its two titles.
        m_title->setMinimumWidth(m_title->fontMetrics().horizontalAdvance(QStringLiteral("Update Commission")) + 4);
        const auto close = m_in.close;
        const QPointer<GenericManageCommissionFormView> self(this);
        CustomAppBarOptions options{.forceShowOnWeb = true, .titleWidget = m_title};
        // The back handler is replaced only when a close function was given; otherwise the bar
        // keeps its default.
        if (close)
            options.onBackPressed = close;
        root->addWidget(customAppBar(this, QString(), std::move(options)));
    }

    auto* stackHost = new QWidget(this);
    // The order fixes the indexes: 0 is the spinner and 1 the body. The observer below and
    // showsSpinner rely on it.
    m_states = new QStackedLayout(stackHost);
    m_states->addWidget(spinnerBox(40, 32, QStringLiteral("commissionFormSpinner")));
    m_states->addWidget(buildBody());
    root->addWidget(stackHost, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("commissionFormBottomBar"));
    auto* line = new QHBoxLayout(bottom);
    line->setContentsMargins(16, 8, 16, 12);
    const QPointer<GenericManageCommissionFormView> self(this);
    // The handler goes through a guarded pointer, so a press that arrives after the form is gone
    // does nothing.
    m_submit = new NormalButton({.onPressed = [self] { if (self) self->_submit(); }, .text = QStringLiteral("Add Commission"), .height = 50,
                                 .isLoading = m_in.isSubmitting},
                                bottom);
    m_submit->setObjectName(QStringLiteral("commissionSubmitButton"));
    line->addWidget(m_submit);
    root->addWidget(bottom);

    // Enter submits while the form is on top.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        const auto submit = [self] { if (self) self->_submit(); };
        // A form has no rows: plain Enter submits as Ctrl+Enter does.
        return beneath.copyWith({.onSubmit = submit, .onOpenSelectedRow = submit, .isFormPage = true, .isSelectableTable = false});
    });

    // Brings both titles, the button and the two stacks in line with the observables. The button
    // needs a chosen employee and no running save, and as _submit tests the button, this condition
    // governs the keyboard too.
    bx::obx(this, [this] {
        const QString text = m_in.isEditMode.value(false) ? QStringLiteral("Update Commission") : QStringLiteral("Add Commission");
        if (m_title)
            m_title->setText(text);
        m_submit->setText(text);
        m_submit->setEnabled(!m_in.isSubmitting.value(false) && m_in.hasSelectedEmployee.value(false));
        m_states->setCurrentIndex(m_in.isLoading.value(false) ? 0 : 1);
        if (m_chipStates)
            m_chipStates->setCurrentIndex(m_in.isCheckingExisting.value(false) ? 0 : 1);
    });
}

// Removes the shortcuts registered for this widget, so that they do not outlive it.
GenericManageCommissionFormView::~GenericManageCommissionFormView() { WebShortcutHelper::instance().unregister(this); }

// Reads the button and not the title label, so it also works in the embedded form, which has no
// label.
QString GenericManageCommissionFormView::title() const { return m_submit ? m_submit->text() : QString(); }
bool GenericManageCommissionFormView::showsSpinner() const { return m_states && m_states->currentIndex() == 0; }
bool GenericManageCommissionFormView::showsCheckingSpinner() const { return m_chipStates && m_chipStates->currentIndex() == 0; }

QWidget* GenericManageCommissionFormView::sectionHeader(const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(QStringLiteral("commissionSectionHeader"));
    textStyleW600(AppColors::color(AppColors::cardMutedText), 13).applyTo(l);
    return l;
}

// Builds the scrolling middle part, with the employee card above the items card, and sets
// m_chipStates and m_chipWidget on the way.
QWidget* GenericManageCommissionFormView::buildBody()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("commissionFormScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    // Embedded, the panel's own ground shows through.
    scroll->viewport()->setAutoFillBackground(!m_in.embedded);
    if (m_in.embedded)
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* content = new QWidget(page);
    // The content takes the full width up to the limit, and the stretches on both sides share the
    // rest. With 1000 pixels inside the margins it gets 800, leaving 100 on each side.
    content->setMaximumWidth(kMaxWidth);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    outer->addStretch(0);
    outer->addWidget(content, 1);
    outer->addStretch(0);

    col->addWidget(sectionHeader(QStringLiteral("SELECT EMPLOYEE")));
    auto* chipCard = new QFrame(content);
    chipCard->setObjectName(QStringLiteral("commissionEmployeeCard"));
    chipCard->setStyleSheet(QStringLiteral("#commissionEmployeeCard { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
    auto* chipCol = new QVBoxLayout(chipCard);
    chipCol->setContentsMargins(12, 12, 12, 12);
    auto* chipHost = new QWidget(chipCard);
    m_chipStates = new QStackedLayout(chipHost);
    auto* checking = spinnerBox(0, 24, QStringLiteral("commissionCheckingSpinner"));
    // A fixed height for the checking state, so that the row does not depend on the small
    // spinner's own size.
    checking->setFixedHeight(48);
    m_chipStates->addWidget(checking);
    auto* chipLine = new QWidget(chipHost);
    auto* chipRow = new QHBoxLayout(chipLine);
    chipRow->setContentsMargins(0, 0, 0, 0);
    // Without a chip builder the row stays empty and m_chipWidget stays null, which the focus step
    // in showEvent allows for.
    if (m_chip) {
        m_chipWidget = m_chip(chipLine);
        chipRow->addWidget(m_chipWidget);
    }
    chipRow->addStretch(1);
    m_chipStates->addWidget(chipLine);
    m_chipStates->setCurrentIndex(1);
    chipCol->addWidget(chipHost);
    col->addWidget(chipCard);

    col->addSpacing(6);
    col->addWidget(sectionHeader(QStringLiteral("SERVICES & COMMISSION")));
    const QPointer<GenericManageCommissionFormView> self(this);
    // The card gets the controller and the label functions, not the items themselves. Spare parts
    // are switched off here, while complaints and services are shown.
    auto* items = new ServicesPartsCard({.controller = m_in.controller,
                                         .formatAmount = [](double v) { return _formatCurrency(v); },
                                         .onAddItems = [self] { if (self) self->_openPicker(); },
                                         .isDelivered = bx::Bound<bool>::constant(false),
                                         .serviceCommissionLabel = m_in.serviceCommissionOf,
                                         .partCommissionLabel = m_in.partCommissionOf,
                                         .showComplaints = true,
                                         .showServices = true,
                                         .showSpareParts = false},
                                        content);
    items->setObjectName(QStringLiteral("commissionItemsCard"));
    col->addWidget(items);
    col->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

QString GenericManageCommissionFormView::_formatCurrency(double amount)
{
    // A value that is not finite is shown as zero: NaN becomes "0.00" and then "0".
    QString text = QString::number(std::isfinite(amount) ? amount : 0.0, 'f', 2);
    text.remove(QLatin1Char(','));
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    return text;
}

// Takes the validation errors down before the picker opens, so the user does not return to
// messages about the earlier selection.
void GenericManageCommissionFormView::_openPicker()
{
    if (m_in.showValidation.value(false) && m_in.hideValidation)
        m_in.hideValidation();
    if (m_in.openPicker)
        m_in.openPicker(this);
}

// The one gate for the button, the shortcut and the Enter key. A disabled button stops all three,
// since the keyboard does not pass through the button itself.
void GenericManageCommissionFormView::_submit()
{
    if (!m_submit || !m_submit->isEnabled() || !m_in.submit)
        return;
    // The id is filled in edit mode only; in add mode the submit function gets an empty value,
    // which makes it an add.
    std::optional<QString> id;
    if (m_in.isEditMode.value(false) && m_in.selectedCommissionId)
        id = m_in.selectedCommissionId();
    bx::startDetached(m_in.submit(std::move(id)), QStringLiteral("commission submit"));
}

// Handles Enter pressed without a modifier and accepts the event, so it does not travel on to the
// parent. Other keys and combinations keep the default handling.
void GenericManageCommissionFormView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        _submit();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A widget can be shown many times, but the start-up work would clear the user's input on a
// repeat, so m_started lets it run once.
void GenericManageCommissionFormView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    const QPointer<GenericManageCommissionFormView> self(this);
    // Waits for a frame, so the focus is set on a form that is already laid out. The form may be
    // gone by then, hence the test of self.
    bx::afterFrame(this, [self] {
        if (!self)
            return;
        // The form starts at its first field, the employee.
        if (self->m_chipWidget && self->m_chipWidget->focusPolicy() != Qt::NoFocus)
            self->m_chipWidget->setFocus(Qt::OtherFocusReason);
        // Side by side: neither waits for the other.
        bx::startDetached(refreshAtStart(self->m_in.refreshEmployees), QStringLiteral("commission employees"));
        // Started on its own, so a slow employee refresh does not hold up the loading of the rule
        // set.
        bx::startDetached(self->startUp(), QStringLiteral("commission form"));
    });
}

// Static and fed by value, so it needs nothing from the widget while it waits. A failure is logged
// and the form goes on with the employees it has.
QCoro::Task<void> GenericManageCommissionFormView::refreshAtStart(std::function<QCoro::Task<void>()> refresh)
{
    try {
        // The function is tested first, so without one the user check is not made at all. The
        // refresh runs only if that check answers yes.
        if (!refresh || !co_await EmployeeHelper::isEmployeeUser())
            co_return;
        co_await refresh();
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error refreshing employee list on init: ") + QString::fromUtf8(e.what()));
    }
}

// Prepares the form for one of two cases: adding, which clears old items and returns early, or
// editing, which loads the rule set behind the spinner.
QCoro::Task<void> GenericManageCommissionFormView::startUp()
{
    const QPointer<GenericManageCommissionFormView> self(this);
    // The copy lives in the coroutine, so the functions called after the wait do not have to be
    // read from the widget.
    const GenericManageCommissionFormInputs in = m_in;
    // Editing needs both the flag and an id. With the flag set but no id, the form starts as an
    // add.
    const bool edit = in.isEditModeArgument && in.commissionId;
    if (!edit) {
        if (in.setEditMode)
            in.setEditMode(false);
        // An employee chosen before the form opened stays; only the items go.
        if (!in.hasSelectedEmployee.value(false)) {
            if (in.clearAll)
                in.clearAll();
        } else if (in.clearItems) {
            in.clearItems();
        }
        if (in.startValidation)
            in.startValidation();
        co_return;
    }
    // Set before the wait, so the spinner covers the form until the saved amounts are in place.
    if (in.setLoading)
        in.setLoading(true);
    if (in.loadForEdit)
        co_await in.loadForEdit(*in.commissionId);
    if (in.setLoading)
        in.setLoading(false);
    // Comes after loading, so a freshly opened rule set does not start out with error marks.
    if (in.hideValidation)
        in.hideValidation();
}
