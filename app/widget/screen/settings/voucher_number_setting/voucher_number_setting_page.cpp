/*
 * Shows a card for each voucher numbering rule and saves changes as they are made, without a save
 * button. A reaction in the constructor runs when the list or the loading flag changes:
 * _initControllers() writes the server's values into m_states, then showSettings() draws cards
 * that are bound to those states. Edits travel the other way: a field that loses focus or a
 * flipped switch ends in _autoSave(), which skips unchanged rules and records each save it starts
 * in m_saves. leave() waits for the open saves before it goes back.
 */
#include "app/widget/screen/settings/voucher_number_setting/voucher_number_setting_page.h"

#include "app/web/route_screens.h"
#include "app/utils/helper/invoice_sequence_helper.h"
#include "app/utils/helper/voucher_setting_entry_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/web/web_theme.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/refresh_indicator.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/focus_node.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/rx.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kRoute = QStringLiteral("/voucherNumberSetting");
const QString kDefaultTitle = QStringLiteral("Voucher Number Setting");

// The initialiser runs while the program's static objects are set up, so the route exists without
// a call to this code. kRoute has to be defined above it, since statics in one source file are
// initialised in order.
const bool kRegistered = AppPages::registerScreen(kRoute, [](const QVariantMap& values) {
    return new VoucherNumberSettingPage({.arguments = values});
});

QString hex(QRgb rgb) { return AppColors::color(rgb).name(QColor::HexArgb); }

// A missing value reads as empty text, and case and outer spaces do not count: " ON " is on.
QString trimmedLower(const std::optional<QString>& value) { return value.value_or(QString()).trimmed().toLower(); }
bool isOnValue(const std::optional<QString>& value) { return trimmedLower(value) == QLatin1String("on"); }
bool isDisabledValue(const std::optional<QString>& value) { return trimmedLower(value) == QLatin1String("disable"); }
// What the server holds for a part, as a save compares it: nothing counts as "off".
QString storedValue(const std::optional<QString>& value)
{
    // A card sends "off" for a part that has no value, so a missing one must read as "off" here
    // too, or an untouched card would look changed. Other text is kept as it is.
    const QString text = trimmedLower(value);
    return text.isEmpty() ? QStringLiteral("off") : text;
}

// Returns a reference into s, so s must outlive the result. The default branch stands for
// ChequeDate, and a new part would need its own case to avoid landing there.
const std::optional<QString>& partOf(const VoucherNumberSettingData& s, int part)
{
    switch (part) {
    case VoucherNumberSettingPage::ShowPrefix: return s.showPrefix;
    case VoucherNumberSettingPage::ShowYear: return s.showYear;
    case VoucherNumberSettingPage::ShowVoucherNumber: return s.showVoucherNumber;
    case VoucherNumberSettingPage::ShowDocumentNumberDate: return s.showDocumentNumberDate;
    case VoucherNumberSettingPage::ChequeNumber: return s.chequeNumber;
    default: return s.chequeDate;
    }
}

// Indexed by Part, so the order must be that of the enum. buildSwitch() makes the object name from
// it and switchOf() searches for the same one: "showYear" becomes "showYearSwitch".
const char* const kPartNames[] = {"showPrefix", "showYear", "showVoucherNumber", "showDocumentNumberDate", "chequeNumber", "chequeDate"};

// Takes the ASCII digits 0 to 9 alone: a sign, an inner space, a digit of another script or an
// empty text gives false.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Asks the shared bx::Clock for the time, and takes the day in local time.
QDate today() { return QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()).date(); }

// A press outside the fields leaves the field that has focus, which saves it.
class DismissArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The focus loss that this causes reaches _autoSave() through the focusChanged connection
        // made in buildCard().
        KeyboardDismissHelper::dismiss(this);
        QWidget::mousePressEvent(event);
    }
};

// Returned without a parent; the layout it is added to adopts it. The name matters, since badges
// and previews are found again by it.
QLabel* pill(const QString& name, QRgb background, QRgb text)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 3px 10px; font-size: 12px; font-weight: 600; }")
                             .arg(hex(background), hex(text)));
    return label;
}

// The guarded pointer is held by the coroutine itself, so a controller that is already gone makes
// the refresh end at once.
QCoro::Task<void> refreshList(QPointer<VoucherNumberSettingController> c)
{
    if (c)
        co_await c->refreshData();
}

// One save; `done` is answered however it ends, so that leaving the page can wait for it.
QCoro::Task<void> runSave(QPointer<VoucherNumberSettingController> c, QPointer<QWidget> page, VoucherNumberSettingController::Update values,
                          std::shared_ptr<bx::Completer<bool>> done)
{
    // The destructor runs however the coroutine ends: by the early return, by an exception, and
    // also after complete(saved). In that last case the false comes second and must not replace
    // the answer already given.
    struct Answer {
        std::shared_ptr<bx::Completer<bool>> done;
        ~Answer()
        {
            // Not from inside the unwinding frame: whoever waits may close the page.
            QTimer::singleShot(0, [done = done] { done->complete(false); });
        }
    } answer{done};
    if (!c)
        co_return;
    // updateVoucherSetting() wraps this pointer in a QPointer of its own before it first waits, so
    // the page may close during the save.
    const bool saved = co_await c->updateVoucherSetting(std::move(values), page.data());
    done->complete(saved);
}

// The list is taken by value, so the completers live until the last wait is over. The answers are
// ignored: a failed save lets the page go as well, and the user has its toast by then.
QCoro::Task<void> leaveWhenSaved(QPointer<VoucherNumberSettingPage> page, QList<std::shared_ptr<bx::Completer<bool>>> saves)
{
    for (const auto& save : saves)
        (void)co_await save->future();
    // One step back: to the entry form or list that opened it, or to the menu's page.
    if (page)
        AppNavigation::back();
}

} // namespace

VoucherNumberSettingPage::VoucherNumberSettingPage(QWidget* parent) : VoucherNumberSettingPage(Props{}, parent) {}

// m_guard is the context of the fields' focus connections and the owner of the page's reaction, so
// deleting this one object ends both.
VoucherNumberSettingPage::VoucherNumberSettingPage(Props props, QWidget* parent)
    : QWidget(parent), m_props(std::move(props)), m_guard(new QObject(this))
{
    (void)kRegistered;
    setObjectName(kRoute);
    const QString title = _resolvedTitle();
    setProperty("pageTitle", title);
    const QPointer<VoucherNumberSettingPage> self(this);

    // Each opening asks the server: a controller left registered by an earlier opening loads again.
    const bool existed = bx::findOrNull<VoucherNumberSettingController>() != nullptr;
    // A new controller starts its first load in onInit(), so just a reused one needs the refresh
    // below. Whether one existed must be asked before this call, which registers it.
    m_ctrl = bx::screenController<VoucherNumberSettingController>();
    if (existed)
        bx::startDetached(m_ctrl->refreshData(), QStringLiteral("voucher number settings"));

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("voucherSettingBody"));
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_spinner = new QWidget;
    m_spinner->setObjectName(QStringLiteral("voucherSettingSpinner"));
    auto* spinnerColumn = new QVBoxLayout(m_spinner);
    spinnerColumn->addStretch(1);
    auto* spinner = new ScrollToLoadSpinner({.showText = false, .size = 32});
    spinnerColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(1);
    stack->addWidget(m_spinner, 1);

    m_cardsHolder = new DismissArea;
    m_cardsHolder->setObjectName(QStringLiteral("voucherSettingCards"));
    auto* holderColumn = new QVBoxLayout(m_cardsHolder);
    holderColumn->setContentsMargins(16, 16, 16, 24);
    holderColumn->setSpacing(16);
    // The cards have a column of their own, so that later ones are appended above the empty text
    // and its stretches instead of after them.
    m_cardsColumn = new QVBoxLayout;
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(16);
    holderColumn->addLayout(m_cardsColumn);
    m_empty = new QLabel(QStringLiteral("No voucher settings found."));
    m_empty->setObjectName(QStringLiteral("voucherSettingEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(hex(AppColors::grey600)));
    holderColumn->addStretch(1);
    holderColumn->addWidget(m_empty);
    holderColumn->addStretch(2);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("voucherSettingScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_cardsHolder);
    WebTheme::styleScrollBars(m_scroll);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_cardsHolder->setAutoFillBackground(false);
    auto* scrollController = new ScrollController(this);
    auto* smooth = new SmoothScrollWrapper({.child = m_scroll, .scrollController = scrollController});
    const QPointer<VoucherNumberSettingController> c = m_ctrl;
    m_refresh = new RefreshIndicator({.child = smooth, .onRefresh = [c] { return refreshList(c); }});
    m_refresh->setObjectName(QStringLiteral("voucherSettingRefresh"));
    stack->addWidget(m_refresh, 1);

    // Both the app bar and the desktop frame go through leave(), so neither one steps back while a
    // save is still open.
    const auto back = [self] {
        if (self)
            self->leave();
    };
    QWidget* appBar = customAppBar(this, title, {.onBackPressed = back});
    m_frame = new WebFormLayout({.child = body,
                                 .maxWidth = 800,
                                 .appBar = appBar,
                                 .backgroundColor = AppColors::color(AppColors::white),
                                 .title = title,
                                 .breadcrumbs = QStringList{QStringLiteral("Settings"), title},
                                 .onBack = back},
                                this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // F5 reloads, as on the other desktop pages.
    WebShortcutHelper::instance().registerOver(this, [self](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onRefresh = [self] {
            if (self && self->m_refresh)
                bx::startDetached(self->m_refresh->show(), QStringLiteral("reload voucher number settings"));
        }});
    });

    // Every new list puts every card back to the server's values; the cards follow. Owned by
    // the guard, which goes first when the page does.
    bx::obx(m_guard, [self, c] {
        if (!self || !c)
            return;
        // Both values are read while tracking is on, so a new list or a change of the loading flag
        // runs this again.
        const QList<VoucherNumberSettingData> settings = c->voucherSettings();
        const bool loading = c->isLoading();
        // From here on reads are not tracked. Otherwise a card's own flag could become a reason to
        // run again, and the user's change would be overwritten with the loaded values.
        const bx::detail::RxTrackingScope untracked(nullptr);
        // Must come before showSettings(): buildCard() hands the controllers and flags made here
        // to its widgets.
        self->_initControllers(settings);
        // The spinner is for a load with nothing to show yet; a reload keeps the present cards in
        // view.
        const bool waiting = loading && settings.isEmpty();
        self->m_spinner->setVisible(waiting);
        self->m_refresh->setVisible(!waiting);
        self->showSettings();
    });
}

VoucherNumberSettingPage::~VoucherNumberSettingPage()
{
    // Fields losing focus as they go save nothing.
    delete m_guard;
    // The null also makes _autoSave() return at once if something still calls it while the page is
    // being destroyed.
    m_guard = nullptr;
}

void VoucherNumberSettingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The list may have arrived before the page was visible, when focusFirstField() does nothing,
    // so it is tried again here.
    focusFirstField();
}

// Splits at underscores and capitalises each piece: "bank_voucher" becomes "Bank Voucher". An
// empty piece is kept, so a double underscore gives two spaces. The one type caught first has
// slashes in its caption, which the split could not produce.
QString VoucherNumberSettingPage::_formatVoucherType(const QString& voucherType)
{
    if (voucherType == QLatin1String("sales_order_performa_eastimate"))
        return QStringLiteral("Sales Order / Performa / Eastimate");
    QStringList words;
    for (const QString& piece : voucherType.split(QLatin1Char('_')))
        words << (piece.isEmpty() ? piece : piece.left(1).toUpper() + piece.mid(1).toLower());
    return words.join(QLatin1Char(' '));
}

// Joins the visible parts with dashes: prefix "INV", number "7" and the year switched on give
// "Preview: INV-007-" and the financial year of the day. An empty number counts as 1 and shows as
// 001. Padding does not cut, so 1234 stays whole, and text that is not all digits appears as
// typed.
QString VoucherNumberSettingPage::previewText(const QString& prefix, const QString& startNumber, bool showPrefix, bool showYear, QDate day)
{
    QStringList parts;
    if (const QString p = prefix.trimmed(); showPrefix && !p.isEmpty())
        parts << p;
    QString number = startNumber.trimmed();
    if (number.isEmpty())
        number = QStringLiteral("1");
    if (allDigits(number))
        number = number.rightJustified(3, QLatin1Char('0'));
    parts << number;
    if (showYear)
        parts << InvoiceSequenceHelper::financialYear(day);
    return QStringLiteral("Preview: ") + parts.join(QLatin1Char('-'));
}

// Reads "007" as 7 and keeps 0 as 0. Empty text, "-5" and "12a" fail the digit check and leave ok
// false, and a number too large for 64 bits fails in toLongLong(); each of these gives 1.
qint64 VoucherNumberSettingPage::startNumberOf(const QString& text)
{
    const QString digits = text.trimmed();
    bool ok = false;
    const qint64 number = allDigits(digits) ? digits.toLongLong(&ok, 10) : 0;
    return ok ? number : 1;
}

// The prop wins over the route argument, and an empty prop counts as not given. An empty result
// means that the page does not filter.
QString VoucherNumberSettingPage::_resolvedTargetVoucherType() const
{
    if (m_props.voucherType && !m_props.voucherType->isEmpty())
        return *m_props.voucherType;
    const QVariant argument = m_props.arguments.value(QStringLiteral("voucher_type"));
    return argument.isValid() && !argument.isNull() ? argument.toString() : QString();
}

// The same order as for the voucher type, but an empty argument is passed over too, so the title
// does not end up blank.
QString VoucherNumberSettingPage::_resolvedTitle() const
{
    if (m_props.title && !m_props.title->isEmpty())
        return *m_props.title;
    const QVariant argument = m_props.arguments.value(QStringLiteral("title"));
    if (argument.isValid() && !argument.isNull() && !argument.toString().isEmpty())
        return argument.toString();
    return kDefaultTitle;
}

// Drops two voucher types the page does not show, then narrows the rest to the wanted type. If
// nothing matches, the whole remaining list is shown rather than an empty page. A rule without a
// type can appear in that list but cannot match a wanted type.
QList<VoucherNumberSettingData> VoucherNumberSettingPage::_getFilteredSettings() const
{
    QList<VoucherNumberSettingData> shown;
    if (!m_ctrl)
        return shown;
    for (const VoucherNumberSettingData& s : m_ctrl->voucherSettings.peek()) {
        const QString type = s.voucherType.value_or(QString());
        if (type != QLatin1String("gst_expenses") && type != QLatin1String("inquiry_reference_no"))
            shown << s;
    }
    const QString target = _resolvedTargetVoucherType();
    if (target.isEmpty())
        return shown;
    QList<VoucherNumberSettingData> matching;
    for (const VoucherNumberSettingData& s : shown) {
        if (s.voucherType && VoucherSettingEntryHelper::isVoucherTypeMatch(*s.voucherType, target))
            matching << s;
    }
    return matching.isEmpty() ? shown : matching;
}

// Works on the full list, not the filtered one, so rules that are not on screen have a state too.
// Controllers and flags are made once for an id and then reused, because cards and their lambdas
// hold on to them; new objects would leave a kept card tied to the old ones.
void VoucherNumberSettingPage::_initControllers(const QList<VoucherNumberSettingData>& settings)
{
    for (const VoucherNumberSettingData& s : settings) {
        if (!s.id)
            continue;
        CardState& state = m_states[*s.id];
        if (!state.prefix)
            state.prefix = new TextEditingController(this);
        if (!state.startNumber)
            state.startNumber = new TextEditingController(this);
        for (int part = 0; part < kPartCount; ++part) {
            if (!state.on[part])
                state.on[part] = std::make_shared<bx::Rx<bool>>(false);
            if (!state.locked[part])
                state.locked[part] = std::make_shared<bx::Rx<bool>>(false);
            // "disable" gives locked and off, "on" gives unlocked and on, and a missing value
            // gives unlocked and off.
            state.locked[part]->set(isDisabledValue(partOf(s, part)));
            state.on[part]->set(isOnValue(partOf(s, part)));
        }
        // The field being typed in keeps its text: leaving it saves what it holds.
        const auto put = [](TextEditingController* field, const QString& text, const BorderTextField* shown) {
            if (!shown || !shown->focusNode() || !shown->focusNode()->hasFocus())
                field->setText(text);
        };
        // On the first run there is no card yet, so prefixField() gives null and the text is set.
        put(state.prefix, s.prefix.value_or(QString()), prefixField(*s.id));
        // A missing start number becomes 1, the same default that _autoSave() compares with, so
        // showing it does not count as a change.
        put(state.startNumber, QString::number(s.startNumber.value_or(1)), startNumberField(*s.id));
    }
}

void VoucherNumberSettingPage::showSettings()
{
    const QList<VoucherNumberSettingData> settings = _getFilteredSettings();
    // The cards are made again only when what they hold changes shape: a reload after a
    // save keeps the widgets, and so the focus.
    QStringList shape;
    for (const VoucherNumberSettingData& s : settings) {
        // The key holds what decides which widgets a card has. A bank voucher with id 3, no label,
        // its first four parts present and the last two missing gives
        // "3|bank_voucher||free111100". Switch values and texts are left out, since they reach a
        // living card through m_states; a field that adds or removes a widget belongs in here.
        QString key = s.id ? QString::number(*s.id) : QStringLiteral("-");
        key += QLatin1Char('|') + s.voucherType.value_or(QString()) + QLatin1Char('|') + s.showVoucherNumberLable.value_or(QString());
        key += s.showVoucherNumberEditable == false ? QStringLiteral("|fixed") : QStringLiteral("|free");
        for (int part = 0; part < kPartCount; ++part)
            key += partOf(s, part).has_value() ? QLatin1Char('1') : QLatin1Char('0');
        shape << key;
    }
    const QString joined = shape.join(QLatin1Char(';'));
    if (joined != m_shape) {
        m_shape = joined;
        // Hidden and unparented at once, so that the old cards are out of the page before the new
        // ones come in; the deletion itself waits for the event loop.
        for (QWidget* card : std::as_const(m_cardOrder)) {
            card->hide();
            card->setParent(nullptr);
            card->deleteLater();
        }
        m_cardOrder.clear();
        m_cards.clear();
        for (const VoucherNumberSettingData& s : settings) {
            QWidget* card = buildCard(s);
            m_cardsColumn->addWidget(card);
            m_cardOrder << card;
            // A card without an id is drawn, but stays out of the lookup by id.
            if (s.id)
                m_cards.insert(*s.id, card);
        }
        // The scroll area sizes its content again for the new cards.
        m_cardsHolder->layout()->activate();
        QCoreApplication::postEvent(m_scroll, new QEvent(QEvent::LayoutRequest));
    }
    // The last number is not part of the shape and has no flag of its own, so a kept card gets it
    // here.
    for (const VoucherNumberSettingData& s : settings) {
        if (!s.id)
            continue;
        if (QWidget* card = m_cards.value(*s.id))
            if (auto* badge = card->findChild<QLabel*>(QStringLiteral("lastNumberBadge")))
                badge->setText(QStringLiteral("Last No: ") + QString::number(s.lastNumber.value_or(0)));
    }
    // The empty text stays away during a first load, when the spinner already stands for the
    // missing list.
    m_empty->setVisible(settings.isEmpty() && !(m_ctrl && m_ctrl->isLoading.peek() && m_ctrl->voucherSettings.peek().isEmpty()));
    focusFirstField();
}

// The rule decides which widgets the card gets, while their live values come from m_states, which
// must already hold this id. The card is returned without a parent and showSettings() adds it to
// the column.
QWidget* VoucherNumberSettingPage::buildCard(const VoucherNumberSettingData& s)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("voucherSettingCard"));
    card->setProperty("voucherType", s.voucherType.value_or(QString()));
    card->setStyleSheet(QStringLiteral("QFrame#voucherSettingCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(hex(AppColors::white), hex(AppColors::webPanelBorder)));
    // Never squeezed below what it holds: the page scrolls instead.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 14, 0, 14);
    column->setSpacing(0);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 6);
    auto* heading = new QLabel(_formatVoucherType(s.voucherType.value_or(QString())));
    heading->setObjectName(QStringLiteral("voucherTypeLabel"));
    // A long type name wraps on a phone rather than widening the card.
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("color: %1; font-size: 15px; font-weight: 700; background: transparent; border: none;").arg(hex(AppColors::webTitleText)));
    headerRow->addWidget(heading, 1);
    QLabel* badge = pill(QStringLiteral("lastNumberBadge"), AppColors::grey100, AppColors::grey700);
    badge->setText(QStringLiteral("Last No: ") + QString::number(s.lastNumber.value_or(0)));
    headerRow->addWidget(badge, 0, Qt::AlignVCenter);

    if (!s.id) {
        // No id: nothing here can be kept or saved.
        column->addWidget(FormUIHelper::buildRedesignCard({header}));
        return card;
    }
    const qint64 id = *s.id;
    // The lambdas below outlive this call, so they copy the shared flags instead of capturing this
    // reference.
    const CardState& state = m_states[id];
    const QPointer<VoucherNumberSettingPage> self(this);

    auto* prefix = new BorderTextField({.controller = state.prefix,
                                        .label = QStringLiteral("Prefix"),
                                        .hint = QStringLiteral("e.g. INV"),
                                        .formatters = {AllCapsNoSpaceInputFormatter{}},
                                        .maxLength = 6,
                                        .inputAction = TextInputAction::Next});
    prefix->setObjectName(QStringLiteral("prefixField"));
    auto* start = new BorderTextField({.controller = state.startNumber,
                                       .label = QStringLiteral("Start Number"),
                                       .hint = QStringLiteral("e.g. 1"),
                                       .keyboardType = TextInputType::Number,
                                       .inputAction = TextInputAction::Next});
    start->setObjectName(QStringLiteral("startNumberField"));
    for (BorderTextField* field : {prefix, start}) {
        // Saves when focus is lost, not on each key. With the guard as context, the connection
        // ends before the fields are destroyed.
        connect(field->focusNode(), &FocusNode::focusChanged, m_guard, [self, id](bool has) {
            if (!has && self)
                self->_autoSave(id);
        });
    }
    // The prefix can be typed only while its switch is on and the server has not locked it; either
    // change reaches the field through the reaction below.
    const std::shared_ptr<bx::Rx<bool>> prefixOn = state.on[ShowPrefix], prefixLocked = state.locked[ShowPrefix];
    bx::obx(prefix, [prefix, prefixOn, prefixLocked] {
        const bool disabled = prefixLocked->value() || !prefixOn->value();
        const bx::detail::RxTrackingScope untracked(nullptr);
        if (prefix->props().isDisabled != disabled)
            prefix->updateProps([disabled](BorderTextField::Props& p) { p.isDisabled = disabled; });
    });

    auto* visibility = new QWidget;
    auto* visibilityRow = new QHBoxLayout(visibility);
    visibilityRow->setContentsMargins(0, 8, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Visibility"));
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600; background: transparent; border: none;").arg(hex(AppColors::grey700)));
    visibilityRow->addWidget(caption);
    visibilityRow->addStretch(1);
    QLabel* preview = pill(QStringLiteral("previewBadge"), AppColors::blue50, AppColors::primaryColor);
    visibilityRow->addWidget(preview, 0, Qt::AlignVCenter);
    // The controllers belong to the page and may be destroyed before the label, so the repaint
    // checks both.
    const QPointer<TextEditingController> prefixText = state.prefix, startText = state.startNumber;
    const std::shared_ptr<bx::Rx<bool>> yearOn = state.on[ShowYear];
    const auto repaint = [preview, prefixText, startText, prefixOn, yearOn] {
        if (prefixText && startText)
            preview->setText(previewText(prefixText->text(), startText->text(), prefixOn->peek(), yearOn->peek(), today()));
    };
    // The controllers outlive a card, so the label is the context: when the cards are made again,
    // the old connections go with it.
    connect(state.prefix, &TextEditingController::textChanged, preview, repaint);
    connect(state.startNumber, &TextEditingController::textChanged, preview, repaint);
    // Reading the flags with value() is what subscribes this reaction. repaint() uses peek() and
    // would not be called again for a flipped switch by itself.
    bx::obx(preview, [prefixOn, yearOn, repaint] {
        (void)prefixOn->value();
        (void)yearOn->value();
        const bx::detail::RxTrackingScope untracked(nullptr);
        repaint();
    });

    auto* switches = new QWidget;
    switches->setObjectName(QStringLiteral("switchRow"));
    auto* switchRow = new QHBoxLayout(switches);
    switchRow->setContentsMargins(0, 4, 0, 4);
    switchRow->setSpacing(24);
    // These four switches appear only if the server sent a value for the part, which is why the
    // shape key records which parts are present.
    if (s.showVoucherNumber)
        switchRow->addWidget(buildSwitch(id, ShowVoucherNumber,
                                         s.showVoucherNumberLable && !s.showVoucherNumberLable->isEmpty() ? *s.showVoucherNumberLable
                                                                                                          : QStringLiteral("Voucher Number"),
                                         s.showVoucherNumberEditable == false));
    if (s.showPrefix)
        switchRow->addWidget(buildSwitch(id, ShowPrefix, QStringLiteral("Prefix"), false));
    if (s.showYear)
        switchRow->addWidget(buildSwitch(id, ShowYear, QStringLiteral("Year"), false));
    if (s.showDocumentNumberDate)
        switchRow->addWidget(buildSwitch(id, ShowDocumentNumberDate, QStringLiteral("Document Number & Date"), false));
    // The cheque switches depend on the voucher type instead; a missing value simply shows them as
    // off.
    if (s.voucherType == QStringLiteral("bank_voucher")) {
        switchRow->addWidget(buildSwitch(id, ChequeNumber, QStringLiteral("Cheque Number"), false));
        switchRow->addWidget(buildSwitch(id, ChequeDate, QStringLiteral("Cheque Date"), false));
    }
    switchRow->addStretch(1);
    auto* switchScroll = new QScrollArea;
    switchScroll->setObjectName(QStringLiteral("switchScroll"));
    switchScroll->setWidget(switches);
    switchScroll->setWidgetResizable(true);
    switchScroll->setFrameShape(QFrame::NoFrame);
    switchScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    switchScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    switchScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    switchScroll->viewport()->setAutoFillBackground(false);
    switches->setAutoFillBackground(false);
    WebTheme::styleScrollBars(switchScroll);
    // Room for the slim bar under the switches when they do not fit.
    switchScroll->setFixedHeight(switches->sizeHint().height() + 10);

    column->addWidget(FormUIHelper::buildRedesignCard({header, FormUIHelper::buildRedesignRow({prefix, start}), visibility, switchScroll}));
    return card;
}

// Builds a switch that follows its flag in m_states, so a change made by flip() or by a new list
// shows without a rebuild. lockedToo makes the switch inert but leaves the flag locked[part]
// alone, so _autoSave() still sends the part as on or off and not as "disable".
QWidget* VoucherNumberSettingPage::buildSwitch(qint64 id, Part part, const QString& caption, bool lockedToo)
{
    const CardState& state = m_states[id];
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("switchItem"));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* toggle = new CustomSwitch({.value = state.on[part]->peek()});
    toggle->setObjectName(QString::fromLatin1(kPartNames[part]) + QStringLiteral("Switch"));
    toggle->setAccessibleName(caption);
    auto* text = new QLabel(caption);
    text->setObjectName(QStringLiteral("switchCaption"));
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    row->addWidget(text, 0, Qt::AlignVCenter);
    const QPointer<VoucherNumberSettingPage> self(this);
    const std::shared_ptr<bx::Rx<bool>> on = state.on[part], locked = state.locked[part];
    bx::obx(toggle, [toggle, text, on, locked, lockedToo, self, id, part] {
        const bool value = on->value();
        const bool inert = locked->value() || lockedToo;
        const bx::detail::RxTrackingScope untracked(nullptr);
        toggle->setValue(value);
        // The callback is what makes the switch respond, so it is set or cleared only when the
        // locked state and the switch disagree.
        if (inert != !toggle->isInteractive()) {
            if (inert)
                toggle->setOnChanged({});
            else
                toggle->setOnChanged([self, id, part](bool next) {
                    if (self)
                        self->flip(id, part, next);
                });
        }
        text->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; background: transparent; border: none;")
                                .arg(hex(inert ? AppColors::grey500 : AppColors::webTitleText)));
    });
    return item;
}

void VoucherNumberSettingPage::flip(qint64 id, Part part, bool on)
{
    const auto found = m_states.constFind(id);
    if (found == m_states.cend())
        return;
    const CardState& state = *found;
    state.on[part]->set(on);
    // The number carries its prefix and year with it, where the server lets them change.
    if (part == ShowVoucherNumber) {
        // Turning the voucher number off turns prefix and year off with it, and turning it on
        // brings both back. A locked follower keeps its value. The flags are set before the one
        // _autoSave() below, so a single request carries them together.
        for (Part follower : {ShowPrefix, ShowYear}) {
            if (!state.locked[follower]->peek())
                state.on[follower]->set(on);
        }
    }
    _autoSave(id);
}

void VoucherNumberSettingPage::_autoSave(qint64 id)
{
    // The guard is null once the page is being destroyed, and nothing may be saved from then on.
    if (!m_ctrl || !m_guard)
        return;
    const auto found = m_states.constFind(id);
    if (found == m_states.cend())
        return;
    const CardState& state = *found;
    if (!state.prefix || !state.startNumber || !state.on[ShowPrefix] || !state.on[ShowYear] || !state.on[ShowVoucherNumber] ||
        !state.on[ShowDocumentNumberDate])
        return;
    // The lock wins over the switch: a locked part goes back as "disable", so a save of another
    // part does not unlock it.
    const auto valueOf = [&state](Part part) {
        if (state.locked[part] && state.locked[part]->peek())
            return QStringLiteral("disable");
        return state.on[part] && state.on[part]->peek() ? QStringLiteral("on") : QStringLiteral("off");
    };
    VoucherNumberSettingController::Update values{.settingId = id,
                                                  .prefix = state.prefix->text().trimmed(),
                                                  .startNumber = startNumberOf(state.startNumber->text()),
                                                  .showPrefix = valueOf(ShowPrefix),
                                                  .showYear = valueOf(ShowYear),
                                                  .showVoucherNumber = valueOf(ShowVoucherNumber),
                                                  .showDocumentNumberDate = valueOf(ShowDocumentNumberDate),
                                                  .chequeNumber = valueOf(ChequeNumber),
                                                  .chequeDate = valueOf(ChequeDate)};
    // Compares with the loaded rule in the same form as a save, so leaving a field untouched sends
    // nothing. A stored prefix "INV" with no start number and no year equals a card showing INV, 1
    // and off. An id that is not in the list has nothing to compare with and is sent.
    for (const VoucherNumberSettingData& s : m_ctrl->voucherSettings.peek()) {
        if (s.id != id)
            continue;
        const VoucherNumberSettingController::Update stored{.settingId = id,
                                                            .prefix = s.prefix.value_or(QString()).trimmed(),
                                                            .startNumber = s.startNumber.value_or(1),
                                                            .showPrefix = storedValue(s.showPrefix),
                                                            .showYear = storedValue(s.showYear),
                                                            .showVoucherNumber = storedValue(s.showVoucherNumber),
                                                            .showDocumentNumberDate = storedValue(s.showDocumentNumberDate),
                                                            .chequeNumber = storedValue(s.chequeNumber),
                                                            .chequeDate = storedValue(s.chequeDate)};
        if (stored == values)
            return;
        break;
    }
    auto done = std::make_shared<bx::Completer<bool>>();
    // Answered saves are dropped here, so the list does not grow for as long as the page is open.
    m_saves.erase(std::remove_if(m_saves.begin(), m_saves.end(), [](const auto& s) { return s->isCompleted(); }), m_saves.end());
    // Listed before the save starts, so that leave() can find it from the first moment; the list
    // and the coroutine share the completer.
    m_saves << done;
    bx::startDetached(runSave(m_ctrl, this, std::move(values), done), QStringLiteral("voucher number setting save"));
}

void VoucherNumberSettingPage::leave()
{
    // A second press on back while the saves are awaited must not step back twice.
    if (m_leaving)
        return;
    m_leaving = true;
    // Must come before the list is collected: the field being typed in loses focus and starts its
    // save, which then counts among the open ones. With none open, the page goes back without
    // waiting.
    KeyboardDismissHelper::dismiss(this);
    QList<std::shared_ptr<bx::Completer<bool>>> open;
    for (const auto& save : std::as_const(m_saves))
        if (!save->isCompleted())
            open << save;
    bx::startDetached(leaveWhenSaved(this, std::move(open)), QStringLiteral("leave voucher number settings"));
}

// Gives focus once in the page's life, when the page is visible and has cards. The first enabled
// field in card order gets it: the prefix, or the start number if the prefix is disabled. If no
// field is enabled, m_focused stays false and a later call tries again.
void VoucherNumberSettingPage::focusFirstField()
{
    if (m_focused || !isVisible() || m_cardOrder.isEmpty())
        return;
    for (QWidget* card : std::as_const(m_cardOrder)) {
        for (BorderTextField* field : card->findChildren<BorderTextField*>()) {
            if (!field->props().isDisabled) {
                m_focused = true;
                field->requestFocus();
                return;
            }
        }
    }
}

// Null for an id that has no card on screen, such as a rule that was filtered out; the lookups
// below pass that null on.
QWidget* VoucherNumberSettingPage::cardOf(qint64 settingId) const { return m_cards.value(settingId); }

QList<QWidget*> VoucherNumberSettingPage::cards() const { return m_cardOrder; }

// Searches by the object name given in buildCard(), so the two must be changed together.
BorderTextField* VoucherNumberSettingPage::prefixField(qint64 settingId) const
{
    QWidget* card = cardOf(settingId);
    return card ? card->findChild<BorderTextField*>(QStringLiteral("prefixField")) : nullptr;
}

BorderTextField* VoucherNumberSettingPage::startNumberField(qint64 settingId) const
{
    QWidget* card = cardOf(settingId);
    return card ? card->findChild<BorderTextField*>(QStringLiteral("startNumberField")) : nullptr;
}

// Also null when the card exists but has no switch for this part, as when the server sent no value
// for it.
CustomSwitch* VoucherNumberSettingPage::switchOf(qint64 settingId, Part part) const
{
    QWidget* card = cardOf(settingId);
    return card ? card->findChild<CustomSwitch*>(QString::fromLatin1(kPartNames[part]) + QStringLiteral("Switch")) : nullptr;
}

QLabel* VoucherNumberSettingPage::previewOf(qint64 settingId) const
{
    QWidget* card = cardOf(settingId);
    return card ? card->findChild<QLabel*>(QStringLiteral("previewBadge")) : nullptr;
}
