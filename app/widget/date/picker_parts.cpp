/*
 * Supplies the shared look and controls of the pickers: a white rounded panel, a filled button, a
 * cancel and confirm row and a thin divider. makePickerButtonBar wires the two callbacks and
 * returns plain pointers, so that the caller can rename, disable or recolour the buttons; these
 * belong to the bar, and the bar to the given parent.
 */
#include "app/widget/date/picker_parts.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/date/date_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

PickerPanel::PickerPanel(qreal radius, bool topOnly, QWidget* parent) : QWidget(parent), m_radius(radius), m_topOnly(topOnly)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void PickerPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = QRectF(rect());
    // For a top-only panel the shape reaches m_radius below the widget, which puts the lower
    // corners out of sight. With radius 16 and height 100 it is 116 high, and the sides are still
    // straight at 100.
    path.addRoundedRect(m_topOnly ? box.adjusted(0, 0, 0, m_radius) : box, m_radius, m_radius);
    p.setClipRect(rect());
    p.fillPath(path, AppColors::color(AppColors::white));
}

PickerFilledButton::PickerFilledButton(const QString& text, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), m_fill(AppColors::color(AppColors::primaryColor))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    textStyleW600(AppColors::color(AppColors::white), 14).applyTo(this);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        // Calling an empty std::function would throw.
        if (onPressed)
            onPressed();
    });
}

void PickerFilledButton::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

QSize PickerFilledButton::sizeHint() const
{
    const QFontMetrics m(font());
    return {m.horizontalAdvance(text()) + 32, 44};
}

void PickerFilledButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = m_fill;
    // Only the pressed state changes the fill; a caller that disables the button has to pass
    // another colour to setFill.
    if (isDown())
        fill = fill.darker(115);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setPen(AppColors::color(AppColors::white));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
    if (hasFocus()) {
        p.setPen(QPen(AppColors::color(AppColors::blue200), 2));
        p.setBrush(Qt::NoBrush);
        // Half of the 2 px pen falls on each side of the path, so an inset of 1 keeps the focus
        // ring inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}

PickerButtonBar makePickerButtonBar(const QString& confirmText, std::function<void()> onCancel, std::function<void()> onConfirm,
                                    QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("pickerButtonBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    auto* cancel = new NormalTextButton({.onPressed = std::move(onCancel),
                                         .text = QStringLiteral("Cancel"),
                                         .textStyle = textStyleW600(DateColors::color(DateColors::mutedText), 14)});
    cancel->setObjectName(QStringLiteral("pickerCancel"));
    auto* confirm = new PickerFilledButton(confirmText, std::move(onConfirm));
    confirm->setObjectName(QStringLiteral("pickerConfirm"));
    cancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    confirm->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Adding the buttons to the layout makes bar their parent. Equal stretch with the Expanding
    // policy shares the width evenly, whatever the length of the texts.
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    return {bar, cancel, confirm};
}

QWidget* makePickerDivider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    // The automatic background fill uses the Window role, so this colour is what draws the line.
    pal.setColor(QPalette::Window, DateColors::color(DateColors::divider));
    line->setPalette(pal);
    return line;
}
