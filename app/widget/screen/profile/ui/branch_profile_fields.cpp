// The cards of the branch profile page: the branch manager's verification, the photos, the
// details with the parent branch and the phones, the documents, and the save button.

#include "app/widget/app_colors.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_formatter.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"
#include "app/widget/screen/profile/controllers/branch_profile_controller.h"
#include "app/widget/screen/profile/ui/branch_profile.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

using Holder = BranchProfileController;
using Flag = bx::Rx<bool> Holder::*;
using ProfileFormParts::arrowDown;
using ProfileFormParts::cardOf;

// Spaces alone count as blank: "  " gives false and " a " gives true.
bool notBlank(const QString& text) { return !text.trimmed().isEmpty(); }

bool isEmailAddress(const QString& text)
{
    // Static, so the pattern is built once and reused by later calls. The anchors make it cover
    // the text from its first character to its end, not just a part of it.
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(text).hasMatch();
}

// None of the marks show while a branch is copied into the form.
template <typename Field>
void followMarks(Field* field, QPointer<Holder> c, Flag error, Flag valid)
{
    // The loading flag is fixed here, so the fields bound through this function hold back their
    // marks together.
    ProfileFormParts::followMarks(field, c, &Holder::isLoadingBranchData, error, valid);
}

// Branch name, location and parent: an empty text shows its error once errors are shown.
void followRequiredMarks(BorderTextField* field, QPointer<Holder> c, TextEditingController* text, Flag error, Flag valid)
{
    // The text controller goes along with the two flags, because emptiness is judged from the text
    // itself and not from a flag the page would have to keep.
    ProfileFormParts::followRequiredMarks(field, c, text, &Holder::isLoadingBranchData, error, valid, [](Holder*) { return false; });
}

// Typing in the branch name, the address or the first phone: the error goes (unless the form
// shows its errors), the success follows the text, and the form stops showing its errors.
void typed(Holder* c, Flag error, Flag valid, bool good)
{
    // The order matters: this test has to see showValidation as it was before the keystroke. With
    // showValidation and the error both on, the first keystroke keeps the error, updates valid and
    // turns showValidation off; the second one clears the error. If showValidation were turned off
    // first, the first keystroke would already clear it.
    if (!c->showValidation.peek())
        (c->*error).set(false);
    (c->*valid).set(good);
    if (c->showValidation.peek())
        c->showValidation.set(false);
}

} // namespace

// Builds the four cards in the order in which they stand on the page. The builders use
// m_controller without checking it and read m_otp, m_countries and m_branch, so these must be set
// before the call. m_verification, m_photos and m_documents are filled on the way and can be used
// only afterwards.
QWidget* BranchProfile::buildContent()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("branchProfileContent"));
    // The column belongs to content and is deleted with it; the member only points at it.
    m_contentColumn = new QVBoxLayout(content);
    m_contentColumn->setContentsMargins(0, 12, 0, 24);
    m_contentColumn->setSpacing(8);
    m_contentColumn->addWidget(buildManagerCard());
    m_contentColumn->addWidget(buildPhotoCard());
    m_contentColumn->addWidget(buildDetailsCard());
    m_contentColumn->addWidget(buildDocumentsCard());
    // The stretch takes the height that is left over, so the cards keep their own height and stay
    // at the top when the page is taller than they are.
    m_contentColumn->addStretch(1);
    return content;
}

// Builds the save row in three layers: the actions widget holds a ShakeWidget, which holds the
// button. m_button and m_shakeKey are set here, so code that uses either of them needs this to
// have run.
QWidget* BranchProfile::_buildUnifiedButton()
{
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("branchProfileActions"));
    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(16, 8, 16, 0);
    Holder* c = m_controller;
    const QPointer<BranchProfile> self(this);
    // The text is chosen once, from m_branch at this moment; setting m_branch later doesn't change
    // it. isLoading is bound to isSaving instead and follows it for as long as the button lives.
    m_button = new NormalButton({.onPressed =
                                     [self] {
                                         // The QPointer turns null when the page is deleted, so a
                                         // late press does nothing. The save is a coroutine
                                         // started detached: the press returns without waiting for
                                         // it to end.
                                         if (self)
                                             bx::startDetached(self->_handleUpdateProfile(), QStringLiteral("branch save"));
                                     },
                                 .text = m_branch ? QStringLiteral("Update Branch") : QStringLiteral("Submit Branch"),
                                 .isLoading = {c, c->isSaving}});
    m_button->setObjectName(QStringLiteral("saveBranchButton"));
    auto* shake = new ShakeWidget(m_button, actions);
    m_shakeKey = shake;
    column->addWidget(shake);
    // Shown once the manager's mobile number and e-mail are both verified. The frame shows the
    // row itself whenever it moves it between the form and the bottom bar, so the button hides.
    const QPointer<Holder> h(c);
    // Both flags are needed: with the mobile number verified and the e-mail not, the button stays
    // hidden. Only shake is switched here, because the visibility of actions is in the hands of
    // the frame.
    bx::obx(shake, [shake, h] {
        if (h)
            shake->setVisible(h->isMobileVerified() && h->isEmailVerified());
    });
    return actions;
}

// The view works on m_otp and on m_countries, the same countries that the phone fields in
// buildPhones pick from.
QWidget* BranchProfile::buildManagerCard()
{
    m_verification = new GenericOtpVerificationView(m_otp, m_countries, this);
    return cardOf(QStringLiteral("managerCard"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Branch manager")), m_verification});
}

QWidget* BranchProfile::buildPhotoCard()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    // The section follows the controller through its bindings, so nothing has to be pushed into it
    // when a flag changes. The way back is onCardBoardAdded, which writes to the controller and
    // not to the section.
    m_photos = new GenericBusinessImageSection({.onCardBoardAdded =
                                                    [h] {
                                                        if (!h)
                                                            return;
                                                        // A new photo ends the showing of errors for the
                                                        // whole form, as typing does in typed(). Unlike
                                                        // typed(), which keeps a field's error while
                                                        // showValidation is on, this also removes its own
                                                        // mark at once.
                                                        h->showValidation.set(false);
                                                        h->isPhotoMissing.set(false);
                                                    },
                                                .initialVal = {c, c->showValidation.rx()},
                                                .loadingApi = {c, c->isLoadingBranchData},
                                                .cardBoardError = {c, c->isPhotoMissing}});
    m_photos->setObjectName(QStringLiteral("branchPhotos"));
    return cardOf(QStringLiteral("photoCard"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Branch Photos")), m_photos});
}

// The text can't be typed: the field is read only and a tap opens the picker. That is why it has
// no onChanged, and its marks are worked out from parentBranchController and the two flags.
QWidget* BranchProfile::buildParentField()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    const QPointer<BranchProfile> self(this);
    auto* field = new BorderTextField({.controller = c->parentBranchController,
                                       .label = QStringLiteral("Parent Branch"),
                                       .hint = QStringLiteral("Select Parent Branch"),
                                       .readOnly = true,
                                       .suffix = arrowDown(),
                                       .onTap =
                                           [self] {
                                               if (self)
                                                   self->openParentPicker();
                                           }},
                                      this);
    field->setObjectName(QStringLiteral("parentBranchField"));
    followRequiredMarks(field, h, c->parentBranchController, &Holder::parentBranchError, &Holder::parentBranchValid);
    // Taken once, while the field is built. It keeps the field visible for a branch that was
    // opened as a sub-branch, even while isSubBranchMode is false. A form without m_branch gives
    // false here, so there the mode alone decides.
    const bool subBranchEdited = m_branch && m_branch->isSubBranch();
    bx::obx(field, [field, h, subBranchEdited] {
        if (!h)
            return;
        field->setVisible(h->isSubBranchMode() || subBranchEdited);
        // Read whether or not the field is visible, so a field that appears later already has the
        // right hint.
        const bool loading = h->isLoadingParentBranches();
        // Only the hint is edited; the other properties keep the values given above.
        field->updateProps([&](BorderTextField::Props& p) {
            p.hint = loading ? QStringLiteral("Loading parent branches...") : QStringLiteral("Select Parent Branch");
        });
    });
    return field;
}

// Creates the fields with the page as their first parent and hands them to the card at the end.
// The handlers hold h and self, QPointers that turn null with their objects, so a late change or
// tap does nothing. The typed fields that have marks update their flags in onChanged; the
// read-only ones depend on what their pickers write.
QWidget* BranchProfile::buildDetailsCard()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    const QPointer<BranchProfile> self(this);
    // The page doesn't own the lookup lists, so it holds them by a QPointer and only passes them
    // on to the pickers.
    const QPointer<CustomListController> shared(bx::screenController<CustomListController>());

    auto* name = new BorderTextField({.controller = c->businessNameController,
                                      .label = QStringLiteral("Branch Name"),
                                      .hint = QStringLiteral("Enter branch name"),
                                      .formatters = {CapitalizingTextInputFormatter{}},
                                      .keyboardType = TextInputType::Name,
                                      .onChanged =
                                          [h](const QString& text) {
                                              if (h)
                                                  typed(h, &Holder::businessNameError, &Holder::businessNameValid, notBlank(text));
                                          },
                                      .maxLength = 150,
                                      .inputAction = TextInputAction::Next},
                                     this);
    name->setObjectName(QStringLiteral("branchNameField"));
    // The name is marked from two sides: onChanged sets the flags while the user types, and the
    // text controller lets an empty name show its error when the form is checked before anything
    // was typed.
    followRequiredMarks(name, h, c->businessNameController, &Holder::businessNameError, &Holder::businessNameValid);

    // One helper makes the three pickers. Each entry pairs the controller that holds the text with
    // a function that ties the field to its flags, which go by other names here: category for
    // nature of business, subCategory for core business. The number passed to openPicker tells
    // which one was tapped.
    const auto pickers = ProfileFormParts::businessPickers(
        this, shared,
        [self](int which) {
            if (self)
                bx::startDetached(self->openPicker(which), QStringLiteral("branch picker"));
        },
        {c->natureOfBusinessController, [h](BorderTextField* field) { followMarks(field, h, &Holder::categoryError, &Holder::categoryValid); }},
        {c->coreBusinessController, [h](BorderTextField* field) { followMarks(field, h, &Holder::subCategoryError, &Holder::subCategoryValid); }},
        {c->serviceNameController, [h](BorderTextField* field) { followMarks(field, h, &Holder::serviceError, &Holder::serviceValid); }});

    // This field has no error or valid flag and no onChanged: the text stays in
    // aboutBusinessController, and typing here leaves showValidation as it is.
    auto* about = new BorderTextField({.controller = c->aboutBusinessController,
                                       .label = QStringLiteral("About Branch"),
                                       .hint = QStringLiteral("Write a short description"),
                                       .formatters = {AddressTextInputFormatter{}},
                                       .keyboardType = TextInputType::Text,
                                       .maxLines = 4},
                                      this);
    about->setObjectName(QStringLiteral("aboutBranchField"));

    // Read only: a tap starts the place search, which runs detached, and the text arrives in
    // locationController later. The marks therefore look at that controller and don't wait for a
    // keystroke.
    auto* place = new BorderTextField({.controller = c->locationController,
                                       .label = QStringLiteral("Location"),
                                       .hint = QStringLiteral("Select Location"),
                                       .readOnly = true,
                                       .suffix = new FieldIconView(FieldGlyph::LocationPin, AppColors::color(AppColors::primaryColor), 18),
                                       .onTap =
                                           [self] {
                                               if (self)
                                                   bx::startDetached(self->pickLocation(), QStringLiteral("branch place search"));
                                           }},
                                      this);
    place->setObjectName(QStringLiteral("branchLocationField"));
    followRequiredMarks(place, h, c->locationController, &Holder::locationError, &Holder::locationValid);

    auto* address = new BorderTextField({.controller = c->addressController,
                                         .label = QStringLiteral("Address"),
                                         .hint = QStringLiteral("Enter Full Address"),
                                         .formatters = {AddressTextInputFormatter{}},
                                         .keyboardType = TextInputType::StreetAddress,
                                         .onChanged =
                                             [h](const QString& text) {
                                                 if (h)
                                                     typed(h, &Holder::addressError, &Holder::addressValid, notBlank(text));
                                             },
                                         .maxLines = 3},
                                        this);
    address->setObjectName(QStringLiteral("branchAddressField"));
    // No text controller is passed, unlike for the location above: an empty address is marked
    // through addressError, not by looking at the text.
    followMarks(address, h, &Holder::addressError, &Holder::addressValid);

    auto* email = new BorderTextField({.controller = c->emailController,
                                       .label = QStringLiteral("Branch Email"),
                                       .hint = QStringLiteral("Enter Email"),
                                       .keyboardType = TextInputType::Email,
                                       .onChanged =
                                           [h](const QString& text) {
                                               if (!h)
                                                   return;
                                               // Unlike typed(), this clears the error even while
                                               // the form shows its errors, and it leaves
                                               // showValidation alone, so typing an e-mail doesn't
                                               // change what the other fields show.
                                               h->emailError.set(false);
                                               h->emailValid.set(notBlank(text) && isEmailAddress(text.trimmed()));
                                           }},
                                      this);
    email->setObjectName(QStringLiteral("branchEmailField"));
    followMarks(email, h, &Holder::emailError, &Holder::emailValid);
    auto* website = new BorderTextField({.controller = c->websiteController,
                                         .label = QStringLiteral("Website"),
                                         .hint = QStringLiteral("Enter website URL"),
                                         .keyboardType = TextInputType::Url,
                                         .onChanged =
                                             [h](const QString& text) {
                                                 if (!h)
                                                     return;
                                                 // Handled like the e-mail but without a pattern: any
                                                 // text that is not blank turns the success on, and
                                                 // an emptied field ends with both flags off.
                                                 h->websiteError.set(false);
                                                 h->websiteValid.set(notBlank(text));
                                             }},
                                        this);
    website->setObjectName(QStringLiteral("branchWebsiteField"));
    followMarks(website, h, &Holder::websiteError, &Holder::websiteValid);

    // The order of this list is not the order of creation above. A braced list is evaluated from
    // left to right, so buildParentField and then buildPhones run only now, after the other fields
    // exist. E-mail and website share the last row.
    return cardOf(QStringLiteral("detailsCard"),
                  {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Branch Details")), buildParentField(), name, pickers.nature, pickers.core,
                   pickers.services, about, place, address, buildPhones(), FormUIHelper::buildRedesignRow({email, website})});
}

// Puts the first phone and the two extra ones into one block widget. The block is more than
// layout: the last step finds the phone fields by searching it, so a phone field placed outside
// would miss the length limit.
QWidget* BranchProfile::buildPhones()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("branchPhones"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // One picker function, made from m_countries, serves the three fields, so they offer the same
    // countries.
    const auto countryPicker = BorderMobileTextField::pickCountryWith(m_countries);

    // The field gets the address of businessCountry and not a copy, so the country picked here is
    // the one the length rule at the end of this method reads.
    auto* phone = new BorderMobileTextField({.controller = c->phoneController,
                                             .label = QStringLiteral("Branch Phone Number"),
                                             .hint = QStringLiteral("Enter phone number"),
                                             .selectedCountry = &c->businessCountry,
                                             .onChanged =
                                                 [h](const QString& text) {
                                                     if (!h)
                                                         return;
                                                     // The length is looked up again at each keystroke,
                                                     // because the country may have changed. Where none
                                                     // is known, 10 is used: "98765" has 5 characters and
                                                     // leaves phoneValid off, ten digits turn it on. The
                                                     // test is only a lower bound; an upper one comes
                                                     // from maxLength.
                                                     const int expected = h->getExpectedBusinessPhoneLength().value_or(10);
                                                     typed(h, &Holder::phoneError, &Holder::phoneValid, text.trimmed().size() >= expected);
                                                 },
                                             .onCountryTap = countryPicker,
                                             .inputAction = TextInputAction::Next},
                                            block);
    phone->setObjectName(QStringLiteral("branchPhoneField"));
    followMarks(phone, h, &Holder::phoneError, &Holder::phoneValid);
    column->addWidget(phone);

    // Holds what the two extra phones have in common. They get a valid flag but no error flag, so
    // there is nothing here to mark a missing second or third number with. The shared pointer lets
    // the page and the field look at the same switch.
    const auto extra = [h](const QString& objectName, const QString& label, TextEditingController* text, Holder::CountryRx* country, Flag valid,
                           std::shared_ptr<bx::Rx<bool>> flag, TextInputAction action) {
        return ProfileFormParts::extraPhone(h, &Holder::isLoadingBranchData, objectName, label, text, country, valid, std::move(flag), action);
    };
    // Each extra phone keeps its own country, though the length limit below follows the first one.
    // The keyboard action is Next on the first two fields and Done on the third, where the run of
    // phones ends.
    ProfileFormParts::addExtraPhones(block, column, countryPicker,
                                     extra(QStringLiteral("branchPhone2Field"), QStringLiteral("Secondary Phone"), c->phone2Controller,
                                           &c->businessCountry2, &Holder::phone2Valid, showSecondaryPhone, TextInputAction::Next),
                                     extra(QStringLiteral("branchPhone3Field"), QStringLiteral("Alternative Phone"), c->phone3Controller,
                                           &c->businessCountry3, &Holder::phone3Valid, showAlternativePhone, TextInputAction::Done));

    // Every phone takes as many digits as the first phone's country allows.
    bx::obx(block, [block, h] {
        if (!h)
            return;
        // The result isn't used. Reading the country inside obx ties this block to it, so a newly
        // picked country runs the block again and the limit follows.
        h->businessCountry();
        // With no known length the limit is left empty. The fallback to 10 belongs to the check in
        // onChanged and isn't applied here.
        const std::optional<int> length = h->getExpectedBusinessPhoneLength();
        // The search covers all levels below block and is repeated at each run, so it reaches the
        // extra phones wherever the helper put them. It stands after addExtraPhones so that those
        // fields can already be found.
        for (auto* field : block->findChildren<BorderMobileTextField*>())
            field->updateProps([&](BorderMobileTextField::Props& p) { p.maxLength = length; });
    });

    return block;
}

// Brings together the files, shown by m_documents, and the numbers, typed into three fields. Each
// document is bound to its own url, image, pdf and file name. A pick goes through onChanged into
// the controller values the section is bound to, so the controller holds the state. None of the
// three documents is required.
QWidget* BranchProfile::buildDocumentsCard()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    m_documents = new GenericDocumentImageSection({.documents = {DocumentConfig{.title = QStringLiteral("GST"),
                                                                                .type = DocumentType::gst,
                                                                                .url = {c, c->gstImageUrl},
                                                                                .image = {c, c->gstDocumentFile},
                                                                                .pdf = {c, c->gstDocumentPdf},
                                                                                .fileName = {c, c->gstImageName},
                                                                                .isRequired = false},
                                                                 DocumentConfig{.title = QStringLiteral("PAN"),
                                                                                .type = DocumentType::pan,
                                                                                .url = {c, c->panImageUrl},
                                                                                .image = {c, c->panDocumentFile},
                                                                                .pdf = {c, c->panDocumentPdf},
                                                                                .fileName = {c, c->panImageName},
                                                                                .isRequired = false},
                                                                 DocumentConfig{.title = QStringLiteral("Light Bill"),
                                                                                .type = DocumentType::lightBill,
                                                                                .url = {c, c->lightBillImageUrl},
                                                                                .image = {c, c->lightBillDocumentFile},
                                                                                .pdf = {c, c->lightBillDocumentPdf},
                                                                                .fileName = {c, c->lightBillImageName},
                                                                                .isRequired = false}},
                                                   .onChanged =
                                                       [h](DocumentType type, std::optional<QString> image, std::optional<QString> pdf) {
                                                           if (!h)
                                                               return;
                                                           // Both arrays must list the documents in the same
                                                           // order, GST, PAN, light bill, because one index
                                                           // picks from both.
                                                           Holder::FileRx* images[] = {&h->gstDocumentFile, &h->panDocumentFile,
                                                                                       &h->lightBillDocumentFile};
                                                           Holder::FileRx* pdfs[] = {&h->gstDocumentPdf, &h->panDocumentPdf,
                                                                                     &h->lightBillDocumentPdf};
                                                           // Anything other than gst and pan ends at 2, the
                                                           // light bill. A further document type needs its own
                                                           // place in both arrays and its own case here, or its
                                                           // files would replace those of the light bill.
                                                           const int at = type == DocumentType::gst ? 0 : type == DocumentType::pan ? 1 : 2;
                                                           // Image and pdf are both written at each call, so an
                                                           // empty optional clears what was there: a report
                                                           // with a pdf and no image stores the pdf and removes
                                                           // an earlier image.
                                                           images[at]->set(std::move(image));
                                                           pdfs[at]->set(std::move(pdf));
                                                       }},
                                                  this);
    m_documents->setObjectName(QStringLiteral("branchDocuments"));

    // The reference capture holds only while this method runs, so upperField must not be stored or
    // passed to a handler. It adds followMarks to each number field, which ties them to the
    // loading flag like the fields of the details card.
    const auto upperField = [&](const QString& objectName, const QString& label, const QString& hint, TextEditingController* text, Flag error,
                                Flag valid, std::optional<int> maxLength, std::function<bool(const QString&)> good) {
        auto* field = ProfileFormParts::documentNumberField(this, h, objectName, label, hint, text, error, valid, maxLength, std::move(good));
        followMarks(field, h, error, valid);
        return field;
    };
    // nullopt sets no limit on the length, and notBlank accepts any visible text.
    auto* bill = upperField(QStringLiteral("lightBillNumberField"), QStringLiteral("Ele. Bill Number"), QStringLiteral("Enter Ele. Bill number"),
                            c->lightBillNumberController, &Holder::lightBillNumberError, &Holder::lightBillNumberValid, std::nullopt, notBlank);
    // Five capitals, four digits and one capital make ten characters, which agrees with the limit
    // of 10 below: "ABCDE1234F" matches, "ABCDE123F" is one digit short. Static, so the lambda can
    // use it without a capture and still finds it when the user types, after this method has
    // returned.
    static const QRegularExpression panPattern(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"));
    auto* pan = upperField(QStringLiteral("panNumberField"), QStringLiteral("PAN Number"), QStringLiteral("Enter PAN Number"), c->panNumberController,
                           &Holder::panNumberError, &Holder::panNumberValid, 10, [](const QString& text) { return panPattern.match(text).hasMatch(); });
    // Unlike the PAN, this number is not held against a pattern: the test is notBlank, and the
    // length is limited to 15.
    auto* gst = upperField(QStringLiteral("gstNumberField"), QStringLiteral("GST Number"), QStringLiteral("Enter GST Number"), c->gstNumberController,
                           &Holder::gstNumberError, &Holder::gstNumberValid, 15, notBlank);
    return cardOf(QStringLiteral("documentsCard"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Branch Documents")), m_documents, bill,
                                                    FormUIHelper::buildRedesignRow({pan, gst})});
}
