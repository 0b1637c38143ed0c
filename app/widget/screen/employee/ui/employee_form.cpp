/*
 * Builds the employee page by joining two registered controllers to one form widget. The
 * constructor replaces controllers left from an earlier page, resets the new ones, starts the
 * country preset and any edit load, and only then builds the form from a set of callbacks. Field
 * changes flow through those callbacks into the controller; loaded data comes back through
 * `employeeData`, which also drives the images. Callbacks hold QPointers because tasks and
 * deferred calls can outlast the page. On destruction the widgets go first and the controllers
 * after them.
 */
#include "app/widget/screen/employee/ui/employee_form.h"

#include "app/utils/navigation/app_navigation.h"
#include "app/web/web_shortcut_helper.h"
#include "app/widget/bottomsheets/employee/employee_permissions_bottom_sheet.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/images/generic_profile_image_section.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"
#include "app/widget/screen/employee/generic/generic_employee_form.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Stands in where a callback must return a task but has nothing to wait for.
QCoro::Task<void> nothing() { co_return; }

// Copies the three fields the image sections are given, keeping the order; an empty list stays
// empty.
QList<GetAllProfileProfileOtherProfileDataUserImages> sectionImages(const QList<EmployeeListDataProfileDataUserImages>& images)
{
    QList<GetAllProfileProfileOtherProfileDataUserImages> out;
    for (const auto& image : images)
        out.append({.id = image.id, .imageUrl = image.imageUrl, .status = image.status});
    return out;
}

// Marks a typed identity number: valid when `good`, the error its opposite; neither when empty.
void markTyped(bx::Rx<bool>& touched, bx::Rx<bool>& error, bx::Rx<bool>& valid, const QString& text, const std::function<bool(const QString&)>& good)
{
    // For the driving licence check, "ABC" ends as valid false and error true, while "   " trims
    // to nothing and ends with both false. The field counts as touched in either case.
    touched.set(true);
    error.set(false);
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        valid.set(false);
        error.set(false);
        return;
    }
    // The check runs twice on the same text, so `good` must be free of side effects.
    valid.set(good(t));
    error.set(!good(t));
}

// Marks a typed amount: valid when it is a number not below 0.
void markAmount(bx::Rx<bool>& touched, bx::Rx<bool>& error, bx::Rx<bool>& valid, const QString& text)
{
    touched.set(true);
    error.set(false);
    // The text goes to isNumber() untrimmed, and `valid` takes its answer directly.
    valid.set(GenericEmployeeController::isNumber(text));
}

} // namespace

EmployeeForm::EmployeeForm(EmployeeFormArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("employeeForm"));
    // Trimmed first, so an id of only spaces counts as absent and the page adds an employee.
    const QString id = m_args.employeeId.value_or(QString()).trimmed();
    m_editing = !id.isEmpty();

    // A controller left by an earlier opening holds another employee.
    if (bx::isRegistered<GenericEmployeeController>())
        bx::remove<GenericEmployeeController>({}, true);
    // Registered before the form is built, and given an id only when editing. The registry keeps
    // one such controller under the default tag, so a later EmployeeForm takes this place over.
    m_controller = bx::put<GenericEmployeeController>(new GenericEmployeeController(m_editing ? std::optional<QString>(id) : std::nullopt));
    GenericEmployeeController* c = m_controller;
    c->screenContext = this;

    // The verification controller has its own tag, so replacing it here leaves one registered
    // under another tag alone.
    const QString tag = QString::fromLatin1(kOtpTag);
    if (bx::isRegistered<GenericOtpController>(tag))
        bx::remove<GenericOtpController>(tag, true);
    const QPointer<EmployeeForm> self(this);
    const QPointer<GenericEmployeeController> hc(c);
    // The first callback marks mobile and e-mail as verified and validates again after the frame;
    // the second marks only the mobile number. Both still return a finished task when the
    // controller is gone.
    auto* otp = new GenericOtpController(
        [self, hc](QString) {
            if (hc) {
                hc->isMobileVerified.set(true);
                hc->isEmailVerified.set(true);
                bx::afterFrame(self, [hc] {
                    if (hc)
                        hc->triggerInitialValidation();
                });
            }
            return nothing();
        },
        [hc](QString, nlohmann::ordered_json) {
            if (hc)
                hc->isMobileVerified.set(true);
            return nothing();
        },
        OtpRole::employee, m_editing ? std::optional<QString>(id) : std::nullopt);
    m_otp = bx::put<GenericOtpController>(otp, tag);

    c->resetAllFields();
    m_otp->resetAll();
    // Deferred because `m_form` is not built until the end of this constructor; called right here,
    // the clearing would find no form and do nothing.
    bx::afterFrame(this, [self] {
        if (self)
            self->_clearImages();
    });
    // Mode and id are written after resetAllFields(), so these values stand whatever the reset
    // does to them.
    c->isEdit.set(m_editing);
    c->employeeId.set(m_editing ? id : QString());
    // Runs detached, so the rest of the page is built without waiting for the country.
    bx::startDetached(m_countries.initCountry(this, m_otp->selectedCountry), QStringLiteral("employee country"));
    if (m_editing) {
        const QPointer<GenericOtpController> ho(m_otp);
        // The loaded employee fills the verification controller too, because name, mobile and
        // e-mail live there. If the record carries no id, the id the page was opened with is used.
        // Its contact details count as verified without a new check.
        bx::startDetached(c->loadForEdit(id,
                                         [self, hc, ho, id](const EmployeeListData& e) {
                                             if (ho)
                                                 ho->loadExistingData(e.countryCode.value_or(QString()), e.email.value_or(QString()), true,
                                                                      e.id ? QString::number(*e.id) : id, e.phoneno.value_or(QString()), true,
                                                                      e.username.value_or(QString()));
                                             if (hc) {
                                                 hc->isMobileVerified.set(true);
                                                 hc->isEmailVerified.set(true);
                                             }
                                             bx::afterFrame(self, [hc] {
                                                 if (hc)
                                                     hc->triggerInitialValidation();
                                             });
                                         }),
                          QStringLiteral("employee edit load"));
    }
    // Carries only whether there is data, not the data itself: _loadImagesFromApi() reads the
    // controller again after the frame and so uses the newest value. Passing `this` ties the
    // watcher to the page.
    bx::ever(c->employeeData, [self](const std::optional<EmployeeListData>& data) {
        const bool none = !data.has_value();
        bx::afterFrame(self, [self, none] {
            if (!self)
                return;
            if (none)
                self->_clearImages();
            else
                self->_loadImagesFromApi();
        });
    }, this);

    using C = GenericEmployeeController;
    GenericEmployeeFormArgs a;
    a.title = m_editing ? QStringLiteral("Edit Employee") : QStringLiteral("Add Employee");
    a.isEmbedded = m_args.isEmbedded;
    a.onClose = [self] { if (self) self->close(); };
    // Asks the controller each time, so the form follows a later change of `isEdit`; without a
    // controller it reports add mode.
    a.isEditMode = [hc] { return hc && hc->isEdit.peek(); };
    a.controller = c;
    a.otpController = m_otp;
    a.countryInitializer = m_countries;
    a.onAadharChanged = [hc](const QString& t) { if (hc) markTyped(hc->aadharTouched, hc->aadharError, hc->aadharValid, t, &C::isAadharNumber); };
    a.onPanChanged = [hc](const QString& t) { if (hc) markTyped(hc->panTouched, hc->panError, hc->panValid, t, &C::isPanNumber); };
    a.onDrivingLicenceChanged = [hc](const QString& t) {
        // At least 8 characters after markTyped() has trimmed the text: 7 give an error, 8 are
        // valid, and outer spaces do not count.
        if (hc)
            markTyped(hc->drivingLicenceTouched, hc->drivingLicenceError, hc->drivingLicenceValid, t, [](const QString& s) { return s.size() >= 8; });
    };
    a.onSalaryChanged = [hc](const QString& t) { if (hc) markAmount(hc->salaryTouched, hc->salaryError, hc->salaryValid, t); };
    a.onCommissionChanged = [hc](const QString& t) { if (hc) markAmount(hc->commissionTouched, hc->commissionError, hc->commissionValid, t); };
    a.onIncentiveChanged = [hc](const QString& t) { if (hc) markAmount(hc->incentiveTouched, hc->incentiveError, hc->incentiveValid, t); };
    a.onCommissionYesNoChanged = [hc](const QString& t) { if (hc) hc->setCommissionYesNo(t); };
    a.onWorkExperienceChanged = [hc](const QString& t) { if (hc) hc->setWorkExperience(t); };
    // Makes one setter for a pair of controller fields named by member pointers. A cleared date
    // stores nullopt and sets its valid flag to false, so date and flag change together.
    const auto dateSetter = [hc](bx::Rx<std::optional<QDate>> C::*date, bx::Rx<bool> C::*valid) {
        return [hc, date, valid](std::optional<QDate> d) {
            if (!hc)
                return;
            (hc.data()->*date).set(d);
            (hc.data()->*valid).set(d.has_value());
        };
    };
    a.onJoiningDateChanged = dateSetter(&C::joiningDate, &C::joiningDateValid);
    a.onBirthdayChanged = dateSetter(&C::birthdayDate, &C::birthdayValid);
    a.onAnniversaryChanged = dateSetter(&C::anniversaryDate, &C::anniversaryValid);
    a.onJobTitleChanged = [hc](const EmployeeJobTitleListEmployeeJobTitle& t) {
        if (!hc)
            return;
        hc->selectedJobTitle.set(t);
        // Choosing a title withdraws an earlier "missing title" mark at once, without waiting for
        // the next validation.
        hc->jobTitleError.set(false);
    };
    a.onOpenPermissions = [self, hc] {
        if (self && hc)
            EmployeePermissionsBottomSheet::show(self, hc);
    };
    a.onPlaceSelected = [hc](const QVariantMap& place) { if (hc) hc->applyPlace(place); };
    a.onProfileImagePicked = [hc](std::optional<QString> file, EmployeeDocumentType) { if (hc) hc->setProfileImage(std::move(file)); };
    a.onProfileImageBytes = [hc](QByteArray bytes, QString) {
        if (!hc)
            return;
        hc->profileImageBytes.set(std::move(bytes));
        hc->profileImageError.set(false);
    };
    // Each document is held as an image or as a PDF, not both: storing one passes nullopt for the
    // other. A PAN image picked after a PAN PDF therefore replaces it. onDocumentPdfPicked does
    // the same in the other direction.
    a.onDocumentImagePicked = [hc](std::optional<QString> file, EmployeeDocumentType type) {
        if (!hc)
            return;
        switch (type) {
        case EmployeeDocumentType::profile:
            hc->setProfileImage(std::move(file));
            break;
        case EmployeeDocumentType::aadhar:
            hc->setAadharImage(std::move(file));
            hc->setAadharPdf(std::nullopt);
            break;
        case EmployeeDocumentType::pan:
            hc->setPanImage(std::move(file));
            hc->setPanPdf(std::nullopt);
            break;
        case EmployeeDocumentType::drivingLicense:
            hc->setDrivingLicenceImage(std::move(file));
            hc->setDrivingLicencePdf(std::nullopt);
            break;
        case EmployeeDocumentType::lightBill:
            hc->setLightBillImage(std::move(file));
            hc->setLightBillPdf(std::nullopt);
            break;
        }
    };
    a.onDocumentPdfPicked = [hc](std::optional<QString> file, EmployeeDocumentType type) {
        if (!hc)
            return;
        switch (type) {
        case EmployeeDocumentType::profile:
            // A photo is never a PDF.
            break;
        case EmployeeDocumentType::aadhar:
            hc->setAadharPdf(std::move(file));
            hc->setAadharImage(std::nullopt);
            break;
        case EmployeeDocumentType::pan:
            hc->setPanPdf(std::move(file));
            hc->setPanImage(std::nullopt);
            break;
        case EmployeeDocumentType::drivingLicense:
            hc->setDrivingLicencePdf(std::move(file));
            hc->setDrivingLicenceImage(std::nullopt);
            break;
        case EmployeeDocumentType::lightBill:
            hc->setLightBillPdf(std::move(file));
            hc->setLightBillImage(std::nullopt);
            break;
        }
    };
    const QPointer<GenericOtpController> ho(m_otp);
    // `onSuccess` is captured as a copy, so the submit does not reach back into this page for it.
    // Both controllers must still exist, because the contact details come from one and the submit
    // runs on the other.
    a.onSubmit = [hc, ho, onSuccess = m_args.onSuccess](QStringList files, std::vector<MultipartFile> parts, QString kinds) {
        if (!hc || !ho)
            return;
        // Without a chosen country the calling code is empty, and a text controller that is gone
        // counts as empty text.
        const auto& country = ho->selectedCountry.peek();
        const auto text = [](const QPointer<TextEditingController>& t) { return t ? t->text().trimmed() : QString(); };
        bx::startDetached(hc->submitEmployeeData(country ? country->callingCode : QString(), text(ho->emailController), text(ho->mobileController),
                                                 text(ho->nameController), std::move(files), std::move(kinds), onSuccess, std::move(parts)),
                          QStringLiteral("submit employee"));
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Takes over the callback set by move; `a` must not be used after this line.
    m_form = new GenericEmployeeForm(std::move(a), this);
    column->addWidget(m_form);
    wireKeys();
}

EmployeeForm::~EmployeeForm()
{
    // The fields go before the controllers they are bound to.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // Removes a controller only if the registry still holds this page's own. When one form
    // replaces another, the new one registers its controllers before the old one is destroyed, and
    // an unconditional removal here would take them from the new form.
    if (m_controller && bx::findOrNull<GenericEmployeeController>() == m_controller.data())
        bx::remove<GenericEmployeeController>({}, true);
    const QString tag = QString::fromLatin1(kOtpTag);
    if (m_otp && bx::findOrNull<GenericOtpController>(tag) == m_otp.data())
        bx::remove<GenericOtpController>(tag, true);
}

GenericEmployeeController* EmployeeForm::controller() const { return m_controller; }
GenericOtpController* EmployeeForm::otpController() const { return m_otp; }
GenericEmployeeForm* EmployeeForm::form() const { return m_form; }

void EmployeeForm::wireKeys()
{
    const QPointer<EmployeeForm> self(this);
    const auto save = [self] {
        // Acts through the save button, so the keys take the same path as a click and do nothing
        // while the button is hidden.
        if (self && self->m_form && self->m_form->saveButton() && self->m_form->saveButton()->isVisibleTo(self))
            self->m_form->saveButton()->click();
    };
    // The main Enter key and the one on the keypad have separate key codes, so each needs a
    // shortcut.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        // Active only while the focus is in this form or its children, so the keys do not act on
        // other parts of the window.
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, this, save);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [self] {
        if (self)
            self->close();
    });
    // Builds on the shortcuts of the page beneath and replaces back and submit with this form's
    // own actions.
    WebShortcutHelper::instance().registerOver(this, [self, save](const WebShortcutConfig& beneath) {
        return beneath.copyWith({.onBack = [self] { if (self) self->close(); }, .onSubmit = save, .isFormPage = true});
    });
    // The first field takes the focus once the page shows.
    const auto focusFirst = [self] {
        if (!self)
            return;
        // Takes the first line edit the user can type in, passing over hidden, disabled and
        // read-only ones. If there is none, the focus stays where it was.
        for (QLineEdit* edit : self->findChildren<QLineEdit*>()) {
            if (edit->isVisibleTo(self) && edit->isEnabled() && !edit->isReadOnly()) {
                edit->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    };
    bx::afterFrame(this, focusFirst);
    // A form shown in place of a list is shown after it is made.
    bx::afterFrame(this, [self, focusFirst] {
        if (self)
            bx::afterFrame(self, focusFirst);
    });
}

// Tries three ways in order. An owner's `onClose` wins, as when the list shows the form in place.
// Otherwise the enclosing navigator goes back, provided this page is its current one and there is
// a page to return to. AppNavigation is the last resort.
void EmployeeForm::close()
{
    if (m_args.onClose) {
        m_args.onClose();
        return;
    }
    if (bx::Navigator* navigator = bx::Navigator::of(this); navigator && navigator->canPop() && navigator->isCurrent(this)) {
        navigator->back();
        return;
    }
    AppNavigation::back();
}

void EmployeeForm::_loadImagesFromApi()
{
    if (!m_controller)
        return;
    const auto& data = m_controller->employeeData.peek();
    // A missing employee, missing profile data and missing images all end as nullopt, and are
    // handled below like an empty list.
    const auto images = data && data->profileData ? data->profileData->userImages : std::nullopt;
    if (!images || images->isEmpty()) {
        _clearImages();
        return;
    }
    const auto shown = sectionImages(*images);
    // Both sections receive the same complete list; nothing is divided by document type here.
    if (m_form && m_form->profileImageSection())
        m_form->profileImageSection()->loadFromApi(shown);
    if (m_form && m_form->documentImageSection())
        m_form->documentImageSection()->loadFromApi(shown);
}

void EmployeeForm::_clearImages()
{
    if (m_form)
        m_form->clearImages();
}
