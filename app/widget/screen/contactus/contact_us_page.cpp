/*
 * Shows the contact details held by a shared controller above a feedback form, and sends that
 * form. The controller holds the field texts, the error and valid flags and the contact data:
 * typing and chip clicks write into it, and reactions copy its state back into the widgets.
 * Sending runs the validation first, then submits, and on success leaves the page unless the
 * window is wide. The contact rows open dial or WhatsApp links built by the controller. Coroutines
 * and longer-lived callbacks hold guarded pointers and test them before use, since the page or the
 * controller can go away while they wait.
 */
#include "app/widget/screen/contactus/contact_us_page.h"

#include "app/widget/cards/actions/card_action_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/fields/address_text_input_formatter.h"
#include "app/widget/fields/border_mobile_text_field.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/formatter_filter.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/screen/contactus/controller/contact_us_controller.h"
#include "app/widget/screen/generic/info_page_parts.h"
#include "app/widget/toast/modern_toast.h"
#include "app/widget/validation/form_validation_ux.h"
#include "platform/launcher/launcher.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor kTitle(0x11, 0x18, 0x27);
const QColor kMuted(0x6B, 0x72, 0x80);

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    return infoLabel(text, textStyleW700(kTitle, 16), QStringLiteral("sectionTitle"), parent);
}

// One choice of the feedback type: a pill, a check mark when chosen.
class FeedbackChip final : public QAbstractButton {
public:
    // Tab focus keeps a mouse click from moving the focus here, while the keyboard can still reach
    // the chip. Being checkable, the button flips its own state on a click before its clicked
    // signal is sent.
    FeedbackChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text);
        setObjectName(QStringLiteral("feedbackChip"));
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    // The width follows the paddings used in painting: 16 + 16 = 32 unchecked, 34 + 16 = 50 with
    // the check mark. A text 60 wide thus asks for 92 or 110, so a change of the checked state
    // must be followed by updateGeometry().
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + (isChecked() ? 50 : 32), 36}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = AppColors::color(AppColors::primaryColor);
        p.setPen(QPen(isChecked() ? primary : AppColors::color(AppColors::grey300), hasFocus() ? 2 : 1));
        p.setBrush(isChecked() ? AppColors::color(AppColors::blue50) : QColor(Qt::white));
        // The 1 px inset keeps the 2 px focus outline inside the widget. At the height of 36 the
        // rectangle is 34 high, so the radius of 17 gives fully round ends.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 17, 17);
        QRect textRect = rect().adjusted(16, 0, -16, 0);
        if (isChecked()) {
            p.setPen(QPen(primary, 2));
            // The check mark goes down and then up around the middle line: at height 36 from (18,
            // 18) to (22, 22) to (29, 14). It ends left of x = 34, where the text of a checked
            // chip starts.
            const QPointF a(18, height() / 2.0), b(22, height() / 2.0 + 4), c(29, height() / 2.0 - 4);
            p.drawLine(a, b);
            p.drawLine(b, c);
            textRect.setLeft(34);
        }
        p.setPen(isChecked() ? primary : kTitle);
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// Letters A to Z, a to z and whitespace.
TextEditingValue nameCharacters(const TextEditingValue&, const TextEditingValue& value)
{
    // The ranges are plain ASCII, so digits, dots, apostrophes, hyphens and accented letters are
    // rejected. isSpace() also accepts tabs and other Unicode spaces. The formatter ignores the
    // previous value and looks at the new one alone.
    return formatter_filter::keepOnly(value, [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c.isSpace();
    });
}


QLabel* whatsAppImage(QWidget* parent)
{
    // Fixed at 24 px like the material icons of the other helpline rows, so that the texts beside
    // them start at the same x.
    auto* image = new QLabel(parent);
    image->setPixmap(QPixmap(QStringLiteral(":/assets/images/whatsapp.png")).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    image->setFixedSize(24, 24);
    return image;
}

QLabel* openBadge(QWidget* parent)
{
    auto* badge = infoLabel(QStringLiteral("Open"), textStyleW600(AppColors::color(AppColors::green700), 12), QStringLiteral("openBadge"), parent);
    badge->setContentsMargins(10, 3, 10, 3);
    badge->setStyleSheet(QStringLiteral("background:#DCFCE7; border-radius:10px;"));
    return badge;
}

// An empty string counts as absent, but one of blanks counts as present; the relationship manager
// block uses a stricter test that trims first.
bool present(const std::optional<QString>& value) { return value && !value->isEmpty(); }

} // namespace

// The form and the send button read the controller's members directly while they are built, so a
// live controller is a precondition here. The later callbacks test for it instead.
ContactUsPage::ContactUsPage(bool embedded, QWidget* parent)
    : QWidget(parent), isEmbedded(embedded), m_controller(bx::screenController<ContactUsController>())
{
    setObjectName(QStringLiteral("contactUsPage"));
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(_buildContacts());
    column->addWidget(_buildForm(content));

    auto* c = m_controller.data();
    auto* send = new NormalButton({.onPressed = [this] { bx::startDetached(sendMessage(), QStringLiteral("send contact message")); },
                                   .text = QStringLiteral("Send Message"),
                                   .isLoading = {c, c->isLoading}},
                                  nullptr);
    send->setObjectName(QStringLiteral("sendMessageButton"));
    send->setFocusPolicy(Qt::StrongFocus);
    // Created without a parent because its place depends on the branch below: the scrolled content
    // or the fixed foot. It is kept in m_shakeKey, which sendMessage() hands to the validation.
    auto* shake = new ShakeWidget(send, nullptr);
    shake->setObjectName(QStringLiteral("sendMessageShake"));
    m_shakeKey = shake;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Embedded, the button scrolls along with the form and there is no app bar. As a page of its
    // own, it stays in a bottom bar under the scroll area, inside a frame with title and
    // breadcrumbs.
    if (isEmbedded) {
        shake->setParent(content);
        column->addWidget(shake);
        column->addStretch(1);
        outer->addWidget(infoScroll(content, this));
    } else {
        column->addStretch(1);
        auto* foot = new QWidget;
        auto* footLayout = new QVBoxLayout(foot);
        footLayout->setContentsMargins(20, 8, 20, 16);
        footLayout->addWidget(shake);
        auto* frame = new WebFormLayout({.child = infoScroll(content, nullptr),
                                         .maxWidth = 850,
                                         .appBar = new CustomAppBar(QStringLiteral("Contact Us"), {}),
                                         .bottomBar = foot,
                                         .backgroundColor = QColor(Qt::white),
                                         .title = QStringLiteral("Contact Us"),
                                         .breadcrumbs = QStringList{QStringLiteral("Others"), QStringLiteral("Contact Us")}},
                                        this);
        outer->addWidget(frame);
    }

    // The zero timer puts the country lookup off until the constructor has returned and the event
    // loop runs. With the page as its context object, the timer does not fire once the page is
    // destroyed.
    QTimer::singleShot(0, this, [this] {
        if (!m_controller)
            return;
        // The page and the initializer are passed as arguments, not captured: a coroutine copies
        // its parameters into its own frame, whereas captures live in the lambda object, a
        // temporary that is gone after the first suspension.
        bx::startDetached(
            [](QPointer<ContactUsPage> page, CountryInitializer init) -> QCoro::Task<> {
                try {
                    if (page && page->m_controller)
                        co_await init.initCountry(page->m_controller, page->m_controller->selectedCountry);
                } catch (...) {
                    // The default country is a convenience; the form works without it.
                }
            }(this, countryInitializer),
            QStringLiteral("contact us country"));
    });
}

// Ends the contacts reaction before the base destructor deletes the child widgets, because its
// body uses the raw page pointer and the raw layout pointer.
ContactUsPage::~ContactUsPage() { m_contactsReaction.dispose(); }

ContactUsController* ContactUsPage::controller() const { return m_controller; }

void ContactUsPage::mousePressEvent(QMouseEvent* event)
{
    // Takes the focus off a field when the press lands on a bare area; presses accepted by a child
    // widget do not arrive here. The base call then leaves the event to its default handling.
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    QWidget::mousePressEvent(event);
}

QWidget* ContactUsPage::_buildContacts()
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("contactBlocks"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The bare contactUsData() call, its result unused, is the read that ties this reaction to the
    // data. The builders below use peek(), so without this call newly loaded contacts would not
    // bring a rebuild.
    m_contactsReaction = bx::obx(holder, [this, column] {
        if (m_controller)
            m_controller->contactUsData();
        _rebuildContacts(column);
    });
    return holder;
}

void ContactUsPage::_rebuildContacts(QVBoxLayout* column)
{
    // takeAt() hands over the layout item but not its widget, so both must be released. The widget
    // goes through deleteLater(), which leaves it alive until control is back in the event loop,
    // for instance when the rebuild starts from one of its own handlers.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    QWidget* parent = column->parentWidget();
    if (QWidget* manager = _buildRelationshipManager(parent))
        column->addWidget(manager);
    if (QWidget* helpline = _buildHelpline(parent))
        column->addWidget(helpline);
    // Hides the holder when neither block was built. The outer column skips hidden widgets, so no
    // extra 16 px gap is left above the form.
    parent->setVisible(column->count() > 0);
}

// Returns null, and so adds no block, when there is no data, no manager, or a manager with neither
// name nor phone. One of the two is enough: with a phone but an absent name, the heading text
// stands in for the name.
QWidget* ContactUsPage::_buildRelationshipManager(QWidget* parent)
{
    if (!m_controller || !m_controller->contactUsData.peek())
        return nullptr;
    const auto& manager = m_controller->contactUsData.peek()->relationshipManager;
    const auto blank = [](const std::optional<QString>& v) { return !v || v->trimmed().isEmpty(); };
    if (!manager || (blank(manager->name) && blank(manager->contactPhone)))
        return nullptr;
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("relationshipManager"));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(sectionTitle(QStringLiteral("Relationship Manager"), block));
    auto* card = new InfoCard(block);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(new MaterialIconView(QStringLiteral("person"), AppColors::color(AppColors::primaryColor), 36, card));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(infoLabel(manager->name.value_or(QStringLiteral("Relationship Manager")), textStyleW700(kTitle, 16),
                               QStringLiteral("managerName"), card));
    names->addWidget(infoLabel(QStringLiteral("YOUR RELATIONSHIP MANAGER"), textStyleW500(kMuted, 11), QStringLiteral("managerCaption"), card));
    top->addLayout(names, 1);
    card->column()->addLayout(top);
    card->column()->addWidget(infoDivider(card));
    auto* halves = new QHBoxLayout;
    // Builds one caption-over-link column. The labels belong to the card, while the layout comes
    // back without a parent and is taken over by addLayout(). Both halves are added with stretch 1
    // and share the width.
    const auto half = [card](const QString& caption, const QString& value, const QString& name, std::function<void()> tap) {
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addWidget(infoLabel(caption, textStyleW500(kMuted, 11), QStringLiteral("managerHalfCaption"), card));
        auto* link = new TapLabel(value, textStyleW600(AppColors::color(AppColors::primaryColor), 15), std::move(tap), card);
        link->setObjectName(name);
        box->addWidget(link, 0, Qt::AlignLeft);
        return box;
    };
    halves->addLayout(half(QStringLiteral("MOBILE"), manager->contactPhone.value_or(QString()), QStringLiteral("managerPhone"),
                           [this] { callRelationshipManager(); }),
                      1);
    halves->addLayout(half(QStringLiteral("WHATSAPP"), QStringLiteral("Chat Now"), QStringLiteral("managerWhatsApp"),
                           [this] { whatsAppRelationshipManager(); }),
                      1);
    card->column()->addLayout(halves);
    v->addWidget(card);
    return block;
}

// Builds one icon, texts and optional trailing widget row. The icon and the trailing widget may
// come without a parent, as the row takes them over. An empty action gives plain labels instead of
// tappable ones.
QWidget* ContactUsPage::helplineRow(QWidget* icon, const QString& caption, const QString& value, std::function<void(const QString&)> action,
                                    QWidget* trailing, const QString& name, QWidget* parent, const HelplineRowLook& look)
{
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, look.verticalMargin, 0, look.verticalMargin);
    h->setSpacing(12);
    if (look.iconBox > 0) {
        auto* box = new QWidget(row);
        box->setObjectName(QStringLiteral("helplineIconBox"));
        box->setFixedSize(look.iconBox, look.iconBox);
        // The object name selector limits the background and the rounding to the box; bare
        // declarations would also apply to the icon inside it.
        box->setStyleSheet(QStringLiteral("#helplineIconBox { background: #EEF0FA; border-radius: 10px; }"));
        icon->setParent(box);
        // The icon is centred by hand, as the box has no layout: a 24 px icon in a box of 40 px
        // lands at (40 - 24) / 2 = 8 on both axes.
        icon->move((look.iconBox - icon->sizeHint().width()) / 2, (look.iconBox - icon->sizeHint().height()) / 2);
        h->addWidget(box, 0, Qt::AlignTop);
    } else {
        icon->setParent(row);
        h->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(infoLabel(caption, textStyleW500(kMuted, 12), QStringLiteral("helplineCaption"), row));
    // A value may hold several numbers, and each line the controller returns gets a label of its
    // own. Opening hours pass through the same split.
    for (const QString& line : ContactUsController::phoneLines(value)) {
        if (action) {
            // The handler keeps its own copies of the action and the line, since the loop variable
            // and the parameter are gone by the time of a tap. It passes on the tapped line, not
            // the whole value.
            auto* tap = new TapLabel(line, textStyleW600(AppColors::color(AppColors::primaryColor), 15), [action, line] { action(line); }, row);
            tap->setObjectName(look.valueName);
            texts->addWidget(tap, 0, Qt::AlignLeft);
        } else {
            texts->addWidget(infoLabel(line, textStyleW600(kTitle, 15), look.valueName, row, true));
        }
    }
    h->addLayout(texts, 1);
    if (trailing) {
        trailing->setParent(row);
        h->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return row;
}

QWidget* ContactUsPage::_buildHelpline(QWidget* parent)
{
    if (!m_controller || !m_controller->contactUsData.peek() || !m_controller->contactUsData.peek()->officeHelpline)
        return nullptr;
    // A copy, so the rest of the build does not depend on the controller's value staying as it is.
    const ContactUsListOfficeHelpline line = *m_controller->contactUsData.peek()->officeHelpline;
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("officeHelpline"));
    auto* v = new QVBoxLayout(block);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(sectionTitle(QStringLiteral("Office Helpline"), block));
    auto* card = new InfoCard(block);
    // The row handlers capture this guarded pointer instead of the page itself. openContactLink()
    // is static and needs the page just as context for its error message.
    const QPointer<ContactUsPage> self(this);
    if (present(line.contactPhone)) {
        card->column()->addWidget(helplineRow(new MaterialIconView(QStringLiteral("phone"), AppColors::color(AppColors::primaryColor), 24),
                                              QStringLiteral("Contact Phone"), *line.contactPhone,
                                              [self](const QString& number) { openContactLink(ContactUsController::dialLink(number), self); },
                                              nullptr, QStringLiteral("helplinePhoneRow"), card));
    }
    if (line.contactPhone && line.whatsappNo)
        card->column()->addWidget(infoDivider(card));
    if (present(line.whatsappNo)) {
        // A number without a leading plus sign is shown with the Indian country code: "12345"
        // becomes "+91 12345", while "+44 123" stays as it is. The row's handler receives the
        // shown text, so the link is built from the prefixed number.
        const QString shown = line.whatsappNo->startsWith(QLatin1Char('+')) ? *line.whatsappNo : QStringLiteral("+91 ") + *line.whatsappNo;
        card->column()->addWidget(helplineRow(whatsAppImage(nullptr), QStringLiteral("Whatsapp No"), shown,
                                              [self](const QString& number) {
                                                  openContactLink(ContactUsController::helplineWhatsAppLink(number), self);
                                              },
                                              nullptr, QStringLiteral("helplineWhatsAppRow"), card));
    }
    if ((line.contactPhone || line.whatsappNo) && line.openingHours)
        card->column()->addWidget(infoDivider(card));
    if (present(line.openingHours)) {
        card->column()->addWidget(helplineRow(new MaterialIconView(QStringLiteral("access_time"), AppColors::color(AppColors::primaryColor), 24),
                                              QStringLiteral("Opening Hours"), *line.openingHours, {}, openBadge(nullptr),
                                              QStringLiteral("helplineHoursRow"), card));
    }
    v->addWidget(card);
    return block;
}

// A click stores the type in the controller, and the reaction at the end then sets all chips from
// that one value, which keeps the choice exclusive without a button group.
QWidget* ContactUsPage::_buildFeedbackTypes(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("feedbackTypes"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    auto* label = infoLabel(QStringLiteral("Feedback Type *"), textStyleW600(kTitle, 14), QStringLiteral("feedbackTypeLabel"), box);
    v->addWidget(label);
    // Has no parent yet; setWidget() on the scroll area below takes ownership of the holder and
    // the chips in it.
    auto* chipsHolder = new QWidget;
    auto* chips = new QHBoxLayout(chipsHolder);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    auto* c = m_controller.data();
    QList<FeedbackChip*> all;
    for (const QString& type : c->feedbackTypes) {
        auto* chip = new FeedbackChip(type, chipsHolder);
        QObject::connect(chip, &QAbstractButton::clicked, chip, [c = QPointer(c), chip, type] {
            // The click has already switched the chip off if it was the chosen one. Storing the
            // same type again need not rerun the reaction, so the check is restored right here.
            chip->setChecked(true); // a chip cannot be deselected
            if (c)
                c->setFeedbackType(type);
        });
        chips->addWidget(chip);
        all << chip;
    }
    chips->addStretch(1);
    auto* scroll = new QScrollArea(box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(44);
    scroll->setWidget(chipsHolder);
    v->addWidget(scroll);
    auto* error = infoLabel(QStringLiteral("Please select a feedback type"), textStyleW400(AppColors::color(AppColors::red700), 12),
                            QStringLiteral("feedbackTypeError"), box);
    v->addWidget(error);
    // Both controller values are read before the loop, so a change of either reruns the body. The
    // chips are captured as raw pointers; they live inside the box that the reaction is attached
    // to.
    bx::obx(box, [c = QPointer(c), all, label, error] {
        if (!c)
            return;
        const std::optional<QString> chosen = c->selectedFeedbackType();
        const bool failed = c->feedbackTypeError();
        for (FeedbackChip* chip : all) {
            // Chips are matched by their text, so the feedback types must differ from one another:
            // two equal ones would be checked together.
            chip->setChecked(chosen && *chosen == chip->text());
            // The checked state changes the wanted width by 18 px, and the layout has to be told
            // or the text beside the check mark would lack room.
            chip->updateGeometry();
        }
        textStyleW600(failed ? AppColors::color(AppColors::red700) : kTitle, 14).applyTo(label);
        error->setVisible(failed);
    });
    return box;
}

// Ties each input to a text controller and a pair of flags in the controller. The text controllers
// belong to the controller, not to the form.
QWidget* ContactUsPage::_buildForm(QWidget* parent)
{
    auto* c = m_controller.data();
    auto* form = new QWidget(parent);
    form->setObjectName(QStringLiteral("contactForm"));
    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(14);
    v->addWidget(sectionTitle(QStringLiteral("Contact Us Form"), form));
    v->addWidget(_buildFeedbackTypes(form));

    // Makes the change handler of one field, the direction from widget to controller. The member
    // pointers pick which error and valid flags markTyped() receives along with the new text.
    const auto typed = [c = QPointer(c)](bx::Rx<bool> ContactUsController::*error, bx::Rx<bool> ContactUsController::*valid) {
        return [c, error, valid](const QString& text) {
            if (c)
                ContactUsController::markTyped((*c).*error, (*c).*valid, text);
        };
    };
    // The opposite direction: attaches a reaction to the field that copies its two flags into the
    // field's props. Both flags are read up front, outside the update callback, so a change of
    // either reruns it.
    const auto follow = [c = QPointer(c)](BorderTextField* field, bx::Rx<bool> ContactUsController::*error,
                                          bx::Rx<bool> ContactUsController::*valid) {
        bx::obx(field, [c, field, error, valid] {
            if (!c)
                return;
            const bool e = ((*c).*error)(), ok = ((*c).*valid)();
            field->updateProps([&](BorderTextField::Props& p) {
                p.isError = e;
                p.isValid = ok;
            });
        });
    };

    auto* name = new BorderTextField({.controller = c->nameController,
                                      .label = QStringLiteral("Your Name"),
                                      .hint = QStringLiteral("Enter your name"),
                                      .formatters = {nameCharacters},
                                      .keyboardType = TextInputType::Name,
                                      .onChanged = typed(&ContactUsController::nameError, &ContactUsController::nameValid),
                                      .inputAction = TextInputAction::Next},
                                     form);
    name->setObjectName(QStringLiteral("nameField"));
    follow(name, &ContactUsController::nameError, &ContactUsController::nameValid);
    v->addWidget(name);

    auto* business = new BorderTextField({.controller = c->businessNameController,
                                          .label = QStringLiteral("Business Name"),
                                          .hint = QStringLiteral("Enter your business name"),
                                          .onChanged = typed(&ContactUsController::businessNameError, &ContactUsController::businessNameValid),
                                          .inputAction = TextInputAction::Next},
                                         form);
    business->setObjectName(QStringLiteral("businessNameField"));
    follow(business, &ContactUsController::businessNameError, &ContactUsController::businessNameValid);
    v->addWidget(business);

    // Starts read-only; the reaction below then sets this from mobileEditable. The country tap
    // handler is empty, so the country cannot be changed from this field.
    auto* mobile = new BorderMobileTextField({.controller = c->mobileController,
                                              .label = QStringLiteral("Mobile Number"),
                                              .hint = QStringLiteral("Phone Number"),
                                              .readOnly = true,
                                              .selectedCountry = &c->selectedCountry,
                                              .onChanged = typed(&ContactUsController::mobileError, &ContactUsController::mobileValid),
                                              .onCountryTap = [](QWidget*, SelectedCountry&, QSize) {},
                                              .maxLength = c->getExpectedMobileLength(),
                                              .inputAction = TextInputAction::Next},
                                             form);
    mobile->setObjectName(QStringLiteral("mobileField"));
    bx::obx(mobile, [c = QPointer(c), mobile] {
        if (!c)
            return;
        const bool e = c->mobileError(), ok = c->mobileValid(), editable = c->mobileEditable();
        // The result is dropped on purpose: the read makes the reaction run again when the country
        // changes, so that the length limit is worked out anew for it.
        c->selectedCountry();
        const std::optional<int> limit = c->getExpectedMobileLength();
        mobile->updateProps([&](BorderMobileTextField::Props& p) {
            p.isError = e;
            p.isValid = ok;
            p.readOnly = !editable;
            p.maxLength = limit;
        });
    });
    v->addWidget(mobile);

    auto* email = new BorderTextField({.controller = c->emailController,
                                       .label = QStringLiteral("Email Address"),
                                       .hint = QStringLiteral("Enter email address"),
                                       .keyboardType = TextInputType::Email,
                                       .onChanged = typed(&ContactUsController::emailError, &ContactUsController::emailValid),
                                       .inputAction = TextInputAction::Next},
                                      form);
    email->setObjectName(QStringLiteral("emailField"));
    follow(email, &ContactUsController::emailError, &ContactUsController::emailValid);
    v->addWidget(email);

    auto* message = new BorderTextField({.controller = c->messageController,
                                         .label = QStringLiteral("Message"),
                                         .hint = QStringLiteral("Write your message here"),
                                         .formatters = {AddressTextInputFormatter{}},
                                         .keyboardType = TextInputType::Multiline,
                                         .onChanged = typed(&ContactUsController::messageError, &ContactUsController::messageValid),
                                         .maxLines = 4},
                                        form);
    message->setObjectName(QStringLiteral("messageField"));
    follow(message, &ContactUsController::messageError, &ContactUsController::messageValid);
    v->addWidget(message);
    return form;
}

// Validates, submits and then leaves the page, in that order. The page may be closed during either
// wait, so the guarded pointers are tested again after each one before the page is touched.
QCoro::Task<void> ContactUsPage::sendMessage()
{
    OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    const QPointer<ContactUsPage> self(this);
    const QPointer<ContactUsController> c = m_controller;
    if (!c)
        co_return;
    // The validator holds the guarded controller pointer and answers false once the controller is
    // gone, which ends the send at the check below. The shake widget is passed along for the
    // feedback on the button.
    const bool valid = co_await FormValidationUX::runValidation(this, m_shakeKey, FormValidationUX::SyncValidator([c] {
                                                                    return c && c->validateAllFields();
                                                                }));
    if (!valid || !self || !c)
        co_return;
    const bool sent = co_await c->submitContactForm();
    // On a wide window the page stays for a further message. The page's own navigator pops it:
    // a plain back would only close the success toast that is showing now.
    if (sent && self && !ResponsiveHelper::isWebDesktop(self)) {
        // Falls back to the app-wide back step when the page has no navigator around it or that
        // navigator has nothing to pop.
        if (bx::Navigator* navigator = bx::Navigator::of(self); navigator && navigator->canPop())
            navigator->back();
        else
            AppNavigation::back();
    }
}

// Calls the manager's number, or the support helpline when there is no manager or the phone is
// absent or blank, such as "  ". Without contact data it does nothing. The trim just decides
// between the two; the manager's number itself is passed on untrimmed.
void ContactUsPage::callRelationshipManager()
{
    if (!m_controller || !m_controller->contactUsData.peek())
        return;
    const auto& manager = m_controller->contactUsData.peek()->relationshipManager;
    const std::optional<QString> phone = manager ? manager->contactPhone : std::nullopt;
    const QString number = phone && !phone->trimmed().isEmpty() ? *phone : ContactUsController::supportHelplineNumber();
    // The number is a parameter for the same reason as in the country lookup: the coroutine frame
    // then owns its copy while the call is awaited, even if the page closes.
    bx::startDetached(
        [](QString n) -> QCoro::Task<> {
            try {
                co_await CardActionHelper::makePhoneCall(n);
            } catch (const std::exception&) {
                // A failed dial shows nothing.
            }
        }(number),
        QStringLiteral("call relationship manager"));
}

// Does nothing without contact data. A missing manager or phone is passed on as an empty optional,
// which leaves the choice of link to managerWhatsAppLink().
void ContactUsPage::whatsAppRelationshipManager()
{
    if (!m_controller || !m_controller->contactUsData.peek())
        return;
    const auto& manager = m_controller->contactUsData.peek()->relationshipManager;
    openContactLink(ContactUsController::managerWhatsAppLink(manager ? manager->contactPhone : std::nullopt), this);
}

// Shows an error just for the Refused result; other outcomes pass silently. The context can be
// null when it comes from a helpline row whose page is already gone.
void ContactUsPage::openContactLink(const QUrl& link, QWidget* context)
{
    if (bx::Launcher::launch(link) == bx::LaunchResult::Refused)
        ModernToast::showError(QStringLiteral("Could not open link: ") + link.toString(), context);
}
