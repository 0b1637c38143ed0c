/*
 * Builds the job card form, a scrolling column of sections above a submit button, and runs its
 * start-up, image hand-over and submit. The card's state lives in the engine behind `m_c`;
 * sections bind to it, and watchers open a section when a pick or an error arrives. Widgets are
 * built in the constructor, while fetches wait for the first frame and end with the draft baseline
 * and a delayed opening validation. Images flow from the engine's list to the image section, with
 * retries until that section exists. A submit passes the disabled, permission and validation tests
 * before the caller's `onSubmit` runs.
 */
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form.h"

#include "app/utils/helper/employee_helper.h"
#include "app/utils/ids/job_status.h"
#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/services/generic/controllers/generic_service_selection_controller.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/custom_radio_button.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/screen/customer/controllers/generic_customer_controller.h"
#include "app/web/widgets/web_page_header.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "app/widget/screen/jobsheet/garage/ui/job_sheet_form_parts.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/navigation/navigation.h"
#include "platform/state/after_frame.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"
#include "platform/state/worker.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Stands in for the engine's delete once the engine is gone: the image section still gets a task
// to await, and it answers that nothing was deleted.
QCoro::Task<bool> notDeleted() { co_return false; }

// Takes the type by value, so the coroutine's frame owns the text. An empty type becomes nullopt,
// which reaches the image section as "no answer" and not as a blank type.
QCoro::Task<std::optional<QString>> loginTypeAnswer(QString type)
{
    co_return type.isEmpty() ? std::nullopt : std::optional<QString>(type);
}

// Waits `ms` on the application's clock.
QCoro::Task<void> waitMs(qint64 ms)
{
    // Shared by this coroutine and the timer's callback, so the callback still has a live object
    // to complete if the coroutine is dropped before the time is up.
    auto done = std::make_shared<bx::Completer<bool>>();
    bx::Clock::instance().singleShot(ms, [done] { done->complete(true); });
    co_await done->future();
}

// The image section takes the business profile's image type, so a job card's images are copied
// over field by field, in their order.
QList<GetAllProfileProfileBussinessProfileDataBusinessImages> asSectionImages(const QList<JobCardImage>& images)
{
    QList<GetAllProfileProfileBussinessProfileDataBusinessImages> out;
    for (const JobCardImage& image : images)
        out.append({.id = image.id, .imageUrl = image.imageUrl, .status = image.status});
    return out;
}


} // namespace

// `m_c` and `m_imageKey` are read from `m_args` and not from the moved-from `args`, so the class
// has to declare `m_args` before them. Without a controller the form stays an empty layout: no
// frame, no watchers, no start-up.
GenericJobsheetForm::GenericJobsheetForm(GenericJobsheetFormArgs args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)), m_c(m_args.controller), m_imageKey(m_args.imageSectionKey)
{
    setObjectName(QStringLiteral("genericJobsheetForm"));
    // A caller's own key lets it reach the image section from outside. Without one the form makes
    // its own, so that `_buildImagesSection()` has a place to store the section.
    if (!m_imageKey)
        m_imageKey = std::make_shared<ImageSectionKey>();
    if (!m_args.observedJobSheetId)
        m_args.observedJobSheetId = std::make_shared<bx::Rx<std::optional<QString>>>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!m_c)
        return;
    layout->addWidget(_buildFrame());
    _registerWatchers();
    // The fetches begin after the frame, not inside the constructor. The form may be deleted
    // before then, hence the QPointer.
    bx::afterFrame(this, [self = QPointer(this)] {
        if (self)
            bx::startDetached(self->_startUp(), QStringLiteral("job card form start-up"));
    });
}

GenericJobsheetForm::~GenericJobsheetForm() = default;

bool GenericJobsheetForm::_isShop() const { return m_c && m_c->isShopUserSync(); }

// Opens sections in answer to the engine's changes. An emptied list is ignored, so removing the
// last pick leaves the sections as the user has them.
void GenericJobsheetForm::_registerWatchers()
{
    GenericServiceSelectionController* picker = m_c->serviceSelectionController;
    bx::ever(m_c->serviceSelectionError, [this](bool error) {
        if (error)
            isServicesExpanded.set(true);
    }, this);
    // `withBill` is true for services and parts, which open the bill as well, and false for
    // complaints, which open the services section alone.
    const auto picked = [this](bool withBill) {
        isServicesExpanded.set(true);
        if (withBill)
            isBillExpanded.set(true);
        // A pick answers the "nothing selected" error, so the mark goes at once instead of staying
        // until the next validation.
        if (m_c && m_c->serviceSelectionError.peek())
            m_c->serviceSelectionError.set(false);
    };
    bx::ever(picker->selectedServices, [picked](const QList<ServiceListVehicleService>& list) {
        if (!list.isEmpty())
            picked(true);
    }, this);
    bx::ever(picker->selectedVehicleProducts, [picked](const QList<VehicleProductListVehicleProducts>& list) {
        if (!list.isEmpty())
            picked(true);
    }, this);
    bx::ever(picker->selectedComplaints, [picked](const QList<ComplainListComplaints>& list) {
        if (!list.isEmpty())
            picked(false);
    }, this);
}

// Tells whether the engine already holds the details of card `id`, which lets start-up skip a
// second fetch.
bool GenericJobsheetForm::_isCardLoaded(const std::optional<QString>& id) const
{
    const QList<JobCardRecord>& details = m_c->jobListDetail().peek();
    QString loaded = m_c->selectedJobsheetId().peek().value_or(QString());
    // With no selected id, the first record names the card. If its id is 42, `loaded` becomes
    // "42": asking for "42" then gives true and asking for "43" gives false.
    if (loaded.isEmpty() && !details.isEmpty() && details.first().id)
        loaded = QString::number(*details.first().id);
    // A matching id is not enough: while the details are still empty the card counts as not
    // loaded, and a null `id` gives false.
    return id && loaded == *id && !details.isEmpty();
}

// Brings the form to its working state, one awaited step after another. The waits are bound to the
// form through `bx::ownedBy`, since the steps after them use its members.
QCoro::Task<void> GenericJobsheetForm::_startUp()
{
    if (m_startedUp || !m_c)
        co_return;
    // Set before the first wait, so a second call that comes while this one is suspended returns
    // at once.
    m_startedUp = true;
    // The engine can go away during a wait, so it is held weakly and tested again before later
    // use.
    const QPointer<GenericJobsheetController> c = m_c;
    co_await bx::ownedBy(this, c->refreshLoginType());
    // `c` stands to the right of the co_await and is therefore tested after the wait, not before
    // it.
    if (co_await bx::ownedBy(this, EmployeeHelper::isEmployeeUser()) && c)
        co_await bx::ownedBy(this, c->refreshEmployeeList());
    if (!c)
        co_return;
    // One empty list of the two is enough to ask again. The fetch runs detached, so the card's
    // detail does not wait for the accounts.
    if (c->customerController->cashAccounts.peek().isEmpty() || c->customerController->bankAccounts.peek().isEmpty())
        bx::startDetached(c->customerController->fetchRequiredPartyLists({.cashBank = true}), QStringLiteral("cash and bank accounts"));

    const std::optional<QString> id = m_args.jobSheetId;
    // Looked up after the waits above, so a card that was loaded in the meantime is noticed and
    // not fetched twice.
    const bool loaded = _isCardLoaded(id);
    if (id && !id->isEmpty() && m_args.onFetchJobSheetDetail && !loaded) {
        AppLogger::d(QStringLiteral("[GenericJobsheetForm] Fetching detail for jobSheetId: ") + *id);
        co_await bx::ownedBy(this, m_args.onFetchJobSheetDetail(*id));
        // Called by hand because the watcher on `jobsheetImages` is registered further down and
        // does not see the change this fetch made.
        _loadImagesFromApiWithRetry(0);
    } else if (id && !id->isEmpty() && loaded) {
        AppLogger::d(QStringLiteral("[GenericJobsheetForm] JobSheet detail already loaded for ") + *id
                     + QStringLiteral(", skipping duplicate fetch on rebuild."));
    }
    if (!c)
        co_return;
    // An empty list needs its own branch: `_loadImagesFromApiWithRetry()` returns early on one,
    // and the section would keep showing the old pictures.
    bx::ever(c->jobsheetImages, [this](const QList<JobCardImage>& images) {
        if (images.isEmpty())
            clearImages();
        else
            _loadImagesFromApiWithRetry(0);
    }, this);
    bx::ever(c->loginType, [this] { update(); }, this);
    // Has to come before the baseline is seeded, so that the follow-up filled in here is already
    // part of the card when its hash is taken.
    _ensureDefaultFollowUpNow();
    c->seedDraftBaselineHash();
    // The shop test runs when the timer fires, so a login type that changes during the delay is
    // still respected.
    bx::Clock::instance().singleShot(kInitialValidationDelayMs, [self = QPointer(this)] {
        if (self && self->m_c)
            self->m_c->triggerOpeningValidation(self->_isShop());
    }, this);
}

// The engine keeps separate validations for a shop and for other logins; the choice is made anew
// on every call.
void GenericJobsheetForm::_triggerInitialValidation()
{
    if (!m_c)
        return;
    if (_isShop())
        m_c->triggerInitialValidationShop();
    else
        m_c->triggerInitialValidation();
}

// Needs a live `m_c`, which `_startUp()` tests just before the call. If either the moment or its
// text is missing, both are replaced by the present time; a card that has the two keeps them.
void GenericJobsheetForm::_ensureDefaultFollowUpNow()
{
    if (!m_c->followUpDateTime.peek() || m_c->followUpDateTimeText.peek().isEmpty())
        m_c->setFollowUpDateTime(QDateTime::fromMSecsSinceEpoch(bx::Clock::instance().nowMs()));
}

// Hands the engine's images to the section, which may not be built yet. The wait grows by 100 ms a
// time: 100 ms after the first miss, 200 ms after the second, until `retryCount` reaches
// `kImageRetries`. The list is read afresh on each attempt, so a late hand-over passes on the
// images as they are then.
void GenericJobsheetForm::_loadImagesFromApiWithRetry(int retryCount)
{
    if (retryCount >= kImageRetries || !m_c)
        return;
    const QList<JobCardImage> images = m_c->jobsheetImages.peek();
    if (images.isEmpty())
        return;
    // Noted before the section is looked up, so attempts that miss it are recorded too; calls that
    // end above, for lack of images or retries, are not.
    m_handOverAttempts.append(bx::Clock::instance().nowMs());
    if (GenericBusinessImageSection* section = imageSection()) {
        section->loadFromApi(asSectionImages(images));
        return;
    }
    bx::Clock::instance().singleShot((retryCount + 1) * 100, [self = QPointer(this), retryCount] {
        if (self)
            self->_loadImagesFromApiWithRetry(retryCount + 1);
    }, this);
}

// Stores the id in any case but fetches only when it is new and not empty, so passing the same id
// again on a rebuild costs no request.
void GenericJobsheetForm::setJobSheetId(std::optional<QString> jobSheetId)
{
    const bool changed = jobSheetId != m_args.jobSheetId;
    m_args.jobSheetId = jobSheetId;
    if (!changed || !jobSheetId || jobSheetId->isEmpty() || !m_args.onFetchJobSheetDetail)
        return;
    // What the coroutine needs after its wait comes in as parameters, because these are copied
    // into its frame. Captures would belong to the lambda `run`, which is gone when this method
    // returns, while the fetch may still be under way.
    auto run = [](QPointer<GenericJobsheetForm> self, std::function<QCoro::Task<void>(QString)> fetch, QString id) -> QCoro::Task<void> {
        co_await fetch(id);
        if (!self || !self->m_c)
            co_return;
        // The baseline seeded earlier belongs to the previous card, so it is taken again from the
        // one just loaded.
        self->m_c->seedDraftBaselineHash();
        self->_loadImagesFromApiWithRetry(0);
    };
    bx::startDetached(run(QPointer(this), m_args.onFetchJobSheetDetail, *jobSheetId), QStringLiteral("job card reload"));
}

// ---- accessors ----

GenericBusinessImageSection* GenericJobsheetForm::imageSection() const { return m_imageKey ? m_imageKey->section.data() : nullptr; }

// The result is empty both when no section is built and when the section has no statuses to
// report.
QString GenericJobsheetForm::getImageStatuses() const
{
    GenericBusinessImageSection* section = imageSection();
    return section ? section->getImageStatuses().join(QLatin1Char(',')) : QString();
}

// Lists the local files, those of the fixed slots first and then the others. An image without a
// local file is left out, and the `hasLocalFile()` test also guards the dereference of `file`.
QStringList GenericJobsheetForm::getImageFiles() const
{
    QStringList files;
    GenericBusinessImageSection* section = imageSection();
    if (!section)
        return files;
    for (const auto& slot : section->getFixedImagesList()) {
        if (slot && slot->hasLocalFile())
            files << *slot->file;
    }
    for (const BusinessImage& image : section->getOtherImagesList()) {
        if (image.hasLocalFile())
            files << *image.file;
    }
    return files;
}

void GenericJobsheetForm::clearImages()
{
    if (GenericBusinessImageSection* section = imageSection())
        section->clear();
}

bool GenericJobsheetForm::validateFormState() const
{
    // The body's fields show the engine's checks, which the engine runs itself; none of them
    // carries a check of its own yet, so a mounted body holds nothing back.
    return true;
}

// ---- submit ----

bool GenericJobsheetForm::reminderVisible(bool shopLogin, const QString& jobStatus, bool isCustomerView)
{
    const QString status = jobStatus.trimmed().toLower();
    // For a shop login `isCustomerView` has no say and the status alone decides. For other logins
    // the customer's view is enough by itself, whatever the status.
    if (shopLogin)
        return JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kClosedJob);
    return isCustomerView || JobStatus::is(status, JobStatus::kReady) || JobStatus::is(status, JobStatus::kDelivered);
}

// A fixed label wins even when its text is empty, since the optional is tested and not the string.
// `readyStatus` matters in edit mode only: a new card that is already ready still reads "Create
// Job Card".
QString GenericJobsheetForm::submitTextFor(const std::optional<QString>& fixed, bool isEditMode, bool shopLogin, bool readyStatus)
{
    if (fixed)
        return *fixed;
    if (!isEditMode)
        return QStringLiteral("Create Job Card");
    if (shopLogin)
        return readyStatus ? QStringLiteral("Close Job Card") : QStringLiteral("Update Job Card");
    return readyStatus ? QStringLiteral("Delivered Job Card") : QStringLiteral("Update Job Card");
}

QString GenericJobsheetForm::submitText() const
{
    if (!m_c)
        return {};
    const bool shop = m_c->isShopUserSync();
    // `value()` and not `peek()`, here and in `isSubmitDisabled()`: the button's `bx::obx` runs
    // both methods and has to follow the state they read.
    return submitTextFor(m_args.submitLabel, m_c->isEditMode.value(), shop,
                         shop ? m_c->isReadyForDeliveryStatusShop() : m_c->isReadyStatus());
}

// A card in its end status, closed for a shop and delivered for other logins, cannot be saved
// again unless it is being reopened. With status "Delivered" outside a shop, the result is true
// while `reopenDeliveredOnSave` is false and turns false once it is set. Without an engine the
// button is disabled.
bool GenericJobsheetForm::isSubmitDisabled() const
{
    if (!m_c)
        return true;
    const QString status = m_c->jobStatus.value().trimmed().toLower();
    if (!m_c->isShopUserSync())
        return JobStatus::is(status, JobStatus::kDelivered) && !m_c->reopenDeliveredOnSave.value();
    return JobStatus::is(status, JobStatus::kClosedJob) && !m_c->reworkClosedJobOnSave.value();
}

// Carries one press from the button to the save. The disabled state is tested here as well as on
// the button, so a direct call is held back too.
QCoro::Task<void> GenericJobsheetForm::pressSubmit()
{
    if (!m_c)
        co_return;
    const bool disabled = isSubmitDisabled();
    AppLogger::d(QStringLiteral("[SubmitButton] '") + submitText() + QStringLiteral("' pressed. ButtonDisabled: ")
                 + (disabled ? QStringLiteral("true") : QStringLiteral("false")));
    if (disabled)
        co_return;
    // The permission is asked at the press and plays no part in `isSubmitDisabled()`: a denied
    // user finds the button active and `onSubmitDenied` gives the answer.
    if (m_args.isSubmitDenied && m_args.isSubmitDenied()) {
        AppLogger::d(QStringLiteral("[SubmitButton] Form submit disabled by permission check."));
        if (m_args.onSubmitDenied)
            m_args.onSubmitDenied();
        co_return;
    }
    _triggerInitialValidation();
    // Covers an error that already stood before this press. The watcher answers changes, so it may
    // stay silent if the user has folded the section since.
    if (m_c->serviceSelectionError.peek())
        isServicesExpanded.set(true);
    validateFormState();
    // The wait goes back to the event loop, which lets a section opened above be laid out before
    // the validation runs.
    co_await bx::ownedBy(this, waitMs(kSubmitPauseMs));
    AppLogger::d(QStringLiteral("[SubmitButton] Running FormValidationUX.runValidation..."));
    const QPointer<GenericJobsheetController> c = m_c;
    // The validator takes the engine weakly: if it goes away during the run, `fields` stays false
    // and the submit is held back.
    const bool valid = co_await bx::ownedBy(this, FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([this, c] {
        const bool form = validateFormState();
        bool fields = false;
        if (c)
            fields = c->isShopUserSync() ? c->validateFieldsShop(!c->isCoreBusinessGarageFlow()) : c->validateFields();
        return form && fields;
    }), {.sayHeldBack = true}));
    AppLogger::d(QStringLiteral("[SubmitButton] FormValidationUX result: isValid = ") + (valid ? QStringLiteral("true") : QStringLiteral("false")));
    if (!valid || !m_args.onSubmit)
        co_return;
    AppLogger::d(QStringLiteral("[SubmitButton] Validation passed! Calling _handleJobCardSubmit..."));
    // The last step on purpose: the save may close the page, so nothing of the form is read after
    // it.
    co_await m_args.onSubmit();
}

// ---- frame ----

QWidget* GenericJobsheetForm::_buildFrame()
{
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("jobCardFrame"));
    // A plain child widget does not paint its palette's window colour unless this is set; the
    // white below would otherwise have no effect.
    frame->setAutoFillBackground(true);
    QPalette white = frame->palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    frame->setPalette(white);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    frame->installEventFilter(new jobsheet_body::FocusDropper(frame));

    if (m_args.hideScaffold) {
        // The desktop header shows on a wide window only.
        QWidget* header = _buildWebPageHeader();
        column->addWidget(header);
        const auto place = [this, header] { header->setVisible(ResponsiveHelper::isWebDesktop(this)); };
        new WindowWidthWatcher(header, place);
        // Run once directly, so the header is shown or hidden correctly before the window's width
        // first changes.
        place();
    } else {
        QList<QWidget*> actions;
        // Whether there is a chip is settled once, when the frame is built. Its text follows the
        // engine afterwards, and a blank one hides the chip so that no empty pill is left in the
        // bar.
        if (_isShop()) {
            auto* chip = new QLabel(frame);
            chip->setObjectName(QStringLiteral("coreBusinessChip"));
            chip->setStyleSheet(QStringLiteral("QLabel { background: #EEF2FF; color: #3E3C98; border-radius: 10px; padding: 2px 10px; }"));
            const QPointer<GenericJobsheetController> c = m_c;
            bx::obx(chip, [chip, c] {
                const QString text = c ? c->coreBusiness().trimmed() : QString();
                chip->setText(text);
                chip->setVisible(!text.isEmpty());
            });
            actions << chip;
        }
        // The bar's back asks about the card before the page goes, as the desktop header's does.
        auto* bar = customAppBar(frame, m_args.title, {.actions = actions, .onBackPressed = m_args.onBack, .showBackButton = m_c->isEditMode.peek()});
        bar->setObjectName(QStringLiteral("jobCardAppBar"));
        column->addWidget(bar);
    }

    auto* scroll = new QScrollArea(frame);
    scroll->setObjectName(QStringLiteral("jobCardScroll"));
    // Lets the scroll area fit the body to the viewport's width; without it the body would stay at
    // its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(ResponsiveHelper::wrapWithResponsiveContainer(_buildBody(), this));
    // The stretch gives the spare height to the scroll area. The submit section lies outside it
    // and so stays in view while the card scrolls.
    column->addWidget(scroll, 1);
    column->addWidget(_buildSubmitButtonSection());
    return frame;
}

namespace {
// The side inset of a desktop page's content (the list pages use the same).
constexpr int kWebPageInset = 24;
} // namespace

QWidget* GenericJobsheetForm::_buildWebPageHeader()
{
    // The callback owns a copy of the handler and so does not reach back into the form. If no
    // handler was given, the app's own navigation goes back.
    auto cancel = m_args.onBack;
    auto* header = new WebPageHeader({.title = m_args.title,
                                      .breadcrumbs = {m_args.title},
                                      .onBack = [cancel] {
                                          if (cancel)
                                              cancel();
                                          else
                                              bx::Navigation::back();
                                      }},
                                     this);
    header->setObjectName(QStringLiteral("jobCardHeader"));
    // Inset as the desktop list pages inset theirs, so "Back to List" and the title do not touch the edge.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("jobCardHeaderBar"));
    auto* inset = new QVBoxLayout(bar);
    inset->setContentsMargins(kWebPageInset, 20, kWebPageInset, 12);
    inset->setSpacing(0);
    // Moved from the form into the bar, so that hiding the returned bar on a narrow window hides
    // the header with it.
    header->setParent(bar);
    inset->addWidget(header);
    return bar;
}

// `open` is passed on by reference, with the form as its owner: the section and the watchers share
// one flag, so setting `isServicesExpanded` elsewhere unfolds the section. The flag has to live as
// long as the section does.
QWidget* GenericJobsheetForm::_section(const QString& title, bx::Rx<bool>& open, QWidget* content, bx::Bound<bool> isError)
{
    return FormUIHelper::buildRedesignExpandableSection({content}, {this, open}, title, std::move(isError));
}

QWidget* GenericJobsheetForm::_buildBody()
{
    // Made without a parent; it gets one when `_buildFrame()` wraps it and puts it into the scroll
    // area.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("jobCardBody"));
    m_formKey = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(12);
    // A null widget means the card has no such section, and it is left out of the column.
    const auto add = [&](QWidget* w) {
        if (w)
            column->addWidget(w);
    };
    if (m_args.headerView) {
        add(m_args.headerView);
        // This comes on top of the column's own spacing, so the wanted 4 is given less the 12 set
        // above: 4 - 12 = -8.
        column->addSpacing(4 - column->spacing());
    }
    add(_buildCustomerSection());
    add(_buildVehicleAndProductBlock());
    add(_buildAmcSubscriptions());
    add(_buildJobDetails());
    add(_buildDetailsCard());
    if (!m_args.hideServicesAndBill) {
        // The error flag is bound to this section alone, as a missing selection is corrected here
        // and not in the bill.
        add(_section(QStringLiteral("Services & parts"), isServicesExpanded, _buildServicesSection(), {m_c.data(), m_c->serviceSelectionError}));
        add(_section(QStringLiteral("Bill summary"), isBillExpanded, _buildBillingSection()));
    }
    // Passes 0 when the services and bill are hidden on a desktop window, and otherwise leaves the
    // value to the builder. The width is read once, while the body is built.
    add(_buildPaymentDetailsSection(m_args.hideServicesAndBill && ResponsiveHelper::isWebDesktop(this) ? std::optional<qreal>(0) : std::nullopt));
    add(_buildReworkOrCallbackSection());
    add(_buildReminderSection());
    add(_section(QStringLiteral("Remarks"), isRemarksExpanded, _buildNotesAndRemarksCard()));
    if (!m_args.hideImages)
        add(_section(QStringLiteral("View & add images"), isImagesExpanded, _buildImagesSection()));
    column->addStretch(1);
    return body;
}

QWidget* GenericJobsheetForm::_buildNotesAndRemarksCard()
{
    // The field edits the engine's own controller, so the form keeps no copy of the remark that
    // would have to be written back.
    auto* field = new BorderTextField({.controller = m_c->remarkController,
                                       .label = QStringLiteral("Remarks"),
                                       .hint = QStringLiteral("Add remarks for customer"),
                                       .keyboardType = TextInputType::Multiline,
                                       .maxLines = 3,
                                       .inputAction = TextInputAction::Newline});
    field->setObjectName(QStringLiteral("remarksField"));
    return field;
}

QWidget* GenericJobsheetForm::_buildImagesSection()
{
    // A section already in the key is reused along with the pictures it holds. If none is there,
    // the new one is stored in the key, where `imageSection()` and the image retries find it.
    GenericBusinessImageSection* section = m_imageKey->section;
    if (!section) {
        // The callbacks hold the engine weakly. Once it is gone, a delete answers false, the
        // picking state is ignored and the login type is given as missing.
        const QPointer<GenericJobsheetController> c = m_c;
        section = new GenericBusinessImageSection(
            {.title = QString(),
             .photoLabels = QStringList(),
             .module = QStringLiteral("job_card"),
             .onDeleteImage = [c](qint64 id) { return c ? c->deleteJobcardImage(QString::number(id)) : notDeleted(); },
             .onPicking = [c](bool picking) {
                 if (c)
                     c->isTakingPhoto.set(picking);
             },
             .loginTypeProvider = [c] { return loginTypeAnswer(c ? c->loginType.peek() : QString()); }});
        section->setObjectName(QStringLiteral("jobCardImages"));
        m_imageKey->section = section;
    }
    section->show();
    return section;
}

QWidget* GenericJobsheetForm::_buildSubmitButtonSection()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("submitSection"));
    auto* layout = new QVBoxLayout(area);
    // Inside a tab bar the button's safe area is switched off below, and `kTabBarExtraBottom`
    // takes the place of the usual 12.
    const int bottom = m_args.isNestedInTabBar ? kTabBarExtraBottom : 12;
    layout->setContentsMargins(0, 0, 0, 0);
    // Starts without a handler; the `bx::obx` below supplies it together with the enabled state.
    m_submit = new NormalButton({.onPressed = {},
                                 .text = submitText(),
                                 .fontSize = 16,
                                 .fontWeight = 500,
                                 .height = 54,
                                 .borderRadius = 12,
                                 .isLoading = {m_c.data(), m_c->isLoading},
                                 .useSafeArea = !m_args.isNestedInTabBar,
                                 .padding = QMargins(16, 12, 16, bottom)});
    m_submit->setObjectName(QStringLiteral("submitButton"));
    // Wraps the button so that `pressSubmit()` can pass it to the validation run.
    m_shakeKey = new ShakeWidget(m_submit, area);
    layout->addWidget(m_shakeKey);
    // Label, handler and enabled state are set in one pass, so a change of status, edit mode or
    // reopening cannot leave them out of step.
    bx::obx(m_submit, [this] {
        if (!m_c)
            return;
        const bool disabled = isSubmitDisabled();
        const QString text = submitText();
        m_submit->setText(text);
        // A click handler cannot await, so the submit runs detached. When disabled, the button
        // loses its handler as well as its enabled state.
        m_submit->setOnPressed(disabled ? std::function<void()>() : [this] { bx::startDetached(pressSubmit(), QStringLiteral("job card submit")); });
        m_submit->setEnabled(!disabled);
        m_submit->update();
    });
    return area;
}
