// The verification cards of the profile page: the mobile number and the e-mail address, each
// either its verified line with a pencil or its field with the code boxes, the resend line
// and, while a verified value is being replaced, "Cancel" and "Update".

#include "app/screens/register/login/controller/email_controller.h"
#include "app/screens/register/otp_page_parts.h"
#include "app/core/country/country_code_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/otp/custom_otp_input.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/profile/ui/profile.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Returns a white rounded card without a parent; the layout it is added to takes it over. The
// style sheet selects by object name, so the border and radius apply to the card alone and do not
// spread to the labels and buttons inside it. The name therefore has to be usable as a style sheet
// id.
QWidget* cardFrame(const QString& objectName)
{
    auto* card = new QWidget;
    card->setObjectName(objectName);
    // Has the style sheet's background and border drawn for a plain QWidget, which paints nothing
    // of its own.
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #E5E7EB; border-radius: 12px; }").arg(objectName));
    return card;
}

// "Cancel" and "Update" of a change.
QWidget* changeButtons(const QString& prefix, std::function<void()> onCancel, std::function<void()> onUpdate, bx::Bound<bool> busy)
{
    // Only Update receives `busy`, so the loading state shows on the button that starts the
    // request while Cancel looks the same throughout.
    auto* row = new QWidget;
    row->setObjectName(prefix + QStringLiteral("ChangeButtons"));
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
    cancel->setObjectName(prefix + QStringLiteral("CancelButton"));
    auto* update = new NormalButton(
        {.onPressed = std::move(onUpdate), .text = QStringLiteral("Update"), .height = 46, .isLoading = std::move(busy), .padding = {0, 0, 0, 0}}, row);
    update->setObjectName(prefix + QStringLiteral("UpdateButton"));
    // Equal stretch factors give both buttons half of the row, whatever the length of their texts.
    layout->addWidget(cancel, 1);
    layout->addWidget(update, 1);
    return row;
}

// The code boxes of a channel and its resend line. The fourth character runs `onFourth` by
// itself; the resend link runs `onResend`.
QWidget* codeBlock(const QString& prefix, TextEditingController* code, bx::Bound<bool> canResend, bx::Bound<int> seconds,
                   std::function<void()> onFourth, std::function<void()> onResend)
{
    auto* block = new QWidget;
    block->setObjectName(prefix + QStringLiteral("OtpBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    // onChanged passes the whole text, so "123" does nothing and "1234" runs onFourth. Deleting
    // the last character and typing another runs it again, which lets a mistyped code be tried
    // anew without a button. The 4 in the comparison has to stay equal to `.length`.
    auto* boxes = new CustomOtpInput({.controller = code,
                                      .length = 4,
                                      .onChanged =
                                          [onFourth = std::move(onFourth)](const QString& text) {
                                              if (text.size() == 4)
                                                  onFourth();
                                          }},
                                     block);
    boxes->setObjectName(prefix + QStringLiteral("OtpInput"));
    column->addWidget(boxes, 0, Qt::AlignHCenter);
    column->addWidget(OtpPageParts::resendLine(std::move(canResend), std::move(seconds), std::move(onResend), block), 0, Qt::AlignHCenter);
    return block;
}

// Once a code was sent, the keyboard goes to the code boxes.
void focusWhenSent(QWidget* block, const bx::Rx<bool>& sent)
{
    // The block may be destroyed between the change of the flag and the delayed call, so both
    // lambdas hold it weakly and test it again.
    const QPointer<QWidget> target(block);
    bx::ever(sent, [target](bool isSent) {
        if (!isSent || !target)
            return;
        // The block is made visible by an obx that reacts to the same flag and is set up after
        // this listener. Waiting one turn of the event loop lets that happen first, since a hidden
        // widget cannot take the focus at once. The visibility test then keeps the focus where it
        // is if the block is still not on screen, for instance because its editor is hidden.
        bx::Clock::instance().singleShot(0, [target] {
            if (target && target->isVisible())
                if (auto* boxes = target->findChild<CustomOtpInput*>())
                    boxes->input()->setFocus(Qt::OtherFocusReason);
        }, target);
    }, block);
}

} // namespace

// Builds the read-only state of a channel: check mark, caption, value and pencil. Both callbacks
// are called without a test for emptiness, so callers must pass callable ones. They also have to
// cope with a controller that is gone, as the line may outlive it.
QWidget* Profile::verifiedLine(const QString& objectName, const QString& label, std::function<QString()> value, std::function<void()> onEdit)
{
    QWidget* card = cardFrame(objectName);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(new FieldIconView(FieldGlyph::CheckCircle, AppColors::color(AppColors::green), 22, card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new QLabel(label, card);
    textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(caption);
    auto* shown = new QLabel(card);
    // buildMobileCard and buildEmailCard find this label again by name, for example
    // "mobileVerifiedLine" plus "Value". If the suffix changes here, their findChild returns null
    // and the text no longer follows the controller.
    shown->setObjectName(objectName + QStringLiteral("Value"));
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    textStyleW600(AppColors::color(AppColors::grey900), 15).applyTo(shown);
    texts->addWidget(caption);
    texts->addWidget(shown);
    row->addLayout(texts, 1);
    auto* pencil = new PencilButton(card);
    pencil->setObjectName(objectName + QStringLiteral("Edit"));
    pencil->setToolTip(QStringLiteral("Change"));
    // The card is the context object, so the connection ends together with it.
    connect(pencil, &QAbstractButton::clicked, card, [onEdit = std::move(onEdit)] { onEdit(); });
    row->addWidget(pencil);
    // Refreshes the label when an observable read inside value() changes. Text held by a
    // TextEditingController is not covered by this, which is why the callers add a textChanged
    // connection of their own.
    bx::obx(shown, [shown, value = std::move(value)] { shown->setText(value()); });
    return card;
}

// Builds the editor and the verified line once and afterwards only switches their visibility. In a
// change, the pencil calls editMobileNumber, Update starts sendToChangeMobileOtp, and when
// isMobileOtpSent turns true the code boxes appear and take the focus. The fourth character then
// starts verifyToChangeMobileOtp. The switching between the states happens in the obx at the end.
QWidget* Profile::buildMobileCard()
{
    ProfileDetailController* c = m_controller;
    // The callbacks start detached coroutines and may run late, so they hold the page weakly and
    // check it before they reach for the controller.
    const QPointer<Profile> self(this);
    // Parented from the start: made visible without a parent it would open as a window.
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("mobileCard"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(10);

    auto* editor = new QWidget(box);
    editor->setObjectName(QStringLiteral("mobileEditor"));
    auto* editorColumn = new QVBoxLayout(editor);
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(10);
    // The field works on the controller's own text and country rather than on copies, so
    // validateMobileField sees what the user has just typed or picked.
    auto* field = new BorderMobileTextField({.controller = c->mobile,
                                             .label = QStringLiteral("Mobile Number"),
                                             .hint = QStringLiteral("Phone Number"),
                                             .selectedCountry = &c->mobileCountry,
                                             .onChanged = [c = QPointer(c)](const QString&) {
                                                 if (c)
                                                     c->validateMobileField();
                                             },
                                             .onCountryTap = BorderMobileTextField::pickCountryWith(
                                                 CountryInitializer(CountryInitializerOptions{.changesAppCurrency = true})),
                                             .autofillHints = {QStringLiteral("telephoneNumber")}},
                                            editor);
    field->setObjectName(QStringLiteral("mobileField"));
    // Observables are read before updateProps and handed in as plain values. With a country chosen
    // and an expected length of 10 the hint becomes "Enter 10 digit mobile number" and input stops
    // at 10. Without a country the hint is "Phone Number", while maxLength still comes from
    // getExpectedMobileLength.
    bx::obx(field, [field, c = QPointer(c)] {
        if (!c)
            return;
        const bool changing = c->isEditingMobile();
        const bool hasCountry = c->mobileCountry().has_value();
        const int length = c->getExpectedMobileLength();
        const bool error = c->mobileError();
        field->updateProps([&](BorderMobileTextField::Props& p) {
            p.label = changing ? QStringLiteral("New Mobile Number") : QStringLiteral("Mobile Number");
            p.hint = hasCountry ? QStringLiteral("Enter ") + QString::number(length) + QStringLiteral(" digit mobile number") : QStringLiteral("Phone Number");
            p.maxLength = length;
            p.isError = error;
        });
    });
    editorColumn->addWidget(field);

    // Four characters start a verification only after a code was sent; before that the completed
    // input is ignored. The flag is read with peek because the callback needs its value of the
    // moment and no subscription.
    QWidget* code = codeBlock(
        QStringLiteral("mobile"), c->mobileOtp, {c, c->canResendMobileOtp}, {c, c->mobileResendSeconds},
        [self] {
            if (self && self->m_controller && self->m_controller->isMobileOtpSent.peek())
                bx::startDetached(self->m_controller->verifyToChangeMobileOtp(self), QStringLiteral("verify mobile OTP"));
        },
        [self] {
            // A resend needs both the elapsed wait and no request in progress, tested at the
            // moment of the click. The `true` sets this call apart from the one made by Update,
            // which leaves that argument at its default.
            ProfileDetailController* c = self ? self->m_controller.data() : nullptr;
            if (c && c->canResendMobileOtp.peek() && !c->isLoading.peek())
                bx::startDetached(c->sendToChangeMobileOtp(self, true), QStringLiteral("resend mobile OTP"));
        });
    editorColumn->addWidget(code);
    // Cancel needs only the controller, whereas Update also hands the page to the coroutine, hence
    // the different captures.
    QWidget* buttons = changeButtons(
        QStringLiteral("mobile"),
        [c = QPointer(c)] {
            if (c)
                c->cancelEditMobile();
        },
        [self] {
            if (self && self->m_controller)
                bx::startDetached(self->m_controller->sendToChangeMobileOtp(self), QStringLiteral("send mobile OTP"));
        },
        {c, c->isLoading});
    editorColumn->addWidget(buttons);
    column->addWidget(editor);

    // Joins calling code and number with a space: code "44" and number "12345" give "44 12345". It
    // is used twice, by the obx in verifiedLine, which reacts to a change of country, and by the
    // signal connection below, which reacts to a change of the number.
    const auto shownNumber = [c = QPointer(c)] {
        if (!c)
            return QString();
        const auto country = c->mobileCountry();
        return (country ? country->callingCode : QString()) + QLatin1Char(' ') + c->mobile->text();
    };
    QWidget* verified = verifiedLine(QStringLiteral("mobileVerifiedLine"), QStringLiteral("Mobile Number"), shownNumber,
                                     [c = QPointer(c)] {
                                         if (c)
                                             c->editMobileNumber();
                                     });
    column->addWidget(verified);
    // The number is no observable: the line follows it by its signal.
    auto* number = verified->findChild<QLabel*>(QStringLiteral("mobileVerifiedLineValue"));
    // The label is the context object, so the connection is dropped with it and the raw pointer in
    // the lambda stays valid for every call.
    QObject::connect(c->mobile, &TextEditingController::textChanged, number, [number, shownNumber] { number->setText(shownNumber()); });

    focusWhenSent(code, c->isMobileOtpSent);
    // The raw pointers are descendants of `box`, which also owns this obx. Code boxes and buttons
    // sit inside the editor, so their own flags take effect on screen only while the editor is
    // visible.
    bx::obx(box, [editor, code, buttons, verified, c = QPointer(c)] {
        if (!c)
            return;
        // An unverified number always shows the editor; a verified one shows it only during a
        // change. For an unverified number the `||` skips isEditingMobile, but the call for the
        // buttons below reads it on each run, so the dependency is kept.
        const bool entering = !c->isMobileVerified() || c->isEditingMobile();
        editor->setVisible(entering);
        verified->setVisible(!entering);
        code->setVisible(c->isMobileOtpSent());
        buttons->setVisible(c->isEditingMobile());
    });
    return box;
}

// Follows the same pattern as the mobile card with one more rule: the address can be entered only
// once the mobile number is verified. Until then the whole card stays hidden, unless the address
// is already verified.
QWidget* Profile::buildEmailCard()
{
    ProfileDetailController* c = m_controller;
    const QPointer<Profile> self(this);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("emailCard"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(10);

    auto* editor = new QWidget(box);
    editor->setObjectName(QStringLiteral("emailEditor"));
    auto* editorColumn = new QVBoxLayout(editor);
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(10);
    // Each edit writes the result of the format check into emailValid, and the obx below carries
    // it back to the field as isValid. The text itself goes straight into the controller.
    auto* field = new BorderTextField({.controller = c->email,
                                       .label = QStringLiteral("Email Address"),
                                       .hint = QStringLiteral("Enter your email"),
                                       .keyboardType = TextInputType::Email,
                                       .onChanged = [c = QPointer(c)](const QString& text) {
                                           if (c)
                                               c->emailValid.set(EmailController::_isValidEmail(text));
                                       },
                                       .maxLines = 1,
                                       .autofillHints = {QStringLiteral("email")}},
                                      editor);
    field->setObjectName(QStringLiteral("emailField"));
    bx::obx(field, [field, c = QPointer(c)] {
        if (!c)
            return;
        const bool changing = c->isEditingEmail();
        const bool valid = c->emailValid();
        field->updateProps([&](BorderTextField::Props& p) {
            p.label = changing ? QStringLiteral("New Email Address") : QStringLiteral("Email Address");
            p.isValid = valid;
        });
    });
    editorColumn->addWidget(field);

    // As with the mobile number, a complete code is ignored until isEmailOtpSent is set, so filled
    // boxes alone never start a request.
    QWidget* code = codeBlock(
        QStringLiteral("email"), c->emailOtp, {c, c->canResendEmailOtp}, {c, c->emailResendSeconds},
        [self] {
            if (self && self->m_controller && self->m_controller->isEmailOtpSent.peek())
                bx::startDetached(self->m_controller->verifyToChangeEmailOtp(self), QStringLiteral("verify email OTP"));
        },
        [self] {
            // The controller is fetched through the page at the time of the click, so a page that
            // has closed gives null and the resend does nothing.
            ProfileDetailController* c = self ? self->m_controller.data() : nullptr;
            if (c && c->canResendEmailOtp.peek() && !c->isLoading.peek())
                bx::startDetached(c->sendToChangeEmailOtp(self, true), QStringLiteral("resend email OTP"));
        });
    editorColumn->addWidget(code);
    QWidget* buttons = changeButtons(
        QStringLiteral("email"),
        [c = QPointer(c)] {
            if (c)
                c->cancelEditEmail();
        },
        [self] {
            if (self && self->m_controller)
                bx::startDetached(self->m_controller->sendToChangeEmailOtp(self), QStringLiteral("send email OTP"));
        },
        {c, c->isLoading});
    editorColumn->addWidget(buttons);
    column->addWidget(editor);

    // Once the controller is gone the value falls back to an empty string instead of reading a
    // deleted object.
    QWidget* verified = verifiedLine(QStringLiteral("emailVerifiedLine"), QStringLiteral("Email Address"),
                                     [c = QPointer(c)] { return c ? c->email->text() : QString(); },
                                     [c = QPointer(c)] {
                                         if (c)
                                             c->editEmail();
                                     });
    column->addWidget(verified);

    // The e-mail text is no observable: the verified line follows it by its signal.
    auto* value = verified->findChild<QLabel*>(QStringLiteral("emailVerifiedLineValue"));
    // The signal's text is shown as it is, since no calling code has to be joined to it as in the
    // mobile card.
    QObject::connect(c->email, &TextEditingController::textChanged, value, [value](const QString& text) { value->setText(text); });

    focusWhenSent(code, c->isEmailOtpSent);
    // With neither channel verified both flags are false and the box itself is hidden, so the page
    // layout keeps no gap for it. Once the mobile number is verified the editor appears, and once
    // the address is verified too, the line replaces it.
    bx::obx(box, [box, editor, code, buttons, verified, c = QPointer(c)] {
        if (!c)
            return;
        const bool showsVerified = c->isEmailVerified() && !c->isEditingEmail();
        // The two flags exclude each other, so editor and verified line are never visible
        // together.
        const bool showsEditor = !showsVerified && c->isMobileVerified();
        verified->setVisible(showsVerified);
        editor->setVisible(showsEditor);
        box->setVisible(showsVerified || showsEditor);
        code->setVisible(c->isEmailOtpSent());
        buttons->setVisible(c->isEditingEmail());
    });
    return box;
}
