/*
 * Assembles a filter form with a fixed header, a scrolling body of sections and a footer with two
 * buttons, used either as a modal bottom sheet or as an inline panel. The body holds one section
 * per tab, with an optional date section before or after them. Both footer buttons go through the
 * same routine, which runs the caller's action first and then closes the sheet; an inline panel
 * does not close itself but tells its owner. Callbacks may destroy the form, so they are copied
 * before they run.
 */
#include "app/widget/filter/generic_filter_sheet.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/date/picker_parts.h"
#include "app/widget/date/web_preset_dropdown.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/filter/bound_preset_dropdown.h"
#include "app/widget/filter/filter_section.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QColor dc(QRgb c) { return DateColors::color(c); }

constexpr qreal kSheetRadius = 20;
constexpr int kSidePadding = 20;

// "Reset" (outlined) and "Apply" (filled dark) of the footer.
class FooterButton : public QAbstractButton {
public:
    FooterButton(const QString& text, bool filled, QWidget* parent) : QAbstractButton(parent), m_filled(filled)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        textStyleW600(filled ? AppColors::color(AppColors::white) : dc(DateColors::darkButton), 15).applyTo(this);
        // Expanding in width lets the two buttons share the footer equally, while the height stays
        // at the hint's 48.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {120, 48}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = m_filled ? dc(DateColors::darkButton) : AppColors::color(AppColors::white);
        // A factor of 110 divides the brightness by 1.1, so a pressed white button turns light
        // grey.
        if (isDown())
            fill = fill.darker(110);
        p.setPen(m_filled ? Qt::NoPen : QPen(dc(DateColors::chipOutline), 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, 12, 12);
        if (hasFocus()) {
            p.setPen(QPen(AppColors::color(AppColors::primaryColor), 2));
            p.setBrush(Qt::NoBrush);
            // The ring lies 1 pixel inside the box, and its radius is smaller by the same amount,
            // 11 against 12, to stay parallel to the corner.
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
        }
        p.setPen(m_filled ? AppColors::color(AppColors::white) : dc(DateColors::darkButton));
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_filled;
};

class CloseCircle : public QAbstractButton {
public:
    explicit CloseCircle(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(36, 36);
        setToolTip(QStringLiteral("Close"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(hasFocus() ? QPen(AppColors::color(AppColors::primaryColor), 1.5) : QPen(Qt::NoPen));
        p.setBrush(dc(DateColors::closeCircle));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // An 18-pixel glyph with 9 on each side is centred in the fixed 36-pixel button.
        DateIcon::paint(p, DateGlyph::Close, QRectF(9, 9, 18, 18), dc(DateColors::darkButton));
    }
};

QLabel* smallHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    // Uses the same style values as the headings of the tab sections, so the date section matches
    // them.
    AppTextStyle style = textStyleW600(dc(DateColors::sectionHeading), 12);
    style.letterSpacing = 1.0;
    style.applyTo(heading);
    return heading;
}

} // namespace

GenericFilterSheet::GenericFilterSheet(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(m_props.isInline ? QStringLiteral("filterPanel") : QStringLiteral("filterSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (!m_props.isInline) {
        auto* handle = new QWidget(this);
        handle->setObjectName(QStringLiteral("dragHandle"));
        handle->setFixedSize(40, 4);
        // A plain widget paints no background by itself; with auto-fill on, the window colour set
        // below becomes the visible bar.
        handle->setAutoFillBackground(true);
        QPalette pal = handle->palette();
        pal.setColor(QPalette::Window, dc(DateColors::handle));
        handle->setPalette(pal);
        auto* handleRow = new QHBoxLayout;
        handleRow->setContentsMargins(0, 10, 0, 0);
        // Equal stretches on both sides keep the handle in the middle at any width.
        handleRow->addStretch(1);
        handleRow->addWidget(handle);
        handleRow->addStretch(1);
        column->addLayout(handleRow);
    }

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kSidePadding, 14, kSidePadding - 4, 14);
    auto* title = new QLabel(m_props.title, header);
    title->setObjectName(QStringLiteral("filterTitle"));
    textStyleW700(AppColors::color(AppColors::blackText), 18).applyTo(title);
    // The title takes the spare width, which pushes the close button to the right edge.
    headerRow->addWidget(title, 1);
    m_close = new CloseCircle(header);
    m_close->setObjectName(QStringLiteral("filterCloseButton"));
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        // An inline panel is part of the owner's layout, so the owner decides what closing means;
        // without a callback the click does nothing. A modal sheet closes itself and does not call
        // onClose.
        if (m_props.isInline) {
            if (m_props.onClose) {
                // The callback may delete this panel and m_props with it. The local copy keeps the
                // function alive until it returns.
                auto onClose = m_props.onClose;
                onClose();
            }
            return;
        }
        closeSelf();
    });
    headerRow->addWidget(m_close);
    column->addWidget(header);
    column->addWidget(makePickerDivider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("filterBody"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The body follows the width of the viewport, and with the horizontal bar off only vertical
    // scrolling remains.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent, because setWidget below hands it to the scroll area, which then
    // owns it.
    m_body = new QWidget;
    // The body is white whatever the page beneath uses as its window colour.
    QPalette white = m_body->palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    m_body->setPalette(white);
    m_body->setAutoFillBackground(true);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(kSidePadding, 18, kSidePadding, 0);
    m_bodyColumn->setSpacing(0);
    // This test and the one after the tabs exclude each other, so at most one date section is
    // built. Without it m_dateSection is not assigned here.
    if (m_props.showDateFilter && !m_props.dateFilterAtBottom) {
        m_dateSection = buildDateSection();
        m_bodyColumn->addWidget(m_dateSection);
    }
    // Each section takes its tab by value and works on its own copy.
    for (const GenericFilterTab& tab : m_props.tabs)
        m_bodyColumn->addWidget(new GenericFilterSection(tab, m_body));
    if (m_props.showDateFilter && m_props.dateFilterAtBottom) {
        m_dateSection = buildDateSection();
        m_bodyColumn->addWidget(m_dateSection);
    }
    // Takes up the spare height when the sections are shorter than the viewport, so they stay
    // together at the top.
    m_bodyColumn->addStretch(1);
    m_scroll->setWidget(m_body);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Only the scroll area stretches, so header and footer keep their height and stay in view
    // while the body scrolls.
    column->addWidget(m_scroll, 1);

    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("filterFooter"));
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(kSidePadding, 14, kSidePadding, 16);
    footerRow->setSpacing(12);
    m_reset = new FooterButton(QStringLiteral("Reset"), false, footer);
    m_reset->setObjectName(QStringLiteral("filterResetButton"));
    m_apply = new FooterButton(QStringLiteral("Apply"), true, footer);
    m_apply->setObjectName(QStringLiteral("filterApplyButton"));
    // The callbacks are looked up in m_props at the click and passed by reference; finish() makes
    // the copy it runs.
    connect(m_reset, &QAbstractButton::clicked, this, [this] { finish(m_props.onReset); });
    connect(m_apply, &QAbstractButton::clicked, this, [this] { finish(m_props.onApply); });
    footerRow->addWidget(m_reset, 1);
    footerRow->addWidget(m_apply, 1);
    column->addWidget(footer);

    if (m_props.isInline)
        setMinimumWidth(kInlineWidth);
}

QWidget* GenericFilterSheet::buildDateSection()
{
    auto* section = new QWidget(m_body);
    section->setObjectName(QStringLiteral("filterDateSection"));
    auto* column = new QVBoxLayout(section);
    // At the bottom the section gets 10 pixels above it, half the section gap, on top of the 20
    // that the section before it leaves. At the top the body's own margin is enough.
    column->setContentsMargins(0, m_props.dateFilterAtBottom ? GenericFilterSection::kGap / 2 : 0, 0, GenericFilterSection::kGap);
    column->setSpacing(10);
    column->addWidget(smallHeading(QStringLiteral("DATE RANGE"), section));
    m_dropdown = makeBoundPresetDropdown({.selectedPresetLabel = m_props.selectedPresetLabel,
                                          .filterStartDate = m_props.filterStartDate,
                                          .filterEndDate = m_props.filterEndDate,
                                          .onPresetSelected = m_props.onPresetSelected,
                                          .onCustomRangeSelected = m_props.onCustomRangeSelected,
                                          .onClearDateFilter = m_props.onClearDateFilter},
                                         section);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_dropdown);
    // The stretch takes the rest of the row, so the dropdown stays at the left and is not widened
    // to the full section.
    row->addStretch(1);
    column->addLayout(row);
    return section;
}

namespace {

// Takes the task by value, so it lives in this coroutine's frame for as long as the sheet is open.
// The sheet's result is dropped, and callers only learn that it has closed.
QCoro::Task<> untilClosed(QCoro::Task<QVariant> shown) { co_await std::move(shown); }

} // namespace

// A plain function: the builder and its captures are made outside any coroutine frame.
QCoro::Task<> GenericFilterSheet::show(QWidget* context, std::function<void()> onApply, std::function<void()> onReset,
                                       std::vector<GenericFilterTab> tabs, QString title, ShowOptions options)
{
    // The builder is a copyable function that can outlive this call, so the props sit behind a
    // shared pointer. Each sheet it builds gets its own copy of them.
    auto props = std::make_shared<const Props>(Props{.title = std::move(title),
                                                     .tabs = std::move(tabs),
                                                     .onApply = std::move(onApply),
                                                     .onReset = std::move(onReset),
                                                     .showDateFilter = options.showDateFilter,
                                                     .selectedPresetLabel = options.selectedPresetLabel,
                                                     .filterStartDate = options.filterStartDate,
                                                     .filterEndDate = options.filterEndDate,
                                                     .onPresetSelected = std::move(options.onPresetSelected),
                                                     .onCustomRangeSelected = std::move(options.onCustomRangeSelected),
                                                     .onClearDateFilter = std::move(options.onClearDateFilter),
                                                     .isInline = false,
                                                     .dateFilterAtBottom = options.dateFilterAtBottom});
    AppDialogHelper::Builder builder = [props] { return new GenericFilterSheet(*props); };
    // The background is transparent because the sheet paints its own white shape; an opaque one
    // would fill the corners outside the rounding.
    return untilClosed(AppDialogHelper::showModalBottomSheet(std::move(builder), context,
                                                             {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true}));
}

QList<GenericFilterSection*> GenericFilterSheet::sections() const { return m_body->findChildren<GenericFilterSection*>(); }

QList<QWidget*> GenericFilterSheet::bodyOrder() const
{
    QList<QWidget*> order;
    // Walks the layout and not the child list, so the order is the one on screen. The closing
    // stretch has no widget and is skipped, as are sections hidden for lack of options.
    for (int i = 0; i < m_bodyColumn->count(); ++i) {
        QWidget* w = m_bodyColumn->itemAt(i)->widget();
        if (w && !w->isHidden())
            order << w;
    }
    return order;
}

void GenericFilterSheet::finish(const std::function<void()>& action)
{
    // The action can delete this sheet. The guarded pointer then turns null, and no member may be
    // touched after that.
    QPointer<GenericFilterSheet> alive(this);
    if (action) {
        // The argument refers to a function inside m_props, which would vanish with the sheet
        // while still running, so a copy is run.
        auto run = action;
        run();
    }
    if (!alive)
        return;
    // Reached after both Reset and Apply, so an inline owner gets onClose after the action, just
    // as a modal sheet closes after it.
    if (m_props.isInline) {
        if (m_props.onClose) {
            auto onClose = m_props.onClose;
            onClose();
        }
        return;
    }
    closeSelf();
}

void GenericFilterSheet::closeSelf() { AppDialogHelper::close(this); }

QSize GenericFilterSheet::sizeHint() const
{
    // A scroll area limits its own size hint, so its share is replaced by the full height of the
    // body. With a total of 500, a scroll hint of 300 and a body of 700, the result is 200 + 700 =
    // 900.
    const int chrome = QWidget::sizeHint().height() - m_scroll->sizeHint().height();
    const int body = m_body->sizeHint().height();
    return {m_props.isInline ? kInlineWidth : 480, chrome + body};
}

void GenericFilterSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_props.isInline) {
        p.fillRect(rect(), AppColors::color(AppColors::white));
        return;
    }
    QPainterPath path;
    // The shape reaches 20 pixels below the widget, exactly the corner radius. In a sheet 600 high
    // the lower corners curve between 600 and 620 and are clipped away, leaving only the top
    // corners round.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kSheetRadius), kSheetRadius, kSheetRadius);
    p.setClipRect(rect());
    p.fillPath(path, AppColors::color(AppColors::white));
}
