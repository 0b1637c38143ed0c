// The sections of the profile page below the verification: identity and location, the
// customer's business details and the KYC details of the employee roles.

#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/location_search_screen.h"
#include "app/utils/ids/roles.h"
#include "app/widget/app_colors.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/images/generic_profile_image_section.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/profile/ui/profile.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "app/widget/screen/profile/ui/profile_link.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

using Holder = ProfileDetailController;
using Flag = bx::Rx<bool> Holder::*;

// A field's marks: no mark while a loaded profile is written into the fields; the error only
// while the form shows its errors; the valid mark while its own error is off.
template<typename Field>
void followMarks(Field* field, QPointer<Holder> c, Flag error, Flag valid)
{
    // The four values are read into locals before they are combined, so no && can skip a read that
    // the reaction has to follow. An error hides the valid mark even when the error itself is not
    // shown: with e and v both true and show false, the field carries no mark at all.
    bx::obx(field, [field, c, error, valid] {
        if (!c)
            return;
        const bool populating = c->isPopulatingProfile();
        const bool show = c->showValidation();
        const bool e = (c->*error)();
        const bool v = (c->*valid)();
        field->updateProps([&](auto& p) {
            p.isError = !populating && show && e;
            p.isValid = !populating && v && !e;
        });
    });
}

// An edit: the field's own flags, and the form stops showing errors unless a save was tried.
std::function<void(const QString&)> onEdit(QPointer<Holder> c, Flag error, Flag valid, std::function<bool(const QString&)> good,
                                           bool errorWhenBad)
{
    // The check runs once and feeds both flags. With errorWhenBad off, bad text clears the error
    // as well as the valid flag, so an unfinished number shows neither mark while it is typed. The
    // returned function outlives this call, so it keeps its own copy of `good` and tests the
    // holder on each edit.
    return [c, error, valid, good = std::move(good), errorWhenBad](const QString& text) {
        if (!c)
            return;
        const bool ok = good(text);
        (c->*error).set(errorWhenBad && !ok);
        (c->*valid).set(ok);
        // showValidation belongs to the whole form, so an edit in one field also hides the errors
        // of the other fields marked through followMarks. Their error flags stay set and show
        // again once showValidation is turned back on.
        c->showValidation.set(false);
    };
}

// Spaces alone count as blank: "  " trims to an empty string and gives false, while " a " gives
// true.
bool notBlank(const QString& text) { return !text.trimmed().isEmpty(); }

using ProfileFormParts::cardOf;
using ProfileFormParts::sectionOf;

// The holder keeps plain dates but the picker works with date and time, so a date goes out as its
// midnight and comes back through date() in the picker's onChanged. No date stays no date.
std::optional<QDateTime> dateTimeOf(const std::optional<QDate>& date)
{
    return date ? std::optional<QDateTime>(QDateTime(*date, QTime(0, 0))) : std::nullopt;
}

} // namespace

// Builds the photo, name and date card and the location card, both bound to the holder's
// controllers and observables. The callbacks hold the holder through a QPointer because they can
// fire after it is gone. The photo section is kept in a member, while the other fields are reached
// only through the holder's values.
QWidget* Profile::buildIdentitySection()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    m_photoSection = new GenericProfileImageSection({.photoFile = {c, c->profileImage},
                                                     .photoUrl = {c, c->profileImageUrl},
                                                     .onPick = [h](std::optional<QString> file) {
                                                         // The picked file goes through the holder's setter
                                                         // instead of being written to profileImage here; a
                                                         // call without a file passes nullopt on.
                                                         if (h)
                                                             h->setProfileImage(std::move(file));
                                                     }});
    auto* name = new BorderTextField({.controller = c->username,
                                      .label = QStringLiteral("Full Name"),
                                      .hint = QStringLiteral("Enter Full Name"),
                                      .formatters = {CapitalizingTextInputFormatter{}},
                                      .keyboardType = TextInputType::Name,
                                      .onChanged = onEdit(h, &Holder::usernameError, &Holder::usernameValid, notBlank, true),
                                      .maxLength = 100,
                                      .inputAction = TextInputAction::Next});
    name->setObjectName(QStringLiteral("fullNameField"));
    followMarks(name, h, &Holder::usernameError, &Holder::usernameValid);

    // One builder serves both dates; the member pointers choose which date and flags of the holder
    // a picker reads and writes. They must belong together, since a pick writes the date and then
    // both of its flags.
    const auto datePicker = [h](const QString& objectName, const QString& label, bx::Rx<std::optional<QDate>> Holder::*date, Flag error,
                                Flag valid) {
        auto* picker = new CustomDateTimePicker({.label = label,
                                                 .hint = QStringLiteral("DD-MM-YYYY"),
                                                 .onChanged = [h, date, error, valid](std::optional<QDateTime> value) {
                                                     if (!h)
                                                         return;
                                                     (h->*date).set(value ? std::optional<QDate>(value->date()) : std::nullopt);
                                                     if (value) {
                                                         (h->*valid).set(true);
                                                         (h->*error).set(false);
                                                     }
                                                 }});
        picker->setObjectName(objectName);
        // This is the way back from the holder to the picker, so a date set elsewhere, for
        // instance by a loaded profile, appears in the field. Unlike followMarks it looks at
        // neither isPopulatingProfile nor showValidation: the date marks follow their flags
        // directly.
        bx::obx(picker, [picker, h, date, error, valid] {
            if (!h)
                return;
            const auto chosen = dateTimeOf((h->*date)());
            const bool e = (h->*error)();
            const bool v = (h->*valid)();
            picker->updateProps([&](CustomDateTimePicker::Props& p) {
                p.selectedDate = chosen;
                p.isError = e;
                p.isValid = v;
            });
        });
        return picker;
    };
    QWidget* dates = FormUIHelper::buildRedesignRow(
        {datePicker(QStringLiteral("birthDateField"), QStringLiteral("Birth Date"), &Holder::birthDate, &Holder::birthDateError, &Holder::birthDateValid),
         datePicker(QStringLiteral("anniversaryDateField"), QStringLiteral("Anniversary Date"), &Holder::anniversaryDate,
                    &Holder::anniversaryDateError, &Holder::anniversaryDateValid)});

    const QPointer<Profile> self(this);
    // The field is read-only, so its text changes only through the controller, which pickLocation
    // fills. It therefore has no onChanged, and its marks come from the flags that pickLocation
    // and the holder set.
    auto* place = new BorderTextField({.controller = c->location,
                                       .label = QStringLiteral("Location"),
                                       .hint = QStringLiteral("Select Location"),
                                       .readOnly = true,
                                       .suffix = new FieldIconView(FieldGlyph::LocationPin, AppColors::color(AppColors::primaryColor), 18),
                                       .onTap = [self] {
                                           // A tap handler cannot await, so the search is started
                                           // as a detached task. The page is tested first because
                                           // the task is a member function and needs a living
                                           // object to start on.
                                           if (self)
                                               bx::startDetached(self->pickLocation(), QStringLiteral("place search"));
                                       }});
    place->setObjectName(QStringLiteral("locationField"));
    followMarks(place, h, &Holder::locationError, &Holder::locationValid);
    // The check wants text that is not blank: clearing the field sets addressError at once, but
    // followMarks keeps it out of sight until showValidation is on.
    auto* address = new BorderTextField({.controller = c->address,
                                         .label = QStringLiteral("Address"),
                                         .hint = QStringLiteral("Enter Full Address"),
                                         .formatters = {AddressTextInputFormatter{}},
                                         .keyboardType = TextInputType::StreetAddress,
                                         .onChanged = onEdit(h, &Holder::addressError, &Holder::addressValid, notBlank, true),
                                         .maxLines = 3});
    address->setObjectName(QStringLiteral("addressField"));
    followMarks(address, h, &Holder::addressError, &Holder::addressValid);

    QWidget* section = sectionOf(this, QStringLiteral("identitySection"), QStringLiteral("Identity"),
                                 {cardOf(QStringLiteral("identityCard"), {m_photoSection, name, dates}),
                                  cardOf(QStringLiteral("locationCard"), {place, address})});
    // The section stays hidden until the mobile number is verified, and also when the holder is
    // gone. Reading isMobileVerified inside the reaction lets the section appear on the page
    // without a rebuild.
    bx::obx(section, [section, h] { section->setVisible(h && h->isMobileVerified()); });
    return section;
}

// Runs one place search and writes its outcome into the holder. The result has three cases: none,
// which leaves the location as it was; a map marked "cleared", which empties it; and a picked
// place, which replaces city, state, country, both coordinates and the visible text.
QCoro::Task<void> Profile::pickLocation()
{
    const QPointer<Profile> self(this);
    const QPointer<Holder> c(m_controller);
    if (!c)
        co_return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    c->showValidation.set(false);
    const QString current = c->location->text().trimmed();
    // A blank field passes nullopt instead of an empty string, so the search can tell "no place
    // yet" from a text to start with. " Pune " is passed as "Pune".
    const std::optional<QVariantMap> result =
        co_await LocationSearchScreen::show(current.isEmpty() ? std::nullopt : std::optional<QString>(current), this);
    // The page and its holder can go away while the search is open, so the holder is tested again
    // after the await and before anything is written.
    if (!result || !c)
        co_return;
    if (result->value(QStringLiteral("cleared")).toBool()) {
        // The five hidden parts are emptied together with the visible text; leaving one out would
        // keep, say, the old coordinates beside an empty location. Dropping both flags afterwards
        // leaves the field without a mark, as if nothing had ever been picked.
        for (bx::Rx<QString>* text : {&c->city, &c->state, &c->country, &c->latitude, &c->longitude})
            text->set(QString());
        c->location->clear();
        c->locationError.set(false);
        c->locationValid.set(false);
        co_return;
    }
    // A key that the result lacks yields an empty string here, so a part missing from the new
    // place overwrites the old one instead of surviving beside it. The coordinates are kept as
    // text, too.
    c->city.set(result->value(QStringLiteral("city")).toString());
    c->state.set(result->value(QStringLiteral("state")).toString());
    c->country.set(result->value(QStringLiteral("country")).toString());
    c->latitude.set(result->value(QStringLiteral("lat")).toString());
    c->longitude.set(result->value(QStringLiteral("lng")).toString());
    const QVariant place = result->value(QStringLiteral("place"));
    // The place arrives wrapped in a QVariant. If it does not hold a SearchLocationPlaces, or that
    // has no formatted address, the field gets an empty text.
    c->location->setText(place.canConvert<SearchLocationPlaces>() ? place.value<SearchLocationPlaces>().formattedAddress.value_or(QString()) : QString());
    c->locationValid.set(true);
}

// Opens the list of work types with the current one marked. The page comes in as a QPointer by
// value, so the coroutine keeps its own copy across the await and can see whether the page still
// exists. The choice is written only to selectedWorkType; the reaction in _buildCustomerFields
// turns it into the field's text.
QCoro::Task<void> Profile::_openWorkTypeSheet(QPointer<Profile> self)
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
    CustomListController* lists = bx::screenController<CustomListController>();
    // The list is fetched only while it is empty, so later openings use the rows already held and
    // appear without waiting. If the fetch brings nothing, the sheet still opens, with no rows.
    if (lists->workTypeList.peek().isEmpty())
        co_await lists->fetchWorkTypes();
    // The fetch may outlast the page, so the page and its holder are both tested before either is
    // used below.
    if (!self || !self->m_controller)
        co_return;
    // The sheet works on this copy. The callback gets only a row index, and the copy keeps that
    // index pointing at the row that was shown even if the shared list changes while the sheet is
    // open.
    const QList<WorkTypeListData> types = lists->workTypeList.peek();
    const auto chosen = self->m_controller->selectedWorkType.peek();
    QStringList names;
    QList<bool> flags;
    for (const WorkTypeListData& type : types) {
        names << type.name.value_or(QString());
        // Rows are compared by id, not by name. names and flags grow in step, one entry for each
        // type: with three types and the second one chosen, the flags are false, true, false.
        // Without a choice they are all false.
        flags << (chosen && chosen->id == type.id);
    }
    const QPointer<Holder> h(self->m_controller);
    showBottomSheetFunc(self, std::make_shared<bx::Rx<bool>>(false), std::make_shared<bx::Rx<bool>>(chosen.has_value()),
                        std::make_shared<bx::Rx<QList<bool>>>(flags), names,
                        [h, types](int index, QWidget* sheet) {
                            // An index outside the list changes nothing, but the sheet is closed
                            // in either case.
                            if (h && index >= 0 && index < types.size())
                                h->selectedWorkType.set(types[index]);
                            AppDialogHelper::close(sheet);
                        },
                        SelectionType::radio, self->m_workTypeText, QStringLiteral("Work Type"));
}

// Makes the customer's fields and returns them in display order for the card in
// buildCustomerSection. m_secondPhone and m_thirdPhone must be set before this runs: the reactions
// and handlers below copy these shared pointers and use them without a null test.
QList<QWidget*> Profile::_buildCustomerFields()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    const QPointer<Profile> self(this);
    QList<QWidget*> out;

    auto* company = new BorderTextField({.controller = c->companyName,
                                         .label = QStringLiteral("Company Name"),
                                         .hint = QStringLiteral("Enter company name"),
                                         .formatters = {CapitalizingTextInputFormatter{}},
                                         .onChanged = onEdit(h, &Holder::companyNameError, &Holder::companyNameValid, notBlank, true),
                                         .maxLength = 150});
    company->setObjectName(QStringLiteral("companyNameField"));
    followMarks(company, h, &Holder::companyNameError, &Holder::companyNameValid);
    out << company;

    // The holder stores the chosen type, not its text, so the page owns a controller that exists
    // only to display the name. It has the page as parent and is destroyed with it.
    m_workTypeText = new TextEditingController(this);
    auto* workType = new BorderTextField({.controller = m_workTypeText,
                                          .label = QStringLiteral("Work Type"),
                                          .hint = QStringLiteral("Select work type"),
                                          .readOnly = true,
                                          .suffix = new FieldIconView(FieldGlyph::ArrowDown, AppColors::color(AppColors::grey600), 14),
                                          .onTap = [self] {
                                              if (!self)
                                                  return;
                                              bx::startDetached(_openWorkTypeSheet(self), QStringLiteral("work type sheet"));
                                          }});
    workType->setObjectName(QStringLiteral("workTypeField"));
    // Keeps the shown name in step with selectedWorkType, whether it was set by the sheet or
    // elsewhere. The valid mark depends on a choice being there, not on its name: a type without a
    // name gives an empty text that is still marked valid. This field never shows an error.
    bx::obx(workType, [this, workType, h] {
        if (!h)
            return;
        const auto chosen = h->selectedWorkType();
        m_workTypeText->setText(chosen ? chosen->name.value_or(QString()) : QString());
        workType->updateProps([&](BorderTextField::Props& p) {
            p.isValid = chosen.has_value();
            p.isError = false;
        });
    });
    out << workType;

    // One country handler is shared by the main phone and both extra phones, so a country tap
    // behaves alike in the three fields. Which country it concerns is decided by each field's own
    // selectedCountry, a pointer into the holder and not a copy.
    const auto picker = BorderMobileTextField::pickCountryWith(CountryInitializer(CountryInitializerOptions{.changesAppCurrency = true}));
    auto* phone = new BorderMobileTextField({.controller = c->customerBusinessPhone,
                                             .label = QStringLiteral("Business Phone"),
                                             .hint = QStringLiteral("Enter business phone"),
                                             .selectedCountry = &c->customerBusinessCountry,
                                             .onChanged = [h](const QString&) {
                                                 if (h)
                                                     h->validateCustomerBusinessPhone();
                                             },
                                             .onCountryTap = picker});
    phone->setObjectName(QStringLiteral("businessPhoneField"));
    followMarks(phone, h, &Holder::customerBusinessPhoneError, &Holder::customerBusinessPhoneValid);
    // The result of customerBusinessCountry() is dropped on purpose: the read makes this reaction
    // run again when the country changes, and the allowed number length is then worked out anew.
    // Removing the line could leave the limit of the former country in place.
    bx::obx(phone, [phone, h] {
        if (!h)
            return;
        h->customerBusinessCountry();
        const int length = h->getExpectedCustomerBusinessPhoneLength();
        phone->updateProps([&](BorderMobileTextField::Props& p) { p.maxLength = length; });
    });
    out << phone;

    // Builds one extra phone row with its remove button as the suffix. This lambda captures by
    // reference because it is called only inside this function; the handlers it creates live on
    // with the field, so they capture copies. The row has no onChanged and no marks, so its number
    // is not checked as it is typed.
    const auto extraPhone = [&](const QString& objectName, const QString& label, const QString& hint, TextEditingController* text,
                                SelectedCountry* country, std::shared_ptr<bx::Rx<bool>> flag) {
        auto* remove = new PhoneRemoveButton;
        remove->setObjectName(objectName + QStringLiteral("Remove"));
        auto* field = new BorderMobileTextField({.controller = text,
                                                 .label = label,
                                                 .hint = hint,
                                                 .selectedCountry = country,
                                                 .onCountryTap = picker,
                                                 .suffix = remove},
                                                this);
        field->setObjectName(objectName);
        const QPointer<TextEditingController> entry(text);
        // Both steps are needed, since either a set flag or a remaining number keeps the row
        // visible. With "98" typed and the flag on, clearing alone leaves an empty row on screen,
        // and dropping the flag alone leaves the row with its number.
        connect(remove, &QAbstractButton::clicked, field, [entry, flag] {
            if (entry)
                entry->clear();
            flag->set(false);
        });
        // Shown while asked for or holding a number; the text is no observable, so its signal counts.
        auto revision = std::make_shared<bx::Rx<int>>(0);
        // Raising the count gives the observable a new value for each text change, which wakes the
        // reaction below: 0 becomes 1, then 2. peek reads the old count without following it.
        connect(text, &TextEditingController::textChanged, field, [revision] { revision->set(revision->peek() + 1); });
        // The count is read first and unconditionally, because with the flag on the || never gets
        // to the text. A number written into the controller by a loaded profile shows the row even
        // though its flag is off.
        bx::obx(field, [field, entry, flag, revision] {
            revision->value();
            field->setVisible(flag->value() || (entry && !entry->text().isEmpty()));
        });
        return field;
    };
    out << extraPhone(QStringLiteral("businessPhone2Field"), QStringLiteral("Business Phone 2"), QStringLiteral("Phone No. 2"),
                      c->customerBusinessPhone2, &c->customerBusinessCountry2, m_secondPhone);
    out << extraPhone(QStringLiteral("businessPhone3Field"), QStringLiteral("Business Phone 3"), QStringLiteral("Phone No. 3"),
                      c->customerBusinessPhone3, &c->customerBusinessCountry3, m_thirdPhone);

    // Opens the rows in order: with both flags off, the first tap turns on the second phone and
    // the next tap the third. If the second was removed while the third stayed, a tap brings the
    // second back.
    auto* add = new ProfileLink(QStringLiteral("Add another phone"), AppColors::color(AppColors::primaryColor), [self] {
        if (!self)
            return;
        if (!self->m_secondPhone->peek())
            self->m_secondPhone->set(true);
        else
            self->m_thirdPhone->set(true);
    });
    add->setObjectName(QStringLiteral("addAnotherPhoneLink"));
    auto* addRow = new QWidget(this);
    auto* addLayout = new QHBoxLayout(addRow);
    addLayout->setContentsMargins(0, 0, 0, 0);
    addLayout->addWidget(add);
    addLayout->addStretch(1);
    // The link goes away once both flags are on. Removing either phone turns its flag off, which
    // makes the link visible again.
    bx::obx(addRow, [addRow, second = m_secondPhone, third = m_thirdPhone] { addRow->setVisible(!(second->value() && third->value())); });
    out << addRow;

    // This handler sets only the valid flag and leaves customerGstError and showValidation alone,
    // unlike the fields that use onEdit. Any text that is not blank counts as valid; 15 is an
    // upper limit for typing, not a length that is checked.
    auto* gst = new BorderTextField({.controller = c->customerGstNumber,
                                     .label = QStringLiteral("GST Number"),
                                     .hint = QStringLiteral("Enter GST number"),
                                     .formatters = {AllCapsNoSpaceInputFormatter{}},
                                     .onChanged = [h](const QString& text) {
                                         if (h)
                                             h->customerGstValid.set(notBlank(text));
                                     },
                                     .maxLength = 15});
    gst->setObjectName(QStringLiteral("customerGstField"));
    followMarks(gst, h, &Holder::customerGstError, &Holder::customerGstValid);
    out << gst;

    // The section is bound to the holder's url, files and file name, so what the holder loads and
    // what the user picks meet in the same observables. The handler ignores the document type
    // because GST is the only slot here.
    m_customerDocuments = new GenericDocumentImageSection({.title = QStringLiteral("GST Document"),
                                                          .documents = {DocumentConfig{.title = QStringLiteral("GST"),
                                                                                       .type = DocumentType::gst,
                                                                                       .url = {c, c->customerGstDocumentUrl},
                                                                                       .image = {c, c->customerGstImage},
                                                                                       .pdf = {c, c->customerGstPdf},
                                                                                       .fileName = {c, c->customerGstDocumentType}}},
                                                          .onChanged = [h](DocumentType, std::optional<QString> image, std::optional<QString> pdf) {
                                                              if (!h)
                                                                  return;
                                                              // Image and PDF are both handed over on each change,
                                                              // nullopt included, so the holder's pair matches the
                                                              // section's and no file is left from an earlier
                                                              // pick.
                                                              h->setCustomerGstImage(std::move(image));
                                                              h->setCustomerGstPdf(std::move(pdf));
                                                          }});
    m_customerDocuments->setObjectName(QStringLiteral("customerGstDocuments"));
    out << m_customerDocuments;
    return out;
}

QWidget* Profile::buildCustomerSection()
{
    const QPointer<Holder> h(m_controller);
    QWidget* section = sectionOf(this, QStringLiteral("customerSection"), QStringLiteral("Customer Details"),
                                 {cardOf(QStringLiteral("customerCard"), _buildCustomerFields())});
    // Three things must hold: a living holder, a verified mobile number and the customer role. The
    // fields are built in any case and only hidden, so their controllers and reactions exist for
    // other roles as well.
    bx::obx(section, [section, h] { section->setVisible(h && h->isMobileVerified() && h->loginType() == Role::kCustomer); });
    return section;
}

// Builds the four document slots and the four number fields that go with them. The number fields
// call onEdit with errorWhenBad off, so typing never raises an error here; it only clears one and
// updates the valid mark.
QWidget* Profile::buildKycSection()
{
    Holder* c = m_controller;
    const QPointer<Holder> h(c);
    // The observables are taken by reference because the config binds to the holder's own members;
    // passing them by value would bind the slot to a copy that ends with this call.
    const auto slot = [c](const QString& title, DocumentType type, bx::Rx<QString>& url, ProfileDetailController::FileRx& image,
                          ProfileDetailController::FileRx& pdf, bx::Rx<QString>& fileName) {
        return DocumentConfig{.title = title, .type = type, .url = {c, url}, .image = {c, image}, .pdf = {c, pdf}, .fileName = {c, fileName}};
    };
    m_kycDocuments = new GenericDocumentImageSection(
        {.documents = {slot(QStringLiteral("Aadhar"), DocumentType::aadhar, c->aadharUrl, c->aadharImage, c->aadharPdf, c->aadharFileName),
                       slot(QStringLiteral("PAN"), DocumentType::pan, c->panUrl, c->panImage, c->panPdf, c->panFileName),
                       slot(QStringLiteral("Ele.Bill"), DocumentType::lightBill, c->lightBillUrl, c->lightBillImage, c->lightBillPdf,
                            c->lightBillFileName),
                       slot(QStringLiteral("Driving Licence"), DocumentType::drivingLicense, c->drivingLicenceUrl, c->drivingLicenceImage,
                            c->drivingLicencePdf, c->drivingLicenceFileName)},
         .onChanged = [h](DocumentType type, std::optional<QString> image, std::optional<QString> pdf) {
             if (!h)
                 return;
             // Each type writes to its own pair of files, image first and then PDF. GST has no
             // slot in this section and is listed only to do nothing; with no default branch, a
             // compiler can warn when a new DocumentType is not handled here.
             switch (type) {
             case DocumentType::aadhar: h->setAadharImage(image); h->setAadharPdf(pdf); break;
             case DocumentType::pan: h->setPanImage(image); h->setPanPdf(pdf); break;
             case DocumentType::lightBill: h->setLightBillImage(image); h->setLightBillPdf(pdf); break;
             case DocumentType::drivingLicense: h->setDrivingLicenceImage(image); h->setDrivingLicencePdf(pdf); break;
             case DocumentType::gst: break;
             }
         }});
    m_kycDocuments->setObjectName(QStringLiteral("kycDocuments"));

    // Static, so the pattern is built once, and the check below can use it without a capture. It
    // wants five letters, four digits and one letter: "ABCDE1234F" matches, "ABCDE123F" does not.
    // The anchors reject anything before or after.
    static const QRegularExpression panPattern(QStringLiteral("^[A-Z]{5}[0-9]{4}[A-Z]{1}$"));
    // Valid means exactly 12 characters after trimming. At 11 the field carries no mark, at 12 it
    // gets the valid one, and maxLength stops further typing.
    auto* aadhar = new BorderTextField({.controller = c->aadharNumber,
                                        .label = QStringLiteral("Aadhar Number"),
                                        .hint = QStringLiteral("Enter Aadhar Number"),
                                        .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                        .keyboardType = TextInputType::Number,
                                        .onChanged = onEdit(h, &Holder::aadharError, &Holder::aadharValid,
                                                            [](const QString& t) { return t.trimmed().size() == 12; }, false),
                                        .maxLength = 12});
    aadhar->setObjectName(QStringLiteral("aadharField"));
    followMarks(aadhar, h, &Holder::aadharError, &Holder::aadharValid);
    // The check trims and capitalises the text itself, so it does not depend on the formatter
    // having done so: "abcde1234f" would pass as well.
    auto* pan = new BorderTextField({.controller = c->panNumber,
                                     .label = QStringLiteral("PAN Number"),
                                     .hint = QStringLiteral("Enter PAN Number"),
                                     .formatters = {AllCapsNoSpaceInputFormatter{}},
                                     .onChanged = onEdit(h, &Holder::panError, &Holder::panValid,
                                                         [](const QString& t) { return panPattern.match(t.trimmed().toUpper()).hasMatch(); }, false),
                                     .maxLength = 10});
    pan->setObjectName(QStringLiteral("panField"));
    followMarks(pan, h, &Holder::panError, &Holder::panValid);
    // There is no fixed form to check for a bill number, so the field has neither a formatter nor
    // a length limit, and any text that is not blank is valid.
    auto* bill = new BorderTextField({.controller = c->lightBillNumber,
                                      .label = QStringLiteral("Ele. Bill Number"),
                                      .hint = QStringLiteral("Enter Ele. Bill number"),
                                      .onChanged = onEdit(h, &Holder::lightBillError, &Holder::lightBillValid, notBlank, false)});
    bill->setObjectName(QStringLiteral("lightBillField"));
    followMarks(bill, h, &Holder::lightBillError, &Holder::lightBillValid);
    // The limit of 17 only stops typing; a shorter number is valid as soon as it is not blank.
    auto* licence = new BorderTextField({.controller = c->drivingLicenceNumber,
                                         .label = QStringLiteral("DL Number"),
                                         .hint = QStringLiteral("Enter driving licence number"),
                                         .formatters = {AllCapsNoSpaceInputFormatter{}},
                                         .onChanged = onEdit(h, &Holder::drivingLicenceError, &Holder::drivingLicenceValid, notBlank, false),
                                         .maxLength = 17});
    licence->setObjectName(QStringLiteral("drivingLicenceField"));
    followMarks(licence, h, &Holder::drivingLicenceError, &Holder::drivingLicenceValid);

    QWidget* section = sectionOf(this, QStringLiteral("kycSection"), QStringLiteral("Professional / KYC Details"),
                                 {cardOf(QStringLiteral("kycCard"), {m_kycDocuments, FormUIHelper::buildRedesignRow({aadhar, pan}),
                                                                     FormUIHelper::buildRedesignRow({bill, licence})})});
    // Shown for a verified mobile number in employee mode, under the same null test as the other
    // sections. The conditions are read inside the reaction, so a change of mode swaps the section
    // in or out without building it again.
    bx::obx(section, [section, h] { section->setVisible(h && h->isMobileVerified() && h->isEmployeeMode()); });
    return section;
}
