/*
 * Builds the form for adding or changing an employee and turns its state into one submit call. The
 * constructor puts the contact verification above a block of detail cards, which stays hidden
 * until both the mobile number and the e-mail are verified. Observers copy the controller's values
 * into the widgets, while edits mostly travel back through the callbacks in m_args, so the host
 * decides what to store. Saving runs _validateForm(), then collectFiles(), then onSubmit.
 * Asynchronous steps and callbacks hold guarded pointers, because the form or its controller may
 * be gone when they run.
 */
#include "app/widget/screen/employee/generic/generic_employee_form.h"

#include "app/core/country/currency_helper.h"
#include "app/utils/helper/location_search_screen.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/fields/text_input_action.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/images/generic_profile_image_section.h"
#include "app/widget/screen/employee/controllers/generic_employee_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_controller.h"
#include "app/widget/screen/mobileemailaddupdate/generic_otp_verification_view.h"
#include "app/widget/validation/form_validation_ux.h"
#include "app/widget/validation/selection_error_widget.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

using C = GenericEmployeeController;

QLabel* label(const QString& text, const AppTextStyle& style, const QString& name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    style.applyTo(l);
    return l;
}

} // namespace

QString employeeDocumentTypeText(EmployeeDocumentType type)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when a type is added. A value outside the enumeration falls through to the null string
    // at the end.
    switch (type) {
    case EmployeeDocumentType::profile:
        return QStringLiteral("EmployeeDocumentType.profile");
    case EmployeeDocumentType::aadhar:
        return QStringLiteral("EmployeeDocumentType.aadhar");
    case EmployeeDocumentType::pan:
        return QStringLiteral("EmployeeDocumentType.pan");
    case EmployeeDocumentType::drivingLicense:
        return QStringLiteral("EmployeeDocumentType.drivingLicense");
    case EmployeeDocumentType::lightBill:
        return QStringLiteral("EmployeeDocumentType.lightBill");
    }
    return {};
}

// ---- the slider's look ----

QRectF _FullWidthSliderTrackShape::getPreferredRect(const QRectF& box, QPointF offset, std::optional<qreal> trackHeight)
{
    // Only the size of the box counts, since the position comes from the offset. The track takes
    // the full width and is centred vertically: in a box 40 high, a track 4 high starts 18 below
    // the offset.
    const qreal height = trackHeight.value_or(kTrackHeight);
    return {offset.x(), offset.y() + (box.height() - height) / 2, box.width(), height};
}

int _FullWidthSliderTrackShape::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Reports a handle slightly larger than the painted thumb, by 4 pixels in all. The base style
    // still works out the handle area from these metrics, so a change of thumb radius must reach
    // both this method and the painting.
    if (metric == PM_SliderLength || metric == PM_SliderThickness)
        return 2 * kThumbRadius + 4;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect _FullWidthSliderTrackShape::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const
{
    // The groove is the same rectangle that drawComplexControl() paints, widened to whole pixels,
    // so the base style's own margins do not narrow it. The other sub-controls keep the base
    // style's geometry.
    if (control == CC_Slider && sub == SC_SliderGroove)
        return getPreferredRect(QRectF(option->rect)).toAlignedRect();
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void _FullWidthSliderTrackShape::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                                    const QWidget* widget) const
{
    // The cast gives null when the option is not a slider option, and the base style then draws
    // the control. Without this test the slider fields read below would not exist.
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF track = getPreferredRect(QRectF(option->rect));
    const qreal span = slider->maximum - slider->minimum;
    // A slider whose minimum equals its maximum has no span, so the share becomes 0 instead of a
    // division by zero. With the range 0 to 60 and position 15 the share is 0.25. On a track 300
    // wide and with a thumb radius of 10, the centre then lies 10 + 0.25 * 280 = 80 from the left
    // end.
    const qreal share = span > 0 ? qreal(slider->sliderPosition - slider->minimum) / span : 0;
    // The thumb's centre moves within the track, a radius from each end.
    const qreal x = track.left() + kThumbRadius + share * (track.width() - 2 * kThumbRadius);
    const QColor primary = AppColors::color(AppColors::primaryColor);
    QColor rest = primary;
    rest.setAlphaF(0.2);
    painter->setPen(Qt::NoPen);
    // The painting order matters. The pale track covers the full width, the solid part is laid
    // over it up to the thumb's centre, and the halo and thumb come last so that the thumb hides
    // the rounded end of the solid part.
    painter->setBrush(rest);
    painter->drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    painter->setBrush(primary);
    painter->drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()), kTrackHeight / 2.0, kTrackHeight / 2.0);
    // The halo marks keyboard focus and reaches 6 pixels beyond the thumb. cardExperience() sets
    // the slider's minimum height to the halo's diameter, so a larger halo needs a larger height
    // there too.
    if (slider->state & State_HasFocus) {
        QColor halo = primary;
        halo.setAlphaF(0.15);
        painter->setBrush(halo);
        painter->drawEllipse(QPointF(x, track.center().y()), kThumbRadius + 6, kThumbRadius + 6);
    }
    painter->setBrush(primary);
    painter->drawEllipse(QPointF(x, track.center().y()), kThumbRadius, kThumbRadius);
    painter->restore();
}

// ---- the form ----

GenericEmployeeForm::GenericEmployeeForm(GenericEmployeeFormArgs args, QWidget* parent) : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("genericEmployeeForm"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("employeeFormBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    // The cards that show after the verification make the form taller than any window: it
    // scrolls rather than squeezing them.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    // A plain child widget does not paint its palette's window colour by itself, so the white
    // below shows only with this flag set. The same palette is reused for the scroll viewport
    // further down.
    body->setAutoFillBackground(true);
    QPalette white = body->palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    body->setPalette(white);

    auto* verification = new GenericOtpVerificationView(m_args.otpController, m_args.countryInitializer, body);
    verification->setObjectName(QStringLiteral("employeeVerification"));
    column->addWidget(FormUIHelper::buildRedesignCard({verification}));

    // buildCards() also fills the members that the rest of the class relies on: the two image
    // sections, the slider, the save button and its shake wrapper.
    m_cards = buildCards();
    m_cards->setParent(body);
    column->addWidget(m_cards);
    column->addStretch(1);

    // The details and the save button show once the mobile number and the e-mail are verified.
    const QPointer<C> c(m_args.controller);
    QWidget* cards = m_cards;
    // The cards are built once and only shown or hidden, so what the user typed survives if a
    // verification flag drops back to false. The controller is not owned here, which is why the
    // observer tests it before reading.
    bx::obx(cards, [c, cards] {
        if (c)
            cards->setVisible(c->isMobileVerified() && c->isEmailVerified());
    });

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const QPointer<GenericEmployeeForm> self(this);
    // The app bar and the web layout share this one handler, so both ways back behave alike. It
    // looks up onClose when it is called and does nothing if the host gave none.
    const auto close = [self] {
        if (self && self->m_args.onClose)
            self->m_args.onClose();
    };
    QWidget* wrapper = FormUIHelper::buildRedesignFormWrapper(body, this, false, true, QMargins(0, 16, 0, 24));
    // The scroll area is created inside the helper and can only be reached by its object name. Its
    // viewport paints its own background, so it needs the white palette too, or the area around
    // the body would keep another colour. If no such child is found, the form just goes without
    // this colouring.
    if (auto* scroll = wrapper->findChild<QScrollArea*>(QStringLiteral("formScroll"))) {
        scroll->viewport()->setAutoFillBackground(true);
        scroll->viewport()->setPalette(white);
    }
    // An embedded form gets no app bar, since its surroundings frame it; the title and breadcrumbs
    // are passed in both cases.
    root->addWidget(new WebFormLayout({.child = wrapper,
                                       .maxWidth = 850,
                                       .isEmbedded = m_args.isEmbedded,
                                       .appBar = m_args.isEmbedded ? nullptr : customAppBar(this, m_args.title, {.onBackPressed = close}),
                                       .title = m_args.title,
                                       .breadcrumbs = QStringList{QStringLiteral("Employee Master"), QStringLiteral("Employee"), m_args.title},
                                       .onBack = close},
                                      this));
}

GenericEmployeeForm::~GenericEmployeeForm() = default;

GenericProfileImageSection* GenericEmployeeForm::profileImageSection() const { return _profileImageKey; }
GenericDocumentImageSection* GenericEmployeeForm::documentImageSection() const { return _documentImageKey; }

// Called once from the constructor, and the order of the addWidget calls is the order on screen.
// The box is returned without a parent, and the constructor must give it one.
QWidget* GenericEmployeeForm::buildCards()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("employeeDetailCards"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(cardPhotoAndDates());
    column->addWidget(cardJob());
    column->addWidget(cardPlace());
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("COMMISSION")));
    column->addWidget(cardCommission());
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("EXPERIENCE")));
    column->addWidget(cardExperience());
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("KYC & IDENTITY")));
    column->addWidget(cardIdentity());

    const QPointer<C> c(m_args.controller);
    // The mode is read once, while the cards are built, so the caption does not follow a later
    // change of mode. A missing isEditMode callback counts as adding.
    const bool edit = m_args.isEditMode && m_args.isEditMode();
    m_save = new NormalButton({.text = edit ? QStringLiteral("Update Employee") : QStringLiteral("Add Employee"),
                               .isLoading = c ? bx::Bound<bool>(c.data(), c->isLoading) : bx::Bound<bool>()});
    m_save->setObjectName(QStringLiteral("saveEmployeeButton"));
    const QPointer<GenericEmployeeForm> self(this);
    // submit() is a coroutine and a button handler cannot wait for it, so it is started detached.
    // It keeps its own guarded pointer to the form for the time after its first suspension.
    m_save->setOnPressed([self] {
        if (self)
            bx::startDetached(self->submit(), QStringLiteral("save employee"));
    });
    // submit() hands this wrapper to the validation helper, so the button has to stay inside it
    // for the shake to move the button.
    auto* shake = new ShakeWidget(m_save, box);
    m_shakeKey = shake;
    column->addWidget(shake);
    return box;
}

namespace {

// A text field whose decoration follows its flags: the error once validation ran (or, with a
// touched flag, once the user edited it), the valid look while there is no error.
BorderTextField* textField(const QPointer<C>& c, const QString& name, const QString& label, const QString& hint, TextEditingController* text,
                           std::vector<TextInputFormatter> formatters, std::optional<TextInputType> keyboard, std::function<void(const QString&)> onChanged,
                           bx::Rx<bool> C::*error, bx::Rx<bool> C::*valid, bx::Rx<bool> C::*touched, std::optional<int> maxLines = std::nullopt)
{
    // The three flag arguments are pointers to members of the controller, so one helper can serve
    // fields with different flags. A null pointer means that the field has no such flag, and it
    // then reads as false.
    auto* field = new BorderTextField({.controller = text,
                                       .label = label,
                                       .hint = hint,
                                       .formatters = std::move(formatters),
                                       .keyboardType = keyboard,
                                       .onChanged = std::move(onChanged),
                                       .maxLines = maxLines});
    field->setObjectName(name);
    // A field with neither an error nor a valid flag has no look to update, so it gets no
    // observer.
    if (error || valid) {
        bx::obx(field, [field, c, error, valid, touched] {
            if (!c)
                return;
            const bool e = error ? (c.data()->*error)() : false;
            const bool v = valid ? (c.data()->*valid)() : false;
            const bool t = touched ? (c.data()->*touched)() : false;
            // Validation turns errors on for the whole form, while the touched flag turns them on
            // for a single field. A field without a touched flag therefore shows no error before
            // the first attempt to save.
            const bool shown = c->validationTriggered() || t;
            field->updateProps([&](BorderTextField::Props& p) {
                // An error suppresses the valid look even while it is not yet shown. With the
                // error and valid flags both true and validation not yet triggered, the field
                // looks neutral; once validation has run it looks wrong.
                p.isError = e && shown;
                p.isValid = v && !e;
            });
        });
    }
    return field;
}

CustomDateTimePicker* dateField(const QPointer<C>& c, const QString& name, const QString& label, bx::Rx<std::optional<QDate>> C::*date,
                                bx::Rx<bool> C::*valid, std::optional<QDate> first, std::function<void(std::optional<QDate>)> onChanged)
{
    // The picker works with date and time while the controller keeps plain dates, so the value is
    // converted in both directions. Without a first date the range starts at 1 January of year 1.
    // The last date is today as of building, so a form left open past midnight keeps the earlier
    // limit.
    auto* picker = new CustomDateTimePicker({.label = label,
                                             .hint = QStringLiteral("DD-MM-YYYY"),
                                             .onChanged = [onChanged](std::optional<QDateTime> d) {
                                                 // An empty value is passed on as well, so a host
                                                 // that sets this callback must accept a cleared
                                                 // date.
                                                 if (onChanged)
                                                     onChanged(d ? std::optional<QDate>(d->date()) : std::nullopt);
                                             },
                                             .firstDate = first.value_or(QDate(1, 1, 1)),
                                             .lastDate = QDate::currentDate()});
    picker->setObjectName(name);
    bx::obx(picker, [picker, c, date, valid] {
        if (!c)
            return;
        const std::optional<QDate> d = (c.data()->*date)();
        const bool v = (c.data()->*valid)();
        picker->updateProps([&](CustomDateTimePicker::Props& p) {
            // Midnight is only a filler for the time part, and onChanged drops it again by taking
            // the date alone.
            p.selectedDate = d ? std::optional<QDateTime>(QDateTime(*d, QTime(0, 0))) : std::nullopt;
            p.isValid = v;
        });
    });
    return picker;
}

} // namespace

QWidget* GenericEmployeeForm::cardPhotoAndDates()
{
    GenericEmployeeController* raw = m_args.controller;
    const QPointer<C> c(raw);
    const QPointer<GenericEmployeeForm> self(this);
    // The section is bound to both the picked file and the stored address of the photo, so it can
    // present an employee's existing picture as well as a new one.
    auto* photo = new GenericProfileImageSection({.photoFile = {raw, raw->profileImage},
                                                  .photoUrl = {raw, raw->profileImageUrl},
                                                  .onPick = [c, self](std::optional<QString> file) {
                                                      if (!c || !self)
                                                          return;
                                                      // A new file only clears the error here and is then
                                                      // handed to the host, which has to store it in the
                                                      // controller. A removal goes straight to the
                                                      // controller and does not call the host, so a host
                                                      // cannot count on this callback to learn that the
                                                      // photo is gone.
                                                      if (file) {
                                                          c->profileImageError.set(false);
                                                          if (self->m_args.onProfileImagePicked)
                                                              self->m_args.onProfileImagePicked(file, EmployeeDocumentType::profile);
                                                      } else {
                                                          c->setProfileImage(std::nullopt);
                                                      }
                                                  }});
    photo->setObjectName(QStringLiteral("employeeProfileImage"));
    _profileImageKey = photo;
    // The frame needs both flags, so a missing photo is not marked before the user has tried to
    // save.
    auto* framed = new SelectionErrorWidget(photo, bx::Bound<bool>::of(raw, [](C* h) { return h->profileImageError() && h->validationTriggered(); }));
    framed->setObjectName(QStringLiteral("profileImageFrame"));
    auto* birth = dateField(c, QStringLiteral("birthDateField"), QStringLiteral("Birth Date"), &C::birthdayDate, &C::birthdayValid, std::nullopt,
                            m_args.onBirthdayChanged);
    auto* anniversary = dateField(c, QStringLiteral("anniversaryField"), QStringLiteral("Anniversary"), &C::anniversaryDate, &C::anniversaryValid,
                                  std::nullopt, m_args.onAnniversaryChanged);
    return FormUIHelper::buildRedesignCard({framed, FormUIHelper::buildRedesignRow({birth, anniversary})});
}

QString GenericEmployeeForm::permissionsText(const QStringList& names)
{
    // The empty text leaves the field blank, and the single entry "None" is shown as it is. Any
    // other list is shown as a count: three names give "3 permissions selected". The comparison is
    // with the whole list, so "None" next to another name is counted like any entry.
    if (names.isEmpty())
        return {};
    if (names == QStringList{QStringLiteral("None")})
        return QStringLiteral("None");
    return QString::number(names.size()) + QStringLiteral(" permissions selected");
}

QWidget* GenericEmployeeForm::cardJob()
{
    GenericEmployeeController* raw = m_args.controller;
    const QPointer<C> c(raw);
    const QPointer<GenericEmployeeForm> self(this);
    // The list starts empty because the observer below fills it, which also covers job titles that
    // arrive after the form was built.
    auto* title = new BorderTextField({.label = QStringLiteral("Job Title"),
                                       .hint = QStringLiteral("Select Job Title"),
                                       .items = std::vector<DropdownItem>{},
                                       .onItemSelected = [c, self](const QVariant& id) {
                                           if (!c || !self)
                                               return;
                                           OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                           // The dropdown reports only an id, but the host expects
                                           // the whole job title, so the id is looked up in the
                                           // controller's list. An entry without an id can never
                                           // match, and an id that is no longer in the list is
                                           // ignored without a message.
                                           for (const auto& t : c->jobTitleList.peek()) {
                                               if (id.isValid() && t.id && QVariant(*t.id) == id && self->m_args.onJobTitleChanged) {
                                                   self->m_args.onJobTitleChanged(t);
                                                   return;
                                               }
                                           }
                                       }});
    title->setObjectName(QStringLiteral("jobTitleField"));
    bx::obx(title, [title, c] {
        if (!c)
            return;
        std::vector<DropdownItem> items;
        // A title without an id gets an invalid QVariant, the same value that stands for no
        // selection further down.
        for (const auto& t : c->jobTitleList())
            items.push_back({.id = t.id ? QVariant(*t.id) : QVariant(), .name = t.name.value_or(QString())});
        const auto& chosen = c->selectedJobTitle();
        const bool e = c->jobTitleError() && c->validationTriggered();
        title->updateProps([&](BorderTextField::Props& p) {
            p.items = std::move(items);
            p.selectedValue = chosen && chosen->id ? QVariant(*chosen->id) : QVariant();
            p.isError = e;
        });
    });
    // Unlike the other two dates, this one cannot lie before 1900.
    auto* joining = dateField(c, QStringLiteral("joiningDateField"), QStringLiteral("Joining Date"), &C::joiningDate, &C::joiningDateValid,
                              QDate(1900, 1, 1), m_args.onJoiningDateChanged);

    // The field cannot be typed into. A tap opens the host's choice of permissions, and the result
    // comes back through selectedPermissionNames, which the next observer turns into text.
    auto* permissions = new BorderTextField({.label = QStringLiteral("Permissions"),
                                             .hint = QStringLiteral("Select Permissions"),
                                             .readOnly = true,
                                             .onTap = [self] {
                                                 if (!self)
                                                     return;
                                                 OverlayFocusHelper::dismissKeyboardAndUnfocus(self);
                                                 if (self->m_args.onOpenPermissions)
                                                     self->m_args.onOpenPermissions();
                                             }});
    permissions->setObjectName(QStringLiteral("permissionsField"));
    bx::obx(permissions, [permissions, c] {
        if (!c)
            return;
        const QString text = permissionsText(c->selectedPermissionNames());
        const bool e = c->permissionError() && c->validationTriggered();
        // Here the error flag cancels the valid look at once, although the error itself waits for
        // the first validation.
        const bool v = c->permissionValid() && !c->permissionError();
        permissions->controller()->setText(text);
        permissions->updateProps([&](BorderTextField::Props& p) {
            p.isError = e;
            p.isValid = v;
        });
    });

    // The symbol is read once without observing it, so the label keeps the currency that was
    // active when the form was built. cardCommission() does the same for the incentive.
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    auto* salary = textField(c, QStringLiteral("salaryField"), QStringLiteral("Salary (") + symbol + QLatin1Char(')'), QStringLiteral("Enter Salary"),
                             raw->salaryController, {DigitsOnlyPreservingComposingFormatter{}}, TextInputType::Number,
                             [c, self](const QString& t) {
                                 if (!c || !self)
                                     return;
                                 // Marking the field as touched lets its error show while the user
                                 // types, before any attempt to save. It is set before the host's
                                 // callback, so an error raised there already counts as visible.
                                 c->salaryTouched.set(true);
                                 if (self->m_args.onSalaryChanged)
                                     self->m_args.onSalaryChanged(t);
                             },
                             &C::salaryError, &C::salaryValid, &C::salaryTouched);
    return FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({title, joining}), permissions, salary});
}

QWidget* GenericEmployeeForm::cardPlace()
{
    GenericEmployeeController* raw = m_args.controller;
    const QPointer<C> c(raw);
    const QPointer<GenericEmployeeForm> self(this);
    // There is no touched flag and no change handler: the text comes from the place search, and an
    // error shows only after validation.
    auto* location = textField(c, QStringLiteral("locationField"), QStringLiteral("Search Location"), QStringLiteral("Search Location"),
                               raw->locationController, {}, std::nullopt, {}, &C::locationError, &C::locationValid, nullptr);
    // textField() has no arguments for a read-only field or a tap handler, so both are set
    // afterwards.
    location->updateProps([&](BorderTextField::Props& p) {
        p.readOnly = true;
        p.onTap = [c, self]() {
            // Taps are ignored while the controller is loading, so a place cannot be swapped
            // during a save.
            if (!c || !self || c->isLoading.peek())
                return;
            const QString typed = c->locationController->text().trimmed();
            // The coroutine is a lambda without captures on purpose. Captures live in the lambda
            // object, which is destroyed when this handler returns, while the search may still be
            // open. Parameters are copied into the coroutine's own frame and stay valid until it
            // ends.
            auto pick = [](QPointer<GenericEmployeeForm> form, std::optional<QString> initial) -> QCoro::Task<> {
                const auto place = co_await LocationSearchScreen::show(initial, form.data());
                // The form may have been closed during the search, so the pointer is tested again
                // before m_args is touched. No chosen place leaves the present location as it is.
                if (form && place && form->m_args.onPlaceSelected)
                    form->m_args.onPlaceSelected(*place);
            };
            bx::startDetached(pick(self, typed.isEmpty() ? std::nullopt : std::optional<QString>(typed)), QStringLiteral("employee place"));
        };
    });
    auto* address = textField(c, QStringLiteral("addressField"), QStringLiteral("Full Address"), QStringLiteral("Enter Full Address"),
                              raw->addressController, {AddressTextInputFormatter{}}, TextInputType::StreetAddress,
                              [c](const QString& t) {
                                  if (!c)
                                      return;
                                  // The valid flag follows the typing, and text of spaces alone is
                                  // not valid. The error is only cleared here, so a field that was
                                  // emptied is not marked again until the next _validateForm().
                                  c->addressValid.set(!t.trimmed().isEmpty());
                                  c->addressError.set(false);
                              },
                              &C::addressError, &C::addressValid, nullptr, 3);
    // City, state and country are for display: the user cannot type in them, and their text comes
    // from the controller's text objects. They have no flags, hence no observer.
    const auto readOnly = [](const QString& name, const QString& label, const QString& hint, TextEditingController* text) {
        auto* f = new BorderTextField({.controller = text, .label = label, .hint = hint, .readOnly = true, .formatters = {CapitalizingTextInputFormatter{}}});
        f->setObjectName(name);
        return f;
    };
    auto* city = readOnly(QStringLiteral("cityField"), QStringLiteral("City"), QStringLiteral("Select City"), raw->cityController);
    auto* state = readOnly(QStringLiteral("stateField"), QStringLiteral("State"), QStringLiteral("Select State"), raw->stateController);
    auto* country = readOnly(QStringLiteral("countryField"), QStringLiteral("Country"), QStringLiteral("Select Country"), raw->countryController);
    auto* pin = textField(c, QStringLiteral("pinCodeField"), QStringLiteral("Pincode"), QStringLiteral("Enter Pincode"), raw->pinCodeController, {},
                          TextInputType::Number,
                          [c](const QString& t) {
                              if (!c)
                                  return;
                              c->pinCodeTouched.set(true);
                              // An empty pin code is neither valid nor an error, so clearing the
                              // field returns it to the neutral look. Any other text that
                              // isPinCode() refuses is an error straight away, because the field
                              // has just been marked as touched.
                              const bool formed = C::isPinCode(t);
                              c->pinCodeValid.set(formed);
                              c->pinCodeError.set(!formed && !t.isEmpty());
                          },
                          &C::pinCodeError, &C::pinCodeValid, &C::pinCodeTouched);
    return FormUIHelper::buildRedesignCard({location, address, FormUIHelper::buildRedesignRow({city, state}), FormUIHelper::buildRedesignRow({country, pin})});
}

QWidget* GenericEmployeeForm::cardCommission()
{
    GenericEmployeeController* raw = m_args.controller;
    const QPointer<C> c(raw);
    const QPointer<GenericEmployeeForm> self(this);
    const std::vector<QString> options{QStringLiteral("Yes"), QStringLiteral("No")};
    QWidget* choice = FormUIHelper::buildRedesignSelectionPalette<QString>(
        [](const QString& o) { return o; }, options, QString(),
        [self](std::optional<QString> picked) {
            // The host gets "yes" or "no" in lower case, or an empty text when nothing is picked.
            // The getter below turns the stored text back into the option's spelling, since the
            // palette's options are "Yes" and "No"; anything else means no selection.
            if (self && self->m_args.onCommissionYesNoChanged)
                self->m_args.onCommissionYesNoChanged(picked ? picked->toLower() : QString());
        },
        [c]() -> std::optional<QString> {
            if (!c)
                return std::nullopt;
            const QString v = c->commissionYesNo().trimmed().toLower();
            if (v == QLatin1String("yes"))
                return QStringLiteral("Yes");
            if (v == QLatin1String("no"))
                return QStringLiteral("No");
            return std::nullopt;
        });
    choice->setObjectName(QStringLiteral("commissionChoice"));
    const QString symbol = CurrencyHelper::controller()->activeSymbol.peek();
    auto* commission = textField(c, QStringLiteral("commissionField"), QStringLiteral("Commission (%)"), QStringLiteral("Enter Commission Percentage"),
                                 raw->commissionController, {DigitsOnlyPreservingComposingFormatter{}}, TextInputType::Number,
                                 [c, self](const QString& t) {
                                     if (!c || !self)
                                         return;
                                     c->commissionTouched.set(true);
                                     if (self->m_args.onCommissionChanged)
                                         self->m_args.onCommissionChanged(t);
                                 },
                                 &C::commissionError, &C::commissionValid, &C::commissionTouched);
    auto* incentive = textField(c, QStringLiteral("incentiveField"), QStringLiteral("Incentive (") + symbol + QLatin1Char(')'),
                                QStringLiteral("Enter Incentive Amount"), raw->incentiveController, {DigitsOnlyPreservingComposingFormatter{}},
                                TextInputType::Number,
                                [c, self](const QString& t) {
                                    if (!c || !self)
                                        return;
                                    c->incentiveTouched.set(true);
                                    if (self->m_args.onIncentiveChanged)
                                        self->m_args.onIncentiveChanged(t);
                                },
                                &C::incentiveError, &C::incentiveValid, &C::incentiveTouched);
    // Without commission the incentive keeps the first half of its row.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("commissionRow"));
    auto* filler = new QWidget(row);
    filler->setObjectName(QStringLiteral("commissionFiller"));
    // Both fields become children of the row before they enter its layout. The commission field is
    // outside the layout whenever commission is off, and the row must still own it then.
    commission->setParent(row);
    incentive->setParent(row);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    bx::obx(row, [row, line, commission, incentive, filler, c] {
        if (!c)
            return;
        const bool yes = c->commissionYesNo().trimmed().toLower() == QLatin1String("yes");
        // Deleting a layout item does not delete the widget it holds, so the fields and what was
        // typed in them survive each rebuild. Emptying the line first also keeps a widget from
        // being added twice.
        while (QLayoutItem* item = line->takeAt(0))
            delete item;
        if (yes) {
            line->addWidget(commission, 1);
            line->addWidget(incentive, 1);
        } else {
            // Two widgets of equal stretch share the line, so the filler holds the half that the
            // commission field would take. With "yes" the row reads commission, incentive;
            // otherwise it reads incentive, filler.
            line->addWidget(incentive, 1);
            line->addWidget(filler, 1);
        }
        // Taking a widget out of a layout does not hide it. Without these calls the unused one
        // would stay painted at its last position.
        commission->setVisible(yes);
        filler->setVisible(!yes);
        incentive->setVisible(true);
        row->updateGeometry();
    });
    return FormUIHelper::buildRedesignCard({choice, row});
}

double GenericEmployeeForm::experienceValue(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QWidget* GenericEmployeeForm::cardExperience()
{
    GenericEmployeeController* raw = m_args.controller;
    const QPointer<C> c(raw);
    const QPointer<GenericEmployeeForm> self(this);
    auto* value = label(QString(), textStyleW600(AppColors::color(AppColors::primaryColor), 14), QStringLiteral("experienceValue"), nullptr);
    value->setAlignment(Qt::AlignRight);
    m_slider = new QSlider(Qt::Horizontal);
    m_slider->setObjectName(QStringLiteral("experienceSlider"));
    // The slider counts in half years, because QSlider holds only whole numbers: 0 to 60 stands
    // for 0 to 30 years. A page step of 2 is therefore one year.
    m_slider->setRange(0, 60);
    m_slider->setPageStep(2);
    // One look for every slider of the form, kept for the program's run: a widget's style must
    // outlive the widget.
    static _FullWidthSliderTrackShape* const look = new _FullWidthSliderTrackShape;
    m_sliderStyle = look;
    // setStyle() does not take ownership of the style, which is why one shared object can serve
    // every form.
    m_slider->setStyle(look);
    m_slider->setMinimumHeight(2 * _FullWidthSliderTrackShape::kThumbRadius + 12);
    QSlider* slider = m_slider;
    bx::obx(value, [value, slider, c] {
        if (!c)
            return;
        const QString text = c->workExperience();
        value->setText(text + QStringLiteral(" Years"));
        // Signals are blocked because this move comes from the controller and not from the user.
        // Otherwise a stored "7.3" would move the slider to 15, and valueChanged would report
        // "7.5" back and overwrite the stored value.
        const QSignalBlocker quiet(slider);
        // The value is limited to 0 to 30 before it is doubled. "7.5" gives 15, while "45" gives
        // 60, the right end. The label above still shows the text as stored.
        slider->setValue(int(std::lround(qBound(0.0, experienceValue(text), 30.0) * 2)));
    });
    connect(m_slider, &QSlider::valueChanged, this, [self](int halfYears) {
        // The position is turned back into years with one decimal: 15 becomes "7.5" and 60 becomes
        // "30.0". The label does not change here; it follows once workExperience changes in the
        // controller.
        if (self && self->m_args.onWorkExperienceChanged)
            self->m_args.onWorkExperienceChanged(QString::number(halfYears / 2.0, 'f', 1));
    });
    auto* marks = new QWidget;
    auto* marksLine = new QHBoxLayout(marks);
    marksLine->setContentsMargins(0, 0, 0, 0);
    // Four marks, 0, 10, 20 and 30, match the slider's range in years, so a change of that range
    // must be repeated here and in the observer's limit. The outer marks are aligned to the edges
    // of the row.
    for (int i = 0; i <= 3; ++i) {
        auto* mark = label(QString::number(i * 10) + QStringLiteral(" yr"), textStyleW400(AppColors::color(AppColors::grey), 12), QStringLiteral("experienceMark"),
                           marks);
        mark->setAlignment(i == 0 ? Qt::AlignLeft : i == 3 ? Qt::AlignRight : Qt::AlignHCenter);
        marksLine->addWidget(mark, 1);
    }
    return FormUIHelper::buildRedesignCard({value, m_slider, marks});
}

QWidget* GenericEmployeeForm::cardIdentity()
{
    GenericEmployeeController* raw = m_args.controller;
    const QPointer<C> c(raw);
    const QPointer<GenericEmployeeForm> self(this);
    // Takes a pointer to the callback member instead of a copy of the callback, so the present
    // value in m_args is looked up on each edit and an unset one is skipped. Unlike the salary
    // handler it sets no touched flag itself.
    const auto forward = [self](std::function<void(const QString&)> GenericEmployeeFormArgs::*callback) {
        return [self, callback](const QString& t) {
            if (self && self->m_args.*callback)
                (self->m_args.*callback)(t);
        };
    };
    // The formatters only limit what can be typed, here to 12 digits. A number that is too short
    // still gets through, so _validateForm() has to check the complete text.
    auto* aadhar = textField(c, QStringLiteral("aadharField"), QStringLiteral("Aadhaar Number"), QStringLiteral("Enter Aadhar Number"), raw->aadharController,
                             {DigitsOnlyPreservingComposingFormatter{}, LengthLimitingTextInputFormatter{12}}, TextInputType::Number,
                             forward(&GenericEmployeeFormArgs::onAadharChanged), &C::aadharError, &C::aadharValid, &C::aadharTouched);
    auto* pan = textField(c, QStringLiteral("panField"), QStringLiteral("PAN Number"), QStringLiteral("Enter PAN Number"), raw->panController,
                          {AllCapsNoSpaceInputFormatter{}, LengthLimitingTextInputFormatter{10}}, std::nullopt, forward(&GenericEmployeeFormArgs::onPanChanged),
                          &C::panError, &C::panValid, &C::panTouched);
    auto* licence = textField(c, QStringLiteral("drivingLicenceField"), QStringLiteral("Driving License No."), QStringLiteral("Enter Driving License Number"),
                              raw->drivingLicenceController, {AllCapsNoSpaceInputFormatter{}}, std::nullopt,
                              forward(&GenericEmployeeFormArgs::onDrivingLicenceChanged), &C::drivingLicenceError, &C::drivingLicenceValid,
                              &C::drivingLicenceTouched);
    auto* documents = new GenericDocumentImageSection(
        {.title = QString(),
         .documents = {{.title = QStringLiteral("Aadhaar Card"), .type = DocumentType::aadhar, .url = {raw, raw->aadharImageUrl},
                        .image = {raw, raw->aadharImage}, .pdf = {raw, raw->aadharPdf}, .fileName = {raw, raw->aadharFileName}},
                       {.title = QStringLiteral("PAN Card"), .type = DocumentType::pan, .url = {raw, raw->panImageUrl}, .image = {raw, raw->panImage},
                        .pdf = {raw, raw->panPdf}, .fileName = {raw, raw->panFileName}},
                       {.title = QStringLiteral("Driving License"), .type = DocumentType::drivingLicense, .url = {raw, raw->drivingLicenceImageUrl},
                        .image = {raw, raw->drivingLicenceImage}, .pdf = {raw, raw->drivingLicencePdf}, .fileName = {raw, raw->drivingLicenceFileName}}},
         .onChanged = [self](DocumentType type, std::optional<QString> image, std::optional<QString> pdf) {
             if (!self)
                 return;
             // The section and the employee form use different enumerations, so the type is
             // translated first. A type without a counterpart has no kind and ends the handler;
             // such documents are picked up later by collectFiles().
             std::optional<EmployeeDocumentType> kind;
             switch (type) {
             case DocumentType::aadhar:
                 kind = EmployeeDocumentType::aadhar;
                 break;
             case DocumentType::pan:
                 kind = EmployeeDocumentType::pan;
                 break;
             case DocumentType::drivingLicense:
                 kind = EmployeeDocumentType::drivingLicense;
                 break;
             case DocumentType::lightBill:
                 kind = EmployeeDocumentType::lightBill;
                 break;
             default:
                 break;
             }
             if (!kind)
                 return;
             // The image is tried first, so when a change carries both an image and a PDF and the
             // host handles images, only the image is reported.
             if (image && self->m_args.onDocumentImagePicked)
                 self->m_args.onDocumentImagePicked(image, *kind);
             else if (pdf && self->m_args.onDocumentPdfPicked)
                 self->m_args.onDocumentPdfPicked(pdf, *kind);
         }});
    documents->setObjectName(QStringLiteral("employeeDocuments"));
    _documentImageKey = documents;
    return FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({aadhar, pan}), licence, documents});
}

void GenericEmployeeForm::clearImages()
{
    // Clears the picture sections alone; the text fields, dates and choices keep their values.
    if (_profileImageKey)
        _profileImageKey->clear();
    if (_documentImageKey)
        _documentImageKey->clear();
}

bool GenericEmployeeForm::_validateForm()
{
    GenericEmployeeController* c = m_args.controller;
    if (!c)
        return false;
    // Set first, because most of the error looks stay hidden until this flag is true. It is not
    // reset here, so later changes of the flags show at once.
    c->validationTriggered.set(true);
    bool valid = true;
    // Each check reports its own result while valid remembers whether any of them failed. Nothing
    // stops at the first failure, so one attempt to save marks every wrong field.
    const auto check = [&valid](bool passes) {
        valid = valid && passes;
        return passes;
    };
    // Either a newly picked file or an already stored address satisfies the photo check, so an
    // existing employee need not choose the picture again.
    c->profileImageError.set(!check(c->profileImage.peek().has_value() || !c->profileImageUrl.peek().isEmpty()));
    const bool location = check(!c->locationController->text().trimmed().isEmpty());
    c->locationError.set(!location);
    c->locationValid.set(location);
    const bool address = check(!c->addressController->text().trimmed().isEmpty());
    c->addressError.set(!address);
    c->addressValid.set(address);
    c->jobTitleError.set(!check(c->selectedJobTitle.peek().has_value()));
    c->permissionError.set(!check(!c->selectedPermissionNames.peek().isEmpty()));
    // The three identity numbers are optional: an empty one passes, but a filled one must have the
    // right form. For the licence only the length is tested, so 7 characters fail and 8 pass.
    const QString aadhar = c->aadharController->text().trimmed();
    c->aadharError.set(!check(aadhar.isEmpty() || C::isAadharNumber(aadhar)));
    const QString pan = c->panController->text().trimmed();
    c->panError.set(!check(pan.isEmpty() || C::isPanNumber(pan)));
    const QString licence = c->drivingLicenceController->text().trimmed();
    c->drivingLicenceError.set(!check(licence.isEmpty() || licence.size() >= 8));
    const auto amount = [&](TextEditingController* text, bx::Rx<bool>& error, bx::Rx<bool>& ok) {
        const QString t = text->text().trimmed();
        // An empty amount is allowed and does not fail the form. Its error is cleared, while its
        // valid flag is left as it was.
        if (t.isEmpty()) {
            error.set(false);
            return;
        }
        const bool number = check(C::isNumber(t));
        error.set(!number);
        ok.set(number);
    };
    amount(c->salaryController, c->salaryError, c->salaryValid);
    // The commission is checked only when it applies and has been filled in. In the other case
    // both flags are reset, so a leftover text in the hidden field cannot block the save.
    if (c->commissionYesNo.peek().trimmed() == QLatin1String("yes") && !c->commissionController->text().trimmed().isEmpty()) {
        amount(c->commissionController, c->commissionError, c->commissionValid);
    } else {
        c->commissionError.set(false);
        c->commissionValid.set(false);
    }
    amount(c->incentiveController, c->incentiveError, c->incentiveValid);
    return valid;
}

std::pair<QStringList, QStringList> GenericEmployeeForm::collectFiles() const
{
    // The two lists run in parallel: each file is added together with its kind, and both orders
    // must stay equal. A photo and a PAN image give two paths with the kinds "profile" and "pan".
    // Pictures known only by their stored address are not included, so just files picked in the
    // form are sent.
    QStringList files;
    QStringList kinds;
    const GenericEmployeeController* c = m_args.controller;
    if (!c)
        return {};
    if (const auto& photo = c->profileImage.peek()) {
        files << *photo;
        kinds << QStringLiteral("profile");
    }
    const auto document = [&](const bx::Rx<std::optional<QString>>& image, const bx::Rx<std::optional<QString>>& pdf, const char* kind) {
        // A document contributes at most one file, and the image wins over the PDF if both are
        // present.
        const auto& chosen = image.peek() ? image.peek() : pdf.peek();
        if (chosen) {
            files << *chosen;
            kinds << QString::fromLatin1(kind);
        }
    };
    // These kinds are part of what onSubmit receives, and they differ from the texts of
    // employeeDocumentTypeText(), so the two must not be swapped. None of them may contain a
    // comma, because submit() joins them with commas.
    document(c->aadharImage, c->aadharPdf, "aadhar");
    document(c->panImage, c->panPdf, "pan");
    document(c->drivingLicenceImage, c->drivingLicencePdf, "driving_licence");
    document(c->lightBillImage, c->lightBillPdf, "light_bill");
    if (_documentImageKey) {
        // Additional documents all share one kind, so it can occur several times in the list, and
        // only the position links an entry to its file. Entries without a file are left out.
        for (const DocumentImage& other : _documentImageKey->getOtherDocumentsList()) {
            if (other.file && !other.file->isEmpty()) {
                files << *other.file;
                kinds << QStringLiteral("Other Document");
            }
        }
    }
    return {files, kinds};
}

QCoro::Task<void> GenericEmployeeForm::submit()
{
    // Taken before the first suspension, since this object may be destroyed while the coroutine
    // waits and must not be used afterwards without a test.
    const QPointer<GenericEmployeeForm> self(this);
    // A press during a running load or save is dropped, which keeps the same employee from being
    // sent twice.
    if (m_args.controller && m_args.controller->isLoading.peek())
        co_return;
    // The validator goes through the guarded pointer, so a form that has disappeared counts as
    // invalid instead of being read.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([self] {
        return self && self->_validateForm();
    }));
    // The second half of the test covers a form that was closed after it had passed validation;
    // from here on there is no further suspension, so members can be used directly.
    if (!valid || !self)
        co_return;
    const auto [files, kinds] = collectFiles();
    // The kinds travel as one text such as "profile,aadhar", in the order of the files. The form
    // stays open after this call, and closing it or clearing the images is up to the host.
    if (m_args.onSubmit)
        m_args.onSubmit(files, {}, kinds.join(QLatin1Char(',')));
}
