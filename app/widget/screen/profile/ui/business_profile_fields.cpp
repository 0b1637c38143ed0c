// The cards of the business profile page: photos, details (with the contact phones of the full
// form) and documents, and the button that saves.

#include "app/core/country/country_code_helper.h"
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
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/profile/ui/business_profile.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "app/widget/screen/profile/ui/profile_link.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

using Holder = ProfileDetailController;
using Flag = bx::Rx<bool> Holder::*;
using ProfileFormParts::cardOf;

// Text made only of spaces counts as blank: "  " gives false, " A " gives true. The name, address,
// bill and GST checks share this rule.
bool notBlank(const QString& text) { return !text.trimmed().isEmpty(); }

// None of the marks show while a loaded profile is written into the fields.
template <typename Field>
void followMarks(Field* field, QPointer<Holder> c, Flag error, Flag valid)
{
    // The error and valid flags are pointers to members of the holder, so this one helper serves
    // every field of the page; all it adds is the flag that says a profile is being loaded.
    ProfileFormParts::followMarks(field, c, &Holder::isPopulatingProfile, error, valid);
}

// Business Name and Location: an empty text shows its error once errors are shown, and at once
// in the required-only form.
void followRequiredMarks(BorderTextField* field, QPointer<Holder> c, TextEditingController* text, Flag error, Flag valid)
{
    // The form mode is passed as a function and not as a value, so the answer can change when the
    // page switches from the short form to the full one.
    ProfileFormParts::followRequiredMarks(field, c, text, &Holder::isPopulatingProfile, error, valid,
                                          [](Holder* h) { return h->formMode() == BusinessProfileFormMode::requiredOnly; });
}

// Shown only in the full form.
void fullFormOnly(QWidget* widget, QPointer<Holder> c, const QString& key)
{
    bx::obx(widget, [widget, c, key] {
        if (!c)
            return;
        // The result is dropped on purpose: the read makes this effect depend on the form mode, so
        // the visibility is worked out again when the mode changes. Remove it and a switch to the
        // full form could leave the widget hidden.
        c->formMode();
        widget->setVisible(c->shouldShowBusinessProfileField(key));
    });
}

} // namespace

// Lays out the page from top to bottom. The holder must already be set, because the card builders
// read its members without a null test. The documents card is not built here; only its place is
// kept.
QWidget* BusinessProfile::buildContent()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("businessProfileContent"));
    m_contentColumn = new QVBoxLayout(content);
    m_contentColumn->setContentsMargins(0, 12, 0, 24);
    m_contentColumn->setSpacing(8);
    m_contentColumn->addWidget(buildPhotoCard());
    m_contentColumn->addWidget(buildDetailsCard());
    // An empty holder marks the spot between the details and the stretch. ensureDocumentsCard()
    // fills it later, so the documents land below the details however late they are built.
    m_documentsHolder = new QWidget(content);
    m_documentsHolder->setObjectName(QStringLiteral("documentsHolder"));
    auto* holder = new QVBoxLayout(m_documentsHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    m_contentColumn->addWidget(m_documentsHolder);
    // Takes up the spare height, so short content stays at the top instead of being spread out.
    m_contentColumn->addStretch(1);
    return content;
}

QWidget* BusinessProfile::_buildUnifiedButton()
{
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("businessProfileActions"));
    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(16, 8, 16, 0);
    ProfileDetailController* c = m_controller;
    // The callback holds a guarded pointer, so a press that arrives after the page is gone does
    // nothing. The save is a coroutine and the press handler cannot wait for it, so it is started
    // detached; its progress shows through the holder's isLoading, bound to the button below.
    const QPointer<BusinessProfile> self(this);
    m_button = new NormalButton({.onPressed =
                                     [self] {
                                         if (self)
                                             bx::startDetached(self->_handleUpdateProfile(), QStringLiteral("business profile save"));
                                     },
                                 .text = QStringLiteral("Update Business Profile"),
                                 .isLoading = {c, c->isLoading}});
    m_button->setObjectName(QStringLiteral("updateBusinessProfileButton"));
    // The button sits inside the shake wrapper, and it is the wrapper that goes into the column.
    // m_shakeKey keeps hold of it so that the page can reach the shake after this method returns.
    auto* shake = new ShakeWidget(m_button, actions);
    m_shakeKey = shake;
    column->addWidget(shake);
    return actions;
}

QWidget* BusinessProfile::buildPhotoCard()
{
    // The raw pointer is used for the bindings made while building, the guarded one inside
    // callbacks that may run later. The other card builders follow the same split.
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    m_photos = new GenericBusinessImageSection({.onCardBoardAdded =
                                                    [h] {
                                                        if (!h)
                                                            return;
                                                        // Adding the card or board photo ends the general
                                                        // validation display as well as the photo's own
                                                        // error. The peek avoids a set when the flag is
                                                        // already off.
                                                        if (h->showValidation.peek())
                                                            h->showValidation.set(false);
                                                        h->cardBoardImageMissing.set(false);
                                                    },
                                                .onCardBoardRemoved =
                                                    [h] {
                                                        if (!h)
                                                            return;
                                                        // Removing the photo is the mirror of adding it:
                                                        // both flags go on at once, so the error shows
                                                        // without waiting for the next save.
                                                        h->showValidation.set(true);
                                                        h->cardBoardImageMissing.set(true);
                                                    },
                                                .initialVal = {c, c->showValidation.rx()},
                                                .loadingApi = {c, c->isPopulatingProfile},
                                                .cardBoardError = {c, c->cardBoardImageMissing},
                                                .isReqOnly = c->formMode.peek() == BusinessProfileFormMode::requiredOnly});
    QWidget* card = cardOf(QStringLiteral("photoCard"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Business Photos")), m_photos});
    return card;
}

// Builds the details card: the fields are made one by one, each with its marks and its form-mode
// rule, and handed to cardOf() at the end in the order they appear. Fields without fullFormOnly()
// get no visibility rule here; the contact phones set their own.
QWidget* BusinessProfile::buildDetailsCard()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    const QPointer<BusinessProfile> self(this);
    CustomListController* lists = bx::screenController<CustomListController>();
    const QPointer<CustomListController> shared(lists);

    auto* name = new BorderTextField({.controller = c->businessName,
                                      .label = QStringLiteral("Business Name"),
                                      .hint = QStringLiteral("Enter business name"),
                                      .formatters = {CapitalizingTextInputFormatter{}},
                                      .keyboardType = TextInputType::Name,
                                      .onChanged =
                                          [h](const QString& text) {
                                              if (!h)
                                                  return;
                                              // The two flags are opposites after each edit:
                                              // "Shop" gives error false and valid true, while "
                                              // " gives error true and valid false. They are
                                              // separate because an untouched field can show
                                              // neither mark.
                                              h->businessNameError.set(!notBlank(text));
                                              h->businessNameValid.set(notBlank(text));
                                          },
                                      .maxLength = 150,
                                      .inputAction = TextInputAction::Next},
                                     this);
    name->setObjectName(QStringLiteral("businessNameField"));
    // The controller is passed along with the flags because an empty text must count as an error
    // even before an edit has set businessNameError.
    followRequiredMarks(name, h, c->businessName, &Holder::businessNameError, &Holder::businessNameValid);

    // The three pickers share one tap callback and differ only in the number it receives, which
    // openPicker() uses to tell them apart. Each entry pairs the text controller with a function
    // that attaches the marks to the finished field, since the fields are created inside the
    // helper.
    const auto pickers = ProfileFormParts::businessPickers(
        this, shared,
        [self](int which) {
            if (self)
                bx::startDetached(self->openPicker(which), QStringLiteral("business picker"));
        },
        {c->natureOfBusinessController,
         [h](BorderTextField* field) { followMarks(field, h, &Holder::natureOfBusinessError, &Holder::natureOfBusinessValid); }},
        {c->coreBusinessController, [h](BorderTextField* field) { followMarks(field, h, &Holder::coreBusinessError, &Holder::coreBusinessValid); }},
        {c->serviceNameController, [h](BorderTextField* field) { followMarks(field, h, &Holder::serviceNameError, &Holder::serviceNameValid); }});

    auto* about = new BorderTextField({.controller = c->aboutBusiness,
                                       .label = QStringLiteral("About Business"),
                                       .hint = QStringLiteral("Write a short description"),
                                       .formatters = {AddressTextInputFormatter{}},
                                       .keyboardType = TextInputType::Text,
                                       .maxLines = 4},
                                      this);
    about->setObjectName(QStringLiteral("aboutBusinessField"));
    fullFormOnly(about, h, QStringLiteral("aboutBusiness"));

    // The text cannot be typed: the field is read-only and a tap starts the place search, which
    // runs detached as the save does. That is why there is no onChanged here to set the flags,
    // unlike the name and the address.
    auto* place = new BorderTextField({.controller = c->businessLocation,
                                       .label = QStringLiteral("Location"),
                                       .hint = QStringLiteral("Select Location"),
                                       .readOnly = true,
                                       .suffix = new FieldIconView(FieldGlyph::LocationPin, AppColors::color(AppColors::primaryColor), 18),
                                       .onTap =
                                           [self] {
                                               if (self)
                                                   bx::startDetached(self->pickLocation(), QStringLiteral("place search"));
                                           }},
                                      this);
    place->setObjectName(QStringLiteral("businessLocationField"));
    // Location is required in the short form too, so it follows the same marks as the name and
    // stays free of fullFormOnly().
    followRequiredMarks(place, h, c->businessLocation, &Holder::businessLocationError, &Holder::businessLocationValid);

    auto* address = new BorderTextField({.controller = c->businessAddress,
                                         .label = QStringLiteral("Address"),
                                         .hint = QStringLiteral("Enter Full Address"),
                                         .formatters = {AddressTextInputFormatter{}},
                                         .keyboardType = TextInputType::StreetAddress,
                                         .onChanged =
                                             [h](const QString& text) {
                                                 if (!h)
                                                     return;
                                                 // An edit settles the address's own flags first and
                                                 // then switches the general validation display off,
                                                 // so the user is not shown errors for the whole form
                                                 // while correcting this field.
                                                 h->businessAddressError.set(!notBlank(text));
                                                 h->businessAddressValid.set(notBlank(text));
                                                 if (h->showValidation.peek())
                                                     h->showValidation.set(false);
                                             },
                                         .maxLines = 3},
                                        this);
    address->setObjectName(QStringLiteral("businessAddressField"));
    // The plain marks are enough here, because the next line hides the address in the short form,
    // where the stricter rule for empty texts applies.
    followMarks(address, h, &Holder::businessAddressError, &Holder::businessAddressValid);
    fullFormOnly(address, h, QStringLiteral("businessAddress"));

    return cardOf(QStringLiteral("detailsCard"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Business Details")), name,
                                                  pickers.nature, pickers.core, pickers.services, about, place, address, buildContactPhones()});
}

// Builds the first phone, the two optional ones and the shared length rule inside one block. The
// block as a whole is tied to the "businessPhone" key, so the phones appear and disappear together
// with the form mode.
QWidget* BusinessProfile::buildContactPhones()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("contactPhones"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    fullFormOnly(block, h, QStringLiteral("businessPhone"));

    // One picker callback serves all three phones. It is made once with the option that lets a
    // chosen country change the app's currency as well.
    const auto countryPicker = BorderMobileTextField::pickCountryWith(CountryInitializer(CountryInitializerOptions{.changesAppCurrency = true}));
    // The field is given the address of the holder's country value and not a copy, so the country
    // chosen in the field and the one the length rule below reads are the same.
    auto* phone = new BorderMobileTextField({.controller = c->businessPhone,
                                             .label = QStringLiteral("Business Phone Number"),
                                             .hint = QStringLiteral("Enter phone number"),
                                             .selectedCountry = &c->businessPhoneCountry,
                                             .onChanged =
                                                 [h](const QString& text) {
                                                     if (!h)
                                                         return;
                                                     // Error and valid are not opposites here. With an
                                                     // expected length of 10, an empty text sets error,
                                                     // "98765" sets neither, and ten digits set valid; a
                                                     // half-typed number therefore shows no mark.
                                                     h->businessPhoneError.set(text.trimmed().isEmpty());
                                                     h->businessPhoneValid.set(text.trimmed().size() >= h->getExpectedBusinessPhoneLength());
                                                     if (h->showValidation.peek())
                                                         h->showValidation.set(false);
                                                 },
                                             .onCountryTap = countryPicker,
                                             .inputAction = TextInputAction::Next},
                                            block);
    phone->setObjectName(QStringLiteral("businessPhoneField"));
    followMarks(phone, h, &Holder::businessPhoneError, &Holder::businessPhoneValid);
    column->addWidget(phone);

    // Fixes what the two extra phones have in common, the holder and its loading flag, so that the
    // calls below name only what differs.
    const auto extra = [h](const QString& objectName, const QString& label, TextEditingController* text, Holder::CountryRx* country, Flag valid,
                           std::shared_ptr<bx::Rx<bool>> flag, TextInputAction action) {
        return ProfileFormParts::extraPhone(h, &Holder::isPopulatingProfile, objectName, label, text, country, valid, std::move(flag), action);
    };
    // Each extra phone has its own shared visibility flag. The page and the helper hold the same
    // object, so a change made by one is seen by the other. The keyboard action is Next for the
    // second phone and Done for the third, the last of the block.
    ProfileFormParts::addExtraPhones(block, column, countryPicker,
                                     extra(QStringLiteral("businessPhone2Field"), QStringLiteral("Secondary Business Phone"), c->businessPhone2,
                                           &c->businessPhoneCountry2, &Holder::businessPhone2Valid, m_showPhone2, TextInputAction::Next),
                                     extra(QStringLiteral("businessPhone3Field"), QStringLiteral("Alternative Business Phone"), c->businessPhone3,
                                           &c->businessPhoneCountry3, &Holder::businessPhone3Valid, m_showPhone3, TextInputAction::Done));

    // Every phone takes as many digits as the first phone's country allows.
    bx::obx(block, [block, h] {
        if (!h)
            return;
        // Read only to make the effect depend on the first phone's country. If the country changes
        // so that the expected length goes from 10 to 9, the effect runs again and sets maxLength
        // to 9 on the fields it finds.
        h->businessPhoneCountry();
        const int length = h->getExpectedBusinessPhoneLength();
        // The search covers nested children too, so phones wrapped in other widgets inside the
        // block are found. The effect is set up after the fields are added for this reason: an
        // earlier run would miss them.
        for (auto* field : block->findChildren<BorderMobileTextField*>())
            field->updateProps([&](BorderMobileTextField::Props& p) { p.maxLength = length; });
    });

    return block;
}

void BusinessProfile::ensureDocumentsCard()
{
    // m_documents doubles as the sign that the card exists, since buildDocumentsCard() sets it.
    // Repeated calls therefore add nothing, and switching modes back and forth keeps the same card
    // and its contents.
    if (m_documents)
        return;
    // Needs the holder and its layout from buildContent(), so this must not be called before the
    // content is built.
    m_documentsHolder->layout()->addWidget(buildDocumentsCard());
}

// Builds the card with the three document slots and their number fields. The slots read their url,
// image, PDF and file name straight from the holder, and picked files go back to it through
// onChanged, so the section and the save work on the same values.
QWidget* BusinessProfile::buildDocumentsCard()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    m_documents = new GenericDocumentImageSection(
        {.documents = {DocumentConfig{.title = QStringLiteral("GST"),
                                      .type = DocumentType::gst,
                                      .url = {c, c->businessGstUrl},
                                      .image = {c, c->businessGstImage},
                                      .pdf = {c, c->businessGstPdf},
                                      .fileName = {c, c->businessGstFileName},
                                      .isRequired = false},
                       DocumentConfig{.title = QStringLiteral("PAN"),
                                      .type = DocumentType::pan,
                                      .url = {c, c->businessPanUrl},
                                      .image = {c, c->businessPanImage},
                                      .pdf = {c, c->businessPanPdf},
                                      .fileName = {c, c->businessPanFileName},
                                      .isRequired = false},
                       DocumentConfig{.title = QStringLiteral("Light Bill"),
                                      .type = DocumentType::lightBill,
                                      .url = {c, c->businessLightBillUrl},
                                      .image = {c, c->businessLightBillImage},
                                      .pdf = {c, c->businessLightBillPdf},
                                      .fileName = {c, c->businessLightBillFileName},
                                      .isRequired = false}},
         .onChanged =
             [h](DocumentType type, std::optional<QString> image, std::optional<QString> pdf) {
                 if (!h)
                     return;
                 // Both arrays list GST, PAN and light bill in the same order, and the index below
                 // relies on that. For PAN the index is 1, which picks businessPanImage and
                 // businessPanPdf; a type that is neither GST nor PAN lands on the light bill. A
                 // new document type needs an entry in both arrays and its own case.
                 ProfileDetailController::FileRx* images[] = {&h->businessGstImage, &h->businessPanImage, &h->businessLightBillImage};
                 ProfileDetailController::FileRx* pdfs[] = {&h->businessGstPdf, &h->businessPanPdf, &h->businessLightBillPdf};
                 const int at = type == DocumentType::gst ? 0 : type == DocumentType::pan ? 1 : 2;
                 // A slot holds an image or a PDF, never both.
                 images[at]->set(std::move(image));
                 // Both values are written on each change, including the absent one. When a PDF
                 // replaces an image, the image arrives as nullopt and its set clears the old
                 // path, so the save does not find two files for one slot.
                 pdfs[at]->set(std::move(pdf));
             }});
    m_documents->setObjectName(QStringLiteral("businessDocuments"));

    // Makes one number field and attaches its marks. It captures by reference because it is used
    // only while this method runs; the check passed as good is moved into the field and outlives
    // it.
    const auto upperField = [&](const QString& objectName, const QString& label, const QString& hint, TextEditingController* text, Flag error,
                                Flag valid, std::optional<int> maxLength, std::function<bool(const QString&)> good) {
        // Created without a parent: the card or the row that takes the field in its layout becomes
        // the owner.
        auto* field =
            ProfileFormParts::documentNumberField<Holder>(nullptr, h, objectName, label, hint, text, error, valid, maxLength, std::move(good));
        followMarks(field, h, error, valid);
        return field;
    };
    // The bill number is given no maximum length and only has to be non-blank.
    auto* bill = upperField(QStringLiteral("lightBillNumberField"), QStringLiteral("Ele. Bill Number"), QStringLiteral("Enter Ele. Bill number"),
                            c->businessLightBillNumber, &Holder::businessLightBillError, &Holder::businessLightBillValid, std::nullopt, notBlank);
    // Five capitals, four digits and one capital: ABCDE1234F matches, ABCD12345F does not, nor
    // does a text in small letters. The pattern is static so that it is compiled once and the
    // check below can use it without a capture after this method has returned.
    static const QRegularExpression panPattern(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"));
    auto* pan = upperField(QStringLiteral("panNumberField"), QStringLiteral("PAN Number"), QStringLiteral("Enter PAN Number"), c->businessPanNumber,
                           &Holder::businessPanError, &Holder::businessPanValid, 10,
                           [](const QString& text) { return panPattern.match(text).hasMatch(); });
    auto* gst = upperField(QStringLiteral("gstNumberField"), QStringLiteral("GST Number"), QStringLiteral("Enter GST Number"), c->businessGstNumber,
                           &Holder::businessGstError, &Holder::businessGstValid, 15, notBlank);

    // The bill number gets a line of its own, while PAN and GST share one row, PAN first.
    QWidget* card = cardOf(QStringLiteral("documentsCard"), {FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Business Documents")),
                                                             m_documents, bill, FormUIHelper::buildRedesignRow({pan, gst})});
    bx::obx(card, [card, h] {
        if (!h)
            return;
        // As with single fields, this read ties the effect to the form mode. The card is hidden in
        // the short form and not destroyed, so picked files and typed numbers are still there when
        // the full form comes back.
        h->formMode();
        card->setVisible(h->shouldShowBusinessProfileSection());
    });
    // Stored documents that came before the card was built.
    if (const auto& loaded = c->profile.peek(); loaded && loaded->bussinessProfileData && loaded->bussinessProfileData->businessImages)
        m_documents->loadFromApi(*loaded->bussinessProfileData->businessImages);
    return card;
}
