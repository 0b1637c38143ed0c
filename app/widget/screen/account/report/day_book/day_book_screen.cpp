/*
 * Builds the day book page in two forms that share one line model and one controller: a table in a
 * frame for desktop widths and a card list for narrow ones. present() picks the form whenever the
 * width changes, moves the summary block into it and, on desktop, can put an invoice or PDF viewer
 * in its place. Taps, menus and filters end in calls on the controller, whose values flow back
 * through bindings to the model, chips, spinners and summary. Work that waits for a dialog or
 * another page runs detached, so it holds guarded pointers and copies of the line, never a bare
 * reference to the screen.
 */
#include "app/widget/screen/account/report/day_book/day_book_screen.h"

#include "app/controllers/employee_permission_controller.h"
#include "app/web/route_screens.h"
#include "app/core/country/currency_helper.h"
#include "app/utils/helper/report_force_refresh_helper.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/web/widgets/web_list_layout.h"
#include "app/widget/app_colors.h"
#include "app/widget/cards/actions/card_action_helper.h"
#include "app/widget/common/action_icon_button.h"
#include "app/widget/common/custom_app_bar.h"
#include "app/widget/common/empty_state_widget.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/dialog/custom_logout_dialog.h"
#include "app/widget/filter/filter_section.h"
#include "app/widget/filter/generic_filter_sheet.h"
#include "app/widget/filter/generic_search_filter_row.h"
#include "app/widget/list/card_list_view.h"
#include "app/widget/screen/account/report/day_book/day_book_controller.h"
#include "app/widget/screen/account/report/report_action_sheet.h"
#include "app/widget/screen/account/report/report_common_widgets.h"
#include "app/widget/screen/account/report/report_screen_kit.h"
#include "app/widget/screen/account/widgets/accounting_stat_cards.h"
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"
#include "app/widget/screen/account/widgets/generic_action_menu.h"
#include "app/widget/scroll/scroll_controller.h"
#include "app/widget/scroll/smooth_scroll_wrapper.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/bound.h"
#include "platform/state/registry.h"
#include "platform/state/rx_list_model.h"

#include <QCoro/QCoroTask>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Registering is the initialiser's side effect, done while static objects are set up. The route
// has to be the one the controller registers for refreshing, or a forced refresh would miss this
// page.
const bool kDayBookScreen = AppPages::registerScreen(QStringLiteral("/dayBookReport"), [](const QVariantMap&) { return new DayBookScreen; });

const QString kParentTitle = QStringLiteral("Day Book");
// These colours are written as alpha, red, green, blue; the leading FF makes them opaque.
// QColor::fromRgba reads them in this order.
constexpr QRgb kDeleteRed = 0xFFE53935;
constexpr QRgb kDebitInk = 0xFFF04319;
constexpr QRgb kCreditInk = 0xFF16A34A;
constexpr QRgb kGreyInk = 0xFF6B7280;
constexpr QRgb kPrimary = 0xFF3E3C98;

using Model = bx::RxListModel<DayBookItem>;

bool given(const std::optional<QString>& text)
{
    // A missing text and an empty one are treated alike throughout the page, so that a fallback
    // such as "-" appears for both.
    return text && !text->isEmpty();
}

QString textOr(const std::optional<QString>& text, const QString& fallback)
{
    return given(text) ? *text : fallback;
}

QIcon iconOf(const QString& name, QColor color, int size = 18)
{
    // Painted at twice the logical size and marked with a pixel ratio of 2, so the icon stays
    // sharp on dense screens. An icon of size 18 has 36 by 36 pixels but still takes 18 by 18 in
    // the layout. The pixmap starts with undefined content, hence the transparent fill.
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    MaterialIcons::paint(painter, name, QRectF(0, 0, size, size), color);
    return QIcon(pm);
}

// The question before a delete; true only for "Yes, Delete".
QCoro::Task<bool> askDelete(QString title)
{
    // A menu that was just closed may still hold the dialog launcher, so the question waits for it
    // first.
    co_await ReportActionSheet::dialogsFree();
    // The callbacks are handed over while the dialog is being constructed, before its address is
    // known. They share this holder, which is filled right after, and the guarded pointer in it
    // turns null when the dialog is gone.
    auto holder = std::make_shared<QPointer<CustomLogoutDialog>>();
    auto* confirm = new CustomLogoutDialog({.title = QStringLiteral("Delete Entry"),
                                            .message = QStringLiteral("Are you sure you want to delete \"") + title +
                                                       QStringLiteral("\"? This action cannot be undone."),
                                            .icon = iconOf(QStringLiteral("delete_outline"), Qt::white, 24),
                                            .accentColor = QColor::fromRgba(kDeleteRed),
                                            .onConfirm =
                                                [holder] {
                                                    if (*holder)
                                                        AppDialogHelper::close(*holder, true);
                                                },
                                            .onCancel =
                                                [holder] {
                                                    if (*holder)
                                                        AppDialogHelper::close(*holder, false);
                                                },
                                            .confirmText = QStringLiteral("Yes, Delete"),
                                            .cancelText = QStringLiteral("Cancel")});
    confirm->setObjectName(QStringLiteral("deleteEntryDialog"));
    *holder = confirm;
    const QVariant answer = co_await AppDialogHelper::getDialog(confirm);
    // Both conditions are needed: an answer that is not a bool counts as "no", so a dialog that
    // closes in another way than by its buttons deletes nothing.
    co_return answer.typeId() == QMetaType::Bool && answer.toBool();
}

// A flat button of the page's actions: outlined (View PDF) or filled (New Entry).
QPushButton* actionButton(const QString& text, const QString& icon, bool filled, QWidget* parent = nullptr)
{
    // The icon takes the colour of the text beside it, white on the filled button and the primary
    // colour on the outlined one, since a style sheet cannot recolour a pixmap.
    auto* b = new QPushButton(iconOf(icon, filled ? QColor(Qt::white) : QColor::fromRgba(kPrimary)), text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(38);
    if (filled)
        b->setStyleSheet(QStringLiteral("QPushButton { background: #3E3C98; color: white; border: none; border-radius: 22px; padding: 10px 18px; "
                                        "font-weight: 600; font-size: 14px; } QPushButton:hover, QPushButton:focus { background: #34327F; }"));
    else
        b->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #3E3C98; border: 1px solid #C7C6E6; border-radius: 8px; "
                                        "padding: 8px 14px; font-weight: 600; } QPushButton:hover, QPushButton:focus { background: #F1F0FB; "
                                        "border-color: #3E3C98; }"));
    return b;
}

QString menuStyle()
{
    return QStringLiteral("QMenu { background: white; border: 1px solid #E2E8F0; border-radius: 10px; padding: 6px; }"
                          "QMenu::item { padding: 9px 18px 9px 12px; color: #1E293B; font-size: 14px; border-radius: 6px; }"
                          "QMenu::item:selected { background: #F1F0FB; color: #3E3C98; }");
}

// Keeps a floating child at its parent's lower right corner, `margin` pixels in.
class CornerPin : public QObject {
public:
    // The child owns the pin, so both go together. The child needs its parent before the pin is
    // made, because the filter is installed on that parent right away and is not moved if the
    // child gets another one.
    CornerPin(QWidget* child, int margin) : QObject(child), m_child(child), m_margin(margin)
    {
        child->parentWidget()->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Resize covers later changes of the parent, Show the first moment at which its size is
        // known. The event is only observed: returning false lets the parent handle it as usual.
        if (watched == m_child->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            place();
        return false;
    }

private:
    void place()
    {
        // The child's size is brought up to date first, as its position is counted from the far
        // corner. In a parent of 400 by 700, a child of 130 by 40 with a margin of 16 lands at
        // 254, 644.
        const QWidget* parent = m_child->parentWidget();
        m_child->adjustSize();
        m_child->move(parent->width() - m_child->width() - m_margin, parent->height() - m_child->height() - m_margin);
        // Siblings added to the parent later would otherwise be drawn over the floating child.
        m_child->raise();
    }

    QWidget* m_child;
    int m_margin;
};

// A close button of the kit's dialogs (the circle under the pointer).
class DialogCloseButton : public QAbstractButton {
public:
    explicit DialogCloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setToolTip(QStringLiteral("Close"));
        setFixedSize(32, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The keyboard focus gets the same circle as the pointer, so the button can be found
        // without a mouse.
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(0xFFF1F5F9));
            p.drawEllipse(rect());
        }
        MaterialIcons::paint(p, QStringLiteral("close"), QRectF(6, 6, 20, 20), QColor::fromRgba(0xFF64748B));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return and Enter press the button as well; other keys keep the behaviour of the base
        // class.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// A white panel with rounded corners (all, or the top ones for a sheet).
class Panel : public QWidget {
public:
    Panel(bool sheet, QWidget* parent = nullptr) : QWidget(parent), m_sheet(sheet) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // For a sheet the shape is drawn 16 pixels taller than the widget. A panel 300 high gets a
        // shape of 316 whose lower round corners fall outside and are cut off, leaving a straight
        // bottom edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, m_sheet ? 16 : 0), 16, 16);
    }

private:
    bool m_sheet;
};

// The icon of an option or a dialog on its tinted tile.
QWidget* iconTile(const QString& icon, QColor color, QColor tile, int side, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(side, side);
    label->setAlignment(Qt::AlignCenter);
    // The icon takes half of the tile's side, centred: a tile of 44 gets an icon of 22.
    label->setPixmap(iconOf(icon, color, side / 2).pixmap(side / 2, side / 2));
    // QColor::name() writes no alpha, so a translucent tile colour would come out opaque here.
    // dialogHead replaces this style for that reason.
    label->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(tile.name()));
    return label;
}

// One new-entry option: icon tile, title and description, a forward arrow.
class EntryTile : public QAbstractButton {
public:
    EntryTile(const _DayBookEntryOption& option, bool wide, QWidget* parent) : QAbstractButton(parent), m_option(option), m_wide(wide)
    {
        // The route makes the name unique among the options, so a tile can be found by what it
        // opens.
        setObjectName(QStringLiteral("entry:") + option.route);
        // paintEvent does not draw this text but the option's own title. The button still carries
        // it as its label for whatever asks the widget for its text.
        setText(option.title);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // Asks for a repaint when the pointer enters or leaves; without it the lit state in
        // paintEvent could stay behind.
        setAttribute(Qt::WA_Hover, true);
        // In the dialog's grid the tiles share one fixed size, so the columns line up. In the
        // sheet a tile takes the width it is given and keeps its height.
        if (wide)
            setFixedSize(DayBookScreen::kNewEntryTileWidth, 72);
        else {
            setMinimumHeight(68);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
        setToolTip(option.description);
    }
    // Gives the layout the same measures as the constructor. The 320 of the narrow tile is just a
    // wish, as its policy lets it grow.
    QSize sizeHint() const override { return {m_wide ? DayBookScreen::kNewEntryTileWidth : 320, m_wide ? 72 : 68}; }
    const _DayBookEntryOption& option() const { return m_option; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half pixel puts the one pixel border on whole pixels; drawn on the bare edge it
        // would be blurred and partly cut.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool lit = underMouse() || hasFocus() || isDown();
        // A narrow tile has no frame until it is lit, so the sheet reads as a plain list. The wide
        // one always has its frame and changes colours when lit.
        if (m_wide || lit) {
            p.setPen(QPen(lit ? QColor::fromRgba(m_option.color) : QColor::fromRgba(0xFFE2E8F0), 1));
            p.setBrush(lit ? QColor::fromRgba(m_option.tileColor) : QColor(Qt::white));
            p.drawRoundedRect(box, 12, 12);
        }
        const qreal tile = 40;
        // The icon's tile is centred in height: 16 from the top in a tile 72 high, 14 in one 68
        // high.
        const QRectF tileRect(12, (height() - tile) / 2.0, tile, tile);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(m_option.tileColor));
        p.drawRoundedRect(tileRect, 10, 10);
        MaterialIcons::paint(p, m_option.icon, tileRect.adjusted(9, 9, -9, -9), QColor::fromRgba(m_option.color));
        // The texts start at 64 (12 of margin, 40 of tile, 12 of gap) and end 34 before the right
        // edge, which keeps them clear of the arrow drawn at 28 from it.
        const qreal left = tileRect.right() + 12;
        const qreal right = width() - 34;
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::DemiBold);
        p.setFont(f);
        p.setPen(QColor::fromRgba(0xFF1E293B));
        // Title and description are measured with the font they are drawn in and shortened with
        // dots. Measuring the second line with the first one's metrics would cut it at the wrong
        // place.
        const QFontMetricsF titleMetrics(f);
        // The title sits in the 20 pixels above the middle, aligned to their bottom, and the
        // description starts 2 below the middle. The pair so stays centred for both tile heights.
        p.drawText(QRectF(left, height() / 2.0 - 20, right - left, 20), Qt::AlignLeft | Qt::AlignBottom,
                   titleMetrics.elidedText(m_option.title, Qt::ElideRight, right - left));
        f.setPixelSize(12);
        f.setWeight(QFont::Normal);
        p.setFont(f);
        p.setPen(QColor::fromRgba(0xFF64748B));
        const QFontMetricsF metrics(f);
        p.drawText(QRectF(left, height() / 2.0 + 2, right - left, 18), Qt::AlignLeft | Qt::AlignTop,
                   metrics.elidedText(m_option.description, Qt::ElideRight, right - left));
        MaterialIcons::paint(p, QStringLiteral("arrow_forward_ios"), QRectF(width() - 28, (height() - 14) / 2.0, 14, 14), QColor::fromRgba(0xFF94A3B8));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Same rule as for the close button: Return and Enter choose the option, which matters
        // when the tiles are walked through with the Tab key.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }

private:
    // A copy, so the tile does not depend on where the option came from.
    _DayBookEntryOption m_option;
    bool m_wide;
};

// The head of the breakdown dialog and of the new-entry dialog: icon tile, title and line under
// it, a close button.
QWidget* dialogHead(QWidget* panel, const QString& icon, QColor accent, const QString& title, const QString& subtitle, const QString& name,
                    bool withClose)
{
    auto* head = new QWidget(panel);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The alpha is lost in iconTile, whose style writes the colour without it. The style set on
    // the tile below therefore repeats the accent as rgba with 31, which is 0.12 of 255 rounded.
    QColor tint = accent;
    tint.setAlphaF(0.12);
    auto* tile = iconTile(icon, accent, QColor::fromRgba(tint.rgba()), 44, head);
    // The tint over white, opaque.
    tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, 31); border-radius: 10px;").arg(accent.red()).arg(accent.green()).arg(accent.blue()));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* t = new QLabel(title, head);
    t->setObjectName(name + QStringLiteral("Title"));
    t->setStyleSheet(QStringLiteral("color: #1E293B; font-size: 17px; font-weight: 700;"));
    texts->addWidget(t);
    auto* s = new QLabel(subtitle, head);
    s->setObjectName(name + QStringLiteral("Subtitle"));
    s->setWordWrap(true);
    s->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12px;"));
    texts->addWidget(s);
    row->addLayout(texts, 1);
    if (withClose) {
        auto* close = new DialogCloseButton(head);
        close->setObjectName(name + QStringLiteral("Close"));
        // Guarded because the panel may be on its way out when the click arrives; a second click
        // then finds nothing to close.
        const QPointer<QWidget> inside(panel);
        QObject::connect(close, &QAbstractButton::clicked, head, [inside] {
            if (inside)
                AppDialogHelper::close(inside);
        });
        row->addWidget(close, 0, Qt::AlignTop);
    }
    return head;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0; border: none;"));
    return line;
}

// A cell of the table: a line, and a grey one under it when given.
QWidget* twoLineCell(const QString& first, const QString& second, QColor ink = QColor::fromRgba(0xFF1E293B), int firstLines = 1, bool bold = false)
{
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    auto* top = new QLabel(first, cell);
    top->setObjectName(QStringLiteral("cellText"));
    top->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; %2").arg(ink.name(), bold ? QStringLiteral("font-weight: 600;") : QString()));
    // The tooltip carries the whole text, since the column may be too narrow to show it.
    top->setToolTip(first);
    // Wrapping alone would let a long text grow beyond the fixed row height, so the label is also
    // limited. Two lines with a spacing of 16 give at most 34 pixels, the 2 being spare room.
    if (firstLines > 1) {
        top->setWordWrap(true);
        top->setMaximumHeight(top->fontMetrics().lineSpacing() * firstLines + 2);
    }
    column->addWidget(top);
    // Without a second text no label is made at all, so an empty line takes no room in the cell.
    if (!second.isEmpty()) {
        auto* under = new QLabel(second, cell);
        under->setObjectName(QStringLiteral("cellSubText"));
        under->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 11px;"));
        column->addWidget(under);
    }
    // The stretch takes the spare height, which keeps the lines together at the top instead of
    // spreading them over the row.
    column->addStretch(1);
    return cell;
}

QWidget* amountCell(std::optional<double> amount, QRgb ink)
{
    auto* label = new QLabel(DayBookScreen::amountCellText(amount));
    label->setObjectName(QStringLiteral("cellText"));
    // The same test as in amountCellText: a missing, zero or negative amount shows "-" there and
    // has to be grey and light here. If one of the two changes, the other must follow.
    const bool shown = amount && *amount > 0;
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; %2").arg(QColor::fromRgba(shown ? ink : kGreyInk).name(),
                                                                               shown ? QStringLiteral("font-weight: 600;") : QString()));
    return label;
}

} // namespace

// ---- the page ----

const QList<_DayBookEntryOption>& DayBookScreen::entryOptions()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The order is the one in which the sheet and the dialog show the options. Of the
    // two colours the first is for the icon and the lit frame, the second for the tile behind it.
    static const QList<_DayBookEntryOption> options{
        {QStringLiteral("Quick Receipt / Payment"), QStringLiteral("Record cash or bank receipt & payment"), QStringLiteral("/quickEntry"),
         QStringLiteral("call_received_rounded"), 0xFF0D9488, 0xFFF0FDFA},
        {QStringLiteral("Sales Entry"), QStringLiteral("Generate customer sales invoice"), QStringLiteral("/salesEntry"), QStringLiteral("point_of_sale_rounded"),
         0xFF16A34A, 0xFFF0FDF4},
        {QStringLiteral("Purchase Entry"), QStringLiteral("Record vendor purchase bill"), QStringLiteral("/purchaseEntry"), QStringLiteral("shopping_cart"),
         0xFF2563EB, 0xFFEFF6FF},
        {QStringLiteral("Expense Entry"), QStringLiteral("Record garage or shop daily expense"), QStringLiteral("/expenseEntry"),
         QStringLiteral("money_off_rounded"), 0xFFDC2626, 0xFFFEF2F2},
        {QStringLiteral("Journal Entry"), QStringLiteral("Adjustment entries & ledger journals"), QStringLiteral("/journalEntry"), QStringLiteral("book_rounded"),
         0xFFD97706, 0xFFFFFBEB},
        {QStringLiteral("Credit Note"), QStringLiteral("Sales return / customer credit note"), QStringLiteral("/creditNote"), QStringLiteral("assignment_return"),
         0xFF0284C7, 0xFFF0F9FF},
        {QStringLiteral("Debit Note"), QStringLiteral("Purchase return / vendor debit note"), QStringLiteral("/debitNote"), QStringLiteral("assignment_returned"),
         0xFFE11D48, 0xFFFFF1F2}};
    return options;
}

DayBookScreen::DayBookScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dayBookScreen"));
    // The controller outlives the page and keeps its filters, so it is fetched by its tag instead
    // of being created as a child. The page holds it for use, not as its owner.
    m_controller = bx::screenController<DayBookController>(DayBookController::kTag);
    auto* c = m_controller;
    // Made before the layouts, which hand them to their scrolling parts.
    m_webScroll = new ScrollController(this);
    _mobileScrollController = new ScrollController(this);
    const QPointer<DayBookController> alive(c);
    // The model reads the lines through the controller on demand and gives an empty list once that
    // is gone. Two lines are the same row when both ids agree, whatever else changed in them. A
    // voucher whose amount was edited thus counts as the old row with new content.
    m_model = new Model([alive] { return alive ? alive->items() : QList<DayBookItem>(); },
                        {.sameRow = [](const DayBookItem& a, const DayBookItem& b) { return a.id == b.id && a.voucherId == b.voucherId; }}, this);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    // Both layouts are built at once and kept, so a change of width just switches pages. They cast
    // m_model and read m_controller, so both have to be set before this point.
    m_webPage = _buildWebLayout();
    m_mobilePage = _buildMobileLayout();
    // The place for a viewer opened on desktop. It is a page of the stack like the two layouts,
    // which keep their state while a document is shown.
    m_inlineHolder = new QWidget(this);
    m_inlineHolder->setObjectName(QStringLiteral("dayBookInlineHolder"));
    auto* inlineColumn = new QVBoxLayout(m_inlineHolder);
    inlineColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_webPage);
    m_stack->addWidget(m_mobilePage);
    m_stack->addWidget(m_inlineHolder);

    const QPointer<DayBookScreen> self(this);
    // The summary follows the last first page and the chosen type.
    bx::Bound<int>::of(c, [](DayBookController* c) {
        (void)c->dayBookData();
        (void)c->selectedVoucherType();
        return 0;
    }).follow(this, [self](int) {
        if (self)
            self->rebuildSummaries();
    });
    // Watches the window's width for as long as the page lives; present() itself decides whether a
    // new width changes anything.
    new WindowWidthWatcher(this, [self] {
        if (self)
            self->present();
    });
    // The first call chooses the page for the current width and, as no summary block exists yet,
    // builds it if the controller still holds a report.
    present();
}

DayBookScreen::~DayBookScreen()
{
    // The pages go before the scroll controllers they were given.
    delete m_webPage;
    // Deleting a page also takes its entry out of the stack, so nothing points at it when the base
    // class cleans up the remaining children.
    delete m_mobilePage;
}

void DayBookScreen::present()
{
    // The old form is remembered before it is overwritten, because the summary is rebuilt when the
    // form changes. It is also rebuilt while neither form has one, as on the first call. Other
    // width changes leave it alone, so resizing inside one form costs little.
    const bool was = m_desktop;
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    // A viewer is shown only on desktop. If the window gets narrow the card list appears, but
    // _inlineView is kept, so widening the window brings the document back.
    if (m_desktop && _inlineView)
        m_stack->setCurrentWidget(m_inlineHolder);
    else
        m_stack->setCurrentWidget(m_desktop ? m_webPage : m_mobilePage);
    // The block moves to the layout now in use.
    if (was != m_desktop || (!m_webSummary && !m_mobileSummary))
        rebuildSummaries();
    // Called here as well as in showEvent, because a page first shown narrow becomes a desktop
    // page without a new show event.
    focusSearchOnce();
}

void DayBookScreen::setInlineView(QWidget* view)
{
    // A second document replaces the first. The old viewer is deleted later, not at once, since
    // the call may come from inside it; passing the same viewer again keeps it.
    if (_inlineView && _inlineView != view)
        _inlineView->deleteLater();
    _inlineView = view;
    if (view) {
        // The holder becomes the viewer's parent, so it goes with the page if it is never closed.
        // Passing null leaves the holder empty and present() returns to the table.
        view->setParent(m_inlineHolder);
        m_inlineHolder->layout()->addWidget(view);
    }
    present();
}

// Watches two things that can make the list head too wide: the scroll area's viewport changing its
// size and its content asking for a new layout. The fitting is put off with a zero timer so that
// it measures a settled layout, and several events in a row do no harm because it stops when
// nothing changes. The event always goes on to its receiver.
bool DayBookScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only compared here: the page's parts may be going while their last events come.
    if ((watched == m_pageViewport.data() && event->type() == QEvent::Resize) || (watched == m_pageContent.data() && event->type() == QEvent::LayoutRequest))
        QTimer::singleShot(0, this, [self = QPointer<DayBookScreen>(this)] {
            if (self)
                self->fitWebActions();
        });
    return QWidget::eventFilter(watched, event);
}

void DayBookScreen::fitWebActions()
{
    // The parts are held by pointers that may be null while the page is being built or torn down.
    // A viewport without width has not been laid out yet and would force the most compact head.
    const QScrollArea* page = m_pageScroll.data();
    if (!page || !page->widget() || !m_pdfButton || !m_exportButton || page->viewport()->width() <= 0)
        return;
    // Step by step while the head is wider than the page: first the document buttons show their
    // icons alone, then the card's own title goes (the page's title above still names it). The
    // widths are measured at each step, so a wider page brings each back.
    const int room = page->viewport()->width();
    // The least width the content can take with the texts shown now. It shrinks with each level,
    // so it cannot tell whether a fuller head would fit; the two stored widths answer that.
    const int need = page->widget()->minimumSizeHint().width();
    // One step per call; the changed texts ask for a new layout, which leads back here through the
    // event filter. Example: needing 1000 in a room of 900 gives level 1 and stores 1000. If the
    // icons alone still need 930, level 2 follows and stores 930. A page of 940 then goes back to
    // level 1, and one of 1000 to level 0.
    int level = m_compactLevel;
    if (level == 0 && need > room) {
        m_fullActionsWidth = need;
        level = 1;
    } else if (level == 1 && need > room) {
        m_iconActionsWidth = need;
        level = 2;
    } else if (level == 2 && room >= m_iconActionsWidth) {
        level = 1;
    } else if (level == 1 && room >= m_fullActionsWidth) {
        level = 0;
    }
    // This stop ends the chain: without it each call would set the texts again, which asks for a
    // layout, which calls again.
    if (level == m_compactLevel)
        return;
    m_compactLevel = level;
    // On levels 1 and 2 the icon stands alone and the tooltip set in _buildWebLayout still names
    // the button. The Export button keeps its small triangle, so it still looks like a menu.
    m_pdfButton->setText(level > 0 ? QString() : QStringLiteral("View PDF"));
    m_exportButton->setText(level > 0 ? QStringLiteral("\u25BE") : QStringLiteral("Export  \u25BE"));
    // The title is found by its object name inside the frame, and disappears only on level 2.
    if (auto* title = m_webFrame ? m_webFrame->findChild<QLabel*>(QStringLiteral("listTitle")) : nullptr)
        title->setVisible(level < 2);
}

void DayBookScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    focusSearchOnce();
}

void DayBookScreen::focusSearchOnce()
{
    // While the page is narrow or hidden the flag stays false, so the focus is still given the
    // first time the desktop page is really seen. After that it is never taken again, which would
    // disturb a user working elsewhere on the page.
    if (m_searchFocused || !m_desktop || !isVisible())
        return;
    m_searchFocused = true;
    // The desktop page opens with its search ready for typing.
    const QPointer<DayBookScreen> self(this);
    // Put off until the event is over, as a widget that is just being shown may not accept the
    // focus yet. By then the page may be gone or switched, so everything is checked again.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_webFrame || !self->m_webFrame->searchField() || !self->m_webFrame->isVisible())
            return;
        // The line edit sits inside the search field, and it is the part that takes typing.
        if (auto* edit = self->m_webFrame->searchField()->findChild<QLineEdit*>())
            edit->setFocus(Qt::OtherFocusReason);
    });
}

QList<AccountingStatCard*> DayBookScreen::statCards() const
{
    // Looks at the block of the form in use. Without a report there is no block, and the result is
    // an empty list rather than an error.
    QWidget* block = m_desktop ? m_webSummary : m_mobileSummary;
    if (!block)
        return {};
    auto* strip = block->findChild<AccountingStatCards*>(QStringLiteral("dayBookStatCards"));
    QList<AccountingStatCard*> out;
    if (!strip)
        return out;
    // Asks the strip for the cards it really shows, as it may arrange them itself; other widgets
    // in it are passed over.
    for (QWidget* w : strip->shownCards())
        if (auto* card = qobject_cast<AccountingStatCard*>(w))
            out << card;
    return out;
}

// ---- summary ----

QList<QWidget*> DayBookScreen::_buildStatCardsList(const DayBookFigures& figures)
{
    const QPointer<DayBookScreen> self(this);
    QList<QWidget*> cards;
    // The specs decide which cards there are, their order and which is marked as chosen. They are
    // made for the type selected now, so a change of type needs new cards, which rebuildSummaries
    // provides.
    for (const DayBookStatCardSpec& spec : day_book_summary::statCards(figures, m_controller->selectedVoucherType.peek())) {
        std::function<void()> onTap;
        switch (spec.tap) {
        case DayBookCardTap::OpeningBreakdown:
        case DayBookCardTap::ClosingBreakdown: {
            // Both balance cards open the same dialog and differ in this one flag. It is copied
            // into the callback, since the spec belongs to the loop and is gone when the card is
            // tapped.
            const bool opening = spec.tap == DayBookCardTap::OpeningBreakdown;
            onTap = [self, opening] {
                if (self)
                    self->_showBalanceBreakdownDialog(opening);
            };
            break;
        }
        case DayBookCardTap::ToggleType: {
            // Copied for the same reason. Tapping the card of the type already chosen takes the
            // filter off again, which toggleVoucherType sees to.
            const QString type = spec.voucherType;
            onTap = [self, type] {
                if (self && self->m_controller)
                    bx::startDetached(self->m_controller->toggleVoucherType(type), QStringLiteral("day book type card"));
            };
            break;
        }
        // Opens another page and needs nothing from this one, so the callback holds no pointer to
        // the screen.
        case DayBookCardTap::CashReport:
            onTap = [] { openBookReport(QStringLiteral("/cashReport")); };
            break;
        // The callback stays empty, which tells the card that there is nothing to tap.
        case DayBookCardTap::None:
            break;
        }
        auto* card = AccountingStatCards::buildStatCard(QColor::fromRgba(spec.color), spec.icon, spec.title, day_book_summary::cardValue(spec.figure),
                                                        spec.selected, onTap, spec.tooltip);
        // Named after its title, so the titles of one strip have to differ for a card to be found
        // by name.
        card->setObjectName(QStringLiteral("statCard:") + spec.title);
        cards << card;
    }
    return cards;
}

QString DayBookScreen::_getDateDisplay() const
{
    return day_book_summary::dateDisplay(m_controller->selectedPresetLabel.peek(), m_controller->startDate.peek());
}

QWidget* DayBookScreen::_buildDayBookCharts(const DayBookFigures& figures, bool desktop)
{
    using namespace day_book_summary;
    // No charts are made when the figures do not call for them. The caller has to test for null
    // and then leaves out the gap above them too.
    if (!chartsShown(figures))
        return nullptr;
    auto* donut = new ReportDonutChart({.items = liquidityItems(figures), .centerTitle = QStringLiteral("Closing"), .centerValue = liquidityCentre(figures),
                                        .strokeWidth = 20});
    donut->setObjectName(QStringLiteral("dayBookLiquidityDonut"));
    auto* liquidity = new ReportChartCard({.title = QStringLiteral("Closing Liquidity Position"), .subtitle = QStringLiteral("Cash in hand vs Bank balances"),
                                           .child = donut, .padding = kChartPadding, .height = kChartHeight});
    liquidity->setObjectName(QStringLiteral("dayBookLiquidityChart"));
    auto* bars = new ReportBarChart({.items = activityItems(figures), .maxBarWidth = kMaxBarWidth, .valuePrefix = QStringLiteral("₹")});
    bars->setObjectName(QStringLiteral("dayBookActivityBars"));
    auto* activity = new ReportChartCard({.title = QStringLiteral("Daily Activity by Voucher Type"),
                                          .subtitle = QStringLiteral("Total volume generated across financial streams"),
                                          .child = bars,
                                          .padding = kChartPadding,
                                          .height = kChartHeight});
    activity->setObjectName(QStringLiteral("dayBookActivityChart"));
    auto* pair = new QWidget;
    pair->setObjectName(QStringLiteral("dayBookCharts"));
    // The two layouts are cast to their common base because the conditional operator cannot unite
    // pointers to two different derived classes.
    QBoxLayout* layout = desktop ? static_cast<QBoxLayout*>(new QHBoxLayout(pair)) : static_cast<QBoxLayout*>(new QVBoxLayout(pair));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(desktop ? 16 : 12);
    // Equal stretch gives both cards the same width side by side; stacked, they share the height.
    layout->addWidget(liquidity, 1);
    layout->addWidget(activity, 1);
    return pair;
}

QWidget* DayBookScreen::buildSummaryBlock(bool desktop)
{
    // Read without subscribing: the block is a snapshot. A new record does not update it but makes
    // rebuildSummaries build another one.
    const auto& data = m_controller->dayBookData.peek();
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("dayBookSummary"));
    auto* column = new QVBoxLayout(block);
    // The desktop frame brings its own margins, so the block adds none there. In the narrow list
    // it sits at the window's edge and needs the 16 at both sides that the cards below also have.
    column->setContentsMargins(desktop ? 0 : 16, desktop ? 0 : 8, desktop ? 0 : 16, 0);
    column->setSpacing(0);
    const DayBookFigures figures = DayBookFigures::of(data);
    auto* strip = new AccountingStatCards({.cards = _buildStatCardsList(figures), .forceScroll = !desktop});
    strip->setObjectName(QStringLiteral("dayBookStatCards"));
    // The narrow row scrolls sideways at one card's height; until it has placed its cards it
    // asks for no height, and the list's head gave it none.
    if (!desktop)
        strip->setMinimumHeight(strip->heightForWidth(0));
    column->addWidget(strip);
    // The charts are optional, and the gap of 12 is added only along with them.
    if (QWidget* charts = _buildDayBookCharts(figures, desktop)) {
        column->addSpacing(12);
        column->addWidget(charts);
    }
    column->addSpacing(6);
    // The block has no parent yet; it gets one when rebuildSummaries adds it to a layout, which
    // has to happen or it would leak.
    return block;
}

void DayBookScreen::rebuildSummaries()
{
    if (!m_controller)
        return;
    // The table shows its summary as soon as there are lines or a record, while the card list
    // waits for the record. Before the first reply both are missing, and no block of zeros is
    // shown.
    const bool hasReport = !m_controller->items.peek().isEmpty() || m_controller->dayBookData.peek().has_value();
    // Only the layout in use carries the block; the other is built when it shows.
    // The old block leaves its layout at once, so that no height counts it twice.
    if (m_webSummary) {
        m_webSummaryColumn->removeWidget(m_webSummary);
        m_webSummary->hide();
        // Deleted later, not at once: a tap on a card of this very block can lead here through
        // toggleVoucherType, and the card must survive its own click.
        m_webSummary->deleteLater();
        // The null pointer is what present() and statCards() read as "no block here".
        m_webSummary = nullptr;
    }
    if (m_mobileSummary) {
        m_mobileHeadColumn->removeWidget(m_mobileSummary);
        m_mobileSummary->hide();
        m_mobileSummary->deleteLater();
        m_mobileSummary = nullptr;
    }
    if (m_desktop && hasReport) {
        m_webSummary = buildSummaryBlock(true);
        m_webSummaryColumn->addWidget(m_webSummary);
    }
    if (!m_desktop && m_controller->dayBookData.peek().has_value()) {
        m_mobileSummary = buildSummaryBlock(false);
        // Put at the top of the list's head, above the gap and the empty state. Those move down by
        // one position, which is why their places are looked up and not remembered.
        m_mobileHeadColumn->insertWidget(0, m_mobileSummary);
    }
}

void DayBookScreen::openBookReport(const QString& route)
{
    // The lambda captures nothing and takes the route as a parameter. A parameter is copied into
    // the coroutine and lives as long as it does, while captures would end with this temporary
    // lambda at the first wait.
    bx::startDetached(
        [](QString route) -> QCoro::Task<void> {
            co_await AppNavigation::toNamedFromDashboard(route);
            co_await ReportForceRefreshHelper::refreshByRoute(route);
        }(route),
        QStringLiteral("day book opens a book"));
}

void DayBookScreen::_showBalanceBreakdownDialog(bool opening)
{
    // The figures are worked out when the dialog is asked for, so it keeps its amounts even if the
    // report reloads behind it.
    const DayBookFigures f = DayBookFigures::of(m_controller->dayBookData.peek());
    const QColor accent = QColor::fromRgba(opening ? 0xFF3E3C98 : 0xFF5E35B1);
    const QString title = opening ? QStringLiteral("Opening Balance Details") : QStringLiteral("Closing Balance Details");
    const QString range = _getDateDisplay();
    const double cash = opening ? f.openingCash : f.closingCash;
    const double bank = opening ? f.openingBank : f.closingBank;
    const double total = opening ? f.openingBalance : f.closingBalance;
    const QString selected = m_controller->selectedVoucherType.peek();
    // Only the opening balance offers to take the type filter off, and only when there is one. The
    // name of the chosen type is shown on that button.
    const bool reset = opening && selected != QLatin1String("All");
    const QPointer<DayBookController> c(m_controller);
    // Everything is captured by value because the builder may run after this method has returned.
    // The controller goes in as a guarded pointer for the same reason.
    const AppDialogHelper::Builder build = [=]() -> QWidget* {
        auto* panel = new Panel(false);
        panel->setObjectName(QStringLiteral("balanceBreakdownDialog"));
        panel->setMaximumWidth(day_book_summary::kBreakdownMaxWidth);
        panel->setMinimumWidth(320);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(20, 18, 16, 18);
        column->setSpacing(12);
        column->addWidget(dialogHead(panel, opening ? QStringLiteral("account_balance_wallet_outlined") : QStringLiteral("account_balance"), accent, title,
                                     range, QStringLiteral("breakdown"), true));
        column->addWidget(divider(panel));
        const QPointer<QWidget> inside(panel);
        // Captures by reference, which works because it is used only inside the builder. The click
        // handler it connects outlives the builder and therefore copies the two values it needs.
        const auto row = [&](const QString& label, double amount, const QString& button, const QString& route, bool strong) {
            auto* line = new QWidget(panel);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(8);
            auto* name = new QLabel(label, line);
            name->setStyleSheet(strong ? QStringLiteral("color: #1E293B; font-size: 14px; font-weight: 700;") : QStringLiteral("color: #475569; font-size: 14px;"));
            h->addWidget(name, 1);
            auto* value = new QLabel(day_book_summary::money(amount), line);
            value->setObjectName(QStringLiteral("breakdownAmount:") + label);
            value->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: %2;").arg(strong ? accent.name() : QStringLiteral("#1E293B"),
                                                                                                   strong ? QStringLiteral("700") : QStringLiteral("600")));
            h->addWidget(value);
            // The total has no page of its own, so its line is made without a button by passing
            // empty texts.
            if (!button.isEmpty()) {
                auto* open = new QPushButton(button, line);
                open->setObjectName(QStringLiteral("breakdownOpen:") + route);
                open->setCursor(Qt::PointingHandCursor);
                open->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 6px; "
                                                   "padding: 4px 10px; font-size: 12px; font-weight: 600; } QPushButton:hover, QPushButton:focus { "
                                                   "background: #F1F0FB; }")
                                        .arg(accent.name()));
                QObject::connect(open, &QPushButton::clicked, line, [inside, route] {
                    // The dialog closes first, so that it does not lie over the page that opens
                    // next. The route stays valid as a copy even if closing deletes the line this
                    // handler belongs to.
                    if (inside)
                        AppDialogHelper::close(inside);
                    openBookReport(route);
                });
                h->addWidget(open);
            }
            column->addWidget(line);
        };
        row(opening ? QStringLiteral("Opening Cash in Hand") : QStringLiteral("Closing Cash in Hand"), cash, QStringLiteral("Cash Report"),
            QStringLiteral("/cashReport"), false);
        row(opening ? QStringLiteral("Opening Bank Balance") : QStringLiteral("Closing Bank Balance"), bank, QStringLiteral("Bank Report"),
            QStringLiteral("/bankReport"), false);
        column->addWidget(divider(panel));
        // The total is the server's own figure taken from the record, not the sum of the two lines
        // above it.
        row(opening ? QStringLiteral("Total Opening Balance") : QStringLiteral("Total Closing Balance"), total, QString(), QString(), true);
        if (reset) {
            auto* resetButton = new QPushButton(QStringLiteral("Reset Filter to All (Currently: ") + selected + QLatin1Char(')'), panel);
            resetButton->setObjectName(QStringLiteral("breakdownReset"));
            resetButton->setCursor(Qt::PointingHandCursor);
            resetButton->setStyleSheet(QStringLiteral("QPushButton { background: #FEF2F2; color: #B91C1C; border: 1px solid #FECACA; border-radius: 8px; "
                                                      "padding: 8px 12px; font-weight: 600; } QPushButton:hover, QPushButton:focus { background: #FEE2E2; }"));
            QObject::connect(resetButton, &QPushButton::clicked, panel, [inside, c] {
                // Closed before the filter changes. Going back to "All" starts a reload through
                // setVoucherType, which then also replaces the summary behind the dialog.
                if (inside)
                    AppDialogHelper::close(inside);
                if (c)
                    bx::startDetached(c->setVoucherType(QStringLiteral("All")), QStringLiteral("day book reset type"));
            });
            column->addWidget(resetButton);
        }
        return panel;
    };
    bx::startDetached(AppDialogHelper::showDialog(build, this), QStringLiteral("day book balance breakdown"));
}

// ---- lines ----

QString DayBookScreen::lineTitle(const DayBookItem& line, const QString& fallback)
{
    // The first text that is there wins: number, then type, then the fallback. A line without a
    // number but with the type "Receipt" is titled "Receipt".
    if (given(line.voucherNo))
        return *line.voucherNo;
    if (given(line.voucherType))
        return *line.voucherType;
    return fallback;
}

QString DayBookScreen::voucherNoText(const DayBookItem& line)
{
    // Unlike lineTitle this never falls back to the type, which has its own column. A line without
    // a number but with voucher id 42 shows "#42", one with neither shows "-".
    if (given(line.voucherNo))
        return *line.voucherNo;
    if (line.voucherId)
        return QStringLiteral("#") + QString::number(*line.voucherId);
    return QStringLiteral("-");
}

QString DayBookScreen::subTypeLine(const DayBookItem& line)
{
    const QString sub = line.subType.value_or(QString()).trimmed();
    // A sub type that merely repeats the type is dropped: "sales" under "Sales" gives no second
    // line, while "Cash" under "Sales" does.
    if (sub.isEmpty() || sub.compare(line.voucherType.value_or(QString()).trimmed(), Qt::CaseInsensitive) == 0)
        return QString();
    return sub;
}

QString DayBookScreen::amountCellText(std::optional<double> amount)
{
    // A double entry line has one side empty, sent as nothing or as 0. Both give "-", so the
    // filled column stands out.
    if (!amount || *amount <= 0)
        return QStringLiteral("-");
    return day_book_summary::money(*amount);
}

QColor DayBookScreen::cardAmountColor(const DayBookItem& line)
{
    // Credit lines and receipts are green, the rest red. A receipt stays green even when its
    // credit amount is missing, because the second test does not look at the amount.
    return QColor::fromRgba((line.creditAmount && *line.creditAmount > 0) || line.isReceipt() ? kCreditInk : kDebitInk);
}

void DayBookScreen::fillMobileCard(GenericAccountMobileCard* card, const DayBookItem& line)
{
    // Trimmed after joining, so a line with only a date or only a time has no stray blank, and one
    // with neither gives "".
    const QString date = (line.date.value_or(QString()) + QLatin1Char(' ') + line.time.value_or(QString())).trimmed();
    // The first amount that is present counts, not the first above zero: an amount of 0 is shown
    // as 0 even when a debit is given. With none of the three the card shows 0.
    const double amount = line.amount ? *line.amount : line.debitAmount ? *line.debitAmount : line.creditAmount.value_or(0);
    // Starts from empty properties for every line. The list hands in a card that may have shown
    // another line before, and nothing of that line may remain, such as its badge.
    GenericAccountMobileCard::Props p;
    p.isEntryLayout = true;
    // The party comes first, then what the entry was for; a line that has neither still gets a
    // readable title.
    p.title = textOr(line.partyName, textOr(line.particulars, QStringLiteral("Day Book Entry")));
    const QString subtitle = textOr(line.partyPhone, line.accountMode.value_or(QString()));
    if (!subtitle.isEmpty())
        p.subtitle = subtitle;
    const QString detail = textOr(line.particulars, line.narration.value_or(QString()));
    if (!detail.isEmpty())
        p.description = detail;
    if (!date.isEmpty())
        p.dateText = date;
    if (given(line.voucherNo))
        p.numberText = *line.voucherNo;
    // Badge text and colour are set together, as a coloured badge without a word would say
    // nothing.
    if (given(line.voucherType)) {
        p.badgeText = *line.voucherType;
        p.badgeColor = QColor::fromRgba(line.voucherColor());
    }
    p.amountText = day_book_summary::money(amount);
    p.amountColor = cardAmountColor(line);
    // The menu's entries are the card's; a choice comes back through the list.
    p.menuItems = {{.label = QStringLiteral("Actions"), .value = QStringLiteral("menu"), .icon = QStringLiteral("more_vert")}};
    card->setProps(std::move(p));
    // The card's new body comes in hidden (it is reparented into the drawn card); shown, it
    // counts in the card's height, else every line was drawn as an empty strip.
    for (QWidget* part : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->setVisible(true);
}

QList<std::pair<QString, QString>> DayBookScreen::cardMenuEntries(const DayBookItem& line) const
{
    QList<std::pair<QString, QString>> out;
    // One of the two addresses is enough to view the invoice, because runCardMenuEntry falls back
    // to the download address. Sharing needs the first address and downloading the second. A line
    // that has just the download address therefore gets seven entries, one with both gets eight,
    // one with neither gets five.
    if (given(line.invoiceUrl) || given(line.invoiceDownloadUrl))
        out.append({QStringLiteral("View PDF"), QStringLiteral("view_pdf")});
    out.append({QStringLiteral("Open ") + textOr(line.voucherType, QStringLiteral("Entry")), QStringLiteral("open")});
    if (given(line.invoiceUrl))
        out.append({QStringLiteral("Share on WhatsApp"), QStringLiteral("whatsapp")});
    if (given(line.invoiceDownloadUrl))
        out.append({QStringLiteral("Download Invoice"), QStringLiteral("download_invoice")});
    out.append({QStringLiteral("Delete Entry"), QStringLiteral("delete_entry")});
    // These last entries stand in every menu. "open_entry" and "delete" are run exactly like
    // "open" and "delete_entry" above, so a change to one key has to cover its twin.
    out.append({QStringLiteral("More Options"), QStringLiteral("more")});
    out.append({QStringLiteral("Open Entry"), QStringLiteral("open_entry")});
    out.append({QStringLiteral("Delete"), QStringLiteral("delete")});
    return out;
}

QList<std::pair<QString, QString>> DayBookScreen::rowMenuEntries(const DayBookItem& line) const
{
    QList<std::pair<QString, QString>> out;
    // The table's menu offers viewing only with the invoice address itself, unlike the card's
    // menu. A line without any address keeps just "Delete", so the menu is never empty.
    if (given(line.invoiceUrl)) {
        out.append({QStringLiteral("View PDF"), QStringLiteral("view_pdf")});
        out.append({QStringLiteral("WhatsApp Share"), QStringLiteral("whatsapp")});
    }
    if (given(line.invoiceDownloadUrl))
        out.append({QStringLiteral("Download Invoice"), QStringLiteral("download_invoice")});
    out.append({QStringLiteral("Delete"), QStringLiteral("delete")});
    return out;
}

namespace {

PdfRecord shareRecordOf(const DayBookItem& line)
{
    // The fields are handed on as they are, missing ones included; the share itself deals with a
    // line that has no phone.
    return PdfRecord{.invoiceNumber = line.voucherNo, .pdfUrl = line.invoiceUrl, .phoneNumber = line.partyPhone, .customerName = line.partyName};
}

} // namespace

// Runs the entry chosen in a card's menu; the keys are those given out by cardMenuEntries. The
// result is false for a key it does not know, so a new entry there needs a branch here.
bool DayBookScreen::runCardMenuEntry(const DayBookItem& line, const QString& key)
{
    // Names the document in the viewer: the voucher number, else the type, else "Voucher".
    const QString name = lineTitle(line, QStringLiteral("Voucher"));
    if (key == QLatin1String("view_pdf"))
        _handlePdfView(given(line.invoiceUrl) ? *line.invoiceUrl : line.invoiceDownloadUrl.value_or(QString()), name);
    else if (key == QLatin1String("open") || key == QLatin1String("open_entry"))
        _handleItemRedirect(line);
    else if (key == QLatin1String("whatsapp"))
        bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(shareRecordOf(line)), QStringLiteral("day book share"));
    else if (key == QLatin1String("download_invoice"))
        _handlePdfView(line.invoiceDownloadUrl.value_or(QString()), name);
    else if (key == QLatin1String("delete_entry") || key == QLatin1String("delete"))
        _confirmAndDelete(line);
    else if (key == QLatin1String("more"))
        _showActionMenu(line);
    else
        return false;
    return true;
}

QMenu* DayBookScreen::openCardMenu(const DayBookItem& line, QPoint at)
{
    const QPointer<DayBookScreen> self(this);
    // Gives icon and colour by key. A key without its own case falls through to the "open" look,
    // which is meant for "open" and "open_entry".
    const auto look = [](const QString& key) -> std::pair<QString, QRgb> {
        if (key == QLatin1String("view_pdf"))
            return {QStringLiteral("picture_as_pdf"), 0xFFD32F2F};
        if (key == QLatin1String("whatsapp"))
            return {QStringLiteral("share"), 0xFF15803D};
        if (key == QLatin1String("download_invoice"))
            return {QStringLiteral("download"), 0xFF2563EB};
        if (key == QLatin1String("delete_entry") || key == QLatin1String("delete"))
            return {QStringLiteral("delete_outline"), 0xFFD32F2F};
        if (key == QLatin1String("more"))
            return {QStringLiteral("more_horiz"), 0xFF475569};
        return {QStringLiteral("open_in_new"), kPrimary};
    };
    QList<GenericActionItem> items;
    for (const auto& [label, key] : cardMenuEntries(line)) {
        const auto [icon, color] = look(key);
        // The key is copied into the callback under its own name, as older C++ rules do not allow
        // a structured binding to be captured directly. The line is copied too, so a reload while
        // the menu is open cannot change what an entry acts on.
        items.append({.label = label, .value = key, .icon = icon, .color = QColor::fromRgba(color), .onTap = [self, line, key = key] {
                          if (self)
                              self->runCardMenuEntry(line, key);
                      }});
    }
    // The menu's button stays hidden: the card draws its own; it lives as long as its pop-up.
    auto* button = new GenericActionMenu({.customItems = items}, this);
    button->hide();
    QMenu* menu = button->buildMenu(this);
    // The pop-up deletes itself when it closes, and the connection below then releases the hidden
    // button that built it. Without that pair each opened menu would leave two objects behind on
    // the page.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        // The value is read from the action now and kept as a copy. Closing only schedules the
        // menu's deletion, so the button is still there to run the choice.
        connect(action, &QAction::triggered, button, [button, menu, value = action->data().toString()] {
            menu->close();
            button->choose(value);
        });
    }
    connect(menu, &QObject::destroyed, button, &QObject::deleteLater);
    // Opened towards the window's inside: the card's menu button sits at its right edge.
    const QRect inside = window()->geometry();
    const QSize size = menu->sizeHint();
    QPoint place = at;
    // If the menu would cross the right edge it opens to the left of the point. With the edge at
    // 400, the point at 380 and a menu 200 wide, it starts at 180. The max keeps it from leaving
    // the window on the other side.
    if (place.x() + size.width() > inside.right())
        place.setX(std::max(inside.left(), at.x() - size.width()));
    // The same upwards when the menu would cross the bottom edge, which happens for the last cards
    // of the list.
    if (place.y() + size.height() > inside.bottom())
        place.setY(std::max(inside.top(), at.y() - size.height()));
    // popup() returns at once, so the caller gets a menu that is still open. The pointer is good
    // until the menu closes and deletes itself.
    menu->popup(place);
    return menu;
}

bool DayBookScreen::runRowMenuEntry(const DayBookItem& line, const QString& key)
{
    // Runs the keys of rowMenuEntries, and like the card's version reports an unknown key with
    // false. Only the last fallback of the document's name differs.
    const QString name = lineTitle(line, QStringLiteral("Invoice"));
    if (key == QLatin1String("view_pdf"))
        _handlePdfView(line.invoiceUrl.value_or(QString()), name);
    else if (key == QLatin1String("whatsapp"))
        bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(shareRecordOf(line)), QStringLiteral("day book share"));
    else if (key == QLatin1String("download_invoice"))
        _handlePdfView(line.invoiceDownloadUrl.value_or(QString()), name);
    else if (key == QLatin1String("delete"))
        _confirmAndDelete(line);
    else
        return false;
    return true;
}

// Shows a small menu `below` pixels under the anchor's top edge and reports the key of the chosen
// entry. Without an anchor it opens at the pointer. A menu closed without a choice calls nothing.
void DayBookScreen::showMenuUnder(QWidget* anchor, const QList<std::pair<QString, QString>>& entries, std::function<void(const QString&)> onChoose,
                                  int below)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("dayBookMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(menuStyle());
    for (const auto& [label, key] : entries) {
        QAction* action = menu->addAction(label);
        // The key serves twice: as object name, to find the action, and as its data, which is what
        // onChoose receives.
        action->setObjectName(key);
        action->setData(key);
    }
    // The callback is copied into the connection, since popup() returns before the user has
    // chosen. The page is the receiver, so the connection ends with it.
    connect(menu, &QMenu::triggered, this, [onChoose](QAction* action) {
        if (onChoose)
            onChoose(action->data().toString());
    });
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, below)) : QCursor::pos();
    menu->popup(at);
}

QList<ReportAction> DayBookScreen::actionsFor(const DayBookItem& line)
{
    const QPointer<DayBookScreen> self(this);
    // Title, addresses and the line itself are copied into the callbacks, which run after the
    // sheet has closed, when the list may already hold other lines.
    const QString title = lineTitle(line);
    QList<ReportAction> actions;
    actions.append({.key = QStringLiteral("open"),
                    .label = given(line.voucherType) ? QStringLiteral("Open ") + *line.voucherType : QStringLiteral("Open Entry"),
                    .icon = QStringLiteral("open_in_new"),
                    .color = QColor::fromRgba(kPrimary),
                    .onTap = [self, line] {
                        if (self)
                            self->_handleItemRedirect(line);
                    }});
    // Viewing and sharing both need the invoice's address and appear together or not at all.
    if (given(line.invoiceUrl)) {
        const QString url = *line.invoiceUrl;
        actions.append({.key = QStringLiteral("view"),
                        .label = QStringLiteral("View Invoice"),
                        .icon = QStringLiteral("picture_as_pdf"),
                        .color = QColor::fromRgba(0xFFD32F2F),
                        .onTap = [self, url, title] {
                            if (self)
                                self->_handlePdfView(url, title);
                        }});
        // Sharing works from this record alone, so it needs no pointer to the page and goes on
        // even if the page is closed.
        const PdfRecord record = shareRecordOf(line);
        actions.append({.key = QStringLiteral("whatsapp"),
                        .label = QStringLiteral("Share on WhatsApp"),
                        .icon = QStringLiteral("share"),
                        .color = QColor::fromRgba(0xFF15803D),
                        .onTap = [record] { bx::startDetached(CardActionHelper::handlePdfShareWhatsApp(record), QStringLiteral("day book share")); }});
    }
    if (given(line.invoiceDownloadUrl)) {
        const QString url = *line.invoiceDownloadUrl;
        actions.append({.key = QStringLiteral("download"),
                        .label = QStringLiteral("Download Invoice"),
                        .icon = QStringLiteral("download"),
                        .color = QColor::fromRgba(0xFF2563EB),
                        .onTap = [self, url, title] {
                            if (self)
                                self->_handlePdfView(url, title);
                        }});
    }
    // Offered for any line; whether the user may delete, and whether the line has a voucher id, is
    // checked in confirmAndDelete when it is tapped.
    actions.append({.key = QStringLiteral("delete"),
                    .label = QStringLiteral("Delete Entry"),
                    .icon = QStringLiteral("delete_outline"),
                    .color = QColor::fromRgba(0xFFD32F2F),
                    .onTap = [self, line] {
                        if (self)
                            self->_confirmAndDelete(line);
                    }});
    return actions;
}

void DayBookScreen::_showActionMenu(const DayBookItem& line)
{
    // The width is asked now rather than read from m_desktop, so the choice between sheet and
    // dialog fits the window at the moment of the tap.
    if (ResponsiveHelper::isWebDesktop(this)) {
        _showWebActionDialog(line);
        return;
    }
    bx::startDetached(ReportActionSheet::show(this, {.title = lineTitle(line),
                                                     .subtitle = line.partyName.value_or(QString()) + QStringLiteral(" - ") + line.date.value_or(QString()),
                                                     .actions = actionsFor(line)}),
                      QStringLiteral("day book actions"));
}

void DayBookScreen::_showWebActionDialog(const DayBookItem& line)
{
    bx::startDetached(ReportActionSheet::show(this, {.title = lineTitle(line),
                                                     .subtitle = line.partyName.value_or(QString()) + QStringLiteral(" - ") + line.date.value_or(QString()),
                                                     .actions = actionsFor(line),
                                                     .asDialog = true}),
                      QStringLiteral("day book action dialog"));
}

QString DayBookScreen::_getRouteForDayBookItem(const DayBookItem& line)
{
    const auto lower = [](const std::optional<QString>& text) { return text.value_or(QString()).trimmed().toLower(); };
    // The route is found by words in the type, sub type and source taken together, in lower case.
    // The source is included, so a line whose type says little can still be placed.
    const QString joined = QStringList{lower(line.voucherType), lower(line.subType), lower(line.entryTypeSource)}.join(QLatin1Char(' '));
    const auto has = [&joined](const char* word) { return joined.contains(QLatin1String(word)); };
    // Sales are tested first and returns inside them before plain sales. "Sales Return" opens the
    // credit note page and "Sales" the sales page; the other way round a return would open as a
    // sale.
    const bool sale = has("sale") || has("invoice");
    if (sale && (has("return") || has("credit note")))
        return QStringLiteral("/creditNoteWithStock");
    if (sale)
        return QStringLiteral("/salesEntry");
    // The same order for purchases: with "return" or "debit note" in the text it is a debit note,
    // otherwise a purchase.
    if (has("purchase") && (has("return") || has("debit note")))
        return QStringLiteral("/debitNoteWithStock");
    if (has("purchase"))
        return QStringLiteral("/purchaseEntry");
    // Reached by notes whose text names neither a sale nor a purchase.
    if (has("credit note"))
        return QStringLiteral("/creditNoteWithStock");
    if (has("debit note"))
        return QStringLiteral("/debitNoteWithStock");
    // Has to stand before the plain expense, whose word it also holds.
    if (has("expense") && has("gst"))
        return QStringLiteral("/gstExpenseEntry");
    if (has("expense"))
        return QStringLiteral("/expenseEntry");
    if (has("journal"))
        return QStringLiteral("/journalEntry");
    // Tested before "cash" and "bank": "Bank Receipt" goes to the quick entry, while "Bank" alone
    // goes to the bank entry.
    if (has("receipt") || has("payment"))
        return QStringLiteral("/quickEntry");
    if (has("cash"))
        return QStringLiteral("/cashEntry");
    if (has("bank"))
        return QStringLiteral("/bankEntry");
    // An unknown kind of line still opens something, the quick entry, so a tap on a row is never
    // without effect for lack of a route.
    return QStringLiteral("/quickEntry");
}

void DayBookScreen::_handleItemRedirect(const DayBookItem& line)
{
    // The route is worked out now, while the line is at hand; the task gets the finished text and
    // does not need the line any more.
    bx::startDetached(redirect(QPointer<DayBookScreen>(this), _getRouteForDayBookItem(line)), QStringLiteral("day book redirect"));
}

QCoro::Task<void> DayBookScreen::redirect(QPointer<DayBookScreen> self, QString route)
{
    // The route's own right decides; a refused one opens nothing and reloads nothing.
    if (!AppNavigation::checkRoutePermission(route))
        co_return;
    // The task is static and holds the page by a guarded pointer, because the user can be away for
    // long and this page may be gone on return. The controller is looked up anew after the wait
    // for the same reason.
    co_await AppNavigation::toNamedFromDashboard(route);
    auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag);
    if (!self || !c)
        co_return;
    // The voucher may have changed there: page 1 again.
    co_await c->fetchReport(true);
}

void DayBookScreen::_handlePdfView(const QString& url, const QString& title)
{
    // Both callbacks may come long after this call, hence the guarded pointer in them.
    const QPointer<DayBookScreen> self(this);
    bx::startDetached(CardActionHelper::handlePdfViewSimple(
                          url, title, std::nullopt, kParentTitle,
                          [self](QWidget* viewer) {
                              // On a wide window the viewer takes the place of the table. If the
                              // page has gone meanwhile nobody would own the viewer, so it is
                              // deleted here.
                              if (self)
                                  self->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          },
                          [self] {
                              // Closing the viewer clears the inline view, and present() shows the
                              // table again with its scroll position and filters.
                              if (self)
                                  self->setInlineView(nullptr);
                          }),
                      QStringLiteral("day book invoice"));
}

void DayBookScreen::_handleDayBookPdfView()
{
    const QPointer<DayBookScreen> self(this);
    // Same pair of callbacks as in _handlePdfView but in the other order: this method takes the
    // closing one first. The controller makes sure that just one such PDF is fetched at a time.
    bx::startDetached(m_controller->viewDayBookPdf(
                          [self] {
                              if (self)
                                  self->setInlineView(nullptr);
                          },
                          [self](QWidget* viewer) {
                              if (self)
                                  self->setInlineView(viewer);
                              else
                                  viewer->deleteLater();
                          }),
                      QStringLiteral("day book PDF"));
}

void DayBookScreen::_confirmAndDelete(const DayBookItem& line)
{
    // The line is passed on by value, so the question on the screen and the delete after it
    // concern the same voucher even if the list reloads in between.
    bx::startDetached(confirmAndDelete(QPointer<DayBookScreen>(this), line), QStringLiteral("day book delete"));
}

QCoro::Task<void> DayBookScreen::confirmAndDelete(QPointer<DayBookScreen> self, DayBookItem line)
{
    if (!self)
        co_return;
    // An employee deletes a voucher only with the right to change one.
    const QString right = QStringLiteral("EDIT TRANSACTION");
    // Two sources for the right: the controller when it is registered, else the stored rights
    // through registeredAllows. Only in the second case is the refusal shown from here. Neither
    // path reaches the question without the right.
    if (auto* rights = bx::findOrNull<EmployeePermissionController>()) {
        if (!rights->checkPermissionByName(self, right))
            co_return;
    } else if (!EmployeePermissionController::registeredAllows(right)) {
        ModernToast::showError(EmployeePermissionController::deniedMessage(right.toLower()), self,
                               {.title = QString::fromLatin1(EmployeePermissionController::kDeniedTitle)});
        co_return;
    }
    // A line without a voucher id is refused before anything is asked.
    if (!DayBookController::voucherIdOf(line)) {
        ModernToast::showError(QStringLiteral("Invalid voucher ID"), nullptr);
        co_return;
    }
    // The question names the voucher by number, else by type, else as "Entry". Any answer but a
    // clear yes ends here.
    if (!co_await askDelete(lineTitle(line, QStringLiteral("Entry"))))
        co_return;
    // Looked up after the question, since the controller may have gone while the dialog was open.
    // The page itself is no longer needed: from here on the controller does the work and shows the
    // messages.
    auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag);
    if (!c)
        co_return;
    co_await c->deleteEntry(std::move(line));
}

void DayBookScreen::_onMobileScroll()
{
    // The card list still exists while the desktop page is shown, and its scroll bar can change
    // then. Without this test it would load pages for a list nobody sees.
    if (!m_cards || m_desktop)
        return;
    const QScrollBar* bar = m_cards->verticalScrollBar();
    // The next page is asked 200 pixels before the end, so it can arrive before the user gets
    // there. With a maximum of 3000 nothing happens at 2799, and at 2800 the load starts. A list
    // that scrolls less than 200 asks at the first movement.
    if (bar->value() < bar->maximum() - 200)
        return;
    if (auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag))
        bx::startDetached(c->loadMore(), QStringLiteral("day book next page"));
}

void DayBookScreen::_onWebScroll()
{
    if (!m_webFrame || !m_webFrame->scrollView() || !m_desktop)
        return;
    auto* c = m_controller;
    // The flags are read without subscribing. Scrolling sends many events near the end, and while
    // a page is loading or none is left they all stop here.
    if (report_kit::nearEnd(m_webFrame->scrollView()->verticalScrollBar(), 200) && c->hasMore.peek() && !c->isLoadingMore.peek() && !c->isLoading.peek())
        bx::startDetached(c->loadMore(), QStringLiteral("day book next page"));
}

// ---- voucher types, filters ----

QWidget* DayBookScreen::buildVoucherTypeChips(bool inTableStrip)
{
    // Used in both forms; the flag changes the name, the margins and the background. Each call
    // makes a new row, and both rows follow the same selected type.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(inTableStrip ? QStringLiteral("dayBookTypeStrip") : QStringLiteral("dayBookTypeChips"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The bars would take room in a strip one chip high. On narrow windows the row can still be
    // moved sideways, as the scroll area itself stays.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("dayBookTypeRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(inTableStrip ? 12 : 16, inTableStrip ? 8 : 0, 16, inTableStrip ? 8 : 0);
    h->setSpacing(8);
    const QPointer<DayBookController> c(m_controller);
    QList<FilterChip*> chips;
    for (const QString& type : kVoucherTypes) {
        auto* chip = new FilterChip(type, type, QString(), false, row);
        chip->setObjectName(QStringLiteral("typeChip:") + type);
        chip->setFocusPolicy(Qt::StrongFocus);
        // A tap does not mark the chip here. It changes the controller's type, and the binding
        // below marks the chip in both rows, so chips, cards and filter sheet cannot disagree.
        connect(chip, &QAbstractButton::clicked, chip, [c, type] {
            if (c)
                bx::startDetached(c->setVoucherType(type), QStringLiteral("day book type chip"));
        });
        chips << chip;
        h->addWidget(chip);
    }
    // Takes the spare width, so that the chips keep their own size and stay at the left.
    h->addStretch(1);
    // The binding is tied to the row that owns the chips, so it ends with them and the copied list
    // of pointers stays good as long as it is used. The comparison is exact: a type not among the
    // options leaves every chip unmarked.
    bx::Bound<QString>(m_controller, m_controller->selectedVoucherType).follow(row, [chips](const QString& selected) {
        for (FilterChip* chip : chips)
            chip->setSelected(chip->option() == selected);
    });
    scroll->setWidget(row);
    // Measured after all chips are in, then fixed. A scroll area would otherwise take a default
    // height far above that of a chip.
    const int height = row->sizeHint().height();
    scroll->setFixedHeight(height);
    // The rules name the two object names set above, so the background does not reach the chips
    // inside.
    if (inTableStrip)
        scroll->setStyleSheet(QStringLiteral("#dayBookTypeStrip, #dayBookTypeRow { background: #F8FAFC; }"));
    else
        scroll->setStyleSheet(QStringLiteral("#dayBookTypeChips, #dayBookTypeRow { background: transparent; }"));
    return scroll;
}

void DayBookScreen::_showFilterSheet()
{
    const QPointer<DayBookController> c(m_controller);
    // A draft of the choice, starting from the type in use. Picking a type in the sheet changes
    // only this draft; closing the sheet without Apply leaves the report alone. It is shared
    // because the sheet and the callbacks outlive this method.
    auto chosen = std::make_shared<bx::Rx<QStringList>>(QStringList{m_controller->selectedVoucherType.peek()});
    GenericFilterTab tab{.label = QStringLiteral("Voucher Type"), .options = kVoucherTypes, .selectedOptions = bx::BoundField<QStringList>(chosen),
                         .isMultiSelect = false};
    const auto onApply = [c, chosen] {
        if (!c)
            return;
        const QStringList picked = chosen->peek();
        // An empty choice, left after the marked option is taken off, means no filter and becomes
        // "All".
        const QString type = picked.isEmpty() ? QStringLiteral("All") : picked.first();
        // setVoucherType does nothing for an unchanged type, but Apply is expected to load, so
        // that case asks for a reload directly.
        if (type != c->selectedVoucherType.peek())
            bx::startDetached(c->setVoucherType(type), QStringLiteral("day book filter apply"));
        else
            bx::startDetached(c->forceRefreshOnOpen(), QStringLiteral("day book filter apply"));
    };
    const auto onReset = [c] {
        if (!c)
            return;
        // The order matters little, but both have to run in the same event. Each task changes its
        // filter before its first wait, so the one request that follows carries neither the range
        // nor the type.
        bx::startDetached(c->clearDateFilter(), QStringLiteral("day book filter reset"));
        bx::startDetached(c->setVoucherType(QStringLiteral("All")), QStringLiteral("day book filter reset"));
    };
    // The date part is bound straight to the controller's own fields and goes there through the
    // callbacks below, not through the draft that holds the type.
    bx::startDetached(GenericFilterSheet::show(this, onApply, onReset, {tab}, QStringLiteral("Filter Day Book"),
                                               {.showDateFilter = true,
                                                .selectedPresetLabel = {m_controller, m_controller->selectedPresetLabel},
                                                .filterStartDate = {m_controller, m_controller->startDate},
                                                .filterEndDate = {m_controller, m_controller->endDate},
                                                .onPresetSelected =
                                                    [c](const QString& label) {
                                                        if (c)
                                                            bx::startDetached(c->setPreset(label), QStringLiteral("day book preset"));
                                                    },
                                                .onCustomRangeSelected =
                                                    [c](QDate start, QDate end) {
                                                        if (c)
                                                            bx::startDetached(c->setCustomRange(start, end), QStringLiteral("day book range"));
                                                    },
                                                .onClearDateFilter =
                                                    [c] {
                                                        if (c)
                                                            bx::startDetached(c->clearDateFilter(), QStringLiteral("day book range cleared"));
                                                    }}),
                      QStringLiteral("day book filter sheet"));
}

// ---- the two layouts ----

QWidget* DayBookScreen::_buildWebLayout()
{
    auto* c = m_controller;
    const QPointer<DayBookScreen> self(this);
    const QPointer<DayBookController> alive(c);
    // The constructor stores the model as a plain object; the cast back relies on it having been
    // created there as exactly this type.
    auto* model = static_cast<Model*>(m_model);

    // Beside the search: the preset drop-down alone, "View PDF", the Export menu.
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("dayBookWebActions"));
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    GenericSearchFilterRow::Props presetRow{.showDatePreset = true};
    // Connects the preset control with the controller's period, the same way as in the narrow
    // layout, so that both show the same preset.
    report_kit::bindPeriod(presetRow, c, QStringLiteral("day book"));
    auto* presets = new GenericSearchFilterRow(std::move(presetRow));
    presets->setObjectName(QStringLiteral("dayBookWebPresets"));
    row->addWidget(presets);
    // Kept as a member because fitWebActions later takes the text away and puts it back. The text
    // given here has to match the one there.
    m_pdfButton = actionButton(QStringLiteral("View PDF"), QStringLiteral("picture_as_pdf"), false, actions);
    m_pdfButton->setObjectName(QStringLiteral("dayBookPdfButton"));
    connect(m_pdfButton, &QPushButton::clicked, this, [self] {
        if (self)
            self->_handleDayBookPdfView();
    });
    row->addWidget(m_pdfButton);
    m_exportButton = new QToolButton(actions);
    m_exportButton->setObjectName(QStringLiteral("dayBookExportButton"));
    m_exportButton->setText(QStringLiteral("Export"));
    m_exportButton->setIcon(iconOf(QStringLiteral("file_download"), QColor::fromRgba(kPrimary)));
    m_exportButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_exportButton->setToolTip(QStringLiteral("Export & Download"));
    m_exportButton->setCursor(Qt::PointingHandCursor);
    m_exportButton->setFocusPolicy(Qt::StrongFocus);
    m_exportButton->setMinimumHeight(38);
    m_exportButton->setText(QStringLiteral("Export  ▾"));
    m_exportButton->setStyleSheet(QStringLiteral("QToolButton { background: white; color: #3E3C98; border: 1px solid #C7C6E6; border-radius: 8px; "
                                                 "padding: 8px 12px; font-weight: 600; } QToolButton:hover, QToolButton:focus { background: #F1F0FB; "
                                                 "border-color: #3E3C98; }"));
    connect(m_exportButton, &QToolButton::clicked, this, [self] {
        if (!self)
            return;
        // The menu opens 42 pixels under the button's top, just below its least height of 38. The
        // keys are only compared in the callback that follows, so both places change together.
        self->showMenuUnder(self->m_exportButton,
                            {{QStringLiteral("Download PDF"), QStringLiteral("download_pdf")}, {QStringLiteral("Export Excel"), QStringLiteral("export_excel")}},
                            [self](const QString& key) {
                                // Checked at the time of the choice: the menu is open for as long
                                // as the user likes, and page or controller may end before.
                                if (!self || !self->m_controller)
                                    return;
                                if (key == QLatin1String("download_pdf"))
                                    bx::startDetached(self->m_controller->downloadDayBookPdf(), QStringLiteral("day book download"));
                                else if (key == QLatin1String("export_excel"))
                                    bx::startDetached(self->m_controller->exportReport(), QStringLiteral("day book export"));
                            },
                            42);
    });
    row->addWidget(m_exportButton);

    // Above the table card: the summary block, while there is a report or lines.
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("dayBookWebTop"));
    m_webSummaryColumn = new QVBoxLayout(top);
    m_webSummaryColumn->setContentsMargins(0, 0, 0, 0);
    m_webSummaryColumn->setSpacing(0);

    using Row = DayBookItem;
    using Column = WebTableColumn<Row>;
    // The flex values are shares of the table's width and add up to 116, the particulars having
    // the most with 20. Each cell is built from one line alone, and the debit and credit headings
    // are aligned right to stand over their amounts.
    QList<Column> columns{
        {.title = QStringLiteral("Date & Time"), .flex = 12, .cellBuilder = [](const Row& r) { return twoLineCell(textOr(r.date, QStringLiteral("-")), r.time.value_or(QString())); }},
        {.title = QStringLiteral("Voucher No"), .flex = 12, .cellBuilder = [](const Row& r) { return twoLineCell(voucherNoText(r), QString(), QColor::fromRgba(0xFF1E293B), 1, true); }},
        {.title = QStringLiteral("Type"), .flex = 10, .cellBuilder = [](const Row& r) {
             auto* cell = new QWidget;
             auto* column = new QVBoxLayout(cell);
             column->setContentsMargins(0, 4, 0, 4);
             column->setSpacing(2);
             // Takes the same text and colour source as the badge on the narrow card, so a voucher
             // looks alike in both forms.
             auto* badge = new StockBadge(textOr(r.voucherType, QStringLiteral("Voucher")), QColor::fromRgba(r.voucherColor()), true);
             badge->setObjectName(QStringLiteral("typeBadge"));
             column->addWidget(badge, 0, Qt::AlignLeft);
             if (const QString sub = subTypeLine(r); !sub.isEmpty()) {
                 auto* under = new QLabel(sub, cell);
                 under->setObjectName(QStringLiteral("cellSubText"));
                 under->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 11px;"));
                 column->addWidget(under);
             }
             column->addStretch(1);
             return cell;
         }},
        {.title = QStringLiteral("Party Name"), .flex = 16, .cellBuilder = [](const Row& r) { return twoLineCell(textOr(r.partyName, QStringLiteral("-")), r.partyPhone.value_or(QString())); }},
        {.title = QStringLiteral("Particulars"), .flex = 20, .cellBuilder = [](const Row& r) {
             return twoLineCell(textOr(r.particulars, textOr(r.narration, QStringLiteral("-"))), QString(), QColor::fromRgba(0xFF334155), 2);
         }},
        {.title = QStringLiteral("Account / Mode"), .flex = 14, .cellBuilder = [](const Row& r) { return twoLineCell(textOr(r.accountMode, QStringLiteral("-")), r.paymentType.value_or(QString())); }},
        {.title = QStringLiteral("Debit (Dr)"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) { return amountCell(r.debitAmount, kDebitInk); }},
        {.title = QStringLiteral("Credit (Cr)"), .flex = 12, .textAlign = Qt::AlignRight, .cellBuilder = [](const Row& r) { return amountCell(r.creditAmount, kCreditInk); }},
        {.title = QStringLiteral("Action"), .flex = 8, .textAlign = Qt::AlignCenter, .cellBuilder = [self](const Row& r) -> QWidget* {
             // Two controls share the last column: a button that opens the voucher and the row's
             // menu, held in the middle by a stretch on either side.
             auto* cell = new QWidget;
             auto* h = new QHBoxLayout(cell);
             h->setContentsMargins(0, 0, 0, 0);
             h->setSpacing(2);
             h->addStretch(1);
             auto* glyph = new QLabel;
             glyph->setPixmap(iconOf(QStringLiteral("open_in_new"), QColor::fromRgba(kPrimary), 16).pixmap(16, 16));
             glyph->setAlignment(Qt::AlignCenter);
             // The picture lies on top of the button; letting the mouse pass through it keeps the
             // middle of the button clickable.
             glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
             // The line is copied because the reference passed to the builder is meant for
             // building the cell, while the tap comes later.
             auto* open = new ActionIconButton({.child = glyph, .color = QColor::fromRgba(kPrimary), .onTap = [self, r] {
                                                    if (self)
                                                        self->_handleItemRedirect(r);
                                                },
                                                .tooltip = QStringLiteral("Open ") + textOr(r.voucherType, QStringLiteral("Entry")), .size = 30});
             open->setObjectName(QStringLiteral("rowOpen"));
             h->addWidget(open);
             QList<GenericActionItem> items;
             if (self) {
                 for (const auto& [label, key] : self->rowMenuEntries(r)) {
                     // A plain copy of the key, since the structured binding itself cannot be
                     // captured by the callback under older rules.
                     const QString k = key;
                     items.append({.label = label, .value = key, .icon = key == QLatin1String("delete") ? QStringLiteral("delete_outline")
                                                                      : key == QLatin1String("whatsapp") ? QStringLiteral("share")
                                                                      : key == QLatin1String("view_pdf") ? QStringLiteral("picture_as_pdf")
                                                                                                          : QStringLiteral("download"),
                                   .color = QColor::fromRgba(key == QLatin1String("delete") ? 0xFFD32F2F : 0xFF334155),
                                   .onTap = [self, r, k] {
                                       if (self)
                                           self->runRowMenuEntry(r, k);
                                   }});
                 }
             }
             // Made even with an empty list, so the column keeps its shape should the page be gone
             // while a cell is built.
             auto* menu = new GenericActionMenu({.customItems = items});
             menu->setObjectName(QStringLiteral("rowActions"));
             h->addWidget(menu);
             h->addStretch(1);
             return cell;
         }}};
    // A tap anywhere on a row does the same as its open button. The voucher types sit in the table
    // as a second head, and the fixed row height of 64 is what the line limits in twoLineCell are
    // made for.
    auto* table = new GenericWebTable<Row>({.items = model,
                                            .columns = columns,
                                            .onRowTap =
                                                [self](const Row& r) {
                                                    if (self)
                                                        self->_handleItemRedirect(r);
                                                },
                                            .minWidth = kTableMinWidth,
                                            .subHeader = buildVoucherTypeChips(true),
                                            .rowHeight = 64});
    table->setObjectName(QStringLiteral("reportTable"));
    m_table = table;

    WebShortcutConfig shortcuts;
    shortcuts.onAdd = [self] {
        if (self)
            self->_openNewEntryMenu();
    };
    // Holds the controller and not the page, because a refresh needs nothing else.
    shortcuts.onRefresh = [alive] {
        if (alive)
            bx::startDetached(alive->fetchReport(true), QStringLiteral("day book refresh"));
    };
    shortcuts.isListPage = true;
    // The frame gets its state through bindings, so loading, empty and next page states need no
    // code here. Search text runs both ways: it is read from searchText and sent back through
    // search(), where clearing is a search for "".
    m_webFrame = report_kit::pagedFrame({.title = QStringLiteral("Day Book"),
                                    .listTitle = QStringLiteral("Day Book Transactions"),
                                    .breadcrumbs = QStringList{QStringLiteral("Day Book")},
                                    .searchQuery = {c, c->searchText},
                                    .onSearchChanged =
                                        [alive](const QString& q) {
                                            if (alive)
                                                alive->search(q);
                                        },
                                    .onClearSearch =
                                        [alive] {
                                            if (alive)
                                                alive->search(QString());
                                        },
                                    .filterWidget = actions,
                                    .addLabel = QStringLiteral("New Entry"),
                                    .onAdd =
                                        [self] {
                                            if (self)
                                                self->_openNewEntryMenu();
                                        },
                                    .topWidget = top,
                                    .isLoading = {c, c->isLoading},
                                    .isEmpty = bx::Bound<bool>::of(c, [](DayBookController* c) { return c->items().isEmpty(); }),
                                    .isLoadingMore = {c, c->isLoadingMore},
                                    .emptyTitle = QStringLiteral("No Day Book entries found"),
                                    .emptySearchMessage = QStringLiteral("No records matching your search"),
                                    .onRefresh =
                                        [alive] {
                                            if (alive)
                                                bx::startDetached(alive->fetchReport(true), QStringLiteral("day book refresh"));
                                        },
                                    .scrollController = m_webScroll,
                                    .child = table,
                                    .isFullPage = true,
                                    .shortcutConfig = shortcuts},
                                        c,
                                        [alive] {
                                            if (alive)
                                                bx::startDetached(alive->loadMore(), QStringLiteral("day book next page"));
                                        },
                                        {c, c->hasMore}, {c, c->isLoadingMore});
    m_webFrame->setObjectName(QStringLiteral("dayBookWebFrame"));
    // With the shell's menu open at 1280 the list head (title, search, presets, "View PDF",
    // "Export", refresh, "New Entry") is wider than the page, which then cut its right side:
    // the two document buttons show their icons alone there, their names as tooltips.
    m_pdfButton->setToolTip(QStringLiteral("View PDF"));
    // The head is fitted to the page's real width, so the viewport and the content are watched
    // through eventFilter. The frame can come without a scroll area; then the head simply keeps
    // its full texts.
    if (QScrollArea* page = m_webFrame->scrollView()) {
        m_pageScroll = page;
        m_pageViewport = page->viewport();
        m_pageContent = page->widget();
        page->viewport()->installEventFilter(this);
        if (page->widget())
            page->widget()->installEventFilter(this);
    }
    // Brings the table's scrolling to _onWebScroll, which decides about the next page.
    report_kit::followScroll(m_webFrame, this, [self] {
        if (self)
            self->_onWebScroll();
    });
    return m_webFrame;
}

QWidget* DayBookScreen::_buildMobileLayout()
{
    // Stacks the bar, the filters and the voucher types above the list. They stay in place while
    // the summary, being part of the list's head, scrolls away with the cards.
    auto* c = m_controller;
    const QPointer<DayBookScreen> self(this);
    const QPointer<DayBookController> alive(c);
    auto* model = static_cast<Model*>(m_model);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("dayBookMobilePage"));
    page->setStyleSheet(QStringLiteral("#dayBookMobilePage { background: #F5F6FA; }"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The same PDF can be opened from this icon and from the options menu; the controller's busy
    // flag makes a second request harmless.
    m_pdfIcon = new ActionIconButton({.icon = IconGlyph::DocumentOutline,
                                      .color = AppColors::color(AppColors::primaryColor),
                                      .onTap =
                                          [self] {
                                              if (self)
                                                  self->_handleDayBookPdfView();
                                          },
                                      .tooltip = QStringLiteral("View PDF")});
    m_pdfIcon->setObjectName(QStringLiteral("dayBookPdfIcon"));
    m_optionsButton = new QToolButton;
    m_optionsButton->setObjectName(QStringLiteral("dayBookOptions"));
    m_optionsButton->setToolTip(QStringLiteral("Options"));
    m_optionsButton->setIcon(iconOf(QStringLiteral("more_vert"), QColor::fromRgba(0xFF1E293B), 20));
    m_optionsButton->setIconSize(QSize(20, 20));
    m_optionsButton->setCursor(Qt::PointingHandCursor);
    m_optionsButton->setFocusPolicy(Qt::StrongFocus);
    m_optionsButton->setFixedSize(36, 36);
    m_optionsButton->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 18px; }"
                                                  "QToolButton:hover, QToolButton:focus { background: #F1F0FB; }"));
    connect(m_optionsButton, &QToolButton::clicked, this, [self] {
        if (!self)
            return;
        // Opens the menu right at the button's lower edge. It has one entry more than the
        // desktop's Export menu, since "View PDF" has no labelled button here.
        self->showMenuUnder(self->m_optionsButton,
                            {{QStringLiteral("View PDF"), QStringLiteral("view_pdf")},
                             {QStringLiteral("Download PDF"), QStringLiteral("download_pdf")},
                             {QStringLiteral("Export Excel"), QStringLiteral("export_excel")}},
                            [self](const QString& key) {
                                if (!self || !self->m_controller)
                                    return;
                                if (key == QLatin1String("view_pdf"))
                                    self->_handleDayBookPdfView();
                                else if (key == QLatin1String("download_pdf"))
                                    bx::startDetached(self->m_controller->downloadDayBookPdf(), QStringLiteral("day book download"));
                                else if (key == QLatin1String("export_excel"))
                                    bx::startDetached(self->m_controller->exportReport(), QStringLiteral("day book export"));
                            },
                            self->m_optionsButton->height());
    });
    column->addWidget(customAppBar(page, QStringLiteral("Day Book"), {.actions = {m_pdfIcon, m_optionsButton}}));

    // The filter block: search, presets and "Filter", then the voucher types.
    auto* filters = new QWidget(page);
    filters->setObjectName(QStringLiteral("dayBookFilterBlock"));
    auto* filterColumn = new QVBoxLayout(filters);
    filterColumn->setContentsMargins(16, 8, 16, 8);
    filterColumn->setSpacing(0);
    GenericSearchFilterRow::Props searchProps{.onFilterTap =
                                                  [self] {
                                                      if (self)
                                                          self->_showFilterSheet();
                                                  },
                                              .showFilter = true,
                                              .showDatePreset = true};
    // Connects the row's search field with the controller, so that both forms of the page work on
    // the same search text.
    report_kit::bindSearch(searchProps, c);
    report_kit::bindPeriod(searchProps, c, QStringLiteral("day book"));
    auto* searchRow = new GenericSearchFilterRow(std::move(searchProps));
    searchRow->setObjectName(QStringLiteral("dayBookSearchRow"));
    filterColumn->addWidget(searchRow);
    column->addWidget(filters);
    column->addWidget(buildVoucherTypeChips(false));
    column->addSpacing(4);

    // The list: the summary block and the empty state as its head, then one card per line.
    auto* body = new QWidget(page);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    // Takes the list's place during a shown load; a stretch of 1 on both lets whichever is visible
    // fill the room.
    m_mobileLoading = new ScrollToLoadSpinner({.showText = false}, body);
    m_mobileLoading->setObjectName(QStringLiteral("dayBookLoading"));
    bodyColumn->addWidget(m_mobileLoading, 1, Qt::AlignCenter);
    m_cards = new CardListView({.sidePadding = 16, .topPadding = 12, .bottomPadding = kMobileListEndSpace, .spacing = 10});
    m_cards->setObjectName(QStringLiteral("reportCards"));
    m_cards->setFrameShape(QFrame::NoFrame);
    // The viewport would paint its own background over the page's grey, so this and the style
    // below leave it transparent.
    m_cards->viewport()->setAutoFillBackground(false);
    m_cards->setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
    // One card is handed over together with a function that fills it for a line; fillMobileCard is
    // static, so it needs no page to do so.
    m_cards->showRows(model, new GenericAccountMobileCard, [](GenericAccountMobileCard* card, const DayBookItem& row, bool) { fillMobileCard(card, row); });
    connect(m_cards, &CardListView::rowClicked, this, [self, model](int row) {
        // The row number is checked against the model because the lines may have changed between
        // the click and this call.
        if (self && row >= 0 && row < model->rowCount())
            self->_handleItemRedirect(model->at(row));
    });
    connect(m_cards, &CardListView::rowActivated, this, [self, model](int row) {
        if (self && row >= 0 && row < model->rowCount())
            self->_handleItemRedirect(model->at(row));
    });
    // The card's menu button: the accounting rows' action menu with its eight entries, under
    // the pointer.
    connect(m_cards, &CardListView::cardChildClicked, this, [self, model](int row, const QString&) {
        // Works for a click on any part inside the card that the list reports; the part's name is
        // ignored because the menu button is the one the cards are given.
        if (!self || row < 0 || row >= model->rowCount())
            return;
        self->openCardMenu(model->at(row), QCursor::pos());
    });
    // The head is one widget whose column holds, from the top, the summary block when there is
    // one, a gap and the empty state. Being inside the list, it scrolls with the cards.
    m_mobileHead = new QWidget;
    m_mobileHead->setObjectName(QStringLiteral("dayBookListHead"));
    m_mobileHeadColumn = new QVBoxLayout(m_mobileHead);
    m_mobileHeadColumn->setContentsMargins(0, 0, 0, 0);
    m_mobileHeadColumn->setSpacing(0);
    m_mobileEmpty = new EmptyStateWidget({.emptyMessage = QStringLiteral("No Day Book entries found"),
                                          .noMatchMessage = QStringLiteral("No records matching your search or date filter"),
                                          .icon = IconGlyph::DocumentOutline},
                                         m_mobileHead);
    m_mobileEmpty->setObjectName(QStringLiteral("dayBookEmpty"));
    // This gap belongs to the empty state and has to stay directly before it, because the binding
    // below finds it as the item in front.
    m_mobileHeadColumn->addSpacing(32);
    m_mobileHeadColumn->addWidget(m_mobileEmpty);
    m_cards->setHeadWidget(m_mobileHead);
    // The wrapper, not the list inside it, is what the binding hides during a load, so nothing of
    // the scrolling part is left behind beside the spinner.
    auto* wrapper = new SmoothScrollWrapper({.child = m_cards, .scrollController = _mobileScrollController});
    bodyColumn->addWidget(wrapper, 1);
    m_mobileMore = new ScrollToLoadSpinner(body);
    m_mobileMore->setObjectName(QStringLiteral("dayBookLoadingMore"));
    bodyColumn->addWidget(m_mobileMore);
    column->addWidget(body, 1);
    connect(m_cards->verticalScrollBar(), &QScrollBar::valueChanged, this, [self] {
        if (self)
            self->_onMobileScroll();
    });

    // What the list shows follows the loading flags, the lines and the filters.
    bx::Bound<int>::of(c, [](DayBookController* c) {
        // The four states are packed into one number, so that one binding covers them and they
        // change together: loading is 1, empty 2, filtered 4, next page 8. The first load with
        // today's range gives 1 + 2 + 4 = 7. The range counts as a filter, so an empty day gets
        // the text for a filtered list.
        const bool loading = c->isLoading();
        const bool empty = c->items().isEmpty();
        const bool filtered = !c->searchText().isEmpty() || c->startDate().has_value();
        return (loading ? 1 : 0) | (empty ? 2 : 0) | (filtered ? 4 : 0) | (c->isLoadingMore() ? 8 : 0);
    }).follow(page, [self, wrapper](int state) {
        if (!self)
            return;
        const bool loading = state & 1;
        const bool empty = state & 2;
        self->m_mobileLoading->setVisible(loading);
        // List and spinner exclude each other. The empty state is inside the list, so it cannot
        // show during a load even though the lines may be empty then.
        wrapper->setVisible(!loading);
        self->m_mobileEmpty->setHasFilters(state & 4);
        self->m_mobileEmpty->setVisible(empty);
        // The lower spinner belongs to a next page; during a first page the large one is enough.
        self->m_mobileMore->setVisible(!loading && (state & 8));
        // The empty state's gap goes with it.
        if (QLayoutItem* gap = self->m_mobileHeadColumn->itemAt(self->m_mobileHeadColumn->indexOf(self->m_mobileEmpty) - 1); gap && gap->spacerItem())
            gap->spacerItem()->changeSize(0, empty ? 32 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // Changing a spacer's size does not reach its layout by itself; without this the old gap
        // would stay until something else asks for a new layout.
        self->m_mobileHeadColumn->invalidate();
    });

    // Lies over the list outside of the column, so it takes no room from it. The list's end space
    // lets the last card be scrolled clear of it.
    m_fab = actionButton(QStringLiteral("New Entry"), QStringLiteral("add"), true, page);
    m_fab->setObjectName(QStringLiteral("dayBookNewEntry"));
    connect(m_fab, &QPushButton::clicked, this, [self] {
        if (self)
            self->_openNewEntryMenu();
    });
    // Not stored, as the button owns it. It needs the page as the button's parent, which is given
    // above.
    new CornerPin(m_fab, 16);
    return page;
}

// ---- new entry ----

void DayBookScreen::_openNewEntryMenu()
{
    // Reached from the floating button, the frame's "New Entry" and its shortcut. The width at
    // this moment decides between the dialog and the sheet.
    if (ResponsiveHelper::isWebDesktop(this))
        _showWebNewEntryDialog();
    else
        _showMobileNewEntrySheet();
}

void DayBookScreen::_showMobileNewEntrySheet()
{
    const QPointer<DayBookScreen> self(this);
    // Taken from the window as it is when the sheet opens. In a window 800 high, a share of 0.8
    // would give at most 640, and the options beyond that are scrolled to.
    const int maxHeight = int(window()->height() * kNewEntrySheetHeightShare);
    const AppDialogHelper::Builder build = [self, maxHeight]() -> QWidget* {
        auto* panel = new Panel(true);
        panel->setObjectName(QStringLiteral("newEntrySheet"));
        panel->setMaximumHeight(maxHeight);
        auto* outer = new QVBoxLayout(panel);
        // No side margins on the panel itself, so that the divider runs from edge to edge; head
        // and list bring their own.
        outer->setContentsMargins(0, 16, 0, 12);
        outer->setSpacing(8);
        auto* head = new QWidget(panel);
        auto* headColumn = new QVBoxLayout(head);
        headColumn->setContentsMargins(20, 0, 20, 0);
        headColumn->setSpacing(2);
        auto* title = new QLabel(QStringLiteral("Add Daily Transaction"), head);
        title->setObjectName(QStringLiteral("newEntryTitle"));
        title->setStyleSheet(QStringLiteral("color: #1E293B; font-size: 17px; font-weight: 700;"));
        headColumn->addWidget(title);
        auto* subtitle = new QLabel(QStringLiteral("Record daily receipts, payments, sales, purchases or expenses"), head);
        subtitle->setWordWrap(true);
        subtitle->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12px;"));
        headColumn->addWidget(subtitle);
        outer->addWidget(head);
        outer->addWidget(divider(panel));
        // Only the options scroll; title and divider stay in view. The scroll area takes the
        // height that is left, which the panel's limit keeps within the window.
        auto* scroll = new QScrollArea(panel);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("newEntryList"));
        // Addressed by name so that the white does not override the look of the tiles inside.
        list->setStyleSheet(QStringLiteral("#newEntryList { background: white; }"));
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(8, 0, 8, 0);
        rows->setSpacing(2);
        const QPointer<QWidget> inside(panel);
        for (const _DayBookEntryOption& option : entryOptions()) {
            auto* tile = new EntryTile(option, false, list);
            const QString route = option.route;
            // The sheet is closed before the new page opens. The route is a copy, so it survives
            // the sheet, and the page is checked apart from it because either can be gone.
            QObject::connect(tile, &QAbstractButton::clicked, tile, [inside, self, route] {
                if (inside)
                    AppDialogHelper::close(inside);
                if (self)
                    self->_handleEntryNavigation(route);
            });
            rows->addWidget(tile);
        }
        rows->addStretch(1);
        scroll->setWidget(list);
        outer->addWidget(scroll, 1);
        return panel;
    };
    // The sheet's own background is transparent; otherwise it would show square corners behind the
    // rounded panel.
    bx::startDetached(AppDialogHelper::showModalBottomSheet(build, this,
                                                            {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true, .topCornerRadius = 16}),
                      QStringLiteral("day book new entry sheet"));
}

void DayBookScreen::_showWebNewEntryDialog()
{
    const QPointer<DayBookScreen> self(this);
    const AppDialogHelper::Builder build = [self]() -> QWidget* {
        auto* panel = new Panel(false);
        panel->setObjectName(QStringLiteral("newEntryDialog"));
        panel->setMaximumWidth(kNewEntryDialogMaxWidth);
        // Width is fixed, not just limited, because the number of tiles in a row below is worked
        // out from it.
        panel->setFixedWidth(kNewEntryDialogMaxWidth);
        auto* column = new QVBoxLayout(panel);
        column->setContentsMargins(20, 18, 20, 20);
        column->setSpacing(14);
        column->addWidget(dialogHead(panel, QStringLiteral("add"), QColor::fromRgba(kPrimary), QStringLiteral("Add New Transaction"),
                                     QStringLiteral("Select a transaction type to record into Day Book"), QStringLiteral("newEntry"), true));
        column->addWidget(divider(panel));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(kNewEntryTileGap);
        grid->setVerticalSpacing(kNewEntryTileGap);
        const QPointer<QWidget> inside(panel);
        // The 40 are the side margins, 20 each. One gap is added because n tiles have only n - 1
        // gaps between them. With 600 inside, tiles of 290 and a gap of 12 it is 612 / 302, so 2
        // tiles fit; without the added gap a row that fits exactly would lose its last tile.
        const int perRow = (kNewEntryDialogMaxWidth - 40 + kNewEntryTileGap) / (kNewEntryTileWidth + kNewEntryTileGap);
        int index = 0;
        for (const _DayBookEntryOption& option : entryOptions()) {
            auto* tile = new EntryTile(option, true, panel);
            const QString route = option.route;
            QObject::connect(tile, &QAbstractButton::clicked, tile, [inside, self, route] {
                // As in the sheet: close first, then navigate, each behind its own check.
                if (inside)
                    AppDialogHelper::close(inside);
                if (self)
                    self->_handleEntryNavigation(route);
            });
            // Row and column come from the running number. With 2 in a row, option 3 (the fourth)
            // goes to row 1, column 1.
            grid->addWidget(tile, index / perRow, index % perRow, Qt::AlignLeft);
            ++index;
        }
        column->addLayout(grid);
        return panel;
    };
    bx::startDetached(AppDialogHelper::showDialog(build, this), QStringLiteral("day book new entry dialog"));
}

void DayBookScreen::_handleEntryNavigation(const QString& route)
{
    // Starts the navigation detached, since the tap that leads here cannot wait for the user to
    // finish the new entry.
    bx::startDetached(entryNavigation(route), QStringLiteral("day book new entry"));
}

QCoro::Task<void> DayBookScreen::entryNavigation(QString route)
{
    // A refused right opens nothing and the wait ends at once.
    co_await AppNavigation::toNamedFromDashboard(route);
    // Loads page 1 whether or not something was saved, as the wait above does not tell. The
    // controller is looked up after it because this page may have been left meanwhile, and the
    // task does not use the screen at all.
    if (auto* c = bx::findOrNull<DayBookController>(DayBookController::kTag))
        bx::startDetached(c->fetchReport(true), QStringLiteral("day book after new entry"));
}
