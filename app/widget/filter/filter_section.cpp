/*
 * Builds one section of a filter form from a tab description, with hand-painted chips, checkbox
 * rows and text inputs. For chips and rows a tap goes to the selection rules, which change the
 * tab's chosen list; an observer then compares the options with those last built, rebuilds the
 * buttons if they differ, and sets each button's state from the list. The buttons therefore never
 * toggle themselves. Text inputs exchange their text with the tab's controller instead, and a
 * custom widget is simply placed in the column.
 */
#include "app/widget/filter/filter_section.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/date/date_colors.h"
#include "app/widget/date/date_icons.h"
#include "app/widget/fields/modern_suggestion_field.h"
#include "app/widget/fields/text_editing_controller.h"
#include "app/widget/filter/flow_layout.h"
#include "app/widget/focus/clock_animation.h"
#include "platform/state/worker.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QColor dc(QRgb c) { return DateColors::color(c); }

// Blends each channel linearly, alpha included: t of 0 gives a, 1 gives b, and 0.25 gives a
// quarter of the way from a to b.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor c, qreal a)
{
    c.setAlphaF(float(a));
    return c;
}

constexpr int kChipPaddingX = 14;
constexpr int kChipHeight = 34;

} // namespace

// ---- Chip ----

FilterChip::FilterChip(const QString& option, const QString& text, const QString& count, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_option(option), m_count(count), m_selected(selected), m_progress(selected ? 1 : 0)
{
    setObjectName(QStringLiteral("filterChip"));
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    textStyleW500(dc(DateColors::chipSelected), 13).applyTo(this);
    // The animation's t runs from the progress at the start to the new target. A chip deselected
    // while at 0.6 shows 0.3 when t is 0.5.
    m_animation = new ClockAnimation(kAnimationMs, [this](qreal t) {
        m_progress = m_from + ((m_selected ? 1.0 : 0.0) - m_from) * t;
        update();
    }, this);
}

void FilterChip::setSelected(bool selected)
{
    // The section sets every chip after each change of the list, so an unchanged chip must not
    // restart its animation.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Starting from the progress now on screen lets a reversal halfway through continue without a
    // jump in colour.
    m_from = m_progress;
    m_animation->start();
}

QColor FilterChip::fillColor() const { return mix(AppColors::color(AppColors::white), dc(DateColors::chipSelected), m_progress); }

QColor FilterChip::labelColor() const { return mix(dc(DateColors::chipSelected), AppColors::color(AppColors::white), m_progress); }

QSize FilterChip::sizeHint() const
{
    const QFontMetrics m(font());
    // Text and count are measured as one string, since they are painted side by side in the same
    // font. A combined width of 60 gives a chip 88 wide.
    return {m.horizontalAdvance(text() + m_count) + 2 * kChipPaddingX, kChipHeight};
}

void FilterChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the one-pixel outline on pixel centres, so it stays
    // sharp and inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(mix(dc(DateColors::chipOutline), dc(DateColors::chipSelected), m_progress), 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(font());
    const QFontMetrics m(font());
    const int textWidth = m.horizontalAdvance(text());
    // Centres text and count as one unit. In a chip 100 wide with a text of 50 and a count of 14,
    // the text starts at 18 and the count at 68.
    const int x = (width() - textWidth - m.horizontalAdvance(m_count)) / 2;
    p.setPen(labelColor());
    p.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (!m_count.isEmpty()) {
        // The count is drawn separately from the text because it has its own, fainter colour at
        // both ends of the blend.
        p.setPen(mix(dc(DateColors::chipCount), withAlpha(AppColors::color(AppColors::white), 0.7), m_progress));
        p.drawText(QRect(x + textWidth, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, m_count);
    }
    if (hasFocus()) {
        p.setPen(QPen(AppColors::color(AppColors::primaryColor), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
}

// ---- Checkbox row ----

FilterCheckboxRow::FilterCheckboxRow(const QString& option, const QString& text, bool ticked, QWidget* parent)
    : QAbstractButton(parent), m_option(option), m_ticked(ticked)
{
    setObjectName(QStringLiteral("filterCheckboxRow"));
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    textStyleW600(AppColors::color(AppColors::blackText), 14).applyTo(this);
}

void FilterCheckboxRow::setTicked(bool ticked)
{
    m_ticked = ticked;
    update();
}

// Centred vertically: in a row 40 high the box spans 11 to 28. Painting takes both the box and the
// start of the text from this rectangle.
QRect FilterCheckboxRow::boxRect() const { return QRect(2, (height() - 18) / 2, 18, 18); }

QSize FilterCheckboxRow::sizeHint() const
{
    const QFontMetrics m(font());
    // The text starts at 31, because right() of the box is 19 and painting adds 12. The 40 covers
    // that and leaves 9 pixels after the text.
    return {m.horizontalAdvance(text()) + 40, 40};
}

void FilterCheckboxRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is 2 wide and centred on its path, so an inset of 1 keeps it within the box
    // rectangle.
    const QRectF box = QRectF(boxRect()).adjusted(1, 1, -1, -1);
    const QColor primary = AppColors::color(AppColors::primaryColor);
    p.setPen(QPen(m_ticked ? primary : dc(DateColors::checkboxOff), 2));
    p.setBrush(m_ticked ? primary : AppColors::color(AppColors::white));
    p.drawRoundedRect(box, 3, 3);
    if (m_ticked)
        DateIcon::paint(p, DateGlyph::Check, box.adjusted(1, 1, -1, -1), AppColors::color(AppColors::white));
    p.setFont(font());
    p.setPen(m_ticked ? AppColors::color(AppColors::blackText) : dc(DateColors::greyText));
    p.drawText(QRect(boxRect().right() + 12, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        p.setPen(QPen(withAlpha(primary, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
}

// ---- Text input ----

FilterTextField::FilterTextField(const QString& label, TextEditingController* controller, const std::optional<QString>& hint, QWidget* parent)
    : QWidget(parent), m_controller(controller)
{
    setObjectName(QStringLiteral("filterTextField"));
    setFixedHeight(44);
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(14, 0, 14, 0);
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("filterTextInput"));
    m_input->setFrame(false);
    // Only a missing hint falls back to the label, so "City" gives "Search City"; a hint that is
    // present but empty is kept.
    m_input->setPlaceholderText(hint.value_or(QStringLiteral("Search ") + label));
    textStyleW500(AppColors::color(AppColors::blackText), 14).applyTo(m_input);
    // The outline is painted by this widget but depends on the focus of the child input, whose
    // events are seen only through a filter.
    m_input->installEventFilter(this);
    row->addWidget(m_input);
    if (m_controller) {
        m_input->setText(m_controller->text());
        // Typing reaches the controller and comes back here. Without the comparison the input
        // would be set again to its own text, which moves the cursor to the end.
        connect(m_controller, &TextEditingController::textChanged, this, [this](const QString& t) {
            if (m_input->text() != t)
                m_input->setText(t);
        });
        // textEdited fires for user edits only, not for setText, so a change made through the
        // controller is not sent back to it. The pointer is checked because the controller may be
        // deleted before this field.
        connect(m_input, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (m_controller)
                m_controller->setText(t);
        });
    }
}

QColor FilterTextField::outlineColor() const
{
    return m_input->hasFocus() ? AppColors::color(AppColors::primaryColor) : dc(DateColors::inputOutline);
}

bool FilterTextField::eventFilter(QObject* watched, QEvent* event)
{
    // A focus change of the input does not repaint its parent, so the new outline colour has to be
    // requested. The event itself is passed on.
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void FilterTextField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outlineColor(), 1));
    p.setBrush(AppColors::color(AppColors::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// ---- Section ----

GenericFilterSection::GenericFilterSection(GenericFilterTab tab, QWidget* parent) : QWidget(parent), m_tab(std::move(tab))
{
    setObjectName(QStringLiteral("filterSection"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, kGap);
    m_column->setSpacing(10);

    // The selection type alone decides on the heading, so a custom widget gets one only when its
    // tab is of the chip or checkbox type.
    const bool listType = m_tab.selectionType == FilterSelectionType::chip || m_tab.selectionType == FilterSelectionType::checkbox;
    if (listType) {
        auto* heading = new QLabel(m_tab.label.toUpper(), this);
        heading->setObjectName(QStringLiteral("filterSectionHeading"));
        AppTextStyle style = textStyleW600(dc(DateColors::sectionHeading), 12);
        style.letterSpacing = 1.0;
        style.applyTo(heading);
        m_heading = heading;
        m_column->addWidget(heading);
    }

    // A custom widget takes the place of the built-in control whatever the selection type. Adding
    // it to the column makes this section its parent, and returning here means no options are
    // observed for it.
    if (m_tab.customWidget) {
        m_column->addWidget(m_tab.customWidget);
        return;
    }
    switch (m_tab.selectionType) {
    case FilterSelectionType::textField:
        m_text = new FilterTextField(m_tab.label, m_tab.controller, m_tab.hint, this);
        m_column->addWidget(m_text);
        return;
    case FilterSelectionType::suggestion: {
        // The search callback does nothing, as the typed text already reaches the tab through its
        // controller. Items without a display function are shown by their string conversion.
        auto* field = new ModernSuggestionField<QVariant>({.controller = m_tab.controller,
                                                           .hint = m_tab.effectiveHint(),
                                                           .itemText = m_tab.getDisplayText ? m_tab.getDisplayText
                                                                                            : [](const QVariant& v) { return v.toString(); },
                                                           .onSearch = [](const QString&) {},
                                                           .onSelected = [onTap = m_tab.onSuggestionTap](const QVariant& item) {
                                                               if (onTap)
                                                                   onTap(item);
                                                           },
                                                           .keyboardType = TextInputType::Text},
                                                          this);
        field->setObjectName(QStringLiteral("filterSuggestionField"));
        m_suggestion = field;
        m_column->addWidget(field);
        // Redrawn with the tab's items whenever its loading flag changes.
        bx::obx(field, [this, field] {
            const bool loading = m_tab.isLoading.value(false);
            std::vector<QVariant> items;
            if (m_tab.suggestions) {
                // The items are fetched again on each run, so the field shows what the tab
                // supplies at that moment and not a list saved at construction.
                for (const QVariant& v : m_tab.suggestions())
                    items.push_back(v);
            }
            field->updateProps([&](auto& p) {
                p.isLoading = loading;
                p.suggestions = std::move(items);
            });
        });
        return;
    }
    case FilterSelectionType::chip:
    case FilterSelectionType::checkbox:
        break;
    }

    bx::obx(this, [this] {
        // A change of the selection alone keeps the existing buttons, which lets the chips ease
        // into their new look. Only different options, or a different order of them, cause a
        // rebuild.
        const QStringList options = m_tab.currentOptions();
        const QStringList selected = m_tab.selected().value();
        // The flag matters on the first run: an empty option list equals the initial
        // m_builtOptions, and without the flag the section would not be hidden.
        if (!m_built || options != m_builtOptions)
            rebuild(options);
        sync(selected);
    });
}

QString GenericFilterSection::headingText() const
{
    auto* heading = qobject_cast<QLabel*>(m_heading);
    // isHidden() tests the explicit hide made by a rebuild, so the text is also returned before
    // the window is shown.
    return heading && !heading->isHidden() ? heading->text() : QString();
}

void GenericFilterSection::rebuild(const QStringList& options)
{
    m_built = true;
    m_builtOptions = options;
    if (m_body) {
        // A rebuild may come from inside a tap on one of the old rows.
        m_body->hide();
        m_body->deleteLater();
    }
    const bool empty = options.isEmpty();
    // Hides the whole section, including its bottom margin, when there are no options. Later
    // options bring it back.
    setVisible(!empty);
    if (m_heading)
        m_heading->setVisible(!empty);
    // From here m_body is the new body, so chips() and checkboxRows() no longer find old buttons
    // that still await deletion.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("filterSectionBody"));
    const bool chips = m_tab.selectionType == FilterSelectionType::chip;
    QLayout* layout = chips ? static_cast<QLayout*>(new FlowLayout(m_body, 8)) : static_cast<QLayout*>(new QVBoxLayout(m_body));
    layout->setContentsMargins(0, 0, 0, 0);
    if (!chips)
        layout->setSpacing(2);
    const QStringList selected = m_tab.selected().peek();
    // Each click handler gets its own copy of the tab and option, so a tap does not read members
    // of this section while a rebuild it caused is replacing them.
    const GenericFilterTab tab = m_tab;
    for (const QString& option : options) {
        // Buttons are created in their final state, so the sync that follows a rebuild starts no
        // animation for them.
        const bool on = selected.contains(option);
        QAbstractButton* button = nullptr;
        // A chip takes the count apart from the text to tint it; a checkbox row shows both as a
        // single string.
        if (chips)
            button = new FilterChip(option, m_tab.optionText(option), m_tab.countText(option), on, m_body);
        else
            button = new FilterCheckboxRow(option, m_tab.optionText(option) + m_tab.countText(option), on, m_body);
        connect(button, &QAbstractButton::clicked, this, [tab, option] { FilterSelection::tap(tab, option); });
        layout->addWidget(button);
    }
    m_column->addWidget(m_body);
}

void GenericFilterSection::sync(const QStringList& selected)
{
    // Matches by option, not by the displayed text. A body holds only one kind of button, so at
    // least one of the two loops finds nothing.
    for (FilterChip* chip : chips())
        chip->setSelected(selected.contains(chip->option()));
    for (FilterCheckboxRow* row : checkboxRows())
        row->setTicked(selected.contains(row->option()));
}

QList<FilterChip*> GenericFilterSection::chips() const
{
    // Text, suggestion and custom tabs never build a body, and the list is then empty.
    return m_body ? m_body->findChildren<FilterChip*>() : QList<FilterChip*>{};
}

QList<FilterCheckboxRow*> GenericFilterSection::checkboxRows() const
{
    return m_body ? m_body->findChildren<FilterCheckboxRow*>() : QList<FilterCheckboxRow*>{};
}
