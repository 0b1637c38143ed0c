/*
 * Shows the chosen employees as a painted chip or a read-only field, and runs the sheet that
 * changes the choice. Chip and sheet hold one Shared block: the sheet edits its selection, while
 * the chip's label comes from inputs.selectedEmployees, so a finished choice shows on the chip
 * once the owner passes it back through setInputs. A tap leads to showSheet, which starts the list
 * refresh and opens the dialog; Done closes it, reports the choice and starts assign. The loading
 * flag and the search text rebuild the rows, while selectionVersion just repaints them, so code
 * that changes the selection must also raise that number.
 */
#include "app/widget/chips/employee_assign_chip.h"

#include "app/web/route_screens.h"
#include "app/utils/helper/failure_text.h"
#include "app/core/logger_helper.h"
#include "app/utils/navigation/app_navigation.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/chips/chip_parts.h"
#include "app/widget/common/custom_employee_avatar.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/border_text_field.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/focus/keyboard_focus_helper.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using chip_parts::withAlpha;
using Record = EmployeeAssignChipState::Record;
using Records = EmployeeAssignChipState::Records;

namespace {

const QString kSelectEmployee = QStringLiteral("Select Employee");
constexpr int kRowHeight = 56;
constexpr int kChipHeight = 32;
constexpr int kAvatar = 24;

QFont chipFont()
{
    QFont f = QApplication::font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    return f;
}

// Without an id reader no record has an id, and sameId is then false for any pair.
std::optional<qint64> idOf(const EmployeeAssignChipState::Inputs& in, const Record& r)
{
    return in.getEmployeeId ? in.getEmployeeId(r) : std::nullopt;
}

QString nameOf(const EmployeeAssignChipState::Inputs& in, const Record& r)
{
    return in.getEmployeeName ? in.getEmployeeName(r).value_or(QString()) : QString();
}

// A record without an id matches nothing, itself included: two missing ids do not count as equal.
bool sameId(const EmployeeAssignChipState::Inputs& in, const Record& a, const Record& b)
{
    const std::optional<qint64> x = idOf(in, a);
    return x && x == idOf(in, b);
}

// One employee of the sheet: avatar, name, subtitle and the choice mark.
class EmployeeRow : public QWidget {
public:
    EmployeeRow(std::shared_ptr<EmployeeAssignChipState::Shared> shared, Record record, std::function<void()> onTap)
        : m_shared(std::move(shared)), m_record(std::move(record)), m_onTap(std::move(onTap))
    {
        // The sheet finds its rows by this name when the selection changes; under another name
        // their marks would not be repainted.
        setObjectName(QStringLiteral("employeeRow"));
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kRowHeight);
        const QString name = nameOf(m_shared->inputs, m_record);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(12, 8, 12, 8);
        line->setSpacing(12);
        line->addWidget(new CustomEmployeeAvatar({.name = name, .size = 36, .fontSize = 13}));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QLabel(name.isEmpty() ? QStringLiteral("Unnamed") : name);
        title->setObjectName(QStringLiteral("employeeName"));
        title->setStyleSheet(QStringLiteral("color: #111827; font-size: 14px; font-weight: 600; background: transparent;"));
        texts->addWidget(title);
        if (m_shared->inputs.getEmployeeSubtitle) {
            const QString sub = m_shared->inputs.getEmployeeSubtitle(m_record).value_or(QString());
            if (!sub.isEmpty()) {
                auto* subtitle = new QLabel(sub);
                subtitle->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 12px; background: transparent;"));
                texts->addWidget(subtitle);
            }
        }
        line->addLayout(texts, 1);
        // Keeps the texts clear of the mark, which paintEvent draws without the layout knowing.
        // With the margin 40 pixels stay free on the right; the mark takes 12 to 32 of them, which
        // leaves a gap of 8.
        line->addSpacing(28);
    }

    // Looks the record up in the shared selection at each paint, so a row holds no flag of its own
    // that could fall out of step.
    bool chosen() const
    {
        for (const Record& r : m_shared->selection) {
            if (sameId(m_shared->inputs, r, m_record))
                return true;
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = chosen();
        const QColor brand = QColor::fromRgba(chip_parts::kBrand);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? withAlpha(brand, 0.04) : QColor(Qt::white));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const QRectF mark(width() - 12 - 20, (height() - 20) / 2.0, 20, 20);
        // A single choice is marked like a radio button, with a dot in a circle, and a multiple
        // choice like a checkbox, with a tick in a rounded square.
        const bool single = m_shared->inputs.isSingleSelection;
        p.setPen(on ? Qt::NoPen : QPen(QColor::fromRgba(0xFFD1D5DB), 1.5));
        p.setBrush(on ? brand : QColor(Qt::white));
        if (single)
            p.drawEllipse(mark);
        else
            p.drawRoundedRect(mark, 5, 5);
        if (on) {
            if (single) {
                p.setBrush(Qt::white);
                p.drawEllipse(mark.center(), 4, 4);
            } else {
                MaterialIcons::paint(p, QStringLiteral("check"), mark.adjusted(2, 2, -2, -2), Qt::white);
            }
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the row, so dragging off it before letting go cancels the
        // tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::shared_ptr<EmployeeAssignChipState::Shared> m_shared;
    Record m_record;
    std::function<void()> m_onTap;
};

// Both pointers are taken by value: the refresh runs detached and may finish after the sheet has
// closed.
QCoro::Task<> refreshList(std::shared_ptr<EmployeeAssignChipState::Shared> shared, std::shared_ptr<bx::Rx<bool>> loading)
{
    try {
        // A missing callback takes the same way as a failed refresh: it is logged, and the loading
        // state still ends.
        if (!shared->inputs.onRefresh)
            throw std::runtime_error("no refresh callback");
        co_await shared->inputs.onRefresh();
    } catch (const std::exception& e) {
        AppLogger::d(QStringLiteral("Error refreshing employee list: ") + failureText(e));
    }
    // Reached after a caught failure too; otherwise the spinner would stay. The list then shows
    // whatever getEmployees returns.
    loading->set(false);
}

// Works on copies of the inputs and the choice, so a setInputs call during the wait changes
// neither the ids sent nor the callback that follows. Without onAssign it goes straight on to
// onAssigned.
QCoro::Task<> assign(std::shared_ptr<EmployeeAssignChipState::Shared> shared, EmployeeAssignChipState::Inputs inputs, Records chosen)
{
    if (inputs.onAssign) {
        try {
            co_await inputs.onAssign(inputs.jobCardId, EmployeeAssignChipState::idsText(chosen, inputs.getEmployeeId));
        } catch (const std::exception& e) {
            // Leaving here keeps onAssigned from hearing of an assignment that failed; clearing
            // the flag first lets Done work again.
            shared->assigning = false;
            AppLogger::e(QStringLiteral("Error assigning employees: ") + failureText(e));
            co_return;
        }
    }
    // Cleared before the callback, so code run from onAssigned already finds this assignment
    // finished.
    shared->assigning = false;
    if (inputs.onAssigned)
        inputs.onAssigned(chosen);
}

} // namespace

// ---- chip ----

EmployeeAssignChipState::EmployeeAssignChipState(Inputs inputs, QWidget* parent) : QWidget(parent), m_shared(std::make_shared<Shared>())
{
    setObjectName(QStringLiteral("employeeChip"));
    // The inputs must be in place first, since loadSelection and rebuild both read them.
    m_shared->inputs = std::move(inputs);
    loadSelection();
    rebuild();
}

EmployeeAssignChipState::~EmployeeAssignChipState() = default;

void EmployeeAssignChipState::setInputs(Inputs inputs)
{
    // Read before the inputs are replaced, as the comparison below needs the old value.
    const bool wasDisabled = m_shared->inputs.isDisabled;
    // An open sheet keeps its own inputs; the chip starts afresh.
    if (m_shared->sheetOpen)
        m_shared = std::make_shared<Shared>();
    // If a new block was made above, the open sheet still runs the old callbacks on Done, and its
    // busy flag no longer reaches this chip.
    m_shared->inputs = std::move(inputs);
    m_shared->assigning = false;
    loadSelection();
    // The painted chip reads its inputs at each paint, but its cursor and focus policy have to be
    // set again when the lock changes. The text field holds its own props and text, so it is
    // refreshed on each call.
    if (wasDisabled != m_shared->inputs.isDisabled || m_field)
        rebuild();
    // The width follows the label, so the layout has to ask for the size hint again.
    updateGeometry();
    update();
}

void EmployeeAssignChipState::loadSelection()
{
    const Records& given = m_shared->inputs.selectedEmployees;
    // Single selection keeps the first record given: three records leave a selection of one.
    if (m_shared->inputs.isSingleSelection)
        m_shared->selection = given.isEmpty() ? Records() : Records{given.first()};
    else
        m_shared->selection = given;
    // The number itself carries no meaning; its change is what tells an open sheet to repaint its
    // rows.
    m_shared->selectionVersion.set(m_shared->selectionVersion.peek() + 1);
}

void EmployeeAssignChipState::rebuild()
{
    const Inputs& in = m_shared->inputs;
    setCursor(in.isDisabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (!in.showAsTextField) {
        setFocusPolicy(in.isDisabled ? Qt::NoFocus : Qt::StrongFocus);
        return;
    }
    // In field mode the outer widget is no keyboard stop of its own.
    setFocusPolicy(Qt::NoFocus);
    // The placeholder label becomes an empty text, so that the field shows its hint and not the
    // placeholder as if it were a value.
    const QString text = label() == kSelectEmployee ? QString() : label();
    auto* suffix = new MaterialIconView(in.isDisabled ? QStringLiteral("lock_outline") : QStringLiteral("keyboard_arrow_down_rounded"),
                                        QColor::fromRgba(0xFF4B5563), 20);
    BorderTextField::Props props{.label = in.fieldLabel,
                                 .hint = in.fieldHint.value_or(kSelectEmployee),
                                 .readOnly = true,
                                 .suffix = suffix,
                                 .onTap = [this] { tap(); },
                                 .isDisabled = in.isDisabled};
    // The field and its layout are made once, because Qt refuses a second layout on the same
    // widget. Later calls hand new props to the existing field.
    if (!m_field) {
        m_field = new BorderTextField(std::move(props), this);
        m_field->setObjectName(QStringLiteral("employeeField"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_field);
    } else {
        m_field->setProps(std::move(props));
    }
    m_field->controller()->setText(text);
}

// In multiple mode three records give "3 Employees Selected" and one gives its name; in single
// mode the first record's name is used whatever the count. An empty list or a blank name falls
// back to the placeholder.
QString EmployeeAssignChipState::_getLabel(const Records& employees) const
{
    const Inputs& in = m_shared->inputs;
    if (employees.isEmpty())
        return kSelectEmployee;
    if (!in.isSingleSelection && employees.size() >= 2)
        return QString::number(employees.size()) + QStringLiteral(" Employees Selected");
    const QString name = nameOf(in, employees.first()).trimmed();
    return name.isEmpty() ? kSelectEmployee : name;
}

// Takes the first letter of each of the first two pieces: "ann lee cole" gives "AL", and the
// counting label "2 Employees Selected" gives "2E". A blank label gives "EE".
QString EmployeeAssignChipState::avatarInitials(const QString& label)
{
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("EE");
    const QStringList pieces = trimmed.split(QLatin1Char(' '));
    QString out;
    for (int i = 0; i < qMin(2, int(pieces.size())); ++i) {
        if (!pieces[i].isEmpty())
            out += pieces[i].at(0);
    }
    return out.toUpper();
}

QColor EmployeeAssignChipState::avatarColor(const QString& label)
{
    // The divisor must match the length of kAvatarColors. The hash is taken over the label, so
    // with several employees the colour follows the counting text and not their names.
    return QColor::fromRgba(kAvatarColors[CustomEmployeeAvatar::nameHash(label) % 7]);
}

// Ids 7, none, 0, 7 and 3 give "7,3". With no usable id the result is empty, and assign still
// calls onAssign with it.
QString EmployeeAssignChipState::idsText(const Records& records, const std::function<std::optional<qint64>(const Record&)>& idOfRecord)
{
    QList<qint64> seen;
    for (const Record& r : records) {
        const std::optional<qint64> id = idOfRecord ? idOfRecord(r) : std::nullopt;
        if (id && *id >= 1 && !seen.contains(*id))
            seen.append(*id);
    }
    QStringList parts;
    for (const qint64 id : seen)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QSize EmployeeAssignChipState::sizeHint() const
{
    if (m_field)
        return m_field->sizeHint();
    const bool empty = m_shared->inputs.selectedEmployees.isEmpty();
    // The text is capped at 180 pixels; a longer label is elided when painted. A 90-pixel label
    // with an avatar asks for 10 + 30 + 90 + 4 + 18 + 10 + 2 = 164.
    const int textWidth = qMin(180, QFontMetrics(chipFont()).horizontalAdvance(label()));
    // Two pixels more than the painted parts: the pill is inset by half a pixel on each side,
    // and a label that fits exactly must not be elided.
    return {10 + (empty ? 0 : kAvatar + 6) + textWidth + 4 + 18 + 10 + 2, kChipHeight};
}

void EmployeeAssignChipState::paintEvent(QPaintEvent*)
{
    if (m_field)
        return;
    const Inputs& in = m_shared->inputs;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    // The pill stays at its hinted width and is centred vertically, even if the layout makes the
    // widget larger; in a narrower widget it shrinks along.
    const QRectF pill(0.5, (height() - kChipHeight) / 2.0 + 0.5, qMin(width(), hint.width()) - 1.0, kChipHeight - 1.0);
    p.setPen(QPen(QColor::fromRgba(in.isDisabled ? 0xFFE5E7EB : 0xFFD1D5DB), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(pill, kChipHeight / 2.0, kChipHeight / 2.0);
    if (hasFocus()) {
        p.setPen(QPen(QColor::fromRgba(chip_parts::kBrand), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pill, kChipHeight / 2.0, kChipHeight / 2.0);
    }
    qreal x = pill.left() + 10;
    const QString text = label();
    if (!in.selectedEmployees.isEmpty()) {
        const QColor c = avatarColor(text);
        // The avatar sits 4 pixels from the pill's edge, nearer than the 10 used for bare text. It
        // ends at 28, and the text then starts at 34.
        const QRectF avatar(pill.left() + 4, pill.center().y() - kAvatar / 2.0, kAvatar, kAvatar);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c, 0.12));
        p.drawEllipse(avatar);
        QFont bold = chipFont();
        bold.setPixelSize(10);
        bold.setWeight(QFont::Bold);
        p.setFont(bold);
        p.setPen(c);
        p.drawText(avatar, Qt::AlignCenter, avatarInitials(text));
        x = avatar.right() + 6;
    }
    const QColor ink = QColor::fromRgba(in.isDisabled ? 0xFF9CA3AF : 0xFF374151);
    // The right side is kept for the icon: a gap of 4, the icon's 18 and a margin of 10. Without
    // an avatar, a 90-pixel label gets a pill 133 wide and 133 - 10 - 32 = 91 pixels of room, so
    // it is not elided.
    const QRectF textRect(x, pill.top(), pill.right() - 10 - 18 - 4 - x, pill.height());
    p.setFont(chipFont());
    p.setPen(ink);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(chipFont()).elidedText(text, Qt::ElideRight, int(textRect.width())));
    MaterialIcons::paint(p, in.isDisabled ? QStringLiteral("lock_outline") : QStringLiteral("keyboard_arrow_down_rounded"),
                         QRectF(textRect.right() + 4, pill.center().y() - 9, 18, 18), ink);
}

void EmployeeAssignChipState::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void EmployeeAssignChipState::keyPressEvent(QKeyEvent* event)
{
    // Key_Enter is the one on the number pad. Other keys go on to QWidget, which leaves them to
    // the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EmployeeAssignChipState::tap()
{
    if (!m_shared->inputs.isDisabled)
        _showEmployeeSheet();
}

void EmployeeAssignChipState::_showEmployeeSheet()
{
    // Checked again here because this method is public and can be called without tap. Two sheets
    // on one block would edit the same selection.
    if (m_shared->sheetOpen || m_shared->inputs.isDisabled)
        return;
    bx::startDetached(showSheet(m_shared, QPointer<QWidget>(this)), QStringLiteral("employee sheet"));
}

// Static, and given the block and a guarded pointer instead of the chip itself, because the chip
// may be destroyed while the dialog is open.
QCoro::Task<> EmployeeAssignChipState::showSheet(std::shared_ptr<Shared> shared, QPointer<QWidget> context)
{
    // Set before the first co_await, so a second tap during the wait finds the sheet already open.
    shared->sheetOpen = true;
    shared->assigning = false;
    // The spinner shows when there is nothing to list yet. If getEmployees already returns
    // records, they appear at once and the refresh runs behind them. The first test also keeps an
    // unset function from being called.
    auto loading = std::make_shared<bx::Rx<bool>>(!shared->inputs.getEmployees || shared->inputs.getEmployees().isEmpty());
    const Records& given = shared->inputs.selectedEmployees;
    // Loads the choice afresh from the inputs, which drops whatever an earlier, cancelled sheet
    // left in the selection.
    shared->selection = shared->inputs.isSingleSelection ? (given.isEmpty() ? Records() : Records{given.first()}) : given;
    shared->selectionVersion.set(shared->selectionVersion.peek() + 1);
    if (context)
        context->update();
    // Not awaited, so the dialog does not wait for the refresh; the two meet in the shared loading
    // flag.
    bx::startDetached(refreshList(shared, loading), QStringLiteral("employee list refresh"));
    // The window's size is read once, at opening; the sheet's limits do not follow a later resize.
    const qreal width = context ? ResponsiveHelper::windowWidth(context) : 1280;
    const qreal height = context && context->window() ? context->window()->height() : 800;
    try {
        if (context)
            co_await AppDialogHelper::showDialog([=] { return new EmployeeSheet(shared, loading, context, width, height); }, context);
    } catch (...) {
        // Without this a dialog that failed to open would leave the chip refusing each later tap.
        shared->sheetOpen = false;
        throw;
    }
    shared->sheetOpen = false;
}

// ---- sheet ----

EmployeeSheet::EmployeeSheet(std::shared_ptr<EmployeeAssignChipState::Shared> shared, std::shared_ptr<bx::Rx<bool>> loading,
                             QPointer<QWidget> chip, qreal screenWidth, qreal screenHeight, QWidget* parent)
    : QWidget(parent),
      m_shared(std::move(shared)),
      m_loading(std::move(loading)),
      m_searchText(std::make_shared<bx::Rx<QString>>(QString())),
      m_chip(std::move(chip))
{
    const EmployeeAssignChipState::Inputs& in = m_shared->inputs;
    setObjectName(QStringLiteral("employeeSheet"));
    // A QWidget subclass needs this attribute for its style sheet background to be painted.
    setAttribute(Qt::WA_StyledBackground);
    // The selector by name keeps the white background and the rounding from spreading to the child
    // widgets.
    setStyleSheet(QStringLiteral("#employeeSheet { background: white; border-radius: 20px; }"));
    // A window 800 wide gives 480, one 360 wide gives 360 - 32 = 328 with the narrow margins and
    // the smaller title.
    setMaximumWidth(int(maxWidthFor(screenWidth)));
    setMaximumHeight(int(screenHeight * 0.75));
    const bool narrow = screenWidth <= 600;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(narrow ? 14 : 20, 18, narrow ? 14 : 20, 18);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(in.sheetTitle.value_or(QStringLiteral("Select Employee")));
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setStyleSheet(QStringLiteral("color: #111827; font-size: %1px; font-weight: 700;").arg(narrow ? 15 : 17));
    titles->addWidget(title);
    if (in.isSingleSelection) {
        auto* note = new QLabel(QStringLiteral("Choose an employee to assign"));
        note->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 12px;"));
        titles->addWidget(note);
    }
    header->setSpacing(4);
    header->addLayout(titles, 1);
    auto* addNew = new ChipSheetButton(QStringLiteral("Add New"), ChipSheetButton::Style::Flat, QStringLiteral("add"));
    addNew->setObjectName(QStringLiteral("addNewEmployee"));
    connect(addNew, &QAbstractButton::clicked, this, [this] { handleAddNew(); });
    // The keyboard goes through click() as well, so mouse and keys both end in the clicked signal
    // and share one handler.
    header->addWidget(chip_parts::focusStop(addNew, [addNew] { addNew->click(); }));
    auto* close = new ChipSheetButton(QString(), ChipSheetButton::Style::Flat, QStringLiteral("close"));
    close->setObjectName(QStringLiteral("closeSheet"));
    close->setFixedSize(36, 36);
    connect(close, &QAbstractButton::clicked, this, [this] { AppDialogHelper::close(this); });
    header->addWidget(chip_parts::focusStop(close, [close] { close->click(); }));
    column->addLayout(header);

    // Typing and clearing just write the search value; the list watcher set up below reacts to it.
    // setSearch writes the same value and so filters in the same way.
    auto* search = new CustomSearchField({.onChanged = [this](const QString& q) { m_searchText->set(q); },
                                          .onClear = [this] { m_searchText->set(QString()); },
                                          .searchText = bx::BoundField<QString>(m_searchText),
                                          .hint = QStringLiteral("Search employee..."),
                                          .formatters = std::vector<TextInputFormatter>{},
                                          .keyboardType = TextInputType::Text});
    search->setObjectName(QStringLiteral("employeeSearch"));
    column->addWidget(search);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("employeeScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("employeeList"));
    auto* rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(4);
    scroll->setWidget(m_list);
    // The list is as tall as its rows, up to what the sheet's height leaves it.
    m_scroll = scroll;
    // A window 800 high leaves 600 - 190 = 410 for the list; one 400 high would leave 110 and gets
    // the floor of 120.
    m_mostListHeight = qMax(120, int(screenHeight * 0.75) - 190);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = new ChipSheetButton(QStringLiteral("Cancel"), ChipSheetButton::Style::Outlined);
    cancel->setObjectName(QStringLiteral("cancelSheet"));
    // Cancel does not undo the edits: they stay in the shared selection until showSheet or
    // setInputs loads it again. The chip's label is not affected, as it does not read them.
    connect(cancel, &QAbstractButton::clicked, this, [this] { AppDialogHelper::close(this); });
    auto* done = new ChipSheetButton(QStringLiteral("Done"), ChipSheetButton::Style::Filled);
    done->setObjectName(QStringLiteral("doneSheet"));
    connect(done, &QAbstractButton::clicked, this, [this] { handleDoneTap(); });
    auto* cancelStop = chip_parts::focusStop(cancel, [cancel] { cancel->click(); });
    cancelStop->setObjectName(QStringLiteral("cancelStop"));
    auto* doneStop = chip_parts::focusStop(done, [done] { done->click(); });
    doneStop->setObjectName(QStringLiteral("doneStop"));
    buttons->addWidget(cancelStop, 1);
    buttons->addWidget(doneStop, 1);
    column->addLayout(buttons);

    // Two watchers keep the work apart: the first rebuilds the rows when loading or search
    // changes, the second repaints them when the selection does. A tap on a row therefore leaves
    // the rows and the scroll position in place.
    bx::obx(m_list, [this] { rebuildList(); });
    bx::obx(m_list, [this] {
        // Read for the subscription alone; the rows look up the selection themselves when they
        // paint.
        m_shared->selectionVersion.value();
        // The search goes through all levels, which it must, since a row lies inside its keyboard
        // stop and not directly in the list.
        for (QWidget* row : m_list->findChildren<QWidget*>(QStringLiteral("employeeRow")))
            row->update();
    });
}

void EmployeeSheet::rebuildList()
{
    // Both values are read before any early return, so the watcher follows the search text even
    // while the spinner shows.
    const bool loading = m_loading->value();
    const QString search = m_searchText->value().trimmed().toLower();
    const EmployeeAssignChipState::Records employees =
        !loading && m_shared->inputs.getEmployees ? m_shared->inputs.getEmployees() : EmployeeAssignChipState::Records();
    auto* rows = static_cast<QVBoxLayout*>(m_list->layout());
    // Old rows may be running the tap that led here: they go later.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Deletion waits for the event loop, so the old rows are hidden now or they would be
            // seen along with the new ones.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting it does not delete its widget.
        delete item;
    }
    m_visible.clear();
    if (loading) {
        rows->addWidget(new ScrollToLoadSpinner({}));
        rows->addStretch();
        fitList(0);
        return;
    }
    const auto centred = [rows](const QString& text) {
        auto* label = new QLabel(text);
        label->setObjectName(QStringLiteral("emptyText"));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #6B7280; font-size: 14px; padding: 24px 0 8px 0;"));
        rows->addWidget(label);
    };
    // An empty list offers to create an employee; a search without a match, handled further down,
    // just says so.
    if (employees.isEmpty()) {
        centred(QStringLiteral("No employees found"));
        auto* create = new ChipSheetButton(QStringLiteral("Create Employee"), ChipSheetButton::Style::Filled, QStringLiteral("add"));
        create->setObjectName(QStringLiteral("createEmployee"));
        connect(create, &QAbstractButton::clicked, this, [this] { handleAddNew(); });
        auto* line = new QHBoxLayout;
        line->addStretch();
        line->addWidget(chip_parts::focusStop(create, [create] { create->click(); }));
        line->addStretch();
        // The clearing loop above removes widgets but does not look into nested layouts. As a
        // widget, the holder takes its button along when it goes.
        auto* holder = new QWidget;
        holder->setLayout(line);
        rows->addWidget(holder);
        rows->addStretch();
        fitList(0);
        return;
    }
    int shown = 0;
    for (const auto& employee : employees) {
        const QString name = m_shared->inputs.getEmployeeName ? m_shared->inputs.getEmployeeName(employee).value_or(QString()) : QString();
        // An empty search matches each name, and case is ignored: "an" finds "Joanna". The test
        // uses the stored name, so a record without one matches the empty search but not the word
        // "Unnamed".
        if (!name.toLower().contains(search))
            continue;
        // Mouse and keyboard both call handleItemTap, and the lambdas hold their own copy of the
        // record because the list fetched here ends with this method.
        auto* row = new EmployeeRow(m_shared, employee, [this, employee] { handleItemTap(employee); });
        auto* stop = chip_parts::focusStop(row, [this, employee] { handleItemTap(employee); });
        stop->setObjectName(QStringLiteral("employeeStop"));
        rows->addWidget(stop);
        m_visible << (name.isEmpty() ? QStringLiteral("Unnamed") : name);
        ++shown;
    }
    if (shown == 0)
        centred(QStringLiteral("No matching employees"));
    rows->addStretch();
    fitList(shown);
}

void EmployeeSheet::fitList(int rowCount)
{
    // Rows are 56 high with 4 between; the empty and loading states take two rows' room.
    const int rows = rowCount > 0 ? rowCount : 2;
    // Three rows ask for 3 * 60 + 8 = 188 and an empty list for 128. Ten rows would ask for 608,
    // are held to 410 in a window 800 high, and scroll.
    m_scroll->setMinimumHeight(qMin(rows * (kRowHeight + 4) + 8, m_mostListHeight));
}

QSize EmployeeSheet::sizeHint() const { return {maximumWidth(), QWidget::sizeHint().height()}; }

QStringList EmployeeSheet::visibleNames() const { return m_visible; }

void EmployeeSheet::setSearch(const QString& text) { m_searchText->set(text); }

// Uses the same id test as the row's own mark, so what a tap does agrees with what the row shows.
bool EmployeeSheet::isChosen(const Record& record) const
{
    for (const Record& r : m_shared->selection) {
        if (sameId(m_shared->inputs, r, record))
            return true;
    }
    return false;
}

void EmployeeSheet::handleItemTap(const Record& record)
{
    Records& selection = m_shared->selection;
    // Settled before the selection changes, as the branches below rewrite the list it is read
    // from.
    const bool chosen = isChosen(record);
    if (m_shared->inputs.isSingleSelection) {
        // Tapping the chosen employee again clears the choice; tapping another one replaces it.
        selection = chosen ? Records() : Records{record};
    } else if (chosen) {
        // Removes each record with this id, so a duplicate in the given selection goes with the
        // same tap. From ids 4 and 9, a tap on 9 leaves 4, and a tap on 2 then gives 4 and 2.
        selection.erase(std::remove_if(selection.begin(), selection.end(), [&](const Record& r) { return sameId(m_shared->inputs, r, record); }),
                        selection.end());
    } else {
        selection.append(record);
    }
    m_shared->selectionVersion.set(m_shared->selectionVersion.peek() + 1);
}

void EmployeeSheet::handleDoneTap()
{
    // The block, the chip pointer, the inputs and the choice are held in locals, because the sheet
    // may go away once it is closed. The copies also matter when onSelectionChanged makes the
    // owner call setInputs, which may overwrite the shared inputs and selection.
    const std::shared_ptr<EmployeeAssignChipState::Shared> shared = m_shared;
    // A second Done while the assignment runs does nothing.
    if (shared->assigning)
        return;
    shared->assigning = true;
    const QPointer<QWidget> chip = m_chip;
    const EmployeeAssignChipState::Inputs inputs = shared->inputs;
    const Records chosen = shared->selection;
    AppDialogHelper::close(this);
    if (inputs.onSelectionChanged)
        inputs.onSelectionChanged(chosen);
    // The callback above may have destroyed the chip, so the guarded pointer is tested again.
    if (chip)
        chip->update();
    // Runs whether or not the choice differs from the one the sheet opened with; nothing here
    // compares the two.
    bx::startDetached(assign(shared, inputs, chosen), QStringLiteral("employee assignment"));
}

void EmployeeSheet::handleAddNew()
{
    // Copied before the sheet closes, so the call below does not depend on the sheet's members.
    const std::function<void()> onAddNew = m_shared->inputs.onAddNew;
    AppDialogHelper::close(this);
    if (onAddNew) {
        onAddNew();
        return;
    }
    // The employee master's create form is not built yet: its route's page stands in.
    bx::startDetached(AppNavigation::toFromDashboard([] { return AppPages::placeholderPage(QStringLiteral("/employeelist")); },
                                                     QStringLiteral("/employeelist")),
                      QStringLiteral("open /employeelist"));
}
