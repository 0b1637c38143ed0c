/*
 * Shows a dealer's used-car inputs straight from the vehicle controller's reactive values and
 * writes each edit back there, so the data has no second copy here. A reaction in the constructor
 * rebuilds the whole body when the dealer override changes, while the dropdowns, the KM field and
 * the two picture holders each follow their own values through smaller reactions. A new picture
 * goes from a title button through a source sheet and a file pick into the controller's list, and
 * the change of that list redraws the tiles. The picks are coroutines, so the widget and the
 * controller are tested again after each wait.
 */
#include "app/widget/screen/vehicle/widgets/used_car_fields_widget.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/generic_image_picker_bottom_sheet.h"
#include "app/widget/common/custom_radio_button.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/dropdown_item.h"
#include "app/widget/common/elided_label.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/images/file_pick_helper.h"
#include "app/widget/screen/vehicle/controllers/generic_vehicle_controller.h"
#include "app/widget/screen/vehicle/widgets/vehicle_image_value.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QCoroTask>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The option's text is both id and name, so the text stored in the controller can be handed back
// to the field as its selected value.
std::vector<DropdownItem> itemsOf(const QStringList& options)
{
    std::vector<DropdownItem> items;
    for (const QString& o : options)
        items.push_back({.id = o, .name = o});
    return items;
}

// A small round close mark in a tile's top right corner.
class CloseMark : public QWidget {
public:
    CloseMark(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        auto* glyph = new MaterialIconView(QStringLiteral("close"), Qt::white, 14, this);
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(glyph, 0, Qt::AlignCenter);
        // The radius of 10 is half the fixed side of 20, which turns the square into a circle.
        setStyleSheet(QStringLiteral("background:#E53935;border-radius:10px;"));
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release outside the mark does nothing, so a press can be called off by dragging away.
        // The callback may lead to this mark's own tile being replaced; the tiles are dropped with
        // deleteLater(), which keeps the mark alive until this handler has returned.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The name also limits the style sheet to this one frame: QLabel derives from QFrame, so a bare
// QFrame selector would draw the border around the label inside as well.
QWidget* framedLine(const QString& text, const QString& name)
{
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setStyleSheet(QStringLiteral("QFrame#%1{border:1px solid #E0E0E0;border-radius:8px;background:#FAFAFA;}").arg(name));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(12, 14, 12, 14);
    auto* label = new QLabel(text, frame);
    textStyleW400(QColor(0x75, 0x75, 0x75), 13).applyTo(label);
    line->addWidget(label, 1, Qt::AlignCenter);
    return frame;
}

// The row is made without a parent and gets one from the layout it is added to.
QWidget* titleRow(const QString& title, const QString& action, const QString& actionName, std::function<void()> onTap)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, row);
    textStyleW600(QColor(0x21, 0x21, 0x21), 14).applyTo(label);
    line->addWidget(label, 1);
    auto* button = new NormalTextButton({.onPressed = std::move(onTap), .text = action}, row);
    button->setObjectName(actionName);
    line->addWidget(button);
    return row;
}

// Tiles that wrap onto further lines in the width they get.
class TileFlow : public QWidget {
public:
    // The side stands in for the tile size while the flow is empty, and is the least width the
    // tiles are arranged for.
    explicit TileFlow(int side, QWidget* parent = nullptr) : QWidget(parent), m_side(side) {}
    // A tile needs its fixed size before it is added, because the arrangement reads its minimum
    // size at once.
    void add(QWidget* tile)
    {
        tile->setParent(this);
        m_tiles.append(tile);
        arrange();
    }
    QSize sizeHint() const override { return {m_side, heightForWidth(std::max(width(), m_side))}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        // The last tile of a line needs no gap after it, hence the one gap added to the width.
        // With 80-pixel tiles and a width of 350 this is (350 + 10) / (80 + 10) = 4 tiles per
        // line; a width below one tile still gives 1, which also keeps the next division from
        // dividing by zero.
        const int perLine = std::max(1, (w + kGap) / (tileWidth() + kGap));
        // Rounds up: 9 tiles at 4 per line give (9 + 3) / 4 = 3 lines, and so a height of 3 * 80 +
        // 2 * 10 = 260.
        const int lines = (int(m_tiles.size()) + perLine - 1) / perLine;
        // An empty flow is answered apart, as the formula would give it a height of minus one gap.
        return lines == 0 ? 0 : lines * tileHeight() + (lines - 1) * kGap;
    }

protected:
    void resizeEvent(QResizeEvent*) override { arrange(); }

private:
    static constexpr int kGap = 10;
    // The first tile's size is applied to the whole flow, so the tiles of one flow must be equal
    // in size.
    int tileWidth() const { return m_tiles.isEmpty() ? m_side : m_tiles.first()->minimumWidth(); }
    int tileHeight() const { return m_tiles.isEmpty() ? m_side : m_tiles.first()->minimumHeight(); }
    void arrange()
    {
        const int perLine = std::max(1, (std::max(width(), m_side) + kGap) / (tileWidth() + kGap));
        for (int i = 0; i < m_tiles.size(); ++i) {
            QWidget* t = m_tiles.at(i);
            t->setGeometry((i % perLine) * (tileWidth() + kGap), (i / perLine) * (tileHeight() + kGap), tileWidth(), tileHeight());
            // setParent() in add() hides the tile, so it has to be shown explicitly.
            t->show();
        }
        // Claims the height of the wrapped lines, so that a surrounding layout does not squeeze
        // the lower ones away. The same width gives the same height again, so repeated calls
        // settle.
        setMinimumHeight(heightForWidth(std::max(width(), m_side)));
    }
    int m_side;
    QList<QWidget*> m_tiles;
};

} // namespace

// The order is that of the dialog's radio buttons, and the first entry is the one chosen when the
// dialog opens. The list is a local static, so the returned reference stays valid.
const QStringList& UsedCarFieldsWidget::documentKinds()
{
    static const QStringList kinds{QStringLiteral("RC Book"), QStringLiteral("Insurance Copy"), QStringLiteral("NOC"),
                                   QStringLiteral("PUC"),     QStringLiteral("Fitness Certificate"), QStringLiteral("Other Document")};
    return kinds;
}

UsedCarFieldsWidget::UsedCarFieldsWidget(GenericVehicleController* controller, QWidget* parent) : QWidget(parent), m_c(controller)
{
    setObjectName(QStringLiteral("usedCarFields"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);
    // The dealer test reads the override, so a change of mode shows or drops the block.
    bx::obx(this, [this] {
        // The value is thrown away: this read alone ties the reaction to the override, because
        // build() runs untracked. If build() were tracked, the values it reads would become
        // triggers too, and an edit could replace the very field being used.
        if (m_c)
            (void)m_c->usedCarDealerOverride.value();
        // The parts follow their own values, not this reaction.
        bx::detail::RxTrackingScope untracked(nullptr);
        build();
    });
}

QWidget* UsedCarFieldsWidget::_buildImageWidget(const QString& value, int side, QWidget* parent)
{
    return vehicle_image::buildImageWidget(value, side, parent);
}

// Replaces the whole body rather than patching it. Nothing entered is lost, since texts and
// choices are held by the controller and the new fields are bound to the same objects.
void UsedCarFieldsWidget::build()
{
    if (m_body) {
        m_root->removeWidget(m_body);
        // deleteLater() leaves the old body in place until the event loop runs, so it is taken out
        // of the layout and hidden first; otherwise it would show along with the new one.
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    GenericVehicleController* c = m_c;
    // A controller that has been destroyed reads as null here and is treated like a login that is
    // no dealer. m_body is null by now, so a later rebuild starts clean.
    if (!c || !c->isUsedCarDealer()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    auto* body = new QWidget(this);
    m_body = body;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The callbacks below outlive this call and hold raw pointers to members of the controller.
    // Those pointers are good only while the controller lives, so each callback has to test this
    // guard before it touches them.
    const QPointer<GenericVehicleController> alive(c);

    // Makes one dropdown bound both ways to a controller value. It captures by reference and so
    // works only during build(); what it hands to the field and the reaction is captured by copy.
    // A null error means that the field has no error mark.
    const auto dropdown = [&](const QString& label, const QString& hint, const QStringList& options, bx::Rx<std::optional<QString>>& value,
                              bx::Rx<bool>* error, const QString& name) {
        bx::Rx<std::optional<QString>>* v = &value;
        auto* field = new BorderTextField({.label = label,
                                           .hint = hint,
                                           .items = itemsOf(options),
                                           .onItemSelected =
                                               [alive, v, error](const QVariant& chosen) {
                                                   if (!alive)
                                                       return;
                                                   const QString text = chosen.toString();
                                                   // An empty choice is stored as no value, so an empty
                                                   // string is not written from here.
                                                   v->set(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
                                                   // Only a real choice takes the error mark away;
                                                   // clearing the field leaves it as it was.
                                                   if (error && !text.isEmpty())
                                                       error->set(false);
                                               }},
                                          body);
        field->setObjectName(name);
        // The way back from the controller to the field: a value set elsewhere, such as by loading
        // a vehicle, shows up here too. Without a stored value the field gets an invalid QVariant,
        // which stands for no selection.
        bx::obx(field, [field, alive, v, error] {
            if (!alive)
                return;
            const std::optional<QString> current = v->value();
            const bool isError = error && error->value();
            field->updateProps([&](BorderTextField::Props& p) {
                p.selectedValue = current ? QVariant(*current) : QVariant();
                p.isError = isError;
            });
        });
        return field;
    };

    // "Basic Used Car Details"
    auto* km = new BorderTextField({.controller = c->kmDrivenController,
                                    .label = QStringLiteral("KM Driven"),
                                    .hint = QStringLiteral("Enter KM Driven"),
                                    .keyboardType = TextInputType::Number,
                                    .onChanged =
                                        [alive](const QString& text) {
                                            // Text of blanks alone does not count as an entry and
                                            // leaves the error mark on.
                                            if (alive && !text.trimmed().isEmpty())
                                                alive->kmDrivenError.set(false);
                                        }},
                                   body);
    km->setObjectName(QStringLiteral("kmDrivenField"));
    // Only the error mark needs a reaction here, as the text itself goes through
    // kmDrivenController.
    bx::obx(km, [km, alive] {
        if (alive) {
            const bool e = alive->kmDrivenError.value();
            km->updateProps([&](BorderTextField::Props& p) { p.isError = e; });
        }
    });
    auto* ownership = dropdown(QStringLiteral("Ownership"), QStringLiteral("Select Ownership"), GenericVehicleController::ownershipOptions,
                               c->ownership, &c->ownershipError, QStringLiteral("ownershipField"));
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Basic Used Car Details")));
    column->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({km, ownership})}));

    // "Document Details"
    auto* rc = dropdown(QStringLiteral("RC Status"), QStringLiteral("Select RC Status"), GenericVehicleController::rcStatusOptions, c->rcStatus,
                        nullptr, QStringLiteral("rcStatusField"));
    auto* noc = dropdown(QStringLiteral("NOC Required"), QStringLiteral("Select NOC Required"), GenericVehicleController::nocRequiredOptions,
                         c->nocRequired, nullptr, QStringLiteral("nocRequiredField"));
    auto* insurance = dropdown(QStringLiteral("Insurance Type"), QStringLiteral("Select Insurance Type"),
                               GenericVehicleController::insuranceTypeOptions, c->insuranceType, nullptr, QStringLiteral("insuranceTypeField"));
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Document Details")));
    column->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({rc, noc}), insurance, _buildDocumentImagesSection()}));

    // "Inspection Details"
    const QStringList& cond = GenericVehicleController::conditionOptions;
    const QString pick = QStringLiteral("Select Condition");
    auto* exterior = dropdown(QStringLiteral("Exterior Condition"), pick, cond, c->exteriorCondition, nullptr, QStringLiteral("exteriorConditionField"));
    auto* interior = dropdown(QStringLiteral("Interior Condition"), pick, cond, c->interiorCondition, nullptr, QStringLiteral("interiorConditionField"));
    auto* engine = dropdown(QStringLiteral("Engine Condition"), pick, cond, c->engineCondition, nullptr, QStringLiteral("engineConditionField"));
    auto* battery = dropdown(QStringLiteral("Battery Condition"), pick, cond, c->batteryCondition, nullptr, QStringLiteral("batteryConditionField"));
    auto* ac = dropdown(QStringLiteral("AC Condition"), pick, cond, c->acCondition, nullptr, QStringLiteral("acConditionField"));
    auto* tyre = dropdown(QStringLiteral("Tyre Condition"), pick, cond, c->tyreCondition, nullptr, QStringLiteral("tyreConditionField"));
    auto* accident = dropdown(QStringLiteral("Accident History"), QStringLiteral("Select History"), GenericVehicleController::accidentHistoryOptions,
                              c->accidentHistory, nullptr, QStringLiteral("accidentHistoryField"));
    auto* service = dropdown(QStringLiteral("Service Required"), QStringLiteral("Select Service Required"),
                             GenericVehicleController::serviceRequiredOptions, c->serviceRequired, nullptr, QStringLiteral("serviceRequiredField"));
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Inspection Details")));
    column->addWidget(FormUIHelper::buildRedesignCard({FormUIHelper::buildRedesignRow({exterior, interior}), FormUIHelper::buildRedesignRow({engine, battery}),
                                                       FormUIHelper::buildRedesignRow({ac, tyre}), FormUIHelper::buildRedesignRow({accident, service})}));

    // "Vehicle Photos"
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Vehicle Photos")));
    column->addWidget(FormUIHelper::buildRedesignCard({_buildVehiclePhotosSection()}));

    // "Remark / Notes"
    auto* remark = new BorderTextField({.controller = c->remarkController,
                                        .label = QStringLiteral("Remark"),
                                        .hint = QStringLiteral("Enter remark or vehicle notes..."),
                                        .maxLines = 3},
                                       body);
    remark->setObjectName(QStringLiteral("remarkField"));
    column->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Remark / Notes")));
    column->addWidget(FormUIHelper::buildRedesignCard({remark}));
    m_root->addWidget(body);
}

// The title row is made once, and only the content of the holder is replaced when the photo list
// changes. The reaction is bound to the holder, apart from the one that rebuilds the body.
QWidget* UsedCarFieldsWidget::_buildVehiclePhotosSection()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("vehiclePhotosSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QPointer<UsedCarFieldsWidget> self(this);
    column->addWidget(titleRow(QStringLiteral("Vehicle Photos"), QStringLiteral("Add Photo"), QStringLiteral("addPhotoButton"), [self] {
        if (self)
            self->_showImagePicker();
    }));
    auto* holder = new QWidget(section);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    const QPointer<GenericVehicleController> c = m_c;
    bx::obx(holder, [self, c, holderColumn] {
        if (!self || !c)
            return;
        // This read ties the reaction to the list. The local copy keeps the loop and the indexes
        // below on one state of it.
        const QStringList photos = c->vehiclePhotos.value();
        // takeAt() hands over the layout item but does not delete its widget, so the two are
        // released separately. The widget goes later because the tap that removed a photo may
        // still be running inside one of these tiles.
        while (QLayoutItem* item = holderColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        if (photos.isEmpty()) {
            QWidget* none = framedLine(QStringLiteral("No vehicle photos added"), QStringLiteral("noVehiclePhotos"));
            holderColumn->addWidget(none);
            // Shown only after addWidget() has given it a parent; before that, show() would open
            // it as a window of its own.
            none->show();
            return;
        }
        // With the list not empty, all tiles are made anew on each change, which also renews the
        // indexes held by their close marks.
        auto* flow = new TileFlow(kPhotoSide);
        flow->setObjectName(QStringLiteral("vehiclePhotoTiles"));
        for (int i = 0; i < photos.size(); ++i) {
            auto* tile = new QWidget;
            tile->setObjectName(QStringLiteral("vehiclePhotoTile"));
            tile->setFixedSize(kPhotoSide, kPhotoSide);
            // The result is not needed: the picture is a child of the tile, fills it from its top
            // left corner, and is owned by it.
            _buildImageWidget(photos.at(i), kPhotoSide, tile);
            // The index is the photo's place at the time of drawing. A tap that comes after the
            // list has shrunk is caught by the range check in removePhoto().
            auto* close = new CloseMark([self, i] {
                if (self)
                    self->removePhoto(i);
            }, tile);
            close->setObjectName(QStringLiteral("removePhoto"));
            // Two pixels in from the top right corner: 80 - 20 - 2 puts the mark at x = 58. It was
            // created after the picture and therefore lies above it.
            close->move(kPhotoSide - close->width() - 2, 2);
            flow->add(tile);
        }
        holderColumn->addWidget(flow);
        flow->show();
    });
    return section;
}

// Works like the photo section, but each entry is a map with the keys "name" and "image", and its
// tile carries a caption.
QWidget* UsedCarFieldsWidget::_buildDocumentImagesSection()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("documentImagesSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QPointer<UsedCarFieldsWidget> self(this);
    column->addWidget(titleRow(QStringLiteral("Document Images"), QStringLiteral("Add Document"), QStringLiteral("addDocumentButton"), [self] {
        // The kind dialog is a coroutine and a tap cannot wait for it, so it is started detached.
        if (self)
            bx::startDetached(self->_showDocumentImagePicker(), QStringLiteral("document kind"));
    }));
    auto* holder = new QWidget(section);
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder);
    const QPointer<GenericVehicleController> c = m_c;
    bx::obx(holder, [self, c, holderColumn] {
        if (!self || !c)
            return;
        const QList<QMap<QString, QString>> documents = c->documentImages.value();
        while (QLayoutItem* item = holderColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        if (documents.isEmpty()) {
            QWidget* none = framedLine(QStringLiteral("No document images added"), QStringLiteral("noDocumentImages"));
            holderColumn->addWidget(none);
            none->show();
            return;
        }
        auto* flow = new TileFlow(kDocumentSide);
        flow->setObjectName(QStringLiteral("documentTiles"));
        for (int i = 0; i < documents.size(); ++i) {
            const QMap<QString, QString>& doc = documents.at(i);
            auto* tile = new QWidget;
            tile->setObjectName(QStringLiteral("documentTile"));
            // The extra 28 pixels hold the spacing of 4 and leave 24 for the caption.
            tile->setFixedSize(kDocumentSide, kDocumentSide + 28);
            auto* tileColumn = new QVBoxLayout(tile);
            tileColumn->setContentsMargins(0, 0, 0, 0);
            tileColumn->setSpacing(4);
            // An entry without an image gives an empty string here, which is drawn as the mark for
            // an empty picture.
            tileColumn->addWidget(_buildImageWidget(doc.value(QStringLiteral("image")), kDocumentSide, tile));
            // The fallback covers a missing name only; a name that is present but empty gives an
            // empty caption.
            auto* caption = new ElidedLabel(doc.contains(QStringLiteral("name")) ? doc.value(QStringLiteral("name")) : QStringLiteral("Document"), tile);
            caption->setObjectName(QStringLiteral("documentCaption"));
            textStyleW500(QColor(0x42, 0x42, 0x42), 12).applyTo(caption);
            // Measured after the text style is applied, so that the height fits the final font.
            caption->setMinimumHeight(caption->sizeHint().height());
            tileColumn->addWidget(caption);
            auto* close = new CloseMark([self, i] {
                if (self)
                    self->removeDocument(i);
            }, tile);
            close->setObjectName(QStringLiteral("removeDocument"));
            // The mark is not part of the tile's layout, so it is placed by hand, at x = 100 - 20
            // - 2 = 78, and raised above the picture.
            close->move(kDocumentSide - close->width() - 2, 2);
            close->raise();
            flow->add(tile);
        }
        holderColumn->addWidget(flow);
        flow->show();
    });
    return section;
}

// An index out of range, or a controller that is gone, makes this do nothing. The tiles are not
// touched here; they follow from the change of the list.
void UsedCarFieldsWidget::removePhoto(int index)
{
    if (m_c && index >= 0 && index < m_c->vehiclePhotos.peek().size())
        m_c->vehiclePhotos.update([index](QStringList& photos) { photos.removeAt(index); });
}

void UsedCarFieldsWidget::removeDocument(int index)
{
    if (m_c && index >= 0 && index < m_c->documentImages.peek().size())
        m_c->documentImages.update([index](QList<QMap<QString, QString>>& docs) { docs.removeAt(index); });
}

// Both source sheets end here when the camera is chosen; pictures come in through the gallery
// choice alone.
void UsedCarFieldsWidget::reportNoCamera() { ModernToast::showError(QStringLiteral("No camera is available on this computer"), this); }

// Returns without a result: what is chosen arrives in the callbacks, which may run after this
// widget is gone and therefore test it first.
void UsedCarFieldsWidget::_showImagePicker()
{
    const QPointer<UsedCarFieldsWidget> self(this);
    showGenericImagePickerBottomSheet(
        this,
        [self] {
            if (self)
                self->reportNoCamera();
        },
        [self] {
            if (self)
                bx::startDetached(self->addPhotosFromGallery(), QStringLiteral("vehicle photos"));
        },
        false, QStringLiteral("Add Vehicle Photo"));
}

QCoro::Task<void> UsedCarFieldsWidget::addPhotosFromGallery()
{
    const QPointer<UsedCarFieldsWidget> self(this);
    const QStringList paths = co_await FilePickHelper::pickImages(this);
    // The order matters: m_c is a member, so it may be read only once the widget is known to have
    // outlived the wait.
    if (!self || !m_c)
        co_return;
    QStringList added;
    int unreadable = 0;
    // Files are judged one by one, so a bad one does not spoil the rest: of three files with one
    // unreadable, two are added and one message is shown. A pick without files adds nothing and
    // reports nothing.
    for (const QString& path : paths) {
        if (const std::optional<QString> value = vehicle_image::fromFile(path))
            added << *value;
        else
            ++unreadable;
    }
    // All new photos go in with a single update, so the list changes once for the whole pick and
    // not once per photo.
    if (!added.isEmpty())
        m_c->vehiclePhotos.update([&added](QStringList& photos) { photos << added; });
    if (unreadable > 0)
        ModernToast::showError(QStringLiteral("A chosen file is not a picture that can be read"), this);
}

// Asks for the kind first and opens the source sheet only after a kind was confirmed.
QCoro::Task<void> UsedCarFieldsWidget::_showDocumentImagePicker()
{
    const QPointer<UsedCarFieldsWidget> self(this);
    auto build = [] {
        auto* dialog = new QWidget;
        dialog->setObjectName(QStringLiteral("documentKindDialog"));
        dialog->setFixedWidth(340);
        auto* column = new QVBoxLayout(dialog);
        column->setContentsMargins(20, 18, 20, 16);
        column->setSpacing(6);
        auto* title = new QLabel(QStringLiteral("Select Document Name"), dialog);
        textStyleW600(QColor(0x21, 0x21, 0x21), 16).applyTo(title);
        column->addWidget(title);
        // Shared by the radio buttons and the Next button, which outlive this builder. It starts
        // with the first kind, so pressing Next straight away yields "RC Book".
        auto chosen = std::make_shared<QString>(documentKinds().first());
        QList<CustomRadioButton<QString>*> radios;
        for (const QString& kind : documentKinds()) {
            auto* radio = new CustomRadioButton<QString>({.value = kind, .groupValue = *chosen, .label = kind}, dialog);
            radio->setObjectName(QStringLiteral("documentKind"));
            radios << radio;
            column->addWidget(radio);
        }
        // A second loop is needed because each callback takes a copy of the list of buttons, which
        // must be complete by then.
        for (auto* radio : radios)
            radio->setOnChanged([radios, chosen, kind = radio->value()](std::optional<QString>) {
                *chosen = kind;
                // The buttons know nothing of each other; passing the new group value to every one
                // of them is what clears the former choice.
                for (auto* r : radios)
                    r->setGroupValue(kind);
            });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        auto* cancel = new NormalTextButton({.onPressed = [dialog] { AppDialogHelper::close(dialog); }, .text = QStringLiteral("Cancel")}, dialog);
        cancel->setObjectName(QStringLiteral("cancelDocumentKind"));
        buttons->addWidget(cancel);
        auto* next = new NormalButton({.onPressed = [dialog, chosen] { AppDialogHelper::close(dialog, *chosen); },
                                       .text = QStringLiteral("Next (Pick Image)"),
                                       .fontSize = 14,
                                       .height = 40,
                                       .padding = {14, 8, 14, 8}},
                                      dialog);
        next->setObjectName(QStringLiteral("nextPickImage"));
        buttons->addWidget(next);
        column->addLayout(buttons);
        return dialog;
    };
    const QVariant kind = co_await AppDialogHelper::showDialog(build, this);
    // Closing without a kind gives no usable value, and the flow ends here without a message.
    if (self && kind.isValid() && !kind.toString().isEmpty())
        self->_pickDocumentImage(kind.toString());
}

// The kind is copied into the gallery callback, since the reference may no longer be valid when
// the choice is made.
void UsedCarFieldsWidget::_pickDocumentImage(const QString& kind)
{
    const QPointer<UsedCarFieldsWidget> self(this);
    showGenericImagePickerBottomSheet(
        this,
        [self] {
            if (self)
                self->reportNoCamera();
        },
        [self, kind] {
            if (self)
                bx::startDetached(self->addDocumentFromGallery(kind), QStringLiteral("document image"));
        },
        false, QStringLiteral("Add ") + kind + QStringLiteral(" Image"));
}

// The kind is taken by value because the coroutine reads it after a wait, when a caller's string
// could be gone.
QCoro::Task<void> UsedCarFieldsWidget::addDocumentFromGallery(QString kind)
{
    const QPointer<UsedCarFieldsWidget> self(this);
    const std::optional<QString> path = co_await FilePickHelper::pick(this, PickKind::Image);
    // A pick without a file ends silently, unlike a file that cannot be decoded, which is reported
    // below.
    if (!self || !m_c || !path)
        co_return;
    const std::optional<QString> value = vehicle_image::fromFile(*path);
    if (!value) {
        ModernToast::showError(QStringLiteral("A chosen file is not a picture that can be read"), this);
        co_return;
    }
    m_c->documentImages.update([&](QList<QMap<QString, QString>>& docs) {
        // Always appends, so the same kind can be stored more than once. The two keys are the ones
        // the document tiles read.
        docs.append({{QStringLiteral("name"), kind}, {QStringLiteral("image"), *value}});
    });
}
