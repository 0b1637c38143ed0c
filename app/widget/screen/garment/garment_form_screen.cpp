/*
 * Lays out the garment form and connects it to GarmentFormController, which holds the values. Text
 * fields write straight into the controller's text controllers, while dropdowns and the picture
 * box set its observable values and redraw when those change. Saving waits for the controller's
 * result; on success the page closes, then the selection sheet around it if there is one, and the
 * open job card is reloaded. Callbacks and coroutines hold guarded pointers, because the page can
 * disappear while a picker or a request is still open.
 */
#include "app/widget/screen/garment/garment_form_screen.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/decimal_input_formatter.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/garment/controllers/garment_form_controller.h"
#include "platform/navigation/navigator.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"
#include "platform/state/bound.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A dropdown over one lookup list; the choice is kept in `chosen`.
template<typename Entity>
BorderTextField* choiceField(const QString& name, const QString& label, const QString& hint, QPointer<CustomListController> lists,
                             bx::Rx<QList<Entity>> CustomListController::*list, QPointer<GarmentFormController> form,
                             bx::Rx<std::optional<Entity>> GarmentFormController::*chosen)
{
    // The field starts without items; the observer below fills it, at once if the list is loaded
    // and again when a fetch brings rows.
    auto* field = new BorderTextField({.label = label, .hint = hint, .items = std::vector<DropdownItem>{}});
    field->setObjectName(name);
    field->updateProps([=](BorderTextField::Props& p) {
        // The value of an item is its row number, not the entity's id. The row is looked up when
        // the user picks, and the range check covers a list that became shorter since the items
        // were built.
        p.onItemSelected = [=](const QVariant& index) {
            if (!lists || !form || bx::isGone(form.data()))
                return;
            const QList<Entity>& rows = ((*lists).*list).peek();
            const int i = index.toInt();
            if (i >= 0 && i < rows.size())
                ((*form).*chosen).set(rows[i]);
        };
    });
    bx::obx(field, [=] {
        if (!lists || !form || bx::isGone(form.data()))
            return;
        // Calling the two values, unlike peek, subscribes this observer to them, so it runs again
        // when the list arrives or the choice changes.
        const QList<Entity> rows = ((*lists).*list)();
        const std::optional<Entity> current = ((*form).*chosen)();
        // From here on reads are not tracked, so whatever updateProps touches inside the field
        // does not become another trigger of this observer.
        bx::detail::RxTrackingScope untracked(nullptr);
        std::vector<DropdownItem> items;
        QVariant selected;
        for (int i = 0; i < rows.size(); ++i) {
            items.push_back({i, rows[i].name.value_or(QString())});
            // The choice is matched by id, as the chosen entity is a copy and the list may have
            // been fetched again. The first match wins: with ids 4, 7, 7 and a choice of 7, row 1
            // is selected and row 2 skipped. Without a match the selected value stays invalid.
            if (current && !selected.isValid() && rows[i].id == current->id)
                selected = i;
        }
        field->updateProps([&](BorderTextField::Props& p) {
            p.items = std::move(items);
            p.selectedValue = selected;
        });
    });
    return field;
}

// The picture box: a tap opens the gallery.
class ImageBox : public QWidget {
public:
    // Acts as a button made from a plain widget: it takes focus by click and Tab, and runs the
    // same callback for mouse and keyboard.
    explicit ImageBox(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setFixedSize(GarmentFormScreen::kImageBoxSize, GarmentFormScreen::kImageBoxSize);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        FocusRing::track(this);
        // A QWidget subclass does not paint a style sheet background by itself; without this
        // attribute the grey box and its border would be missing.
        setAttribute(Qt::WA_StyledBackground, true);
        // The rule takes hold through the object name garmentImageBox, which the form screen sets
        // after construction, because a class without Q_OBJECT appears to style sheets as QWidget.
        // Renaming the box means changing this selector too.
        setStyleSheet(QStringLiteral("ImageBox, QWidget#garmentImageBox { background: #EEEEEE; border: 1px solid #E0E0E0; border-radius: 12px; }"));
    }

protected:
    // Over the picture: the ring of a focus the keyboard gave.
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        // The radius is the same 12 as the border-radius in the style sheet, so the ring follows
        // the corners.
        FocusRing::paint(this, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The tap counts on release and inside the box, so the user can still cancel by dragging
        // out before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Other keys go to the base class, which leaves them unaccepted so that parent widgets can
        // handle them.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onTap)
            m_onTap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// Uses the given controller, which may already be filled for an edit, or else takes one from the
// registry. Without either, the page has just its app bar and the widget members stay unset.
GarmentFormScreen::GarmentFormScreen(GarmentFormController* controller, QWidget* parent) : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("garmentFormScreen"));
    if (!m_controller)
        m_controller = bx::screenController<GarmentFormController>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QPointer<GarmentFormScreen> self(this);
    // Read once without subscribing: title and button text are fixed for the life of the page, so
    // edit mode has to be set before construction.
    const bool editing = m_controller && m_controller->isEditMode.peek();
    // Shown on wide windows too: inside the garment sheet the bar's back arrow is the way back.
    layout->addWidget(customAppBar(this, editing ? QStringLiteral("Edit Garment") : QStringLiteral("Add Garment"),
                                   {.forceShowOnWeb = true, .onBackPressed = [self] {
                                        if (self)
                                            self->closePage();
                                    }}));
    if (!m_controller)
        return;
    GarmentFormController* c = m_controller;

    m_imageBox = new ImageBox([self] {
        if (self)
            bx::startDetached(self->pickImage(), QStringLiteral("garment picture"));
    });
    m_imageBox->setObjectName(QStringLiteral("garmentImageBox"));
    auto* boxLayout = new QVBoxLayout(m_imageBox);
    boxLayout->setContentsMargins(2, 2, 2, 2); // room for the focus ring
    m_image = new QLabel(m_imageBox);
    m_image->setObjectName(QStringLiteral("garmentImage"));
    m_image->setAlignment(Qt::AlignCenter);
    // The label covers nearly the whole box; letting mouse events through makes them land on the
    // box, where the tap is handled.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    boxLayout->addWidget(m_image);
    const QPointer<GarmentFormController> form(c);
    bx::obx(m_image, [self, form] {
        if (!self || !form || bx::isGone(form.data()))
            return;
        // These two reads are there for the subscription, and their results are dropped on
        // purpose. showImage reads with peek, so without them a newly picked picture would not
        // appear.
        form->pickedImage();
        form->imageUrl();
        bx::detail::RxTrackingScope untracked(nullptr);
        self->showImage();
    });
    auto* imageRow = new QWidget;
    auto* imageRowLayout = new QHBoxLayout(imageRow);
    imageRowLayout->setContentsMargins(0, 0, 0, 8);
    imageRowLayout->addStretch(1);
    imageRowLayout->addWidget(m_imageBox);
    imageRowLayout->addStretch(1);

    auto* name = new BorderTextField({.controller = c->nameController, .label = QStringLiteral("Name"), .hint = QStringLiteral("Enter garment name")});
    name->setObjectName(QStringLiteral("garmentFormName"));
    // saveGarment trims price and quantity but does not check that they are numbers; the
    // formatters on these two fields are where the input is restricted.
    auto* price = new BorderTextField({.controller = c->priceController,
                                       .label = QStringLiteral("Price"),
                                       .hint = QStringLiteral("Enter price"),
                                       .formatters = {DecimalInputFormatter{}},
                                       .keyboardType = TextInputType::Number});
    price->setObjectName(QStringLiteral("garmentFormPrice"));
    auto* quantity = new BorderTextField({.controller = c->quantityController,
                                          .label = QStringLiteral("Quantity"),
                                          .hint = QStringLiteral("Enter quantity"),
                                          .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                          .keyboardType = TextInputType::Number});
    quantity->setObjectName(QStringLiteral("garmentFormQuantity"));
    const QPointer<CustomListController> lists = c->customListController;
    // Each choice field pairs a list of the list controller with the form value that receives the
    // picked row; both must have the same entity type.
    auto* service = choiceField<CommonDropdownEntity>(QStringLiteral("garmentFormServiceType"), QStringLiteral("Service Type"),
                                                      QStringLiteral("Select service type"), lists, &CustomListController::serviceTypeList, form,
                                                      &GarmentFormController::selectedServiceType);
    auto* fabric = choiceField<CommonDropdownEntity>(QStringLiteral("garmentFormFabricType"), QStringLiteral("Fabric Type"),
                                                     QStringLiteral("Select fabric type"), lists, &CustomListController::fabricTypeList, form,
                                                     &GarmentFormController::selectedFabricType);
    auto* color = choiceField<ColorListEntity>(QStringLiteral("garmentFormColor"), QStringLiteral("Color"), QStringLiteral("Select color"), lists,
                                               &CustomListController::colorList, form, &GarmentFormController::selectedColor);

    auto* fields = new QWidget;
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->setSpacing(16);
    fieldsLayout->addWidget(imageRow);
    fieldsLayout->addWidget(name);
    fieldsLayout->addWidget(FormUIHelper::buildRedesignRow({price, quantity}));
    fieldsLayout->addWidget(service);
    fieldsLayout->addWidget(FormUIHelper::buildRedesignRow({fabric, color}));

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(8);
    bodyLayout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Garment Details")));
    bodyLayout->addWidget(FormUIHelper::buildRedesignCard({fields}));
    bodyLayout->addSpacing(32);
    // Takes up the spare height, so the card stays at the top when the window is taller than the
    // form.
    bodyLayout->addStretch(1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(FormUIHelper::buildRedesignFormWrapper(body, this, false, false));
    layout->addWidget(scroll, 1);

    // The loading state is bound to isSaving, which the controller's busy flag drives, so this
    // page does not have to reset it after a failed save.
    m_save = new NormalButton({.onPressed = [self] {
                                   if (self)
                                       bx::startDetached(self->pressSave(), QStringLiteral("garment save"));
                               },
                               .text = editing ? QStringLiteral("Update Garment") : QStringLiteral("Save Garment"),
                               .isLoading = {c, c->isSaving},
                               .color = AppColors::color(AppColors::primaryColor),
                               .textColor = AppColors::color(AppColors::white),
                               .padding = QMargins(16, 12, 16, 12)},
                              this);
    m_save->setObjectName(QStringLiteral("garmentSaveButton"));
    // Added to the outer layout and not to the scroll area, so the button stays visible while the
    // fields scroll.
    layout->addWidget(m_save);
}

// Chooses what the box shows: the picked file first, then an icon for a stored picture, then the
// icon for adding one. The observer in the constructor calls it when pickedImage or imageUrl
// changes.
void GarmentFormScreen::showImage()
{
    if (!m_controller || !m_image)
        return;
    const std::optional<QString> picked = m_controller->pickedImage.peek();
    const QString url = m_controller->imageUrl.peek();
    const auto icon = [this](const char* glyph) {
        m_image->setPixmap({});
        m_image->setFont(MaterialIcons::font(32));
        // The label is inside a styled box, so background and border are switched off explicitly
        // along with setting the icon's colour.
        m_image->setStyleSheet(QStringLiteral("color: #9E9E9E; background: transparent; border: none;"));
        m_image->setText(QString(MaterialIcons::codepoint(QString::fromLatin1(glyph)).value_or(QChar())));
    };
    if (picked && !picked->isEmpty()) {
        const QPixmap pixmap(*picked);
        if (!pixmap.isNull()) {
            m_image->setText({});
            // Expanding fills the square whatever the shape: with a side of S, a 400 by 200
            // picture becomes 2S by S, and the centred label shows its middle part.
            m_image->setPixmap(pixmap.scaled(kImageBoxSize - 2, kImageBoxSize - 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            return;
        }
        // The file could not be read as a picture. Its path stays in pickedImage, so a save still
        // tries to send that file.
        icon("image");
        return;
    }
    // A stored picture is not fetched here; the box says one exists.
    icon(url.isEmpty() ? "add_a_photo" : "image");
}

QCoro::Task<void> GarmentFormScreen::pickImage()
{
    const QPointer<GarmentFormScreen> self(this);
    const std::optional<QString> path = co_await FilePickHelper::pick(this, PickKind::Image);
    // The page may have been closed while the picker was open, hence the check before touching
    // members. No path leaves the earlier picture in place; a new one triggers the observer that
    // redraws the box.
    if (self && path && self->m_controller)
        self->m_controller->pickedImage.set(*path);
}

void GarmentFormScreen::closePage()
{
    // A host that sets onClose decides itself how the page goes away, and the navigator is then
    // not used. With neither, nothing happens.
    if (onClose)
        onClose();
    else if (bx::Navigator* navigator = bx::Navigator::of(this))
        navigator->back();
}

QCoro::Task<void> GarmentFormScreen::pressSave()
{
    // Drops a press during a running save before calling the controller, which refuses a second
    // save as well.
    if (!m_controller || m_controller->isSaving.peek())
        co_return;
    const QPointer<GarmentFormScreen> self(this);
    const bool saved = co_await m_controller->saveGarment();
    // A failed save leaves the page open with the entered values, so the user can correct them and
    // press again.
    if (!saved || !self)
        co_return;
    // The sheet this page was opened from, found before the page goes.
    QPointer<_GarmentSelectionSheet> sheet;
    // Starts at the parent and climbs to the nearest selection sheet. A page opened elsewhere
    // finds none, and then just the page closes.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* found = qobject_cast<_GarmentSelectionSheet*>(w)) {
            sheet = found;
            break;
        }
    }
    // Closing may destroy this page, so nothing after this line uses a member: the sheet is held
    // in a local guarded pointer and the reload is static.
    closePage();
    // Closing the page may already have taken the sheet with it, so its pointer, its closed state
    // and its callback are checked again before the call.
    if (sheet && !sheet->isClosed() && sheet->state() && sheet->state()->closeSheet)
        sheet->state()->closeSheet();
    GarmentFormController::reloadOpenJobCard();
}
