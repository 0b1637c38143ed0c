/*
 * Runs a remark thread for a job card, a lead or a salesman: lists remarks, takes new ones with a
 * status and a follow-up date, and edits or deletes them through dialogs. The ids in the Props
 * decide which controller calls load and write. The composer's text, status and date live in
 * observable members that outlast the widgets, so rebuild can swap the narrow and desktop layouts
 * and refill them. Two reactions made there redraw the list through fillRemarks and the composer
 * through refreshComposer. Coroutines hold guards or weak pointers where they touch the screen or
 * a dialog after a wait.
 */
#include "app/widget/screen/remark/generic_remark_screen.h"

#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/dialog/dialog_card.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <nlohmann/json.hpp>

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// These are QRgb values laid out as 0xAARRGGBB. The leading FF is full opacity, and the users
// below read them with QColor::fromRgba, which takes the alpha into account.
constexpr QRgb kBrand = 0xFF3E3C98;
constexpr QRgb kDisabled = 0xFFE0E0E0;
constexpr QRgb kTimelineLine = 0xFFEEEEEE;
constexpr QRgb kDeleteRed = 0xFFEF5350;
// The form in which follow-up dates are sent, and also the first one readFollowUp tries, so a date
// written by this screen reads back unchanged to the second.
const char* const kFollowUpFormat = "yyyy-MM-dd HH:mm:ss";

QIcon glyph(const QString& name, const QColor& color, int size)
{
    // The pixmap has twice the pixels and a device pixel ratio of 2, so painting is done in
    // logical units: size 16 gives 32 by 32 pixels addressed as 0 to 16. This keeps the icon sharp
    // on dense screens.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new QPixmap holds undefined pixels, so it has to be cleared before the glyph is painted on
    // it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    MaterialIcons::paint(painter, name, QRectF(0, 0, size, size), color);
    return QIcon(pixmap);
}

QLabel* textLabel(const QString& text, const QColor& color, qreal size, int weight, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    getAppTextStyle(color, weight, size).applyTo(l);
    return l;
}

// Treats a missing value as an empty one, so callers can cover both with a single isEmpty test and
// may dereference the optional once that test has passed.
QString text(const std::optional<QString>& value) { return value.value_or(QString()); }

// Lowers the rest of the word as well: "ADMIN" becomes "Admin". An empty word is returned as it
// is.
QString capitalisedFirst(const QString& word) { return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1).toLower(); }

// A remark box that keeps its text to what the capitalising filter lets through; Enter sends.
class RemarkBox : public QPlainTextEdit {
public:
    RemarkBox(const QString& hint, std::function<void()> onEnter, QWidget* parent) : QPlainTextEdit(parent), m_onEnter(std::move(onEnter))
    {
        setPlaceholderText(hint);
        // Tab moves on to the next control instead of putting a tab character into the remark.
        setTabChangesFocus(true);
        // Connected in the constructor, so it runs before the slots that owners connect later to
        // the same signal; those therefore read text that has already been filtered.
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            if (m_filtering)
                return;
            const QString now = toPlainText();
            // The filter gets the text before and after the change. The old cursor is not recorded
            // and is passed as -1; the new one is where the user is typing.
            const TextEditingValue filtered = CapitalizingTextInputFormatter{}(TextEditingValue{m_last, -1}, TextEditingValue{now, textCursor().position()});
            if (filtered.text != now) {
                // setPlainText emits textChanged again from within this slot. The flag makes that
                // nested call return at once, which would otherwise filter its own output.
                m_filtering = true;
                setPlainText(filtered.text);
                QTextCursor c = textCursor();
                // setPlainText moves the cursor to the start, so it has to be put back. A negative
                // cursor from the filter means the end, and the clamp keeps the position within a
                // text that the filter may have shortened: position 9 in a text of 7 becomes 7.
                c.setPosition(std::clamp(filtered.cursor < 0 ? int(filtered.text.size()) : filtered.cursor, 0, int(filtered.text.size())));
                setTextCursor(c);
                m_filtering = false;
            }
            // Read back from the widget, so the next change is compared with what the box really
            // holds.
            m_last = toPlainText();
        });
    }

    // Text the program puts in (a remark being edited, the emptied composer) is not filtered.
    void setProgramText(const QString& text)
    {
        // With the flag up the filter slot returns early and does not record the text, so m_last
        // is set by hand. Left stale, it would make the next key press look like a change from the
        // old text.
        m_filtering = true;
        setPlainText(text);
        m_filtering = false;
        m_last = text;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Both the main Enter key and the one on the keypad send; with Shift held the key goes on
        // to the editor, which starts a new line.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & Qt::ShiftModifier)) {
            // The callback may be empty, as in the edit dialog. Enter is then swallowed without
            // effect, and calling the empty function would throw.
            if (m_onEnter)
                m_onEnter();
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    std::function<void()> m_onEnter;
    QString m_last;
    bool m_filtering = false;
};

void styleSend(QPushButton* button, bool enabled, bool square)
{
    // The style sheet has no rule for the disabled state, so the fill has to be chosen and set
    // together with setEnabled. Enabling the button elsewhere would leave it in the wrong colour.
    const QColor fill = QColor::fromRgba(enabled ? kBrand : kDisabled);
    button->setEnabled(enabled);
    button->setProperty("fillColor", fill);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %2px; padding: %3;"
                                         " font-size: 13px; font-weight: 600; }"
                                         "QPushButton:focus { border: 2px solid #1E1B5E; }")
                              .arg(fill.name(), square ? QStringLiteral("8") : QStringLiteral("8"),
                                   square ? QStringLiteral("0px") : QStringLiteral("8px 16px")));
}

} // namespace

// ---- parameters and state ----

GenericRemarkScreen::GenericRemarkScreen(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("genericRemarkScreen"));
    setMaximumHeight(kMaxHeight);
    // The tag picks out the controller of this thread. The destructor removes the controller under
    // the same tag, so the tag must stay the same for the life of the screen; setProps sees to
    // that.
    m_controller = bx::screenController<GenericRemarkController>(m_props.controllerTag);
    _scrollController = new ScrollController(this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    // m_desktop has to be known before rebuild, which chooses the layout by it.
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    rebuild();
    // After the first frame: the thread, then a lead thread's status.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop once construction is over, and not at all if the screen
        // has been destroyed by then, because the timer has the screen as its context.
        bx::startDetached(_fetchRemarks(), QStringLiteral("remark list"));
        if (m_props.leadId && m_props.initialStatus && !m_props.initialStatus->isEmpty())
            setStatusBoth(*m_props.initialStatus);
    });
}

GenericRemarkScreen::~GenericRemarkScreen()
{
    // The thread's controller ends with the thread.
    bx::remove<GenericRemarkController>(m_props.controllerTag);
}

// Gives the id by which the host and setProps know the thread: job card first, then lead, then
// profile. writeFamily asks in the opposite order, so with job card "12" and profile "7" the
// thread id is "12" while remarks are written for profile "7".
QString GenericRemarkScreen::threadIdOf(const Props& p)
{
    if (p.jobsheetId)
        return *p.jobsheetId;
    if (p.leadId)
        return *p.leadId;
    return p.profileId.value_or(QString());
}

QString GenericRemarkScreen::threadId() const { return threadIdOf(m_props); }

// Decides by which optional is set and does not look at its content. With neither profile nor lead
// it falls back to the job card, even when no job card id was given.
GenericRemarkScreen::Family GenericRemarkScreen::writeFamily() const
{
    if (m_props.profileId)
        return Family::Salesman;
    if (m_props.leadId)
        return Family::Lead;
    return Family::JobCard;
}

// Each case may dereference its id because writeFamily returned that case only after finding the
// id set. The job card is the fallback and has no such promise, so it yields an empty string when
// its id is missing.
QString GenericRemarkScreen::writeOwner() const
{
    switch (writeFamily()) {
    case Family::Salesman: return *m_props.profileId;
    case Family::Lead: return *m_props.leadId;
    case Family::JobCard: break;
    }
    return m_props.jobsheetId.value_or(QString());
}

// Takes new parameters while the screen lives on. Everything that compares old with new has to be
// worked out before m_props is overwritten.
void GenericRemarkScreen::setProps(Props props)
{
    const bool otherThread = threadIdOf(props) != threadIdOf(m_props);
    // A status from the host is taken over only when it differs from the one given before, so
    // passing the same Props again does not undo a status the user has picked since. Empty and
    // missing ones are ignored.
    const bool newLeadStatus = props.leadId && props.initialStatus != m_props.initialStatus && props.initialStatus &&
                               !props.initialStatus->isEmpty();
    // The controller was fetched under the old tag in the constructor. If a new tag got in here,
    // the destructor would remove a different controller and leave this one registered.
    props.controllerTag = m_props.controllerTag; // registered once
    m_props = std::move(props);
    // The rows on display belong to the old thread until the fetch has replaced them in the
    // controller.
    if (otherThread)
        bx::startDetached(_fetchRemarks(), QStringLiteral("remark list"));
    if (newLeadStatus)
        setStatusBoth(*m_props.initialStatus);
    // The rows depend on the Props too, through the status colours and whether follow-ups apply.
    // The list reaction does not notice a change there, so the refill is asked for directly.
    fillRemarks();
}

// Follow-up dates exist for leads and job cards. On a salesman thread this hides the field, drops
// the date check when sending and leaves the date out of the rows.
bool GenericRemarkScreen::followUpApplies() const { return writeFamily() != Family::Salesman; }

// Without a provider the list is empty, and status colours then come from the names in
// statusColorOf.
StatusRows GenericRemarkScreen::_getStatusList() const { return m_props.statusListProvider ? m_props.statusListProvider() : StatusRows(); }

bool GenericRemarkScreen::_isTimeRelatedStatus(const QString& status)
{
    // These must be lower case, since the status is trimmed and lowered before the lookup: "
    // Callback Scheduled " matches. A status in this list makes the follow-up field appear and a
    // date compulsory.
    static const QStringList timed{QStringLiteral("callback scheduled"), QStringLiteral("appointment booked"), QStringLiteral("ready for pickup"),
                                   QStringLiteral("booked appointment"), QStringLiteral("callback next week"), QStringLiteral("callback next month")};
    return timed.contains(status.trimmed().toLower());
}

// Tells the two sides of the conversation apart, not single people. A remark with profile 0 or
// none counts as the customer's: a customer login sees it as its own, and another login sees it on
// the other side. For profile 5 it is the reverse, so a non-customer login owns the remarks of its
// whole side.
bool GenericRemarkScreen::_isCurrentUserRemark(const RemarkGarageCustomerListData& remark) const
{
    const std::optional<QString> login = m_controller ? m_controller->loginType : std::nullopt;
    const bool customer = login == QStringLiteral("customer");
    return remark.profileId.value_or(0) == 0 ? customer : !customer;
}

// Tries the known forms from the most exact to the loosest and stops at the first that parses.
// Text that fits none gives nullopt, which callers must handle.
std::optional<QDateTime> GenericRemarkScreen::readFollowUp(const QString& text)
{
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(kFollowUpFormat));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid()) {
        // A day without a time is set to midnight, which _formatFollowUpDate takes as a sign that
        // no time was given.
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
}

QString GenericRemarkScreen::_formatFollowUpDate(const QString& text)
{
    const std::optional<QDateTime> dt = readFollowUp(text);
    // Text that cannot be read as a date is shown just as it came, so the user still sees
    // something.
    if (!dt)
        return text;
    // The English locale is fixed, so month names and AM or PM do not change with the system's
    // language.
    const QLocale english(QLocale::English);
    const QTime t = dt->time();
    // Midnight stands for a date without a time: 00:00:00 shows the day alone, 14:30:00 adds 02:30
    // PM. A follow-up really set for midnight is therefore shown without its time as well.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return english.toString(*dt, QStringLiteral("dd MMM yyyy"));
    return english.toString(*dt, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

QColor GenericRemarkScreen::statusColorOf(const StatusRows& rows, const QString& status)
{
    // The colour configured in the status rows wins; the names below are tried only when the rows
    // have none for this status.
    if (const std::optional<QColor> c = RemarkStatusChip::rowColor(rows, status))
        return *c;
    // Case is levelled here but spaces are not trimmed, so "Interested" matches the list and "
    // Interested" falls through to the brand colour.
    const QString s = status.toLower();
    const auto in = [&s](std::initializer_list<const char*> words) {
        for (const char* w : words) {
            if (s == QLatin1String(w))
                return true;
        }
        return false;
    };
    if (in({"ready", "service done", "service completed", "interested"}))
        return QColor::fromRgba(0xFF10B981);
    if (in({"pending", "callback scheduled", "callback"}))
        return QColor::fromRgba(0xFFF59E0B);
    if (in({"in process", "vehicle received"}))
        return QColor::fromRgba(0xFF3B82F6);
    if (in({"job created", "products pending"}))
        return QColor::fromRgba(0xFF2563EB);
    if (in({"canceled", "no response", "not connected"}))
        return QColor::fromRgba(0xFFEF4444);
    return QColor::fromRgba(kBrand);
}

QColor GenericRemarkScreen::_getStatusColor(const QString& status) const { return statusColorOf(_getStatusList(), status); }

// Tests the raw value in several ways because it may be absent, a JSON null or an empty text, and
// none of these should give a label. The status has to be one that calls for a date, so an old
// date left on a remark that is now "Pending" stays hidden.
bool GenericRemarkScreen::showsFollowUp(const RemarkGarageCustomerListData& remark) const
{
    return followUpApplies() && !remark.followUp.isEmpty() && !remark.followUp.json().is_null() && !remark.followUp.text().isEmpty() &&
           _isTimeRelatedStatus(text(remark.status));
}

// May return an empty string; _buildRemarkBubble then leaves the author out of its header.
QString GenericRemarkScreen::bubbleAuthor(const RemarkGarageCustomerListData& r)
{
    if (!text(r.customerName).isEmpty())
        return *r.customerName;
    return text(r.businessName);
}

// Goes further than bubbleAuthor because the timeline has a "By:" line on each item and needs some
// name for it: customer, business, the login type as a word, and "System" at the end.
QString GenericRemarkScreen::timelineAuthor(const RemarkGarageCustomerListData& r)
{
    if (!text(r.customerName).isEmpty())
        return *r.customerName;
    if (!text(r.businessName).isEmpty())
        return *r.businessName;
    if (!text(r.loginType).isEmpty())
        return capitalisedFirst(*r.loginType);
    return QStringLiteral("System");
}

QString GenericRemarkScreen::remarkText() const { return _remarkController.peek(); }

void GenericRemarkScreen::setRemarkText(const QString& value)
{
    // The cast holds because buildComposer creates m_input as a RemarkBox; another widget type
    // there would break it. Equal text is not set again, which would move the cursor to the start.
    if (m_input && m_input->toPlainText() != value)
        static_cast<RemarkBox*>(m_input)->setProgramText(value);
    // Takes the text back from the box when there is one, since the editor may normalise line
    // ends; the observable then equals what the user sees.
    _remarkController.set(m_input ? m_input->toPlainText() : value);
}

void GenericRemarkScreen::setFollowUpDate(std::optional<QDateTime> date) { _followUpDate.set(std::move(date)); }

// isHidden tells whether the field itself was hidden. isVisible would also be false whenever the
// screen around it is not on display.
bool GenericRemarkScreen::followUpFieldShown() const { return m_followUp && !m_followUp->isHidden(); }

bool GenericRemarkScreen::sendEnabled() const { return m_send && m_send->isEnabled(); }

// The composer reads _statusController, while others read the controller's copy. Both are written
// here so they do not drift apart; an empty string clears them.
void GenericRemarkScreen::setStatusBoth(const QString& status)
{
    _statusController.set(status);
    if (m_controller)
        m_controller->selectedStatus.set(status);
}

// ---- operations ----

QCoro::Task<> GenericRemarkScreen::_fetchRemarks()
{
    GenericRemarkController* c = m_controller;
    if (!c)
        co_return;
    // Unlike writeFamily this asks for a non-empty id, so an empty profile is passed over and the
    // lead is tried next. When no id is left, nothing is loaded and the present rows stay.
    const auto given = [](const std::optional<QString>& id) { return id && !id->isEmpty(); };
    if (given(m_props.profileId))
        co_await c->fetchSalesmanGarageShopRemarkList(*m_props.profileId);
    else if (given(m_props.leadId))
        co_await c->fetchLeadRemarkList(*m_props.leadId);
    else if (given(m_props.jobsheetId))
        co_await c->fetchRemarkList(*m_props.jobsheetId);
}

QCoro::Task<> GenericRemarkScreen::pickStatus(QString status)
{
    // The guard is taken before the first wait, while the screen is certain to exist, and is asked
    // again after it. The thread id is read now as well, so the host gets the thread on which the
    // pick was made.
    auto alive = bx::guard(this);
    const QString id = threadId();
    if (m_props.onStatusUpdate) {
        AppLogger::d(QStringLiteral("onStatusUpdate called: id=") + id + QStringLiteral(", status=") + status);
        // Called through a local copy, because setProps can replace m_props while the update is
        // awaited and would destroy the function under its running call.
        auto update = m_props.onStatusUpdate;
        co_await update(id, status);
    }
    if (!alive)
        co_return;
    // Reached only after the host's update has finished. If that throws, this line is skipped and
    // the old status stays on display.
    setStatusBoth(status);
    AppLogger::d(QStringLiteral("Status updated - _statusController.text=") + status);
}

QCoro::Task<> GenericRemarkScreen::_handleSubmit()
{
    // Both values are copied out before the wait. Typing that goes on during the save does not
    // alter what is being sent.
    const QString remark = _remarkController.peek().trimmed();
    const QString status = _statusController.peek().trimmed();
    AppLogger::d(QStringLiteral("=== REMARK SUBMIT DEBUG ==="));
    AppLogger::d(QStringLiteral("Status from _statusController.text: \"") + status + QStringLiteral("\""));
    AppLogger::d(QStringLiteral("Remark text: \"") + remark + QStringLiteral("\""));
    if (remark.isEmpty() && status.isEmpty()) {
        AppLogger::w(QStringLiteral("VALIDATION FAILED: Both status and remark are empty"));
        ModernToast::showError(QStringLiteral("Please select a status or enter a remark"), this);
        co_return;
    }
    AppLogger::d(QStringLiteral("✓ Status/Remark validation passed"));
    // For example "Callback Scheduled" without a date stops here on a lead or job card thread,
    // while on a salesman thread it goes through.
    if (followUpApplies() && !status.isEmpty() && _isTimeRelatedStatus(status) && !_followUpDate.peek()) {
        AppLogger::w(QStringLiteral("VALIDATION FAILED: Time-related status but no follow-up date"));
        ModernToast::showError(QStringLiteral("Please select a follow-up date"), this);
        co_return;
    }
    AppLogger::d(QStringLiteral("✓ Follow-up date validation passed"));
    AppLogger::d(QStringLiteral("=== ALL VALIDATIONS PASSED ===="));
    // No date is passed on as nullopt, not as an empty text, so the controller can tell the two
    // apart.
    const std::optional<QString> followUp =
        _followUpDate.peek() ? std::optional<QString>(_followUpDate.peek()->toString(QString::fromLatin1(kFollowUpFormat))) : std::nullopt;

    GenericRemarkController* c = m_controller;
    if (!c)
        co_return;
    auto alive = bx::guard(this);
    const QString owner = writeOwner();
    bool saved = false;
    // The nullopt among the arguments stands where updateConfirmed passes a remark id, and marks a
    // new remark. Mind the order in the job card call: there remark and status come before the id
    // and the date goes last. Remark and status are both strings, so the compiler would not notice
    // a swap.
    switch (writeFamily()) {
    case Family::Salesman: saved = co_await c->addOrUpdateSalesmanGarageShopRemark(followUp, owner, remark, std::nullopt, status); break;
    case Family::Lead: saved = co_await c->addOrUpdateLeadRemark(followUp, owner, remark, std::nullopt, status); break;
    case Family::JobCard: saved = co_await c->addOrUpdateRemark(owner, remark, status, std::nullopt, followUp); break;
    }
    // When the save fails the composer keeps its text, status and date, so the user can try again.
    // When the screen is gone there is nothing left to clear.
    if (!saved || !alive)
        co_return;
    setRemarkText(QString());
    _followUpDate.set(std::nullopt);
    setStatusBoth(QString());
    _scrollToBottom();
}

void GenericRemarkScreen::_scrollToBottom()
{
    // Only the narrow layout's column is attached.
    if (m_desktop || !m_scroll)
        return;
    // Put off until the event loop runs, so that rows just added have been laid out before the end
    // of the column is measured. A rebuild may come in between, so the attachment is checked again
    // inside.
    QTimer::singleShot(0, this, [this] {
        if (_scrollController->isAttachedTo(m_scroll))
            _scrollController->animateTo(_scrollController->maxOffset(), 300, QEasingCurve(QEasingCurve::OutCubic));
    });
}

void GenericRemarkScreen::_startEdit(const RemarkGarageCustomerListData& remark)
{
    // A remark without id cannot be named to the server.
    if (!remark.id || *remark.id <= 0)
        return;
    // The id test above also covers _showEditRemarkDialog, which dereferences the id without a
    // test of its own.
    bx::startDetached(_showEditRemarkDialog(remark), QStringLiteral("edit remark"));
}

namespace {

// Brings a busy flag down however the work under it ends.
struct BusyClear {
    // The flag is shared, so it still exists when the coroutine outlives the dialog that shows it.
    std::shared_ptr<bx::Rx<bool>> busy;
    ~BusyClear() { busy->set(false); }
};

// The edit dialog's own state: what it shows and what it sends.
struct EditState {
    // Held by shared_ptr in the dialog's callbacks, so it lives as long as the last of them. The
    // remark here is kept up to date by the text box on each change.
    bx::Rx<QString> remark;
    bx::Rx<QString> shownStatus;
    // What is sent, as opposed to shownStatus, which is what the chip displays. They differ when
    // the remark's status is no longer offered in the list: the chip still shows it, and this
    // stays empty until the user picks one.
    QString statusText;
    std::optional<QDateTime> followUp;
};

// The edit dialog's status pick: the host's status change first, then the dialog shows it.
QCoro::Task<> editPick(QPointer<GenericRemarkScreen> self, std::shared_ptr<EditState> state, std::shared_ptr<QPointer<RemarkStatusChip>> chip,
                       std::function<void()> showFollowUp, QString status)
{
    // The screen is looked at before the wait only; after it, the dialog's own chip decides
    // whether to go on.
    if (self && self->props().onStatusUpdate) {
        auto update = self->props().onStatusUpdate;
        co_await update(self->threadId(), status);
    }
    // The dialog can be closed while the host is busy. Its chip is then gone, and there is nothing
    // to update.
    if (!*chip)
        co_return;
    // shownStatus has to be set before showFollowUp is called, because that reads it to decide
    // whether the date field is visible.
    state->shownStatus.set(status);
    state->statusText = status;
    (*chip)->setStatus(status);
    showFollowUp();
}

} // namespace

QCoro::Task<> GenericRemarkScreen::_showEditRemarkDialog(RemarkGarageCustomerListData remark)
{
    auto state = std::make_shared<EditState>();
    state->remark.set(text(remark.remark));
    state->shownStatus.set(text(remark.status));
    // The old status is taken over for sending only if the list still offers it. With rows "Ready"
    // and "Pending", a remark with "Ready" starts with that status, and one with "Closed" starts
    // with none.
    for (const QVariantMap& row : _getStatusList()) {
        if (!text(remark.status).isEmpty() && row.value(QStringLiteral("value")).toString() == text(remark.status)) {
            state->statusText = text(remark.status);
            break;
        }
    }
    // Text that cannot be read as a date leaves followUp unset, and a status that needs a date
    // then asks for a new one on update.
    if (!remark.followUp.isEmpty() && !remark.followUp.json().is_null())
        state->followUp = readFollowUp(remark.followUp.text());

    // The callbacks of the dialog hold this weak pointer and not this, since the screen may be
    // destroyed while the dialog is open.
    QPointer<GenericRemarkScreen> self(this);
    const qint64 remarkId = *remark.id;
    co_await AppDialogHelper::showDialog(
        [self, state, remarkId] {
            auto* card = new DialogCard;
            card->setObjectName(QStringLiteral("editRemarkDialog"));
            card->setFixedWidth(440 + 48);
            QVBoxLayout* body = card->bodyLayout();
            auto* titleRow = new QHBoxLayout;
            titleRow->addWidget(new MaterialIconView(QStringLiteral("edit"), QColor::fromRgba(kBrand), 20, card));
            titleRow->addWidget(textLabel(QStringLiteral("Edit Remark"), QColor(0x0F, 0x17, 0x2A), 16, 700, card), 1);
            body->addLayout(titleRow);

            // Dates from today up to 365 days ahead are offered, the same span as in the composer.
            auto* followUp = new CustomDateTimePicker({.label = QStringLiteral("Select Follow-up Date"),
                                                       .selectedDate = state->followUp,
                                                       .firstDate = QDate::currentDate(),
                                                       .lastDate = QDate::currentDate().addDays(365),
                                                       .includeTime = true},
                                                      card);
            followUp->setObjectName(QStringLiteral("editFollowUp"));
            QPointer<CustomDateTimePicker> followUpGuard(followUp);
            // The handler is put in after construction because it needs a pointer to the picker
            // itself. No reaction watches the edit state, so the handler also writes the chosen
            // date back into the picker's props; in the composer refreshComposer does this.
            followUp->updateProps([state, followUpGuard](CustomDateTimePicker::Props& p) {
                p.onChanged = [state, followUpGuard](std::optional<QDateTime> v) {
                    state->followUp = v;
                    if (followUpGuard)
                        followUpGuard->updateProps([v](CustomDateTimePicker::Props& q) { q.selectedDate = v; });
                };
            });
            // Used once when the dialog is built and again after each pick. If the screen is gone
            // the field is hidden, as there is no thread left to ask.
            const auto showFollowUp = [self, state, followUpGuard] {
                if (followUpGuard)
                    followUpGuard->setVisible(self && self->followUpApplies() && _isTimeRelatedStatus(state->shownStatus.peek()));
            };
            // The pick callback is part of the props and is written before the chip exists. It
            // therefore captures this empty holder, which is filled right after the chip is made.
            auto chipGuard = std::make_shared<QPointer<RemarkStatusChip>>();
            // A pick awaits the host's status change, then shows.
            auto* chip = new RemarkStatusChip(
                {.status = state->shownStatus.peek(),
                 .rows = [self] { return self ? self->_getStatusList() : StatusRows(); },
                 .onPicked = [self, state, chipGuard, showFollowUp](QString status) {
                     return editPick(self, state, chipGuard, showFollowUp, std::move(status));
                                  }},
                card);
            *chipGuard = chip;
            chip->setObjectName(QStringLiteral("editStatusChip"));
            body->addWidget(chip, 0, Qt::AlignLeft);
            body->addWidget(followUp);
            showFollowUp();

            // The empty callback means that Enter does not send from this box; the update goes
            // through the button.
            auto* box = new RemarkBox(QStringLiteral("Edit remark..."), {}, card);
            box->setObjectName(QStringLiteral("editRemarkText"));
            box->setFixedHeight(120);
            box->setProgramText(state->remark.peek());
            box->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid #CBD5E1; border-radius: 8px; padding: 6px;"
                                              " font-size: 13px; color: #0F172A; }"));
            body->addWidget(box);
            auto* counter = textLabel(QString(), QColor(0x64, 0x74, 0x8B), 11, 400, card);
            counter->setObjectName(QStringLiteral("editCounter"));
            body->addWidget(counter, 0, Qt::AlignRight);
            // The update button reads the remark from the state and not from the box, so each
            // change has to be carried over here. Using the card as context ends the connection
            // with the dialog.
            const auto count = [state, counter, box] {
                state->remark.set(box->toPlainText());
                counter->setText(QString::number(box->toPlainText().size()) + QStringLiteral("/500"));
            };
            QObject::connect(box, &QPlainTextEdit::textChanged, card, count);
            // Run once by hand: the old text was set before the connection was made, so its change
            // signal did not reach the counter.
            count();

            auto* actions = new QHBoxLayout;
            actions->addStretch(1);
            auto* cancel = new QPushButton(QStringLiteral("Cancel"), card);
            cancel->setObjectName(QStringLiteral("editCancel"));
            cancel->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #334155; border: 1px solid #CBD5E1; border-radius: 8px;"
                                                 " padding: 8px 16px; font-weight: 600; } QPushButton:focus { border: 2px solid #3E3C98; }"));
            QObject::connect(cancel, &QPushButton::clicked, card, [card] { AppDialogHelper::close(card); });
            actions->addWidget(cancel);
            auto* update = new QPushButton(glyph(QStringLiteral("check"), Qt::white, 16), QStringLiteral("Update Remark"), card);
            update->setObjectName(QStringLiteral("editUpdate"));
            actions->addWidget(update);
            body->addLayout(actions);
            // With a controller the button follows its loading flag, greyed out and renamed while
            // a save runs, which also blocks a second click. Without one there is no flag to
            // watch, and the button is styled once.
            if (self && self->m_controller) {
                bx::obx(update, [self, update] {
                    const bool busy = self && self->m_controller && self->m_controller->isLoading();
                    styleSend(update, !busy, false);
                    update->setText(busy ? QStringLiteral("Updating…") : QStringLiteral("Update Remark"));
                });
            } else {
                styleSend(update, true, false);
            }
            QObject::connect(update, &QPushButton::clicked, card, [self, state, card, remarkId] {
                if (!self)
                    return;
                // The checks are those of _handleSubmit, applied to the edit state, with the
                // toasts shown on the dialog instead of the screen behind it.
                const QString remark = state->remark.peek().trimmed();
                const QString status = state->statusText.trimmed();
                if (remark.isEmpty() && status.isEmpty()) {
                    ModernToast::showError(QStringLiteral("Please select a status or enter a remark"), card);
                    return;
                }
                if (self->followUpApplies() && !status.isEmpty() && _isTimeRelatedStatus(status) && !state->followUp) {
                    ModernToast::showError(QStringLiteral("Please select a follow-up date"), card);
                    return;
                }
                const std::optional<QString> followUp =
                    state->followUp ? std::optional<QString>(state->followUp->toString(QString::fromLatin1(kFollowUpFormat))) : std::nullopt;
                // The click handler cannot wait, so the save runs detached. The card goes along as
                // a weak pointer because the user can close the dialog first.
                bx::startDetached(updateConfirmed(self, QPointer<DialogCard>(card), remarkId, remark, status, followUp),
                                  QStringLiteral("update remark"));
            });
            return card;
        },
        this, true);
}

// The checked update: the dialog closes only once the server has taken it.
QCoro::Task<> GenericRemarkScreen::updateConfirmed(QPointer<GenericRemarkScreen> self, QPointer<DialogCard> card, qint64 remarkId,
                                                   QString remark, QString status, std::optional<QString> followUp)
{
    // Takes everything by value and works through self, because both the screen and the dialog may
    // go away during the save. After the wait only saved and the guarded card are used.
    GenericRemarkController* c = self ? self->m_controller.data() : nullptr;
    if (!c)
        co_return;
    const QString owner = self->writeOwner();
    bool saved = false;
    // The same three calls as in _handleSubmit, with remarkId in place of nullopt so that an
    // existing remark is changed. The job card call again has its own order of arguments.
    switch (self->writeFamily()) {
    case Family::Salesman: saved = co_await c->addOrUpdateSalesmanGarageShopRemark(followUp, owner, remark, remarkId, status); break;
    case Family::Lead: saved = co_await c->addOrUpdateLeadRemark(followUp, owner, remark, remarkId, status); break;
    case Family::JobCard: saved = co_await c->addOrUpdateRemark(owner, remark, status, remarkId, followUp); break;
    }
    // A failed save leaves the dialog open with its contents, so the user can try again or cancel.
    if (saved && card)
        AppDialogHelper::close(card, true);
}

// The confirmed delete: the busy flag shows on the dialog and comes down however it ends.
QCoro::Task<> GenericRemarkScreen::deleteConfirmed(QPointer<GenericRemarkScreen> self, std::shared_ptr<bx::Rx<bool>> busy,
                                                   QPointer<CustomLogoutDialog> dialog, qint64 remarkId)
{
    busy->set(true);
    // Made right after the flag goes up and before the first return. The flag thus comes down when
    // there is no controller, when the delete fails and when it throws.
    const BusyClear clear{busy};
    GenericRemarkController* c = self ? self->m_controller.data() : nullptr;
    if (!c)
        co_return;
    // Read before the wait, while self is known to be alive; it is not used again afterwards.
    const QString owner = self->writeOwner();
    bool removed = false;
    switch (self->writeFamily()) {
    case Family::Salesman: removed = co_await c->deleteSalesmanGarageShopRemark(owner, remarkId); break;
    case Family::Lead: removed = co_await c->deleteLeadRemark(owner, remarkId); break;
    case Family::JobCard: removed = co_await c->deleteRemark(owner, remarkId); break;
    }
    // After a refused delete the dialog stays open, and with the flag down it can be confirmed
    // again.
    if (removed && dialog)
        AppDialogHelper::close(dialog, true);
}

QCoro::Task<> GenericRemarkScreen::_handleDelete(RemarkGarageCustomerListData remark)
{
    // A missing id or one of 0 or less does not name a stored remark, so no dialog is opened. The
    // dereference further down relies on this.
    if (!remark.id || *remark.id <= 0)
        co_return;
    auto busy = std::make_shared<bx::Rx<bool>>(false);
    QPointer<GenericRemarkScreen> self(this);
    const qint64 remarkId = *remark.id;
    co_await AppDialogHelper::showDialog(
        [self, busy, remarkId] {
            // Same device as in the edit dialog: the callbacks are written before the dialog
            // exists, so they capture a holder that is filled after construction.
            auto holder = std::make_shared<QPointer<CustomLogoutDialog>>();
            auto* dialog = new CustomLogoutDialog({.title = QStringLiteral("Delete Remark"),
                                                   .message = QStringLiteral("Are you sure you want to delete this remark?"),
                                                   .icon = glyph(QStringLiteral("delete"), Qt::white, 24),
                                                   .accentColor = QColor(0xE5, 0x39, 0x35),
                                                   .onConfirm = [self, busy, holder, remarkId] {
                                                       // A second click on Delete while the first is still
                                                       // running would send the request twice; the busy
                                                       // flag stops it.
                                                       if (!self || busy->peek())
                                                           return;
                                                       bx::startDetached(deleteConfirmed(self, busy, *holder, remarkId), QStringLiteral("delete remark"));
                                                   },
                                                   .onCancel = [holder] {
                                                       if (*holder)
                                                           AppDialogHelper::close(*holder, false);
                                                   },
                                                   .confirmText = QStringLiteral("Delete"),
                                                   .cancelText = QStringLiteral("Cancel"),
                                                   .confirmBusy = busy});
            dialog->setObjectName(QStringLiteral("deleteRemarkDialog"));
            *holder = dialog;
            return dialog;
        },
        this, false);
}

// ---- layouts ----

void GenericRemarkScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    // Rebuilding discards the whole composer and list, so it is done only when the width class
    // changes and not on each resize.
    if (desktop != m_desktop) {
        m_desktop = desktop;
        rebuild();
    }
}

void GenericRemarkScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The same test as in resizeEvent, made again when the screen comes up: the layout was chosen
    // in the constructor, before the widget was on display, and may not fit the window it ends up
    // in.
    const bool desktop = ResponsiveHelper::isWebDesktop(this);
    if (desktop != m_desktop) {
        m_desktop = desktop;
        rebuild();
    }
}

void GenericRemarkScreen::rebuild()
{
    // Kept aside because the new text box starts out empty. Status and date need no such care, as
    // buildComposer reads them from their observables.
    const QString typed = _remarkController.peek();
    if (m_layoutWidget) {
        // deleteLater leaves the old layout alive until the event loop runs, so it is taken out of
        // m_root and hidden at once. Otherwise both layouts could be visible together for a
        // moment.
        m_root->removeWidget(m_layoutWidget);
        m_layoutWidget->deleteLater();
        m_layoutWidget->hide();
    }
    // The old widgets still exist at this point but must not be used any more. Clearing the
    // members first makes the null checks in fillRemarks, refreshComposer and setRemarkText hold
    // during the build.
    m_chip = nullptr;
    m_followUp = nullptr;
    m_input = nullptr;
    m_send = nullptr;
    m_counter = nullptr;
    m_remarks = nullptr;
    // The old scroll area has to be let go before _buildMobileLayout attaches a new one, and
    // before m_scroll loses its address.
    if (m_scroll)
        _scrollController->detach(m_scroll);
    m_scroll = nullptr;
    m_layoutWidget = m_desktop ? _buildWebLayout() : _buildMobileLayout();
    // Room for the composer and a few remarks inside the card's 500-pixel panel.
    setMinimumHeight(m_desktop ? 300 : 380);
    m_root->addWidget(m_layoutWidget);
    // Goes in as program text, so the capitalising filter does not work on it a second time.
    if (!typed.isEmpty())
        setRemarkText(typed);
    // Attached to the layout widget, not the screen, since each rebuild makes a new pair of
    // reactions for the new widgets. The rows are read here to tie the reaction to them;
    // fillRemarks itself only peeks.
    bx::obx(m_layoutWidget, [this] {
        if (m_controller) {
            m_controller->remarkList.rows();
        }
        fillRemarks();
    });
    // The reads with their results dropped are the list of what the composer depends on, because
    // refreshComposer uses peek throughout. A new value used there has to be read here too, or its
    // changes will not show.
    bx::obx(m_layoutWidget, [this] {
        _remarkController();
        _statusController();
        _followUpDate();
        if (m_controller)
            m_controller->isLoading();
        refreshComposer();
    });
}

// Creates the chip, the date field and the text box and leaves them in m_chip, m_followUp and
// m_input. The caller has to place them in its layout and make the send button; the return value
// is null, and both callers ignore it.
QWidget* GenericRemarkScreen::buildComposer(QWidget* parent)
{
    m_chip = new RemarkStatusChip({.status = _statusController.peek(),
                                   .rows = [this] { return _getStatusList(); },
                                   .onPicked = [this](QString status) { return pickStatus(std::move(status)); }},
                                  parent);
    m_followUp = new CustomDateTimePicker({.label = QStringLiteral("Select Follow-up Date"),
                                           .selectedDate = _followUpDate.peek(),
                                           .onChanged = [this](std::optional<QDateTime> v) { _followUpDate.set(v); },
                                           .firstDate = QDate::currentDate(),
                                           .lastDate = QDate::currentDate().addDays(365),
                                           .includeTime = true},
                                          parent);
    m_followUp->setObjectName(QStringLiteral("followUpField"));
    // Enter does not pass through the button, so its enabled state has to be asked for here.
    // Without this an empty remark or a save already running would not stop it.
    m_input = new RemarkBox(QStringLiteral("Add remark..."), [this] {
        if (sendEnabled())
            bx::startDetached(_handleSubmit(), QStringLiteral("remark submit"));
    }, parent);
    m_input->setObjectName(QStringLiteral("remarkInput"));
    // Reads whichever box m_input names, not the one that sent the signal. While a rebuild is
    // going on m_input is null, and a late signal from the old box is ignored.
    connect(m_input, &QPlainTextEdit::textChanged, this, [this] {
        if (m_input)
            _remarkController.set(m_input->toPlainText());
    });
    return nullptr;
}

QWidget* GenericRemarkScreen::_buildMobileLayout()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("remarkMobileLayout"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("remarkColumn"));
    content->setStyleSheet(QStringLiteral("QWidget#remarkColumn { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* composer = new QFrame(content);
    composer->setObjectName(QStringLiteral("composerCard"));
    composer->setStyleSheet(QStringLiteral("QFrame#composerCard { background: white; border: 1px solid rgba(62, 60, 152, 0.2); border-radius: 12px; }"));
    auto* cc = new QVBoxLayout(composer);
    cc->setContentsMargins(12, 12, 12, 12);
    cc->setSpacing(8);
    // Has to come before the lines below, which use the three widgets it creates.
    buildComposer(composer);
    cc->addWidget(m_chip, 0, Qt::AlignLeft);
    cc->addWidget(m_followUp);
    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(8);
    m_input->setFixedHeight(52);
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #F3F4F6; border: none; border-radius: 8px; padding: 4px 6px; font-size: 13px; color: #0F172A; }"));
    inputRow->addWidget(m_input, 1);
    m_send = new QPushButton(composer);
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setFixedSize(40, 40);
    m_send->setIcon(glyph(QStringLiteral("send"), Qt::white, 18));
    m_send->setToolTip(QStringLiteral("Send"));
    connect(m_send, &QPushButton::clicked, this, [this] { bx::startDetached(_handleSubmit(), QStringLiteral("remark submit")); });
    inputRow->addWidget(m_send, 0, Qt::AlignBottom);
    cc->addLayout(inputRow);
    column->addWidget(composer);

    auto* list = new QWidget(content);
    list->setObjectName(QStringLiteral("remarkList"));
    m_remarks = new QVBoxLayout(list);
    m_remarks->setContentsMargins(0, 0, 0, 0);
    m_remarks->setSpacing(8);
    column->addWidget(list);
    column->addStretch(1);
    scroll->setWidget(content);
    m_scroll = scroll;
    // Only this layout attaches a scroll area and sets m_scroll, as composer and remarks scroll
    // together here. In the desktop layout m_scroll stays null, and _scrollToBottom does nothing.
    _scrollController->attach(scroll);
    return scroll;
}

QWidget* GenericRemarkScreen::_buildWebLayout()
{
    auto* root = new QWidget(this);
    root->setObjectName(QStringLiteral("remarkWebLayout"));
    root->setStyleSheet(QStringLiteral("QWidget#remarkWebLayout { background: white; }"));
    auto* row = new QHBoxLayout(root);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);

    auto* composer = new QWidget(root);
    composer->setObjectName(QStringLiteral("composerColumn"));
    auto* cc = new QVBoxLayout(composer);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(10);
    cc->addWidget(textLabel(QStringLiteral("Add Remark"), QColor(0x0F, 0x17, 0x2A), 15, 700, composer));
    buildComposer(composer);
    cc->addWidget(m_chip, 0, Qt::AlignLeft);
    cc->addWidget(m_followUp);
    auto* box = new QFrame(composer);
    box->setObjectName(QStringLiteral("remarkBox"));
    box->setFixedHeight(140);
    box->setStyleSheet(QStringLiteral("QFrame#remarkBox { background: white; border: 1px solid #CBD5E1; border-radius: 8px; }"));
    auto* bc = new QVBoxLayout(box);
    bc->setContentsMargins(8, 6, 8, 6);
    bc->setSpacing(2);
    // The text box is drawn without background or border, because the frame around it supplies
    // both and holds the counter as well.
    m_input->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; font-size: 13px; color: #0F172A; }"));
    m_input->setParent(box);
    bc->addWidget(m_input, 1);
    m_counter = textLabel(QStringLiteral("0/500"), QColor(0x64, 0x74, 0x8B), 11, 400, box);
    m_counter->setObjectName(QStringLiteral("remarkCounter"));
    bc->addWidget(m_counter, 0, Qt::AlignRight);
    cc->addWidget(box);
    m_send = new QPushButton(glyph(QStringLiteral("send"), Qt::white, 16), QStringLiteral("Add Remark"), composer);
    m_send->setObjectName(QStringLiteral("sendButton"));
    connect(m_send, &QPushButton::clicked, this, [this] { bx::startDetached(_handleSubmit(), QStringLiteral("remark submit")); });
    cc->addWidget(m_send, 0, Qt::AlignRight);
    cc->addStretch(1);
    // The stretches 5 here and 6 for the history share out the width left by the divider, so the
    // history gets slightly more.
    row->addWidget(composer, 5);

    auto* divider = new QFrame(root);
    divider->setFixedWidth(1);
    divider->setStyleSheet(QStringLiteral("QFrame { background: #E2E8F0; }"));
    row->addWidget(divider);

    auto* history = new QWidget(root);
    history->setObjectName(QStringLiteral("historyColumn"));
    auto* hc = new QVBoxLayout(history);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->setSpacing(10);
    hc->addWidget(textLabel(QStringLiteral("Remark History"), QColor(0x0F, 0x17, 0x2A), 15, 700, history));
    auto* scroll = new QScrollArea(history);
    scroll->setObjectName(QStringLiteral("timelineScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("remarkList"));
    list->setStyleSheet(QStringLiteral("QWidget#remarkList { background: white; }"));
    m_remarks = new QVBoxLayout(list);
    // Zero spacing matters for the timeline: the items touch, so the line of one rail runs right
    // up to the next item.
    m_remarks->setContentsMargins(0, 0, 0, 0);
    m_remarks->setSpacing(0);
    scroll->setWidget(list);
    hc->addWidget(scroll, 1);
    row->addWidget(history, 6);
    return root;
}

// Shown in place of the list when there are no rows. On desktop it stands free in the tall history
// column, and in the narrow layout it is a tinted card with the icon in a badge.
QWidget* GenericRemarkScreen::buildEmptyState(bool desktop, QWidget* parent)
{
    auto* empty = new QFrame(parent);
    empty->setObjectName(QStringLiteral("remarkEmptyState"));
    if (!desktop)
        empty->setStyleSheet(QStringLiteral("QFrame#remarkEmptyState { background: #F8FAFC; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(16, 20, 16, 20);
    column->setSpacing(6);
    auto* icon = new MaterialIconView(QStringLiteral("comment"), QColor(0x94, 0xA3, 0xB8), desktop ? 40 : 28, empty);
    if (desktop) {
        // One part of the free height goes above the content and two parts below it, which places
        // the notice about a third of the way down.
        column->addStretch(1);
        column->addWidget(icon, 0, Qt::AlignHCenter);
    } else {
        auto* badge = new QFrame(empty);
        badge->setObjectName(QStringLiteral("emptyBadge"));
        badge->setFixedSize(52, 52);
        // A radius of 26 is half of the 52 pixel side, so the square badge becomes a circle.
        badge->setStyleSheet(QStringLiteral("QFrame#emptyBadge { background: #E2E8F0; border-radius: 26px; }"));
        auto* inside = new QVBoxLayout(badge);
        inside->addWidget(icon, 0, Qt::AlignCenter);
        column->addWidget(badge, 0, Qt::AlignHCenter);
    }
    auto* title = textLabel(QStringLiteral("No remarks yet"), QColor(0x33, 0x41, 0x55), 14, 600, empty);
    title->setObjectName(QStringLiteral("emptyTitle"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    // This local name hides the text() helper for the rest of the function.
    auto* text = textLabel(QStringLiteral("Be the first to add a remark"), QColor(0x64, 0x74, 0x8B), 12, 400, empty);
    text->setObjectName(QStringLiteral("emptyText"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    if (desktop)
        column->addStretch(2);
    return empty;
}

// Rebuilds the list from scratch out of the controller's rows. It is called by the list reaction
// and by setProps, and does nothing while no layout is in place.
void GenericRemarkScreen::fillRemarks()
{
    if (!m_remarks)
        return;
    while (QLayoutItem* item = m_remarks->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // A widget passed to deleteLater stays on display until the event loop deletes it, so
            // it is hidden first; the old rows would otherwise show beneath the new ones.
            // Stretches have no widget, and for them only the item is deleted.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<RemarkGarageCustomerListData> rows = m_controller ? m_controller->remarkList.rows.peek() : QList<RemarkGarageCustomerListData>();
    QWidget* parent = m_remarks->parentWidget();
    if (rows.isEmpty()) {
        // On desktop the notice gets a stretch of 1 to fill the column, which its own stretches
        // then divide. In the narrow layout it keeps its natural height.
        m_remarks->addWidget(buildEmptyState(m_desktop, parent), m_desktop ? 1 : 0);
        return;
    }
    // The last remark of the server's list first.
    const int count = int(rows.size());
    // i walks backwards through the rows while shown counts the places on screen: with three rows,
    // i goes 2, 1, 0 and shown 0, 1, 2. The timeline needs shown to know which item is drawn last.
    for (int i = count - 1, shown = 0; i >= 0; --i, ++shown) {
        const RemarkGarageCustomerListData& r = rows.at(i);
        if (m_desktop)
            m_remarks->addWidget(_buildWebTimelineItem(r, shown, count, parent));
        else
            m_remarks->addWidget(_buildRemarkBubble(r, _isCurrentUserRemark(r), parent));
    }
    // Keeps a short timeline at the top; without it the items would be stretched over the full
    // height and their rails with them.
    if (m_desktop)
        m_remarks->addStretch(1);
}

// Brings the composer's widgets in line with the observables. Only m_chip is tested, because both
// layouts set m_chip, m_followUp and m_send before the reaction that calls this is made.
void GenericRemarkScreen::refreshComposer()
{
    if (!m_chip)
        return;
    m_chip->setStatus(_statusController.peek());
    // Hiding the field does not clear the date, so a date picked earlier is there again when a
    // status that needs one comes back.
    m_followUp->setVisible(followUpApplies() && _isTimeRelatedStatus(_statusController.peek()));
    // Also empties the field after a successful send, when _followUpDate has been reset.
    m_followUp->updateProps([this](CustomDateTimePicker::Props& p) { p.selectedDate = _followUpDate.peek(); });
    const bool busy = m_controller && m_controller->isLoading.peek();
    // Either a status or a remark is enough, and blanks do not count: the text "  " with status
    // "Ready" can be sent, the same text without a status cannot. The missing date is left to
    // _handleSubmit, which can explain it in a toast.
    const bool enabled = !busy && (!_remarkController.peek().trimmed().isEmpty() || !_statusController.peek().trimmed().isEmpty());
    styleSend(m_send, enabled, !m_desktop);
    // The desktop button carries a label and the narrow one just an icon, so the busy state is
    // shown by changing whichever there is.
    if (m_desktop)
        m_send->setText(busy ? QStringLiteral("Saving…") : QStringLiteral("Add Remark"));
    else
        m_send->setIcon(glyph(busy ? QStringLiteral("hourglass_empty") : QStringLiteral("send"), Qt::white, 18));
    m_send->setProperty("busy", busy);
    // The counter exists in the desktop layout only.
    if (m_counter)
        m_counter->setText(QString::number(_remarkController.peek().size()) + QStringLiteral("/500"));
}

// Lays out one remark as a chat bubble: a header, the text, the follow-up and a footer with the
// time and, for remarks that may be changed, two buttons. Parts without content are left out, so a
// bubble can consist of the footer alone.
QWidget* GenericRemarkScreen::_buildRemarkBubble(const RemarkGarageCustomerListData& r, bool own, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(own ? QStringLiteral("ownBubbleRow") : QStringLiteral("otherBubbleRow"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    auto* bubble = new QFrame(line);
    bubble->setObjectName(QStringLiteral("remarkBubble"));
    bubble->setProperty("own", own);
    bubble->setStyleSheet(own ? QStringLiteral("QFrame#remarkBubble { background: #3E3C98; border: none; border-radius: 12px; border-top-right-radius: 4px; }")
                              : QStringLiteral("QFrame#remarkBubble { background: white; border: 1px solid rgba(62, 60, 152, 0.2); border-radius: 12px;"
                                               " border-top-left-radius: 4px; }"));
    // Maximum lets the bubble be narrower than its preferred width but not wider, so a short
    // remark does not fill the row.
    bubble->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    const QColor headColor = own ? QColor(Qt::white) : QColor::fromRgba(kBrand);
    const QString author = bubbleAuthor(r);
    const QString status = text(r.status);
    if (!author.isEmpty() || !status.isEmpty()) {
        QString head = author;
        // The dot is put in only between two parts: "Customer" and "Ready" give both with the dot
        // between, and either one alone stands without it.
        if (!author.isEmpty() && !status.isEmpty())
            head += QStringLiteral("  \u2022  ");
        head += status;
        auto* h = textLabel(head, headColor, 11, 600, bubble);
        h->setObjectName(QStringLiteral("bubbleHeader"));
        column->addWidget(h);
    }
    bool body = false;
    if (!text(r.remark).isEmpty()) {
        auto* t = textLabel(*r.remark, own ? QColor(Qt::white) : QColor(Qt::black), 13, 400, bubble);
        t->setObjectName(QStringLiteral("bubbleText"));
        t->setWordWrap(true);
        column->addWidget(t);
        body = true;
    }
    if (showsFollowUp(r)) {
        auto* f = textLabel(QStringLiteral("Follow-up: ") + _formatFollowUpDate(r.followUp.text()), own ? QColor(Qt::white) : QColor::fromRgba(kBrand),
                            12, 500, bubble);
        f->setObjectName(QStringLiteral("bubbleFollowUp"));
        auto* fr = new QHBoxLayout;
        fr->setSpacing(4);
        fr->addWidget(new MaterialIconView(QStringLiteral("calendar_today"), own ? QColor(Qt::white) : QColor::fromRgba(kBrand), 12, bubble));
        fr->addWidget(f, 1);
        column->addLayout(fr);
        column->addSpacing(4);
        body = true;
    }
    // A little extra room above the footer, needed only when text or a follow-up comes before it.
    if (body)
        column->addSpacing(2);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(6);
    // The relative time is preferred; the creation date stands in when there is none.
    const QString when = !text(r.timeAgo).isEmpty() ? *r.timeAgo : text(r.createdDate);
    auto* time = textLabel(when, own ? QColor(255, 255, 255, 200) : QColor(0x64, 0x74, 0x8B), 10, 400, bubble);
    time->setObjectName(QStringLiteral("bubbleTime"));
    footer->addWidget(time);
    // All conditions are needed: the remark is from the user's side, it has an id the controller
    // can address, and the controller allows the change. The id test matches the one in _startEdit
    // and _handleDelete, so no button is shown that would do nothing.
    if (own && r.id && *r.id > 0 && m_controller && m_controller->canEditRemark(r)) {
        // Captures the locals by reference, which is fine because it is called only within this
        // function. The action passed in is copied by connect and must not hold such references.
        const auto icon = [&](const QString& name, const QString& glyphName, auto action) {
            auto* b = new QPushButton(bubble);
            b->setObjectName(name);
            b->setIcon(glyph(glyphName, Qt::white, 14));
            b->setFixedSize(22, 22);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; } QPushButton:focus { border: 1px solid white; border-radius: 4px; }"));
            connect(b, &QPushButton::clicked, this, action);
            footer->addWidget(b);
        };
        // The remark is captured by value, because the rows it came from can be replaced while the
        // button is still on screen.
        icon(QStringLiteral("editRemark"), QStringLiteral("edit"), [this, r] { _startEdit(r); });
        icon(QStringLiteral("deleteRemark"), QStringLiteral("delete"), [this, r] { bx::startDetached(_handleDelete(r), QStringLiteral("delete remark")); });
    }
    column->addLayout(footer);
    if (own) {
        // The stretch pushes the bubble to the opposite side: before it for own remarks, which end
        // up at the right edge, and after it for the others.
        row->addStretch(1);
        row->addWidget(bubble);
    } else {
        row->addWidget(bubble);
        row->addStretch(1);
    }
    return line;
}

namespace {

// The timeline's rail: a dot in the status colour and, unless last, a line to the bottom.
class TimelineRail : public QWidget {
public:
    TimelineRail(QColor color, bool line, QWidget* parent) : QWidget(parent), m_color(std::move(color)), m_line(line)
    {
        // The width is fixed and the height comes from the row, so the rail is as tall as the
        // remark beside it and the line can reach its lower edge.
        setFixedWidth(16);
        setObjectName(QStringLiteral("timelineRail"));
        setProperty("dotColor", m_color);
        setProperty("hasLine", line);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // With a width of 16 the dot's centre is at (8, 10). The circle has a radius of 4, so it
        // covers 6 to 14 from the top.
        const QPointF dot(width() / 2.0, 10);
        if (m_line) {
            p.setPen(QPen(QColor::fromRgba(kTimelineLine), 2));
            // Starts at 10 + 4 = 14, the lower edge of the dot, and runs to the bottom of the
            // item. The next dot begins 6 pixels into its own item, which leaves a gap of that
            // size above it.
            p.drawLine(QPointF(dot.x(), dot.y() + 4), QPointF(dot.x(), height()));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(dot, 4, 4);
    }

private:
    QColor m_color;
    bool m_line;
};

} // namespace

// Lays out one remark for the desktop history. index is the place on screen, not in the
// controller's list, and together with count it tells whether another item follows.
QWidget* GenericRemarkScreen::_buildWebTimelineItem(const RemarkGarageCustomerListData& r, int index, int count, QWidget* parent)
{
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("timelineItem"));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const QString status = text(r.status);
    const QColor color = _getStatusColor(status);
    // With three items, index 0 and 1 get a line and index 2 does not, as 2 + 1 is no longer below
    // 3.
    row->addWidget(new TimelineRail(color, index + 1 < count, item));
    auto* content = new QWidget(item);
    auto* column = new QVBoxLayout(content);
    // The space between remarks is put inside the item as a bottom margin of 14. As layout spacing
    // it would interrupt the line of the rail.
    column->setContentsMargins(0, 4, 0, 14);
    column->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(new MaterialIconView(QStringLiteral("calendar_today"), QColor(0x64, 0x74, 0x8B), 12, content));
    auto* time = textLabel(text(r.createdDate), QColor(0x64, 0x74, 0x8B), 11, 400, content);
    time->setObjectName(QStringLiteral("timelineTime"));
    first->addWidget(time);
    if (!status.isEmpty()) {
        auto* badge = textLabel(status, color, 11, 600, content);
        badge->setObjectName(QStringLiteral("timelineBadge"));
        QColor fill = color;
        // The badge has the status colour twice: in full for the text and at a tenth of its
        // opacity for the background. HexArgb is needed below to carry that alpha into the style
        // sheet, as the plain name would drop it.
        fill.setAlphaF(0.1);
        badge->setProperty("badgeFill", fill);
        badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 4px; padding: 1px 6px; }").arg(fill.name(QColor::HexArgb)));
        first->addWidget(badge);
    }
    first->addStretch(1);
    // The same conditions as for the bubble's buttons, so both layouts offer editing for the same
    // remarks.
    if (_isCurrentUserRemark(r) && r.id && *r.id > 0 && m_controller && m_controller->canEditRemark(r)) {
        auto* edit = new QPushButton(content);
        edit->setObjectName(QStringLiteral("editRemark"));
        edit->setIcon(glyph(QStringLiteral("edit"), QColor::fromRgba(kBrand), 16));
        edit->setToolTip(QStringLiteral("Edit"));
        auto* del = new QPushButton(content);
        del->setObjectName(QStringLiteral("deleteRemark"));
        del->setIcon(glyph(QStringLiteral("delete"), QColor::fromRgba(kDeleteRed), 16));
        del->setToolTip(QStringLiteral("Delete"));
        for (QPushButton* b : {edit, del}) {
            b->setFixedSize(26, 26);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; border-radius: 4px; }"
                                            "QPushButton:hover, QPushButton:focus { background: #F1F5F9; }"));
            first->addWidget(b);
        }
        // Both handlers keep their own copy of the remark, so a refill of the list does not pull
        // it away from under them.
        connect(edit, &QPushButton::clicked, this, [this, r] { _startEdit(r); });
        connect(del, &QPushButton::clicked, this, [this, r] { bx::startDetached(_handleDelete(r), QStringLiteral("delete remark")); });
    }
    column->addLayout(first);
    if (!text(r.remark).isEmpty()) {
        auto* t = textLabel(*r.remark, QColor(0x0F, 0x17, 0x2A), 13, 400, content);
        t->setObjectName(QStringLiteral("timelineText"));
        t->setWordWrap(true);
        column->addWidget(t);
    }
    // Unlike the bubble, the date line here does not depend on which side wrote the remark for its
    // colours; the rule for showing it is the same.
    if (showsFollowUp(r)) {
        auto* fr = new QHBoxLayout;
        fr->setSpacing(4);
        fr->addWidget(new MaterialIconView(QStringLiteral("schedule"), QColor::fromRgba(kBrand), 12, content));
        auto* f = textLabel(QStringLiteral("Follow-up: ") + _formatFollowUpDate(r.followUp.text()), QColor::fromRgba(kBrand), 12, 500, content);
        f->setObjectName(QStringLiteral("timelineFollowUp"));
        fr->addWidget(f, 1);
        column->addLayout(fr);
    }
    // This line is always present, since timelineAuthor has a last resort and does not return an
    // empty name.
    auto* by = textLabel(QStringLiteral("By: ") + timelineAuthor(r), QColor(0x64, 0x74, 0x8B), 11, 500, content);
    by->setObjectName(QStringLiteral("timelineBy"));
    column->addWidget(by);
    row->addWidget(content, 1);
    return item;
}
