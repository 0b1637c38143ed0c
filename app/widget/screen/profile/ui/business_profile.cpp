/*
 * Runs the page on which a business profile is filled in, loaded and saved. The constructor takes
 * the shared controller, builds the form and its frame and then calls initState, which picks the
 * short or the full form and, after the first frame, starts the country setup and the profile
 * load. A loaded profile comes back through a listener that shows the extra phones and fills the
 * images. Pickers and the place search write into the controller; the save validates it, gathers
 * files with their labels and submits them. Coroutines check their QPointers again before using
 * the page after a wait.
 */
#include "app/widget/screen/profile/ui/business_profile.h"

#include "app/models/entity/search_location_entity.h"
#include "app/core/constants.h"
#include "app/core/country/country_code_helper.h"
#include "app/utils/helper/location_search_screen.h"
#include "app/utils/helper/login_type_helper.h"
#include "app/utils/ids/roles.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/option_sheet/option_sheet.h"
#include "app/widget/screen/profile/controllers/profile_detail_controller.h"
#include "app/widget/screen/profile/ui/business_choice_sheet.h"
#include "app/widget/screen/profile/ui/profile_form_parts.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoroTask>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Only a real bool counts. QVariant would also turn the number 1 or the text "true" into true, so
// the type is tested first; a missing argument gives false.
bool isTrueFlag(const QVariant& value) { return value.typeId() == QMetaType::Bool && value.toBool(); }

// The mode may arrive as text or as the enum itself. The text must match exactly, capitals
// included, and anything else, such as a missing argument, counts as not required-only.
bool modeIsRequiredOnly(const QVariant& mode)
{
    if (mode.typeId() == QMetaType::QString)
        return mode.toString() == QLatin1String("requiredOnly");
    if (mode.metaType() == QMetaType::fromType<BusinessProfileFormMode>())
        return mode.value<BusinessProfileFormMode>() == BusinessProfileFormMode::requiredOnly;
    return false;
}

// Runs `action` after the current frame, while `page` lives.
void afterFrame(QWidget* page, std::function<void()> action) { bx::Clock::instance().singleShot(0, std::move(action), page); }

// The first address component of `place` with a long text whose types hold one of the area's
// types, in their order of preference.
QString areaOf(const SearchLocationPlaces& place)
{
    const QList<SearchLocationPlacesAddressComponents> parts = place.addressComponents.value_or(QList<SearchLocationPlacesAddressComponents>());
    // The outer loop goes over the types, so the preference beats the order of the components:
    // with a "neighborhood" part first and a "sublocality" part second, the text of the second one
    // is returned.
    for (const char* type : {"sublocality", "neighborhood", "administrative_area_level_2", "sublocality_level_1"}) {
        for (const auto& part : parts) {
            if (part.types && part.types->contains(QString::fromLatin1(type))) {
                if (const QString text = part.longText.value_or(QString()); !text.isEmpty())
                    return text;
                // Only the first component that has the type is asked. If its text is empty, the
                // search goes on with the next type.
                break;
            }
        }
    }
    return {};
}

QString coordinateText(const QVariant& value)
{
    // An absent coordinate becomes an empty text, not "0", which would be a real position.
    if (!value.isValid() || value.isNull())
        return {};
    // Fifteen significant digits keep the position exact: 12.9715987 stays "12.9715987", where the
    // default of six digits would give "12.9716".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// The forced profile load of the opening; then, while the page is shown, the marks of the
// loaded values where the form shows them.
QCoro::Task<void> loadThenMark(QPointer<QWidget> page, QPointer<ProfileDetailController> c)
{
    co_await c->fetchUserProfile(true);
    // Page and controller are checked after the wait, since either may be gone by then. Mode and
    // showValidation are also read only now, so a change made during the load counts.
    if (page && c && (c->formMode.peek() == BusinessProfileFormMode::requiredOnly || c->showValidation.peek()))
        c->triggerInitialValidation();
}

} // namespace

BusinessProfile::BusinessProfile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("/businessprofile"));
    // The holder outlives the page: what was typed survives a next visit.
    m_controller = bx::screenController<ProfileDetailController>();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The frame is handed content, m_contentColumn and m_actions, so both builders have to run
    // before it is made.
    QWidget* content = buildContent();
    m_actions = _buildUnifiedButton();
    const QPointer<BusinessProfile> self(this);
    // One handler serves both the frame's back action and the arrow of the app bar, so the two
    // ways out behave alike.
    const auto back = [self] {
        if (self)
            self->_navigateNext();
    };
    m_frame = new ProfileFormFrame({.title = QStringLiteral("Business Profile"),
                                    .name = QStringLiteral("businessProfile"),
                                    .content = content,
                                    .contentColumn = m_contentColumn,
                                    .actions = m_actions,
                                    .onBack = back,
                                    .appBarBack = back},
                                   this);
    column->addWidget(m_frame, 1);
    // Comes last, because it may add the documents card and sets up listeners that work on the
    // finished form.
    initState();
}

BusinessProfile::~BusinessProfile() = default;

// One of the four arguments is enough for the short form. An empty map gives false and so the full
// form.
bool BusinessProfile::selectsRequiredOnly(const QVariantMap& args)
{
    return modeIsRequiredOnly(args.value(QStringLiteral("mode"))) || isTrueFlag(args.value(QStringLiteral("showInitialValidation"))) ||
           isTrueFlag(args.value(QStringLiteral("fromSelection"))) || isTrueFlag(args.value(QStringLiteral("isInitialAdd")));
}

QVariantMap BusinessProfile::_getArguments() const
{
    if (!m_controller)
        return {};
    // A hash converts too.
    return m_controller->getEffectiveArguments().toMap();
}

// m_frame is set in the constructor and not checked here, so this can be asked only once the frame
// exists.
bool BusinessProfile::buttonInBottomBar() const { return m_frame->actionsInBottomBar(); }

QScrollArea* BusinessProfile::scrollArea() const { return m_frame->scrollArea(); }

// ---- opening ----------------------------------------------------------------------------------

void BusinessProfile::initState()
{
    // The mode is set before the listeners are made and before the documents card is decided on,
    // since both go by it. The extra phones start hidden at each opening and come back when a
    // loaded profile has numbers for them.
    ProfileDetailController* c = m_controller;
    m_showPhone2->set(false);
    m_showPhone3->set(false);
    const QVariantMap args = _getArguments();
    c->formMode.set(selectsRequiredOnly(args) ? BusinessProfileFormMode::requiredOnly : BusinessProfileFormMode::fullProfile);

    const QPointer<BusinessProfile> self(this);
    afterFrame(this, [self, args] {
        if (!self || !self->m_controller)
            return;
        ProfileDetailController* c = self->m_controller;
        AppLogger::d(QStringLiteral("BusinessProfile postFrameCallback: Initializing country & form"));
        // Not waited for: the country setup and the profile load below run side by side, so
        // neither may count on the other having finished.
        bx::startDetached(CountryInitializer(CountryInitializerOptions{.changesAppCurrency = true}).initCountry(c, c->mobileCountry),
                          QStringLiteral("business profile country"));
        // Narrower than selectsRequiredOnly: fromSelection or isInitialAdd alone gives the short
        // form without showing errors at once. In that case the marks come after the load, from
        // loadThenMark.
        if (isTrueFlag(args.value(QStringLiteral("showInitialValidation"))) || modeIsRequiredOnly(args.value(QStringLiteral("mode")))) {
            c->showValidation.set(true);
            c->triggerInitialValidation();
        }
        AppLogger::d(QStringLiteral("BusinessProfile: Triggering fetchUserProfile(force: true)"));
        bx::startDetached(loadThenMark(QPointer<QWidget>(self.data()), c), QStringLiteral("business profile load"));
        if (auto* name = self->findChild<QWidget*>(QStringLiteral("businessNameField")); name && name->isVisible())
            name->setFocus(Qt::OtherFocusReason);
    });

    bx::ever(c->profile, [self](const std::optional<GetAllProfileProfile>& loaded) {
        if (!self)
            return;
        AppLogger::d(QStringLiteral("BusinessProfile ever mainProfile listener triggered"));
        // An empty profile leaves the phone switches as they are. With a profile, each switch
        // follows its number: a missing business part or an empty number hides the field.
        if (loaded) {
            const auto& business = loaded->bussinessProfileData;
            self->m_showPhone2->set(business && !business->businessPhoneno2.value_or(QString()).isEmpty());
            self->m_showPhone3->set(business && !business->businessPhoneno3.value_or(QString()).isEmpty());
        }
        // The images wait for the next frame, while the phone switches above are set right away.
        afterFrame(self, [self] {
            if (self)
                self->_loadImagesFromApi();
        });
    }, this);

    // The documents card is built the first time the full form shows.
    if (c->formMode.peek() == BusinessProfileFormMode::fullProfile)
        ensureDocumentsCard();
    // The check above handles the mode the page opens with; this listener handles a later change
    // from the short form to the full one.
    bx::ever(c->formMode, [self](BusinessProfileFormMode mode) {
        if (self && mode == BusinessProfileFormMode::fullProfile)
            self->ensureDocumentsCard();
    }, this);
}

// Fills the photo and the document section from the same list of images and tries again later if
// one of them couldn't take it. The first call has retryCount 0 and each retry adds one, so one
// load makes at most kImageRetries further attempts.
void BusinessProfile::_loadImagesFromApi(int retryCount)
{
    if (!m_controller)
        return;
    ++m_imageAttempts;
    const auto& loaded = m_controller->profile.peek();
    const std::optional<QList<GetAllProfileProfileBussinessProfileDataBusinessImages>> images =
        loaded && loaded->bussinessProfileData ? loaded->bussinessProfileData->businessImages : std::nullopt;
    AppLogger::d(QStringLiteral("[_loadImagesFromApi] Attempt (retry %1). businessImages count: %2").arg(retryCount).arg(images ? images->size() : 0));

    // False means the section isn't there, there is no list, or loading threw. The exception is
    // caught here so that a failure in one section doesn't keep the other from loading.
    const auto loadInto = [&images](auto* section, const char* failure) {
        if (!section || !images)
            return false;
        try {
            section->loadFromApi(*images);
            return true;
        } catch (const std::exception& e) {
            AppLogger::e(QString::fromLatin1(failure) + QString::fromUtf8(e.what()));
            return false;
        }
    };
    // Both results are computed before they are combined, so the documents are tried even when the
    // photos failed.
    const bool photos = loadInto(m_photos, "[_loadImagesFromApi] Error loading business images: ");
    const bool documents = loadInto(m_documents, "[_loadImagesFromApi] Error loading document images: ");
    // No list or an empty one ends the attempts, as there is nothing to wait for. If only the
    // documents section is missing, as in the short form, the retries still run and load the
    // photos again too.
    if ((!photos || !documents) && images && !images->isEmpty() && retryCount < kImageRetries) {
        const QPointer<BusinessProfile> self(this);
        bx::Clock::instance().singleShot(kImageRetryMs, [self, retryCount] {
            if (self)
                self->_loadImagesFromApi(retryCount + 1);
        }, this);
    }
}

// ---- location ---------------------------------------------------------------------------------

QCoro::Task<void> BusinessProfile::pickLocation()
{
    ProfileDetailController* c = m_controller;
    // The task of pickPlace is returned as it is; what it finds comes back through the two
    // callbacks, one to clear the location and one to store a result.
    return ProfileFormParts::pickPlace(
        this, c, c ? c->businessLocation : nullptr, [this] { _clearLocationData(); },
        [this](const QVariantMap& result) { _updateLocationData(result); });
}

void BusinessProfile::_updateLocationData(const QVariantMap& result)
{
    ProfileDetailController* c = m_controller;
    if (!c)
        return;
    const QVariant value = result.value(QStringLiteral("place"));
    // A result without a usable place falls back to an empty one, so area, coordinates and address
    // text become empty instead of keeping old values.
    const SearchLocationPlaces place = value.canConvert<SearchLocationPlaces>() ? value.value<SearchLocationPlaces>() : SearchLocationPlaces{};
    c->businessCity.set(result.value(QStringLiteral("city")).toString());
    c->businessState.set(result.value(QStringLiteral("state")).toString());
    c->businessCountry.set(result.value(QStringLiteral("country")).toString());
    c->businessArea.set(areaOf(place));
    // The place only decides whether there is a position; the numbers themselves are taken from
    // lat and lng of the result. Without a full position both texts are emptied, never just one.
    const bool located = place.location && place.location->latitude && place.location->longitude;
    c->businessLatitude.set(located ? coordinateText(result.value(QStringLiteral("lat"))) : QString());
    c->businessLongitude.set(located ? coordinateText(result.value(QStringLiteral("lng"))) : QString());
    c->businessLocation->setText(place.formattedAddress.value_or(QString()));
    c->businessLocationError.set(false);
    if (c->showValidation.peek())
        c->showValidation.set(false);
}

void BusinessProfile::_clearLocationData()
{
    ProfileDetailController* c = m_controller;
    if (!c)
        return;
    for (bx::Rx<QString>* text : {&c->businessCity, &c->businessState, &c->businessCountry, &c->businessArea, &c->businessLatitude, &c->businessLongitude})
        text->set(QString());
    c->businessLocation->clear();
    // Error and success both go off, so a cleared location is unmarked. showValidation is left
    // alone, unlike after a new place.
    c->businessLocationError.set(false);
    c->businessLocationValid.set(false);
}

// ---- save and leaving -------------------------------------------------------------------------

QCoro::Task<void> BusinessProfile::_handleUpdateProfile()
{
    const QPointer<BusinessProfile> self(this);
    const QPointer<ProfileDetailController> c(m_controller);
    if (!c)
        co_return;
    AppLogger::d(QStringLiteral("🚀 [_handleUpdateProfile] Update button clicked! mode=") +
                 (c->formMode.peek() == BusinessProfileFormMode::requiredOnly ? QStringLiteral("requiredOnly") : QStringLiteral("fullProfile")));
    // The validator runs inside runValidation, maybe after a wait, so it checks the page and the
    // controller itself. The keyboard is dismissed before the fields are checked. Without a photo
    // section an empty list is validated.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([self, c] {
        if (!self || !c)
            return false;
        OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
        return c->validateBusinessProfileFields(self->m_photos ? self->m_photos->allImages() : QList<std::optional<BusinessImage>>());
    }));
    AppLogger::d(QStringLiteral("🚀 [_handleUpdateProfile] Validation result isValid=") + (valid ? QStringLiteral("true") : QStringLiteral("false")));
    if (!valid || !self || !c)
        co_return;

    // The two lists run in parallel: the label at a position names the file at the same position.
    // Whatever adds to one must add to the other.
    QStringList files;
    QStringList labels;
    if (m_photos) {
        ProfileFormParts::addPhotoFiles(files, labels, m_photos, [](const QString& label, qsizetype n) {
            // A photo without a label is named by its number: for n = 2 the label is "Other
            // Business 2".
            return label.isEmpty() ? QStringLiteral("Other Business ") + QString::number(n) : label;
        });
    }
    // The section exists only once the full form has been shown, so a save from the short form may
    // send no documents.
    if (m_documents) {
        ProfileFormParts::addDocumentFiles(files, labels,
                                           {{&c->businessGstImage, &c->businessGstPdf, "gst"},
                                            {&c->businessPanImage, &c->businessPanPdf, "pan"},
                                            {&c->businessLightBillImage, &c->businessLightBillPdf, "light_bill"}},
                                           m_documents);
    }
    // The labels travel as one text in the order of the files, for example "gst,pan".
    co_await _submitForm(files, labels.join(QLatin1Char(',')));
}

QCoro::Task<void> BusinessProfile::_submitForm(QStringList files, QString labels)
{
    const QPointer<ProfileDetailController> c(m_controller);
    if (!c)
        co_return;
    AppLogger::d(QStringLiteral("🚀 [_submitForm] Calling controller.updateBusinessProfile with skipNavigation=false"));
    co_await c->updateBusinessProfile(std::move(files), std::move(labels));
}

void BusinessProfile::_navigateNext() { bx::startDetached(AppNavigation::popOrGoHome(this), QStringLiteral("leave the business profile")); }

// ---- pickers ----------------------------------------------------------------------------------

// 0: nature of business, 1: core business, 2: services.
QCoro::Task<void> BusinessProfile::openPicker(int which)
{
    const QPointer<BusinessProfile> self(this);
    const QPointer<ProfileDetailController> c(m_controller);
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // Only nature of business and core business need the role and the mode; the services skip both
    // lookups and open directly.
    if (which < 2) {
        const QString role = (co_await LoginTypeHelper::getLoginType()).value_or(QString());
        const QString mode = (co_await Constants::getSelectedBusinessMode()).value_or(QString()).trimmed();
        if (!self || !c)
            co_return;
        // A shop or garage with no stored mode may not change these two: the message appears and
        // no sheet opens. The mode was trimmed, so one of spaces alone counts as missing.
        if ((role == Role::kShop || role == Role::kGarage) && mode.isEmpty()) {
            ModernToast::showError(which == 0 ? QStringLiteral("Nature of Business cannot be changed") : QStringLiteral("Core Business cannot be changed"), nullptr);
            co_return;
        }
    }
    // Needed for the services, which didn't pass the check inside the branch above.
    if (!self || !c)
        co_return;
    if (c->showValidation.peek())
        c->showValidation.set(false);
    using Holder = ProfileDetailController;
    // The marks go in the order nature, core, service, matching the numbers 0, 1 and 2. They share
    // one type, so swapped pairs would compile and mark the wrong field.
    ProfileFormParts::openBusinessChoiceSheet<Holder>(self.data(), c.data(), which, {&Holder::natureOfBusinessError, &Holder::natureOfBusinessValid},
                                                      {&Holder::coreBusinessError, &Holder::coreBusinessValid},
                                                      {&Holder::serviceNameError, &Holder::serviceNameValid});
}
