/*
 * Lists leave requests and lets an owner approve or reject them, or an employee delete one, with a
 * second form for applying. The screen reads its rows from the controller through a list model,
 * draws them with one shared card, and turns a click on a drawn button back into an action by the
 * button's object name. Changes go to the controller as detached tasks, and the stacked spinner,
 * list and empty pages follow its loading flag and list. The form keeps its own dates, employee
 * and flags, pushes them to its fields in refreshFields, and closes only after the controller
 * reports the request added. Both widgets register their keyboard shortcuts when shown and drop
 * them when hidden.
 */
#include "app/widget/screen/attendance/ui/leave_management_screen.h"

#include "app/core/date_preset_helper.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/yes_no_dialog.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/attendance/controllers/attendance_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

QPushButton* iconButton(const QString& icon, const QString& tooltip, const QString& name, QColor color, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setAccessibleName(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(36, 36);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:18px;background:transparent;}QPushButton:hover,QPushButton:focus{background:#EEF2F7;}"));
    auto* glyph = new MaterialIconView(icon, color, 22, b);
    // Clicks on the glyph must reach the button beneath it. The offset centres it: (36 - 22) / 2 =
    // 7.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    glyph->move(7, 7);
    return b;
}

// A text button of a card's action strip, found by its name when the drawn card is clicked.
QPushButton* actionButton(const QString& text, const QString& icon, QColor color, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("  ") + text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    // 36 device pixels at a ratio of 2 make an 18 by 18 icon, which is why the glyph is painted
    // into an 18 by 18 rectangle and still looks sharp on dense screens.
    QPixmap px(QSize(36, 36));
    px.setDevicePixelRatio(2);
    px.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // pixmap is copied into the icon.
        QPainter p(&px);
        p.setRenderHint(QPainter::Antialiasing);
        MaterialIcons::paint(p, icon, QRectF(0, 0, 18, 18), color);
    }
    b->setIcon(QIcon(px));
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;font-size:13px;font-weight:600;padding:6px 10px;}"
                                    "QPushButton:hover{background:#F1F5F9;border-radius:8px;}")
                         .arg(color.name()));
    return b;
}

QString orEmpty(const std::optional<QString>& t) { return t.value_or(QString()); }

// The card of one request, drawn for every row by the list: the title and number over the
// section the screen builds for the request.
class LeaveCard final : public QWidget {
public:
    LeaveCard()
    {
        setObjectName(QStringLiteral("leaveCard"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#leaveCard{background:white;border:1px solid #E2E8F0;border-radius:14px;}"));
        m_col = new QVBoxLayout(this);
        m_col->setContentsMargins(16, 14, 16, 12);
        m_col->setSpacing(8);
        auto* head = new QHBoxLayout;
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("leaveCardTitle"));
        m_title->setStyleSheet(QStringLiteral("font-size:15px;font-weight:700;color:#0F172A;"));
        head->addWidget(m_title, 1);
        m_number = new QLabel(this);
        m_number->setObjectName(QStringLiteral("leaveCardNumber"));
        m_number->setStyleSheet(QStringLiteral("font-size:12px;color:#94A3B8;"));
        head->addWidget(m_number);
        m_col->addLayout(head);
    }
    // Takes ownership of section and deletes the one from the previous row, so a caller must pass
    // a fresh widget each time and not keep it. The same card serves row after row, and each call
    // therefore sets the title, the number and the section together.
    void setRow(const QString& title, qint64 id, QWidget* section)
    {
        m_title->setText(title);
        m_number->setText(QStringLiteral("#") + QString::number(id));
        delete m_section;
        m_section = section;
        m_col->addWidget(m_section);
        // A child added to a parent that is already visible stays hidden until it's shown, and the
        // layout would do that only later from the event loop. Showing it here makes the section
        // ready to draw at once.
        m_section->show();
    }

private:
    QVBoxLayout* m_col;
    QLabel* m_title;
    QLabel* m_number;
    QWidget* m_section = nullptr;
};

} // namespace

// ---- the screen ----

LeaveManagementScreen::LeaveManagementScreen(bool isOwner, QWidget* parent) : QWidget(parent), m_isOwner(isOwner)
{
    setObjectName(QStringLiteral("leaveManagementScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#leaveManagementScreen{background:white;}"));
    // Opened only over a registered controller.
    m_c = bx::findOrNull<AttendanceController>();
    // The add form, the delete question and the calendars open above this dialog.
    AppDialogHelper::allowNested(this);
    // The body comes first because arrange moves it into a frame. The fetch comes last, when the
    // observer that switches the pages is already in place to follow the loading flag.
    m_body = buildBody();
    arrange();
    if (m_c)
        bx::startDetached(m_c->fetchLeaveList(), QStringLiteral("leave list"));
}

// Needed beside hideEvent: when a visible widget is destroyed, the base class hides it after this
// part of the object is gone, so the override here is no longer called and the registration would
// outlive the screen.
LeaveManagementScreen::~LeaveManagementScreen() { WebShortcutHelper::instance().unregister(this); }

// The pages are added in a fixed order, spinner 0, list 1, empty 2, and both the observer below
// and shownState depend on those numbers. A page inserted in between would shift them.
QWidget* LeaveManagementScreen::buildBody()
{
    auto* body = new QWidget;
    m_states = new QStackedLayout(body);
    auto* spinner = new ScrollToLoadSpinner({}, body);
    spinner->setObjectName(QStringLiteral("leaveSpinner"));
    m_states->addWidget(spinner);

    // The bottom padding leaves room for the narrow layout's floating button: 56 high plus 24 from
    // the edge is 80, so 96 lets the last card scroll 16 clear of it.
    m_list = new CardListView({.sidePadding = 16, .topPadding = 16, .bottomPadding = 96, .spacing = 12}, body);
    m_list->setObjectName(QStringLiteral("leaveList"));
    // sameRow tells which request a row is, and equal tells whether its content changed. When
    // request 7 goes from Pending to Approved, the ids still match but equal is false, so it
    // counts as the same row with new content.
    m_model = new bx::RxListModel<LeaveListData>([c = m_c] { return c ? c->leaveList() : QList<LeaveListData>(); },
                                                 {.sameRow = [](const LeaveListData& a, const LeaveListData& b) { return a.id == b.id; },
                                                  .equal = [](const LeaveListData& a, const LeaveListData& b) {
                                                      return a.id == b.id && a.status == b.status && a.startDate == b.startDate && a.endDate == b.endDate &&
                                                             a.reason == b.reason;
                                                  }},
                                                 m_list);
    // The one LeaveCard made here is filled for each row to be drawn. A request without an id is
    // numbered #0.
    m_list->showRows(m_model, new LeaveCard, [this](LeaveCard* c, const LeaveListData& row, bool) {
        c->setRow(titleOf(row), row.id.value_or(0), _buildLeaveCard(row));
    });
    // The buttons on a drawn card have no click handlers of their own; the list reports the row
    // and the name of the child under the pointer. The row is checked against the model's present
    // length before it's used, and act ignores names that aren't actions.
    connect(m_list, &CardListView::cardChildClicked, this, [this](int row, const QString& child) {
        if (row >= 0 && row < m_model->rowCount())
            act(child, m_model->at(row));
    });
    auto* scroll = new SmoothScrollWrapper({.child = m_list, .isLoading = m_c ? bx::Bound<bool>(m_c.data(), m_c->isLeaveLoading) : bx::Bound<bool>()}, body);
    m_states->addWidget(scroll);

    m_empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No leave records found"), .icon = IconGlyph::DocumentOutline, .iconSize = 64}, body);
    m_empty->setObjectName(QStringLiteral("leaveEmpty"));
    m_states->addWidget(m_empty);

    bx::obx(body, [this, c = m_c] {
        if (!c)
            return;
        // Both values are read on each run, so a change in either one switches the page. Loading
        // wins over rows: a refresh shows the spinner even when the list still holds requests.
        // Without a controller nothing is switched and the first page, the spinner, stays.
        const bool loading = c->isLeaveLoading();
        const bool any = !c->leaveList().isEmpty();
        m_states->setCurrentIndex(loading ? 0 : any ? 1 : 2);
    });
    return body;
}

// Null in the wide layout, which has no pull-to-refresh, so callers have to test the result.
RefreshIndicator* LeaveManagementScreen::refreshIndicator() const { return m_refresh.data(); }

QString LeaveManagementScreen::shownState() const
{
    switch (m_states->currentIndex()) {
    case 0: return QStringLiteral("spinner");
    case 1: return QStringLiteral("rows");
    default: return QStringLiteral("empty");
    }
}

// A request with no status counts as pending, and through actionsOf it also gets a pending
// request's buttons.
QString LeaveManagementScreen::statusOf(const LeaveListData& leave)
{
    return leave.status && !leave.status->isEmpty() ? *leave.status : QStringLiteral("Pending");
}

QString LeaveManagementScreen::titleOf(const LeaveListData& leave) const
{
    if (!m_isOwner)
        return QStringLiteral("Leave Request");
    const std::optional<QString> name = leave.userInfo ? leave.userInfo->username : std::nullopt;
    return name && !name->isEmpty() ? *name : QStringLiteral("Unknown");
}

// The one rule for what may be done with a request, used both to draw the buttons and to check a
// click in act. For "PENDING" an owner gets approve and reject and an employee gets delete; for
// "Approved" both get an empty list. These strings double as the buttons' object names, so the two
// must stay the same.
QStringList LeaveManagementScreen::actionsOf(const LeaveListData& leave) const
{
    if (statusOf(leave).toLower() != QLatin1String("pending"))
        return {};
    return m_isOwner ? QStringList{QStringLiteral("approve"), QStringLiteral("reject")} : QStringList{QStringLiteral("delete")};
}

// The status is compared without regard to case, and an unknown one gets a neutral grey.
QColor LeaveManagementScreen::_getLeaveStatusColor(const QString& status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("approved"))
        return QColor(0xFF4CAF50);
    if (s == QLatin1String("rejected"))
        return QColor(0xFFF44336);
    if (s == QLatin1String("pending"))
        return QColor(0xFFFF9800);
    return QColor(0xFF64748B);
}

// With a dot, the colour goes to the dot and the value is written in dark text; without one, the
// value itself carries the colour. Either way the pill behind it is a faint tint of that colour.
QWidget* LeaveManagementScreen::_buildInfoChip(const QString& label, const QString& value, const QColor& color, bool dot, QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto* caption = new QLabel(label, w);
    caption->setStyleSheet(QStringLiteral("color:#94A3B8;font-size:11px;"));
    col->addWidget(caption);
    auto* pill = new QWidget(w);
    pill->setObjectName(QStringLiteral("infoPill"));
    pill->setAttribute(Qt::WA_StyledBackground);
    QColor tint = color;
    tint.setAlphaF(0.1);
    // HexArgb keeps the alpha of one tenth in the colour's text. The plain name() form drops
    // alpha, and the pill would come out in the full colour.
    pill->setStyleSheet(QStringLiteral("#infoPill{background:%1;border-radius:10px;}").arg(tint.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    if (dot) {
        auto* d = new QLabel(QStringLiteral("●"), pill);
        d->setObjectName(QStringLiteral("leaveStatusDot"));
        d->setStyleSheet(QStringLiteral("color:%1;font-size:10px;").arg(color.name()));
        row->addWidget(d);
    }
    auto* v = new QLabel(value, pill);
    v->setObjectName(label == QLatin1String("Status") ? QStringLiteral("leaveStatusText") : QString());
    v->setStyleSheet(QStringLiteral("color:%1;font-size:12px;font-weight:600;").arg(dot ? QStringLiteral("#0F172A") : color.name()));
    row->addWidget(v);
    col->addWidget(pill, 0, Qt::AlignLeft);
    return w;
}

// Returns a widget without a parent; LeaveCard::setRow adopts it and deletes it when the next row
// is drawn. It holds no link to the request, so whatever the card shows is fixed at the moment of
// building.
QWidget* LeaveManagementScreen::_buildLeaveCard(const LeaveListData& leave)
{
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 4, 0, 0);
    col->setSpacing(8);
    const QString status = statusOf(leave);
    auto* chips = new QHBoxLayout;
    chips->addWidget(_buildInfoChip(QStringLiteral("Status"), status, _getLeaveStatusColor(status), true, w), 1);
    chips->addWidget(_buildInfoChip(QStringLiteral("Start Date"), orEmpty(leave.startDate), AppColors::color(AppColors::primaryColor), false, w), 1);
    chips->addWidget(_buildInfoChip(QStringLiteral("End Date"), orEmpty(leave.endDate), QColor(0xFFFF9800), false, w), 1);
    col->addLayout(chips);
    // A missing reason and an empty one are treated alike and leave the line out. The test also
    // makes sure that leave.reason holds a value before it's read below.
    if (!orEmpty(leave.reason).isEmpty()) {
        auto* reason = new QLabel(QStringLiteral("Reason: ") + *leave.reason, w);
        reason->setObjectName(QStringLiteral("leaveReason"));
        reason->setWordWrap(true);
        reason->setStyleSheet(QStringLiteral("color:#64748B;font-size:13px;"));
        col->addWidget(reason);
    }
    const QStringList actions = actionsOf(leave);
    if (!actions.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->addStretch();
        // The object names given here are what the list hands back on a click, so they have to
        // match the action strings tested in act.
        if (actions.contains(QStringLiteral("approve")))
            row->addWidget(actionButton(QStringLiteral("Approve"), QStringLiteral("check"), QColor(0xFF4CAF50), QStringLiteral("approve"), w));
        if (actions.contains(QStringLiteral("reject")))
            row->addWidget(actionButton(QStringLiteral("Reject"), QStringLiteral("cancel"), QColor(0xFFFF1744), QStringLiteral("reject"), w));
        if (actions.contains(QStringLiteral("delete")))
            row->addWidget(actionButton(QStringLiteral("Delete"), QStringLiteral("delete"), QColor(0xFFFF1744), QStringLiteral("delete"), w));
        col->addLayout(row);
    }
    return w;
}

// Asks actionsOf again instead of relying on the drawn button, because the row may have changed
// since it was drawn. A click on approve for a request that is Approved by now ends here, and so
// does the name of a child that isn't an action.
void LeaveManagementScreen::act(const QString& action, const LeaveListData& leave)
{
    if (!m_c || !actionsOf(leave).contains(action))
        return;
    const qint64 id = leave.id.value_or(0);
    if (action == QLatin1String("approve"))
        bx::startDetached(m_c->updateLeaveStatus(id, QStringLiteral("Approved")), QStringLiteral("approve leave"));
    else if (action == QLatin1String("reject"))
        bx::startDetached(m_c->updateLeaveStatus(id, QStringLiteral("Rejected")), QStringLiteral("reject leave"));
    else if (action == QLatin1String("delete"))
        bx::startDetached(_confirmDeleteLeave(id), QStringLiteral("delete leave"));
}

QCoro::Task<void> LeaveManagementScreen::_confirmDeleteLeave(qint64 id)
{
    QPointer<LeaveManagementScreen> self(this);
    const QVariant yes = co_await AppDialogHelper::showDialog(
        [] { return new YesNoDialog(QStringLiteral("Delete Leave"), QStringLiteral("Are you sure you want to delete this leave request?"), QStringLiteral("Delete"),
                                    QStringLiteral("Cancel")); },
        this);
    // Closing the question without an answer gives a value that converts to false, so only a clear
    // yes deletes. The screen may have been closed meanwhile, and self has to be tested before m_c
    // is read.
    if (self && m_c && yes.toBool())
        co_await m_c->deleteLeave(id);
}

// The layout and role are copied into locals before the wait, and nothing of the screen is read
// after it, so the screen may go away while the form is open. Wide layouts get a dialog, narrow
// ones a sheet from the bottom.
QCoro::Task<void> LeaveManagementScreen::_showAddLeaveDialog()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    const bool owner = m_isOwner;
    if (wide) {
        co_await AppDialogHelper::showDialog([owner] { return new AddLeaveForm(owner, true); }, this);
        co_return;
    }
    co_await AppDialogHelper::showModalBottomSheet([owner] { return new AddLeaveForm(owner, false); }, this,
                                                   {.backgroundColor = QColor(Qt::white), .isScrollControlled = true, .topCornerRadius = 20});
}

QWidget* LeaveManagementScreen::_buildWebDialogContent()
{
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 14, 12, 14);
    auto* title = new QLabel(QStringLiteral("Leave Management"), page);
    title->setObjectName(QStringLiteral("leaveTitle"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:#0F172A;"));
    header->addWidget(title, 1);
    auto* add = iconButton(QStringLiteral("add"), QStringLiteral("Apply for Leave"), QStringLiteral("applyLeave"), AppColors::color(AppColors::primaryColor), page);
    connect(add, &QPushButton::clicked, this, [this] { bx::startDetached(_showAddLeaveDialog(), QStringLiteral("add leave")); });
    header->addWidget(add);
    auto* close = iconButton(QStringLiteral("close"), QStringLiteral("Close"), QStringLiteral("closeLeave"), QColor(0x47, 0x55, 0x69), page);
    connect(close, &QPushButton::clicked, this, [this] {
        // Works for both ways the screen can be opened: if no dialog closes, the screen is taken
        // to be a page and navigation goes back.
        if (!AppDialogHelper::close(this))
            bx::Navigation::back();
    });
    header->addWidget(close);
    col->addLayout(header);
    auto* rule = new QWidget(page);
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("background:#E2E8F0;"));
    col->addWidget(rule);
    // Takes the shared body from wherever arrange left it. From here on the page owns it, and it
    // has to be taken out again before the page is deleted.
    m_body->setParent(page);
    col->addWidget(m_body, 1);
    return page;
}

// Here the body sits inside the refresh indicator and not directly in the page, so arrange has to
// undo both when it leaves this layout.
QWidget* LeaveManagementScreen::buildNarrowPage()
{
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(new CustomAppBar(QStringLiteral("Leave Management"), {}, page));
    m_refresh = new RefreshIndicator({.child = m_body, .onRefresh = [c = m_c]() -> QCoro::Task<void> {
                                          if (c)
                                              return c->fetchLeaveList();
                                          return bx::finishedTask();
                                      }},
                                     page);
    col->addWidget(m_refresh, 1);
    // The floating "+".
    auto* fab = new QPushButton(page);
    fab->setObjectName(QStringLiteral("applyLeave"));
    fab->setToolTip(QStringLiteral("Apply for Leave"));
    fab->setAccessibleName(QStringLiteral("Apply for Leave"));
    fab->setCursor(Qt::PointingHandCursor);
    fab->setFixedSize(56, 56);
    fab->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:28px;background:%1;}").arg(AppColors::color(AppColors::primaryColor).name()));
    auto* plus = new MaterialIconView(QStringLiteral("add"), Qt::white, 28, fab);
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    plus->move(14, 14);
    connect(fab, &QPushButton::clicked, this, [this] { bx::startDetached(_showAddLeaveDialog(), QStringLiteral("add leave")); });
    fab->raise();
    return page;
}

// Swaps the frame around the shared body when the layout changes and does nothing when it hasn't.
// The first run goes through even if narrow, since m_arranged is still false then.
void LeaveManagementScreen::arrange()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    // The body is freed first, or it would be deleted along with its old surroundings. The
    // indicator is then detached so that deleting the frame doesn't take it along, and deleteLater
    // leaves its end to the event loop.
    m_body->setParent(nullptr);
    if (m_refresh) {
        m_refresh->setParent(nullptr);
        m_refresh->deleteLater();
        m_refresh = nullptr;
    }
    delete m_frame;
    delete layout();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = wide ? _buildWebDialogContent() : buildNarrowPage();
    outer->addWidget(m_frame);
    m_body->show();
    m_frame->show();
    registerShortcuts();
    // Swapping the frame needn't change the screen's own size, so Qt may send no resize event.
    // This one runs the placing code by hand. m_wide is already up to date, so resizeEvent doesn't
    // call arrange again.
    QResizeEvent e(size(), size());
    resizeEvent(&e);
}

void LeaveManagementScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A resize can arrive before the first arrange, when there is no frame yet; m_arranged keeps
    // it from building one early. After a swap it returns, because arrange has already run the
    // placing code below.
    if (m_arranged && ResponsiveHelper::isWebDesktop(this) != m_wide) {
        arrange();
        return;
    }
    if (auto* fab = m_frame ? m_frame->findChild<QPushButton*>(QStringLiteral("applyLeave"), Qt::FindDirectChildrenOnly) : nullptr) {
        // Keeps 20 from the right edge and 24 from the bottom. For the 56 wide floating button on
        // a page of 400 by 800, that gives x = 400 - 56 - 20 = 324 and y = 800 - 56 - 24 = 720.
        fab->move(m_frame->width() - fab->width() - 20, m_frame->height() - fab->height() - 24);
        fab->raise();
    }
}

// A hidden screen must not hold shortcuts, so the call from the constructor's arrange does nothing
// and showEvent does the work. The settings start from those of the layer beneath, with add and
// refresh replaced. The handlers keep a QPointer because they may be called after the screen is
// gone.
void LeaveManagementScreen::registerShortcuts()
{
    if (!isVisible())
        return;
    WebShortcutHelper::instance().registerOver(this, [self = QPointer(this)](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onAdd = [self] { if (self) bx::startDetached(self->_showAddLeaveDialog(), QStringLiteral("add leave")); },
                                 .onRefresh = [self] { if (self && self->m_c) bx::startDetached(self->m_c->fetchLeaveList(), QStringLiteral("leave list")); },
                                 .isDialog = true});
    });
}

void LeaveManagementScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    registerShortcuts();
}

void LeaveManagementScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    WebShortcutHelper::instance().unregister(this);
}

QCoro::Task<void> LeaveManagementScreen::show(QWidget* context, bool isOwner)
{
    if (ResponsiveHelper::isWebDesktop(context)) {
        // The dialog takes four fifths of the window's height: 720 in a window of 900, or 640 from
        // the assumed 800 when there is no context.
        const int height = int((context ? context->window()->height() : 800) * 0.8);
        co_await AppDialogHelper::showDialog(
            [isOwner, height] {
                // The screen is made inside the factory, so it exists only once the dialog is
                // really being opened. The later style sheet replaces the one from the constructor
                // to add the rounded corners.
                auto* screen = new LeaveManagementScreen(isOwner);
                screen->setFixedSize(kDialogWidth, height);
                screen->setStyleSheet(QStringLiteral("#leaveManagementScreen{background:white;border-radius:16px;}"));
                return screen;
            },
            context);
        co_return;
    }
    bx::Navigator* navigator = bx::Navigation::root();
    // Without a root navigator there is nowhere to put a page, and the call ends without opening
    // anything.
    if (!navigator)
        co_return;
    co_await navigator->toPage([isOwner] { return new LeaveManagementScreen(isOwner); }, QStringLiteral("/leaveManagement"));
}

// ---- the add-leave form ----

AddLeaveForm::AddLeaveForm(bool isOwner, bool wide, QWidget* parent) : QWidget(parent), m_isOwner(isOwner), m_wide(wide)
{
    setObjectName(QStringLiteral("addLeaveForm"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(wide ? QStringLiteral("#addLeaveForm{background:white;border-radius:16px;}") : QStringLiteral("#addLeaveForm{background:white;}"));
    m_c = bx::findOrNull<AttendanceController>();
    AppDialogHelper::allowNested(this);
    if (wide)
        setFixedWidth(500);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, wide ? 16 : 10, 20, 20);
    col->setSpacing(12);
    if (!wide) {
        auto* handle = new QWidget(this);
        handle->setAttribute(Qt::WA_StyledBackground);
        handle->setStyleSheet(QStringLiteral("background:#CBD5E1;border-radius:2px;"));
        handle->setFixedSize(40, 4);
        col->addWidget(handle, 0, Qt::AlignHCenter);
    }
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Apply for Leave"), this);
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:#0F172A;"));
    head->addWidget(title, 1);
    auto* closeButton = iconButton(QStringLiteral("close"), QStringLiteral("Close"), QStringLiteral("closeAddLeave"), QColor(0x47, 0x55, 0x69), this);
    // Keeps the close button out of the tab order, so keyboard focus goes to the form's fields.
    closeButton->setFocusPolicy(Qt::NoFocus);
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    head->addWidget(closeButton);
    col->addLayout(head);
    auto* rule = new QWidget(this);
    rule->setFixedHeight(1);
    rule->setAttribute(Qt::WA_StyledBackground);
    rule->setStyleSheet(QStringLiteral("background:#E2E8F0;"));
    col->addWidget(rule);

    // Only an owner chooses whom the leave is for; otherwise m_employeeField stays null, which
    // refreshFields and focusFirst test for. The names are read once with peek(), so a later
    // change in the employee list doesn't reach a form that is already open.
    if (m_isOwner) {
        std::vector<DropdownItem> items;
        if (m_c)
            for (const auto& e : m_c->employeeList.peek())
                items.push_back({.id = e.userId ? QVariant(QString::number(*e.userId)) : QVariant(QString()),
                                 .name = e.name && !e.name->isEmpty() ? *e.name : QStringLiteral("Unknown")});
        m_employeeField = new BorderTextField({.label = QStringLiteral("Select Employee"), .hint = QStringLiteral("Choose employee"),
                                               .items = items, .onItemSelected = [this](const QVariant& v) { chooseEmployee(v); }},
                                              this);
        m_employeeField->setObjectName(QStringLiteral("leaveEmployee"));
        col->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("EMPLOYEE")));
        col->addWidget(FormUIHelper::buildRedesignCard({m_employeeField}));
    }

    // Both calendars begin at today. Once a start is chosen, refreshFields moves the end field's
    // first day up to it.
    const QDate today = DatePresetHelper::currentDate();
    m_startField = new CustomDateTimePicker({.label = QStringLiteral("Start Date"), .hint = QStringLiteral("DD-MM-YYYY"),
                                             .onChanged = [this](std::optional<QDateTime> v) { setStartDate(v ? std::optional(v->date()) : std::nullopt); },
                                             .firstDate = today, .fixedHeight = true},
                                            this);
    m_startField->setObjectName(QStringLiteral("leaveStart"));
    m_endField = new CustomDateTimePicker({.label = QStringLiteral("End Date"), .hint = QStringLiteral("DD-MM-YYYY"),
                                           .onChanged = [this](std::optional<QDateTime> v) { setEndDate(v ? std::optional(v->date()) : std::nullopt); },
                                           .firstDate = today, .fixedHeight = true},
                                          this);
    m_endField->setObjectName(QStringLiteral("leaveEnd"));
    col->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("DURATION")));
    col->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({m_startField, m_endField})}));

    m_reasonField = new BorderTextField({.hint = QStringLiteral("Enter reason for leave..."), .onChanged = [this](const QString& t) {
                                             // Spaces alone don't make a valid reason. Typing also
                                             // clears the error mark at once, even while the text
                                             // is still blank; the next submit sets it again if
                                             // needed.
                                             m_reasonFlags.valid = !t.trimmed().isEmpty();
                                             m_reasonFlags.error = false;
                                             refreshFields();
                                         },
                                         .maxLines = 4},
                                        this);
    m_reasonField->setObjectName(QStringLiteral("leaveReasonField"));
    col->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("REASON")));
    col->addWidget(FormUIHelper::buildRedesignCard({m_reasonField}));
    // Enter in the reason sends the form; Shift+Enter starts a new line.
    for (QWidget* w : m_reasonField->findChildren<QWidget*>())
        w->installEventFilter(this);

    m_submit = new NormalButton({.onPressed = [this] { bx::startDetached(submit(), QStringLiteral("submit leave")); },
                                 .text = QStringLiteral("Submit Request"),
                                 .fontSize = 16,
                                 .fontWeight = 500,
                                 .height = 54,
                                 .borderRadius = 12,
                                 .isLoading = m_c ? bx::Bound<bool>(m_c.data(), m_c->isLeaveSubmitting) : bx::Bound<bool>()},
                                this);
    m_submit->setObjectName(QStringLiteral("submitLeave"));
    // The shake wrapper holds the submit button and is handed to the validation in submit, which
    // is why it's kept in m_shake.
    auto* shake = new ShakeWidget(m_submit, this);
    m_shake = shake;
    col->addWidget(shake);
}

// Any name other than the three tested here answers for the reason, and isValid does the same.
bool AddLeaveForm::isError(const QString& field) const
{
    if (field == QLatin1String("employee"))
        return m_employeeFlags.error;
    if (field == QLatin1String("start"))
        return m_startFlags.error;
    if (field == QLatin1String("end"))
        return m_endFlags.error;
    return m_reasonFlags.error;
}

bool AddLeaveForm::isValid(const QString& field) const
{
    if (field == QLatin1String("employee"))
        return m_employeeFlags.valid;
    if (field == QLatin1String("start"))
        return m_startFlags.valid;
    if (field == QLatin1String("end"))
        return m_endFlags.valid;
    return m_reasonFlags.valid;
}

QString AddLeaveForm::reasonText() const { return m_reasonField->text(); }

// The id arrives as text: "42" becomes employee 42 and marks the field valid. Text that isn't a
// whole number leaves no employee chosen, but shows no error until validate runs.
void AddLeaveForm::chooseEmployee(const QVariant& id)
{
    bool ok = false;
    const qint64 value = id.toString().toLongLong(&ok);
    m_employee = ok ? std::optional(value) : std::nullopt;
    m_employeeFlags.valid = ok;
    m_employeeFlags.error = false;
    refreshFields();
}

// Keeps the range in order when the start moves. With an end on the 10th, a new start on the 12th
// moves the end to the 12th as well and marks it valid. Clearing the start leaves the end alone.
void AddLeaveForm::setStartDate(std::optional<QDate> date)
{
    m_start = date;
    m_startFlags = {.error = false, .valid = bool(date)};
    // An end before the new start follows it.
    if (date && m_end && *m_end < *date) {
        m_end = date;
        m_endFlags = {.error = false, .valid = true};
    }
    refreshFields();
}

// An end before the start is accepted here without a mark; validate is the place that refuses it.
void AddLeaveForm::setEndDate(std::optional<QDate> date)
{
    m_end = date;
    m_endFlags = {.error = false, .valid = bool(date)};
    refreshFields();
}

// The one way from the form's state to its fields, so each method that changes a value or a flag
// calls it afterwards. The employee is turned back into text because the dropdown's items carry
// their ids as text.
void AddLeaveForm::refreshFields()
{
    if (m_employeeField)
        m_employeeField->updateProps([&](auto& p) {
            p.isError = m_employeeFlags.error;
            p.isValid = m_employeeFlags.valid;
            p.selectedValue = m_employee ? QVariant(QString::number(*m_employee)) : QVariant();
        });
    // The form keeps plain days, while the pickers work with date and time, so a day is passed as
    // its midnight and an unset day stays unset.
    const auto at = [](const std::optional<QDate>& d) { return d ? std::optional(QDateTime(*d, QTime(0, 0))) : std::nullopt; };
    m_startField->updateProps([&](auto& p) {
        p.selectedDate = at(m_start);
        p.isError = m_startFlags.error;
        p.isValid = m_startFlags.valid;
    });
    m_endField->updateProps([&](auto& p) {
        p.selectedDate = at(m_end);
        p.isError = m_endFlags.error;
        p.isValid = m_endFlags.valid;
        p.firstDate = m_start.value_or(DatePresetHelper::currentDate());
    });
    m_reasonField->updateProps([&](auto& p) {
        p.isError = m_reasonFlags.error;
        p.isValid = m_reasonFlags.valid;
    });
}

// Checks all the fields without stopping at the first failure, so one attempt marks everything
// that is wrong. When it returns true, m_start and m_end both hold values, which submit relies on.
bool AddLeaveForm::validate()
{
    bool ok = true;
    if (m_isOwner && !m_employee) {
        m_employeeFlags = {.error = true, .valid = false};
        ok = false;
    } else {
        // An employee has no such field to fill, so this part passes, with the valid mark left
        // off.
        m_employeeFlags = {.error = false, .valid = m_isOwner};
    }
    if (!m_start) {
        m_startFlags = {.error = true, .valid = false};
        ok = false;
    } else {
        m_startFlags = {.error = false, .valid = true};
    }
    // A typed end before the start is refused as well as a missing one.
    if (!m_end || (m_start && *m_end < *m_start)) {
        m_endFlags = {.error = true, .valid = false};
        ok = false;
    } else {
        m_endFlags = {.error = false, .valid = true};
    }
    if (reasonText().trimmed().isEmpty()) {
        m_reasonFlags = {.error = true, .valid = false};
        ok = false;
    } else {
        m_reasonFlags = {.error = false, .valid = true};
    }
    refreshFields();
    return ok;
}

// Reached from the button, from Enter and from the shortcut. m_submitting lets one attempt run at
// a time and covers the validation step too, before the controller is involved. It has to be
// cleared on each path that leaves the form open, or the form could not be sent again.
QCoro::Task<void> AddLeaveForm::submit()
{
    if (m_submitting || !m_c)
        co_return;
    m_submitting = true;
    QPointer<AddLeaveForm> self(this);
    const bool valid = co_await FormValidationUX::runValidation(this, m_shake, FormValidationUX::SyncValidator([this] { return validate(); }));
    // The form may have been closed during the wait, so no member may be touched until self has
    // been tested. The same holds after the request below.
    if (!self)
        co_return;
    if (!valid) {
        m_submitting = false;
        co_return;
    }
    // Validation has passed, so both dates are set. The reason is sent as typed, since trimming is
    // used only for the test. An employee's own request carries no employee id.
    const bool added = co_await m_c->addLeave(DatePresetHelper::formatDate(*m_start), DatePresetHelper::formatDate(*m_end), reasonText(),
                                              m_isOwner ? m_employee : std::nullopt);
    if (!self)
        co_return;
    m_submitting = false;
    // A refused request keeps the form and what was typed.
    if (added)
        close();
}

// Hides QWidget::close, so close() inside this class means this one. It closes the dialog or
// sheet, or goes back a page when there is none to close.
void AddLeaveForm::close()
{
    if (!AppDialogHelper::close(this))
        bx::Navigation::back();
}

void AddLeaveForm::focusFirst()
{
    if (m_employeeField)
        m_employeeField->requestFocus();
    else
        m_startField->requestFocus();
}

// Gets the Enter presses that the focused field didn't use up. Shift+Enter and other keys go on to
// the base class.
void AddLeaveForm::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & Qt::ShiftModifier)) {
        event->accept();
        bx::startDetached(submit(), QStringLiteral("submit leave"));
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AddLeaveForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            bx::startDetached(submit(), QStringLiteral("submit leave"));
            // Returning true stops the key here. The editor would otherwise take Enter as a new
            // line and the form would never see it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AddLeaveForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The overlay focuses its first stop; the form's first field is that stop.
    bx::Clock::instance().singleShot(0, [self = QPointer(this)] {
        if (self)
            self->focusFirst();
    });
    // Adds submit to the shortcuts of the layer beneath for as long as the form is shown;
    // hideEvent takes the registration back.
    WebShortcutHelper::instance().registerOver(this, [self = QPointer(this)](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onSubmit = [self] { if (self) bx::startDetached(self->submit(), QStringLiteral("submit leave")); }, .isDialog = true});
    });
}

void AddLeaveForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    WebShortcutHelper::instance().unregister(this);
}
