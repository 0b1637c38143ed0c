/*
 * Assembles the profile page from its sections and drives it from a controller that outlives it.
 * The constructor builds the content and the action area, hands both to the form frame, and then
 * queues the loading of country, SMS code and profile for after the first frame. Each later change
 * of the profile value refills the image sections. One main button serves all steps: an observer
 * works out its text and action from the controller's flags, from the first mobile code to the
 * final save. Work that may finish late holds guarded pointers and tests them again before use.
 */
#include "app/widget/screen/profile/ui/profile.h"

#include "app/widget/otp/sms_consent_helper.h"
#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_menu_data.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/images/generic_profile_image_section.h"
#include "app/widget/screen/profile/controllers/delete_controller.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "app/widget/screen/profile/ui/profile_link.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/store/key_value_store.h"
#include "platform/state/bound.h"

#include <QApplication>
#include <QCoroTask>
#include <QEvent>
#include <QIcon>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Accepts only a real boolean. A missing key, the number 1 or the text "true" all give false,
// although toBool() alone would accept the last two.
bool isTrueFlag(const QVariant& value) { return value.typeId() == QMetaType::Bool && value.toBool(); }

QIcon deleteIcon()
{
    // Several sizes are drawn so that the icon can pick a near match instead of stretching a
    // single small pixmap.
    QIcon icon;
    for (int size : {24, 32, 48, 64})
        icon.addPixmap(AppIcon::pixmap(IconGlyph::DeleteForever, Qt::white, size));
    return icon;
}

// Runs `action` after the current frame, while `page` lives.
void afterFrame(QWidget* page, std::function<void()> action) { bx::Clock::instance().singleShot(0, std::move(action), page); }

} // namespace

Profile::Profile(bool isEmployee, QWidget* parent) : QWidget(parent), m_isEmployee(isEmployee)
{
    setObjectName(QStringLiteral("/profile"));
    // The holder outlives the page: what was typed and the countdowns survive a next visit.
    m_controller = bx::screenController<ProfileDetailController>();
    m_deleteController = bx::screenController<DeleteController>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both parts must be built before the frame below, which receives them together with
    // m_contentColumn, a member that buildContent() sets.
    QWidget* content = buildContent();
    m_actions = buildActions();

    const QPointer<Profile> self(this);
    const auto back = [self] {
        if (!self)
            return;
        // The page goes back one page where it was opened, the shell's nested navigator
        // included (its observer clears the active route); from the first page, home.
        bx::Navigator* own = bx::Navigator::of(self);
        if (own && own->canPop())
            own->back();
        else
            AppNavigation::back();
    };
    m_frame = new ProfileFormFrame(
        {.title = QStringLiteral("Profile"), .name = QStringLiteral("profile"), .content = content, .contentColumn = m_contentColumn, .actions = m_actions, .onBack = back},
        this);
    column->addWidget(m_frame, 1);
    initState();
}

// Ends the SMS listening that getSmsCode() started; the controllers are left alone.
Profile::~Profile() { SmsConsentHelper::cleanupSmsListeners(); }

// ---- opening ----------------------------------------------------------------------------------

void Profile::initState()
{
    ProfileDetailController* c = m_controller;
    // A hash converts too.
    const QVariantMap args = c->getEffectiveArguments().toMap();
    // This only switches the mode on. With both sources false, the value already in the controller
    // stays as it is.
    if (m_isEmployee || isTrueFlag(args.value(QStringLiteral("isEmployee"))))
        c->isEmployeeMode.set(true);
    // The stored login type is read asynchronously, so employee mode may still switch on after the
    // page has been built.
    _checkLoginTypeForEmployeeMode();

    const QPointer<Profile> self(this);
    // The arguments are captured by value because this runs after initState() has returned and its
    // local map is gone.
    afterFrame(this, [self, args] {
        if (!self || !self->m_controller)
            return;
        ProfileDetailController* c = self->m_controller;
        if (isTrueFlag(args.value(QStringLiteral("showInitialValidation")))) {
            c->showValidation.set(true);
            c->triggerInitialValidationForProfile();
        }
    });
    afterFrame(this, [self] {
        if (!self || !self->m_controller)
            return;
        bx::startDetached(CountryInitializer(CountryInitializerOptions{.changesAppCurrency = true})
                              .initCountry(self->m_controller, self->m_controller->mobileCountry),
                          QStringLiteral("profile phone country"));
    });
    afterFrame(this, [self] {
        if (!self || !self->m_controller)
            return;
        bx::startDetached(self->getSmsCode(), QStringLiteral("profile SMS code"));
        // The load is not awaited, so the checks below see whatever the phone fields hold at this
        // moment, for instance numbers kept from an earlier visit.
        bx::startDetached(self->m_controller->fetchUserProfile(), QStringLiteral("profile load"));
        // Each flag is judged by its own field and only ever set to true here: with the second
        // number empty and the third filled, just m_thirdPhone changes.
        if (!self->m_controller->customerBusinessPhone2->text().isEmpty())
            self->m_secondPhone->set(true);
        if (!self->m_controller->customerBusinessPhone3->text().isEmpty())
            self->m_thirdPhone->set(true);
        // The first input has the keyboard: the number while it waits for its code.
        if (auto* field = self->findChild<BorderMobileTextField*>(QStringLiteral("mobileField")); field && field->isVisible())
            field->requestFocus();
    });
    // The refill waits one frame after the change, and the page can go in between, hence the
    // second test of the pointer inside.
    bx::ever(c->profile, [self](const auto&) {
        if (self)
            afterFrame(self, [self] {
                if (self)
                    self->fillSectionsFromProfile();
            });
    }, this);
}

void Profile::_checkLoginTypeForEmployeeMode()
{
    try {
        // The controller is passed as a parameter, not captured. Parameters are copied into the
        // coroutine's frame, while captures would live in this temporary lambda, which is gone by
        // the time the coroutine resumes after its wait.
        bx::startDetached([](QPointer<ProfileDetailController> c) -> QCoro::Task<void> {
            const auto store = co_await Constants::store();
            // A missing entry becomes an empty string. The stored text is lower-cased before an
            // exact comparison, so the role constants match only if they are lower case
            // themselves.
            const QString type = store->getString(QString::fromLatin1(StoreKeys::kSelectedLoginType)).value_or(QString()).toLower();
            if (c && (type == Role::kGarageEmployee || type == Role::kShopEmployee || type == Role::kSalesman))
                c->isEmployeeMode.set(true);
        }(m_controller), QStringLiteral("login type for employee mode"));
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error checking login type for employee mode: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> Profile::getSmsCode()
{
    // A local guarded copy lives in the coroutine's frame, so nothing after the wait touches the
    // page, which may have been closed by then. An exception is logged and goes no further.
    const QPointer<ProfileDetailController> c(m_controller);
    if (!c)
        co_return;
    try {
        co_await SmsConsentHelper::getSmsCode(c->mobileOtp);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error occurred while getting SMS code: ") + QString::fromUtf8(e.what()));
    }
}

void Profile::fillSectionsFromProfile()
{
    if (!m_controller)
        return;
    const auto& profile = m_controller->profile.peek();
    // Each level of the profile can be absent, so they are tested from the outside in; the &&
    // stops at the first gap. An empty list counts as having no images.
    const bool hasImages = profile && profile->otherProfileData && profile->otherProfileData->userImages &&
                           !profile->otherProfileData->userImages->isEmpty();
    if (hasImages) {
        const auto& images = *profile->otherProfileData->userImages;
        // All three sections receive the same full list; nothing is sorted out here.
        m_photoSection->loadFromApi(images);
        m_customerDocuments->loadFromApi(images);
        m_kycDocuments->loadFromApi(images);
    } else {
        // Without this, pictures from a previously loaded profile would stay on show when the new
        // one has none.
        _clearProfileImage();
        _clearCustomerDocuments();
    }
}

void Profile::_clearProfileImage() { m_photoSection->clear(); }

void Profile::_clearCustomerDocuments()
{
    m_customerDocuments->clear();
    m_kycDocuments->clear();
}

// ---- frame ------------------------------------------------------------------------------------

bool Profile::actionsInBottomBar() const { return m_frame->actionsInBottomBar(); }

QScrollArea* Profile::scrollArea() const { return m_frame->scrollArea(); }

QWidget* Profile::buildContent()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("profileContent"));
    // Also kept as a member, because the constructor passes this layout to the frame. The order of
    // the calls below is the order on the page.
    m_contentColumn = new QVBoxLayout(content);
    m_contentColumn->setContentsMargins(0, 12, 0, 24);
    m_contentColumn->setSpacing(8);
    m_contentColumn->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Verification")));
    m_contentColumn->addWidget(buildMobileCard());
    m_contentColumn->addWidget(buildEmailCard());
    m_contentColumn->addWidget(buildIdentitySection());
    m_contentColumn->addWidget(buildCustomerSection());
    m_contentColumn->addWidget(buildKycSection());
    // Takes up the spare height, so that the cards stay together at the top in a tall window.
    m_contentColumn->addStretch(1);
    return content;
}

// ---- main button and deletion -----------------------------------------------------------------

Profile::_ButtonState Profile::_getButtonState()
{
    // The tests run from top to bottom and the first match wins, so their order is part of the
    // logic. Take a verified number and an unverified address, with neither mobile test matching:
    // before a code is sent the button reads "Send Email OTP", once it is sent "Verify Email OTP",
    // and with both verified "Update Profile".
    ProfileDetailController* c = m_controller;
    const QPointer<Profile> self(this);
    // Wraps a step into a click action that does nothing once the page or the controller is gone.
    // The action keeps `what` as a bare pointer, so pass string literals only; a temporary buffer
    // would be dead by the time of the click.
    const auto run = [self](std::function<QCoro::Task<void>(Profile*, ProfileDetailController*)> op, const char* what) {
        return [self, op, what] {
            if (self && self->m_controller)
                bx::startDetached(op(self, self->m_controller), QString::fromLatin1(what));
        };
    };
    const auto sendMobile = run([](Profile* p, ProfileDetailController* c) { return c->sendToChangeMobileOtp(p); }, "send mobile OTP");
    // An empty action goes with the label here; the press handler in buildActions() tests for it
    // before calling.
    if (!c)
        return {QStringLiteral("Send Mobile OTP"), {}};
    if (c->showSendMobileOtp())
        return {QStringLiteral("Send Mobile OTP"), sendMobile};
    if (c->isMobileOtpSent())
        return {QStringLiteral("Verify Mobile OTP"),
                run([](Profile* p, ProfileDetailController* c) { return c->verifyToChangeMobileOtp(p); }, "verify mobile OTP")};
    // Leaves out the case of a code already sent, which the next test turns into the verify step.
    if (c->isMobileVerified() && !c->isEmailVerified() && !c->isEmailOtpSent())
        return {QStringLiteral("Send Email OTP"),
                run([](Profile* p, ProfileDetailController* c) { return c->sendToChangeEmailOtp(p); }, "send email OTP")};
    if (c->isEmailOtpSent())
        return {QStringLiteral("Verify Email OTP"),
                run([](Profile* p, ProfileDetailController* c) { return c->verifyToChangeEmailOtp(p); }, "verify email OTP")};
    if (c->isMobileVerified() && c->isEmailVerified())
        return {QStringLiteral("Update Profile"), run([](Profile* p, ProfileDetailController*) { return p->save(); }, "save profile")};
    // Reached when no flag combination above matched, for example a number neither verified nor
    // waiting for a code; the user starts again at the first step.
    return {QStringLiteral("Send Mobile OTP"), sendMobile};
}

QCoro::Task<void> Profile::save()
{
    const QPointer<Profile> self(this);
    const QPointer<ProfileDetailController> c(m_controller);
    // A press while a request is still running ends here, so one save cannot start on top of
    // another.
    if (!c || c->isLoading.peek())
        co_return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::Validator([c]() -> QCoro::Task<bool> {
        return c->validateProfileFields();
    }));
    // The page and the controller can both disappear while the check is awaited, so they are
    // tested again before either is used.
    if (!valid || !self || !c)
        co_return;
    co_await c->updateUserProfile({}, {}, self);
}

QWidget* Profile::buildActions()
{
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("profileActions"));
    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(4);
    ProfileDetailController* c = m_controller;
    // Binds the button's loading display to the controller's own flag. This dereferences the
    // controller, so it must exist when the actions are built.
    m_button = new NormalButton({.text = QStringLiteral("Send Mobile OTP"), .isLoading = {c, c->isLoading}});
    m_button->setObjectName(QStringLiteral("profileMainButton"));
    // A shared slot between the press handler and the observer: the handler is installed once, and
    // the observer only swaps the function inside. It is empty until the observer first runs,
    // hence the test in the handler.
    auto action = std::make_shared<std::function<void()>>();
    m_button->setOnPressed([action] {
        if (*action)
            (*action)();
    });
    // Runs again when a reactive value read by _getButtonState() changes, so text and action are
    // always replaced as a pair. It is tied to the button, which is a descendant of this page.
    bx::obx(m_button, [this, action] {
        _ButtonState state = _getButtonState();
        m_button->setText(state.text);
        m_button->update();
        *action = std::move(state.action);
    });
    // The wrapper around the button doubles as the key that save() passes to the validation.
    auto* shake = new ShakeWidget(m_button, actions);
    m_shakeKey = shake;
    column->addWidget(shake);
    auto* link = new ProfileLink(QStringLiteral("Delete Account"), AppColors::color(AppColors::red700), [this] { showDeleteDialog(); }, actions);
    link->setObjectName(QStringLiteral("deleteAccountLink"));
    column->addWidget(link, 0, Qt::AlignHCenter);
    return actions;
}

void Profile::showDeleteDialog()
{
    // The confirm handler captures only this pointer and the dialog's, not the page, so it still
    // works if the page closes first.
    const QPointer<DeleteController> deleter(m_deleteController);
    // The handler needs the dialog's pointer before the dialog exists. It therefore captures this
    // shared holder, which is filled right after construction; the inner QPointer turns null once
    // the dialog is deleted.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    auto* content = new CustomLogoutDialog({.title = QStringLiteral("Delete Account"),
                                            .message = QStringLiteral("Once you delete your account, all your data and activity will be "
                                                                      "permanently removed. Are you sure you want to continue?"),
                                            .icon = deleteIcon(),
                                            .accentColor = AppColors::color(AppColors::red700),
                                            .onConfirm =
                                                [deleter, dialog] {
                                                    // The deletion is started without being awaited, so
                                                    // the dialog closes at once and does not wait for
                                                    // the outcome.
                                                    if (deleter)
                                                        bx::startDetached(deleter->deleteUser(), QStringLiteral("delete account"));
                                                    if (*dialog)
                                                        AppDialogHelper::close(*dialog);
                                                },
                                            .confirmText = QStringLiteral("Delete"),
                                            .cancelText = QStringLiteral("Cancel")});
    content->setObjectName(QStringLiteral("deleteAccountDialog"));
    *dialog = content;
    // Not awaited either: showDeleteDialog() returns straight away, and the user's consent arrives
    // through onConfirm.
    bx::startDetached(AppDialogHelper::getDialog(content, false), QStringLiteral("delete account dialog"));
}
