/*
 * Builds a customer form from text fields, phone fields, expandable sections, grade chips and a
 * tag picker, keeping the customer data in the controller taken from Props. The constructor
 * assembles the sections. Redraw callbacks read the controller's observables and push flags and
 * visibility into the widgets, while input handlers write text marks back to those observables.
 * The first show runs startUp, which fills missing countries and grades. For a self-registered
 * customer, stored values lock their own fields, and a location search respects the same locks.
 * Callbacks and coroutines hold QPointers because the card can be destroyed before they run.
 */
#include "app/widget/cards/customer/customer_selection_card.h"

#include "app/models/entity/category_entity.h"
#include "app/utils/helper/location_search_screen.h"
#include "app/utils/helper/mobile_validator.h"
#include "app/widget/cards/jobsheet/all_custom_card.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/date/custom_date_time_picker.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/all_caps_no_space_input_formatter.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

// ARGB order: the leading FF byte is the alpha. _hexToColor also falls back to this colour when it
// is given text it cannot parse.
constexpr QRgb kPrimary = 0xFF3E3C98;

// Works on its own by-value copy, so callers can take several strengths from one colour, as the
// tag chips do with 0.08 for the fill and 0.35 for the border.
QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// Needed where a style sheet colour is translucent, because QColor::name() writes only #RRGGBB and
// would drop the alpha. For kPrimary the first three numbers come out as 62, 60 and 152.
QString rgba(const QColor& c) { return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF()); }

QPushButton* iconButton(const char* icon, const char* name, const QColor& color)
{
    // An icon name without a codepoint gives a string holding one null character, not an empty
    // string. A caller that wants a fallback icon has to test for that, as the phone remove button
    // does.
    auto* b = new QPushButton(QString(MaterialIcons::codepoint(QString::fromLatin1(icon)).value_or(QChar())));
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(MaterialIcons::font(18));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(32, 32);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-radius: 16px; }"
                                    "QPushButton:hover, QPushButton:focus { background: #F3F4F6; }")
                         .arg(color.name()));
    return b;
}

// One grade: a pill whose border follows selection and keyboard focus over 200 ms.
class GradeChip : public QPushButton {
public:
    static constexpr int kBorderMs = 200;

    GradeChip(const CustomerSelectionCard::GradeLook& look, bool readOnly, std::function<void()> toggle)
        : m_look(look), m_toggle(std::move(toggle))
    {
        setObjectName(QStringLiteral("gradeChip"));
        setText(look.label);
        setProperty("gradeLabel", look.label);
        setProperty("gradeText", look.text);
        setProperty("gradeFill", look.fill);
        // Read-only is expressed through the cursor, the focus policy and the m_readOnly guards
        // rather than by disabling the button, so the chip stays enabled and simply ignores
        // clicks.
        setCursor(readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
        setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
        setEnabled(true);
        m_readOnly = readOnly;
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(11);
        setFont(f);
        m_animation.setDuration(kBorderMs);
        // paintEvent knows nothing of the animation and reads only m_border, so each step has to
        // be stored there and followed by a repaint request.
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_border = v.value<QColor>();
            update();
        });
        // This is the mouse path; keyPressEvent calls m_toggle itself for the keyboard.
        QObject::connect(this, &QPushButton::clicked, this, [this] {
            if (!m_readOnly && m_toggle)
                m_toggle();
        });
    }

    // A new chip starts with a transparent border, so selecting it right after construction fades
    // the border in over kBorderMs instead of showing it at once.
    void setSelected(bool selected)
    {
        m_selected = selected;
        setProperty("selected", selected);
        retarget();
    }
    // Selection outranks focus: a selected chip keeps the full text colour whether or not it has
    // focus, and the half-strength border appears only on an unselected chip with focus.
    QColor targetBorder() const
    {
        if (m_selected)
            return m_look.text;
        if (hasFocus())
            return withAlpha(m_look.text, 0.5);
        return Qt::transparent;
    }
    // The chip paints itself, so its size comes from the text alone: a label 40 px wide asks for
    // 68 by 30, which leaves 14 px on either side.
    QSize sizeHint() const override
    {
        const QFontMetrics m(font());
        return {m.horizontalAdvance(text()) + 28, 30};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 1.5 px pen falls outside the outline, so the outline is pulled in by 0.75 on
        // each side. Without this the widget's edge would clip the border.
        const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.setPen(QPen(m_border, 1.5));
        p.setBrush(m_look.fill);
        p.drawRoundedRect(r, 16, 16);
        p.setPen(m_look.text);
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    void focusInEvent(QFocusEvent* e) override
    {
        // The base class runs first, then retarget reads hasFocus(), which Qt has already updated
        // by the time it delivers a focus event.
        QPushButton::focusInEvent(e);
        retarget();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPushButton::focusOutEvent(e);
        retarget();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // These keys are consumed here and not passed on, so a Space press gives one toggle and
        // not a second one from QPushButton's own click on release. The return follows the toggle
        // at once because toggling can make the card replace its chips, this one included.
        if (!m_readOnly && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
            if (m_toggle)
                m_toggle();
            return;
        }
        QPushButton::keyPressEvent(e);
    }

private:
    void retarget()
    {
        // start() does nothing on an animation that is already running, so it is stopped first.
        // Starting from m_border rather than the old target lets a fade that is interrupted
        // halfway turn round from the colour on screen.
        m_animation.stop();
        m_animation.setStartValue(m_border);
        m_animation.setEndValue(targetBorder());
        m_animation.start();
    }

    CustomerSelectionCard::GradeLook m_look;
    std::function<void()> m_toggle;
    bool m_selected = false;
    bool m_readOnly = false;
    // The colour being painted now, which during a fade lies between two targets. targetBorder()
    // gives the colour it is heading for.
    QColor m_border = Qt::transparent;
    QVariantAnimation m_animation;
};

} // namespace

// ---- colours ----

QColor CustomerSelectionCard::_hexToColor(const QString& text)
{
    // Accepts six or eight hex digits with or without '#'. "#3E3C98" becomes "3E3C98" and then
    // "FF3E3C98", opaque; eight digits are read as ARGB with the alpha first.
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 6)
        hex.prepend(QStringLiteral("FF"));
    bool ok = false;
    // Other lengths, such as "#FFF" or an empty text, skip the parse and leave ok false, as does a
    // text with non-hex characters. These cases end in kPrimary.
    const uint argb = hex.size() == 8 ? hex.toUInt(&ok, 16) : 0;
    // fromRgba keeps the alpha byte, whereas building a QColor directly from a QRgb would ignore
    // it.
    return ok ? QColor::fromRgba(argb) : QColor::fromRgba(kPrimary);
}

CustomerSelectionCard::GradeLook CustomerSelectionCard::gradeLook(const QString& name, const QString& colorText)
{
    // A name that letterGrade recognises brings its own fill, colour and label, and colorText is
    // then not looked at.
    if (const auto lettered = AllCustomCardState::letterGrade(name))
        return {lettered->fill, lettered->color, lettered->text};
    const QColor own = _hexToColor(colorText);
    // Any other name keeps its full text as the label and uses one colour twice: at a tenth of
    // full opacity for the fill, and unchanged for the text and the selected border.
    return {withAlpha(own, 0.1), own, name};
}

// ---- construction ----

CustomerSelectionCard::CustomerSelectionCard(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), c(m_props.controller), m_form(c)
{
    // Members initialise in the order the header declares them, so m_props must be declared before
    // c, and c before m_form, because each initialiser reads the one before it.
    setObjectName(QStringLiteral("customerSelectionCard"));
    // The controller holds a plain reference back to the card that was built last; the destructor
    // takes it away again.
    c->screenContext = this;
    // With resetOnOpen, a card for a new customer starts from a cleared form. If a customer is
    // already selected or the card is in edit mode, the data stays and only hasSearched is raised.
    // Without resetOnOpen the controller is left as it was found.
    if (m_props.resetOnOpen && !c->selectedCustomer.peek() && !m_props.isEditMode)
        c->resetFormState(m_props.isMobileOptional);
    else if (m_props.resetOnOpen)
        c->hasSearched.set(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(_buildContactFields());

    QPointer<CustomerSelectionCard> self(this);
    // Without this flag the GST, PAN and Aadhaar fields are not created at all, so looking them up
    // by object name gives null. This differs from hideIdentityTax, which only hides a section
    // that exists.
    if (m_props.showIdentitySection) {
        auto* identity = FormUIHelper::buildRedesignExpandableSection({_buildIdentityFields()}, {c, c->isIdentityExpanded},
                                                                      QStringLiteral("Identity & Tax"));
        identity->setObjectName(QStringLiteral("identitySection"));
        column->addWidget(identity);
        // The visibility is set inside a redraw callback so that it follows hideIdentityTax after
        // construction too. The location and grade sections do the same with their own flags.
        bx::obx(identity, [self, identity] {
            if (self)
                identity->setVisible(!self->c->hideIdentityTax());
        });
    }
    auto* location = FormUIHelper::buildRedesignExpandableSection({_buildLocationFields()}, {c, c->isLocationExpanded},
                                                                  QStringLiteral("Location Info"));
    location->setObjectName(QStringLiteral("locationSection"));
    column->addWidget(location);
    bx::obx(location, [self, location] {
        if (self)
            location->setVisible(!self->c->hideLocationInfo());
    });
    auto* grade = FormUIHelper::buildRedesignExpandableSection({_buildGradeDateFields()}, {c, c->isGradeDatesTagsExpanded},
                                                               QStringLiteral("Grade, Dates & Tags"));
    grade->setObjectName(QStringLiteral("gradeSection"));
    column->addWidget(grade);
    bx::obx(grade, [self, grade] {
        if (self)
            grade->setVisible(!self->c->hideGradeDatesTags());
    });
}

CustomerSelectionCard::~CustomerSelectionCard()
{
    // Clears the reference only while it still points here. If another card has been built on the
    // same controller since, screenContext belongs to that card and must survive this one's end.
    if (m_form && m_form->screenContext == this)
        m_form->screenContext = nullptr;
}

void CustomerSelectionCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears, but start-up must run once per card, so
    // the flag is set before the work is queued.
    if (m_startedUp)
        return;
    m_startedUp = true;
    QPointer<CustomerSelectionCard> self(this);
    // A zero timer moves the start-up to the next pass of the event loop, after this show event
    // has been handled. With the card as context object, the timer is dropped if the card is
    // destroyed first.
    QTimer::singleShot(0, this, [self] {
        if (self)
            bx::startDetached(self->startUp(), QStringLiteral("customer card start-up"));
    });
}

QCoro::Task<void> CustomerSelectionCard::startUp()
{
    // The coroutine can resume after the card or the controller has been destroyed, so both are
    // watched and tested again after a wait before anything in them is touched.
    QPointer<CustomerSelectionCard> self(this);
    QPointer<CustomerSelectionController> form(c);
    // The three countries are handled one after another. The pointers lead into the controller, so
    // they are valid only while form is non-null, which is why each pass starts with the check.
    for (SelectedCountry* selected : {&c->selectedCountry, &c->selectedCountry2, &c->selectedCountry3}) {
        if (!self || !form)
            co_return;
        // A country that is already set is kept, and no lookup is made for it.
        if (selected->peek())
            continue;
        // Into a copy: a customer filled in while the default is looked up keeps his country.
        SelectedCountry fresh;
        co_await form->countryInitializer.initCountry(form, fresh);
        // Tested a second time because the value may have been set during the wait; the default is
        // written only if the slot is still empty.
        if (self && form && !selected->peek())
            selected->set(fresh.peek());
    }
    if (!self || !form)
        co_return;
    // Grades are fetched only when the list is empty, so a card opened on a controller that
    // already has them makes no new request.
    if (form->customListController->customerGradeList.peek().isEmpty())
        co_await form->customListController->fetchCustomerGrades(true);
}

// ---- locks ----

bool CustomerSelectionCard::isLocked(const bx::Rx<QString>& snapshot) const { return c->isSelfRegistered() && !snapshot.peek().isEmpty(); }

// The redraw counterpart of isLocked. isLocked peeks at the snapshot and suits one-off checks such
// as a tap, while this one is called from redraw callbacks, with the snapshot's value already read
// by the caller.
bool CustomerSelectionCard::readOnlyWhenLocked(const QString& snapshot) const
{
    if (m_props.isReadOnly)
        return true;
    if (!m_form)
        return false;
    // Read through the observables, so a redraw follows them.
    const auto& customer = m_form->selectedCustomer();
    // A missing addBy counts as an empty text, so such a customer is not treated as
    // self-registered and his fields stay editable.
    const bool selfRegistered = customer && customer->addBy.value_or(QString()) == QLatin1String("user");
    // The lock works per field: for a self-registered customer a stored city of "Pune" cannot be
    // edited, while a state that was stored empty can still be filled in.
    return selfRegistered && !snapshot.isEmpty();
}

// Finds a child at any depth by its object name and gives null if there is none, for example for a
// field whose section was not built.
QWidget* CustomerSelectionCard::field(const QString& objectName) const { return findChild<QWidget*>(objectName); }
BorderTextField* CustomerSelectionCard::textField(const QString& objectName) const { return findChild<BorderTextField*>(objectName); }

// Shared recipe for the card's plain text fields: it creates the field and ties its error, success
// and read-only state to observables. Settings that only some fields need, such as a maximum
// length, are added by the caller through updateProps.
BorderTextField* CustomerSelectionCard::makeField(const char* objectName, TextEditingController* text, const QString& label,
                                                  const QString& hint, bx::Bound<bool> error, bx::Bound<bool> success,
                                                  bx::Bound<QString> snapshot, std::function<void(const QString&)> onChanged,
                                                  std::vector<TextInputFormatter> formatters)
{
    // Made inside the card: shown while it has no parent it would open as a window of its own.
    auto* f = new BorderTextField({.controller = text, .label = label, .hint = hint, .formatters = std::move(formatters),
                                   .onChanged = std::move(onChanged)},
                                  this);
    f->setObjectName(QString::fromLatin1(objectName));
    QPointer<CustomerSelectionCard> self(this);
    bx::obx(f, [self, f, error, success, snapshot] {
        if (!self)
            return;
        // The observables are read here, straight in the redraw callback, and only the results go
        // into updateProps. A field made without error or success bindings gets false for both.
        const bool isError = error.value(false);
        const bool isValid = success.value(false);
        // If the snapshot binding is not live, only the card's own read-only flag decides.
        const bool readOnly = snapshot.isLive() ? self->readOnlyWhenLocked(snapshot.value()) : self->m_props.isReadOnly;
        f->updateProps([&](BorderTextField::Props& p) {
            p.isError = isError;
            p.isValid = isValid;
            p.readOnly = readOnly;
        });
    });
    return f;
}

// ---- contact block ----

QWidget* CustomerSelectionCard::_buildContactFields()
{
    QPointer<CustomerSelectionCard> self(this);
    QList<QWidget*> children;

    auto* phones = new QWidget(this);
    phones->setObjectName(QStringLiteral("phoneBlock"));
    auto* phoneColumn = new QVBoxLayout(phones);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->setSpacing(4);

    // The mobile and its trailing controls.
    auto* pencil = iconButton("edit", "editMobileButton", QColor::fromRgba(kPrimary));
    auto* pair = new QWidget;
    pair->setObjectName(QStringLiteral("mobileEditControls"));
    // Two 32 px buttons without spacing take 64 of the 80 px.
    pair->setFixedWidth(80);
    auto* pairRow = new QHBoxLayout(pair);
    pairRow->setContentsMargins(0, 0, 0, 0);
    pairRow->setSpacing(0);
    auto* search = iconButton("search", "searchMobileButton", QColor::fromRgba(kPrimary));
    auto* close = iconButton("close", "closeMobileButton", QColor(0xE5, 0x39, 0x35));
    pairRow->addWidget(search);
    pairRow->addWidget(close);
    auto* trailing = new QWidget;
    auto* trailingRow = new QHBoxLayout(trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->addWidget(pencil);
    trailingRow->addWidget(pair);
    connect(pencil, &QPushButton::clicked, this, [self] {
        if (!self)
            return;
        // The number is saved before editing begins, because onCloseTap restores this copy when
        // the edit is abandoned.
        self->c->originalMobile.set(self->c->mobile->text());
        self->c->isEditingMobile.set(true);
    });
    connect(search, &QPushButton::clicked, this, [self] {
        if (self)
            self->onSearchTap();
    });
    connect(close, &QPushButton::clicked, this, [self] {
        if (self)
            self->onCloseTap();
    });

    m_mobile = new BorderMobileTextField({.controller = c->mobile,
                                          .label = QString(),
                                          .hint = QStringLiteral("Enter Mobile Number"),
                                          .selectedCountry = &c->selectedCountry,
                                          .onChanged = [self](const QString& t) { if (self) self->onMobileChanged(t); },
                                          .onCountryTap = BorderMobileTextField::pickCountryWith(c->countryInitializer),
                                          .suffix = trailing,
                                          .focusNode = c->mobileFocusNode});
    m_mobile->setObjectName(QStringLiteral("mobileField"));
    // One callback decides the whole mobile row, so the field's read-only state and the buttons
    // beside it cannot disagree.
    bx::obx(m_mobile, [self, pencil, pair] {
        if (!self)
            return;
        CustomerSelectionController* c = self->c;
        const bool selected = c->selectedCustomer().has_value();
        const bool editing = c->isEditingMobile();
        // Once a customer is selected his number is fixed until the pencil is pressed. With no
        // customer selected the field is open for typing, unless the card itself is read-only.
        const bool readOnly = (selected && !editing) || self->m_props.isReadOnly;
        // The pencil needs editing to be off and the search and close pair needs it to be on, so
        // they never show together. On a read-only card neither shows.
        pencil->setVisible(selected && !editing && !self->m_props.isReadOnly);
        pair->setVisible(editing && !self->m_props.isReadOnly);
        // Read from the country observable on each redraw, so choosing another country changes the
        // length limit as well.
        const int max = MobileValidator::getMaxLength(c->selectedCountry());
        const bool isError = c->mobileError(), isValid = c->mobileSuccess();
        self->m_mobile->updateProps([&](BorderMobileTextField::Props& p) {
            p.readOnly = readOnly;
            p.maxLength = max;
            p.isError = isError;
            p.isValid = isValid;
        });
    });
    phoneColumn->addWidget(m_mobile);

    // Phone 2 and phone 3.
    struct Extra {
        const char* name;
        const char* label;
        TextEditingController* text;
        SelectedCountry* country;
        bx::BoundField<bool> shown;
        bx::BoundField<bool> error;
        bx::BoundField<bool> success;
        bx::Bound<QString> snapshot;
    };
    const Extra extras[] = {
        {"phone2Field", "Phone 2", c->mobilephone2, &c->selectedCountry2, {c, c->showMobilephone2}, {c, c->mobilephone2Error},
         {c, c->mobilephone2Success}, {c, c->originalMobilephone2}},
        {"phone3Field", "Phone 3", c->mobilephone3, &c->selectedCountry3, {c, c->showMobilephone3}, {c, c->mobilephone3Error},
         {c, c->mobilephone3Success}, {c, c->originalMobilephone3}},
    };
    for (const Extra& x : extras) {
        auto* remove = iconButton("remove_circle_outline", "removePhoneButton", QColor(0xE5, 0x39, 0x35));
        // If the first icon is unknown, the text is a single null character, which isEmpty() does
        // not catch, so that form is compared too before falling back to the cross.
        if (remove->text().isEmpty() || remove->text() == QString(QChar()))
            remove->setText(QString(MaterialIcons::codepoint(QStringLiteral("close")).value_or(QChar())));
        auto* phone = new BorderMobileTextField({.controller = x.text,
                                                 .label = QString::fromLatin1(x.label),
                                                 .hint = QStringLiteral("Enter Mobile Number"),
                                                 .selectedCountry = x.country,
                                                 .onChanged = [error = x.error, success = x.success](const QString& t) {
                                                     // Typing clears the error whatever the length, and
                                                     // the success mark needs at least 10 characters:
                                                     // with 9 the field shows neither mark, with 10 it
                                                     // shows success.
                                                     error.set(false);
                                                     success.set(t.size() >= 10);
                                                 },
                                                 .onCountryTap = BorderMobileTextField::pickCountryWith(c->countryInitializer),
                                                 .suffix = remove});
        phone->setObjectName(QString::fromLatin1(x.name));
        // x is captured by value. The array and the loop variable end with this function, while
        // the button and redraw callbacks go on using its pointers and bindings.
        connect(remove, &QPushButton::clicked, this, [self, x] {
            if (!self || !self->m_form)
                return;
            // Removing hides the field and empties its text and marks but leaves the stored
            // snapshot alone, so addAnotherPhone can bring a saved number back.
            x.text->clear();
            x.shown.set(false);
            x.error.set(false);
            x.success.set(false);
        });
        bx::obx(phone, [self, phone, remove, x] {
            if (!self || !self->m_form)
                return;
            phone->setVisible(x.shown.value());
            const bool readOnly = self->readOnlyWhenLocked(x.snapshot.value());
            // readOnly is also true when the whole card is read-only, so locked singles out the
            // customer's own lock. Taken together, the remove button shows exactly when the field
            // can be edited.
            const bool locked = readOnly && !self->m_props.isReadOnly;
            remove->setVisible(!locked && !self->m_props.isReadOnly);
            const int max = MobileValidator::getMaxLength((*x.country)());
            const bool isError = x.error.value(), isValid = x.success.value();
            phone->updateProps([&](BorderMobileTextField::Props& p) {
                p.readOnly = readOnly;
                p.maxLength = max;
                p.isError = isError;
                p.isValid = isValid;
            });
        });
        phoneColumn->addWidget(phone);
    }

    auto* addHolder = FormUIHelper::buildRedesignAddButton([self] { if (self) self->addAnotherPhone(); }, QStringLiteral("Add another phone number"));
    addHolder->setObjectName(QStringLiteral("addPhoneButton"));
    m_addPhone = addHolder;
    phoneColumn->addWidget(addHolder);
    // The button goes away once both extra phones are on screen and returns when either is
    // removed.
    bx::obx(addHolder, [self, addHolder] {
        if (self)
            addHolder->setVisible(!(self->c->showMobilephone2() && self->c->showMobilephone3()) && !self->m_props.isReadOnly);
    });
    // Hides the main number, both extra phones and the add button together, since they share this
    // parent.
    bx::obx(phones, [self, phones] {
        if (self)
            phones->setVisible(!self->c->hideMobile());
    });
    children << phones;

    // Name and company.
    auto* name = makeField("nameField", c->ownerName, m_props.nameLabel.value_or(QStringLiteral("Customer Name")), QStringLiteral("Enter Full Name"),
                           {c, c->ownerNameError}, {c, c->ownerNameSuccess}, {c, c->originalOwnerName},
                           [self](const QString& t) {
                               if (!self)
                                   return;
                               // Blanks at the ends do not count towards the three characters: "Al
                               // " is rejected with two, "Ann" passes. Clearing the name raises
                               // the error mark.
                               const bool valid = !t.isEmpty() && t.trimmed().size() >= 3;
                               self->c->ownerNameError.set(!valid);
                               self->c->ownerNameSuccess.set(valid);
                           },
                           {CapitalizingTextInputFormatter{}});
    const QString companyLabel = m_props.companyLabel.value_or(QStringLiteral("Company / Party"));
    // An explicit hint wins. Otherwise the hint is built from a custom label, so "Firm" gives
    // "Enter Firm", and only without either does the standard text apply.
    const QString companyHint = m_props.companyHint.value_or(m_props.companyLabel ? QStringLiteral("Enter ") + *m_props.companyLabel
                                                                                  : QStringLiteral("Enter Company Name"));
    auto* company = makeField("companyField", c->companyNameController, companyLabel, companyHint, {c, c->companyNameError}, {c, c->companyNameSuccess},
                              {c, c->originalCompanyName},
                              [self](const QString& t) {
                                  if (!self)
                                      return;
                                  // Any character is enough here, a blank included, because the
                                  // text is not trimmed as the name is.
                                  self->c->companyNameError.set(t.isEmpty());
                                  self->c->companyNameSuccess.set(!t.isEmpty());
                              },
                              {CapitalizingTextInputFormatter{}});
    bx::obx(name, [self, name] {
        if (self)
            name->setVisible(!self->c->hideOwnerName());
    });
    children << FormUIHelper::buildRedesignRow({name, company});

    // E-mail: the masked text, read-only, once the stored address is locked.
    auto* mail = makeField("emailField", c->email, QStringLiteral("Email"), QStringLiteral("Enter Email"), {c, c->emailError}, {c, c->emailSuccess},
                           {c, c->originalEmail},
                           [self](const QString& t) {
                               if (!self)
                                   return;
                               static const QRegularExpression shape(QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
                               // An empty address is neither right nor wrong, so both marks go off
                               // instead of the pattern reporting an error.
                               if (t.isEmpty()) {
                                   self->c->emailError.set(false);
                                   self->c->emailSuccess.set(false);
                                   return;
                               }
                               const bool valid = shape.match(t).hasMatch();
                               self->c->emailError.set(!valid);
                               self->c->emailSuccess.set(valid);
                           });
    bx::obx(mail, [self, mail] {
        if (!self)
            return;
        CustomerSelectionController* c = self->c;
        const auto& customer = c->selectedCustomer();
        const bool locked = customer && customer->addBy.value_or(QString()) == QLatin1String("user") && !c->originalEmail().isEmpty();
        mail->setVisible(!c->hideEmail());
        // The field is pointed at another controller rather than given another text, so c->email
        // keeps its contents while the masked text is displayed.
        TextEditingController* shown = locked ? c->maskedEmailController : c->email;
        // This callback also runs for changes that leave the choice as it is, such as hideEmail,
        // and then the field's properties need no update.
        if (mail->props().controller != shown)
            mail->updateProps([&](BorderTextField::Props& p) { p.controller = shown; });
    });
    children << mail;
    if (m_props.extraFields)
        children << m_props.extraFields;
    return FormUIHelper::buildRedesignCard(children);
}

// Acts on two cases: emptied text, and text of 10 characters or more. From one to nine characters
// the marks stay as they were.
void CustomerSelectionCard::onMobileChanged(const QString& text)
{
    if (text.isEmpty()) {
        if (m_props.isMobileOptional) {
            c->mobileError.set(false);
            c->mobileSuccess.set(false);
        } else {
            // When the mobile is mandatory, emptying it resets the form; when it is optional, only
            // the field's marks are cleared and the other entries stay.
            c->resetFormState(false);
        }
        return;
    }
    if (text.size() >= 10) {
        c->mobileError.set(false);
        c->mobileSuccess.set(true);
        // While an existing number is being edited no lookup starts by itself; onSearchTap runs it
        // when the user confirms. Otherwise reaching 10 characters is enough.
        if (!c->isEditingMobile.peek())
            bx::startDetached(c->searchCustomerByPhone(text, {.onFetchVehicleList = m_props.onFetchVehicleList}), QStringLiteral("customer lookup"));
    }
}

// Confirms an edited number: it leaves edit mode, which brings back the pencil once a customer is
// selected, and starts the same lookup that typing starts outside edit mode.
void CustomerSelectionCard::onSearchTap()
{
    const QString text = c->mobile->text().trimmed();
    // A short number is ignored without any message, and edit mode stays on so that the user can
    // go on typing.
    if (text.size() < 10)
        return;
    c->isEditingMobile.set(false);
    c->mobileError.set(false);
    c->mobileSuccess.set(true);
    bx::startDetached(c->searchCustomerByPhone(text, {.onFetchVehicleList = m_props.onFetchVehicleList}), QStringLiteral("customer lookup"));
}

// Abandons the edit and puts back the number saved by the pencil button.
void CustomerSelectionCard::onCloseTap()
{
    c->isEditingMobile.set(false);
    c->mobile->setText(c->originalMobile.peek());
    if (!c->originalMobile.peek().isEmpty()) {
        c->mobileError.set(false);
        c->mobileSuccess.set(true);
    } else {
        // With no number to return to, the form goes back to its cleared state.
        c->resetFormState(m_props.isMobileOptional);
    }
}

void CustomerSelectionCard::addAnotherPhone()
{
    // The first hidden slot is opened. If phone 2 was removed while phone 3 is still shown, the
    // next tap reopens phone 2.
    const bool second = !c->showMobilephone2.peek();
    bx::Rx<bool>& shown = second ? c->showMobilephone2 : c->showMobilephone3;
    shown.set(true);
    const QString snapshot = second ? c->originalMobilephone2.peek() : c->originalMobilephone3.peek();
    // With no stored number the field just opens empty. Otherwise the saved number returns with
    // its success mark set, as it was accepted before.
    if (snapshot.isEmpty())
        return;
    (second ? c->mobilephone2 : c->mobilephone3)->setText(snapshot);
    (second ? c->mobilephone2Success : c->mobilephone3Success).set(true);
    const QString code = second ? c->originalCountryCode2.peek() : c->originalCountryCode3.peek();
    // Without a stored calling code the slot keeps the country it has.
    if (c->hasScreenContext() && !code.isEmpty())
        c->countryInitializer.setCountryByCallingCode(second ? c->selectedCountry2 : c->selectedCountry3, code);
}

// ---- identity ----

QWidget* CustomerSelectionCard::_buildIdentityFields()
{
    QPointer<CustomerSelectionCard> self(this);
    auto* gst = makeField("gstField", c->gstController, QStringLiteral("GSTIN Number"), QStringLiteral("Enter GST Number"), {c, c->gstError}, {c, c->gstSuccess},
                          {c, c->originalGstNumber}, [self](const QString& t) { if (self) self->c->validateGst(t, true); },
                          {AllCapsNoSpaceInputFormatter{}});
    // makeField has no parameter for a length limit, so it is set afterwards; a GSTIN has 15
    // characters.
    gst->updateProps([](BorderTextField::Props& p) { p.maxLength = 15; });
    auto* pan = makeField("panField", c->panController, QStringLiteral("PAN Number"), QStringLiteral("Enter PAN Number"), {c, c->panError}, {c, c->panSuccess},
                          {c, c->originalPanNumber}, [self](const QString& t) { if (self) self->c->validatePan(t); },
                          {AllCapsNoSpaceInputFormatter{}});
    auto* aadhar = makeField("aadharField", c->aadharController, QStringLiteral("Aadhaar"), QStringLiteral("Enter Aadhar Number"), {c, c->aadharError},
                             {c, c->aadharSuccess}, {c, c->originalAadharNumber},
                             [self](const QString& t) {
                                 if (!self)
                                     return;
                                 // Leaving the number out is allowed, so an empty text clears both
                                 // marks instead of failing the length check below.
                                 if (t.isEmpty()) {
                                     self->c->aadharError.set(false);
                                     self->c->aadharSuccess.set(false);
                                     return;
                                 }
                                 // Both tests are needed: "12345" is a number but too short, and
                                 // twelve letters have the length but do not parse. Twelve digits
                                 // fit easily in a 64-bit integer, so a valid number cannot
                                 // overflow.
                                 bool number = false;
                                 (void)t.toLongLong(&number);
                                 const bool valid = t.size() == 12 && number;
                                 self->c->aadharError.set(!valid);
                                 self->c->aadharSuccess.set(valid);
                             },
                             {DigitsOnlyPreservingComposingFormatter{}});
    aadhar->updateProps([](BorderTextField::Props& p) { p.maxLength = 12; p.keyboardType = TextInputType::Number; });
    // Only this field has its own switch here; GST and PAN are shown or hidden with the section as
    // a whole.
    bx::obx(aadhar, [self, aadhar] {
        if (self)
            aadhar->setVisible(!self->c->hideAadhar());
    });
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(gst);
    column->addWidget(FormUIHelper::buildRedesignRow({pan, aadhar}));
    return box;
}

// ---- location ----

QWidget* CustomerSelectionCard::_buildLocationFields()
{
    QPointer<CustomerSelectionCard> self(this);
    auto* pin = new QLabel(QString(MaterialIcons::codepoint(QStringLiteral("location_on")).value_or(QChar())));
    pin->setFont(MaterialIcons::font(18));
    pin->setStyleSheet(QStringLiteral("QLabel { color: #4B5563; }"));
    auto* location = makeField("locationField", c->locationController, QStringLiteral("Location Search"), QStringLiteral("Select Location"),
                               {c, c->locationError}, {c, c->locationSuccess}, {c, c->originalLocation}, {});
    location->updateProps([&](BorderTextField::Props& p) {
        p.suffix = pin;
        p.onTap = [self] {
            // Checked at the moment of the tap, because the selected customer, and with him the
            // lock, can change after the field was built.
            if (!self || self->m_props.isReadOnly || self->isLocked(self->c->originalLocation))
                return;
            bx::startDetached(self->runLocationSearch(), QStringLiteral("location search"));
        };
    });
    // Never typed into: the search fills it.
    bx::obx(location, [location] { location->updateProps([](BorderTextField::Props& p) { p.readOnly = true; }); });

    // For address parts that are not validated: the empty error and success bindings leave both
    // marks off, while the snapshot still locks a stored value.
    const auto plain = [this](const char* name, TextEditingController* text, const char* label, const char* hint, bx::Bound<QString> snapshot) {
        return makeField(name, text, QString::fromUtf8(label), QString::fromUtf8(hint), {}, {}, snapshot, {},
                         {CapitalizingTextInputFormatter{}});
    };
    auto* flat = plain("flatField", c->flatHouseNumberController, "Flat / House Number", "Enter Flat / House No.", {c, c->originalFlatHouseNumber});
    auto* building = plain("buildingField", c->buildingSocietyNameController, "Building / Society Name", "Enter Building / Society",
                           {c, c->originalBuildingSocietyName});
    auto* wing = plain("wingField", c->wingController, "Wing", "Enter Wing", {c, c->originalWing});
    auto* area = plain("areaField", c->areaController, "Area", "Enter Area", {c, c->originalArea});
    auto* laundry = new QWidget;
    laundry->setObjectName(QStringLiteral("laundryAddress"));
    auto* laundryColumn = new QVBoxLayout(laundry);
    laundryColumn->setContentsMargins(0, 0, 0, 0);
    laundryColumn->setSpacing(4);
    laundryColumn->addWidget(FormUIHelper::buildRedesignRow({flat, building}));
    laundryColumn->addWidget(FormUIHelper::buildRedesignRow({wing, area}));
    // The four fields exist in either case and are only hidden outside the laundry flow, so
    // anything entered in them is kept.
    bx::obx(laundry, [self, laundry] {
        if (self)
            laundry->setVisible(self->c->isLaundryFlow());
    });

    // Builds the input handler for a pair of marks. It takes pointers to members instead of
    // references, so the marks are reached through the card only after it is known to exist.
    const auto typedMark = [self](bx::Rx<bool> CustomerSelectionController::*error, bx::Rx<bool> CustomerSelectionController::*success) {
        return [self, error, success](const QString& t) {
            if (!self)
                return;
            if (!t.isEmpty())
                (self->c->*error).set(false);
            (self->c->*success).set(!t.isEmpty());
        };
    };
    auto* address = makeField("addressField", c->addressController, QStringLiteral("Address"), QStringLiteral("Enter Full Address"), {c, c->addressError},
                              {c, c->addressSuccess}, {c, c->originalAddress},
                              typedMark(&CustomerSelectionController::addressError, &CustomerSelectionController::addressSuccess),
                              {AddressTextInputFormatter{}});
    address->updateProps([](BorderTextField::Props& p) { p.maxLines = 2; });
    auto* city = makeField("cityField", c->cityController, QStringLiteral("City"), QStringLiteral("Select City"), {c, c->cityError}, {c, c->citySuccess},
                           {c, c->originalCity}, typedMark(&CustomerSelectionController::cityError, &CustomerSelectionController::citySuccess),
                           {CapitalizingTextInputFormatter{}});
    auto* state = makeField("stateField", c->stateController, QStringLiteral("State"), QStringLiteral("Select State"), {c, c->stateError}, {c, c->stateSuccess},
                            {c, c->originalState}, typedMark(&CustomerSelectionController::stateError, &CustomerSelectionController::stateSuccess),
                            {CapitalizingTextInputFormatter{}});
    auto* country = makeField("countryField", c->countryController, QStringLiteral("Country"), QStringLiteral("Select Country"), {c, c->countryError},
                              {c, c->countrySuccess}, {c, c->originalCountry},
                              typedMark(&CustomerSelectionController::countryError, &CustomerSelectionController::countrySuccess),
                              {CapitalizingTextInputFormatter{}});
    auto* pincode = makeField("pincodeField", c->pincodeController, QStringLiteral("Pincode"), QStringLiteral("Enter Pincode"), {c, c->pincodeError},
                              {c, c->pincodeSuccess}, {c, c->originalPinCode}, [self](const QString& t) {
                                  if (!self)
                                      return;
                                  // Six characters set the success mark and clear the error;
                                  // "12345" does the opposite.
                                  self->c->pincodeSuccess.set(t.size() == 6);
                                  // Deleting the text leaves the mark as it was.
                                  if (!t.isEmpty())
                                      self->c->pincodeError.set(t.size() != 6);
                              });

    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(location);
    column->addWidget(laundry);
    column->addWidget(address);
    column->addSpacing(4);
    column->addWidget(FormUIHelper::buildRedesignRow({city, state}));
    column->addWidget(FormUIHelper::buildRedesignRow({country, pincode}));
    return box;
}

// Runs detached from the tap, so the card may be gone when the search closes; self is tested
// before the result is applied.
QCoro::Task<void> CustomerSelectionCard::runLocationSearch()
{
    QPointer<CustomerSelectionCard> self(this);
    const std::optional<QVariantMap> result = co_await LocationSearchScreen::show(c->locationController->text(), this);
    if (self && result)
        self->applyLocationResult(*result);
}

void CustomerSelectionCard::applyLocationResult(const QVariantMap& result)
{
    // An empty result or one flagged as cleared changes nothing, neither texts nor marks.
    if (result.isEmpty() || result.value(QStringLiteral("cleared")).toBool())
        return;
    // A self-registered customer's stored values stay, as the laundry fields' do.
    const auto put = [this](TextEditingController* field, const bx::Rx<QString>& snapshot, const QString& value) {
        // Each field is judged by its own snapshot, so for a self-registered customer the search
        // can still fill those fields that were stored empty.
        if (!isLocked(snapshot))
            field->setText(value);
    };
    // One formatted address fills both the search field and the address field. If the place
    // carries no formatted address, an empty text is put in both, subject to their locks.
    if (result.contains(QStringLiteral("place"))) {
        const QString address = result.value(QStringLiteral("place")).value<SearchLocationPlaces>().formattedAddress.value_or(QString());
        put(c->locationController, c->originalLocation, address);
        put(c->addressController, c->originalAddress, address);
    }
    const QString city = result.value(QStringLiteral("city")).toString();
    const QString state = result.value(QStringLiteral("state")).toString();
    const QString country = result.value(QStringLiteral("country")).toString();
    // City, state and country are written even when the result lacks them, so an unlocked field
    // does not keep the city of the previous place beside a new address.
    put(c->cityController, c->originalCity, city);
    put(c->stateController, c->originalState, state);
    put(c->countryController, c->originalCountry, country);
    // Unlike the city, a pincode missing from the result leaves the one in the field.
    if (const QString pincode = result.value(QStringLiteral("pincode")).toString(); !pincode.isEmpty())
        put(c->pincodeController, c->originalPinCode, pincode);
    if (c->isLaundryFlow.peek()) {
        // Adds one condition to put: parts the result does not name keep what was typed before.
        const auto laundryPut = [&](TextEditingController* field, const bx::Rx<QString>& snapshot, const QString& value) {
            if (!value.isEmpty())
                put(field, snapshot, value);
        };
        laundryPut(c->flatHouseNumberController, c->originalFlatHouseNumber, result.value(QStringLiteral("subpremise")).toString());
        laundryPut(c->buildingSocietyNameController, c->originalBuildingSocietyName, result.value(QStringLiteral("premise")).toString());
        const QString neighborhood = result.value(QStringLiteral("neighborhood")).toString();
        // The neighbourhood is preferred, and the sublocality stands in only when it is empty. The
        // wing is not filled from the search.
        laundryPut(c->areaController, c->originalArea, neighborhood.isEmpty() ? result.value(QStringLiteral("sublocality")).toString() : neighborhood);
    }
    // Copied from the fields and not from the result, and therefore only after the puts: if "Pune"
    // is locked and the search found "Mumbai", the observable must get "Pune" like the field.
    c->city.set(c->cityController->text());
    c->state.set(c->stateController->text());
    c->country.set(c->countryController->text());
    c->locationError.set(false);
    c->locationSuccess.set(true);
    c->cityError.set(false);
    c->stateError.set(false);
    c->countryError.set(false);
    // A part that the search did not return gets no success mark, though its error has just been
    // cleared.
    c->citySuccess.set(!city.isEmpty());
    c->stateSuccess.set(!state.isEmpty());
    c->countrySuccess.set(!country.isEmpty());
}

// ---- grade, dates and tags ----

QWidget* CustomerSelectionCard::buildGradeChips()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("gradeChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(54); // room for the chips and, when they overflow, the scroll bar
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    scroll->setWidget(line);
    QPointer<CustomerSelectionCard> self(this);
    bx::obx(line, [self, line, row] {
        if (!self)
            return;
        CustomerSelectionController* c = self->c;
        // The list and the chosen id are the inputs of this redraw, so both are read before the
        // scope below; a change in either rebuilds the row.
        const QList<CategoryData> grades = c->customListController->customerGradeList();
        const int chosen = c->customerGradeId();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // This redraw can be set off by a click on one of these very chips, whose handler is still
        // running. The old chips are therefore hidden at once but deleted only when control is
        // back in the event loop.
        for (QWidget* old : line->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            old->hide();
            old->deleteLater();
        }
        for (const CategoryData& g : grades) {
            // 0 stands for no grade, so an entry without an id gets 0 and its chip is not drawn as
            // selected.
            const int id = int(g.id.value_or(0));
            const QString name = g.name.value_or(QString());
            QPointer<CustomerSelectionController> form(c);
            // The callback holds the controller, the id and the name but not the chip or the card,
            // so it does not depend on the widget that the toggle replaces.
            auto* chip = new GradeChip(gradeLook(name, g.color.value_or(QString())), self->m_props.isReadOnly, [form, id, name] {
                if (!form)
                    return;
                // Choosing the selected grade again clears it: with id 3 stored, a tap on chip 3
                // sets 0 and an empty name, while a tap on chip 5 sets 5 and its name.
                if (form->customerGradeId.peek() == id && id != 0) {
                    form->customerGradeId.set(0);
                    form->customerGradeName.set(QString());
                } else {
                    form->customerGradeId.set(id);
                    form->customerGradeName.set(name);
                }
            });
            chip->setSelected(id != 0 && chosen == id);
            row->addWidget(chip);
        }
        row->addStretch(1);
    });
    return scroll;
}

QWidget* CustomerSelectionCard::_buildGradeDateFields()
{
    QPointer<CustomerSelectionCard> self(this);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(buildGradeChips());
    m_tags = new _TagSelectorWidget(c, m_props.isReadOnly);
    column->addWidget(m_tags);

    // The lambda takes its surroundings by reference because it is used only inside this function.
    // The callbacks it installs outlive the function, so they copy the bindings.
    const auto datePicker = [&](const char* name, const char* label, bx::BoundField<std::optional<QDate>> date, bx::BoundField<bool> error,
                                bx::BoundField<bool> success) {
        auto* picker = new CustomDateTimePicker({.label = QString::fromLatin1(label),
                                                 .hint = QStringLiteral("DD-MM-YYYY"),
                                                 .onChanged = [date, error, success](std::optional<QDateTime> at) {
                                                     // Only the day is stored. 5 March 14:30 becomes 5
                                                     // March, and a cleared picker stores no date and
                                                     // drops the success mark.
                                                     date.set(at ? std::optional<QDate>(at->date()) : std::nullopt);
                                                     error.set(false);
                                                     success.set(at.has_value());
                                                 },
                                                 .isReadOnly = m_props.isReadOnly});
        picker->setObjectName(QString::fromLatin1(name));
        bx::obx(picker, [picker, date, error, success] {
            // The bindings are read only while live.
            if (!date.isLive())
                return;
            const auto day = date.value();
            const bool isError = error.value(), isValid = success.value();
            picker->updateProps([&](CustomDateTimePicker::Props& p) {
                // The picker works with date and time, so the stored day is handed back as
                // midnight; no date stays no date.
                p.selectedDate = day ? std::optional<QDateTime>(QDateTime(*day, QTime(0, 0))) : std::nullopt;
                p.isError = isError;
                p.isValid = isValid;
            });
        });
        return picker;
    };
    column->addWidget(FormUIHelper::buildRedesignRow(
        {datePicker("birthDateField", "Birth Date", {c, c->birthDate}, {c, c->birthDateError}, {c, c->birthDateSuccess}),
         datePicker("anniversaryField", "Anniversary", {c, c->anniversaryDate}, {c, c->anniversaryDateError}, {c, c->anniversaryDateSuccess})}));
    return box;
}

// ---- tag selector ----

CustomerSelectionCard::_TagSelectorWidget::_TagSelectorWidget(CustomerSelectionController* controller, bool isReadOnly, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_readOnly(isReadOnly)
{
    setObjectName(QStringLiteral("tagSelector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("tagChips"));
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    column->addWidget(chips);
    QPointer<_TagSelectorWidget> self(this);
    bx::obx(chips, [self, chips, chipRow] {
        if (!self || !self->m_controller)
            return;
        // Read before the scope below, so the row is rebuilt when the tag list changes.
        const QStringList tags = self->m_controller->selectedTagNames();
        const bx::detail::RxTrackingScope untracked(nullptr);
        // Removing a tag changes the list from inside the clicked chip's own handler, so that chip
        // must outlive this redraw; it is hidden now and deleted later.
        for (QWidget* old : chips->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            old->hide();
            old->deleteLater();
        }
        const QColor primary = QColor::fromRgba(kPrimary);
        for (const QString& tag : tags) {
            // Blank entries get no chip but stay in the list.
            if (tag.trimmed().isEmpty())
                continue;
            // Upper case is for display only: a stored "Gold" reads "GOLD", and the removal below
            // uses the stored spelling.
            auto* chip = new QPushButton(tag.toUpper() + (self->m_readOnly ? QString() : QStringLiteral("  ✕")));
            chip->setObjectName(QStringLiteral("tagChip"));
            chip->setProperty("tag", tag);
            chip->setCursor(self->m_readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
            chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px; padding: 3px 10px;"
                                               " font-size: 11px; font-weight: 600; }")
                                    .arg(primary.name(), rgba(withAlpha(primary, 0.08)), rgba(withAlpha(primary, 0.35))));
            if (!self->m_readOnly) {
                // The tag is captured by value because the loop's list is gone by the time of the
                // click. Clicking anywhere on the chip removes the tag, not just on the cross.
                QObject::connect(chip, &QPushButton::clicked, chip, [self, tag] {
                    if (self && self->m_controller)
                        self->m_controller->selectedTagNames.update([&](QStringList& list) { list.removeOne(tag); });
                });
            }
            chipRow->addWidget(chip);
        }
        chipRow->addStretch(1);
    });
    // A read-only selector ends with its chips: the input field and the suggestion are not made,
    // which is why the methods below test m_text before using it.
    if (m_readOnly)
        return;

    // Parented to the selector and not to the field, so it is deleted with the selector.
    m_text = new TextEditingController(this);
    m_field = new BorderTextField({.controller = m_text,
                                   .label = QStringLiteral("Add Tag"),
                                   .hint = QStringLiteral("Search or type a tag name"),
                                   .formatters = {CapitalizingTextInputFormatter{}},
                                   .onTap = [self] { if (self) self->showSuggestions.set(true); }});
    m_field->setObjectName(QStringLiteral("tagField"));
    column->addWidget(m_field);
    connect(m_text, &TextEditingController::textChanged, this, [self] {
        // After the current frame, and only while still shown.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->_onTagTextChanged();
        });
    });

    m_suggestion = new QPushButton;
    m_suggestion->setObjectName(QStringLiteral("tagSuggestion"));
    m_suggestion->setCursor(Qt::PointingHandCursor);
    m_suggestion->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid #E5E7EB; border-radius: 8px;"
                                               " padding: 8px 12px; font-size: 12.5px; font-weight: 600; text-align: left; }"
                                               "QPushButton:hover, QPushButton:focus { background: #F5F5FB; }")
                                    .arg(QColor::fromRgba(kPrimary).name()));
    // The suggestion has no text of its own to add: the click takes the current query, which
    // _addCustomTag trims, capitalises and checks for duplicates.
    connect(m_suggestion, &QPushButton::clicked, this, [self] {
        if (self)
            self->_addCustomTag(self->query.peek().trimmed());
    });
    column->addWidget(m_suggestion);
    bx::obx(m_suggestion, [self] {
        if (!self)
            return;
        // The suggestion needs three things: the flag set by typing or tapping, a query that is
        // not blank, and no selected tag of the same name. Typing "vip" while "VIP" is selected
        // offers nothing.
        const QString q = self->query().trimmed();
        const bool shown = self->showSuggestions() && !q.isEmpty() && !self->_exactMatchExists();
        const QChar plus = MaterialIcons::codepoint(QStringLiteral("add_circle")).value_or(QLatin1Char('+'));
        self->m_suggestion->setText(QString(plus) + QStringLiteral(" Add \"") + q + QLatin1Char('"'));
        self->m_suggestion->setVisible(shown);
    });
}

CustomerSelectionCard::_TagSelectorWidget::~_TagSelectorWidget() = default;

// Feeds the typed text into the two observables that drive the suggestion button. Emptying the
// field hides it.
void CustomerSelectionCard::_TagSelectorWidget::_onTagTextChanged()
{
    const QString text = m_text ? m_text->text() : QString();
    query.set(text);
    showSuggestions.set(!text.isEmpty());
}

// Capitalises the first letter of each word. With lowerFirst, "gOLD member" becomes "Gold Member";
// without it the other letters stay, giving "GOLD Member".
QString CustomerSelectionCard::_TagSelectorWidget::titleWords(const QString& text, bool lowerFirst)
{
    const QString base = lowerFirst ? text.toLower().trimmed() : text.trimmed();
    // The split keeps empty parts, so a double space inside the text survives the join. It also
    // means a word can be empty, and the check below keeps w[0] from being used on it.
    QStringList words = base.split(QLatin1Char(' '));
    for (QString& w : words) {
        if (!w.isEmpty())
            w[0] = w[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

// Looks only at the tags already selected; it does not search a wider list of known tags.
bool CustomerSelectionCard::_TagSelectorWidget::_exactMatchExists() const
{
    if (!m_controller)
        return false;
    const QString wanted = titleWords(query.peek(), true);
    for (const QString& tag : m_controller->selectedTagNames.peek()) {
        if (tag.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CustomerSelectionCard::_TagSelectorWidget::_addCustomTag(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !m_controller)
        return;
    // The user's own capitals are kept, so "VIP guest" is stored as "VIP Guest".
    const QString tag = titleWords(trimmed, false);
    bool exists = false;
    // Compared without regard to case, so "gold" is not added beside "GOLD".
    for (const QString& t : m_controller->selectedTagNames.peek())
        exists = exists || t.compare(tag, Qt::CaseInsensitive) == 0;
    if (!exists)
        m_controller->selectedTagNames.update([&](QStringList& list) { list.append(tag); });
    // The input is emptied for a duplicate too, since the tag is already there.
    if (m_text)
        m_text->clear();
    // The handler for text changes is deferred to the event loop, so both values are set here as
    // well to make the suggestion disappear at once.
    query.set(QString());
    showSuggestions.set(false);
}
