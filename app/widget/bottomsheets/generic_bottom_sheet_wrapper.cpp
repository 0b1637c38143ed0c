/*
 * Builds a scrolling form panel in the constructor: a scroll area holds one content widget, whose
 * column stacks the title row, the divider and the caller's child. paintEvent draws the white
 * panel behind it, while sizeHint and setKeyboardInset work on the content's own size and margins.
 * The close button only calls onClose, so hiding the sheet is up to whoever supplied that
 * callback.
 */
#include "app/widget/bottomsheets/generic_bottom_sheet_wrapper.h"

#include "app/widget/bottomsheets/sheet_close_button.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/focus/overlay_focus_helper.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>


GenericBottomSheetWrapper::GenericBottomSheetWrapper(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("genericBottomSheetWrapper"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport and content must stay transparent, or they would paint over the rounded corners
    // drawn in paintEvent.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    outer->addWidget(m_scroll);

    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(m_props.title);
    title->setObjectName(QStringLiteral("sheetWrapperTitle"));
    textStyleW700(AppColors::color(AppColors::blackText), 17).applyTo(title);
    header->addWidget(title, 1);
    auto* close = new SheetCloseButton(QStringLiteral("sheetWrapperClose"));
    connect(close, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a sheet without onClose ignores the click.
        if (m_props.onClose)
            m_props.onClose();
    });
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QWidget;
    divider->setObjectName(QStringLiteral("sheetWrapperDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    column->addSpacing(8);
    column->addWidget(divider);
    column->addSpacing(8);
    if (m_props.child)
        column->addWidget(m_props.child);
    // Hands m_content to the scroll area, which owns it from here. QScrollArea needs the layout in
    // place before this call.
    m_scroll->setWidget(m_content);
}

void GenericBottomSheetWrapper::setKeyboardInset(int height)
{
    // Replaces the margin instead of adding to the last one: 300 gives 16 + 300 = 316, and zero or
    // a negative height restores 16.
    m_content->layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin + qMax(0, height));
    updateGeometry();
}

QSize GenericBottomSheetWrapper::sizeHint() const
{
    // Only the height the content needs.
    return m_content->sizeHint();
}

void GenericBottomSheetWrapper::mousePressEvent(QMouseEvent* event)
{
    KeyboardDismissHelper::dismiss(this);
    QWidget::mousePressEvent(event);
}

void GenericBottomSheetWrapper::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The shape reaches 20 pixels below the widget, so the clip cuts off its lower rounded corners
    // and the bottom edge stays square.
    panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    p.setClipRect(rect());
    p.fillPath(panel, Qt::white);
}
