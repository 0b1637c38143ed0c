/*
 * Builds the general commission page in a wide or a narrow layout around one registered
 * controller, and rebuilds it when the window crosses from one to the other. The item card, the
 * picker and the submit button all work on that controller, so a rebuild replaces widgets while
 * the commission state stays where it is. On the first show a start-up task loads what is missing,
 * fetches the commission rules and fills the form from them. The controller's loading flag decides
 * meanwhile whether the spinner or the items are visible, and its submitting flag locks the
 * button.
 */
#include "app/widget/screen/manage_commission/ui/general_manage_commission_form.h"

#include "app/web/web_shortcut_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/show_service_bottom_sheet.h"
#include "app/widget/bottomsheets/services/generic/widgets/services_parts_card.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/manage_commission/controllers/general_manage_commission_controller.h"
#include "app/widget/screen/manage_commission/generic/generic_manage_commission_form.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"

#include <QCoroTask>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kButtonWidth = 360;

// An instance that is already registered is reused, so it can still carry the picks and flags of
// an earlier visit. startUp clears these before it loads.
GeneralManageCommissionController* findOrMake()
{
    if (auto* found = bx::findOrNull<GeneralManageCommissionController>())
        return found;
    return bx::put<GeneralManageCommissionController>(new GeneralManageCommissionController, {}, true);
}

} // namespace

GeneralManageCommissionForm::GeneralManageCommissionForm(QWidget* parent) : QWidget(parent), m_c(findOrMake())
{
    setObjectName(QStringLiteral("/generalCommissionList"));
    setMinimumSize(1, 1);
    // Its toasts show here, and this page is what a narrow save leaves.
    m_c->screenContext = this;
    setAutoFillBackground(true);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // The page is rebuilt only when the layout now needed differs from the one last built, so
    // resizing within one layout keeps its widgets.
    new WindowWidthWatcher(this, [this] {
        if (ResponsiveHelper::isWebDesktop(this) != m_desktop)
            build();
    });
    // The first layout has to be built here: m_desktop starts as false, so on a narrow window the
    // watcher would see no difference and build nothing.
    build();
}

// The shortcuts are registered under this widget, so the entry has to go with it.
GeneralManageCommissionForm::~GeneralManageCommissionForm() { WebShortcutHelper::instance().unregister(this); }

// Page 0 is the spinner because buildBody adds it first. Before the first build there is no stack
// and the answer is false.
bool GeneralManageCommissionForm::showsSpinner() const { return m_states && m_states->currentIndex() == 0; }

QWidget* GeneralManageCommissionForm::buildBody()
{
    auto* host = new QWidget;
    // The order of the two addWidget calls on this stack is a contract: the spinner must be 0 and
    // the items 1, since showsSpinner and the observer in build pick the pages by number.
    m_states = new QStackedLayout(host);
    auto* spinner = new QWidget;
    spinner->setObjectName(QStringLiteral("generalCommissionSpinner"));
    auto* sc = new QVBoxLayout(spinner);
    sc->addWidget(new ScrollToLoadSpinner({.showText = false, .size = 32}), 0, Qt::AlignCenter);
    m_states->addWidget(spinner);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("generalCommissionScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* content = new QWidget(page);
    // 16777215 is Qt's largest widget size, so the narrow layout has no limit of its own, while
    // the wide one stops at 900.
    content->setMaximumWidth(ResponsiveHelper::isWebDesktop(this) ? 900 : 16777215);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content, 1);
    // After a rebuild the old card lives on until its delayed deletion, and neither the page nor
    // the controller belongs to it. Its callbacks therefore hold guarded pointers and do nothing,
    // or return no label, once the target is gone.
    const QPointer<GeneralManageCommissionForm> self(this);
    const QPointer<GeneralManageCommissionController> c(m_c);
    // Complaints and services are shown and spare parts are not. isDelivered is bound to a
    // constant because nothing on this page changes it.
    auto* items = new ServicesPartsCard({.controller = m_c,
                                         .formatAmount = [](double v) { return GenericManageCommissionFormView::_formatCurrency(v); },
                                         .onAddItems = [self] { if (self) self->_openPicker(); },
                                         .isDelivered = bx::Bound<bool>::constant(false),
                                         .serviceCommissionLabel = [c](qint64 id) { return c ? c->getServiceCommission(id) : std::nullopt; },
                                         .partCommissionLabel = [c](qint64 id) { return c ? c->getProductCommission(id) : std::nullopt; },
                                         .showComplaints = true,
                                         .showServices = true,
                                         .showSpareParts = false},
                                        content);
    items->setObjectName(QStringLiteral("generalCommissionItemsCard"));
    col->addWidget(items);
    // The stretch takes up spare height, so a short card stays at the top of the scroll area.
    col->addStretch(1);
    scroll->setWidget(page);
    m_states->addWidget(scroll);
    return host;
}

// Reads m_desktop and replaces m_submit. build must therefore set the layout flag before this call
// and take its copy of m_submit after it.
QWidget* GeneralManageCommissionForm::buildSubmit(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("generalCommissionBottomBar"));
    auto* line = new QHBoxLayout(bar);
    line->setContentsMargins(16, 8, 16, 12);
    const QPointer<GeneralManageCommissionForm> self(this);
    GeneralManageCommissionController* c = m_c;
    // The text is just a starting value; the observer in build sets it again from the edit mode.
    m_submit = new NormalButton({.onPressed = [self] { if (self) self->_submit(); },
                                 .text = QStringLiteral("Add Commission"),
                                 .height = 50,
                                 .isLoading = {c, c->isSubmitting}},
                                bar);
    m_submit->setObjectName(QStringLiteral("generalCommissionSubmitButton"));
    if (m_desktop)
        m_submit->setFixedWidth(kButtonWidth);
    line->addStretch(1);
    line->addWidget(m_submit, m_desktop ? 0 : 1);
    line->addStretch(1);
    return bar;
}

// Sets m_desktop first, because the parts built below and the width watcher go by it. The old page
// is hidden at once but deleted later, so a rebuild started from within one of its own events does
// not destroy a widget that is still in use.
void GeneralManageCommissionForm::build()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_page) {
        m_root->removeWidget(m_page);
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = new QWidget(this);
    m_page->setObjectName(m_desktop ? QStringLiteral("generalCommissionDesktop") : QStringLiteral("generalCommissionNarrow"));
    m_page->setAutoFillBackground(true);
    QPalette pal = m_page->palette();
    pal.setColor(QPalette::Window, m_desktop ? QColor(0xF7, 0xF6, 0xF2) : QColor(Qt::white));
    m_page->setPalette(pal);
    auto* col = new QVBoxLayout(m_page);
    col->setSpacing(0);
    // Stays null on a wide window, where the header has a fixed title; the observer below tests
    // for that.
    QLabel* title = nullptr;
    if (m_desktop) {
        col->setContentsMargins(24, 16, 24, 16);
        auto* header = new WebPageHeader({.title = QStringLiteral("General Commission"),
                                          .breadcrumbs = QStringList{QStringLiteral("Home"), QStringLiteral("Employee"), QStringLiteral("General Commission")}},
                                         m_page);
        header->setObjectName(QStringLiteral("generalCommissionHeader"));
        col->addWidget(header);
        col->addSpacing(16);
        auto* panel = new QFrame(m_page);
        panel->setObjectName(QStringLiteral("generalCommissionPanel"));
        // The rule selects the panel by its object name. Without a selector the border and the
        // radius would also apply to the widgets inside it.
        panel->setStyleSheet(QStringLiteral("#generalCommissionPanel { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"));
        auto* pc = new QVBoxLayout(panel);
        pc->setContentsMargins(8, 8, 8, 0);
        pc->addWidget(buildBody(), 1);
        pc->addWidget(buildSubmit(panel));
        col->addWidget(panel, 1);
    } else {
        col->setContentsMargins(0, 0, 0, 0);
        title = new QLabel;
        title->setObjectName(QStringLiteral("generalCommissionTitle"));
        textStyleW600(AppColors::color(AppColors::blackText), 18).applyTo(title);
        // Room for the longer of its two titles.
        title->setMinimumWidth(title->fontMetrics().horizontalAdvance(QStringLiteral("Update Commission")) + 4);
        col->addWidget(customAppBar(this, QString(), {.forceShowOnWeb = true, .titleWidget = title}));
        col->addWidget(buildBody(), 1);
        col->addWidget(buildSubmit(m_page));
    }
    m_root->addWidget(m_page);
    GeneralManageCommissionController* c = m_c;
    NormalButton* submit = m_submit;
    QStackedLayout* states = m_states;
    // The observer is attached to m_page and captures that page's own widgets, so each rebuild
    // creates a new one for the new page. It runs again when the edit, submitting or loading flag
    // changes: loading true picks page 0, the spinner, and false picks page 1, the items.
    bx::obx(m_page, [c, submit, states, title] {
        const QString text = c->isEditMode() ? QStringLiteral("Update Commission") : QStringLiteral("Add Commission");
        if (title)
            title->setText(text);
        submit->setText(text);
        // Disabling the button locks more than the click: _submit tests isEnabled, so Enter and
        // the shortcuts are ignored too while a save runs.
        submit->setEnabled(!c->isSubmitting());
        states->setCurrentIndex(c->isLoading() ? 0 : 1);
    });
    if (m_desktop) {
        const QPointer<GeneralManageCommissionForm> self(this);
        // The shortcuts of the page beneath are taken as a base and only the four named here are
        // replaced; the others go on as they were.
        WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
            const auto submit = [self] { if (self) self->_submit(); };
            // A form has no rows: plain Enter submits as Ctrl+Enter does.
            return beneath.copyWith({.onSubmit = submit, .onOpenSelectedRow = submit, .isFormPage = true, .isSelectableTable = false});
        });
    } else {
        // The page may have been wide before and still hold its registration, which a narrow
        // layout has to give up.
        WebShortcutHelper::instance().unregister(this);
    }
}

// Marks from an earlier failed check are taken down before the picker opens, since the user is
// about to change the items they refer to.
void GeneralManageCommissionForm::_openPicker()
{
    if (m_c->showValidation.peek())
        m_c->showValidation.set(false);
    showGenericServiceBottomSheet(this, m_c);
}

// The click, the Enter key and the shortcuts all come through here, and the enabled state of the
// button is their common gate. The task runs detached, so nothing here waits for its result.
void GeneralManageCommissionForm::_submit()
{
    if (!m_submit || !m_submit->isEnabled())
        return;
    bx::startDetached(m_c->submitCommission(), QStringLiteral("general commission submit"));
}

void GeneralManageCommissionForm::keyPressEvent(QKeyEvent* event)
{
    // Reached just for keys that the focused child did not accept. The modifiers must be exactly
    // none, so Ctrl+Enter goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        _submit();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Qt sends a show event each time the page becomes visible again; m_started limits the loading to
// the first one.
void GeneralManageCommissionForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    const QPointer<GeneralManageCommissionController> c(m_c);
    // Starting after a frame lets the page appear before the loading begins.
    bx::afterFrame(this, [c] {
        if (c)
            bx::startDetached(startUp(c.data()), QStringLiteral("general commission"));
    });
}

// Static and bound to the controller alone, so it does not touch the page, which may close while a
// request runs. The controller can go as well, so the guarded pointer is tested again after each
// wait.
QCoro::Task<void> GeneralManageCommissionForm::startUp(GeneralManageCommissionController* controller)
{
    const QPointer<GeneralManageCommissionController> c(controller);
    // Loading is switched on first so that the spinner covers the clearing and refilling below.
    c->isLoading.set(true);
    c->isEditMode.set(false);
    c->clearServicesAndPartsOnly();
    // Lists that are already filled are kept, so a later visit can skip these two requests. The
    // commission rules are fetched on every run.
    if (c->serviceList().peek().isEmpty())
        co_await bx::ownedBy(c.data(), c->fetchServiceList({}));
    if (c && c->vehicleproductList().peek().isEmpty())
        co_await bx::ownedBy(c.data(), c->fetchSpareproductList({}));
    if (!c)
        co_return;
    co_await bx::ownedBy(c.data(), c->fetchCommissionList({.silent = true}));
    if (!c)
        co_return;
    const auto& general = c->generalCommission.peek();
    // A record counts only with at least one service or product commission in it. With no record,
    // or one whose two lists are missing or empty, the form stays cleared.
    if (general && ((general->serviceCommission && !general->serviceCommission->isEmpty()) ||
                    (general->productCommission && !general->productCommission->isEmpty()))) {
        c->selectedCommission.set(general);
        c->populateFormFromSelectedCommission();
    }
    c->isLoading.set(false);
    // Comes last so that the validation starts from the loaded items and not from the cleared
    // form.
    c->triggerInitialValidation();
}
