// The tab bodies of the item picker screen: Complaints and AMC Plans.

#include "app/widget/bottomsheets/services/generic/ui/generic_service_selection_screen.h"

#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/all_caps_with_space_input_formatter.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/amc/widgets/amc_card.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/rx_list_model.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Shown by tapPlan in place of a choice; the selection stays as it was.
const QString kAlreadyBought = QStringLiteral("This plan is already active and purchased for this customer.");

// Snapshot of one complaint as its card shows it, made afresh whenever the model's row function
// runs. The id alone says which row it is (sameRow below), while operator== says whether the row
// still looks the same.
struct ComplaintRow {
    ComplainListComplaints complaint;
    bool selected = false;
    bool highlighted = false; // the search field's arrows point at it
    // Covers the id and everything ComplaintRowCard paints. A newly painted field has to be added
    // here too, or two rows that look different would compare as equal.
    bool operator==(const ComplaintRow& o) const
    {
        return selected == o.selected && highlighted == o.highlighted && complaint.id == o.complaint.id && complaint.name == o.complaint.name &&
               complaint.isFavourite == o.complaint.isFavourite;
    }
};

// Where a press on a row card lands: the list reports it by name; the card paints it.
class HitArea final : public QAbstractButton {
public:
    // The object name is the key: the cardChildClicked handler compares it with "checkBox" and
    // "bookmark", so a rename has to be made in both places.
    HitArea(const QString& name, QWidget* parent) : QAbstractButton(parent) { setObjectName(name); }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so an override is required; it stays empty
    // because the card draws the icons at this button's geometry.
    void paintEvent(QPaintEvent*) override {}
};

// One complaint: bookmark, name, check box; a picked row is tinted with a bar on its left.
class ComplaintRowCard final : public QWidget {
public:
    ComplaintRowCard()
    {
        setFixedHeight(kHeight);
        m_bookmark = new HitArea(QStringLiteral("bookmark"), this);
        // Centred in the 52 px row: 12 above, 28 for the area, 12 below.
        m_bookmark->setGeometry(10, 12, 28, 28);
        // Gets its place in resizeEvent, because it hangs on the right edge and the width is not
        // known yet.
        m_check = new HitArea(QStringLiteral("checkBox"), this);
    }
    // Stores the values without asking for a repaint; the painting has to follow from the caller.
    void setRow(const ComplaintRow& row, bool focused)
    {
        m_row = row;
        m_focused = focused;
    }
    static constexpr int kHeight = 52;
    QSize sizeHint() const override { return {320, kHeight}; }
    QSize minimumSizeHint() const override { return {120, kHeight}; }

protected:
    // Keeps the area 14 px from the right edge and centred in height. At a width of 320 it spans x
    // 282 to 306.
    void resizeEvent(QResizeEvent*) override { m_check->setGeometry(width() - 38, 14, 24, 24); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool selected = m_row.selected;
        // The keyboard's row, the list's own cursor or the search field's: a tint and a ring.
        const bool pointedAt = m_focused || m_row.highlighted;
        // The picked tint wins over the grey one, so a row that is both picked and pointed at
        // stays blue and is told apart by the ring drawn further down.
        if (selected) {
            p.fillRect(rect(), AppColors::color(AppColors::blue50));
            p.fillRect(QRect(0, 0, 3, height()), AppColors::color(AppColors::primaryColor));
        } else if (pointedAt) {
            p.fillRect(rect(), AppColors::color(AppColors::grey100));
        }
        // Drawn after the tints, which fill the whole card and would otherwise cover the divider.
        p.fillRect(QRect(0, height() - 1, width(), 1), AppColors::color(AppColors::grey200));
        if (pointedAt) {
            p.setPen(QPen(AppColors::color(AppColors::blue500), 2));
            p.setBrush(Qt::NoBrush);
            // A 2 px pen is centred on its path, so the path is moved in by 1 px to keep the ring
            // from being cut at the card's edge.
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
        }
        // Only the text "1" counts as a favourite; any other value gives the grey outline.
        const bool favourite = m_row.complaint.isFavourite == QLatin1String("1");
        MaterialIcons::paint(p, favourite ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), QRectF(m_bookmark->geometry()).adjusted(2, 2, -2, -2),
                             AppColors::color(favourite ? AppColors::orange700 : AppColors::grey500));
        const AppTextStyle name{.color = AppColors::color(AppColors::grey900), .size = 15, .weight = 700};
        p.setFont(name.font());
        p.setPen(name.color);
        // Leaves 40 px for the bookmark and 44 px for the check box. At a width of 320 the name
        // gets 236 px and ends at x 276, 6 px before the check area; a longer name is elided.
        const QRect text(40, 0, width() - 40 - 44, height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_row.complaint.name.value_or(QString()), Qt::ElideRight, text.width()));
        // The box is drawn 2 px inside its press area, so 20 px are painted and 24 px react.
        GenericServiceSelectionScreen::paintCheckBox(p, QRectF(m_check->geometry()).adjusted(2, 2, -2, -2), selected);
    }

private:
    ComplaintRow m_row;
    bool m_focused = false;
    QWidget* m_bookmark;
    QWidget* m_check;
};

// Compares without outer spaces and without regard to case, so " Gold" equals "GOLD". A missing
// name is treated as an empty one.
bool sameName(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a.value_or(QString()).trimmed().compare(b.value_or(QString()).trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Builds the round button beside a search field. The radius of 28 is half the fixed size of 56, so
// the two must change together to keep the circle.
QWidget* GenericServiceSelectionScreen::addButton(const QString& name, std::function<void()> onPressed)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setFixedSize(56, 56);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QStringLiteral("Add"));
    button->setText(QStringLiteral("+"));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 28px; font-size: 26px; font-weight: 500; padding-bottom: 3px; }"
                                         "QPushButton:hover { background: %2; } QPushButton:focus { border: 3px solid %3; }")
                              .arg(AppColors::color(AppColors::primaryColor).name(), AppColors::color(AppColors::blue600).name(),
                                   AppColors::color(AppColors::blue200).name()));
    // The screen is the connection's context, so the callback, which captures the screen, is
    // dropped when the screen is destroyed.
    connect(button, &QPushButton::clicked, this, std::move(onPressed));
    return button;
}

// The field sits inside its ShakeWidget, so the shake is what gets laid out, taking the width the
// button leaves. With a null button the row holds the field alone.
QWidget* GenericServiceSelectionScreen::searchRow(SpeechTextField* field, ShakeWidget* shake, QWidget* button)
{
    Q_UNUSED(field);
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 8, 16, 8);
    h->setSpacing(4);
    h->addWidget(shake, 1);
    if (button)
        h->addWidget(button);
    return row;
}

// ---- Complaints ----

QWidget* GenericServiceSelectionScreen::_buildComplaintList()
{
    GenericServiceSelectionController* c = picker();
    // Two pages: the first-load spinner, and the content with search row, list and notes. The
    // watcher at the end of this method switches between them.
    auto* tab = new QStackedWidget(this);
    tab->setObjectName(QStringLiteral("complaintTab"));
    auto* firstLoad = new ScrollToLoadSpinner(tab);
    firstLoad->setObjectName(QStringLiteral("complaintFirstLoad"));
    tab->addWidget(firstLoad);
    auto* content = new QWidget(tab);
    tab->addWidget(content);
    // Without a picker nothing more is built and m_complaintList stays null, which
    // complaintEntryCount answers with 0.
    if (!c)
        return tab;
    // The callbacks below live longer than this call and the picker may go before them, so they
    // hold this guarded pointer and test it on each run.
    QPointer<GenericServiceSelectionController> pc(c);

    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 24);
    col->setSpacing(0);
    // One field with two uses: typing searches the list, and addComplaint takes the same text
    // controller's content as the name of a new complaint.
    auto* field = new SpeechTextField({.controller = c->newComplaintController,
                                       .hint = QStringLiteral("Enter Complaint name"),
                                       .onChanged = [this, pc](const QString& text) {
                                           if (pc)
                                               pc->onComplaintSearchChanged(text);
                                           // The error mark belongs to the text that was refused,
                                           // so the next edit takes it away.
                                           _complaintAddError->set(false);
                                       },
                                       .formatters = {AllCapsWithSpaceInputFormatter{}},
                                       .enableSuggestions = true,
                                       .autofillHints = {QStringLiteral("name")},
                                       .textCapitalization = TextCapitalization::Characters,
                                       .focusNode = _complaintFocusNode},
                                      content);
    field->setObjectName(QStringLiteral("complaintSearch"));
    auto* shake = new ShakeWidget(field, content);
    _complaintShakeKey = shake;
    // Carries the flag into the field's look. Code that refuses or accepts a name only sets
    // _complaintAddError and never touches the field.
    bx::ever(*_complaintAddError, [field](bool error) { field->updateProps([&](SpeechTextField::Props& p) { p.isError = error; }); }, field);
    col->addWidget(searchRow(field, shake, addButton(QStringLiteral("complaintAddButton"), [this] {
                       bx::startDetached(addComplaint(), QStringLiteral("add complaint"));
                   })));

    m_complaintList = new CardListView({.sidePadding = 0, .topPadding = 0, .bottomPadding = 0, .spacing = 0}, content);
    m_complaintList->setObjectName(QStringLiteral("complaintList"));
    // Rebuilds the full row list from the picker and the highlight. Rows are matched by complaint
    // id, so a changed name, bookmark or tick is still the same row.
    auto* model = new bx::RxListModel<ComplaintRow>(
        [pc, highlight = _highlightedIndex] {
            QList<ComplaintRow> rows;
            if (!pc)
                return rows;
            // This call and the next drop their results: they are there so that the rows follow
            // the complaint list and the selection. Without them a change in either might not
            // reach the list.
            pc->complainServiceList();
            pc->selectedComplaints();
            const int highlighted = (*highlight)();
            // rows.size() is read before the append and so is the index of the row being added: a
            // highlight of 2 marks the third complaint, and -1 marks none.
            for (const ComplainListComplaints& complaint : pc->sortedComplaintList())
                rows.append({complaint, pc->isComplaintSelected(complaint), rows.size() == highlighted});
            return rows;
        },
        {.sameRow = [](const ComplaintRow& a, const ComplaintRow& b) { return a.complaint.id == b.complaint.id; }}, m_complaintList);
    m_complaintList->showRows(model, new ComplaintRowCard, [](ComplaintRowCard* card, const ComplaintRow& row, bool focused) { card->setRow(row, focused); });
    // A click and an activation do the same thing: they flip the row's selection. The row number
    // is checked against the model before use, since at() needs a row that exists.
    connect(m_complaintList, &CardListView::rowClicked, this, [pc, model](int row) {
        if (pc && row >= 0 && row < model->rowCount())
            pc->toggleComplaintSelection(model->at(row).complaint);
    });
    connect(m_complaintList, &CardListView::rowActivated, this, [pc, model](int row) {
        if (pc && row >= 0 && row < model->rowCount())
            pc->toggleComplaintSelection(model->at(row).complaint);
    });
    // Ids with a favourite request under way. The set is shared between the press handler and the
    // running calls, so it lasts as long as either needs it; different complaints can be sent side
    // by side.
    auto favouriteBusy = std::make_shared<QSet<qint64>>();
    // One press, one request: a second press waits for the first answer.
    const auto bookmark = [this, pc, model, favouriteBusy](int row) {
        if (!pc || row < 0 || row >= model->rowCount())
            return;
        const qint64 id = model->at(row).complaint.id.value_or(0);
        if (favouriteBusy->contains(id))
            return;
        // Entered before the call starts, so a press that comes while it runs finds the id and
        // stops. favouriteCall holds the same set and takes the id out again.
        favouriteBusy->insert(id);
        bx::startDetached(favouriteCall(favouriteBusy, id, pc->complainFaviourite(QString::number(id), this)), QStringLiteral("complaint favourite"));
    };
    // The child name is the HitArea's object name. The check box toggles just as the row does, and
    // an unknown name does nothing.
    connect(m_complaintList, &CardListView::cardChildClicked, this, [pc, model, bookmark](int row, const QString& child) {
        if (!pc || row < 0 || row >= model->rowCount())
            return;
        if (child == QLatin1String("checkBox"))
            pc->toggleComplaintSelection(model->at(row).complaint);
        else if (child == QLatin1String("bookmark"))
            bookmark(row);
    });
    // The bookmark of the list's current row from the keyboard: Ctrl+D or the context menu.
    auto* mark = new QAction(QStringLiteral("Bookmark"), m_complaintList);
    mark->setObjectName(QStringLiteral("complaintBookmark"));
    mark->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The shortcut works only while the focus is in the list or a child of it, so Ctrl+D typed in
    // the search field does not bookmark a row.
    mark->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(mark, &QAction::triggered, this, [list = m_complaintList, bookmark] {
        // With no current row the action does nothing.
        if (list->currentIndex().isValid())
            bookmark(list->currentIndex().row());
    });
    m_complaintList->addAction(mark);
    // Scrolls the row the search field's arrows point at into view. The highlight is one value for
    // the whole screen, so it can be -1 or past the end of this list; such values are skipped.
    bx::ever(
        *_highlightedIndex,
        [list = m_complaintList, model](int highlighted) {
            if (highlighted >= 0 && highlighted < model->rowCount())
                list->scrollTo(model->index(highlighted, 0));
        },
        m_complaintList);
    // Pull-down has no desktop gesture: the list's refresh action (F5 or its context menu).
    auto* refresh = new QAction(QStringLiteral("Refresh"), m_complaintList);
    refresh->setObjectName(QStringLiteral("complaintRefresh"));
    refresh->setShortcut(QKeySequence::Refresh);
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QAction::triggered, this, [pc] {
        // Starts over from the first page instead of adding to the pages already loaded.
        if (pc)
            bx::startDetached(pc->complaintServiceList({.reset = true, .page = 1}), QStringLiteral("complaints refresh"));
    });
    m_complaintList->addAction(refresh);
    // Makes Qt build the context menu from the list's own actions, which is how Bookmark and
    // Refresh get there.
    m_complaintList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* wrapper = new SmoothScrollWrapper({.child = m_complaintList,
                                             .scrollController = _complaintScrollController,
                                             .onLoadMore = [pc] {
                                                 if (pc)
                                                     bx::startDetached(pc->loadMoreComplaints(), QStringLiteral("more complaints"));
                                             },
                                             .isLoading = {c, c->complainServicesLoading},
                                             .isLoadingMore = {c, c->isLoadingMoreComplaints}},
                                            content);
    col->addWidget(wrapper, 1);
    m_complaintEmpty = emptyNote(QStringLiteral("list_alt_rounded"), QStringLiteral("No complaints found"), QStringLiteral("Add a new complaint above or pull down to refresh"), content);
    m_complaintEmpty->setObjectName(QStringLiteral("complaintEmpty"));
    col->addWidget(m_complaintEmpty);
    // While the list is visible its stretch of 1 takes the free height. With the list hidden, this
    // spacer can take it up below the empty note.
    col->addStretch(0);
    m_complaintMoreSpinner = new ScrollToLoadSpinner(content);
    m_complaintMoreSpinner->setObjectName(QStringLiteral("complaintMoreSpinner"));
    col->addWidget(m_complaintMoreSpinner);

    // Picks what the tab shows. The spinner page appears only when loading with nothing to list,
    // so a refresh over existing rows leaves them in view. All three values are read before any is
    // used, so the watcher follows each of them whatever the outcome.
    bx::obx(tab, [tab, content, firstLoad, wrapper, this, pc] {
        if (!pc)
            return;
        const bool empty = pc->complainServiceList().isEmpty();
        const bool loading = pc->complainServicesLoading();
        const bool more = pc->isLoadingMoreComplaints();
        tab->setCurrentWidget(loading && empty ? static_cast<QWidget*>(firstLoad) : content);
        wrapper->setVisible(!empty);
        m_complaintEmpty->setVisible(empty);
        m_complaintMoreSpinner->setVisible(!empty && more);
    });
    return tab;
}

// Counts the entries of the tab as a user would see them, the search row included.
int GenericServiceSelectionScreen::complaintEntryCount() const
{
    if (!m_complaintList || !m_complaintList->model())
        return 0;
    // The search row, the rows, and the empty state or the loading row.
    const int rows = m_complaintList->model()->rowCount();
    // isVisibleTo asks whether the widget would show if its parent did, so the count also holds
    // while another tab is in front. Three rows with more loading give 1 + 3 + 0 + 1 = 5; an empty
    // list gives 1 + 0 + 1 + 0 = 2.
    return 1 + rows + (m_complaintEmpty->isVisibleTo(m_complaintEmpty->parentWidget()) ? 1 : 0) +
           (m_complaintMoreSpinner->isVisibleTo(m_complaintMoreSpinner->parentWidget()) ? 1 : 0);
}

// Adds the typed name as a new complaint. A second press while the first run is waiting returns at
// once.
QCoro::Task<void> GenericServiceSelectionScreen::addComplaint()
{
    GenericServiceSelectionController* c = picker();
    if (!c || m_complaintAdding)
        co_return;
    const QString text = c->newComplaintController->text().trimmed();
    bool duplicate = false;
    // Compares trimmed and lower-cased names with the list as held right now, so "Noise " is
    // refused when "NOISE" is in it.
    for (const ComplainListComplaints& existing : c->complainServiceList.peek()) {
        if (existing.name.value_or(QString()).trimmed().toLower() == text.toLower())
            duplicate = true;
    }
    // An empty name and a duplicate are refused alike: the field turns to its error look and
    // shakes, and the text stays for correction.
    if (text.isEmpty() || duplicate) {
        _complaintAddError->set(true);
        if (_complaintShakeKey)
            _complaintShakeKey->shake();
        co_return;
    }
    _complaintAddError->set(false);
    m_complaintAdding = true;
    // Has to be a named local: it lives until the coroutine ends and then lowers the flag, on
    // every way out. As a temporary it would lower the flag before the wait began.
    const RunFlag done(this, &GenericServiceSelectionScreen::m_complaintAdding);
    // Taken before the wait because the picker may be gone after it; past the co_await only pc may
    // be used, not c.
    QPointer<GenericServiceSelectionController> pc(c);
    co_await bx::ownedBy(this, c->complainServiceadd(text));
    if (pc)
        pc->newComplaintController->clear();
}

// ---- AMC Plans ----

bool GenericServiceSelectionScreen::_isPlanBought(const AmcListPlans& plan) const
{
    // The plan's own data is asked first; the subscriptions matter only when it does not already
    // say purchased.
    if (AmcCard::isPurchased(plan))
        return true;
    GenericServiceSelectionController* c = picker();
    if (!c)
        return false;
    // Only a subscription of the plan's name counts: subscription and plan ids are two spaces.
    for (const VehicleAmcSubscription& s : c->availableAmcSubscriptions.peek()) {
        if (!sameName(s.planName, plan.name))
            continue;
        // Needs a positive id and an invoice text other than "Pending Selection". An id of 12
        // without an invoice number counts as bought, 12 with that text does not, and a missing id
        // is read as 0 and does not either.
        if (s.id.value_or(0) > 0 && s.invoiceNumber.value_or(QString()) != QLatin1String("Pending Selection"))
            return true;
    }
    return false;
}

// Works as a toggle: choosing the chosen plan again clears it, and another plan replaces it. It
// does not test for a bought plan; tapPlan does that first.
void GenericServiceSelectionScreen::choosePlan(const AmcListPlans& plan)
{
    GenericServiceSelectionController* c = picker();
    if (!c)
        return;
    const std::optional<AmcListPlans>& chosen = c->selectedAmcPlan.peek();
    if (chosen && chosen->id == plan.id) {
        c->selectedAmcPlan.set(std::nullopt);
        return;
    }
    // A chosen plan takes the place of a chosen subscription. Clearing the subscription first
    // means the two are not set together at any moment in between.
    c->selectedAmcSubscription.set(std::nullopt);
    c->selectedAmcPlan.set(plan);
}

void GenericServiceSelectionScreen::tapPlan(const AmcListPlans& plan)
{
    // A held plan is never bought twice: the tap and Enter both stop here.
    if (_isPlanBought(plan)) {
        ModernToast::showInfo(kAlreadyBought, this);
        return;
    }
    choosePlan(plan);
}

// Builds one card and keeps its selected look up to date by itself, so a new choice restyles the
// cards without rebuilding them. The first card has no top margin; later ones add 6 px to the 6 px
// below the card before, giving a gap of 12.
QWidget* GenericServiceSelectionScreen::_buildPlanCard(const AmcListPlans& plan, bool isFirst, QWidget* parent)
{
    auto* card = new AmcCard({.plan = plan, .isSelectable = true, .margin = QMargins(8, isFirst ? 0 : 6, 8, 6)}, parent);
    // The plan is captured by copy, so the card's tap still works after the list it came from has
    // been replaced.
    card->setOnTap([this, plan] { tapPlan(plan); });
    QPointer<GenericServiceSelectionController> pc(m_picker);
    bx::obx(card, [this, card, plan, pc] {
        if (!pc)
            return;
        // Read only so that the card follows the subscriptions: _isPlanBought looks at them
        // through peek, which does not register the watcher.
        pc->availableAmcSubscriptions();
        const std::optional<AmcListPlans>& chosen = pc->selectedAmcPlan();
        // A bought plan looks selected just like the chosen one, so several cards can be marked at
        // once.
        card->setSelected(_isPlanBought(plan) || (chosen && chosen->id == plan.id));
    });
    return card;
}

// Gives the current cards only. Replaced cards are hidden at once but deleted later, so for a
// while they are still children of m_amcPlans and must be left out.
QList<AmcCard*> GenericServiceSelectionScreen::planCards() const
{
    QList<AmcCard*> shown;
    if (!m_amcPlans)
        return shown;
    for (AmcCard* card : m_amcPlans->findChildren<AmcCard*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!card->isHidden())
            shown << card;
    }
    return shown;
}

QWidget* GenericServiceSelectionScreen::_buildAmcList()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("amcTab"));
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    GenericServiceSelectionController* c = picker();
    // Without a picker the tab stays blank and m_amcPlans stays null, for which planCards returns
    // an empty list.
    if (!c)
        return tab;
    QPointer<GenericServiceSelectionController> pc(c);
    // As on the Complaints tab, the text both searches the list and names the plan that addAmcPlan
    // opens.
    auto* field = new SpeechTextField({.controller = c->newAmcPlanController,
                                       .hint = QStringLiteral("Enter Plan name"),
                                       .onChanged = [this, pc](const QString& text) {
                                           if (pc)
                                               pc->onAmcPlanSearchChanged(text);
                                           _amcAddError->set(false);
                                       },
                                       .enableSuggestions = false,
                                       .focusNode = _amcFocusNode},
                                      tab);
    field->setObjectName(QStringLiteral("amcSearch"));
    auto* shake = new ShakeWidget(field, tab);
    _amcShakeKey = shake;
    bx::ever(*_amcAddError, [field](bool error) { field->updateProps([&](SpeechTextField::Props& p) { p.isError = error; }); }, field);
    outer->addWidget(searchRow(field, shake, addButton(QStringLiteral("amcAddButton"), [this] {
                         bx::startDetached(addAmcPlan(), QStringLiteral("add AMC plan"));
                     })));

    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName(QStringLiteral("amcScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("amcBody"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(8, 0, 8, 24);
    col->setSpacing(0);
    auto* none = new QLabel(QStringLiteral("No AMC Plans available"), body);
    none->setObjectName(QStringLiteral("amcEmpty"));
    none->setAlignment(Qt::AlignCenter);
    none->setContentsMargins(32, 32, 32, 32);
    AppTextStyle{.color = AppColors::color(AppColors::grey600), .size = 14}.applyTo(none);
    col->addWidget(none);
    m_amcPlans = new QWidget(body);
    m_amcPlans->setObjectName(QStringLiteral("amcPlans"));
    auto* plans = new QVBoxLayout(m_amcPlans);
    plans->setContentsMargins(0, 0, 0, 8);
    plans->setSpacing(0);
    col->addWidget(m_amcPlans);
    col->addStretch(1);
    scroll->setWidget(body);
    // Window is the palette role that an automatic background fill paints with, so the colour and
    // the fill flag are set together, on the viewport and on the body that covers it.
    QPalette white = scroll->palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    scroll->viewport()->setPalette(white);
    scroll->viewport()->setAutoFillBackground(true);
    body->setPalette(white);
    body->setAutoFillBackground(true);
    outer->addWidget(scroll, 1);

    bx::obx(none, [pc, none] {
        // The note goes as soon as either list has an entry; plans or subscriptions alone are
        // enough to hide it.
        if (pc)
            none->setVisible(pc->availableAmcPlans().isEmpty() && pc->availableAmcSubscriptions().isEmpty());
    });
    // The cards follow the plan list alone; a card may be the one whose tap changed it, so the
    // old cards go after the event.
    bx::obx(m_amcPlans, [this, pc, plans] {
        if (!pc)
            return;
        const QList<AmcListPlans> list = pc->availableAmcPlans();
        // Must run before the new cards are added, since planCards would otherwise return those
        // too and they would be removed at once. Hiding comes first so that the old cards take no
        // room in the layout until they are deleted.
        for (AmcCard* old : planCards()) {
            old->hide();
            old->deleteLater();
        }
        for (qsizetype i = 0; i < list.size(); ++i)
            plans->addWidget(_buildPlanCard(list[i], i == 0, m_amcPlans));
        m_amcPlans->setVisible(!list.isEmpty());
    });
    return tab;
}

// Opens the add-plan step with the typed name. Only a blank name is refused here, with the same
// error look and shake as for complaints.
QCoro::Task<void> GenericServiceSelectionScreen::addAmcPlan()
{
    GenericServiceSelectionController* c = picker();
    if (!c || m_planAdding)
        co_return;
    const QString text = c->newAmcPlanController->text().trimmed();
    if (text.isEmpty()) {
        _amcAddError->set(true);
        if (_amcShakeKey)
            _amcShakeKey->shake();
        co_return;
    }
    _amcAddError->set(false);
    m_planAdding = true;
    // Lowers m_planAdding when the run ends in any way, so the add button works again.
    const RunFlag done(this, &GenericServiceSelectionScreen::m_planAdding);
    QPointer<GenericServiceSelectionController> pc(c);
    co_await bx::ownedBy(this, c->openAddAmcPlan(this, text));
    // The picker may have gone during the wait, so its field is cleared only if it is still there.
    if (pc)
        pc->newAmcPlanController->clear();
}
