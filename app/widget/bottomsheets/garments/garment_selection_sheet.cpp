/*
 * Shows the garment catalogue over a job sheet, where ticking a garment selects it and an expanded
 * row edits its line. showGarmentSelectionBottomSheet() registers a controller, puts the sheet in
 * a frame and removes the controller after the sheet has closed. The sheet builds the widgets,
 * while its state object makes the decisions and calls back through three hooks to shake, close or
 * open the garment form. Changes to the catalogue, the selection or the open editors queue one
 * rebuild of the list. Editors hold weak references to their lines, so a line that is removed is
 * not kept alive by its fields.
 */
#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"

#include "app/models/entity/laundry_garment_item.h"
#include "app/core/country/currency_helper.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/bottomsheets/garments/controllers/garment_selection_controller.h"
#include "app/widget/bottomsheets/sheet_close_button.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/controller/custom_list_controller.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/digits_only_formatter.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/speech_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/images/custom_network_image.h"
#include "app/widget/screen/garment/controllers/garment_form_controller.h"
#include "app/widget/screen/garment/garment_form_screen.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/validation/shake_widget.h"
#include "platform/state/async.h"
#include "platform/state/registry.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 600;
constexpr qreal kDialogHeightFactor = 0.85;
constexpr qreal kSheetHeightFactor = 0.9;
constexpr int kPhotoSize = 40;

QColor color(QRgb rgb) { return AppColors::color(rgb); }

// Prices: digits and one point with at most two decimals; anything else keeps the old text.
TextEditingValue priceFormatter(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    // The pattern is tested on the whole new text, so pasted text is judged like typed text. "",
    // "12", ".", "12." and "12.50" pass; "12.345", "1,5" and "-1" do not, and the field then keeps
    // its old value. An empty text and a lone point must pass, or the user could not clear the
    // field or begin with the point.
    static const QRegularExpression allowed(QStringLiteral("^\\d*\\.?\\d{0,2}$"));
    return allowed.match(newValue.text).hasMatch() ? newValue : oldValue;
}

// A field of the editor over one text of a garment line: the line's text is the truth, the
// field follows it, and the user's typing goes back into it.
void bindLineText(TextEditingController* field, const std::weak_ptr<LaundryGarmentItem>& weak, bx::TextFieldModel LaundryGarmentItem::*text,
                  QObject* owner)
{
    // The first text is set before the signal is connected, so filling the field does not count as
    // typing and is not written back into the line.
    if (const auto line = weak.lock())
        field->setText(((*line).*text).text());
    // The owner is the context object of the connection, so the write-back ends when the editor is
    // deleted. The line is looked up at each signal, because it may have left the job sheet while
    // the field is still on screen.
    QObject::connect(field, &TextEditingController::textChanged, owner, [weak, text](const QString& typed) {
        if (const auto line = weak.lock())
            ((*line).*text).setText(typed);
    });
    bx::obx(owner, [weak, text, field = QPointer(field)] {
        const auto line = weak.lock();
        if (!line || !field)
            return;
        const QString current = ((*line).*text).text();
        // Setting the text only when it differs ends the round trip: typing changes the line, the
        // line runs this block, and the equal text stops it. It also spares the cursor, which a
        // needless setText() could move while the user types.
        if (field->text() != current)
            field->setText(current);
    });
}

// The tick box of a row: a rounded square, filled with a tick when on.
class TickBox final : public QAbstractButton {
public:
    explicit TickBox(QWidget* parent) : QAbstractButton(parent)
    {
        // A click flips the box at once, before the selection has been changed. The rebuilt row
        // then sets the box from the selection, which has the last word.
        setCheckable(true);
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The visible square is 28 - 10 = 18 wide. The 5 pixels around it enlarge the area that
        // takes clicks and leave room for the focus ring, which would otherwise touch the square.
        const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
        const QColor primary = color(AppColors::primaryColor);
        if (hasFocus()) {
            p.setPen(QPen(color(AppColors::blue500), 2));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(primary);
            p.drawRoundedRect(box, 4, 4);
            FieldIcon::paint(p, FieldGlyph::Check, box.adjusted(2, 2, -2, -2), Qt::white);
        } else {
            p.setPen(QPen(color(AppColors::grey600), 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 4, 4);
        }
    }
};

// Completes `done` when called (a page's close, awaited elsewhere).
std::function<void()> completer(std::shared_ptr<bx::Completer<bool>> done)
{
    // The returned function shares ownership of the completer, so it can still be called after the
    // coroutine that awaited it has ended.
    return [done] { done->complete(true); };
}

// A garment's card: rounded, tinted and outlined in the primary colour while ticked. Painted
// here rather than by a style sheet, which would change how the editor's fields paint.
class RowCard final : public QWidget {
public:
    // The selected state is fixed for the life of the card. A change of selection builds a new
    // card instead of repainting this one, so there is no setter.
    RowCard(bool selected, QWidget* parent) : QWidget(parent), m_selected(selected) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_selected ? color(AppColors::blue500) : QColor(0xE2, 0xE8, 0xF0), 1));
        p.setBrush(m_selected ? color(AppColors::blue50) : color(AppColors::white));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    bool m_selected;
};

// A small round icon button (pencil, arrow, − and +).
QPushButton* iconButton(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    // The places %1, %2 and %3 are the background, the text and the hover colour. %2 is used
    // twice, so the focus border has the colour of the text. A radius of 16 on the 32-wide button
    // makes it a circle.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 16px; font-size: 16px; }"
                                         "QPushButton:hover { background: %3; } QPushButton:focus { border: 2px solid %2; }")
                              .arg(color(AppColors::white).name(), color(AppColors::primaryColor).name(), color(AppColors::blue50).name()));
    return button;
}

// Uses the icon font when it is available and knows the glyph. Otherwise a plain character stands
// in: "edit" gives the pencil, a name ending in "up" the upward arrow, and any other name the
// downward arrow. A new glyph therefore needs its own fallback here.
QPushButton* glyphButton(const QString& name, const QString& glyph, const QString& tip, QWidget* parent)
{
    auto* button = iconButton(name, QString(), tip, parent);
    if (const auto code = MaterialIcons::codepoint(glyph); code && MaterialIcons::fontAvailable()) {
        button->setText(QString(*code));
        button->setFont(MaterialIcons::font(20));
    } else {
        button->setText(glyph == QLatin1String("edit") ? QStringLiteral("✎") : glyph.endsWith(QLatin1String("up")) ? QStringLiteral("▴") : QStringLiteral("▾"));
    }
    return button;
}

// The garment's photo from "image_url", the laundry icon when it has none or it fails.
QWidget* garmentPhoto(QString url, QWidget* parent)
{
    auto* photo = new CustomNetworkImage({.url = std::move(url), .fallback = [] {
                                              auto* holder = new QWidget;
                                              auto* icon = new MaterialIconView(QStringLiteral("local_laundry_service"),
                                                                                color(AppColors::primaryColor), 24, holder);
                                              icon->setObjectName(QStringLiteral("garmentIcon"));
                                              // Centres the icon by hand, since the holder has no
                                              // layout: an icon whose hint is 24 wide is placed at
                                              // (40 - 24) / 2 = 8. This relies on the holder being
                                              // shown at the fixed photo size.
                                              icon->move((kPhotoSize - icon->sizeHint().width()) / 2,
                                                         (kPhotoSize - icon->sizeHint().height()) / 2);
                                              return holder;
                                          }},
                                         parent);
    photo->setObjectName(QStringLiteral("garmentPhoto"));
    photo->setFixedSize(kPhotoSize, kPhotoSize);
    return photo;
}

// The frame around the sheet: on wide windows a white rounded dialog 600 wide and 85 % of the
// window high, else a sheet 90 % high. It follows the window's size.
class GarmentSheetFrame final : public QWidget {
public:
    GarmentSheetFrame(QWidget* sheet, QWidget* window, bool dialog) : m_window(window), m_dialog(dialog)
    {
        setObjectName(dialog ? QStringLiteral("garmentSheetDialog") : QStringLiteral("garmentSheetBottom"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sheet);
        // Only the sheet's own controls lead out; Escape and the barrier reach its close guard.
        AppDialogHelper::setBackBlocked(this);
        // The frame watches the window because its own height is a share of the window's, and a
        // fixed-size widget would not be resized along with it. Without a window it keeps the
        // fallback size.
        if (m_window)
            m_window->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window already has its new geometry when the resize event is delivered, so fit() can
        // read the height directly. The event is passed on, since the window still has to handle
        // it itself.
        if (watched == m_window && event->type() == QEvent::Resize)
            fit();
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (!m_dialog)
            return;
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 16, 16);
        // The mask cuts the dialog's corners off for the child widgets too. Painting a rounded
        // background would not be enough, because the sheet inside fills its full rectangle. The
        // bottom sheet needs no mask here; its corner radius is given to the helper that shows it.
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
    }

private:
    void fit()
    {
        // A window 1000 high gives a dialog of 600 by 850 or a sheet 900 high. If there is no
        // window, or it has been destroyed, 600 is assumed, which gives 510 or 540.
        const int height = m_window ? m_window->height() : 600;
        if (m_dialog)
            setFixedSize(kDialogWidth, int(height * kDialogHeightFactor));
        else
            setFixedHeight(int(height * kSheetHeightFactor));
    }
    QPointer<QWidget> m_window;
    bool m_dialog;
};

} // namespace

// Builds the fixed parts once: header, search row, scroll area and save button. The state object
// is created first because the callbacks below use it. The hooks are filled in after the widgets
// they act on exist, and the list is built last, when the state and the layouts are complete.
_GarmentSelectionSheet::_GarmentSelectionSheet(GarmentSelectionController* controller, GenericJobsheetController* engine, QWidget* parent)
    : QWidget(parent), m_state(new _GarmentSelectionSheetState(controller, engine, this)), m_controller(controller)
{
    setObjectName(QStringLiteral("garmentSelectionSheet"));
    // A palette, not a style sheet: a sheet on a parent would change how the fields inside paint.
    QPalette white = palette();
    white.setColor(QPalette::Window, color(AppColors::white));
    setPalette(white);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    auto* main = new QWidget(m_pages);
    main->setObjectName(QStringLiteral("garmentSheetMain"));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages->addWidget(main);

    // Header.
    auto* header = new QWidget(main);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 16, 12, 8);
    auto* title = new QLabel(QStringLiteral("Select Garments"), header);
    title->setObjectName(QStringLiteral("garmentSheetTitle"));
    textStyleW700(color(AppColors::blackText), 18).applyTo(title);
    headerRow->addWidget(title, 1);
    auto* closeButton = new SheetCloseButton(QStringLiteral("garmentSheetClose"), header);
    connect(closeButton, &QAbstractButton::clicked, this, [this] { bx::startDetached(m_state->_saveAndClose(), QStringLiteral("garment sheet close")); });
    headerRow->addWidget(closeButton);
    column->addWidget(header);

    // Search row: the search text is also the name of a garment created with "+".
    auto* searchRow = new QWidget(main);
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(16, 4, 16, 8);
    searchLayout->setSpacing(8);
    auto* searchText = new TextEditingController(this);
    // The callbacks below can run after the controller has been removed from the registry, so they
    // hold a guarded pointer and also ask isGone() before they touch it.
    const QPointer<GarmentSelectionController> c(controller);
    m_search = new SpeechTextField({.controller = searchText,
                                    .hint = QStringLiteral("Search Garment..."),
                                    .onChanged = [c](const QString& text) {
                                        if (c && !bx::isGone(c.data()))
                                            c->filterGarments(text);
                                    }},
                                   searchRow);
    m_search->setObjectName(QStringLiteral("garmentSearch"));
    // Carries the query back into the field when it was changed from elsewhere. The comparison
    // stops the loop in which typing sets the query and the query sets the text again.
    bx::obx(m_search, [c, searchText] {
        if (!c || bx::isGone(c.data()))
            return;
        const QString query = c->searchQuery();
        if (searchText->text() != query)
            searchText->setText(query);
    });
    searchLayout->addWidget(m_search, 1);

    auto* add = new QPushButton(QStringLiteral("+"), searchRow);
    add->setObjectName(QStringLiteral("garmentQuickAdd"));
    add->setToolTip(QStringLiteral("Add garment"));
    add->setFixedSize(56, 56);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 28px; font-size: 26px; font-weight: 500; padding-bottom: 3px; }"
                                      "QPushButton:hover { background: %2; } QPushButton:focus { border: 3px solid %3; }")
                           .arg(color(AppColors::primaryColor).name(), color(AppColors::blue600).name(), color(AppColors::blue200).name()));
    // The spinner sits in a layout inside the button, centred over the place of the plus sign.
    // Hiding one while the other shows keeps the button's size, so the search field beside it does
    // not jump.
    auto* addLayout = new QVBoxLayout(add);
    addLayout->setContentsMargins(0, 0, 0, 0);
    auto* addSpinner = new ScrollToLoadSpinner({.showText = false, .verticalPadding = 0, .size = 22, .color = Qt::white,
                                                .trackColor = QColor(255, 255, 255, 80)},
                                               add);
    addSpinner->setObjectName(QStringLiteral("garmentQuickAddSpinner"));
    addLayout->addWidget(addSpinner, 0, Qt::AlignCenter);
    addSpinner->hide();
    // The button follows the shared isSaving flag, so it also spins while the Save button's work
    // holds that flag. When the controller is gone it counts as idle and shows the plus sign.
    bx::obx(add, [c, add, addSpinner] {
        const bool saving = c && !bx::isGone(c.data()) && c->isSaving();
        addSpinner->setVisible(saving);
        add->setText(saving ? QString() : QStringLiteral("+"));
    });
    connect(add, &QPushButton::clicked, this, [this, c] {
        // Taps while a garment is being saved are ignored.
        if (!c || bx::isGone(c.data()) || c->isSaving.peek())
            return;
        bx::startDetached(m_state->quickCreate(), QStringLiteral("garment quick create"));
    });
    m_add = add;
    searchLayout->addWidget(add);
    column->addWidget(searchRow);

    // The list.
    m_scroll = new QScrollArea(main);
    m_scroll->setObjectName(QStringLiteral("garmentList"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_listContent = new QWidget;
    m_listContent->setObjectName(QStringLiteral("garmentListContent"));
    m_listLayout = new QVBoxLayout(m_listContent);
    m_listLayout->setContentsMargins(16, 4, 16, 12);
    m_listLayout->setSpacing(8);
    m_scroll->setWidget(m_listContent);
    column->addWidget(m_scroll, 1);

    // "Save".
    m_save = new NormalButton({.onPressed = [this] { bx::startDetached(m_state->_saveAndClose(), QStringLiteral("garment sheet save")); },
                               .text = QStringLiteral("Save"),
                               .isLoading = {controller, controller->isSaving},
                               .padding = QMargins(16, 8, 16, 16)},
                              main);
    // Save and the close cross both start _saveAndClose(), so leaving by the cross is not a
    // cancel. The loading state comes from isSaving, which a quick create raises too.
    m_save->setObjectName(QStringLiteral("garmentSheetSave"));
    m_shakeKey = new ShakeWidget(m_save, main);
    column->addWidget(m_shakeKey);

    // The hooks are stored in the state object and may be called at the end of a request, when the
    // sheet could already be destroyed. They therefore test a guarded pointer instead of capturing
    // the sheet itself.
    const QPointer<_GarmentSelectionSheet> self(this);
    m_state->shake = [self] {
        if (self)
            self->m_shakeKey->shake();
    };
    m_state->closeSheet = [self] {
        if (self)
            self->close();
    };
    // The lambda is not a coroutine itself; it hands the pointer to one as a parameter. A
    // parameter is kept in the coroutine's frame, whereas a capture would be gone if the hook were
    // replaced or destroyed during the wait.
    m_state->openGarmentForm = [self]() { return showFormOf(self); };

    // The rows follow the catalogue, the ticked lines and the open editors; the rebuild runs
    // after the event that changed them, so a row is never deleted inside its own click.
    const QPointer<GenericJobsheetController> e(engine);
    // The values read here are not used; reading them is what makes this block run when one
    // changes. buildList() itself reads without tracking, so anything new that the rows depend on
    // must be read here as well.
    bx::obx(m_listContent, [this, c, e] {
        if (c && !bx::isGone(c.data())) {
            c->filteredGarments.value();
            c->allGarments.value();
            c->isLoading.value();
        }
        if (e && !bx::isGone(e.data())) {
            // Both the list and the garment id of each line are read, so the ticks also follow
            // when an existing line is given another garment, not just when lines are added or
            // removed.
            for (const GarmentLine& line : e->garmentItems()) {
                if (line)
                    line->garmentId.value();
            }
        }
        m_state->expandedGarments.value();
        // Several changes in one event lead to a single rebuild: the first queues it and the rest
        // find the flag set. The test comes after the reads, so a run that queues nothing has
        // still read its values.
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        QMetaObject::invokeMethod(this, [this] { buildList(); }, Qt::QueuedConnection);
    });
    // This direct call fills the list at once, so the sheet does not first appear empty while it
    // waits for the event loop.
    buildList();
}

// Static, with the guarded pointer as a parameter, so that the hook may be called after the sheet
// is gone; it then finishes without doing anything.
QCoro::Task<void> _GarmentSelectionSheet::showFormOf(QPointer<_GarmentSelectionSheet> sheet)
{
    if (sheet)
        co_await sheet->showForm();
}

// The list page is at index 0 for the life of the sheet, so a second page can only be the form
// that showForm() has added. Without one the result is null.
QWidget* _GarmentSelectionSheet::garmentFormPage() const { return m_pages->count() > 1 ? m_pages->widget(1) : nullptr; }

// Throws all rows away and creates them again from the current state. What must survive a rebuild,
// such as which editors are open, therefore has to live in the state object or the line and not in
// a widget.
void _GarmentSelectionSheet::buildList()
{
    // Cleared first, so that a change made while the rows are being built can queue another
    // rebuild instead of being lost.
    m_rebuildQueued = false;
    // Building reads many observed values. The scope keeps those reads from being tied to whatever
    // block happens to be running, which would then run again for changes that are none of its
    // business.
    bx::detail::RxTrackingScope untracked(nullptr);
    // Taking an item out of the layout does not delete its widget, so the two are released
    // separately. Stretch items have no widget. The old widgets are hidden right away because
    // deleteLater() removes them only later, and until then they would lie over the new rows.
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    GarmentSelectionController* c = m_state->controller();
    if (!c)
        return;
    // The spinner appears just for a load with nothing to show yet. During a reload, for example
    // after a garment was saved, the old rows stay visible.
    if (c->isLoading.peek() && c->allGarments.peek().isEmpty()) {
        auto* loading = new ScrollToLoadSpinner(m_listContent);
        loading->setObjectName(QStringLiteral("garmentListLoading"));
        m_listLayout->addWidget(loading, 0, Qt::AlignHCenter);
        m_listLayout->addStretch(1);
        return;
    }
    const QList<GarmentListEntity> garments = m_state->shownGarments();
    if (garments.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("No garments found."), m_listContent);
        empty->setObjectName(QStringLiteral("garmentListEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        textStyleW400(color(AppColors::grey600), 15).applyTo(empty);
        empty->setContentsMargins(0, 32, 0, 32);
        m_listLayout->addWidget(empty);
        m_listLayout->addStretch(1);
        return;
    }
    for (const GarmentListEntity& garment : garments)
        m_listLayout->addWidget(buildRow(garment, m_state->isSelected(garment), m_listContent));
    m_listLayout->addStretch(1);
}

// Builds a row for one moment's selection; nothing in it updates the tick or the extra buttons
// later, as a change leads to a new row. The garment is copied into the click handlers, since the
// list it came from may have been replaced by the time of a click.
QWidget* _GarmentSelectionSheet::buildRow(const GarmentListEntity& garment, bool selected, QWidget* parent)
{
    // The bare name, possibly empty, is what the toggle and the expanded state are keyed by.
    // "Unknown" is put on the label alone and must not be passed on as the name.
    const QString name = garment.name.value_or(QString());
    auto* card = new RowCard(selected, parent);
    card->setObjectName(QStringLiteral("garmentRow"));
    card->setProperty("garmentName", name);
    card->setProperty("selected", selected);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 8, 8);
    column->setSpacing(6);

    auto* row = new QWidget(card);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    h->addWidget(garmentPhoto(garment.imageUrl.value_or(QString()), row));

    auto* text = new QPushButton(row);
    text->setObjectName(QStringLiteral("garmentRowText"));
    text->setFlat(true);
    text->setCursor(Qt::PointingHandCursor);
    // The row text takes mouse clicks but no keyboard focus. The tick box does the same job and
    // can be focused, so moving through the list with Tab does not stop twice at the same action.
    text->setFocusPolicy(Qt::NoFocus);
    text->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"));
    auto* textColumn = new QVBoxLayout(text);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(2);
    auto* nameLabel = new QLabel(name.isEmpty() ? QStringLiteral("Unknown") : name, text);
    nameLabel->setObjectName(QStringLiteral("garmentName"));
    textStyleW600(color(AppColors::blackText), 15).applyTo(nameLabel);
    auto* priceLabel = new QLabel(CurrencyHelper::formatAmountWithCurrency(garment.price.value_or(QStringLiteral("0"))), text);
    priceLabel->setObjectName(QStringLiteral("garmentPrice"));
    textStyleW400(color(AppColors::grey600), 13).applyTo(priceLabel);
    // The labels lie on top of the button and would receive the presses themselves; letting mouse
    // events through makes the whole text area clickable.
    for (QLabel* label : {nameLabel, priceLabel})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    textColumn->addWidget(nameLabel);
    textColumn->addWidget(priceLabel);
    text->setMinimumHeight(kPhotoSize);
    h->addWidget(text, 1);

    const QPointer<_GarmentSelectionSheet> self(this);
    // The selection is asked for at the time of the click, not taken from the value the row was
    // built with. A second click before the queued rebuild thus acts on the current state. The
    // text and the tick box share this handler.
    const auto toggle = [self, name, garment] {
        if (self)
            self->m_state->_onToggle(name, garment, self->m_state->isSelected(garment));
    };
    connect(text, &QPushButton::clicked, this, toggle);

    // Editing and the details belong to a selected garment, so an unselected row ends with the
    // tick box alone.
    if (selected) {
        auto* edit = glyphButton(QStringLiteral("garmentEdit"), QStringLiteral("edit"), QStringLiteral("Edit garment"), row);
        connect(edit, &QPushButton::clicked, this, [self, garment] {
            if (self)
                bx::startDetached(self->m_state->editGarment(garment), QStringLiteral("garment edit"));
        });
        h->addWidget(edit);
        const bool open = m_state->isExpanded(name);
        auto* arrow = glyphButton(QStringLiteral("garmentExpand"), open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
                                  open ? QStringLiteral("Hide details") : QStringLiteral("Show details"), row);
        connect(arrow, &QPushButton::clicked, this, [self, name] {
            if (self)
                self->m_state->_toggleExpanded(name);
        });
        h->addWidget(arrow);
    }
    auto* tick = new TickBox(row);
    tick->setObjectName(QStringLiteral("garmentTick"));
    tick->setChecked(selected);
    tick->setToolTip(selected ? QStringLiteral("Remove ") + name : QStringLiteral("Add ") + name);
    connect(tick, &QAbstractButton::clicked, this, toggle);
    h->addWidget(tick);
    column->addWidget(row);

    // An open state for this name is not enough, because the editor needs a line to edit. If no
    // line matches the garment, the row is left without an editor.
    if (selected && m_state->isExpanded(name)) {
        if (GarmentLine line = m_state->firstMatchingLine(garment))
            column->addWidget(buildEditor(line, garment, card));
    }
    return card;
}

// Binds input fields to one job sheet line. Quantity, price and fabric are stored in the line at
// once, so the editor holds no pending input and can be thrown away by a rebuild without losing
// what was entered.
QWidget* _GarmentSelectionSheet::buildEditor(const GarmentLine& line, const GarmentListEntity& garment, QWidget* parent)
{
    // The line is prepared before any field is bound, so the fields start from what this call
    // leaves in it and do not have to be corrected afterwards.
    m_state->prepareEditorLine(line, garment);
    // A weak reference, because the handlers below live as long as the editor does. A shared one
    // would keep a removed line alive until the last widget is deleted.
    const std::weak_ptr<LaundryGarmentItem> weak = line;
    auto* editor = new QWidget(parent);
    editor->setObjectName(QStringLiteral("garmentEditor"));
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 6, 0, 2);
    column->setSpacing(8);
    auto* rule = new QFrame(editor);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(color(AppColors::redesignSectionBorder).name()));
    column->addWidget(rule);

    auto* numbers = new QWidget(editor);
    auto* h = new QHBoxLayout(numbers);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);

    // Quantity with − and +.
    auto* quantityText = new TextEditingController(editor);
    // The text controller belongs to the editor, as does the binding, so both end together when a
    // rebuild deletes the editor.
    bindLineText(quantityText, weak, &LaundryGarmentItem::quantityController, editor);
    auto* minus = iconButton(QStringLiteral("garmentQuantityMinus"), QStringLiteral("−"), QStringLiteral("One less"), numbers);
    auto* quantity = new BorderTextField({.controller = quantityText,
                                          .label = QStringLiteral("Quantity"),
                                          .hint = QStringLiteral("Qty"),
                                          .formatters = {DigitsOnlyPreservingComposingFormatter{}},
                                          .keyboardType = TextInputType::Number,
                                          .compact = true},
                                         numbers);
    quantity->setObjectName(QStringLiteral("garmentQuantity"));
    auto* plus = iconButton(QStringLiteral("garmentQuantityPlus"), QStringLiteral("+"), QStringLiteral("One more"), numbers);
    // The buttons change the line and not the field; the field then follows through the binding
    // above. This keeps the counting rules in the state class and gives typing and tapping the
    // same stored text.
    connect(minus, &QPushButton::clicked, this, [weak] {
        if (const auto l = weak.lock())
            _GarmentSelectionSheetState::decreaseQuantity(*l);
    });
    connect(plus, &QPushButton::clicked, this, [weak] {
        if (const auto l = weak.lock())
            _GarmentSelectionSheetState::increaseQuantity(*l);
    });
    h->addWidget(minus, 0, Qt::AlignBottom);
    h->addWidget(quantity, 1);
    h->addWidget(plus, 0, Qt::AlignBottom);

    // Price.
    auto* priceText = new TextEditingController(editor);
    bindLineText(priceText, weak, &LaundryGarmentItem::priceController, editor);
    const QPointer<_GarmentSelectionSheet> self(this);
    auto* price = new BorderTextField({.controller = priceText,
                                       .label = QStringLiteral("Price"),
                                       .hint = QStringLiteral("Price"),
                                       .formatters = {priceFormatter},
                                       .keyboardType = TextInputType::Number,
                                       .onChanged = [self, weak, garment](const QString& typed) {
                                           const auto l = weak.lock();
                                           if (!self || !l)
                                               return;
                                           // The typed text is put into the line here too, so that
                                           // onPriceChanged() sees the new price whichever of the
                                           // two handlers, this one or the binding's, runs first.
                                           // Setting the same text twice does no harm.
                                           l->priceController.setText(typed);
                                           self->m_state->onPriceChanged(*l, garment);
                                       },
                                       .compact = true},
                                      numbers);
    price->setObjectName(QStringLiteral("garmentPriceField"));
    // Shows the line's price error on the field. The error is read before the tracking is switched
    // off, so this block depends on the line but not on anything that the field reads while its
    // properties are being updated.
    bx::obx(price, [price, weak] {
        const auto l = weak.lock();
        const bool error = l && l->hasPriceError();
        bx::detail::RxTrackingScope untracked(nullptr);
        // The field is updated only when the error state has turned, so typing further digits in a
        // valid price does not refresh its properties at each key.
        if (price->props().isError != error)
            price->updateProps([error](BorderTextField::Props& p) { p.isError = error; });
    });
    h->addWidget(price, 1);
    column->addWidget(numbers);

    // Fabric type.
    auto* fabric = new BorderTextField({.label = QStringLiteral("Fabric Type"),
                                        .hint = QStringLiteral("Select fabric type"),
                                        .compact = true,
                                        .items = std::vector<DropdownItem>{}},
                                       editor);
    fabric->setObjectName(QStringLiteral("garmentFabric"));
    const QPointer<CustomListController> lists = m_state->_customListController;
    // The handler is set after the field exists, through updateProps(), and captures the list
    // controller by guarded pointer. Choosing an item writes nothing here; the state object
    // receives the line, the garment and the chosen fabric.
    fabric->updateProps([self, weak, garment, lists](BorderTextField::Props& p) {
        p.onItemSelected = [self, weak, garment, lists](const QVariant& index) {
            const auto l = weak.lock();
            if (!self || !l || !lists)
                return;
            const QList<CommonDropdownEntity>& fabrics = lists->fabricTypeList.peek();
            const int i = index.toInt();
            // The item's value is its position in the fabric list. The list may have been loaded
            // again since the items were made, so the position is checked against the present
            // size; a value that is not a number becomes 0 through toInt().
            if (i >= 0 && i < fabrics.size())
                self->m_state->onFabricTypeChosen(*l, garment, fabrics[i]);
        };
    });
    // Rebuilds the items when the fabric list arrives or the line's fabric changes. The list may
    // still be empty when the editor opens, and the field then fills in by itself later.
    bx::obx(fabric, [self, fabric, weak, lists] {
        const auto l = weak.lock();
        if (!self || !l || !lists)
            return;
        const QList<CommonDropdownEntity> fabrics = lists->fabricTypeList();
        // Read for the tracking alone: shownFabricType() is called further down with tracking off,
        // so without these two reads a change of the line's fabric would not refresh the
        // selection.
        l->fabricTypeId.value();
        l->fabricType.value();
        bx::detail::RxTrackingScope untracked(nullptr);
        std::vector<DropdownItem> items;
        QVariant chosen;
        const std::optional<CommonDropdownEntity> shown = self->m_state->shownFabricType(*l);
        for (int i = 0; i < fabrics.size(); ++i) {
            items.push_back({i, fabrics[i].name.value_or(QString())});
            // The first entry that agrees in both id and name wins. With Cotton (id 1) and Silk
            // (id 2) in the list, a line with Silk selects position 1, not id 2. Without a match
            // the value stays invalid and no entry is selected.
            if (shown && !chosen.isValid() && fabrics[i].id == shown->id && fabrics[i].name == shown->name)
                chosen = i;
        }
        fabric->updateProps([&](BorderTextField::Props& p) {
            p.items = std::move(items);
            p.selectedValue = chosen;
        });
    });
    column->addWidget(fabric);
    return editor;
}

// Shows the garment form as a second page and waits until it is closed, so the caller can go on
// with the result. The form's controller must be registered beforehand; if it is not, this returns
// at once and the list stays in view.
QCoro::Task<void> _GarmentSelectionSheet::showForm()
{
    auto* form = bx::findOrNull<GarmentFormController>();
    if (!form)
        co_return;
    // Shared between this coroutine and the page's onClose, as either may outlast the other: the
    // sheet can be destroyed while the form is open, and onClose can still be called after that.
    auto done = std::make_shared<bx::Completer<bool>>();
    auto* page = new GarmentFormScreen(form, m_pages);
    page->onClose = completer(done);
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    const QPointer<_GarmentSelectionSheet> self(this);
    co_await done->future();
    // The sheet may have been destroyed during the wait, and the page with it as a child of
    // m_pages. Neither may be touched before this test.
    if (!self)
        co_return;
    // The list is brought back before the form is removed, so the stack does not choose a page
    // itself. removeWidget() leaves the page alive, hence the explicit deletion, which is deferred
    // because this code may have been resumed from within the page's own close handler.
    m_pages->setCurrentIndex(0);
    m_pages->removeWidget(page);
    page->deleteLater();
}

// Closes without asking or saving; the guards are in the state object, which calls this through
// its closeSheet hook. A repeated call does nothing, so two close requests cannot close a dialog
// underneath as well.
void _GarmentSelectionSheet::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // A sheet that the helper cannot close, for instance one that was not opened through it, is
    // hidden instead.
    if (!AppDialogHelper::close(this))
        hide();
}

// Escape is accepted here in both cases, so it does not travel on to the parent widgets. From the
// list it is a request to the state object, which decides whether the sheet closes.
void _GarmentSelectionSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Escape on the form page goes back to the list.
        if (auto* form = qobject_cast<GarmentFormScreen*>(garmentFormPage()); form && m_pages->currentWidget() == form) {
            // Runs the same function as the form's own closing, which completes the wait in
            // showForm(). Removing the page directly would leave that coroutine waiting.
            if (form->onClose)
                form->onClose();
            return;
        }
        m_state->requestClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The barrier is looked up here because the sheet has no place in the window yet while it is being
// constructed. The search field takes the focus at each showing, so the user can type straight
// away.
void _GarmentSelectionSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A tap beside the sheet goes through the close guard.
    QWidget* frame = parentWidget();
    QWidget* overlay = frame ? frame->parentWidget() : nullptr;
    // The barrier is the parent of the frame and is recognised by its object name, so these two
    // names must stay in step with the code that creates it. Comparing it with the one already
    // watched avoids installing the filter again at a later showing.
    if (overlay && m_watchedBarrier != overlay &&
        (overlay->objectName() == QLatin1String("dialogBarrier") || overlay->objectName() == QLatin1String("bottomSheetBarrier"))) {
        m_watchedBarrier = overlay;
        overlay->installEventFilter(this);
    }
    if (m_search)
        m_search->setFocus(Qt::OtherFocusReason);
}

bool _GarmentSelectionSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedBarrier && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        QWidget* frame = parentWidget();
        // The position is relative to the barrier, and so is the frame's geometry as its child, so
        // the two can be compared without mapping. With the frame at x 200 to 799, a press at x
        // 100 is outside. It is consumed, so the barrier does not act on it; presses on the frame
        // pass on.
        if (frame && !frame->geometry().contains(press->position().toPoint())) {
            m_state->requestClose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opens the sheet and returns without waiting. The registered controller doubles as the sign that
// a sheet is open, so it has to be removed after each run, or the button would stay without effect
// from then on.
void showGarmentSelectionBottomSheet(QWidget* context, GenericJobsheetController* engine)
{
    if (!engine)
        return;
    // One sheet at a time: a second press while one is open opens nothing.
    if (bx::isRegistered<GarmentSelectionController>())
        return;
    auto* controller = bx::put(new GarmentSelectionController);
    QWidget* window = context ? context->window() : nullptr;
    const QPointer<QWidget> win(window);
    const QPointer<GenericJobsheetController> e(engine);
    const QPointer<GarmentSelectionController> c(controller);
    const bool wide = ResponsiveHelper::isWebDesktop(context);
    // The coroutine is a lambda without captures that receives what it needs as parameters. The
    // lambda object is gone after this statement, and captures would go with it, while parameters
    // are kept in the coroutine's frame. The pointers are guarded because window, job sheet and
    // controller may be destroyed while the sheet is open.
    bx::startDetached(
        [](QPointer<QWidget> context, QPointer<QWidget> win, QPointer<GenericJobsheetController> e, QPointer<GarmentSelectionController> c,
           bool wide) -> QCoro::Task<void> {
            // The builder makes the sheet and its frame together when the helper asks for them.
            // Adding the sheet to the frame's layout makes it the frame's child, so deleting the
            // frame deletes both.
            const auto build = [win, e, c, wide]() -> QWidget* { return new GarmentSheetFrame(new _GarmentSelectionSheet(c.data(), e.data()), win, wide); };
            // An exception from the showing is logged and goes no further, so the clean-up below
            // runs after a failure too. The controller is removed only if the registered one is
            // still this sheet's, which leaves one registered in the meantime alone.
            try {
                if (wide)
                    co_await AppDialogHelper::showDialog(build, context.data(), false);
                else
                    co_await AppDialogHelper::showModalBottomSheet(build, context.data(), {.isScrollControlled = true, .topCornerRadius = 16});
            } catch (const std::exception& error) {
                AppLogger::e(QStringLiteral("Garment sheet failed: ") + QString::fromUtf8(error.what()));
            }
            // The controller belongs to this sheet only.
            if (c && bx::findOrNull<GarmentSelectionController>() == c.data())
                bx::remove<GarmentSelectionController>();
        }(QPointer<QWidget>(context), win, e, c, wide),
        QStringLiteral("garment sheet"));
}
