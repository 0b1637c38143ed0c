/*
 * Lets the user search and pick a country in a dialog or bottom sheet and gives the choice back to
 * the awaiting caller. The first show loads the countries into a model; each change of the search
 * text then has the model make new rows for a list widget that paints them itself. Arrow keys and
 * Enter are caught from the search box and passed to that list, and a click or Enter on a country
 * ends in choose(). From there, as from the close button, closeWith() closes the sheet, and its
 * result travels through AppDialogHelper to showCustomCountryPicker().
 */
#include "app/widget/pickers/country_picker_sheet.h"

#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/focus_ring.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/scroll_to_load_spinner.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_focus.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/fields/transparent_input.h"
#include "app/widget/fields/country_flag.h"

#include <QCoro/QCoroTask>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }

AppTextStyle headerStyle() { return getAppTextStyle(fc(FieldColors::slate), 600, 11, false, 0.8); }
AppTextStyle codeStyle() { return textStyleW500(AppColors::color(AppColors::grey600), 14); }
AppTextStyle nameStyle() { return textStyleW600(AppColors::color(AppColors::blackText), 15); }
AppTextStyle messageStyle() { return textStyleW500(fc(FieldColors::emptyGrey), 14); }

// The X on a light grey disc that closes the picker without a choice.
class CloseDisc final : public QWidget {
public:
    static constexpr int kSize = 32;

    explicit CloseDisc(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("countryPickerClose"));
        setFixedSize(kSize, kSize);
        setCursor(Qt::PointingHandCursor);
        // Focus comes by Tab only, so a click on the disc does not take it from the search box.
        setFocusPolicy(Qt::TabFocus);
        FocusRing::track(this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The outline appears only while the focus ring is to be shown; otherwise the disc has no
        // border.
        p.setPen(FocusRing::visible(this) ? QPen(AppColors::color(AppColors::primaryColor), 1.5) : QPen(Qt::NoPen));
        p.setBrush(AppColors::color(AppColors::grey200));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        FieldIcon::paint(p, FieldGlyph::Close, QRectF(8, 8, 16, 16), AppColors::color(AppColors::grey700));
    }
    // Accepting the press keeps it from the sheet below and makes Qt send the matching release to
    // this widget.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // A press that is dragged off the disc and released outside does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (field_focus::isActivationKey(event)) {
            event->accept();
            // The tap closes the sheet this disc belongs to, so no member is used after it.
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// The short grey bar at the top of the bottom sheet.
class DragHandle final : public QWidget {
public:
    explicit DragHandle(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("countryPickerHandle"));
        setFixedSize(40, 4);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::color(AppColors::grey300));
        p.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

// The rounded search box: search icon and the line edit.
class SearchBox final : public QWidget {
public:
    static constexpr int kHeight = 44;
    static constexpr qreal kRadius = 12;

    // The line edit is made by the sheet; adding it to the row makes this box its parent. Its own
    // frame and background are off, so the box draws the outline and shows the focus for it.
    explicit SearchBox(QLineEdit* input, QWidget* parent = nullptr) : QWidget(parent), m_input(input)
    {
        setObjectName(QStringLiteral("countryPickerSearchBox"));
        setFixedHeight(kHeight);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(8);
        auto* icon = new FieldIconView(FieldGlyph::Search, fc(FieldColors::searchDesktopIcon), 20, this);
        icon->setObjectName(QStringLiteral("countryPickerSearchIcon"));
        row->addWidget(icon);
        row->addWidget(input, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool focused = m_input->hasFocus();
        p.setPen(QPen(focused ? AppColors::color(AppColors::primaryColor) : fc(FieldColors::compactOutline), 0.8));
        p.setBrush(AppColors::color(AppColors::grey50));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    }

private:
    QLineEdit* m_input;
};

// The loader used when the caller's props bring none.
std::vector<Country> loadFromList() { return CountryList::all(); }

} // namespace

// ---- CountryPickerList ---------------------------------------------------------------------

CountryPickerList::CountryPickerList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("countryPickerList"));
    // Without tracking, Qt sends move events only while a button is held, and rows would not light
    // up under a resting hand.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // m_tops holds one entry more than there are rows, the last being the total height. Starting
    // with a single 0 keeps that true for the empty list, so sizeHint() can read back() before any
    // rows are set.
    m_tops = {0};
}

int CountryPickerList::heightOf(const CountryPickerRow& row) const
{
    switch (row.kind) {
    case CountryPickerRow::Kind::Header: return kHeaderHeight;
    case CountryPickerRow::Kind::Country: return kRowHeight;
    case CountryPickerRow::Kind::Message: return kMessageHeight;
    }
    // Reached only for a value outside the enum; the switch covers its three kinds.
    return kRowHeight;
}

// Replaces all rows and adds up their top edges. A header followed by one country gives the tops
// 0, kHeaderHeight and kHeaderHeight + kRowHeight, the last being the lower end of the list.
void CountryPickerList::setRows(std::vector<CountryPickerRow> rows)
{
    m_rows = std::move(rows);
    m_tops.clear();
    m_tops.reserve(m_rows.size() + 1);
    int y = 0;
    for (const CountryPickerRow& row : m_rows) {
        m_tops.push_back(y);
        y += heightOf(row);
    }
    m_tops.push_back(y);
    // These three are positions in the old rows and would point at other countries, or past the
    // end, in the new ones.
    m_highlight = -1;
    m_hover = -1;
    m_pressed = -1;
    // The list is as tall as its rows together, and the scroll area around it shows a part of
    // that.
    setFixedHeight(y);
    updateGeometry();
    update();
}

QRect CountryPickerList::rowRect(int index) const
{
    // An index outside the rows gives an empty rectangle. For a valid one, index + 1 exists too,
    // thanks to the closing entry in m_tops.
    if (index < 0 || index >= int(m_rows.size()))
        return QRect();
    const auto i = std::size_t(index);
    return QRect(0, m_tops[i], width(), m_tops[i + 1] - m_tops[i]);
}

int CountryPickerList::rowAt(QPoint point) const
{
    if (point.y() < 0 || point.x() < 0 || point.x() >= width())
        return -1;
    // Finds the first top below the point; the row before it holds the point. With tops 0, 30 and
    // 80, y = 30 finds the entry 80 at position 2 and gives row 1, while y = 80 finds no entry,
    // gives 2 and so counts as no row.
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), point.y());
    const int index = int(it - m_tops.begin()) - 1;
    return index >= 0 && index < int(m_rows.size()) ? index : -1;
}

// Gives the first row with this code, or -1; headers and the message carry no country and are
// passed over.
int CountryPickerList::indexOfCountry(const QString& code) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].country && m_rows[i].country->code == code)
            return int(i);
    }
    return -1;
}

void CountryPickerList::moveHighlight(int step)
{
    const int count = int(m_rows.size());
    if (count == 0)
        return;
    // -1 means that nothing is highlighted yet: a step down then starts at the first row and a
    // step up at the last.
    int next = m_highlight;
    // Steps over headers and the message; wraps at both ends.
    for (int tries = 0; tries < count; ++tries) {
        // The remainder of a negative number is negative in C++, hence the added count. With 5
        // rows, a step up from row 0 gives (-1 + 5) % 5 = 4. The loop looks at no more than count
        // rows, so a list with only a message ends it with the highlight unchanged.
        if (next < 0)
            next = step > 0 ? 0 : count - 1;
        else
            next = ((next + step) % count + count) % count;
        if (m_rows[std::size_t(next)].kind == CountryPickerRow::Kind::Country) {
            m_highlight = next;
            update();
            // The sheet listens to this to scroll the row into view, as the list does not know its
            // scroll area.
            emit highlightMoved(next);
            return;
        }
    }
}

bool CountryPickerList::chooseHighlighted()
{
    if (m_highlight < 0)
        return false;
    choose(m_highlight);
    return true;
}

void CountryPickerList::choose(int index)
{
    if (index < 0 || index >= int(m_rows.size()))
        return;
    const CountryPickerRow& row = m_rows[std::size_t(index)];
    // Mouse clicks arrive here for rows of any kind, so headers and the message are turned away at
    // this point.
    if (row.kind != CountryPickerRow::Kind::Country || !row.country || !m_onChoose)
        return;
    // The callback closes the sheet that owns this list, so the country and the function are
    // copied first and nothing of the list is used afterwards.
    const Country chosen = *row.country;
    auto onChoose = m_onChoose;
    onChoose(chosen);
}

QSize CountryPickerList::sizeHint() const { return QSize(320, m_tops.back()); }

void CountryPickerList::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    // Painting starts at the row under the top of the exposed area. When that point lies on no
    // row, -1 becomes 0 and the loop starts at the first row.
    const int first = qMax(0, rowAt(QPoint(0, dirty.top())));
    const QFont header = headerStyle().font();
    const QFont code = codeStyle().font();
    const QFont name = nameStyle().font();
    for (int i = first; i < int(m_rows.size()); ++i) {
        const QRect r = rowRect(i);
        // Rows lie in rising order, so the first one below the exposed area ends the work; a long
        // list paints only what is on show.
        if (r.top() > dirty.bottom())
            break;
        const CountryPickerRow& row = m_rows[std::size_t(i)];
        switch (row.kind) {
        case CountryPickerRow::Kind::Header:
            p.fillRect(r, AppColors::color(AppColors::grey100));
            p.setFont(header);
            p.setPen(headerStyle().color);
            p.drawText(r.adjusted(kPaddingX, 0, -kPaddingX, 0), Qt::AlignVCenter | Qt::AlignLeft, row.text);
            break;
        case CountryPickerRow::Kind::Message:
            p.setFont(messageStyle().font());
            p.setPen(messageStyle().color);
            p.drawText(r, Qt::AlignCenter, row.text);
            break;
        case CountryPickerRow::Kind::Country: {
            // The keyboard highlight and the mouse hover can sit on different rows. They share the
            // fill, and the bar at the left edge marks the keyboard's row, the one Enter would
            // choose.
            if (i == m_highlight || i == m_hover)
                p.fillRect(r, fc(FieldColors::rowHighlight));
            if (i == m_highlight)
                p.fillRect(QRect(r.left(), r.top(), 3, r.height()), fc(FieldColors::rowHighlightBar));
            int x = r.left() + kPaddingX;
            const QRectF flag(x, r.center().y() + 0.5 - kFlagSize.height() / 2.0, kFlagSize.width(), kFlagSize.height());
            CountryFlag::paint(p, *row.country, flag, kFlagRadius);
            x += kFlagSize.width() + kFlagGap;
            p.setFont(code);
            p.setPen(codeStyle().color);
            p.drawText(QRect(x, r.top(), kCodeWidth, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       CountryPickerModel::callingCodeText(*row.country));
            // The calling code has a column of fixed width, so the names line up whether the code
            // is short or long.
            x += kCodeWidth + kCodeGap;
            p.setFont(name);
            p.setPen(nameStyle().color);
            // What is left up to the right padding, and 0 in a very narrow list; a longer name is
            // shortened with an ellipsis to fit it.
            const int room = qMax(0, r.right() - kPaddingX - x);
            p.drawText(QRect(x, r.top(), room, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       QFontMetrics(name).elidedText(row.country->name, Qt::ElideRight, room));
            p.setPen(QPen(fc(FieldColors::listLine), 0.6));
            p.drawLine(QPointF(r.left() + kPaddingX, r.bottom() + 0.5), QPointF(r.right() - kPaddingX, r.bottom() + 0.5));
            break;
        }
        }
    }
}

void CountryPickerList::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Remembers where the press began; another button than the left one, or a spot without a row,
    // leaves -1, and the release then chooses nothing.
    m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
}

void CountryPickerList::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const int pressed = m_pressed;
    // Cleared before choose(), which may close the sheet. The release has to fall on the row of
    // the press, so sliding to another row calls the choice off.
    m_pressed = -1;
    if (event->button() == Qt::LeftButton && pressed >= 0 && rowAt(event->position().toPoint()) == pressed)
        choose(pressed);
}

void CountryPickerList::mouseMoveEvent(QMouseEvent* event)
{
    const int at = rowAt(event->position().toPoint());
    // Only country rows light up. rowAt() can give -1, so that is tested before the row is read.
    const int hover = at >= 0 && m_rows[std::size_t(at)].kind == CountryPickerRow::Kind::Country ? at : -1;
    // Moves within one row change nothing and cost no repaint.
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CountryPickerList::leaveEvent(QEvent* event)
{
    // No move event comes from outside the widget, so the last hovered row has to be let go here.
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

// ---- CustomCountryPickerSheet --------------------------------------------------------------

CustomCountryPickerSheet::CustomCountryPickerSheet(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("countryPickerSheet"));
    if (!m_props.loadCountries)
        m_props.loadCountries = loadFromList;

    auto* column = new QVBoxLayout(this);
    // A dialog keeps its round bottom corners clear of the list.
    column->setContentsMargins(0, m_props.bottomSheet ? 10 : 20, 0, m_props.bottomSheet ? 0 : int(kCornerRadius) / 2);
    column->setSpacing(12);

    if (m_props.bottomSheet) {
        m_handle = new DragHandle(this);
        column->addWidget(m_handle, 0, Qt::AlignHCenter);
    }

    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 0, 16, 0);
    m_title = new QLabel(QStringLiteral("Select Country"), this);
    m_title->setObjectName(QStringLiteral("countryPickerTitle"));
    textStyleW700(AppColors::color(AppColors::blackText), titleSize()).applyTo(m_title);
    header->addWidget(m_title, 1);
    // An empty value tells the caller that the picker was closed without a choice.
    m_close = new CloseDisc([this] { closeWith(std::nullopt); }, this);
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);

    _searchController = new QLineEdit;
    _searchController->setObjectName(QStringLiteral("countryPickerSearch"));
    _searchController->setFrame(false);
    _searchController->setPlaceholderText(QStringLiteral("Search country..."));
    textStyleW500(AppColors::color(AppColors::blackText), 15).applyTo(_searchController);
    QPalette pal = _searchController->palette();
    pal.setColor(QPalette::PlaceholderText, fc(FieldColors::restHint));
    _searchController->setPalette(pal);
    makeInputTransparent(_searchController);
    // The focus stays in the search box while the list is worked with, so eventFilter() has to see
    // the arrow keys and Enter before the line edit does.
    _searchController->installEventFilter(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(20, 0, 20, 0);
    auto* searchBox = new SearchBox(_searchController, this);
    searchRow->addWidget(searchBox);
    column->addLayout(searchRow);
    connect(_searchController, &QLineEdit::textChanged, this, [this, searchBox](const QString& text) {
        _filterCountries(text);
        searchBox->update();
    });

    // The spinner holds the list's place until loadCountries() hides it and shows the scroll area,
    // which stays hidden until then.
    m_spinner = new ScrollToLoadSpinner({.showText = false, .verticalPadding = 32}, this);
    column->addWidget(m_spinner);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("countryPickerScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new CountryPickerList;
    // A chosen row closes the sheet with its country as the result.
    m_list->setOnChoose([this](const Country& country) { closeWith(country); });
    m_scroll->setWidget(m_list);
    // The scroll area fills its widget by default; the rows stand on the sheet's own white.
    m_list->setAutoFillBackground(false);
    connect(m_list, &CountryPickerList::highlightMoved, this, [this](int index) {
        const QRect r = m_list->rowRect(index);
        // Asks for one full row height above and below the row's centre, which brings the whole
        // row into view plus half a row of its neighbours.
        m_scroll->ensureVisible(r.center().x(), r.center().y(), 0, r.height());
    });
    m_scroll->hide();
    column->addWidget(m_scroll, 1);
    // With the scroll area hidden, this takes the spare height and keeps the header at the top.
    // Once the area is shown, its stretch of 1 claims that height.
    column->addStretch(0);

    // The search box takes the first focus, the close button comes after it.
    QWidget::setTabOrder(_searchController, m_close);
    // The sheet is in no window yet, so this first fit goes by the size in the props; showEvent()
    // repeats it with the real window.
    fitToWindow();
}

qreal CustomCountryPickerSheet::titleSize() const
{
    // In proportion to the window as on a phone, within sizes that still fit the header row
    // of a desktop dialog.
    const qreal proportional = m_props.size.width() * kTitleSizeFactor;
    return qBound(kTitleMinSize, proportional, kTitleMaxSize);
}

void CustomCountryPickerSheet::fitToWindow()
{
    const QWidget* window = m_window ? m_window.data() : nullptr;
    const int windowHeight = window ? window->height() : m_props.size.height();
    // An invalid QSize has the height -1, and qMax keeps the result from going below 0.
    int height = qMax(0, qRound(windowHeight * kHeightFactor));
    if (m_props.bottomSheet) {
        // A bottom sheet fixes only its height and leaves the width open to whoever places it.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(height);
    } else {
        // A dialog keeps the launcher's margins even in a very low window.
        height = qMin(height, qMax(0, windowHeight - kDialogMarginY));
        setFixedSize(kDesktopWidth, height);
    }
}

void CustomCountryPickerSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is known for sure only once the sheet is shown. If the sheet turns up in another
    // window, the filter moves along with it. A sheet that is its own window is not watched, as
    // fitToWindow() would then size it by its own height.
    if (QWidget* top = window(); top != this && top != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = top;
        m_window->installEventFilter(this);
        fitToWindow();
    }
    // Later shows of the same sheet keep the countries already loaded.
    if (!m_loadStarted) {
        m_loadStarted = true;
        loadCountries();
    }
}

void CustomCountryPickerSheet::loadCountries()
{
    std::vector<Country> countries;
    try {
        countries = m_props.loadCountries();
    } catch (const std::exception& error) {
        // A failed load goes on with no countries, so the spinner still gives way to the list and
        // the sheet can be used and closed as usual.
        AppLogger::e(QStringLiteral("Error loading countries: ") + QString::fromUtf8(error.what()));
        countries.clear();
    }
    m_model = CountryPickerModel(std::move(countries));
    // Has to come before the filter call below, which returns at once while loading is under way.
    _isLoading = false;
    m_spinner->hide();
    m_scroll->show();
    // Builds the first rows, taking in any text that was entered before the countries were there.
    _filterCountries(_searchController->text());
}

void CustomCountryPickerSheet::_filterCountries(const QString& text)
{
    // Without loaded countries there is nothing to search; the text stays in the box and is used
    // when loading ends.
    if (_isLoading)
        return;
    m_model.setSearchText(text);
    m_list->setRows(m_model.rows());
    // The old scroll position means nothing for the new rows, so the best place to start is the
    // top.
    m_scroll->verticalScrollBar()->setValue(0);
}

bool CustomCountryPickerSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The sheet has a fixed size, so it has to follow the window's height by itself.
    if (watched == m_window && event->type() == QEvent::Resize) {
        fitToWindow();
    } else if (watched == _searchController && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            m_list->moveHighlight(+1);
            // Returning true keeps the key from the line edit, here and for the other keys handled
            // below.
            return true;
        case Qt::Key_Up:
            m_list->moveHighlight(-1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // setRows() drops the highlight at every change of the search text, so Enter after
            // typing does nothing until an arrow key has marked a row.
            m_list->chooseHighlighted();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CustomCountryPickerSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box(rect());
    if (m_props.bottomSheet) {
        // Only the top corners are round; the bottom edge meets the window's.
        shape.addRoundedRect(box.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
        p.setClipRect(box);
    } else {
        shape.addRoundedRect(box, kCornerRadius, kCornerRadius);
    }
    p.fillPath(shape, AppColors::color(AppColors::white));
}

void CustomCountryPickerSheet::closeWith(const std::optional<Country>& country)
{
    // An empty QVariant cannot be converted to a Country, which is how showCustomCountryPicker()
    // tells a closed sheet from a choice.
    AppDialogHelper::close(this, country ? QVariant::fromValue(*country) : QVariant());
}

// ---- opening -------------------------------------------------------------------------------

QCoro::Task<std::optional<Country>> showCustomCountryPicker(QWidget* context, QSize size)
{
    try {
        // A caller may leave the size invalid; the size of the context's window then sets the
        // title's font size and the first height.
        if (!size.isValid() && context)
            size = context->window()->size();
        QVariant result;
        if (ResponsiveHelper::isWebDesktop(context)) {
            result = co_await AppDialogHelper::showDialog(
                [size] { return new CustomCountryPickerSheet({.size = size}); }, context);
        } else {
            // The sheet paints its own white shape with round top corners, so the background
            // behind it has to be transparent or it would show in the corners.
            result = co_await AppDialogHelper::showModalBottomSheet(
                [size] { return new CustomCountryPickerSheet({.size = size, .bottomSheet = true}); }, context,
                {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true, .topCornerRadius = CustomCountryPickerSheet::kCornerRadius});
        }
        if (result.canConvert<Country>())
            co_return result.value<Country>();
    } catch (const std::exception& error) {
        // A failure is logged and ends like a closed picker: the caller gets no country in both
        // cases and cannot tell them apart.
        AppLogger::e(QStringLiteral("Error showing the country picker: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

void installCountryPickerSheet()
{
    // Makes this sheet the default picker by handing over a function, so CountryInitializer can
    // open it without knowing its class.
    CountryInitializer::setDefaultPicker([](QWidget* context, QSize size) { return showCustomCountryPicker(context, size); });
}
