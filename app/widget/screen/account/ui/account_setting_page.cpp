/*
 * Shows the accounting settings as two cards, each with one row and its switch, and saves a change
 * as soon as it is made. The AccountSettingController holds the values: the constructor binds the
 * switches and the spinner to it with bx::obx, then starts a fetch. A press on a row goes through
 * handleToggleTap and a moved switch through onSwitchChanged; both end in apply, which writes the
 * new value to the controller first and then starts saveSwitch. If that save fails, saveSwitch
 * writes the earlier values back, and the bindings move the switch again. The callbacks and the
 * coroutine hold QPointers, because they can outlive the page or the controller.
 */
#include "app/widget/screen/account/ui/account_setting_page.h"

#include "app/web/route_screens.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_switch.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/screen/account/controllers/account_setting_controller.h"
#include "app/utils/navigation/app_navigation.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace {

// One text for the pageTitle property, the app bar, the frame's title and the last breadcrumb, so
// they cannot drift apart.
const QString kTitle = QStringLiteral("Account Setting");
// Both a registration key and the page's object name. It must stay above kRegistered, which reads
// it during static initialisation: within one source file, such objects are initialised from top
// to bottom.
const QString kPageName = QStringLiteral("const AccountSettingPage()");

// The desktop menus push it under its page name, the garage owner's More menu under its route.
const bool kRegistered = AppPages::registerScreen(kPageName, [](const QVariantMap&) { return new AccountSettingPage; }) &&
                         AppPages::registerScreen(QStringLiteral("/accountSetting"), [](const QVariantMap&) { return new AccountSettingPage; });

// Writes the colour as #AARRGGBB, a form Qt style sheets accept, so transparency survives: opaque
// black becomes #ff000000.
QString hex(QRgb rgb) { return AppColors::color(rgb).name(QColor::HexArgb); }

// A settings row: the whole of it answers a press.
class SettingRow : public QFrame {
public:
    // The callback is moved in and kept for the row's lifetime. It must not rely on the page still
    // existing, which is why buildRow passes one that checks a QPointer.
    explicit SettingRow(std::function<void()> onTap) : m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Acts on release, not on press, and only if the pointer is still inside the row, so
        // dragging off before letting go cancels the tap. The last test matters because calling an
        // empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// Saves one change; on a refusal the values the page changed go back to what they were.
QCoro::Task<void> saveSwitch(QPointer<AccountSettingController> c, QPointer<QWidget> page, nlohmann::ordered_json body,
                             AccountSettingPage::Row row, int beforeGst, int beforeSubGst, bool beforeCheque)
{
    // The parameters are taken by value, so the body and the earlier values live in the
    // coroutine's own frame and stay valid after apply has returned.
    if (!c)
        co_return;
    // page.data() gives null once the page is gone; the body is moved because it is not needed
    // again here.
    const bool saved = co_await c->updateAccountSettings(page.data(), std::move(body));
    // The controller may have been destroyed during the wait, so it is tested again before
    // anything is written to it.
    if (saved || !c)
        co_return;
    // Only the values this change touched are restored. GST needs both numbers, since they may
    // have differed: from is_gst 1 and is_sub_gst 0, switching off sets both to 0, and a refusal
    // must bring back 1 and 0, not 1 and 1.
    if (row == AccountSettingPage::Row::Gst) {
        c->isGst.set(beforeGst);
        c->isSubGst.set(beforeSubGst);
    } else {
        c->checkDdNumber.set(beforeCheque);
    }
}

} // namespace

// The page keeps only a QPointer to the controller but owns the scroll controller, which it lends
// to the scroll wrapper as a plain pointer.
AccountSettingPage::AccountSettingPage(QWidget* parent)
    : QWidget(parent), m_c(bx::screenController<AccountSettingController>()), _scrollController(std::make_unique<ScrollController>())
{
    (void)kRegistered;
    setObjectName(kPageName);
    setProperty("pageTitle", kTitle);
    const QPointer<AccountSettingPage> self(this);
    const QPointer<AccountSettingController> c = m_c;

    // The spinner and the cards share this one layout. The binding on body further down shows
    // exactly one of them at a time, so whichever is visible gets the whole space.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("accountSettingBody"));
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);

    auto* spinnerHolder = new QWidget;
    spinnerHolder->setObjectName(QStringLiteral("accountSettingSpinner"));
    auto* spinnerColumn = new QVBoxLayout(spinnerHolder);
    spinnerColumn->addStretch(1);
    spinnerColumn->addWidget(new ScrollToLoadSpinner({.showText = false, .size = 32}), 0, Qt::AlignHCenter);
    spinnerColumn->addStretch(1);
    m_spinner = spinnerHolder;
    stack->addWidget(spinnerHolder);

    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("accountSettingCards"));
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(20);

    // Only reports the move; the value itself is stored by apply. buildRow below needs the
    // finished switch, so both switches are created before their rows.
    m_gstSwitch = new CustomSwitch({.onChanged = [self](bool on) {
        if (self)
            self->onSwitchChanged(Row::Gst, on);
    }});
    m_gstSwitch->setObjectName(QStringLiteral("gstSwitch"));
    m_chequeSwitch = new CustomSwitch({.onChanged = [self](bool on) {
        if (self)
            self->onSwitchChanged(Row::ChequeNumber, on);
    }});
    m_chequeSwitch->setObjectName(QStringLiteral("chequeNumberSwitch"));
    m_gstRow = buildRow(Row::Gst, QStringLiteral("Enable GST"), QStringLiteral("Enable GST for your accounting entries"), m_gstSwitch);
    m_gstRow->setObjectName(QStringLiteral("gstRow"));
    m_chequeRow = buildRow(Row::ChequeNumber, QStringLiteral("Show Cheque Number"), QStringLiteral("Display Cheque fields in Cash/Bank entry"),
                           m_chequeSwitch);
    m_chequeRow->setObjectName(QStringLiteral("chequeNumberRow"));
    column->addWidget(buildCard(QStringLiteral("receipt_long"), QStringLiteral("Taxation Preferences"),
                                QStringLiteral("Select your preferred taxation method and options."), m_gstRow));
    column->addWidget(buildCard(QStringLiteral("settings"), QStringLiteral("Transaction Settings"),
                                QStringLiteral("Configure visibility of fields in your accounting entries."), m_chequeRow));
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("accountSettingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(cards);
    // Neither the viewport nor the cards fill their background, so the frame's own background
    // colour shows between the cards.
    scroll->viewport()->setAutoFillBackground(false);
    cards->setAutoFillBackground(false);
    auto* smooth = new SmoothScrollWrapper({.child = scroll, .scrollController = _scrollController.get()});
    m_content = smooth;
    stack->addWidget(smooth);

    QWidget* appBar = customAppBar(this, kTitle, {.onBackPressed = [self] {
                                                      if (self)
                                                          self->close();
                                                  }});
    m_frame = new WebFormLayout({.child = body,
                                 .maxWidth = 800,
                                 .appBar = appBar,
                                 .backgroundColor = AppColors::color(AppColors::white),
                                 .title = kTitle,
                                 .breadcrumbs = QStringList{QStringLiteral("Settings"), kTitle},
                                 .onBack = [self] {
                                     if (self)
                                         self->close();
                                 }},
                                this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    // The switches show the settings; the spinner stands in for the cards while they load.
    bx::obx(m_gstSwitch, [c, sw = m_gstSwitch] {
        // isGst is a number, and only 1 counts as on: 0 shows as off, and so would 2.
        // handleToggleTap uses the same test, so a tap always flips what the switch shows.
        if (c)
            sw->setValue(c->isGst() == 1);
    });
    bx::obx(m_chequeSwitch, [c, sw = m_chequeSwitch] {
        if (c)
            sw->setValue(c->checkDdNumber());
    });
    bx::obx(body, [self, c] {
        if (!self || !c)
            return;
        // Read before the untracked scope starts, so isLoading is what makes this binding run
        // again. Nothing done below it, such as showing widgets or moving focus, adds a further
        // dependency.
        const bool loading = c->isLoading();
        const bx::detail::RxTrackingScope untracked(nullptr);
        self->m_spinner->setVisible(loading);
        self->m_content->setVisible(!loading);
        // The GST row takes focus once in the page's life, and only when it can: the cards must be
        // showing and the page visible. If loading ends before the page is shown, this is skipped
        // and showEvent does it instead.
        if (!loading && !self->m_focused && self->isVisible()) {
            self->m_focused = true;
            self->m_gstRow->setFocus(Qt::OtherFocusReason);
        }
    });

    // Always the server's values, even when they were loaded before.
    if (c)
        bx::startDetached(c->fetchAccountSettingList(true), QStringLiteral("account settings"));
}

// Defined here, not in the header, because the header only forward-declares ScrollController and
// std::unique_ptr needs the complete type to delete it.
AccountSettingPage::~AccountSettingPage() = default;

// Covers the case where the settings finished loading before the page became visible. If they are
// still loading, nothing happens here and the isLoading binding gives the focus later; m_focused
// keeps the two from both doing it, and keeps a second show from moving the user's focus.
void AccountSettingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_focused && m_c && !m_c->isLoading.peek()) {
        m_focused = true;
        m_gstRow->setFocus(Qt::OtherFocusReason);
    }
}

// Stacks an icon with heading and caption, a divider and the given row. Adding the row to the
// layout hands its ownership to the card.
QWidget* AccountSettingPage::buildCard(const QString& icon, const QString& title, const QString& text, QWidget* row)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("settingCard"));
    // The selector names this one frame. A bare QFrame rule would also put the border and rounding
    // on the frames inside the card, including the labels, since QLabel is a QFrame.
    card->setStyleSheet(QStringLiteral("QFrame#settingCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                            .arg(hex(AppColors::white), hex(AppColors::webPanelBorder)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* glyph = new QLabel;
    glyph->setObjectName(QStringLiteral("settingCardIcon"));
    glyph->setFixedSize(40, 40);
    glyph->setAlignment(Qt::AlignCenter);
    // An icon name without a code point leaves the label empty, but the fixed 40 by 40 tile still
    // keeps the heading in line.
    if (const std::optional<QChar> point = MaterialIcons::codepoint(icon)) {
        glyph->setText(QString(*point));
        glyph->setFont(MaterialIcons::font(22));
    }
    glyph->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 10px;").arg(hex(AppColors::primaryColor), hex(AppColors::blue50)));
    head->addWidget(glyph, 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("settingCardTitle"));
    heading->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700; background: transparent; border: none;").arg(hex(AppColors::webTitleText)));
    auto* caption = new QLabel(text);
    caption->setObjectName(QStringLiteral("settingCardText"));
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; background: transparent; border: none;").arg(hex(AppColors::webMutedText)));
    words->addWidget(heading);
    words->addWidget(caption);
    // The stretch of 1 gives the words all the width the icon leaves, which is what lets the
    // caption wrap.
    head->addLayout(words, 1);
    column->addLayout(head);

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(hex(AppColors::webPanelBorder)));
    column->addWidget(divider);
    column->addWidget(row);
    return card;
}

// Builds the pressable frame and wraps it for keyboard use. The mouse callback and onActivate both
// call handleToggleTap, so a click and a key press behave the same; the switch reports separately
// through onSwitchChanged.
KeyboardFocusHelper* AccountSettingPage::buildRow(Row row, const QString& title, const QString& text, CustomSwitch* toggle)
{
    const QPointer<AccountSettingPage> self(this);
    auto* frame = new SettingRow([self, row] {
        if (self)
            self->handleToggleTap(row);
    });
    frame->setObjectName(QStringLiteral("settingRowFrame"));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(12, 10, 12, 10);
    line->setSpacing(12);
    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("settingRowTitle"));
    heading->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 600; background: transparent; border: none;").arg(hex(AppColors::webTitleText)));
    auto* caption = new QLabel(text);
    caption->setObjectName(QStringLiteral("settingRowText"));
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; background: transparent; border: none;").arg(hex(AppColors::webMutedText)));
    words->addWidget(heading);
    words->addWidget(caption);
    line->addLayout(words, 1);
    line->addWidget(toggle, 0, Qt::AlignVCenter);

    return new KeyboardFocusHelper(frame, {.onActivate = [self, row] {
                                               if (self)
                                                   self->handleToggleTap(row);
                                           },
                                           .builder = [](QWidget* child, bool focused) {
                                               // Both states draw a border 2px wide, transparent
                                               // when unfocused, so the row's content does not
                                               // shift when focus comes or goes.
                                               const QString border = focused ? QStringLiteral("2px solid %1").arg(hex(AppColors::primaryColor))
                                                                              : QStringLiteral("2px solid transparent");
                                               child->setStyleSheet(QStringLiteral("QFrame#settingRowFrame { border: %1; border-radius: 10px; background: transparent; }").arg(border));
                                               if (focused) {
                                                   // A fresh effect is made each time because the
                                                   // widget owns its effect: setGraphicsEffect deletes
                                                   // the one before it, and passing null deletes the
                                                   // current one. Keeping a pointer to reuse would
                                                   // leave it dangling.
                                                   auto* glow = new QGraphicsDropShadowEffect(child);
                                                   QColor soft = AppColors::color(AppColors::primaryColor);
                                                   soft.setAlphaF(0.25);
                                                   glow->setColor(soft);
                                                   glow->setBlurRadius(12);
                                                   // With no offset the shadow spreads evenly on all
                                                   // sides and reads as a glow.
                                                   glow->setOffset(0, 0);
                                                   child->setGraphicsEffect(glow);
                                               } else {
                                                   child->setGraphicsEffect(nullptr);
                                               }
                                           }});
}

// Works out the new state from the controller's value, not from the switch: isGst 1 asks for off,
// 0 asks for on. peek reads without subscribing, as this is a one-off action and not a binding.
void AccountSettingPage::handleToggleTap(Row row)
{
    if (!m_c || m_c->isUpdating.peek())
        return;
    if (row == Row::Gst)
        apply(row, m_c->isGst.peek() != 1);
    else
        apply(row, !m_c->checkDdNumber.peek());
}

void AccountSettingPage::onSwitchChanged(Row row, bool on)
{
    // One save at a time: the switch stays where the settings say.
    if (!m_c || m_c->isUpdating.peek())
        return;
    // Unlike a row tap, the target state comes from the switch itself, so nothing is inverted
    // here.
    apply(row, on);
}

// Expects a live controller and no save in progress; both callers check this first, and c is used
// below without a test.
void AccountSettingPage::apply(Row row, bool on)
{
    AccountSettingController* c = m_c;
    // Must be read before the set calls below, as these are the values saveSwitch restores after a
    // refusal.
    const int beforeGst = c->isGst.peek(), beforeSubGst = c->isSubGst.peek();
    const bool beforeCheque = c->checkDdNumber.peek();
    // The request carries 0 or 1 for both settings, although the cheque setting is a bool in the
    // controller. Turning GST on sends is_gst 1 and is_sub_gst 1; hiding the cheque fields sends
    // check_dd_number 0.
    const int value = on ? 1 : 0;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (row == Row::Gst) {
        // Turning GST on here turns the sub-switch on too, and off turns both off.
        c->isGst.set(value);
        c->isSubGst.set(value);
        body["is_gst"] = value;
        body["is_sub_gst"] = value;
    } else {
        c->checkDdNumber.set(on);
        body["check_dd_number"] = value;
    }
    // The controller already holds the new value, so the switch does not wait for the reply. The
    // detached save keeps running if the page is closed meanwhile.
    bx::startDetached(saveSwitch(c, this, std::move(body), row, beforeGst, beforeSubGst, beforeCheque), QStringLiteral("account setting save"));
}

// Hides QWidget::close, which is not virtual: the back callbacks call this one, which leaves
// through the app's navigation instead of merely closing the widget.
void AccountSettingPage::close()
{
    bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("leave account settings"));
}
