/*
 * Supplies building blocks for profile forms: a page frame, cards and sections, phone rows, picker
 * fields, a place search and the gathering of picked files. The frame keeps one set of action
 * buttons and moves it between the scrolled content and a bar at the bottom as the window width
 * changes. The fields are driven by observables; since text controllers only emit signals, a
 * counter raised on each text change stands in for them so that an obx runs again. Files and their
 * labels are appended to two lists in step, so equal indexes belong together.
 */
#include "app/widget/screen/profile/ui/profile_form_parts.h"

#include "app/utils/helper/location_search_screen.h"
#include "app/web/widgets/web_form_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/overlay_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/generic_business_image_section.h"
#include "app/widget/images/generic_document_image_section.h"
#include "app/widget/screen/profile/ui/profile_link.h"
#include "platform/state/bound.h"

#include <QApplication>
#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

// Content, its column and the actions come from the caller and are used without a null check, so
// all three must be set. The content has to be laid out by contentColumn, because arrange()
// inserts the actions there.
ProfileFormFrame::ProfileFormFrame(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(m_props.name + QStringLiteral("Scroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content from here on.
    m_scroll->setWidget(m_props.content);
    // Scroll area, viewport and content each paint their own background, so each one needs the
    // white palette; one left out would show the default window colour. Changing a copy of the
    // palette keeps the other roles as they were.
    for (QWidget* surface : {static_cast<QWidget*>(m_scroll), m_scroll->viewport(), m_props.content}) {
        QPalette white = surface->palette();
        white.setColor(QPalette::Window, AppColors::color(AppColors::white));
        surface->setPalette(white);
        surface->setAutoFillBackground(true);
    }
    // Lets eventFilter see presses that land on the content between the fields.
    m_props.content->installEventFilter(this);

    // Without breadcrumbs from the caller the trail is "Settings" followed by the title. The app
    // bar and the web layout have separate back callbacks, so each can be given its own.
    auto* frame = new WebFormLayout({.child = m_scroll,
                                     .maxWidth = 800,
                                     .appBar = customAppBar(parent, m_props.title, {.onBackPressed = m_props.appBarBack}),
                                     .title = m_props.title,
                                     .breadcrumbs = m_props.breadcrumbs.value_or(QStringList{QStringLiteral("Settings"), m_props.title}),
                                     .onBack = m_props.onBack},
                                    this);
    column->addWidget(frame, 1);

    // The bar sits below the scroll area and not inside it, so on a narrow window the actions stay
    // in view while the form scrolls.
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(m_props.name + QStringLiteral("BottomBar"));
    m_bottomBar->setAutoFillBackground(true);
    QPalette palette = m_bottomBar->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::white));
    m_bottomBar->setPalette(palette);
    m_bottomColumn = new QVBoxLayout(m_bottomBar);
    m_bottomColumn->setContentsMargins(16, 8, 16, 8);
    column->addWidget(m_bottomBar);

    // The direct call places the actions for the first time; the watcher repeats it for later
    // changes of width.
    new WindowWidthWatcher(this, [this] { arrange(); });
    arrange();
}

// Answers from the real parent of the actions, which the layouts change when arrange() moves them,
// so there is no separate flag to keep in step.
bool ProfileFormFrame::actionsInBottomBar() const { return m_props.actions->parentWidget() == m_bottomBar; }

// Moves the one actions widget instead of keeping two copies, so its button states and connections
// survive a resize.
void ProfileFormFrame::arrange()
{
    const bool wide = ResponsiveHelper::isWebDesktop(this);
    // Most resizes do not cross the limit between the two layouts and end here. m_arranged lets
    // the very first call through, when m_wide does not yet describe a real placement.
    if (m_arranged && wide == m_wide)
        return;
    m_arranged = true;
    m_wide = wide;
    // Moving a widget to another parent takes the focus from its children, so the focused button
    // is remembered before the move and gets the focus back at the end.
    QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && m_props.actions->isAncestorOf(focused);
    if (wide) {
        m_bottomColumn->removeWidget(m_props.actions);
        // Inserts before the last item, so whatever closes the column stays at its end: with 5
        // items the index is 4. An empty column gives -1, which Qt treats as appending.
        m_props.contentColumn->insertWidget(m_props.contentColumn->count() - 1, m_props.actions);
    } else {
        m_props.contentColumn->removeWidget(m_props.actions);
        m_bottomColumn->addWidget(m_props.actions);
    }
    // Changing the parent hides a widget, so it has to be shown again before the focus can return
    // to a button inside it.
    m_props.actions->show();
    // An empty bar would still take up the height of its margins, so it is hidden while the
    // actions are in the content.
    m_bottomBar->setVisible(!wide);
    if (hadFocus)
        focused->setFocus();
}

bool ProfileFormFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A tap outside a field takes the keyboard focus away.
    if (event->type() == QEvent::MouseButtonPress && watched == m_props.content)
        OverlayFocusHelper::dismissKeyboardAndUnfocus(this);
    // The event is only observed and goes on to its normal handling.
    return QWidget::eventFilter(watched, event);
}

QWidget* ProfileFormParts::cardOf(const QString& objectName, const QList<QWidget*>& children)
{
    QWidget* card = FormUIHelper::buildRedesignCard(children);
    card->setObjectName(objectName);
    return card;
}

// An empty title leaves out the header and its spacing. The cards keep the order of the list and
// become children of the section.
QWidget* ProfileFormParts::sectionOf(QWidget* page, const QString& objectName, const QString& title, const QList<QWidget*>& cards)
{
    auto* section = new QWidget(page);
    section->setObjectName(objectName);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    if (!title.isEmpty())
        column->addWidget(FormUIHelper::buildRedesignSectionHeader(title));
    for (QWidget* card : cards)
        column->addWidget(card);
    return section;
}

// Both rows get the same wiring. The lambdas copy the members they need and never keep a pointer
// to the row, because the two structs are passed by reference and may be gone after the call.
void ProfileFormParts::addExtraPhones(QWidget* block, QVBoxLayout* column, BorderMobileTextField::CountryTap onCountryTap, const ExtraPhone& second,
                                      const ExtraPhone& third)
{
    for (const ExtraPhone* row : {&second, &third}) {
        auto* remove = new PhoneRemoveButton;
        remove->setObjectName(row->objectName + QStringLiteral("Remove"));
        // Validity here only means that something other than spaces was entered: "  " gives false
        // and " 5" gives true.
        auto* field = new BorderMobileTextField({.controller = row->text,
                                                 .label = row->label,
                                                 .hint = QStringLiteral("Enter phone number"),
                                                 .selectedCountry = row->country,
                                                 .onChanged = [setValid = row->setValid](const QString& value) { setValid(!value.trimmed().isEmpty()); },
                                                 .onCountryTap = onCountryTap,
                                                 .inputAction = row->action,
                                                 .suffix = remove},
                                                block);
        field->setObjectName(row->objectName);
        const QPointer<TextEditingController> entry(row->text);
        const std::shared_ptr<bx::Rx<bool>> shown = row->shown;
        // Visibility depends on the flag or a non-empty text, so both have to be reset before the
        // row disappears.
        QObject::connect(remove, &QAbstractButton::clicked, field, [entry, shown, setValid = row->setValid] {
            if (entry)
                entry->clear();
            setValid(false);
            shown->set(false);
        });
        // Turns the text signal into something an obx can follow. The number itself has no
        // meaning, only its change does; peek reads it without subscribing.
        auto revision = std::make_shared<bx::Rx<int>>(0);
        QObject::connect(row->text, &TextEditingController::textChanged, field, [revision] { revision->set(revision->peek() + 1); });
        bx::obx(field, [field, entry, shown, revision, showsValid = row->showsValid] {
            // The value is thrown away on purpose: the read alone makes this obx run again after
            // each text change.
            revision->value();
            if (!entry)
                return;
            // A row that already holds a number shows without its flag being set. With the flag
            // false and the text "123" it is visible; Remove clears the text, the counter rises,
            // and this line hides it.
            field->setVisible(shown->value() || !entry->text().isEmpty());
            const bool valid = showsValid();
            field->updateProps([&](BorderMobileTextField::Props& p) {
                p.isError = false;
                p.isValid = valid;
            });
        });
        column->addWidget(field);
    }

    const std::shared_ptr<bx::Rx<bool>> secondShown = second.shown;
    const std::shared_ptr<bx::Rx<bool>> thirdShown = third.shown;
    // The first click opens the second number and the next one the third. If the second was
    // removed while the third stayed, a click brings the second back.
    auto* add = new ProfileLink(QStringLiteral("Add another phone number"), AppColors::color(AppColors::primaryColor), [secondShown, thirdShown] {
        if (!secondShown->peek())
            secondShown->set(true);
        else
            thirdShown->set(true);
    });
    add->setObjectName(QStringLiteral("addAnotherPhoneLink"));
    auto* addRow = new QWidget(block);
    auto* addLayout = new QHBoxLayout(addRow);
    addLayout->setContentsMargins(0, 0, 0, 0);
    addLayout->addWidget(add);
    addLayout->addStretch(1);
    // The link goes once both flags are set and returns when either row is removed.
    bx::obx(addRow, [addRow, secondShown, thirdShown] { addRow->setVisible(!(secondShown->value() && thirdShown->value())); });
    column->addWidget(addRow);
}

// Opens the place search with the present text and reports the outcome through one of two
// callbacks. If the search ends without a result, neither runs.
QCoro::Task<void> ProfileFormParts::pickPlace(QWidget* page, QObject* holder, TextEditingController* location, std::function<void()> cleared,
                                               std::function<void(const QVariantMap&)> picked)
{
    // Page and holder can both be destroyed while the search is open. They are held weakly and
    // tested again after the co_await, before a callback touches either; `location` is read only
    // before it.
    const QPointer<QObject> c(holder);
    const QPointer<QWidget> self(page);
    if (!c)
        co_return;
    OverlayFocusHelper::dismissKeyboardAndUnfocus(page);
    const QString current = location->text().trimmed();
    // A blank field starts the search with no preset: "  " becomes nullopt, while " Rome " is
    // passed on as "Rome".
    const std::optional<QVariantMap> result =
        co_await LocationSearchScreen::show(current.isEmpty() ? std::nullopt : std::optional<QString>(current), page);
    if (!result || !self || !c)
        co_return;
    // A map without the "cleared" key reads as false and counts as a picked place.
    if (result->value(QStringLiteral("cleared")).toBool())
        cleared();
    else
        picked(*result);
}

QWidget* ProfileFormParts::arrowDown() { return new FieldIconView(FieldGlyph::ArrowDown, AppColors::color(AppColors::grey600), 14); }

// The connection holds a shared copy of the counter, so it lives at least as long as `owner` and
// `text` do. To follow the text, an obx has to read the returned value.
std::shared_ptr<bx::Rx<int>> ProfileFormParts::revisionOf(TextEditingController* text, QObject* owner)
{
    auto revision = std::make_shared<bx::Rx<int>>(0);
    QObject::connect(text, &TextEditingController::textChanged, owner, [revision] { revision->set(revision->peek() + 1); });
    return revision;
}

ProfileFormParts::BusinessPickers ProfileFormParts::businessPickers(QWidget* parent, QPointer<CustomListController> shared,
                                                                    std::function<void(int)> open, const Picker& nature, const Picker& core,
                                                                    const Picker& services)
{
    // Creates one read-only field that opens a picker when tapped. `which` tells the shared `open`
    // callback which of the three it was: 0, 1 or 2 in the order below. Everything is captured by
    // value because the fields outlive this call.
    const auto picker = [parent, open](const QString& objectName, const QString& label, const QString& hint, const Picker& props, int which,
                                       std::function<bool()> shown) {
        auto* field = new BorderTextField({.controller = props.text,
                                           .label = label,
                                           .hint = hint,
                                           .readOnly = true,
                                           .suffix = arrowDown(),
                                           .onTap = [open, which] { open(which); }},
                                          parent);
        field->setObjectName(objectName);
        props.marks(field);
        // A picker is visible only while its list has entries, so a field with nothing to choose
        // stays hidden. If the shared controller is gone the condition is false and the field is
        // hidden too.
        bx::obx(field, [field, shown] { field->setVisible(shown()); });
        return field;
    };
    BusinessPickers made;
    made.nature = picker(QStringLiteral("natureOfBusinessField"), QStringLiteral("Nature of Business"), QStringLiteral("Select nature of business"),
                         nature, 0, [shared] { return shared && !shared->businessCategoryList().isEmpty(); });
    made.core = picker(QStringLiteral("coreBusinessField"), QStringLiteral("Core Business"), QStringLiteral("Select core business"), core, 1,
                       [shared] { return shared && !shared->businessSubCategoryList().isEmpty(); });
    made.services = picker(QStringLiteral("servicesField"), QStringLiteral("Services"), QStringLiteral("Select services"), services, 2,
                           [shared] { return shared && !shared->businessServiceList().isEmpty(); });
    return made;
}

// Takes only pictures that have a local file; the rest are passed over. Both lists are appended
// to, so entries already in them stay.
void ProfileFormParts::addPhotoFiles(QStringList& files, QStringList& labels, const GenericBusinessImageSection* photos,
                                     const std::function<QString(const QString& label, qsizetype n)>& otherLabel)
{
    const QStringList slotLabels = photos->getPhotoLabels();
    const QList<std::optional<BusinessImage>> fixed = photos->getFixedImagesList();
    for (qsizetype i = 0; i < fixed.size(); ++i) {
        if (fixed[i] && fixed[i]->hasLocalFile()) {
            files << *fixed[i]->file;
            // value(i) gives an empty label when there are fewer labels than slots, where
            // operator[] would fail.
            labels << slotLabels.value(i);
        }
    }
    const QList<BusinessImage> others = photos->getOtherImagesList();
    for (qsizetype i = 0; i < others.size(); ++i) {
        if (!others[i].hasLocalFile())
            continue;
        files << *others[i].file;
        // The number counts the position among all other pictures, including skipped ones. If the
        // first has no local file and the second has, the second is still labelled with 2.
        labels << otherLabel(others[i].label, i + 1);
    }
}

void ProfileFormParts::addDocumentFiles(QStringList& files, QStringList& labels, std::initializer_list<DocumentFile> documents,
                                        const GenericDocumentImageSection* section)
{
    for (const DocumentFile& document : documents) {
        // Each document contributes at most one file: the image if there is one, otherwise the
        // PDF, otherwise nothing.
        if (const auto file = document.image->peek() ? document.image->peek() : document.pdf->peek()) {
            files << *file;
            labels << QString::fromLatin1(document.label);
        }
    }
    for (const DocumentImage& other : section->getOtherDocumentsList()) {
        // Other documents can carry an unset or an empty path, and neither may add an entry. They
        // all share one label.
        if (other.file && !other.file->isEmpty()) {
            files << *other.file;
            labels << QStringLiteral("Other Document");
        }
    }
}

PhoneRemoveButton::PhoneRemoveButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Makes the button reachable by Tab as well as by mouse.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(32, 32);
    setToolTip(QStringLiteral("Remove"));
}

void PhoneRemoveButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pale disc marks hover and keyboard focus alike, so the focused button can be told apart
    // without a separate ring.
    if (hasFocus() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xEB, 0xEE));
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    // An inset of 9 on each side of the 32 pixel button leaves a cross of 14 by 14 in its centre.
    FieldIcon::paint(p, FieldGlyph::Close, QRectF(rect()).adjusted(9, 9, -9, -9), AppColors::color(AppColors::red700));
}

PencilButton::PencilButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(36, 36);
    // Registers the button with FocusRing, which paintEvent then asks whether the ring is to be
    // drawn.
    FocusRing::track(this);
}

void PencilButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::color(isDown() || underMouse() ? AppColors::blue100 : AppColors::blue50));
    p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    // The ring is drawn with an inset of 1 and the disc with 2, so on the 36 pixel button a 34
    // pixel ring surrounds a 32 pixel disc.
    if (FocusRing::visible(this)) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    FieldIcon::paint(p, FieldGlyph::Edit, QRectF(rect()).adjusted(10, 10, -10, -10), AppColors::color(AppColors::primaryColor));
}

// Makes Return and Enter act like a mouse click, so the clicked handler set in verifiedLine runs
// for them as well. Other keys go to the base class, which keeps its handling of the space bar.
void PencilButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}
