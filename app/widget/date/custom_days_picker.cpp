/*
 * Lets the user pick a whole number of days, months or years and returns it from a coroutine, or
 * nullopt when the popup closes without a value. Each show function gives AppDialogHelper a lambda
 * that builds the widget, awaits the result and turns the QVariant into an optional. Days come
 * from a NumberWheel that reports into _selectedDays. Months and years share NumberGridSheet: the
 * subclass works out page bounds, and the base class draws the tiles from m_start to m_end. A
 * subclass must set m_selected, m_start and m_end before it calls build().
 */
#include "app/widget/date/custom_days_picker.h"

#include "app/core/date_preset_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/date/number_wheel.h"
#include "app/widget/common/normal_text_button.h"
#include "app/widget/date/picker_parts.h"
#include "app/widget/dialog/app_dialog_helper.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor dc(QRgb c) { return DateColors::color(c); }
QColor primary() { return AppColors::color(AppColors::primaryColor); }

constexpr qreal kSheetRadius = 20;

// An empty variant becomes nullopt rather than 0, because 0 is a real answer in the days dialog.
std::optional<int> toNumber(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

void paintBody(QWidget* w, bool topOnly)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF box = QRectF(w->rect());
    // For a bottom sheet the box reaches 20 units below the widget, so the lower rounded corners
    // fall outside the clip and the bottom edge comes out square.
    path.addRoundedRect(topOnly ? box.adjusted(0, 0, 0, kSheetRadius) : box, kSheetRadius, kSheetRadius);
    p.setClipRect(w->rect());
    p.fillPath(path, AppColors::color(AppColors::white));
}

class ArrowButton : public QAbstractButton {
public:
    ArrowButton(DateGlyph glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
    {
        setFixedSize(40, 40);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The 24-unit glyph sits centred in the 40-unit button, 8 units in from each side. It
        // turns grey when refresh() disables the arrow at the first or last page.
        DateIcon::paint(p, m_glyph, QRectF(8, 8, 24, 24), isEnabled() ? primary() : AppColors::color(AppColors::grey400));
        if (hasFocus()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(primary(), 1.5));
            p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        }
    }

private:
    DateGlyph m_glyph;
};

class NumberTile : public QAbstractButton {
public:
    NumberTile(int number, QWidget* parent) : QAbstractButton(parent), m_number(number)
    {
        setObjectName(QStringLiteral("numberTile"));
        setText(QString::number(number));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        textStyleW600(AppColors::color(AppColors::blackText), 16).applyTo(this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(48);
    }
    int number() const { return m_number; }
    enum class Look { Plain, Filled, Outlined };
    // Set this before the tile is first painted. Assigning it schedules no repaint, which is
    // enough here because refresh() makes new tiles for every change of look.
    Look look = Look::Plain;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-unit inset keeps the one-unit border, which is drawn centred on the path,
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = AppColors::color(AppColors::white);
        QColor border = dc(DateColors::tileOutline);
        QColor ink = AppColors::color(AppColors::blackText);
        if (look == Look::Filled) {
            fill = primary();
            border = primary();
            ink = AppColors::color(AppColors::white);
        } else if (look == Look::Outlined) {
            border = primary();
            border.setAlphaF(0.3f);
            ink = primary();
        }
        // Focus comes after the look, so its solid, thicker border replaces the faded one of an
        // outlined tile.
        if (hasFocus())
            border = primary();
        p.setPen(QPen(border, hasFocus() ? 2 : 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, 10, 10);
        p.setPen(ink);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    int m_number;
};

} // namespace

// ---- Days ----

QCoro::Task<std::optional<int>> CustomDaysPicker::showDaysPicker(QWidget* context, std::optional<int> initialDays, int maxDays, int minDays)
{
    // Without an initial value the wheel starts at the minimum. A value outside the range is
    // clamped by the dialog's constructor.
    const int start = initialDays.value_or(minDays);
    const QVariant result =
        co_await AppDialogHelper::showDialog([=] { return new DaysPickerDialog(minDays, maxDays, start); }, context);
    co_return toNumber(result);
}

// The members are initialised in the order of their declaration, so minDays and maxDays are ready
// when _selectedDays is clamped between them. A maximum below the minimum is raised to it, since
// qBound needs an ordered range.
DaysPickerDialog::DaysPickerDialog(int minDays_, int maxDays_, int initialDays, QWidget* parent)
    : QWidget(parent), minDays(minDays_), maxDays(qMax(minDays_, maxDays_)), _selectedDays(qBound(minDays, initialDays, maxDays))
{
    setObjectName(QStringLiteral("daysPickerDialog"));
    setFixedWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Select Duration (Days)"), this);
    title->setObjectName(QStringLiteral("pickerTitle"));
    title->setAlignment(Qt::AlignCenter);
    textStyleW600(AppColors::color(AppColors::blackText), 16).applyTo(title);
    title->setContentsMargins(20, 18, 20, 14);
    column->addWidget(title);
    column->addWidget(makePickerDivider(this));
    _scrollController = new NumberWheel(minDays, maxDays, _selectedDays, this);
    // The wheel reports a position counted from zero, not a day: with minDays at 5, index 3 means
    // 8 days.
    _scrollController->setOnChanged([this](int index) { _selectedDays = minDays + index; });
    column->addWidget(_scrollController);
    column->addWidget(makePickerDivider(this));
    PickerButtonBar bar = makePickerButtonBar(QStringLiteral("Confirm"), [this] { _cancel(); }, [this] { _confirmSelection(); }, this);
    column->addWidget(bar.bar);
}

void DaysPickerDialog::_confirmSelection() { AppDialogHelper::close(this, _selectedDays); }

// Closes without a value, which showDaysPicker() returns to its caller as nullopt.
void DaysPickerDialog::_cancel() { AppDialogHelper::close(this); }

void DaysPickerDialog::paintEvent(QPaintEvent*) { paintBody(this, false); }

// ---- The grid sheets ----

NumberGridSheet::NumberGridSheet(QString title, bool titleShowsPage, bool outlineNext, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_titleShowsPage(titleShowsPage), m_outlineNext(outlineNext)
{
}

// Must be called from the subclass's constructor, not from the base one: it ends in refresh(),
// which calls the pure virtual previousAllowed() and nextAllowed(). The page bounds and the
// selection have to be set by then, because the first tiles are made from them.
void NumberGridSheet::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    m_previous = new ArrowButton(DateGlyph::ChevronLeft, this);
    m_previous->setObjectName(QStringLiteral("previousPage"));
    m_next = new ArrowButton(DateGlyph::ChevronRight, this);
    m_next->setObjectName(QStringLiteral("nextPage"));
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("pickerTitle"));
    m_header->setAlignment(Qt::AlignCenter);
    textStyleW600(AppColors::color(AppColors::blackText), 16).applyTo(m_header);
    header->addWidget(m_previous);
    header->addWidget(m_header, 1);
    header->addWidget(m_next);
    column->addLayout(header);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { _navigatePrevious(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { _navigateNext(); });
    m_gridBox = new QWidget(this);
    column->addWidget(m_gridBox);
    PickerButtonBar bar = makePickerButtonBar(QStringLiteral("Select"), [this] { AppDialogHelper::close(this); },
                                              [this] { _confirmSelection(); }, this);
    // Relies on the button bar having a layout of its own. The column has no bottom margin, so the
    // 16 units below the buttons come from here.
    bar.bar->layout()->setContentsMargins(0, 4, 0, 16);
    column->addWidget(bar.bar);
    refresh();
}

bool NumberGridSheet::canGoPrevious() const { return previousAllowed(); }
bool NumberGridSheet::canGoNext() const { return nextAllowed(); }

QString NumberGridSheet::headerText() const { return m_header ? m_header->text() : QString(); }

QList<int> NumberGridSheet::shownNumbers() const
{
    QList<int> out;
    for (int n = m_start; n <= m_end; ++n)
        out << n;
    return out;
}

// Hidden tiles are passed over because refresh() only schedules the old ones for deletion, so an
// old and a new tile with the same number can exist side by side for a while. The cast holds as
// long as the numberTile name is given to NumberTile objects alone. Returns null for a number that
// is not on the page.
QAbstractButton* NumberGridSheet::tile(int number) const
{
    for (auto* t : m_gridBox->findChildren<QAbstractButton*>(QStringLiteral("numberTile"))) {
        if (static_cast<NumberTile*>(t)->number() == number && !t->isHidden())
            return t;
    }
    return nullptr;
}

// Follows the selection and not the page, so the number may lie on a page that is not shown.
std::optional<int> NumberGridSheet::outlinedNumber() const
{
    if (!m_outlineNext)
        return std::nullopt;
    return m_selected + 1;
}

// Checks the limit itself, since this can also be called directly and not just through the arrow,
// which is disabled at the limit. The selection stays put, so Select still returns m_selected
// after paging away from it.
void NumberGridSheet::_navigatePrevious()
{
    if (!previousAllowed())
        return;
    previousPage();
    refresh();
}

void NumberGridSheet::_navigateNext()
{
    if (!nextAllowed())
        return;
    nextPage();
    refresh();
}

// Redraws before closing, so the tapped tile is already the filled one while the sheet goes away.
// This runs inside that tile's clicked signal, so refresh() must not delete the tile directly.
void NumberGridSheet::choose(int number)
{
    m_selected = number;
    refresh();
    AppDialogHelper::close(this, number);
}

void NumberGridSheet::_confirmSelection() { AppDialogHelper::close(this, m_selected); }

void NumberGridSheet::refresh()
{
    m_header->setText(m_titleShowsPage ? QStringLiteral("%1 - %2").arg(m_start).arg(m_end) : m_title);
    m_previous->setEnabled(previousAllowed());
    m_next->setEnabled(nextAllowed());
    // The page's tiles anew; the old ones may be running a tap.
    delete m_grid;
    // Deleting the layout leaves its widgets alive, so they are removed here one by one. They are
    // hidden at once because deleteLater() waits for the event loop, and they would otherwise
    // overlap the new tiles.
    for (QWidget* old : m_gridBox->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->hide();
        old->deleteLater();
    }
    // A widget accepts a new layout only when it has none, which is why the old grid is deleted
    // first. On the first call m_grid is null and that delete does nothing.
    m_grid = new QGridLayout(m_gridBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    int i = 0;
    for (int n = m_start; n <= m_end; ++n, ++i) {
        auto* t = new NumberTile(n, m_gridBox);
        if (n == m_selected)
            t->look = NumberTile::Look::Filled;
        else if (m_outlineNext && n == m_selected + 1)
            t->look = NumberTile::Look::Outlined;
        connect(t, &QAbstractButton::clicked, this, [this, n] { choose(n); });
        // Three tiles to a row: on the page 13 to 24, number 17 has i = 4 and lands in row 1,
        // column 1, both counted from zero.
        m_grid->addWidget(t, i / 3, i % 3);
    }
}

void NumberGridSheet::paintEvent(QPaintEvent*) { paintBody(this, true); }

// ---- Months ----

QCoro::Task<std::optional<int>> CustomMonthPicker::showMonthPicker(QWidget* context, int months)
{
    // The transparent background lets the sheet's own painted body, with its rounded top corners,
    // define the visible shape.
    const QVariant result = co_await AppDialogHelper::showModalBottomSheet([months] { return new MonthPickerDialog(months); }, context,
                                                                           {.backgroundColor = QColor(Qt::transparent),
                                                                            .isScrollControlled = true});
    co_return toNumber(result);
}

MonthPickerDialog::MonthPickerDialog(int initialMonths, QWidget* parent)
    : NumberGridSheet(QStringLiteral("Select Duration (Months)"), false, false, parent)
{
    setObjectName(QStringLiteral("monthPickerDialog"));
    // Out-of-range input is moved to the nearest limit, so 0 opens on 1 and 72 on 60.
    m_selected = qBound(minMonths, initialMonths, maxMonths);
    _calculateDisplayRange();
    build();
}

void MonthPickerDialog::_calculateDisplayRange()
{
    // Taking one off before the division keeps multiples of twelve on the page they end: 12 gives
    // 11 / 12 = 0 and the page 1 to 12, while 13 gives 1 and the page 13 to 24.
    m_start = 12 * ((m_selected - 1) / 12) + 1;
    m_end = qMin(m_start + 11, maxMonths);
}

void MonthPickerDialog::previousPage()
{
    // From 25 the test is 13 > 1, giving 13 to 24. From 13 it is 1 > 1, which fails, and the fixed
    // first page is used.
    if (m_start - 12 > minMonths) {
        m_end = m_start - 1;
        m_start -= 12;
    } else {
        m_start = 1;
        m_end = 12;
    }
}

void MonthPickerDialog::nextPage()
{
    // The last page starts at 49, so the bound keeps m_end from passing maxMonths.
    m_start = qBound(1, m_start + 12, 49);
    m_end = m_start + 11;
}

// ---- Years ----

QCoro::Task<std::optional<int>> CustomYearPicker::showYearPicker(QWidget* context, std::optional<int> year)
{
    const int y = DatePresetHelper::currentDate().year();
    const int initial = year.value_or(y);
    // The choice runs from a hundred years back to next year. Without a given year the current one
    // is selected, so next year is the outlined tile.
    const QVariant result = co_await AppDialogHelper::showModalBottomSheet([=] { return new YearPickerDialog(y - 100, y + 1, initial); },
                                                                           context,
                                                                           {.backgroundColor = QColor(Qt::transparent),
                                                                            .isScrollControlled = true});
    co_return toNumber(result);
}

YearPickerDialog::YearPickerDialog(int minYear_, int maxYear_, int initialYear, QWidget* parent)
    : NumberGridSheet(QString(), true, true, parent), minYear(minYear_), maxYear(qMax(minYear_, maxYear_))
{
    setObjectName(QStringLiteral("yearPickerDialog"));
    m_selected = qBound(minYear, initialYear, maxYear);
    _calculateDisplayRange();
    build();
}

void YearPickerDialog::_calculateDisplayRange()
{
    // Pages are counted from minYear, not from round years. With 1924 to 2025 and 2024 selected,
    // 100 / 12 = 8, so the page starts at 1924 + 96 = 2020 and its end is cut from 2031 to 2025.
    m_start = minYear + 12 * ((m_selected - minYear) / 12);
    m_end = qBound(minYear, m_start + 11, maxYear);
}

void YearPickerDialog::previousPage()
{
    // The end is taken from the old start, so it has to be set first. Stepping by the start also
    // works from a short last page: 2020 to 2025 goes back to 2008 to 2019.
    m_end = m_start - 1;
    m_start = qBound(minYear, m_start - 12, maxYear);
}

void YearPickerDialog::nextPage()
{
    // The new start needs the old end, so this order matters too. The last page may hold fewer
    // than twelve years.
    m_start = m_end + 1;
    m_end = qBound(minYear, m_end + 12, maxYear);
}
