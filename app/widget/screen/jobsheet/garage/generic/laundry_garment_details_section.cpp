/*
 * Builds the garment block of a job card: a header above a box that is either an empty prompt or a
 * list of garment lines. The controller holds the state. A key made of its error flag and its
 * lines goes to the ShapeBox together with a builder, and the builder picks the box from the same
 * list. Inside a built list each row's labels follow their own line, so a new quantity or price
 * reaches the text without a new list. Clicks and keyboard activation in both boxes end in
 * handleAddItemsTap, which opens the picker on the same controller.
 */
#include "app/widget/screen/jobsheet/garage/generic/laundry_garment_details_section.h"

#include "app/models/entity/laundry_garment_item.h"
#include "app/core/country/currency_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"
#include "app/widget/bottomsheets/garments/garment_selection_sheet.h"
#include "app/widget/cards/jobsheet/dashed_border_painter.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/widget/form/form_ui_helper.h"
#include "app/widget/screen/jobsheet/garage/controllers/generic_jobsheet_controller.h"
#include "app/widget/screen/jobsheet/garage/generic/generic_jobsheet_form_support.h"
#include "platform/state/worker.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using jobsheet_body::ShapeBox;

namespace {

constexpr QRgb kIconTint = 0xFF5452B6;

// A box with the section's fill and, painted over it, its solid or dashed border.
class GarmentBox : public QWidget {
public:
    // Both flags are fixed for the life of the box. A change of error state therefore needs a new
    // box, which is why the error flag is part of the shape key in the section's constructor.
    GarmentBox(bool dashed, bool error, QWidget* parent = nullptr) : QWidget(parent), m_dashed(dashed), m_error(error)
    {
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    // Fills the rounded shape first and strokes the border on top, so the fill never covers the
    // line. The dashed case hands the stroke to DashedBorderPainter and returns before the solid
    // one.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect());
        QPainterPath shape;
        shape.addRoundedRect(area, LaundryGarmentDetailsSection::kRadius, LaundryGarmentDetailsSection::kRadius);
        p.fillPath(shape, QColor::fromRgba(m_error ? LaundryGarmentDetailsSection::kErrorFill : AppColors::white));
        if (m_dashed) {
            const DashedBorderPainter border{QColor::fromRgba(m_error ? LaundryGarmentDetailsSection::kErrorBorder : LaundryGarmentDetailsSection::kEmptyBorder),
                                             1.5, 4, 8, LaundryGarmentDetailsSection::kRadius};
            border.paint(p, area.size());
            return;
        }
        // A pen is centred on its path, so half of it would fall outside the widget and be
        // clipped. Moving the rectangle in by half the width keeps the whole stroke visible: 0.75
        // on each side for the 1.5 error border, 0.25 for the normal 0.5 one.
        const qreal width = m_error ? 1.5 : 0.5;
        p.setPen(QPen(QColor::fromRgba(m_error ? LaundryGarmentDetailsSection::kErrorBorder : LaundryGarmentDetailsSection::kFilledBorder), width));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(area.adjusted(width / 2, width / 2, -width / 2, -width / 2), LaundryGarmentDetailsSection::kRadius,
                          LaundryGarmentDetailsSection::kRadius);
    }

private:
    bool m_dashed;
    bool m_error;
};

// Makes a label that draws one icon as a character of the icon font. A name the font table does
// not know falls back to a null character, so the label is still made and the caller never gets a
// null pointer.
QLabel* glyph(const char* name, int size, QRgb color, QWidget* parent)
{
    auto* label = new QLabel(QString(MaterialIcons::codepoint(QString::fromLatin1(name)).value_or(QChar())), parent);
    label->setFont(MaterialIcons::font(size));
    // QColor::name() writes #rrggbb and leaves out the alpha, so a translucent colour would be
    // shown opaque here: 0xFF5452B6 becomes #5452b6.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QColor::fromRgba(color).name()));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Fixes the number to two decimals before the currency is added, so 12.5 is passed on as 12.50.
QString money(double amount)
{
    return CurrencyHelper::formatAmountWithCurrency(QString::number(amount, 'f', 2));
}

} // namespace

// With a null controller the section stays a bare header. The lambdas hold guarded pointers and
// test them at each call, because either object may be gone by then.
LaundryGarmentDetailsSection::LaundryGarmentDetailsSection(GenericJobsheetController* controller, QWidget* parent)
    : QWidget(parent), m_c(controller)
{
    setObjectName(QStringLiteral("garmentDetailsSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(FormUIHelper::buildRedesignSectionHeader(QStringLiteral("Garment Details")));
    if (!m_c)
        return;
    const QPointer<GenericJobsheetController> c = m_c;
    const QPointer<LaundryGarmentDetailsSection> self(this);
    // The key is the error flag, a bar, then the address of each line. Adding, removing or
    // reordering lines changes it, while editing a quantity or name leaves it alone, so the rows
    // are not rebuilt under the user for such an edit. Anything new that alters the structure of
    // the box must be added to this string.
    auto* box = new ShapeBox(
        [c] {
            if (!c)
                return QString();
            QStringList ids;
            for (const GarmentLine& line : c->garmentItems())
                ids << QString::number(quintptr(line.get()));
            return QStringLiteral("%1|%2").arg(c->garmentError()).arg(ids.join(QLatin1Char(',')));
        },
        [self]() -> QWidget* {
            if (!self || !self->m_c)
                return nullptr;
            // Uses peek because the key function above already does the tracked reads of the list
            // and the flag.
            return self->m_c->garmentItems.peek().isEmpty() ? self->buildEmpty() : self->buildFilled();
        },
        this);
    box->setObjectName(QStringLiteral("garmentDetailsBox"));
    layout->addWidget(box);
}

// The one way into the picker, shared by the click handlers and the keyboard stops of both boxes.
// Without a controller it does nothing.
void LaundryGarmentDetailsSection::handleAddItemsTap()
{
    if (m_c)
        showGarmentSelectionBottomSheet(this, m_c.data());
}

// Needs a live m_c, which the constructor's builder checks before calling. The returned widget has
// no parent yet; the ShapeBox that asked for it receives it.
QWidget* LaundryGarmentDetailsSection::buildEmpty()
{
    const bool error = m_c->garmentError.peek();
    auto* outer = new QWidget;
    auto* margins = new QVBoxLayout(outer);
    margins->setContentsMargins(12, 0, 12, 0);
    auto* box = new GarmentBox(true, error, outer);
    box->setObjectName(error ? QStringLiteral("garmentEmptyBoxError") : QStringLiteral("garmentEmptyBox"));
    margins->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 20, 16, 20);
    column->setSpacing(6);
    column->setAlignment(Qt::AlignHCenter);
    column->addWidget(glyph("inventory_2", 28, kIconTint, box), 0, Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("No garments added yet"), box);
    textStyleW600(AppColors::color(AppColors::blackText), 14).applyTo(title);
    column->addWidget(title, 0, Qt::AlignHCenter);
    auto* hint = new QLabel(QStringLiteral("Add garments to continue"), box);
    textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(hint);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    auto* button = new QPushButton(QStringLiteral("Add Garments"));
    button->setIcon(QIcon(AppIcon::pixmap(IconGlyph::Add, AppColors::color(AppColors::white), 18, button->devicePixelRatioF())));
    button->setIconSize(QSize(18, 18));
    button->setObjectName(QStringLiteral("addGarmentsButton"));
    // The button itself refuses focus, since the KeyboardFocusHelper around it acts as the
    // keyboard stop. Letting both take focus would give two stops for one action.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: #3E3C98; color: white; border: none; border-radius: 8px; padding: 8px 16px;"
                                         " font-size: 14px; font-weight: 600; }"));
    const QPointer<LaundryGarmentDetailsSection> self(this);
    connect(button, &QPushButton::clicked, button, [self] {
        if (self)
            self->handleAddItemsTap();
    });
    auto* stop = new KeyboardFocusHelper(button, {.onActivate = [self] { if (self) self->handleAddItemsTap(); }, .autoOpenOnFocus = true}, box);
    stop->setObjectName(QStringLiteral("addGarmentsStop"));
    column->addWidget(stop, 0, Qt::AlignHCenter);
    return outer;
}

// Lays out one row per line from a snapshot of the list, then the edit button. It has the same
// needs as buildEmpty: m_c must be live, and the result is returned without a parent.
QWidget* LaundryGarmentDetailsSection::buildFilled()
{
    const bool error = m_c->garmentError.peek();
    auto* outer = new QWidget;
    auto* margins = new QVBoxLayout(outer);
    margins->setContentsMargins(12, 0, 12, 0);
    auto* box = new GarmentBox(false, error, outer);
    box->setObjectName(error ? QStringLiteral("garmentListBoxError") : QStringLiteral("garmentListBox"));
    margins->addWidget(box);
    auto* column = new QVBoxLayout(box);
    // One pixel on each side keeps the rows and the button off the border that GarmentBox paints
    // along its edge.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    const QList<GarmentLine> lines = m_c->garmentItems.peek();
    for (int i = 0; i < lines.size(); ++i) {
        const GarmentLine& line = lines[i];
        // A null entry gets no row; the code below dereferences the line through its observers.
        if (!line)
            continue;
        if (i > 0) {
            auto* divider = new QFrame(box);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: #EEEEEE; border: none;"));
            column->addWidget(divider);
        }
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("garmentLineRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(12, 10, 12, 10);
        h->setSpacing(10);
        auto* icon = glyph("local_laundry_service", 18, AppColors::primaryColor, row);
        icon->setFixedSize(34, 34);
        icon->setStyleSheet(icon->styleSheet() + QStringLiteral(" QLabel { background: #F2F1FB; border-radius: 8px; }"));
        h->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new QLabel(row);
        name->setObjectName(QStringLiteral("garmentLineName"));
        textStyleW600(AppColors::color(AppColors::blackText), 14).applyTo(name);
        auto* detail = new QLabel(row);
        detail->setObjectName(QStringLiteral("garmentLineDetail"));
        textStyleW400(AppColors::color(AppColors::grey600), 12).applyTo(detail);
        texts->addWidget(name);
        texts->addWidget(detail);
        h->addLayout(texts, 1);
        auto* total = new QLabel(row);
        total->setObjectName(QStringLiteral("garmentLineTotal"));
        textStyleW600(AppColors::color(AppColors::primaryColor), 14).applyTo(total);
        h->addWidget(total);
        // The labels hold the line weakly, so a row on screen does not keep a garment alive after
        // the controller drops it. Once the line is gone the observers do nothing and the last
        // text stays.
        const std::weak_ptr<LaundryGarmentItem> weak = line;
        bx::obx(name, [name, weak] {
            if (const auto l = weak.lock()) {
                const QString text = l->garmentName();
                name->setText(text.isEmpty() ? QStringLiteral("Unknown") : text);
            }
        });
        bx::obx(detail, [detail, weak] {
            if (const auto l = weak.lock())
                detail->setText(QStringLiteral("Qty: ") + QString::number(l->quantity()) + QStringLiteral("  •  ") + money(l->price())
                                + QStringLiteral(" each"));
        });
        bx::obx(total, [total, weak] {
            if (const auto l = weak.lock()) {
                // The results are dropped on purpose: these reads subscribe the observer to
                // quantity, price and extra price, so the total is worked out again when one of
                // them changes. Removing them as dead code could leave a stale total.
                l->quantity();
                l->price();
                l->extraPrice();
                total->setText(money(l->total()));
            }
        });
        column->addWidget(row);
    }
    auto* edit = new QPushButton(QStringLiteral("Edit / Add Garments"));
    edit->setObjectName(QStringLiteral("editGarmentsButton"));
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("QPushButton { background: rgba(84, 82, 182, 13); color: #5452B6; border: none;"
                                       " border-bottom-left-radius: 13px; border-bottom-right-radius: 13px; padding: 12px; font-size: 14px; font-weight: 600; }"));
    const QPointer<LaundryGarmentDetailsSection> self(this);
    // The button is the context object, so the connection ends with it when the box is replaced.
    connect(edit, &QPushButton::clicked, edit, [self] {
        if (self)
            self->handleAddItemsTap();
    });
    auto* stop = new KeyboardFocusHelper(edit, {.onActivate = [self] { if (self) self->handleAddItemsTap(); }, .autoOpenOnFocus = true}, box);
    stop->setObjectName(QStringLiteral("editGarmentsStop"));
    column->addWidget(stop);
    return outer;
}
