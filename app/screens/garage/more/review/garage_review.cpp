/*
 * Builds the reviews page: a search and date row above an area showing a spinner, the cards or an
 * empty note. The controller holds rows and filters, the role is read once in the background, and
 * cardProps joins them into what a card shows and permits. A click comes back as a row index and a
 * child name, is checked against freshly built props, and opens the reply editor or a delete
 * confirmation. Both send their change through the controller, whose reload then renews the rows.
 */
#include "app/screens/garage/more/review/garage_review.h"

#include "app/screens/garage/more/review/controller/garage_review_controller.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_button.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/web/widgets/web_page_header.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/rx_list_model.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace {

const QColor kTitle(0x11, 0x18, 0x27);

// A missing id becomes an empty string, which cardProps takes as "cannot be acted on"; 42 becomes
// "42".
QString idText(const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); }

// One review with what the role decides about its actions.
struct ReviewRow {
    ReviewListReview review;
    // Empty until the role is known. It is kept in the row so that learning the role counts as a
    // change of the row.
    std::optional<bool> isCustomer;
};

// Identity only: the same id is the same row even when its text or replies have changed. Whether
// the content differs is left to showsAlike.
bool sameReview(const ReviewRow& a, const ReviewRow& b) { return a.review.id == b.review.id; }
// Compares whatever toJson writes, so no list of fields has to be kept in step here. The role
// counts too: a row going from unknown to "not a customer" differs although its review is the
// same, and its card can then gain the reply controls.
bool showsAlike(const ReviewRow& a, const ReviewRow& b)
{
    return a.isCustomer == b.isCustomer && a.review.toJson() == b.review.toJson();
}

QIcon deleteIcon()
{
    QPixmap pixmap(48, 48);
    // A new QPixmap has undefined pixels, so it must be cleared before the glyph is painted over
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    MaterialIcons::paint(p, QStringLiteral("delete"), QRectF(0, 0, 48, 48), Qt::white);
    return QIcon(pixmap);
}

// The reply editor: title, the four-line field, "Cancel" and "Send Reply" / "Update Reply".
class ReplyEditor final : public QWidget {
public:
    // The draft lives in the editor's own text controller, which starts with currentMessage, so
    // cancelling drops it without touching the `message` of GarageReviewController. `send` does
    // the actual sending and returns true when the editor may close.
    ReplyEditor(const QString& currentMessage, bool isEdit, bool desktop, QPointer<GarageReviewController> controller,
                std::function<QCoro::Task<bool>(QString)> send)
        : m_text(new TextEditingController(currentMessage, this)), m_send(std::move(send))
    {
        setObjectName(QStringLiteral("replyEditor"));
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(20, desktop ? 20 : 12, 20, 20);
        v->setSpacing(14);
        // Without the desktop layout the editor sits in a bottom sheet and gets a small handle on
        // top; the desktop dialog gets a close button in the title row.
        if (!desktop) {
            auto* handle = infoDivider(this, AppColors::color(AppColors::grey300));
            handle->setFixedSize(40, 4);
            v->addWidget(handle, 0, Qt::AlignHCenter);
        }
        auto* titleRow = new QHBoxLayout;
        titleRow->addWidget(infoLabel(isEdit ? QStringLiteral("Edit reply") : QStringLiteral("Reply to review"), textStyleW700(kTitle, 18),
                                      QStringLiteral("replyEditorTitle"), this),
                            1);
        if (desktop) {
            auto* close = new TapLabel(QString(), textStyleW400(kTitle, 14), [this] { cancel(); }, this);
            close->setObjectName(QStringLiteral("replyEditorClose"));
            close->setToolTip(QStringLiteral("Close"));
            close->setFixedSize(28, 28);
            auto* closeIcon = new MaterialIconView(QStringLiteral("close"), kTitle, 22, close);
            // The icon lies on top of the label that handles the tap, so it has to let mouse
            // events through or a click on the cross would miss the label.
            closeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Centres the 22 pixel icon in the 28 pixel label: (28 - 22) / 2 = 3.
            closeIcon->move(3, 3);
            titleRow->addWidget(close);
        }
        v->addLayout(titleRow);
        m_field = new BorderTextField({.controller = m_text,
                                       .hint = QStringLiteral("Write your reply..."),
                                       .formatters = {CapitalizingTextInputFormatter{}},
                                       .keyboardType = TextInputType::Multiline,
                                       .maxLines = 4},
                                      this);
        m_field->setObjectName(QStringLiteral("replyField"));
        v->addWidget(m_field);
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        auto* cancelButton = new DialogButton(QStringLiteral("Cancel"), AppColors::color(AppColors::grey200), kTitle, 600, this);
        cancelButton->setObjectName(QStringLiteral("replyCancelButton"));
        connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
        m_sendButton = new DialogButton(isEdit ? QStringLiteral("Update Reply") : QStringLiteral("Send Reply"),
                                        AppColors::color(AppColors::primaryColor), Qt::white, 600, this);
        m_sendButton->setObjectName(QStringLiteral("replySendButton"));
        connect(m_sendButton, &QAbstractButton::clicked, this, [this] { bx::startDetached(submit(), QStringLiteral("send reply")); });
        buttons->addWidget(cancelButton, 1);
        buttons->addWidget(m_sendButton, 1);
        v->addLayout(buttons);
        // Decides whether sending is possible: no change may be running and the trimmed text must
        // not be empty, so "   " keeps the button disabled. A controller that is gone counts as
        // not busy; sendReply then returns false.
        const auto follow = [this, controller] {
            const bool busy = controller && controller->isChanging();
            m_sendButton->setBusy(busy);
            m_sendButton->setEnabled(!busy && !m_text->text().trimmed().isEmpty());
        };
        // `follow` needs both triggers: obx reruns it when isChanging changes, and the signal
        // below does so for typing, which is not an Rx value.
        bx::obx(m_sendButton, follow);
        connect(m_text, &TextEditingController::textChanged, this, follow);
        // Queued so that focus is requested from the event loop, after the constructor has
        // returned and the caller has had the chance to show the editor. The QPointer covers a
        // field deleted before then.
        QMetaObject::invokeMethod(m_field, [field = QPointer(m_field)] { if (field) field->requestFocus(); }, Qt::QueuedConnection);
    }

    QCoro::Task<void> submit()
    {
        // The editor can be closed and destroyed while the send is pending. After the wait only
        // `done` and `self` are read, no member.
        const QPointer<ReplyEditor> self(this);
        OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
        const QString text = m_text->text().trimmed();
        // A blank reply is never sent.
        if (text.isEmpty())
            co_return;
        const bool done = co_await m_send(text);
        // After a failed send the editor stays open with its text, so the user can try again.
        if (done && self)
            AppDialogHelper::close(self);
    }

private:
    // Cancel stays usable during a send. It closes the editor but does not stop the request, whose
    // outcome still appears as a toast.
    void cancel()
    {
        OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
        AppDialogHelper::close(this);
    }

    TextEditingController* m_text;
    // Resolves to true once the server took the reply.
    std::function<QCoro::Task<bool>(QString)> m_send;
    BorderTextField* m_field = nullptr;
    DialogButton* m_sendButton = nullptr;
};

// Picks the call for the editor: an edit that has a reply id updates that reply, everything else
// adds a reply to the review. All arguments are by value, so the coroutine keeps its own copies
// when the editor and its callback are gone.
QCoro::Task<bool> sendReply(QPointer<GarageReviewController> c, QString reviewId, bool isEdit, QString replyId, QString text)
{
    if (!c)
        co_return false;
    if (isEdit && !replyId.isEmpty())
        co_return co_await c->updateUserReview(replyId, text);
    co_return co_await c->addReview(reviewId, text);
}

// These two turn a task with a result into a Task<void> for startDetached. Nothing is lost by
// dropping the results: a delete runs from the dialog's onConfirm, and _change reports its outcome
// by toast.
QCoro::Task<void> awaitDialog(QCoro::Task<QVariant> shown) { co_await std::move(shown); }
QCoro::Task<void> awaitChange(QCoro::Task<bool> change) { co_await std::move(change); }

// The red delete confirmation; "Delete" closes it, then runs `confirm`.
void confirmDelete(QWidget* context, const QString& title, const QString& message, const QString& name, QPointer<GarageReviewController> c,
                   std::function<QCoro::Task<bool>(GarageReviewController*)> confirm)
{
    if (!c)
        return;
    // Captures copies of the title, texts and callback, so it does not depend on the caller's
    // arguments still existing when it runs.
    auto builder = [=]() -> QWidget* {
        // onConfirm is written before the dialog it must close exists. The shared holder is filled
        // in after construction, and the QPointer inside it turns null if the dialog is destroyed
        // first.
        auto dialog = std::make_shared<QPointer<QWidget>>();
        auto* made = new CustomLogoutDialog({.title = title,
                                             .message = message,
                                             .icon = deleteIcon(),
                                             .accentColor = AppColors::color(AppColors::red700),
                                             .onConfirm =
                                                 [dialog, c, confirm] {
                                                     // Closed before the change starts, so the dialog
                                                     // does not wait for the server. A failed delete is
                                                     // seen only as a toast and has to be started again
                                                     // from the card.
                                                     if (*dialog)
                                                         AppDialogHelper::close(*dialog, true);
                                                     if (c)
                                                         bx::startDetached(awaitChange(confirm(c)), QStringLiteral("delete"));
                                                 },
                                             .confirmText = QStringLiteral("Delete"),
                                             .cancelText = QStringLiteral("Cancel"),
                                             .confirmBusy = {c.data(), c->isChanging}});
        made->setObjectName(name);
        *dialog = made;
        return made;
    };
    bx::startDetached(awaitDialog(AppDialogHelper::showDialog(builder, context)), QStringLiteral("delete confirmation"));
}

} // namespace

// The role starts out unknown and is looked up last, so the page is built at once and its cards
// carry no actions until _checkRole answers.
GarageReview::GarageReview(bool isEmbedded, QWidget* parent)
    : QWidget(parent),
      embedded(isEmbedded),
      m_controller(bx::screenController<GarageReviewController>()),
      m_isCustomer(std::make_shared<bx::Rx<std::optional<bool>>>())
{
    setObjectName(QStringLiteral("garageReview"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // An embedded page has neither app bar nor page header, and _buildBody drops its side margins
    // as well; the surrounding page is expected to supply them.
    if (!embedded) {
        auto* header = new WebPageHeader({.title = QStringLiteral("Reviews & Ratings"),
                                          .breadcrumbs = {QStringLiteral("Home"), QStringLiteral("Others"), QStringLiteral("Reviews & Ratings")},
                                          .onBack = [] { AppNavigation::back(); }},
                                         this);
        header->setObjectName(QStringLiteral("reviewsPageHeader"));
        auto* headerBox = new QWidget(this);
        auto* headerLayout = new QVBoxLayout(headerBox);
        headerLayout->setContentsMargins(24, 20, 24, 4);
        headerLayout->addWidget(header);
        auto* appBar = new CustomAppBar(QStringLiteral("Reviews & Ratings"), {}, this);
        appBar->setObjectName(QStringLiteral("reviewsAppBar"));
        outer->addWidget(appBar);
        outer->addWidget(headerBox);
        // The watcher handles later width changes; the line after it sets the first state
        // directly.
        new WindowWidthWatcher(headerBox, [headerBox] { headerBox->setVisible(ResponsiveHelper::isWebDesktop(headerBox)); });
        headerBox->setVisible(ResponsiveHelper::isWebDesktop(this));
    }
    outer->addWidget(_buildBody(), 1);
    // The platform's refresh key, such as F5. It reloads with the current search and dates.
    auto* reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [c = m_controller] {
        if (c)
            bx::startDetached(c->refreshUserReviewList(), QStringLiteral("refresh reviews"));
    });
    bx::startDetached(_checkRole(), QStringLiteral("review role"));
}

GarageReview::~GarageReview() = default;

GarageReviewController* GarageReview::controller() const { return m_controller; }

// Empty until _checkRole has finished, so callers must treat "unknown" as its own case and not as
// "not a customer".
std::optional<bool> GarageReview::isCustomer() const { return m_isCustomer->peek(); }

QCoro::Task<void> GarageReview::_checkRole()
{
    // The page may be destroyed while the role is looked up. The shared pointer keeps the value
    // alive across the wait, and the result is stored only if the page still exists.
    const QPointer<GarageReview> self(this);
    const std::shared_ptr<bx::Rx<std::optional<bool>>> role = m_isCustomer;
    const bool customer = co_await LoginTypeHelper::isCustomer();
    if (self)
        role->set(customer);
}

// Needs a live controller, since the bindings below dereference `c` without a check. The callbacks
// run later and so hold it by QPointer and test it first.
QWidget* GarageReview::_buildBody()
{
    auto* c = m_controller.data();
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("reviewsBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(embedded ? 0 : 20, 12, embedded ? 0 : 20, 0);
    v->setSpacing(12);
    // Values reach the row as bindings to the controller's state, and changes come back through
    // the callbacks, so the controller stays the one place where search and dates are set.
    auto* row = new GenericSearchFilterRow({.searchText = {c, c->reviews.searchText},
                                            .onSearchChanged = [c = QPointer(c)](const QString& q) { if (c) c->updateSearch(q); },
                                            .showSearch = true,
                                            .showFilter = false,
                                            .showDatePreset = true,
                                            .selectedPresetLabel = {c, c->reviews.preset},
                                            .filterStartDate = {c, c->reviews.startDate},
                                            .filterEndDate = {c, c->reviews.endDate},
                                            .onPresetSelected = [c = QPointer(c)](const QString& label) { if (c) c->setPreset(label); },
                                            .onCustomRangeSelected = [c = QPointer(c)](QDate s, QDate e) { if (c) c->setCustomRange(s, e); },
                                            .onClearDateFilter =
                                                [c = QPointer(c)] {
                                                    if (c)
                                                        bx::startDetached(c->clearDateFilter(), QStringLiteral("clear review dates"));
                                                },
                                            .hintText = QStringLiteral("Search reviews...")},
                                           body);
    row->setObjectName(QStringLiteral("reviewsSearchRow"));
    v->addWidget(row);

    auto* area = new QWidget(body);
    // Shows one page at a time: spinner, list or empty note. The obx block at the end of this
    // method chooses which.
    auto* stack = new QStackedLayout(area);
    auto* spinnerBox = new QWidget(area);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    auto* spinner = new ScrollToLoadSpinner(spinnerBox);
    spinner->setObjectName(QStringLiteral("reviewsSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    stack->addWidget(spinnerBox);

    m_list = new CardListView({.sidePadding = 0, .topPadding = 4, .bottomPadding = 20, .spacing = 12}, area);
    m_list->setObjectName(QStringLiteral("reviewsList"));
    const auto role = m_isCustomer;
    // Rows are made from the controller's reviews and the role together, so either one changing
    // gives new rows. The function captures the shared role and not the page.
    auto* model = new bx::RxListModel<ReviewRow>(
        [c = QPointer(c), role] {
            QList<ReviewRow> rows;
            if (!c)
                return rows;
            const std::optional<bool> customer = role->value();
            for (const ReviewListReview& review : c->reviews.rows())
                rows.append({review, customer});
            return rows;
        },
        {.sameRow = sameReview, .equal = showsAlike}, m_list);
    // One card is created here and the callback fills it for a given row. Clicks therefore arrive
    // as a row index and a child name, which _onCardChild resolves.
    m_list->showRows(model, new ReviewItemCard, [this](ReviewItemCard* card, const ReviewRow& r, bool) { card->setProps(cardProps(r.review)); });
    connect(m_list, &CardListView::cardChildClicked, this, [this, model](int index, const QString& child) {
        Q_UNUSED(model);
        _onCardChild(index, child);
    });
    stack->addWidget(m_list);

    auto* empty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No reviews yet"),
                                        .noMatchMessage = QStringLiteral("No reviews match your criteria"),
                                        .iconSize = 72},
                                       area);
    empty->setObjectName(QStringLiteral("reviewsEmpty"));
    stack->addWidget(empty);
    v->addWidget(area, 1);

    // Rows win over loading: with 5 rows a reload keeps the list on screen, with 0 rows it shows
    // the spinner, and with 0 rows and nothing loading the empty note appears. isLoading is also
    // true during an add, update or delete, which therefore does not hide the cards.
    bx::obx(area, [c = QPointer(c), stack, spinnerBox, empty, list = m_list] {
        if (!c)
            return;
        const bool loading = c->isLoading();
        const bool any = !c->reviews.rows().isEmpty();
        const bool filters = c->hasFilters();
        // Chooses between the "No reviews yet" and "No reviews match your criteria" texts, so it
        // is kept current even while another page shows.
        empty->setHasFilters(filters);
        stack->setCurrentWidget(any ? static_cast<QWidget*>(list) : loading ? spinnerBox : static_cast<QWidget*>(empty));
    });
    return body;
}

// Turns a review and the known role into what the card shows and which actions it has. It serves
// both drawing and clicks, so a rule changed here applies to both.
ReviewItemCard::Props GarageReview::cardProps(const ReviewListReview& review)
{
    ReviewItemCard::Props p;
    p.reviewerName = review.userName.value_or(QStringLiteral("Unknown User"));
    p.rating = int(review.rating.value_or(0));
    p.timeText = review.timeAgo.value_or(QString());
    p.message = review.message.value_or(QString());
    // Every reply is kept, in the order received, because the number in a child name such as
    // "editReply_1" is an index into this list.
    for (const ReviewListReviewReplyList& reply : review.replyList.value_or(QList<ReviewListReviewReplyList>()))
        p.replies.append({idText(reply.id), reply.garageName.value_or(QString()), reply.message.value_or(QString()), reply.timeAgo.value_or(QString())});
    const std::optional<bool> customer = m_isCustomer->peek();
    // Until the role is known no action is offered: a customer must never get reply controls.
    if (!customer)
        return p;
    const QString reviewId = idText(review.id);
    // A customer can only delete the whole review, and only if it has an id to send.
    if (*customer) {
        p.showDeleteAction = !reviewId.isEmpty();
        p.onDelete = [this, reviewId] { _showDeleteReviewConfirmation(reviewId); };
        return p;
    }
    const bool replied = GarageReviewController::hasReplyAddedByCheck(review);
    // The action needs an unset replied flag and a review id; the button also needs an empty reply
    // list. With flag "0" and one reply listed only the action shows, and with flag "1" neither
    // does.
    p.showReplyAction = !replied && !reviewId.isEmpty();
    p.showReplyButton = !replied && p.replies.isEmpty() && !reviewId.isEmpty();
    // Edit and delete of existing replies do not depend on the replied flag.
    p.showReplyActions = true;
    p.onReply = p.onReplyButton = [this, reviewId] { _showReplySheet(reviewId); };
    p.onEditReply = [this, reviewId](const ReviewReplyData& r) { _showReplySheet(reviewId, r.message, true, r.id); };
    p.onDeleteReply = [this](const ReviewReplyData& r) { _showDeleteConfirmation(r.id); };
    return p;
}

void GarageReview::_onCardChild(int index, const QString& child)
{
    // A reload can shorten the list between drawing and click: index 3 with 3 rows left is
    // ignored.
    if (!m_controller || index < 0 || index >= m_controller->reviews.rows.peek().size())
        return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // Built again from the current row and role, so the click is judged by what is allowed now.
    const ReviewItemCard::Props p = cardProps(m_controller->reviews.rows.peek().at(index));
    // Reads the reply index behind the prefix: "editReply_2" leaves "2", valid when the review has
    // at least 3 replies. A suffix that is no number, or an index out of range, gives nullopt and
    // the click does nothing.
    const auto replyAt = [&p](const QString& prefix, const QString& name) -> std::optional<ReviewReplyData> {
        bool ok = false;
        const int n = name.mid(prefix.size()).toInt(&ok);
        return ok && n >= 0 && n < p.replies.size() ? std::optional(p.replies[n]) : std::nullopt;
    };
    // The show flag is tested together with the name, because the callbacks are set only for the
    // role that may use them; calling one that was never set would fail.
    if (child == QLatin1String("reviewReplyAction") && p.showReplyAction)
        p.onReply();
    else if (child == QLatin1String("replyToReviewButton") && p.showReplyButton)
        p.onReplyButton();
    else if (child == QLatin1String("reviewDeleteAction") && p.showDeleteAction)
        p.onDelete();
    else if (child.startsWith(QLatin1String("editReply_")) && p.showReplyActions) {
        if (const auto r = replyAt(QStringLiteral("editReply_"), child))
            p.onEditReply(*r);
    } else if (child.startsWith(QLatin1String("deleteReply_")) && p.showReplyActions) {
        if (const auto r = replyAt(QStringLiteral("deleteReply_"), child))
            p.onDeleteReply(*r);
    }
}

void GarageReview::_showReplySheet(const QString& reviewId, const QString& currentMessage, bool isEdit, const QString& replyId)
{
    if (!m_controller)
        return;
    const QPointer<GarageReviewController> c = m_controller;
    // Decided once on opening, because the editor's layout and the dialog or sheet around it must
    // agree even if the window is resized meanwhile.
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    // A plain lambda and not a coroutine: its captures are copied into the frame of sendReply, so
    // a pending send does not need the editor that holds this lambda.
    auto send = [c, reviewId, isEdit, replyId](QString text) { return sendReply(c, reviewId, isEdit, replyId, std::move(text)); };
    auto builder = [=]() -> QWidget* {
        auto* editor = new ReplyEditor(currentMessage, isEdit, desktop, c, send);
        // At most 500 wide, less when the dialog width is smaller: 420 gives 420, 900 gives 500.
        if (desktop)
            editor->setFixedWidth(qMin(500, int(ResponsiveHelper::getDialogWidth(this))));
        return editor;
    };
    if (desktop)
        bx::startDetached(awaitDialog(AppDialogHelper::showDialog(builder, this)), QStringLiteral("reply editor"));
    else
        bx::startDetached(awaitDialog(AppDialogHelper::showModalBottomSheet(
                              builder, this, {.backgroundColor = QColor(Qt::white), .isScrollControlled = true, .topCornerRadius = 20})),
                          QStringLiteral("reply sheet"));
}

void GarageReview::_showDeleteConfirmation(const QString& replyId)
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    confirmDelete(this, QStringLiteral("Delete Reply"), QStringLiteral("Are you sure you want to delete this reply?"),
                  QStringLiteral("deleteReplyDialog"), m_controller,
                  [replyId](GarageReviewController* c) { return c->deleteReview(replyId); });
}

// Reached from a customer's delete action. It removes the review itself through deleteUserReview,
// where _showDeleteConfirmation removes a single reply.
void GarageReview::_showDeleteReviewConfirmation(const QString& reviewId)
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    confirmDelete(this, QStringLiteral("Delete Review"), QStringLiteral("Are you sure you want to delete this review?"),
                  QStringLiteral("deleteReviewDialog"), m_controller,
                  [reviewId](GarageReviewController* c) { return c->deleteUserReview(reviewId); });
}
