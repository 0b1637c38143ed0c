/*
 * Builds a two-part form, mobile number first and then name with e-mail, whose widgets for each
 * step are created once and then shown or hidden. The constructor fills one column from top to
 * bottom and finishes with arrange, which finds those widgets by object name and ties their
 * visibility to the controller's flags. Typing and presses go out to the controller through
 * guarded lambdas, and requests start as detached coroutines. Results come back as changed
 * observables, which the obx blocks read to refresh texts, marks and visibility. The view
 * therefore keeps no step state of its own: the flags on the controller are the single source for
 * what is on screen.
 */
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"

#include "app/screens/register/otp_page_parts.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/otp/custom_otp_input.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "app/widget/screen/profile/ui/profile_link.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

using C = GenericOtpController;

// The object name doubles as the style sheet's id selector, which keeps the border and background
// off the labels inside the card. It must therefore be usable as a selector, without spaces.
// WA_StyledBackground lets a bare QWidget paint that box, border included.
QWidget* cardFrame(const QString& objectName, QWidget* parent)
{
    auto* card = new QWidget(parent);
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 12px; }").arg(objectName));
    return card;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(label);
    return label;
}

// Starts without text; the obx blocks of the two build methods fill it. The text can be selected
// with the mouse, so a number or address can be copied from a card.
QLabel* value(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    textStyleW600(AppColors::color(AppColors::grey900), 15).applyTo(label);
    return label;
}

// A card of captioned values with a pencil at the right; the verified badges lead with a
// green check mark. `values` get their texts from the caller.
QWidget* infoCard(const QString& objectName, bool verified, const QList<std::pair<QString, QLabel**>>& rows, std::function<void()> onEdit,
                  QWidget* parent)
{
    QWidget* card = cardFrame(objectName, parent);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    // Without the check mark the texts simply move to the left edge, since the row gets no
    // placeholder for it.
    if (verified)
        row->addWidget(new FieldIconView(FieldGlyph::CheckCircle, AppColors::color(AppColors::green), 22, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Numbers the value labels in row order, so their object names differ: the e-mail summary gets
    // "emailSummaryCardValue0" for the full name and "emailSummaryCardValue1" for the address.
    // Reordering the rows changes which name belongs to which value.
    int n = 0;
    // `out` points at a variable of the caller and is written before infoCard returns. The caller
    // can bind an obx to the label right after the call, but must not read the variable earlier.
    for (const auto& [title, out] : rows) {
        texts->addWidget(caption(title, card));
        *out = value(objectName + QStringLiteral("Value") + QString::number(n++), card);
        texts->addWidget(*out);
    }
    row->addLayout(texts, 1);
    auto* pencil = new PencilButton(card);
    pencil->setObjectName(objectName + QStringLiteral("Edit"));
    pencil->setToolTip(QStringLiteral("Change"));
    // The card is the connection's context, so the handler goes away with it. Focus is dropped
    // before onEdit because the edit changes which widgets are visible, and the field that held
    // the focus may be among those hidden.
    QObject::connect(pencil, &QAbstractButton::clicked, card, [card, onEdit = std::move(onEdit)] {
        OverlayFocusHelper::dismissKeyboardAndUnfocus(card);
        onEdit();
    });
    row->addWidget(pencil, 0, Qt::AlignVCenter);
    return card;
}

// "Cancel" and the action button, the second inside a shake frame whose key goes to `key`.
QWidget* twoButtons(const QString& objectName, const QString& actionText, std::function<void()> onCancel, std::function<void()> onAction,
                    bx::Bound<bool> busy, ShakeKey& key, QWidget* parent)
{
    // Just the action button receives `busy`. Cancel has no loading state, so it can still be
    // pressed while a request runs.
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(12);
    auto* cancel = new NormalButton({.onPressed = std::move(onCancel),
                                     .text = QStringLiteral("Cancel"),
                                     .height = 46,
                                     .color = AppColors::color(AppColors::grey100),
                                     .textColor = AppColors::color(AppColors::grey900),
                                     .padding = {0, 0, 0, 0}},
                                    row);
    cancel->setObjectName(objectName + QStringLiteral("Cancel"));
    auto* action = new NormalButton(
        {.onPressed = std::move(onAction), .text = actionText, .height = 46, .isLoading = std::move(busy), .padding = {0, 0, 0, 0}});
    action->setObjectName(objectName + QStringLiteral("Action"));
    auto* shake = new ShakeWidget(action, row);
    // Fills the caller's member after onAction has already been created. That order works because
    // the press handlers capture the view and read the member at press time; a handler that copied
    // the key when it was made would hold the value from before this line.
    key = shake;
    layout->addWidget(cancel, 1);
    layout->addWidget(shake, 1);
    return row;
}

// The centred "Wrong number? Change" line.
QWidget* wrongInputLink(const QString& objectName, const QString& prefix, std::function<void()> onChange, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* lead = new QLabel(prefix, row);
    textStyleW400(AppColors::color(AppColors::grey600), 13).applyTo(lead);
    // The link is created without a parent and becomes a child of `row` when the layout takes it.
    // The closure may therefore keep a plain pointer to `row`, which outlives the link.
    auto* link = new ProfileLink(QStringLiteral("Change"), AppColors::color(AppColors::primaryColor), [row, onChange = std::move(onChange)] {
        OverlayFocusHelper::dismissKeyboardAndUnfocus(row);
        onChange();
    });
    link->setObjectName(objectName + QStringLiteral("Change"));
    // Equal stretches on both sides keep the prefix and the link together in the middle at any
    // width.
    layout->addStretch(1);
    layout->addWidget(lead);
    layout->addWidget(link);
    layout->addStretch(1);
    return row;
}

// Adapts the verify calls, which return a bool, to the same Task<void> form as the send calls, so
// both can be started detached. The task is taken by value and so lives in this coroutine's frame
// until it has finished. The view can drop the bool because it follows the controller's
// observables instead.
QCoro::Task<void> ignoreResult(QCoro::Task<bool> task) { co_await std::move(task); }

// A count that rises with every change of one of `texts`, so an obx can follow them.
std::shared_ptr<bx::Rx<int>> revisionOf(const QList<TextEditingController*>& texts, QObject* owner)
{
    // Text controllers report changes by a Qt signal and not as observables, so this counter
    // bridges the two. It is shared because both the signal handlers and the obx hold it, and it
    // must outlive the function that made it.
    auto revision = std::make_shared<bx::Rx<int>>(0);
    // Null entries are skipped. A change raises the count by one, for example from 0 to 1 on the
    // first typed digit, and an obx that has called value() runs again. peek() reads the old count
    // without subscribing. `owner` bounds the connections, so they end with the view.
    for (TextEditingController* text : texts) {
        if (text)
            QObject::connect(text, &TextEditingController::textChanged, owner, [revision] { revision->set(revision->peek() + 1); });
    }
    return revision;
}

} // namespace

// Needs a live controller, which is used at once. The order of the calls matters: the build
// methods put widgets into the column in display order, and arrange must come last because it
// looks up their object names and copies the main button list and its frame.
GenericOtpVerificationView::GenericOtpVerificationView(GenericOtpController* controller, CountryInitializer countryInitializer, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_countries(std::move(countryInitializer))
{
    setObjectName(QStringLiteral("genericOtpVerificationView"));
    // Has to run before the build methods, since they hand the text controllers' current pointers
    // to the fields and connect to their signals.
    controller->ensureValidControllers();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    buildMobilePart(column);
    buildNameEmailPart(column);
    buildUnifiedButton(column);
    arrange();
}

GenericOtpController* GenericOtpVerificationView::controller() const { return m_controller.data(); }

// Returns the main button of the current step, or null when the frame is hidden, as it is during
// an edit or once both parts are verified. isHidden() asks about the widget's own flag, so the
// answer is also right while the view itself is not on screen yet; isVisible() would be false
// then. The labels differ, so arrange leaves at most one button unhidden.
NormalButton* GenericOtpVerificationView::mainButton() const
{
    if (!_unifiedButtonKey || _unifiedButtonKey->isHidden())
        return nullptr;
    for (NormalButton* button : m_mainButtons) {
        if (!button->isHidden())
            return button;
    }
    return nullptr;
}

// Empty when no main button applies, so callers need no null check.
QString GenericOtpVerificationView::mainButtonLabel() const { return mainButton() ? mainButton()->props().text : QString(); }

// Creates the widgets for three alternatives in one column: entering the code, entering the
// number, and the badge of a verified number. Nothing is hidden here; arrange picks the
// alternative. The object names set below are what arrange searches for, so a name must be changed
// in both places.
void GenericOtpVerificationView::buildMobilePart(QLayout* column)
{
    C* c = m_controller;
    // The callbacks and obx blocks below can run after the controller or the view has been
    // destroyed. They capture guarded pointers, which turn null then, and test them before use.
    const QPointer<C> h(c);
    const QPointer<GenericOtpVerificationView> self(this);
    const auto revision = revisionOf({c->mobileController}, this);

    QLabel* summaryText = nullptr;
    QWidget* summary = infoCard(QStringLiteral("mobileSummaryCard"), false, {{QStringLiteral("Mobile Number"), &summaryText}},
                                [h] {
                                    if (h)
                                        h->resetMobileOtpState();
                                },
                                this);
    // The card shows the text as it stands in the input, which is no observable, so the block
    // subscribes to the revision count. The discarded value() call is needed: without it typing
    // would not refresh the card.
    bx::obx(summaryText, [summaryText, h, revision] {
        revision->value();
        if (!h)
            return;
        const auto country = h->selectedCountry();
        // The chosen country wins; the verified code is the fallback while no country is selected.
        // With neither, the number stands alone without a leading space.
        const QString code = country ? country->callingCode : h->verifiedCountryCode();
        const QString number = h->mobileController ? h->mobileController->text() : QString();
        summaryText->setText(code.isEmpty() ? number : code + QLatin1Char(' ') + number);
    });
    column->addWidget(summary);

    auto* boxes = new CustomOtpInput({.controller = c->phoneOtpController,
                                      .length = GenericOtpController::kOtpLength,
                                      .onChanged =
                                          [self, h](const QString& text) {
                                              if (!self || !h)
                                                  return;
                                              // Runs on each change of the code. Fewer than four
                                              // characters clear the error mark, so correcting
                                              // "1234" to "123" removes the red. The fourth
                                              // character starts the verification at once, without
                                              // a press on a button.
                                              h->isPhoneOtpTyping.set(true);
                                              if (text.size() < GenericOtpController::kOtpLength)
                                                  h->phoneOtpError.set(false);
                                              else if (text.size() == GenericOtpController::kOtpLength)
                                                  bx::startDetached(ignoreResult(h->verifyMobileOtp(self, self->_mobileVerifyKey)),
                                                                    QStringLiteral("verify mobile code"));
                                          },
                                      .onSubmitted =
                                          [h](const QString&) {
                                              if (h)
                                                  h->isPhoneOtpTyping.set(true);
                                          }},
                                     this);
    boxes->setObjectName(QStringLiteral("mobileOtpInput"));
    // Kept apart from the onChanged handler because the error can also be set from outside the
    // boxes, when the controller changes phoneOtpError.
    bx::obx(boxes, [boxes, h] {
        if (h)
            boxes->setError(h->phoneOtpError());
    });
    column->addWidget(boxes);
    // The cast relies on the constructor passing its QVBoxLayout as `column`; a layout of another
    // kind would make it invalid. The alignment keeps the boxes at their own width instead of
    // stretching them across the column.
    static_cast<QVBoxLayout*>(column)->setAlignment(boxes, Qt::AlignHCenter);

    // The press is dropped while a request runs. peek() is used because this is an event handler
    // and has nothing to subscribe. No shake key is passed, as this line has no shake frame.
    QWidget* resend = OtpPageParts::resendLine({c, c->canResendPhoneOtp}, {c, c->phoneResendTimer},
                                               [self, h] {
                                                   if (self && h && !h->isLoading.peek())
                                                       bx::startDetached(h->sendMobileOtp(self, true), QStringLiteral("resend mobile code"));
                                               },
                                               this);
    resend->setObjectName(QStringLiteral("mobileResendRow"));
    column->addWidget(resend);

    // Does the same as the summary card's pencil: both call resetMobileOtpState, so a change to
    // leaving the code step belongs there and not in one of the two handlers.
    column->addWidget(wrongInputLink(QStringLiteral("mobileWrongLink"), QStringLiteral("Wrong number? "),
                                     [h] {
                                         if (h)
                                             h->resetMobileOtpState();
                                     },
                                     this));

    // Shown while a number is being edited and its code is awaited; in the first run the main
    // button does this work. The action calls the same verification as the fourth typed character,
    // with the same shake key.
    column->addWidget(twoButtons(
        QStringLiteral("mobileCancelVerifyRow"), QStringLiteral("Verify OTP"),
        [h] {
            if (h)
                h->cancelEditMobile();
        },
        [self, h] {
            if (self && h)
                bx::startDetached(ignoreResult(h->verifyMobileOtp(self, self->_mobileVerifyKey)), QStringLiteral("verify mobile code"));
        },
        {c, c->isLoading}, _mobileVerifyKey, this));

    // The field receives the address of the controller's selectedCountry and not a copy, so the
    // field, the summary card and the length limit below work from one value.
    auto* field = new BorderMobileTextField({.controller = c->mobileController,
                                             .label = QStringLiteral("Mobile Number"),
                                             .hint = QStringLiteral("Enter mobile number"),
                                             .selectedCountry = &c->selectedCountry,
                                             .onChanged =
                                                 [h](const QString& text) {
                                                     if (h)
                                                         h->onMobileTyped(text);
                                                 },
                                             .onCountryTap = BorderMobileTextField::pickCountryWith(m_countries),
                                             .inputAction = TextInputAction::Next},
                                            this);
    field->setObjectName(QStringLiteral("mobileField"));
    bx::obx(field, [field, h] {
        if (!h)
            return;
        // The observables are read into locals before updateProps, so this block subscribes to
        // them itself, however the lambda is run. The limit follows the selected country: choosing
        // another one refreshes maxLength without any typing.
        const int most = MobileValidator::getMaxLength(h->selectedCountry());
        const bool error = h->mobileError();
        const bool good = h->mobileSuccess();
        field->updateProps([&](BorderMobileTextField::Props& p) {
            p.maxLength = most;
            p.isError = error;
            p.isValid = good;
        });
    });
    column->addWidget(field);

    // "Update" does not store the number; it requests a code for it, and the change goes on
    // through the code step. Cancel calls cancelEditMobile, exactly as in the verify row, so an
    // edit can be dropped at either step.
    column->addWidget(twoButtons(
        QStringLiteral("mobileCancelUpdateRow"), QStringLiteral("Update"),
        [h] {
            if (h)
                h->cancelEditMobile();
        },
        [self, h] {
            if (self && h)
                bx::startDetached(h->sendMobileOtp(self, false, self->_mobileUpdateKey), QStringLiteral("send mobile code"));
        },
        {c, c->isLoading}, _mobileUpdateKey, this));

    QLabel* badgeText = nullptr;
    // This pencil calls editMobileNumber, which starts from a verified number, while the summary
    // card's pencil goes back from a pending code with resetMobileOtpState.
    QWidget* badge = infoCard(QStringLiteral("mobileVerifiedBadge"), true, {{QStringLiteral("Mobile Number"), &badgeText}},
                              [h] {
                                  if (h)
                                      h->editMobileNumber();
                              },
                              this);
    // Reads the verified values and not the input field, so text typed during an edit does not
    // show up in the badge. The space is added just when there is a country code.
    bx::obx(badgeText, [badgeText, h] {
        if (!h)
            return;
        const QString code = h->verifiedCountryCode();
        badgeText->setText(code.isEmpty() ? h->verifiedMobile() : code + QLatin1Char(' ') + h->verifiedMobile());
    });
    column->addWidget(badge);
}

// The counterpart of buildMobilePart, with the same three alternatives and the same naming rule
// for arrange. Name and e-mail share one code: they are entered, summarised, edited and shown as
// verified together.
void GenericOtpVerificationView::buildNameEmailPart(QLayout* column)
{
    C* c = m_controller;
    const QPointer<C> h(c);
    const QPointer<GenericOtpVerificationView> self(this);
    // One count follows both inputs, so a change in either refreshes the summary card as a whole.
    const auto revision = revisionOf({c->nameController, c->emailController}, this);

    QLabel* summaryName = nullptr;
    QLabel* summaryEmail = nullptr;
    QWidget* summary = infoCard(QStringLiteral("emailSummaryCard"), false,
                                {{QStringLiteral("Full Name"), &summaryName}, {QStringLiteral("Email"), &summaryEmail}},
                                [h] {
                                    if (h)
                                        h->resetEmailOtpState();
                                },
                                this);
    // Bound to the card because it fills two labels. The name is shown trimmed, so stray spaces at
    // its ends do not appear, while the address is shown as typed.
    bx::obx(summary, [summaryName, summaryEmail, h, revision] {
        revision->value();
        if (!h)
            return;
        summaryName->setText(h->nameController ? h->nameController->text().trimmed() : QString());
        summaryEmail->setText(h->emailController ? h->emailController->text() : QString());
    });
    column->addWidget(summary);

    auto* boxes = new CustomOtpInput({.controller = c->emailOtpController,
                                      .length = GenericOtpController::kOtpLength,
                                      .onChanged =
                                          [self, h](const QString& text) {
                                              if (!self || !h)
                                                  return;
                                              // Works like the mobile boxes: "12" clears the error
                                              // mark, and "1234" starts verifyEmailOtp straight
                                              // away. The shake key is read through the view,
                                              // because twoButtons fills it further down.
                                              h->isEmailOtpTyping.set(true);
                                              if (text.size() < GenericOtpController::kOtpLength)
                                                  h->emailOtpError.set(false);
                                              else if (text.size() == GenericOtpController::kOtpLength)
                                                  bx::startDetached(ignoreResult(h->verifyEmailOtp(self, self->_emailVerifyKey)),
                                                                    QStringLiteral("verify email code"));
                                          },
                                      .onSubmitted =
                                          [h](const QString&) {
                                              if (h)
                                                  h->isEmailOtpTyping.set(true);
                                          }},
                                     this);
    boxes->setObjectName(QStringLiteral("emailOtpInput"));
    bx::obx(boxes, [boxes, h] {
        if (h)
            boxes->setError(h->emailOtpError());
    });
    column->addWidget(boxes);
    static_cast<QVBoxLayout*>(column)->setAlignment(boxes, Qt::AlignHCenter);

    // Uses the e-mail pair of countdown values, so waiting for another mobile code does not hold
    // this line back, and the reverse.
    QWidget* resend = OtpPageParts::resendLine({c, c->canResendEmailOtp}, {c, c->emailResendTimer},
                                               [self, h] {
                                                   if (self && h && !h->isLoading.peek())
                                                       bx::startDetached(h->sendEmailOtp(self, true), QStringLiteral("resend email code"));
                                               },
                                               this);
    resend->setObjectName(QStringLiteral("emailResendRow"));
    column->addWidget(resend);

    column->addWidget(wrongInputLink(QStringLiteral("emailWrongLink"), QStringLiteral("Wrong email? "),
                                     [h] {
                                         if (h)
                                             h->resetEmailOtpState();
                                     },
                                     this));

    // Shown during an edit of name and e-mail once a code is awaited. Cancel leaves the edit
    // altogether, unlike the "Change" link above, which calls resetEmailOtpState.
    column->addWidget(twoButtons(
        QStringLiteral("emailCancelVerifyRow"), QStringLiteral("Verify OTP"),
        [h] {
            if (h)
                h->cancelEditEmail();
        },
        [self, h] {
            if (self && h)
                bx::startDetached(ignoreResult(h->verifyEmailOtp(self, self->_emailVerifyKey)), QStringLiteral("verify email code"));
        },
        {c, c->isLoading}, _emailVerifyKey, this));

    auto* name = new BorderTextField({.controller = c->nameController,
                                      .label = QStringLiteral("Full Name"),
                                      .hint = QStringLiteral("Enter your name"),
                                      .formatters = {CapitalizingTextInputFormatter{}},
                                      .keyboardType = TextInputType::Name,
                                      .onChanged =
                                          [h](const QString& text) {
                                              if (h)
                                                  h->onNameTyped(text);
                                          },
                                      .inputAction = TextInputAction::Next},
                                     this);
    name->setObjectName(QStringLiteral("nameField"));
    // Name and e-mail have separate marks and separate obx blocks, so a wrong address does not
    // colour the name field.
    bx::obx(name, [name, h] {
        if (!h)
            return;
        const bool error = h->nameError();
        const bool good = h->nameSuccess();
        name->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = good;
        });
    });
    column->addWidget(name);

    auto* email = new BorderTextField({.controller = c->emailController,
                                       .label = QStringLiteral("Email Address"),
                                       .hint = QStringLiteral("Enter your email"),
                                       .keyboardType = TextInputType::Email,
                                       .onChanged =
                                           [h](const QString& text) {
                                               if (h)
                                                   h->onEmailTyped(text);
                                           },
                                       .maxLines = 1,
                                       .inputAction = TextInputAction::Done,
                                       .autofillHints = {QStringLiteral("email")}},
                                      this);
    email->setObjectName(QStringLiteral("emailField"));
    bx::obx(email, [email, h] {
        if (!h)
            return;
        const bool error = h->emailError();
        const bool good = h->emailSuccess();
        email->updateProps([&](BorderTextField::Props& p) {
            p.isError = error;
            p.isValid = good;
        });
    });
    column->addWidget(email);

    // Sends a code for the edited name and address; like the mobile "Update", it saves nothing by
    // itself.
    column->addWidget(twoButtons(
        QStringLiteral("emailCancelUpdateRow"), QStringLiteral("Update"),
        [h] {
            if (h)
                h->cancelEditEmail();
        },
        [self, h] {
            if (self && h)
                bx::startDetached(h->sendEmailOtp(self, false, self->_emailUpdateKey), QStringLiteral("send email code"));
        },
        {c, c->isLoading}, _emailUpdateKey, this));

    QLabel* badgeName = nullptr;
    QLabel* badgeEmail = nullptr;
    QWidget* badge = infoCard(QStringLiteral("emailVerifiedBadge"), true,
                              {{QStringLiteral("Full Name"), &badgeName}, {QStringLiteral("Email"), &badgeEmail}},
                              [h] {
                                  if (h)
                                      h->editEmail();
                              },
                              this);
    // Shows verifiedName and verifiedEmail, which stay apart from the inputs, so an edit in
    // progress leaves these texts alone.
    bx::obx(badge, [badgeName, badgeEmail, h] {
        if (!h)
            return;
        badgeName->setText(h->verifiedName());
        badgeEmail->setText(h->verifiedEmail());
    });
    column->addWidget(badge);
}

// Creates the four main buttons for the first run through the steps. They share one handler, since
// pressUnified works out the step from the controller's flags and not from the button pressed.
void GenericOtpVerificationView::buildUnifiedButton(QLayout* column)
{
    C* c = m_controller;
    const QPointer<GenericOtpVerificationView> self(this);
    // One button per step; the step's own shows.
    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("otpMainButtons"));
    auto* stack = new QVBoxLayout(buttons);
    stack->setContentsMargins(0, 0, 0, 0);
    // arrange compares these texts with the label it chooses, letter for letter. A text changed
    // here alone would match nothing, and that step would be left without a main button.
    for (const char* label : {"Send Mobile OTP", "Verify Mobile OTP", "Send Email OTP", "Verify Email OTP"}) {
        auto* button = new NormalButton({.onPressed =
                                             [self] {
                                                 if (self)
                                                     self->pressUnified();
                                             },
                                         .text = QString::fromLatin1(label),
                                         .height = 50,
                                         .isLoading = {c, c->isLoading}},
                                        buttons);
        // The four buttons carry the same object name, so a search by name cannot tell them apart;
        // m_mainButtons and the button text do that.
        button->setObjectName(QStringLiteral("otpMainButton"));
        stack->addWidget(button);
        m_mainButtons << button;
    }
    // One frame surrounds all four, so the same shake key serves whichever step is current.
    auto* shake = new ShakeWidget(buttons, this);
    _unifiedButtonKey = shake;
    column->addWidget(shake);
}

// Chooses the request for the current step. The code sections are tested before isMobileVerified
// on purpose: while an e-mail code is awaited the mobile number is already verified, and testing
// that first would send another code instead of checking the typed one. Keep the order equal to
// the label choice in arrange, or a button would do something other than it says.
void GenericOtpVerificationView::pressUnified()
{
    C* c = m_controller;
    // Ends quietly without a controller or while a request runs, before the focus is touched.
    if (!c || c->isLoading.peek())
        return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    if (c->showMobileOtpSection.peek())
        bx::startDetached(ignoreResult(c->verifyMobileOtp(this, _unifiedButtonKey)), QStringLiteral("verify mobile code"));
    else if (c->showEmailOtpSection.peek())
        bx::startDetached(ignoreResult(c->verifyEmailOtp(this, _unifiedButtonKey)), QStringLiteral("verify email code"));
    else if (c->isMobileVerified.peek())
        bx::startDetached(c->sendEmailOtp(this, false, _unifiedButtonKey), QStringLiteral("send email code"));
    else
        bx::startDetached(c->sendMobileOtp(this, false, _unifiedButtonKey), QStringLiteral("send mobile code"));
}

// Looks the widgets up once and then lets a single block decide the visibility of the whole form.
// Hidden widgets take no room in the box layout, so the column closes up around those shown.
void GenericOtpVerificationView::arrange()
{
    const QPointer<C> h(m_controller);
    // Searches direct children, which the column's widgets are. The results are used below without
    // a null check, so each name here must match an object name set by a build method.
    const auto find = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly); };
    QWidget* mobileSummary = find("mobileSummaryCard");
    QWidget* mobileBoxes = find("mobileOtpInput");
    QWidget* mobileResend = find("mobileResendRow");
    QWidget* mobileWrong = find("mobileWrongLink");
    QWidget* mobileVerifyRow = find("mobileCancelVerifyRow");
    QWidget* mobileField = find("mobileField");
    QWidget* mobileUpdateRow = find("mobileCancelUpdateRow");
    QWidget* mobileBadge = find("mobileVerifiedBadge");
    QWidget* emailSummary = find("emailSummaryCard");
    QWidget* emailBoxes = find("emailOtpInput");
    QWidget* emailResend = find("emailResendRow");
    QWidget* emailWrong = find("emailWrongLink");
    QWidget* emailVerifyRow = find("emailCancelVerifyRow");
    QWidget* nameField = find("nameField");
    QWidget* emailField = find("emailField");
    QWidget* emailUpdateRow = find("emailCancelUpdateRow");
    QWidget* emailBadge = find("emailVerifiedBadge");
    QPointer<ShakeWidget> mainFrame = _unifiedButtonKey;
    const QList<NormalButton*> mains = m_mainButtons;
    // Runs again when a flag it has read changes. With the controller's initial flags it leaves
    // the mobile field and the "Send Mobile OTP" button; once showMobileOtpSection is true, the
    // summary, boxes, resend line and link replace the field, and the button becomes "Verify
    // Mobile OTP".
    bx::obx(this, [=] {
        if (!h)
            return;
        // The part is open in the first run or during an edit. The code and number widgets exclude
        // each other inside it through mobileCode, and the Cancel rows additionally require an
        // edit.
        const bool mobileOpen = h->showMobileSection() || h->isEditingMobile();
        const bool mobileCode = mobileOpen && h->showMobileOtpSection();
        const bool editingMobile = h->isEditingMobile();
        for (QWidget* w : {mobileSummary, mobileBoxes, mobileResend, mobileWrong})
            w->setVisible(mobileCode);
        mobileVerifyRow->setVisible(mobileCode && editingMobile);
        mobileField->setVisible(mobileOpen && !mobileCode);
        mobileUpdateRow->setVisible(mobileOpen && !mobileCode && editingMobile);
        // The badge needs a closed part and a number to show, so a verified flag with an empty
        // number does not produce a blank card.
        mobileBadge->setVisible(!mobileOpen && h->isMobileVerified() && !h->verifiedMobile().isEmpty());

        // Worked out apart from the mobile part, so the mobile badge can stand above the open name
        // and e-mail fields.
        const bool emailOpen = h->showNameEmailSection() || h->isEditingEmail();
        const bool emailCode = emailOpen && h->showEmailOtpSection();
        const bool editingEmail = h->isEditingEmail();
        for (QWidget* w : {emailSummary, emailBoxes, emailResend, emailWrong})
            w->setVisible(emailCode);
        emailVerifyRow->setVisible(emailCode && editingEmail);
        nameField->setVisible(emailOpen && !emailCode);
        emailField->setVisible(emailOpen && !emailCode);
        emailUpdateRow->setVisible(emailOpen && !emailCode && editingEmail);
        emailBadge->setVisible(!emailOpen && h->isEmailVerified() && !h->verifiedName().isEmpty() && !h->verifiedEmail().isEmpty());

        const bool bothVerified = h->isMobileVerified() && h->isEmailVerified();
        // The main button steps aside during an edit, when the Cancel rows bring their own action,
        // and when both parts are verified and no step is left.
        const bool showMain = !bothVerified && !editingMobile && !editingEmail;
        QString label;
        // Same order of tests as in pressUnified, so the text names the request that a press will
        // start.
        if (h->showMobileOtpSection())
            label = QStringLiteral("Verify Mobile OTP");
        else if (h->showEmailOtpSection())
            label = QStringLiteral("Verify Email OTP");
        else if (h->isMobileVerified())
            label = QStringLiteral("Send Email OTP");
        else
            label = QStringLiteral("Send Mobile OTP");
        if (mainFrame)
            mainFrame->setVisible(showMain);
        // Leaves the one button whose text equals the label: for "Send Email OTP" the third is
        // shown and the other three are hidden. This runs even when the frame is hidden, so the
        // right button is ready when the frame returns.
        for (NormalButton* button : mains)
            button->setVisible(button->props().text == label);
    });
}
