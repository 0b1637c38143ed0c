/*
 * Draws a status as a pill or hosts a read-only field for it, and runs the picker that changes it.
 * A tap copies the props into a static coroutine, which waits briefly, shows the picker and reads
 * its answer from a map with the key "value", "recall" or "disabled". The picker's tiles and
 * recall row close the dialog with those same keys, so both ends must change together. Painting
 * and the text getters share the pill constants and font helpers, which keeps what is measured
 * equal to what is drawn.
 */
#include "app/widget/chips/status_drop_down_chip.h"

#include "app/utils/helper/failure_text.h"
#include "app/core/logger_helper.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/chips/chip_parts.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "app/utils/ids/job_status.h"
#include "platform/state/async.h"
#include "platform/state/clock.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using chip_parts::withAlpha;

namespace {

const QString kSelectStatus = QStringLiteral("Select Status");
constexpr int kPillHeight = 30;
constexpr int kPillPadding = 12;
constexpr int kPillIconSize = 16;
constexpr int kPillGap = 4;

// A row that runs `onTap` on a click.
class ClickRow : public QWidget {
public:
    explicit ClickRow(std::function<void()> onTap) : m_onTap(std::move(onTap)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must land inside the row, so pressing and then dragging off cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Statuses are compared in this form, so " Pending " and "pending" count as the same one.
QString norm(const QString& s) { return s.trimmed().toLower(); }

// The first row with a matching value decides. The result is empty both when no row matches and
// when the matching row has no colour of its own, so the caller can go on to its next source.
std::optional<QColor> rowColorFor(const StatusTable& table, const QString& status)
{
    const QString wanted = norm(status);
    for (const StatusRow& row : table) {
        if (norm(StatusListHelper::valueOf(row)) == wanted)
            return StatusListHelper::colorOf(row);
    }
    return std::nullopt;
}

bool isCancelledWord(const QString& status)
{
    return JobStatus::isCancelled(status);
}

QFont pillFont(int pixelSize = 13)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::DemiBold);
    return f;
}

// A narrow column takes the kit's smaller caption sizes before the text is cut.
QFont fittingPillFont(const QString& text, qreal width)
{
    // Sizes run from large to small, so the first that fits is the largest. If even 11 is too
    // wide, 11 is still returned and the caller has to elide the text.
    for (const int size : {13, 12, 11}) {
        const QFont f = pillFont(size);
        if (QFontMetrics(f).horizontalAdvance(text) <= width)
            return f;
    }
    return pillFont(11);
}

} // namespace

// ---- chip ----

StatusDropDownChip::StatusDropDownChip(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("statusChip"));
    // A locked chip is left out of the tab order, as its tap would do nothing.
    setFocusPolicy(isLocked() ? Qt::NoFocus : Qt::StrongFocus);
    setAccessibleName(m_props.status);
    applyLook();
    // The callback runs applyLook again later, so that method has to stand repeated calls.
    new WindowWidthWatcher(this, [this] { applyLook(); });
}

QString StatusDropDownChip::titleText() const { return m_props.title.value_or(kSelectStatus); }

StatusDropDownChip::Look StatusDropDownChip::look() const
{
    if (m_props.isFormField)
        return Look::FormField;
    return m_desktop ? Look::DesktopPill : Look::CompactPill;
}

// Refreshes the desktop flag on each run but builds the form field only once, guarded by m_field.
// Later runs therefore don't touch the field's label, text or flags.
void StatusDropDownChip::applyLook()
{
    m_desktop = ResponsiveHelper::isWebDesktop(this);
    if (m_props.isFormField && !m_field) {
        const QString s = norm(m_props.status);
        // An empty status and the placeholder "select status" both count as unset. "Pending" gives
        // the label "Status" and the text "Pending"; an unset status gives the title as label and
        // an empty text, which leaves the title to show as the hint.
        const bool isSet = !s.isEmpty() && s != QLatin1String("select status");
        auto* suffix = new MaterialIconView(isLocked() ? QStringLiteral("lock_outline") : QStringLiteral("keyboard_arrow_down_rounded"),
                                            QColor::fromRgba(0xFF4B5563), 20);
        m_field = new BorderTextField({.label = isSet ? QStringLiteral("Status") : titleText(),
                                       .hint = titleText(),
                                       .isError = m_props.hasError,
                                       .isValid = m_props.isValid,
                                       .readOnly = true,
                                       .suffix = suffix,
                                       .onTap = [this] { tap(); },
                                       .isDisabled = isLocked()},
                                      this);
        m_field->setObjectName(QStringLiteral("statusField"));
        m_field->controller()->setText(isSet ? m_props.status : QString());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_field);
        // The inner field handles the tap in this look, so the chip gives up the focus policy set
        // in the constructor and doesn't become a second tab stop.
        setFocusPolicy(Qt::NoFocus);
    }
    if (!m_field)
        setCursor(isLocked() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // sizeHint() switches from the pill's size to the field's once the field exists, so the parent
    // layout has to ask again.
    updateGeometry();
    update();
}

// Looks in the chip's own table first and turns to the job-card list only if that gave no colour.
QColor StatusDropDownChip::statusColorOf(const Props& props)
{
    std::optional<QColor> color = rowColorFor(props.statusItems, props.status);
    if (!color)
        color = rowColorFor(StatusListHelper::getJobCardStatusList(), props.status);
    // Tested before the colour found above is used, so a locked chip is grey even when its row has
    // a colour.
    if (props.isDisabled)
        return QColor::fromRgba(kLockedColor);
    if (color)
        return *color;
    return props.defaultColor.value_or(QColor::fromRgba(kFallbackColor));
}

QColor StatusDropDownChip::statusColor() const { return statusColorOf(m_props); }

// Matches keywords anywhere in the normalised status, and the first test that hits wins. "Pending
// process" is therefore orange, because "pending" is tested before "process". Moving the tests
// changes the colours of such mixed names. Only the last return uses statusColor.
StatusDropDownChip::PillColors StatusDropDownChip::desktopPillColors(const QString& status, const QColor& statusColor)
{
    const QString s = norm(status);
    const auto fixed = [](QRgb border, QRgb background, QRgb text) {
        return PillColors{QColor::fromRgba(border), QColor::fromRgba(background), QColor::fromRgba(text)};
    };
    if (s.contains(QLatin1String("delivered")) || s.contains(QLatin1String("closed")))
        return fixed(0xFFA7F3D0, 0xFFECFDF5, 0xFF047857);
    if (s.contains(QLatin1String("pending")) || s.contains(QLatin1String("new lead")))
        return fixed(0xFFFED7AA, 0xFFFFF7ED, 0xFFC2410C);
    if (s.contains(QLatin1String("process")) || s.contains(QLatin1String("progress")))
        return fixed(0xFFBFDBFE, 0xFFEFF6FF, 0xFF1D4ED8);
    if (s.contains(QLatin1String("bodywork")))
        return fixed(0xFFFDE68A, 0xFFFFFBEB, 0xFFB45309);
    // An exact match, unlike the keyword tests above. The transparent border also makes paintEvent
    // draw without a pen, so only the text and the arrow are visible.
    if (s == QLatin1String("select status"))
        return {QColor(Qt::transparent), QColor(Qt::transparent), QColor::fromRgba(0xFF64748B)};
    return {withAlpha(statusColor, 0.2), withAlpha(statusColor, 0.08), statusColor};
}

// Has no keyword colours: "Delivered" is tinted from the given status colour here, while the
// desktop pill gives it a fixed green.
StatusDropDownChip::PillColors StatusDropDownChip::compactPillColors(const QString& status, const QColor& statusColor)
{
    if (status.toLower() == QLatin1String("select status"))
        return {QColor(Qt::transparent), QColor(Qt::transparent), statusColor};
    return {withAlpha(statusColor, 0.2), withAlpha(statusColor, 0.08), statusColor};
}

StatusDropDownChip::PillColors StatusDropDownChip::pillColors() const
{
    // The form-field look falls into the compact branch too, but paintEvent returns before asking
    // for colours when a field exists.
    return look() == Look::DesktopPill ? desktopPillColors(m_props.status, statusColor()) : compactPillColors(m_props.status, statusColor());
}

// Recall needs a callback to run and is refused for a delivered status before isRecallable is
// asked, so that predicate can't allow it. Without a predicate only a cancelled status qualifies.
bool StatusDropDownChip::isRecallShown(const Props& props)
{
    if (!props.onRecall || JobStatus::is(props.status, JobStatus::kDelivered))
        return false;
    return props.isRecallable ? props.isRecallable(props.status) : isCancelledWord(props.status);
}

QSize StatusDropDownChip::sizeHint() const
{
    if (m_field)
        return m_field->sizeHint();
    // Measured at the default 13 pixels with the uncut status, so the hint is the width at which
    // nothing has to shrink.
    const int textWidth = QFontMetrics(pillFont()).horizontalAdvance(m_props.status);
    // The last 2 pixels leave room for the outline inset. A text 50 wide gives 24 + 50 + 4 + 16 +
    // 2 = 96, and pillTextWidth turns that back into 95 - 44 = 51, enough for the 50.
    return {kPillPadding * 2 + textWidth + kPillGap + kPillIconSize + 2, kPillHeight};
}

namespace {
// Room left for the text once padding, gap and icon are taken off. A chip squeezed to 80 leaves 79
// - 24 - 4 - 16 = 35. This must agree with textRect in paintEvent, or shownText() and
// shownPixelSize() would report something other than what is painted.
qreal pillTextWidth(const QWidget* chip, const QSize& hint)
{
    const qreal pillWidth = qMin(chip->width(), hint.width()) - 1.0;
    return pillWidth - kPillPadding * 2 - kPillGap - kPillIconSize;
}
} // namespace

// Repeats the font choice and the cut of paintEvent without painting, so a change to either
// belongs in both.
QString StatusDropDownChip::shownText() const
{
    const qreal width = pillTextWidth(this, sizeHint());
    return QFontMetrics(fittingPillFont(m_props.status, width)).elidedText(m_props.status, Qt::ElideRight, int(width));
}

int StatusDropDownChip::shownPixelSize() const { return fittingPillFont(m_props.status, pillTextWidth(this, sizeHint())).pixelSize(); }

void StatusDropDownChip::paintEvent(QPaintEvent*)
{
    // The child field paints itself; a pill drawn here would lie behind it.
    if (m_field)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PillColors colors = pillColors();
    const QSize hint = sizeHint();
    // The half-pixel inset puts the one-pixel outline on whole pixels. The pill is centred in a
    // taller chip (height 40 gives a top of 5.5) and never grows past its hint in a wider one.
    const QRectF pill(0.5, (height() - kPillHeight) / 2.0 + 0.5, qMin(width(), hint.width()) - 1.0, kPillHeight - 1.0);
    p.setPen(colors.border.alpha() ? QPen(colors.border, 1) : Qt::NoPen);
    p.setBrush(colors.background);
    p.drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(chip_parts::kBrand), 2));
        p.setBrush(Qt::NoBrush);
        // The focus ring is moved out by half a pixel to the pill's outer edge and drawn after the
        // fill, so it covers the normal outline.
        p.drawRoundedRect(pill.adjusted(-0.5, -0.5, 0.5, 0.5), kPillHeight / 2.0, kPillHeight / 2.0);
    }
    const QRectF textRect(pill.left() + kPillPadding, pill.top(), pill.width() - kPillPadding * 2 - kPillGap - kPillIconSize, pill.height());
    const QFont font = fittingPillFont(m_props.status, textRect.width());
    p.setFont(font);
    p.setPen(colors.text);
    const QString shown = QFontMetrics(font).elidedText(m_props.status, Qt::ElideRight, int(textRect.width()));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shown);
    // Set while painting because whether the text is cut depends on the current width. It is
    // cleared again once the whole status fits.
    setToolTip(shown == m_props.status ? QString() : m_props.status);
    const QRectF iconRect(textRect.right() + kPillGap, pill.center().y() - kPillIconSize / 2.0, kPillIconSize, kPillIconSize);
    MaterialIcons::paint(p, isLocked() ? QStringLiteral("lock_outline") : QStringLiteral("keyboard_arrow_down_rounded"), iconRect,
                         withAlpha(colors.text, 0.7));
}

void StatusDropDownChip::mouseReleaseEvent(QMouseEvent* event)
{
    // rect() is the whole widget, so a release beside the painted pill but inside the chip counts
    // as well.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void StatusDropDownChip::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        // Returning without the base handler keeps the key here. QWidget would ignore it and pass
        // it to the parent, where Enter might trigger something else.
        return;
    }
    QWidget::keyPressEvent(event);
}

// Shared by mouse, keyboard and the form field's onTap, so the lock test here covers all three.
void StatusDropDownChip::tap()
{
    if (isLocked())
        return;
    // The pills open on the root window, the form field over its own screen.
    bx::startDetached(runTap(m_props, QPointer<QWidget>(this), !m_props.isFormField, ResponsiveHelper::windowWidth(this)),
                      QStringLiteral("status chip"));
}

// Static, with its parameters taken by value: they live in the coroutine's frame, so the work can
// go on after the chip is deleted during one of the waits. The props are those of the moment of
// the tap.
QCoro::Task<> StatusDropDownChip::runTap(Props props, QPointer<QWidget> context, bool onRoot, qreal screenWidth)
{
    try {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        co_await bx::delay(kOpenDelayMs);
        QVariant picked;
        if (onRoot) {
            picked = co_await AppDialogHelper::getDialog(new StatusPickerDialog(props, screenWidth));
        } else {
            // The chip may have gone during the delay above. Only this branch needs it, as the
            // place to show the dialog over; the root branch goes on without it.
            if (!context)
                co_return;
            picked = co_await AppDialogHelper::showDialog([props, screenWidth] { return new StatusPickerDialog(props, screenWidth); }, context);
        }
        // A picker closed without a result gives an empty map here, which fails each test below
        // and ends at the missing "value".
        const QVariantMap result = picked.toMap();
        if (result.contains(QStringLiteral("disabled"))) {
            if (props.onDisabledTapped)
                props.onDisabledTapped(props.itemId, result.value(QStringLiteral("disabled")).toString());
            co_return;
        }
        if (result.value(QStringLiteral("recall")).toBool()) {
            if (props.onRecall)
                co_await props.onRecall(props.itemId);
            // Reached only if onRecall, when given, finished without throwing. The owner hears
            // recallStatus, or "Pending" when none was set.
            if (props.onStatusApplied)
                props.onStatusApplied(props.recallStatus.value_or(QStringLiteral("Pending")));
            co_return;
        }
        if (!result.contains(QStringLiteral("value")))
            co_return;
        const QString value = result.value(QStringLiteral("value")).toString();
        // Picking the status the record already has ends here with no callback. The comparison
        // ignores case and outer spaces.
        if (norm(value) == norm(props.status))
            co_return;
        // Awaited before onStatusApplied, so an exception from it jumps to the catch and the new
        // status is not announced as applied.
        if (props.onStatusSelected)
            co_await props.onStatusSelected(props.itemId, value);
        if (props.onStatusApplied)
            props.onStatusApplied(value);
    } catch (const std::exception& e) {
        AppLogger::e(QStringLiteral("Error changing status: ") + failureText(e));
    }
}

// ---- picker ----

StatusPickerDialog::StatusPickerDialog(const StatusDropDownChip::Props& props, qreal screenWidth, QWidget* parent)
    : QWidget(parent), m_columns(columnsFor(screenWidth))
{
    setObjectName(QStringLiteral("statusPicker"));
    // A plain QWidget subclass doesn't paint a style sheet background without this attribute, so
    // the white rounded card would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#statusPicker { background: white; border-radius: 20px; }"));
    // A window 400 wide gives 368 with three columns; one 1000 wide gives 540 with four.
    // sizeHint() reads this maximum back as the preferred width.
    setMaximumWidth(int(maxWidthFor(screenWidth)));
    const bool compact = StatusPickerDialog::isCompactFor(screenWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(compact ? 16 : 24, 20, compact ? 16 : 24, 20);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(props.title.value_or(QStringLiteral("Select Status")), this);
    title->setObjectName(QStringLiteral("pickerTitle"));
    title->setStyleSheet(QStringLiteral("color: #111827; font-size: 17px; font-weight: 700;"));
    header->addWidget(title, 1);
    auto* close = new ChipSheetButton(QString(), ChipSheetButton::Style::Flat, QStringLiteral("close"));
    close->setObjectName(QStringLiteral("pickerClose"));
    close->setFixedSize(36, 36);
    // Closes without a result, which runTap takes as no choice.
    connect(close, &QAbstractButton::clicked, this, [this] { AppDialogHelper::close(this); });
    header->addWidget(chip_parts::focusStop(close, [close] { close->click(); }));
    column->addLayout(header);

    const QString current = props.status.trimmed().toLower();
    // Used by tiles whose row has no colour.
    const QColor fallback = props.defaultColor.value_or(QColor::fromRgba(StatusDropDownChip::kFallbackColor));
    auto* gridHost = new QWidget;
    auto* grid = new QGridLayout(gridHost);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(10);
    int index = 0;
    for (const StatusRow& row : props.statusItems) {
        const QString value = StatusListHelper::valueOf(row);
        std::function<void()> onDisabledTap;
        // Without a listener the callback stays empty, so a tap on a disabled tile does nothing
        // and the picker stays open.
        if (props.onDisabledTapped)
            onDisabledTap = [this, value] { AppDialogHelper::close(this, QVariantMap{{QStringLiteral("disabled"), value}}); };
        auto* tile = new StatusTile(
            row, value.trimmed().toLower() == current, fallback, [this, value] { AppDialogHelper::close(this, QVariantMap{{QStringLiteral("value"), value}}); },
            nullptr, std::move(onDisabledTap));
        // Fills the grid row by row: with three columns, index 7 lands in row 2, column 1. The
        // flag is true for a tile whose activate() would do nothing. It asks props because
        // onDisabledTap has already been moved from.
        grid->addWidget(chip_parts::focusStop(tile, [tile] { tile->activate(); }, tile->isDisabledTile() && !props.onDisabledTapped), index / m_columns,
                        index % m_columns);
        ++index;
    }
    // Equal stretch gives the columns equal shares, including those left empty when there are
    // fewer statuses than columns.
    for (int c = 0; c < m_columns; ++c)
        grid->setColumnStretch(c, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pickerScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(gridHost);
    // The scroll area and its content would otherwise paint their own background over the white
    // card.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // Division rounded up: 7 tiles in 3 columns make (7 + 2) / 3 = 3 rows, and no tiles make 0.
    const int rows = (index + m_columns - 1) / m_columns;
    // 114 is a tile's minimum height of 104 plus the grid spacing of 10. Three rows ask for 342;
    // from four rows on the cap of 420 holds and the rest may have to scroll.
    scroll->setMinimumHeight(qMin(rows * 114, 420));
    column->addWidget(scroll, 1);

    if (StatusDropDownChip::isRecallShown(props)) {
        auto* divider = new QFrame;
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
        column->addWidget(divider);
        // The click here and the focusStop callback below close with the same map, so a change to
        // one is needed in the other.
        auto* row = new ClickRow([this] { AppDialogHelper::close(this, QVariantMap{{QStringLiteral("recall"), true}}); });
        row->setObjectName(QStringLiteral("recallRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#recallRow { background: rgba(56, 142, 60, 20); border: 1px solid rgba(56, 142, 60, 60); border-radius: 12px; }"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(14, 10, 14, 10);
        line->addWidget(new MaterialIconView(QStringLiteral("refresh"), QColor::fromRgba(StatusDropDownChip::kRecallColor), 24));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* recallTitle = new QLabel(QStringLiteral("Recall Job Card"));
        recallTitle->setStyleSheet(QStringLiteral("color: #388E3C; font-size: 14px; font-weight: 700; background: transparent;"));
        auto* recallNote = new QLabel(QStringLiteral("Move back to pending status"));
        recallNote->setStyleSheet(QStringLiteral("color: #4B5563; font-size: 12px; background: transparent;"));
        texts->addWidget(recallTitle);
        texts->addWidget(recallNote);
        line->addLayout(texts, 1);
        line->addWidget(new MaterialIconView(QStringLiteral("arrow_forward"), QColor::fromRgba(StatusDropDownChip::kRecallColor), 20));
        row->setCursor(Qt::PointingHandCursor);
        // recallTile() returns this inner row, whereas the object named "recallTile" is the one
        // focusStop returns. The row keeps the name "recallRow" because its style sheet selects by
        // it.
        m_recall = row;
        auto* stop = chip_parts::focusStop(row, [this] { AppDialogHelper::close(this, QVariantMap{{QStringLiteral("recall"), true}}); });
        stop->setObjectName(QStringLiteral("recallTile"));
        column->addWidget(stop);
    }
}

// The search is recursive, which it has to be, as the tiles sit deep inside the scroll area and
// not directly under the dialog.
QList<StatusTile*> StatusPickerDialog::tiles() const { return findChildren<StatusTile*>(); }

QSize StatusPickerDialog::sizeHint() const { return {maximumWidth(), QWidget::sizeHint().height()}; }

// ---- tile ----

StatusTile::StatusTile(const StatusRow& row, bool isCurrent, const QColor& fallback, std::function<void()> onTap, QWidget* parent,
                       std::function<void()> onDisabledTap)
    : QWidget(parent),
      m_value(StatusListHelper::valueOf(row)),
      m_icon(StatusListHelper::iconOf(row).isEmpty() ? QStringLiteral("circle") : StatusListHelper::iconOf(row)),
      m_color(StatusListHelper::colorOf(row).value_or(fallback)),
      m_current(isCurrent),
      m_disabled(StatusListHelper::isDisabledRow(row)),
      m_onTap(std::move(onTap)),
      m_onDisabledTap(std::move(onDisabledTap))
{
    setObjectName(QStringLiteral("statusTile"));
    setAccessibleName(m_value);
    // The picker's row height of 114 is worked out from this value, so change the two together.
    setMinimumHeight(104);
    if (!m_disabled)
        setCursor(Qt::PointingHandCursor);
}

// The one entry for both a click and the callback given to focusStop. The disabled flag chooses
// which of the two callbacks may run, and an empty one is skipped.
void StatusTile::activate()
{
    if (!m_disabled && m_onTap)
        m_onTap();
    else if (m_disabled && m_onDisabledTap)
        m_onDisabledTap();
}

void StatusTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
    QWidget::mouseReleaseEvent(event);
}

void StatusTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the two-pixel border of the current tile isn't clipped at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor::fromRgba(m_current ? 0xFF6366F1 : 0xFFF1F5F9), m_current ? 2 : 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 14, 14);

    const QRectF square(box.center().x() - 20, box.top() + 12, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_color, 0.1));
    p.drawRoundedRect(square, 10, 10);
    // The inset of 8 on each side leaves a 24-pixel icon in the 40-pixel square.
    MaterialIcons::paint(p, m_icon, square.adjusted(8, 8, -8, -8), m_color);

    QFont f = QApplication::font();
    f.setPixelSize(12);
    f.setWeight(m_current ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(QColor::fromRgba(0xFF1F2937));
    // In a tile of 110 by 104 the square ends at 53, so the text area starts at 59 and is 96 wide
    // and 40 high, ending 4 above the box's lower edge.
    const QRectF textRect(box.left() + 6, square.bottom() + 6, box.width() - 12, box.bottom() - square.bottom() - 10);
    // At most two lines, the second cut with an ellipsis.
    const QFontMetrics fm(f);
    QString first = m_value;
    QString second;
    if (fm.horizontalAdvance(m_value) > textRect.width()) {
        int split = -1;
        // Goes backwards from the end, so the first space whose left part fits gives the longest
        // possible first line. Stopping above 0 means a leading space can't produce an empty one.
        for (int i = int(m_value.size()) - 1; i > 0; --i) {
            if (m_value[i] == QLatin1Char(' ') && fm.horizontalAdvance(m_value.left(i)) <= textRect.width()) {
                split = i;
                break;
            }
        }
        if (split > 0) {
            first = m_value.left(split);
            // The + 1 drops the space at the break, which would push the centred second line off
            // the middle.
            second = fm.elidedText(m_value.mid(split + 1), Qt::ElideRight, int(textRect.width()));
        } else {
            // No usable space, for example one long word: the text stays on a single line and is
            // cut there.
            first = fm.elidedText(m_value, Qt::ElideRight, int(textRect.width()));
        }
    }
    p.drawText(QRectF(textRect.left(), textRect.top(), textRect.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, first);
    if (!second.isEmpty())
        p.drawText(QRectF(textRect.left(), textRect.top() + fm.height(), textRect.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, second);

    // Drawn last so that it lies over the box, 4 pixels in from its top and right edges.
    if (m_current) {
        const QRectF badge(box.right() - 22, box.top() + 4, 18, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(0xFF4F46E5));
        p.drawEllipse(badge);
        MaterialIcons::paint(p, QStringLiteral("check"), badge.adjusted(3, 3, -3, -3), Qt::white);
    }
}
