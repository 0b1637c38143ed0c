/*
 * Builds and shows a list of options as a desktop dialog or a bottom sheet, with a search box, a
 * count and a continue button. The caller's flags, one per item, are the record of what is chosen;
 * the count, the button texts and the row markers are all derived from them. Searching changes
 * only the list of visible indices, from which the rows are rebuilt, so an index means a position
 * in the full item list throughout. Continue gathers the flagged texts, hands them to the caller's
 * controller and fields, then closes the sheet.
 */
#include "app/widget/option_sheet/option_sheet.h"

#include "app/core/logger_helper.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/normal_button.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/date/picker_parts.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/fields/custom_search_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/toast/modern_toast.h"
#include "platform/state/async.h"
#include "platform/state/worker.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace {

QColor dc(QRgb c) { return DateColors::color(c); }
QColor black() { return AppColors::color(AppColors::blackText); }

// Used both for the modal sheet's corners and for the shape painted by the sheet itself, so the
// two stay in line.
constexpr qreal kRadius = 20;

class PillButton : public QAbstractButton {
public:
    explicit PillButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        textStyleW600(black(), 12).applyTo(this);
    }
    // The width follows the text with 12 pixels on either side, so the pill grows and shrinks as
    // its label switches between selecting and deselecting.
    QSize sizeHint() const override { return {QFontMetrics(font()).horizontalAdvance(text()) + 24, 30}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(hasFocus() ? QPen(AppColors::color(AppColors::primaryColor), 1.5) : QPen(Qt::NoPen));
        p.setBrush(dc(DateColors::pillFill));
        // A radius of half the height makes the ends full half circles; the half-pixel inset keeps
        // the focus outline inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        p.setPen(black());
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// One option: marker, gap, text; a tap anywhere on it.
class OptionRow : public QAbstractButton {
public:
    OptionRow(int index, bool radio, QWidget* parent) : QAbstractButton(parent), m_index(index), m_radio(radio)
    {
        setObjectName(QStringLiteral("optionRow"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        textStyleW600(black(), 14).applyTo(this);
        setFixedHeight(52);
    }
    int index() const { return m_index; }
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        setChecked(chosen);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (hasFocus())
            p.fillRect(rect(), AppColors::color(AppColors::grey100));
        const QRectF marker(20, (height() - 20) / 2.0, 20, 20);
        if (m_radio) {
            p.setPen(QPen(m_chosen ? black() : dc(DateColors::markerOff), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(marker.adjusted(1, 1, -1, -1));
            if (m_chosen) {
                p.setPen(Qt::NoPen);
                p.setBrush(black());
                p.drawEllipse(marker.center(), 5, 5);
            }
        } else {
            p.setPen(QPen(m_chosen ? black() : dc(DateColors::markerOff), 2));
            p.setBrush(m_chosen ? black() : AppColors::color(AppColors::white));
            p.drawRoundedRect(marker.adjusted(1, 1, -1, -1), 4, 4);
            if (m_chosen)
                DateIcon::paint(p, DateGlyph::Check, marker.adjusted(3, 3, -3, -3), AppColors::color(AppColors::white));
        }
        p.setPen(black());
        p.setFont(font());
        // The marker ends at 40, so the text starts at 54 and is width - 74 wide, which leaves the
        // same 20 pixels on the right as the marker has on the left.
        p.drawText(QRect(int(marker.right()) + 14, 0, width() - int(marker.right()) - 34, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
        p.setPen(QPen(dc(DateColors::divider), 1));
        p.drawLine(QPointF(20, height() - 0.5), QPointF(width() - 20, height() - 0.5));
    }

private:
    // The option's place in the full item list, not its place among the rows a search leaves; the
    // flags are looked up by it.
    int m_index;
    bool m_radio;
    // What the marker is drawn from. A click does not change it: the sheet sets it from the
    // caller's flags.
    bool m_chosen = false;
};

// Throwing the stored exception again is the way to reach its message. `failure` must hold an
// exception; something not derived from std::exception gives the fallback text.
QString describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace

// Makes the flags match the items one to one, keeping what was chosen where both exist: {true,
// false, true} for 2 items gives {true, false}, and {true} for 3 gives {true, false, false}.
QList<bool> OptionSheet::fittedFlags(const QList<bool>& flags, qsizetype itemCount)
{
    QList<bool> fitted = flags.mid(0, itemCount);
    while (fitted.size() < itemCount)
        fitted.append(false);
    return fitted;
}

void showBottomSheetFunc(QWidget* context, bx::BoundField<bool> isError, bx::BoundField<bool> hasSelection, bx::BoundField<QList<bool>> selectedFlags,
                         QStringList items, OptionItemTap onItemTap, SelectionType selectionType, TextEditingController* controller,
                         QString title)
{
    // Written back to the caller's field before the sheet is built, because a row without a flag
    // of its own would come out empty and disabled. Flags that already fit are left untouched.
    if (selectedFlags.peek().size() != items.size())
        selectedFlags.set(OptionSheet::fittedFlags(selectedFlags.peek(), items.size()));
    const bool desktop = ResponsiveHelper::isWebDesktop(context);
    QWidget* window = context ? context->window() : nullptr;
    // Nine tenths of the window; without a context 800 is assumed, which gives 720.
    const int height = int((window ? window->height() : 800) * 0.9);
    OptionSheet::Props props{.isError = isError,
                             .hasSelection = hasSelection,
                             .selectedFlags = selectedFlags,
                             .items = std::move(items),
                             .onItemTap = std::move(onItemTap),
                             .selectionType = selectionType,
                             .controller = controller,
                             .title = std::move(title),
                             .desktop = desktop,
                             .height = height};
    // The builder holds its own copy of the props, since the dialog is started detached and this
    // function's locals do not last as long.
    auto build = [props] { return new OptionSheet(props); };
    if (desktop) {
        bx::startDetached(AppDialogHelper::showDialog(build, context), QStringLiteral("option sheet"));
        return;
    }
    bx::startDetached(AppDialogHelper::showModalBottomSheet(build, context,
                                                            {.backgroundColor = QColor(Qt::transparent), .isScrollControlled = true,
                                                             .topCornerRadius = kRadius}),
                      QStringLiteral("option sheet"));
}

OptionSheet::OptionSheet(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("optionSheet"));
    QList<int> all;
    for (int i = 0; i < m_props.items.size(); ++i)
        all << i;
    // Every option is visible until a search narrows the list. This is set before the observers
    // below are made, so the rows start from the full list.
    m_visible.set(all);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 12, 12, 12);
    auto* closeIcon = new DateIconView(DateGlyph::Close, black(), 24, header);
    closeIcon->setObjectName(QStringLiteral("optionSheetClose"));
    auto* titleLabel = new QLabel(m_props.title, header);
    titleLabel->setObjectName(QStringLiteral("optionSheetTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    textStyleW600(black(), 17).applyTo(titleLabel);
    headerRow->addWidget(closeIcon);
    headerRow->addWidget(titleLabel, 1);
    // Balances the 24-pixel close icon on the other side, so that the title sits in the middle of
    // the sheet and not of the remaining space.
    headerRow->addSpacing(24);
    column->addWidget(header);
    column->addWidget(makePickerDivider(this));
    // The close icon closes this sheet (and nothing beneath it).
    closeIcon->setOnTap([this] { AppDialogHelper::close(this); });
    m_close = closeIcon;

    auto* searchBox = new QWidget(this);
    auto* searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(16, 12, 16, 4);
    // The text passed in is ignored: refilter reads m_searchText, the field this search box is
    // bound to, so typing and clearing take the same path.
    m_search = new CustomSearchField({.onChanged = [this](const QString&) { refilter(); },
                                      .onClear = [this] { refilter(); },
                                      .searchText = {this, m_searchText},
                                      .hint = QStringLiteral("Search options..."),
                                      .keyboardType = TextInputType::Text},
                                     searchBox);
    searchRow->addWidget(m_search);
    column->addWidget(searchBox);

    auto* countLine = new QWidget(this);
    auto* countRow = new QHBoxLayout(countLine);
    countRow->setContentsMargins(20, 8, 16, 8);
    m_count = new QLabel(countLine);
    m_count->setObjectName(QStringLiteral("optionCount"));
    textStyleW500(dc(DateColors::mutedText), 13).applyTo(m_count);
    countRow->addWidget(m_count, 1);
    // Choosing all makes no sense where one option is picked, so a radio sheet has no pill and the
    // code that updates it tests for null first.
    if (m_props.selectionType == SelectionType::checkbox) {
        m_pill = new PillButton(countLine);
        m_pill->setObjectName(QStringLiteral("optionSelectAll"));
        connect(m_pill, &QAbstractButton::clicked, this, [this] { toggleAll(); });
        countRow->addWidget(m_pill);
    }
    column->addWidget(countLine);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* listHolder = new QWidget;
    QPalette white = listHolder->palette();
    white.setColor(QPalette::Window, AppColors::color(AppColors::white));
    listHolder->setPalette(white);
    listHolder->setAutoFillBackground(true);
    auto* holderColumn = new QVBoxLayout(listHolder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    holderColumn->setSpacing(0);
    m_list = new QWidget(listHolder);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    m_listColumn->setSpacing(0);
    holderColumn->addWidget(m_list);
    m_empty = new QWidget(listHolder);
    m_empty->setObjectName(QStringLiteral("optionEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(20, 40, 20, 40);
    emptyColumn->setSpacing(8);
    auto* emptyIcon = new DateIconView(DateGlyph::SearchOff, dc(DateColors::presetHeading), 56, m_empty);
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    auto* emptyTitle = new QLabel(QStringLiteral("No items found"), m_empty);
    textStyleW600(black(), 16).applyTo(emptyTitle);
    emptyColumn->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    auto* emptyHint = new QLabel(QStringLiteral("Try adjusting your search terms"), m_empty);
    textStyleW400(dc(DateColors::mutedText), 13).applyTo(emptyHint);
    emptyColumn->addWidget(emptyHint, 0, Qt::AlignHCenter);
    holderColumn->addWidget(m_empty);
    // Takes up the spare height, so a few rows stay at the top instead of being spread over the
    // scroll area.
    holderColumn->addStretch(1);
    m_scroll->setWidget(listHolder);
    column->addWidget(m_scroll, 1);

    column->addWidget(makePickerDivider(this));
    m_continue = new NormalButton({.onPressed = [this] { continueWithSelection(); },
                                   .text = QStringLiteral("Continue with Selection"),
                                   .height = kFooterButtonHeight,
                                   .isLoading = {this, m_busy},
                                   .color = black(),
                                   .textColor = AppColors::color(AppColors::white)},
                                  this);
    m_continue->setObjectName(QStringLiteral("optionContinue"));
    column->addWidget(m_continue);

    // Rows are rebuilt when the visible indices change. rebuildRows only peeks at the flags, so
    // that ticking an option is left to the observer below, which updates the existing rows and
    // keeps them in place.
    bx::obx(this, [this] {
        m_visible.value();
        rebuildRows();
    });
    bx::obx(m_count, [this] {
        m_props.selectedFlags.value();
        m_count->setText(countText());
        if (m_pill)
            m_pill->setText(pillText());
        m_continue->setText(continueText());
        for (QAbstractButton* r : rows()) {
            // The cast holds because rebuildRows puts nothing but OptionRow widgets into this
            // layout.
            auto* row = static_cast<OptionRow*>(r);
            const QList<bool>& flags = m_props.selectedFlags.peek();
            // The caller may have set a shorter flag list since the rows were built; a row without
            // a flag shows as not chosen.
            row->setChosen(row->index() < flags.size() && flags[row->index()]);
        }
    });
    if (m_props.desktop)
        setFixedWidth(kDesktopWidth);
    // With the height fixed, a long list scrolls inside the sheet and the header and continue
    // button stay in view.
    setFixedHeight(m_props.height);
}

// Counts over all options, including those a search hides, so the line can read "3 of 10 selected"
// while a single row is showing.
int OptionSheet::chosenCount() const
{
    const QList<bool>& flags = m_props.selectedFlags.peek();
    return int(std::count(flags.begin(), flags.end(), true));
}

QString OptionSheet::countText() const
{
    return QStringLiteral("%1 of %2 selected").arg(chosenCount()).arg(m_props.items.size());
}

QString OptionSheet::continueText() const
{
    const int n = chosenCount();
    return n >= 1 ? QStringLiteral("Continue with Selection (%1)").arg(n) : QStringLiteral("Continue with Selection");
}

// Uses the same test as toggleAll, so the label tells what the next click does: with 2 of 3 chosen
// it offers to select all, with 3 of 3 to deselect. Change both together.
QString OptionSheet::pillText() const
{
    return chosenCount() == m_props.items.size() ? QStringLiteral("Deselect All") : QStringLiteral("Select All");
}

// Read from the layout and not from m_list's children, because rows replaced by a rebuild remain
// children until they are deleted.
QList<QAbstractButton*> OptionSheet::rows() const
{
    QList<QAbstractButton*> out;
    for (int i = 0; i < m_listColumn->count(); ++i) {
        if (auto* b = qobject_cast<QAbstractButton*>(m_listColumn->itemAt(i)->widget()))
            out << b;
    }
    return out;
}

// Keeps the options containing the search text, ignoring case: of "Red", "Green" and "Blue", "re"
// leaves the indices 0 and 1. The flags are not touched, so a chosen option that drops out of
// sight stays chosen.
void OptionSheet::refilter()
{
    const QString needle = m_searchText.peek().toLower();
    QList<int> shown;
    for (int i = 0; i < m_props.items.size(); ++i) {
        if (needle.isEmpty() || m_props.items[i].toLower().contains(needle))
            shown << i;
    }
    m_visible.set(shown);
}

void OptionSheet::rebuildRows()
{
    // takeAt hands over the layout item but not its widget, so each is disposed of separately. A
    // rebuild may be running from a row's own click, hence deleteLater; hiding takes the old row
    // off the screen until then.
    while (QLayoutItem* item = m_listColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<bool>& flags = m_props.selectedFlags.peek();
    for (int index : m_visible.peek()) {
        auto* row = new OptionRow(index, m_props.selectionType == SelectionType::radio, m_list);
        // An index no longer valid for the items or the flags gives an empty row.
        const bool valid = index >= 0 && index < m_props.items.size() && index < flags.size();
        if (valid) {
            row->setText(m_props.items[index]);
            row->setChosen(flags[index]);
            // The captured index is the one in the full list: if a search leaves only the third
            // option, tapping that single row still reports 2.
            connect(row, &QAbstractButton::clicked, this, [this, index] { tapRow(index); });
        } else {
            row->setEnabled(false);
        }
        m_listColumn->addWidget(row);
    }
    m_empty->setVisible(m_visible.peek().isEmpty());
}

// Leaves the flags alone; changing them is up to the caller's callback. That callback gets the
// sheet and may close it, so it is called through a local copy and no member is used afterwards.
void OptionSheet::tapRow(int index)
{
    if (m_props.onItemTap) {
        auto onItemTap = m_props.onItemTap;
        onItemTap(index, this);
    }
}

// Acts on every item, also those hidden by a search, and does not go through onItemTap. Anything
// short of a full selection becomes full; only a full one is cleared.
void OptionSheet::toggleAll()
{
    const bool selectAll = chosenCount() != m_props.items.size();
    m_props.selectedFlags.set(QList<bool>(m_props.items.size(), selectAll));
}

void OptionSheet::continueWithSelection()
{
    // Ignores a second press that arrives while the caller's code below is still running.
    if (m_busy.peek())
        return;
    // The chosen texts are gathered from the flags as they are at the press, before the callback
    // below gets a chance to change them.
    const QList<bool> flags = m_props.selectedFlags.peek();
    QStringList chosen;
    int firstChosen = -1;
    for (int i = 0; i < m_props.items.size() && i < flags.size(); ++i) {
        if (!flags[i])
            continue;
        chosen << m_props.items[i];
        if (firstChosen < 0)
            firstChosen = i;
    }
    if (chosen.isEmpty()) {
        ModernToast::showError(QStringLiteral("Please select at least one field."), this);
        return;
    }
    // The caller's callback may close the sheet, so closing it and clearing m_busy both depend on
    // this guard.
    QPointer<OptionSheet> alive(this);
    m_busy.set(true);
    try {
        if (m_props.selectionType == SelectionType::radio && firstChosen >= 0 && m_props.onItemTap) {
            auto onItemTap = m_props.onItemTap;
            onItemTap(firstChosen, this);
        }
        // Comes after the callback, so this text replaces any the callback wrote to the same
        // controller. Options "Red" and "Blue" give "Red, Blue".
        if (m_props.controller)
            m_props.controller->setText(chosen.join(QStringLiteral(", ")));
        // Reached only when the callback and the controller did not throw; after a failure both
        // fields keep their old values.
        m_props.isError.set(false);
        m_props.hasSelection.set(true);
        // Only a sheet that is still open closes: a radio caller often closed it already.
        if (alive)
            AppDialogHelper::close(this);
    } catch (...) {
        // A caller's failure keeps the sheet open; a slot cannot pass it further up.
        AppLogger::e(QStringLiteral("[OptionSheet] Continue with Selection failed"), describe(std::current_exception()));
    }
    // Done after success and failure alike; otherwise a sheet kept open by a failure would refuse
    // every later press.
    if (alive)
        m_busy.set(false);
}

QSize OptionSheet::sizeHint() const { return {m_props.desktop ? kDesktopWidth : 480, m_props.height}; }

void OptionSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (m_props.desktop)
        path.addRoundedRect(QRectF(rect()), 16, 16);
    else
        path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    p.setClipRect(rect());
    p.fillPath(path, AppColors::color(AppColors::white));
}
