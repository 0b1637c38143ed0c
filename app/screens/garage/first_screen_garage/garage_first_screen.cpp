/*
 * Runs the shell behind the garage, shop and employee first screens: a stack of tab pages, built
 * when first shown, inside a desktop scaffold or above a bottom bar. The controller's currentIndex
 * drives the display: onNavTap checks and prepares a switch and then writes the index, and
 * reactions set up in startUp show the page and refresh the scaffold. startUp relies on virtual
 * hooks, so it has to run after the base constructor. When the window crosses the width limit, the
 * same page stack moves to the other layout and an open job card form is carried along.
 */
#include "app/screens/garage/first_screen_garage/garage_first_screen.h"

#include "app/screens/garage/more/garage_more.h"
#include "app/screens/garage_employee/employe_more/employee_more.h"

#include "app/screens/garage/first_screen_garage/controller/first_screen_garage_controller.h"
#include "app/screens/garage/first_screen_garage/job_card_draft.h"
#include "app/screens/garage/garage_home/garage_home_family.h"
#include "app/screens/home/job_card_tab.h"
#include "app/screens/notification/notification_page.h"
#include "app/core/constants.h"
#include "app/utils/helper/app_share_helper.h"
#include "app/utils/helper/branch_appbar_dropdown.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/back_button_handler.h"
#include "app/widget/common/material_icons.h"
#include "app/web/web_menu_data.h"
#include "app/web/widgets/web_scaffold.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/controller/garageshopcontroller/garage_emp_home_controller.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/screen/generic/pending_screen.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/report/controllers/generic_report_controller.h"
#include "app/widget/screen/report/ui/garage_employee_report.h"
#include "app/widget/screen/shop/generic_shop_screen.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/navigation/overlay_tracker.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QApplication>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also the background of the raised button, so the bar and the button change colour together.
constexpr QRgb kSelected = 0xFF3E3C98;
constexpr QRgb kUnselected = 0xFF64748B;

// One slot of the bottom bar: the icon (26 px) over the label (12 pt); slot 2 shows only its
// label under the raised button and takes no taps.
class BarSlot final : public QWidget {
public:
    BarSlot(int index, QString label, QString icon, std::function<void(int)> onTap, QWidget* parent)
        : QWidget(parent), m_index(index), m_label(std::move(label)), m_icon(std::move(icon)), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("barSlot:") + m_label);
        setAccessibleName(m_label);
        // Slot 2 stays out of the tab order and keeps the plain cursor, because the raised button
        // above it sends tap(2) itself.
        if (m_index != 2) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::TabFocus);
        }
    }
    void setSelected(bool selected)
    {
        // showIndex calls this for all slots on each index change; the early return leaves the
        // unchanged ones without a repaint.
        if (m_selected == selected)
            return;
        m_selected = selected;
        setProperty("selected", selected);
        update();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool centre = m_index == 2;
        const QColor ink = QColor::fromRgba(centre || m_selected ? kSelected : kUnselected);
        // Centred across the slot: at a width of 80 the icon starts at (80 - 26) / 2 = 27. It
        // covers y 10 to 36, and the label starts at 40.
        const QRectF iconRect((width() - 26) / 2.0, 10, 26, 26);
        if (!centre)
            MaterialIcons::paint(p, m_icon, iconRect, ink);
        QFont f = font();
        // 12 logical pixels, as the bar is drawn on phones.
        f.setPixelSize(12);
        f.setWeight(centre || m_selected ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen(ink);
        // Leaves 2 px free on either side, so a slot 80 wide has 76 for the label; a longer text
        // ends in an ellipsis.
        const QRect textRect(2, 40, width() - 4, 22);
        p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, QFontMetrics(f).elidedText(m_label, Qt::ElideRight, textRect.width()));
        if (hasFocus()) {
            // The kit's focus ring, as every focusable control draws it.
            QStyleOptionFocusRect ring;
            ring.initFrom(this);
            ring.rect = rect().adjusted(2, 2, -2, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &p, this);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The tap counts on release and inside the slot, so pressing and then dragging away
        // cancels it.
        if (m_index != 2 && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap(m_index);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_index != 2 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
            m_onTap(m_index);
            return;
        }
        // Other keys go to the base class, which ignores them, so that they travel on to the
        // parent widgets.
        QWidget::keyPressEvent(event);
    }

private:
    int m_index;
    QString m_label;
    QString m_icon;
    std::function<void(int)> m_onTap;
    bool m_selected = false;
};

// Gives `focus` the focus again and scrolls it into sight in the scroll areas around it.
void focusAndReveal(const QPointer<QWidget>& focus)
{
    // The widget may have been deleted or hidden in the turn between the request and this call;
    // the focus is then left where it is.
    if (!focus || !focus->isVisible())
        return;
    focus->setFocus(Qt::OtherFocusReason);
    // The loop does not stop at the first scroll area, because with nested areas an outer one can
    // still hide the widget.
    for (QWidget* p = focus->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(focus, 20, 40);
}

// The narrow page of a form that lives in the home's desktop slot: it borrows the form while
// it shows and hands it back to the home when it goes, so the form is never deleted with it.
// It leaves when the slot lets the form go (saved, discarded) and its back closes the slot
// form as the desktop header's back does.
class SlotFormPage final : public QWidget {
public:
    SlotFormPage(QWidget* form, HomeFormSlot slot, QPointer<GarageHomeFamilyState> home, QPointer<QWidget> focus)
        : m_form(form), m_slot(std::move(slot)), m_home(std::move(home)), m_focus(std::move(focus))
    {
        setObjectName(QStringLiteral("slotFormPage"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const QPointer<SlotFormPage> self(this);
        auto* bar = customAppBar(this, QStringLiteral("Job Card"), {.onBackPressed = [self] {
                                                                       if (self)
                                                                           self->leave();
                                                                   }});
        bar->setObjectName(QStringLiteral("slotFormAppBar"));
        column->addWidget(bar);
        // Qt hides a widget when it gets a new parent, hence the show() once the form is in the
        // column.
        form->setParent(this);
        column->addWidget(form, 1);
        form->show();
        // value() ties this reaction to the slot, so it runs again when the home swaps or clears
        // the form. Leaving waits one turn, so that the page is not popped in the middle of the
        // slot's change.
        bx::obx(this, [this] {
            const QPointer<QWidget> held = m_slot ? m_slot->value() : QPointer<QWidget>();
            if (held != m_form)
                QTimer::singleShot(0, this, [this] { leavePage(); });
        });
    }
    // Works before the QWidget destructor, which deletes whatever is still a child. A form the
    // wide home has already taken back is no longer inside this page and is left alone. If the
    // home is gone too, nobody owns the form any more and it is deleted later.
    ~SlotFormPage() override
    {
        // The form belongs to the home: out of this page before the page's children go.
        if (m_form && isAncestorOf(m_form)) {
            m_form->hide();
            GenericHome* home = m_home ? m_home->genericHome() : nullptr;
            m_form->setParent(home ? static_cast<QWidget*>(home) : nullptr);
            if (!home)
                m_form->deleteLater();
        }
    }
    QWidget* form() const { return m_form; }
    void leavePage()
    {
        // Navigates back only while this page is the current one; otherwise back() would close a
        // page lying above it.
        if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->currentPage() == this)
            navigator->back();
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (m_focus) {
            // The field is emptied as it is read, so the focus is restored on the first show and
            // later shows do not move it. The turn's delay lets the page finish showing before it
            // scrolls.
            const QPointer<QWidget> focus = std::exchange(m_focus, nullptr);
            QTimer::singleShot(0, this, [focus] { focusAndReveal(focus); });
        }
    }

private:
    void leave()
    {
        // Closing the form through the home empties the slot, and the reaction set up in the
        // constructor then takes the page away. With no open form to close, the page leaves
        // directly.
        if (m_home && m_home->isWebFormOpen())
            m_home->closeActiveCustomWebForm(true);
        else
            leavePage();
    }

    QPointer<QWidget> m_form;
    HomeFormSlot m_slot;
    QPointer<GarageHomeFamilyState> m_home;
    QPointer<QWidget> m_focus;
};

// The focused widget when it sits in `form`.
QPointer<QWidget> focusIn(QWidget* form)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && form && form->isAncestorOf(focus) ? QPointer<QWidget>(focus) : QPointer<QWidget>();
}

// The branch list, then the branch the screen starts on.
QCoro::Task<void> loadBranches(QPointer<GarageFirstScreen> screen, QPointer<BranchProfileController> branches)
{
    if (!branches)
        co_return;
    // The pointers are passed by value, so the coroutine owns its copies and can test the screen
    // after the wait, when it may have been closed.
    co_await branches->fetchBranchList({.reset = true});
    if (screen)
        co_await screen->initializeDefaultBranch();
}

// A card's status change from the job card form goes to the business home's list.
QCoro::Task<void> forwardStatusUpdate(QString jobsheetId, QString status)
{
    if (auto* home = bx::findOrNull<GarageEmpHomeController>())
        co_await home->statusUpdateJobsheet(std::move(jobsheetId), std::move(status));
}

// Runs a step the caller can do without: a standard exception is logged under the step's name and
// the caller goes on. OwnerGone is passed on, and its handler stays first so that the general one
// cannot swallow it.
template <class F>
void ignoringErrors(const char* step, F&& f)
{
    try {
        f();
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::w(QString::fromLatin1(step) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

GarageFirstScreen::GarageFirstScreen(Role role, GarageShellIndex* controller, QWidget* parent)
    : QWidget(parent), m_role(std::move(role)), m_controller(controller)
{
    // The one engine of the embedded job card form, kept for the session.
    const auto statusUpdate = &forwardStatusUpdate;
    // Looks the controller up at each call instead of holding on to it, and gives an empty list
    // while none is registered.
    const auto employees = [] {
        auto* lists = bx::findOrNull<CustomListController>();
        return lists ? lists->employeeList.peek() : QList<EmployeeListData>();
    };
    m_engine = bx::screenController<GenericJobsheetController>(
        [statusUpdate, employees] { return new GenericJobsheetController({.getEmployeeList = employees, .onStatusUpdate = statusUpdate}); });
    m_vehicles = bx::screenController<GenericVehicleController>();
    setObjectName(m_role.employee                         ? QStringLiteral("firstScreenEmployee")
                  : m_role.shell == RoleShell::Shop ? QStringLiteral("firstScreenShop")
                                                    : QStringLiteral("firstScreenGarage"));
    // Kept now, since the opening tab is worked out a turn later, when another page's arguments
    // may be the current ones.
    m_routeArguments = bx::Navigation::arguments();
    m_slots.fill(nullptr);
}

GarageFirstScreen::~GarageFirstScreen()
{
    // Destroying the child widgets can move the focus, and the connection would otherwise last
    // until the QObject base goes. Its handler would then call homeFamily() on a half-destroyed
    // shell.
    QObject::disconnect(m_focusWatch);
    // A selector without a parent, as layoutForWidth leaves it, is deleted by no other widget, so
    // the shell does it.
    if (m_branchSelector && !m_branchSelector->parent())
        delete m_branchSelector.data();
}

void GarageFirstScreen::startUp()
{
    if (m_engine)
        bx::startDetached(m_country.initCountry(this, m_engine->mobileCountry), QStringLiteral("shell country"));
    // startUp runs inside a constructor; the delay lets construction finish before the virtual
    // loadHomeData is called.
    QTimer::singleShot(0, this, [this] { loadHomeData(); });
    BranchProfileController* branches = bx::screenController<BranchProfileController>();
    homeController()->branchProfileController = branches;
    const QPointer<GarageFirstScreen> self(this);
    bx::startDetached(loadBranches(self, branches), QStringLiteral("shell branches"));

    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("shellScreens"));
    // The window decides the layout: a wide tab page never holds the window wider.
    m_stack->setMinimumSize(1, 1);
    // An empty holder per tab keeps the stack position equal to the tab number, whatever order the
    // pages are built in. showIndex puts the real page into its holder.
    for (int i = 0; i < kTabCount; ++i) {
        auto* slot = new QWidget;
        slot->setObjectName(QStringLiteral("shellSlot%1").arg(i));
        auto* column = new QVBoxLayout(slot);
        column->setContentsMargins(0, 0, 0, 0);
        m_slots[std::size_t(i)] = slot;
        m_stack->addWidget(slot);
    }
    // Queued ahead of the delayed build below, so the opening tab is known by then and a page for
    // tab 0 is not built just to be left again.
    QTimer::singleShot(0, this, [this] { _checkAndSetInitialTab(); });
    // The first screen (the home) is the costliest part of the shell: it is built two turns
    // later, behind what the window had queued while the shell was built, so that neither turn
    // holds the window long.
    m_firstScreenLater = true;
    const QPointer<GarageFirstScreen> later(this);
    QTimer::singleShot(0, this, [later] {
        QTimer::singleShot(0, later, [later] {
            if (later)
                later->buildFirstScreenLater();
        });
    });

    _backButtonHandler = std::make_unique<BackButtonHandler>(bx::BoundField<int>(this, m_backIndex), bx::BoundField<int>(),
                                                             [self](int tab) {
                                                                 if (self)
                                                                     self->backFromTab();
                                                                 Q_UNUSED(tab);
                                                             });
    // The back handler works on m_backIndex, a copy this reaction keeps equal to the controller's
    // index, or at 0 without a controller.
    bx::obx(this, [this] {
        const int index = m_controller ? m_controller->currentIndex.value() : 0;
        m_backIndex.set(index);
        _backButtonHandler->updateCurrentTabIndex(index);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setObjectName(QStringLiteral("shellBackShortcut"));
        // The keys count while the focus is in the shell or one of its children, so they do not
        // fire for pages shown outside it.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (!m_wide)
                bx::startDetached(handleBackKey(), QStringLiteral("shell back"));
        });
    }
    // Hiding the old layout takes the focus away before carryOpenForm runs, so the last focused
    // field of the form is remembered here. A change to no focus, or to a widget outside the form,
    // leaves the remembered one as it is.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        GarageHomeFamilyState* home = homeFamily();
        QWidget* form = home ? home->jobsheetSlot()->peek().data() : nullptr;
        if (now && form && form->isAncestorOf(now))
            m_lastFormFocus = now;
    });
    new WindowWidthWatcher(this, [this] { layoutForWidth(); });
    layoutForWidth();
    // showIndex reads the index with peek(), which does not subscribe. The value() call here is
    // what makes the reaction run again on a tab change.
    bx::obx(this, [this] {
        if (m_controller)
            m_controller->currentIndex.value();
        showIndex();
    });
    bx::obx(this, [this] { rebuildScaffold(); });
}

GarageShellIndex* GarageFirstScreen::shellController() const { return m_controller; }
GenericJobsheetController* GarageFirstScreen::engine() const { return m_engine; }
WebScaffold* GarageFirstScreen::scaffold() const { return m_scaffold; }
JobSheetForm* GarageFirstScreen::jobSheetForm() const { return _jobSheetFormKey; }

// Reads without subscribing; a reaction that has to follow the index must read value() itself.
int GarageFirstScreen::currentIndex() const { return m_controller ? m_controller->currentIndex.peek() : 0; }

GarageEmpHomeController* GarageFirstScreen::homeController() const { return bx::screenController<GarageEmpHomeController>(); }

// Null for a number outside the range and also for a tab whose page has not been built yet.
QWidget* GarageFirstScreen::screenAt(int tab) const { return tab >= 0 && tab < kTabCount ? m_screens[std::size_t(tab)].data() : nullptr; }

// ---------------------------------------------------------------------------------------------
// Layouts.

void GarageFirstScreen::layoutForWidth()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // Resizing within the same width class changes nothing. The first call gets past this test
    // because neither layout exists yet.
    if (wide == m_wide && (m_scaffold || m_narrow))
        return;
    m_wide = wide;
    // The narrow layout's back key; on a wide window Escape stays with menus, dialogs and pages.
    for (QShortcut* shortcut : findChildren<QShortcut*>(QStringLiteral("shellBackShortcut"), Qt::FindDirectChildrenOnly))
        shortcut->setEnabled(!wide);
    // The stack is taken out before the old layout is deleted; left inside, it would be destroyed
    // with all the pages built so far. The branch selector is detached below for the same reason.
    if (m_stack->parentWidget())
        m_stack->setParent(nullptr);
    if (m_scaffold) {
        if (m_branchSelector)
            m_branchSelector->setParent(nullptr);
        m_scaffold->hide();
        // Deleted later rather than at once, as the width change may be handled while an event of
        // the old layout is still running.
        m_scaffold->deleteLater();
        m_scaffold = nullptr;
    }
    if (m_narrow) {
        m_narrow->hide();
        m_narrow->deleteLater();
        m_narrow = nullptr;
    }
    if (wide) {
        m_scaffold = new WebScaffold({.selectedIndex = currentIndex(), .body = m_stack}, this);
        layout()->addWidget(m_scaffold);
        rebuildScaffold();
    } else {
        auto* narrow = new QWidget(this);
        narrow->setObjectName(QStringLiteral("shellNarrow"));
        auto* column = new QVBoxLayout(narrow);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_stack, 1);
        m_narrow = narrow;
        buildBottomBar(narrow);
        layout()->addWidget(narrow);
    }
    // Taking the stack from its parent hid it. showIndex follows because the slots of a new bottom
    // bar all start unselected.
    m_stack->show();
    showIndex();
    // After the home has switched its own layout, which may take its form back first.
    const QPointer<GarageFirstScreen> self(this);
    // If the window has crossed the limit again by the next turn, this call is out of date and the
    // newer one does the work.
    QTimer::singleShot(0, this, [self, wide] {
        if (self && self->m_wide == wide)
            self->carryOpenForm(wide);
    });
}

// Widening hands the form back to the home and closes the page that carried it; narrowing puts the
// form on a page of its own. The form widget itself is moved and never rebuilt, so what was typed
// stays.
void GarageFirstScreen::carryOpenForm(bool wide)
{
    GarageHomeFamilyState* home = homeFamily();
    if (wide) {
        // The cast holds because the one non-null value given to m_formCarrier in this file is the
        // SlotFormPage made below.
        auto* page = static_cast<SlotFormPage*>(m_formCarrier.data());
        if (!page)
            return;
        QPointer<QWidget> form = page->form();
        // The remembered field is preferred while it still belongs to this form; otherwise the
        // present focus is used if it lies inside the form.
        const QPointer<QWidget> focus = m_lastFormFocus && form && form->isAncestorOf(m_lastFormFocus) ? m_lastFormFocus : focusIn(form);
        // The wide home shows the slot's form again: it takes it back from the page, if it has
        // not already, before the page goes.
        if (home && home->genericHome() && form && page->isAncestorOf(form)) {
            form->hide();
            form->setParent(home->genericHome());
            home->jobsheetSlot()->refresh();
        }
        page->leavePage();
        // Cleared at once, so that the next narrowing does not take the leaving page for one still
        // in use.
        m_formCarrier = nullptr;
        QTimer::singleShot(0, this, [focus] { focusAndReveal(focus); });
        return;
    }
    // One carrier at a time, and only for an open form whose home can take it back later.
    if (m_formCarrier || !home || !home->isWebFormOpen() || !home->genericHome())
        return;
    QWidget* form = home->jobsheetSlot()->peek();
    if (!form)
        return;
    const QPointer<QWidget> focus = m_lastFormFocus && form->isAncestorOf(m_lastFormFocus) ? m_lastFormFocus : focusIn(form);
    const QPointer<GarageHomeFamilyState> homeRef(home);
    const HomeFormSlot slot = home->jobsheetSlot();
    auto* page = new SlotFormPage(form, slot, homeRef, focus);
    m_formCarrier = page;
    bx::startDetached(bx::Navigation::toPage([page] { return page; }, QStringLiteral("/jobSheetForm")), QStringLiteral("narrow job card page"));
}

void GarageFirstScreen::buildBottomBar(QWidget* host)
{
    // The safe-area inset is 0 on a desktop window.
    const int areaExtra = m_role.barArea - kBarHeight;
    auto* area = new QWidget(host);
    area->setObjectName(QStringLiteral("shellBottomArea"));
    // For the owner's shell barArea equals kBarHeight and the button is 60, so the sum is 0 - 30 +
    // 30 = 0 and the area is just as high as the bar. With 20 extra it would be 20 higher. The max
    // keeps a large button from making the area lower than the bar.
    area->setFixedHeight(kBarHeight + std::max(0, areaExtra - m_role.raisedButton / 2 + 30));
    auto* areaColumn = new QVBoxLayout(area);
    areaColumn->setContentsMargins(0, 0, 0, 0);
    areaColumn->addStretch(1);
    auto* bar = new QWidget(area);
    bar->setObjectName(QStringLiteral("shellBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#shellBottomBar { background: white; border-top: 1px solid #E2E8F0; }"));
    bar->setFixedHeight(kBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QPointer<GarageFirstScreen> self(this);
    // Shared by the slots and the raised button. The guarded pointer makes a late tap harmless
    // once the shell is gone.
    const auto tap = [self](int index) {
        if (self)
            bx::startDetached(self->onNavTap(index), QStringLiteral("bottom bar"));
    };
    // value(i) gives an empty text when a role supplies fewer than five entries. The equal stretch
    // makes the slots equally wide, which puts slot 2 in the middle, under the raised button.
    for (int i = 0; i < 5; ++i)
        row->addWidget(new BarSlot(i, m_role.barTexts.value(i), m_role.barIcons.value(i), tap, bar), 1);
    areaColumn->addWidget(bar);
    host->layout()->addWidget(area);
    m_bar = bar;

    auto* raised = new QToolButton(host);
    raised->setObjectName(QStringLiteral("raisedJobCardButton"));
    raised->setAccessibleName(QStringLiteral("Job Card"));
    raised->setToolTip(QStringLiteral("Job Card"));
    const int size = m_role.raisedButton;
    raised->setFixedSize(size, size);
    raised->setCursor(Qt::PointingHandCursor);
    raised->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                         "QToolButton:focus { border: 2px solid white; }")
                              .arg(QColor::fromRgba(kSelected).name())
                              .arg(size / 2));
    {
        const int glyph = m_role.employee ? 32 : 30;
        // Drawn at double density: a glyph of 30 gets 60 x 60 device pixels, while the painter
        // still works in 30 x 30 units. The icon stays sharp on dense screens.
        QPixmap plus(glyph * 2, glyph * 2);
        plus.setDevicePixelRatio(2);
        plus.fill(Qt::transparent);
        QPainter p(&plus);
        MaterialIcons::paint(p, QStringLiteral("add"), QRectF(0, 0, glyph, glyph), Qt::white);
        raised->setIcon(QIcon(plus));
        raised->setIconSize(QSize(glyph, glyph));
    }
    connect(raised, &QToolButton::clicked, this, [tap] { tap(2); });
    m_raised = raised;
    // Centred over slot 2, its lower edge 40 px above the bar's bottom.
    auto place = [host, raised, bar, size] {
        // The button is in no layout and has to be placed by hand. In a host 360 wide a button of
        // 60 starts at x = 150; its top is 100 px above the bar's lower edge. raise() keeps it in
        // front of the bar.
        const QPoint barTop = bar->mapTo(host, QPoint(0, 0));
        raised->move((host->width() - size) / 2, barTop.y() + kBarHeight - 40 - size);
        raised->raise();
    };
    class Placer final : public QObject {
    public:
        Placer(QWidget* host, std::function<void()> place) : QObject(host), m_place(std::move(place)) { host->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Places the button one turn later, when the layout has given the bar its new
            // position; measuring during the event could still find the old one.
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest)
                QTimer::singleShot(0, this, m_place);
            // The event is only watched, so the host must still receive it.
            return false;
        }

    private:
        std::function<void()> m_place;
    };
    new Placer(host, place);
}

void GarageFirstScreen::showIndex()
{
    if (!m_stack)
        return;
    const int index = currentIndex();
    // A narrowed window on a home sub-tab shows Home with its slot selected.
    const int tab = GarageShellRules::tabOf(index);
    // An index that leads to no page leaves the current page and the bar's selection unchanged.
    if (tab < 0 || tab >= kTabCount)
        return;
    _visitedTabs.insert(tab);
    // A page is built on its first show and kept afterwards. While the first build is put off, the
    // empty holder is shown instead. If buildScreen returns null, nothing is stored and the next
    // visit tries again.
    if (!m_screens[std::size_t(tab)] && !m_firstScreenLater) {
        QWidget* screen = buildScreen(tab);
        if (screen) {
            m_slots[std::size_t(tab)]->layout()->addWidget(screen);
            m_screens[std::size_t(tab)] = screen;
        }
    }
    m_stack->setCurrentIndex(tab);
    if (m_bar) {
        // The slot's place in the bar is its tab number. Tabs 5 and up have no slot, so nothing is
        // marked for them.
        for (auto* slot : m_bar->findChildren<BarSlot*>())
            slot->setSelected(m_bar->layout()->indexOf(slot) == tab);
    }
}

void GarageFirstScreen::buildFirstScreenLater()
{
    // Cleared first, because showIndex builds no page while the flag is set.
    m_firstScreenLater = false;
    showIndex();
}

QWidget* GarageFirstScreen::makeBranchSelector()
{
    auto* branches = bx::findOrNull<BranchProfileController>();
    if (!branches)
        return nullptr;
    const QPointer<GarageFirstScreen> self(this);
    auto* selector = new BranchAppbarDropdown(branches->branchHolder(), shownBranch(), [self](const GetBranchListBranchs& chosen) {
        if (!self)
            return;
        auto* home = self->homeController();
        // Choosing the branch already in use starts no change and so no reload.
        const auto selected = home->selectedBranch.peek();
        if (selected && selected->id == chosen.id)
            return;
        bx::startDetached(home->changeBranch(chosen), QStringLiteral("change branch"));
    });
    selector->setObjectName(QStringLiteral("branchSelector"));
    return selector;
}

std::optional<GetBranchListBranchs> GarageFirstScreen::shownBranch() const
{
    // The home's own selection comes first and the branch controller's is the fallback. Both are
    // read with value(), so a reaction that calls this also follows the selection it used.
    auto* home = bx::findOrNull<GarageEmpHomeController>();
    if (home) {
        if (auto selected = home->selectedBranch.value())
            return selected;
    }
    if (auto* branches = bx::findOrNull<BranchProfileController>())
        return branches->selectedBranch.value();
    return std::nullopt;
}

void GarageFirstScreen::rebuildScaffold()
{
    // Everything is read before the narrow layout returns, so the reaction follows it all.
    const int index = m_controller ? m_controller->currentIndex.value() : 0;
    const QString userName = _getUserName();
    const QString profileBusiness = _getBusinessName();
    const std::optional<GetBranchListBranchs> branch = shownBranch();
    auto* branches = bx::screenController<BranchProfileController>();
    const int count = int(branches->branchList.value().size());
    if (!m_scaffold)
        return;
    if (!m_role.employee)
        AppLogger::d(QStringLiteral("🔵 [GarageDropdown] branchCount=%1, activeBranch=%2")
                         .arg(count)
                         .arg(branch ? branch->businessName.value_or(QString()) : QString()));
    const std::optional<qint64> branchId = branch ? branch->id : std::nullopt;
    // The selector is kept across other updates, such as a new user name, and remade when the
    // branch or the number of branches changes. With fewer than two branches there is nothing to
    // choose, so it stays null.
    if (!m_branchSelector || branchId != m_selectorBranchId || count != m_selectorCount) {
        if (m_branchSelector)
            m_branchSelector->deleteLater();
        m_branchSelector = count >= 2 ? makeBranchSelector() : nullptr;
        m_selectorBranchId = branchId;
        m_selectorCount = count;
    }
    const QPointer<GarageFirstScreen> self(this);
    WebScaffold::Props props;
    props.selectedIndex = index;
    // The shell's callbacks may rebuild these props, and destroy themselves, while they run
    // (the pop of the nested navigator does): each holds what it needs in locals first.
    props.onItemSelected = [self](int tab) {
        if (const QPointer<GarageFirstScreen> screen = self)
            bx::startDetached(screen->onNavTap(tab), QStringLiteral("desktop menu"));
    };
    // The employee flag is tested first, so an employee role gets the employee menu whatever its
    // shell is.
    props.navItems = m_role.employee                   ? WebMenuData::getEmployeeNavItems()
                     : m_role.shell == RoleShell::Shop ? WebMenuData::getShopNavItems()
                                                       : WebMenuData::getGarageNavItems();
    props.body = m_stack;
    props.onNotificationTap = [self] {
        const QPointer<GarageFirstScreen> screen = self;
        // On a wide window the page opens in the nested navigator, beside the menu; on a narrow
        // one, or with the shell gone, it opens over the whole window.
        if (screen && ResponsiveHelper::isWebDesktop(screen))
            bx::startDetached(bx::Navigation::toPage([] { return new NotificationPage(true); }, QStringLiteral("/notification"), {},
                                                     bx::Navigation::NestedId),
                              QStringLiteral("notifications"));
        else
            bx::startDetached(bx::Navigation::toPage([] { return new NotificationPage(false); }, QStringLiteral("/notification")),
                              QStringLiteral("notifications"));
    };
    props.onNewJobCard = [self] {
        const QPointer<GarageFirstScreen> screen = self;
        if (!screen)
            return;
        if (bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId); nested && nested->canPop())
            nested->popUntil(bx::Navigator::RoutePredicate());
        // Tested again after the pop and after onNavTap, since either can end with the shell
        // destroyed.
        if (!screen)
            return;
        bx::startDetached(screen->onNavTap(100), QStringLiteral("new job card"));
        if (!screen)
            return;
        // onNavTap schedules the home sub-tab 50 ms after its switch. Waiting 100 ms lets that
        // come first when no question holds the switch up, so the sub-tab change does not land on
        // a form just opened.
        bx::Clock::instance().singleShot(100, [screen] {
            if (screen)
                screen->homeOpenNewJobCardForm();
        }, screen);
    };
    props.userName = userName;
    props.userRole = m_role.userRole;
    // A branch name that is missing or just spaces gives way to the profile's business name.
    props.businessName = branch && branch->businessName && !branch->businessName->trimmed().isEmpty() ? *branch->businessName : profileBusiness;
    props.branchTypeLabel = _getBranchTypeLabel(branch);
    props.branchSelector = m_branchSelector;
    m_scaffold->setProps(std::move(props));
}

// ---------------------------------------------------------------------------------------------
// Start-up.

QCoro::Task<void> GarageFirstScreen::initializeDefaultBranch()
{
    auto* branches = bx::findOrNull<BranchProfileController>();
    if (!branches)
        co_return;
    // An empty list ends the start here, leaving the stored branch id and the current selection as
    // they are.
    const QList<GetBranchListBranchs> list = branches->branchList.peek();
    if (list.isEmpty())
        co_return;
    // Owned by the screen: one closed while the store works never resumes here.
    const std::shared_ptr<bx::KeyValueStore> store = co_await bx::ownedBy(this, Constants::store());
    const QString stored = store ? store->getString(QString::fromLatin1(StoreKeys::kSelectedBranchId)).value_or(QString()) : QString();
    const std::optional<GetBranchListBranchs> chosen = GarageShellRules::chooseDefaultBranch(list, stored);
    if (!chosen)
        co_return;
    // The id is stored before the controllers hear of the branch. A branch without an id is still
    // selected but not remembered.
    if (chosen->id && store)
        co_await bx::ownedBy(this, store->setString(QString::fromLatin1(StoreKeys::kSelectedBranchId), QString::number(*chosen->id)));
    auto* home = homeController();
    home->selectedBranch.set(chosen);
    home->currentBranch.set(chosen);
    // Looked up again, because the controller found at the top may have been removed during the
    // waits on the store.
    if (auto* b = bx::findOrNull<BranchProfileController>())
        b->selectedBranch.set(chosen);
}

void GarageFirstScreen::_checkAndSetInitialTab()
{
    if (_initialTabHandled)
        return;
    const QVariant& args = m_routeArguments;
    std::optional<int> tab;
    if (args.typeId() == QMetaType::QVariantMap) {
        // A missing key gives an invalid QVariant, which matches neither type, so the tab stays
        // unset and applyInitialTab picks the default.
        const QVariant v = args.toMap().value(QStringLiteral("initialTab"));
        // Only a whole number counts; "2" as text is no tab.
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            tab = v.toInt();
    }
    applyInitialTab(tab);
}

void GarageFirstScreen::resetEngineForNewCard(bool clearLists)
{
    // An error in the reset is logged and does not stop the tab from opening. A tap on the tab
    // passes true and also empties the vehicle and job lists; opening the shell directly on the
    // form passes false.
    ignoringErrors("job card reset", [&] {
        if (!m_engine)
            return;
        m_engine->resetForm();
        m_engine->isEditMode.set(false);
        m_engine->selectedVehicle().set(std::nullopt);
        if (clearLists) {
            m_engine->vehicleList.set({});
            m_engine->jobList.set({});
            m_engine->jobListDetail().set({});
        }
    });
    const QPointer<GenericJobsheetController> engine = m_engine;
    // The validation waits 150 ms, giving the form time to appear after the switch. The engine is
    // tested then, as it may have been removed by the end of the session.
    bx::Clock::instance().singleShot(150, [engine] {
        ignoringErrors("job card validation", [&] {
            if (engine)
                engine->triggerOpeningValidation(engine->isShopUserSync());
        });
    }, this);
}

QWidget* GarageFirstScreen::makeJobCardTab(std::optional<QString> vehicleId)
{
    JobSheetForm* form = nullptr;
    // The form inside the tab comes back through the last argument. It is kept because the draft
    // calls need the form itself, not the page around it.
    QWidget* tab = job_card_tab::makeShellTab(m_role.employee ? RoleShell::GarageEmployee : m_role.shell, std::move(vehicleId), &form);
    _jobSheetFormKey = form;
    return tab;
}

// ---------------------------------------------------------------------------------------------
// The tab switch.

void GarageFirstScreen::scheduleSubTab(int index, bool wide, qint64 delayMs)
{
    const std::optional<GarageShellRules::SubTabCall> call = GarageShellRules::subTabCall(index, wide);
    if (!call)
        return;
    // A repeated tap passes 0 and acts at once; a real switch passes 50, so that the home page is
    // in place first.
    if (delayMs <= 0) {
        homeChangeSubTab(call->index, call->showOverview);
        return;
    }
    const QPointer<GarageFirstScreen> self(this);
    // The call is copied into the callback, as the local value is gone when the timer fires.
    bx::Clock::instance().singleShot(delayMs, [self, c = *call] {
        if (self)
            self->homeChangeSubTab(c.index, c.showOverview);
    }, this);
}

// The four defaults from here on let every switch through, do nothing on leaving and store the
// index unchanged. Role shells override what they need.
QCoro::Task<bool> GarageFirstScreen::checkTabPermission(int) { co_return true; }

QCoro::Task<bool> GarageFirstScreen::mayLeaveTab(int, int) { co_return true; }

void GarageFirstScreen::onLeavingTab(int, int) {}

int GarageFirstScreen::storedIndexFor(int index, bool) const { return index; }

// Order matters here: the checks come first and may refuse, then the new tab is prepared, then the
// old one is left, and the index is written last. A refusal before that point leaves the shown tab
// as it was. After each wait the shell may be gone, so self is tested before members are used.
QCoro::Task<void> GarageFirstScreen::onNavTap(int index)
{
    const QPointer<GarageFirstScreen> self(this);
    WebMenuData::activeNestedRoute.set(QString());
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (wide) {
        if (bx::Navigator* nested = bx::Navigation::navigator(bx::Navigation::NestedId); nested && nested->canPop())
            nested->popUntil(bx::Navigator::RoutePredicate());
    }
    const int tab = GarageShellRules::tabOf(index);
    // On a narrow window this slot shares the app and returns, so the index does not move and the
    // report page is not opened. On a wide window tab 3 goes on as a normal switch.
    if (tab == 3 && !wide) {
        try {
            co_await AppShareHelper::shareApp(_getBusinessName());
        } catch (const bx::OwnerGone&) {
            throw;
        } catch (const std::exception& e) {
            AppLogger::w(QStringLiteral("App share failed: ") + QString::fromUtf8(e.what()));
        }
        co_return;
    }
    const int stored = currentIndex();
    const int current = GarageShellRules::tabOf(stored);
    // Compares the full index, not the tab: going from 100 to 103 is a change within Home and
    // takes the long way, while 100 on 100 is a repeated tap. A repeated tap scrolls up, and one
    // that counts as a double tap refreshes.
    if (index == stored) {
        if (m_taps.tapSelected(index) == GarageShellRules::DoubleTap::Action::Refresh)
            bx::startDetached(_scrollOrRefresh(tab, true), QStringLiteral("refresh tab"));
        else
            co_await _scrollOrRefresh(tab, false);
        if (self)
            scheduleSubTab(index, wide, 0);
        co_return;
    }
    // A tap elsewhere ends the count, so that two taps on one tab with another in between do not
    // make a double tap.
    m_taps.clear();
    // An unfinished registration can block a move to another tab but not a change of sub-tab
    // within the present one.
    if (tab != current && GarageShellRules::registrationBlocks(tab, homeController()->registrationStep)) {
        homeController()->showCustomDialog(this);
        co_return;
    }
    if (!co_await checkTabPermission(tab))
        co_return;
    if (!self)
        co_return;
    if (!co_await mayLeaveTab(current, tab))
        co_return;
    if (!self)
        co_return;
    _visitedTabs.insert(tab);
    // Done before the index changes: for the job card the engine is reset first, so a form built
    // by the switch starts from the cleared state.
    co_await _handleTabNavigation(tab);
    if (!self)
        co_return;
    // Still before the index changes, so a draft is taken or a home form closed while the old tab
    // is the current one.
    onLeavingTab(current, tab);
    if (m_controller)
        m_controller->changeIndex(storedIndexFor(index, wide));
    scheduleSubTab(index, wide, 50);
}

QCoro::Task<void> GarageFirstScreen::_handleTabNavigation(int tab)
{
    if (tab == 2) {
        resetEngineForNewCard(true);
        ignoringErrors("job card lookups", [&] {
            if (!m_engine || !m_engine->customListController)
                return;
            // The lookups run in the background: the form opens without waiting, and the lists
            // fill in as they arrive.
            CustomListController* lists = m_engine->customListController;
            bx::startDetached(lists->fetchReminderMonths(), QStringLiteral("reminder months"));
            bx::startDetached(lists->fetchReminderKm(), QStringLiteral("reminder km"));
            bx::startDetached(lists->fetchFilterCategories(true), QStringLiteral("filter categories"));
        });
    } else if (tab == 3) {
        // The same tab numbers that buildScreen gives a new report, so a report page built earlier
        // also returns to its work report when the tab is opened again.
        ignoringErrors("report tab", [&] {
            if (auto* report = bx::findOrNull<GarageShopEmployeeReportController>())
                report->selectedTabIndex.set(m_role.employee ? 0 : 1);
        });
    }
    co_return;
}

QCoro::Task<void> GarageFirstScreen::_scrollOrRefresh(int tab, bool refresh)
{
    try {
        const QPointer<GarageFirstScreen> self(this);
        switch (tab) {
        case 0:
            if (refresh)
                co_await homeRefresh();
            else
                homeScrollToTop();
            break;
        case 1:
            if (refresh && !m_role.employee) {
                // Only a refresh does something on this tab, and not for an employee; a single
                // repeated tap leaves the list where it is.
                if (auto* shop = bx::findOrNull<GenericShopScreenState>())
                    co_await shop->refresh();
            }
            break;
        case 3:
            // The cast gives null while the page is unbuilt or when a shell has another kind of
            // screen here, and the tap then does nothing.
            if (auto* report = qobject_cast<GarageEmployeeReport*>(screenAt(3))) {
                if (refresh)
                    co_await report->refresh();
                else
                    report->scrollToTop();
            }
            break;
        case 4:
            if (refresh)
                co_await (m_role.employee ? EmployeeMore::refresh() : GarageMore::refresh());
            else if (m_role.employee)
                EmployeeMore::scrollToTop();
            else
                GarageMore::scrollToTop();
            break;
        default:
            break;
        }
    } catch (const bx::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        AppLogger::w(QStringLiteral("Tab scroll or refresh failed: ") + QString::fromUtf8(e.what()));
    }
}

// Closes one thing at a time, from the top down: the exit dialog blocks the key, then an overlay
// goes, then a page above the shell, then the tab changes, and at index 0 the home decides.
QCoro::Task<void> GarageFirstScreen::handleBackKey()
{
    if (BackButtonHandler::isShowingExitDialog())
        co_return;
    if (bx::OverlayTracker::instance().closeTop())
        co_return;
    bx::Navigator* root = bx::Navigation::root();
    // The root's current page is popped only if it is neither this shell nor a widget inside it,
    // so that back never removes the shell itself here.
    if (root && root->currentPage() && root->currentPage() != this && !isAncestorOf(root->currentPage()) && root->canPop()) {
        bx::Navigation::back();
        co_return;
    }
    if (currentIndex() != 0) {
        const QPointer<GarageFirstScreen> self(this);
        // The owner's card is asked about once here, before the tab goes; the switch to Home
        // asks no second time. A question closed without an answer keeps the form.
        if (!m_role.employee && currentIndex() == 2) {
            const DraftOutcome outcome = co_await JobCardDraft::saveWithOutcome(m_engine, _jobSheetFormKey);
            if (!self || !JobCardDraft::mayLeave(outcome))
                co_return;
            // Tells mayLeaveTab and onLeavingTab that the card is settled, so the switch started
            // by the back handler neither asks nor saves again.
            m_draftSavedByBack = true;
        }
        co_await _backButtonHandler->handleBackButton(this);
        // Cleared even if back led to no switch; a flag left set would let the next departure from
        // the form skip its draft.
        if (self)
            m_draftSavedByBack = false;
        co_return;
    }
    co_await homeHandleBack();
}

// ---------------------------------------------------------------------------------------------
// Texts.

QString GarageFirstScreen::_getUserName() const
{
    try {
        // Read through value(), so the scaffold is rebuilt once the profile arrives. Until then,
        // or with a blank name, the generic text below is shown.
        if (const auto* holder = bx::findOrNull<ProfileDetailController>()) {
            if (const auto& profile = holder->profile.value(); profile && profile->username && !profile->username->trimmed().isEmpty())
                return profile->username->trimmed();
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("User");
}

QString GarageFirstScreen::_getBusinessName() const
{
    try {
        if (const auto* holder = bx::findOrNull<ProfileDetailController>()) {
            // The result is dropped on purpose: the read ties the calling reaction to profile
            // updates, and the name itself is then taken from a text field.
            holder->profileUpdateCount.value();
            QString name = holder->businessName->text().trimmed();
            // Spaces alone count as empty. The field's text wins, then the first business profile,
            // then the fixed name at the end, so the caller never gets an empty text.
            if (name.isEmpty()) {
                const auto businesses = holder->businessProfiles.value();
                if (!businesses.isEmpty())
                    name = businesses.first().businessName.value_or(QString()).trimmed();
            }
            if (!name.isEmpty())
                return name;
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("Brontivex");
}
