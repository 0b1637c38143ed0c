/*
 * Builds the widget trees that forms are assembled from, with small private classes for the parts
 * that can be tapped or need their own painting. A builder creates its widgets once and hands them
 * to Qt layouts, which take over their ownership. The palette, choice, switch and expandable
 * builders also register a bx::obx reaction that reads the current value and restyles those same
 * widgets. A tap never changes the look directly: it calls the caller's callback or sets the bound
 * flag, and the reaction does the drawing. Layout numbers and painted shapes depend on each other
 * in several places, so they have to be changed together.
 */
#include "app/widget/form/form_ui_helper.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/responsive_helper.h"
#include "app/widget/common/window_width_watcher.h"
#include "app/widget/fields/field_colors.h"
#include "app/widget/fields/field_icons.h"
#include "app/widget/focus/clock_animation.h"
#include "app/widget/validation/expandable_section_meta.h"
#include "platform/state/rx.h"
#include "platform/state/worker.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

QColor fc(QRgb c) { return FieldColors::color(c); }
QColor primary() { return AppColors::color(AppColors::primaryColor); }

// Scales the alpha the colour already has instead of replacing it: a colour at alpha 0.5 with
// opacity 0.1 ends at 0.05, an opaque one at 0.1.
QColor withOpacity(QColor c, qreal opacity)
{
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// A widget that runs `onTap` on a click inside it.
class Tappable : public QWidget {
public:
    explicit Tappable(std::function<void()> onTap) : m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Accepting the press keeps it from reaching the widgets behind and makes Qt deliver the
        // matching release here.
        e->accept();
        // Set on every press, so a right or middle click also clears a leftover left press.
        m_pressed = e->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        // Dragging out of the widget before letting go cancels the tap.
        const bool tap = m_pressed && rect().contains(e->position().toPoint());
        m_pressed = false;
        if (tap && m_onTap) {
            // The callback runs from a local copy because it may replace m_onTap through setOnTap
            // or lead to this widget's deletion. For the same reason no member is touched after
            // the call.
            auto onTap = m_onTap;
            onTap();
        }
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

QLabel* text(const QString& value, const AppTextStyle& style, const char* name)
{
    auto* label = new QLabel(value);
    label->setObjectName(QString::fromLatin1(name));
    style.applyTo(label);
    // Lets clicks on the text fall through to the tappable widget around it; rect() there covers
    // the label too.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One colour circle with its name under it.
class ColorEntry final : public Tappable {
public:
    ColorEntry(const QColor& color, const QString& name, std::function<void()> onTap) : Tappable(std::move(onTap)), m_color(color)
    {
        setObjectName(QStringLiteral("colorEntry"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        // Keeps 26 px free above the name for the circle, which paintEvent centres at y = 13. The
        // selection ring of radius 12.5 then runs from 0.5 to 25.5, so this number and the painted
        // radii belong together.
        column->addSpacing(26);
        m_name = text(name, textStyleW500(fc(FieldColors::paletteName), 8.5), "colorName");
        m_name->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_name);
        // Leaves room for the ring even under a very short name: 25 px across plus a 1.5 px pen is
        // 26.5 px.
        setMinimumWidth(28);
    }
    // Only the name is restyled here; the ring and the tick are drawn from m_selected on the
    // repaint that update() schedules.
    void setSelected(bool selected)
    {
        m_selected = selected;
        textStyleW500(selected ? AppColors::color(AppColors::blackText) : fc(FieldColors::paletteName), 8.5).applyTo(m_name);
        update();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c(width() / 2.0, 13);
        // The ring's inner edge lies at 12.5 - 0.75 = 11.75, so a thin gap stays between it and
        // the filled circle of radius 11.
        if (m_selected) {
            p.setPen(QPen(primary(), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 12.5, 12.5);
        }
        // White and fully transparent fills would vanish on a white form, so they get a thin
        // outline. rgb() ignores alpha, which makes half-transparent white count as white too.
        const bool pale = m_color.alpha() == 0 || m_color.rgb() == QColor(Qt::white).rgb();
        p.setPen(pale ? QPen(fc(FieldColors::choiceOutline), 0.8) : Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(c, 11, 11);
        if (m_selected) {
            const bool white = m_color.rgb() == QColor(Qt::white).rgb() && m_color.alpha() > 0;
            FieldIcon::paint(p, FieldGlyph::Check, QRectF(c.x() - 6, c.y() - 6, 12, 12), white ? QColor(Qt::black) : QColor(Qt::white));
        }
    }

private:
    QColor m_color;
    QLabel* m_name;
    bool m_selected = false;
};

// A pill or a segment of the choice pickers.
class ChoiceChip final : public Tappable {
public:
    ChoiceChip(FormUIHelper::ChoiceKind kind, const QString& label, const QColor& color, std::function<void()> onTap)
        : Tappable(std::move(onTap)), m_kind(kind), m_color(color)
    {
        setObjectName(QStringLiteral("choice"));
        setProperty("label", label);
        auto* row = new QHBoxLayout(this);
        const bool pill = kind == FormUIHelper::ChoiceKind::Pills;
        row->setContentsMargins(pill ? 10 : 3, pill ? 6 : 7, pill ? 10 : 3, pill ? 6 : 7);
        row->setSpacing(4);
        if (pill) {
            // Only pills have a tick. For segments m_check stays null, which setState has to test
            // for.
            m_check = new FieldIconView(FieldGlyph::CheckCircle, color, 12);
            row->addWidget(m_check);
        }
        m_label = text(label, textStyleW700(fc(FieldColors::choiceText), pill ? 11 : 12), "choiceLabel");
        m_label->setAlignment(Qt::AlignCenter);
        // A segment's label takes the whole width and is centred in it; a pill's label keeps its
        // own width beside the tick.
        row->addWidget(m_label, pill ? 0 : 1);
        // Comes last because it restyles m_label and hides the tick, so both must exist by now. A
        // new chip thus starts unselected and without error.
        setState(false, false);
    }
    // Selection wins over error in the text, fill and border, so a selected chip looks the same
    // whether or not the field is failing. An unselected segment in error gets red text, while a
    // pill keeps its normal text and shows the error in its fill and border.
    void setState(bool selected, bool error)
    {
        m_selected = selected;
        m_error = error;
        const bool pill = m_kind == FormUIHelper::ChoiceKind::Pills;
        if (m_check)
            m_check->setVisible(selected);
        QColor textColor = fc(FieldColors::choiceText);
        if (selected)
            textColor = pill ? m_color : AppColors::color(AppColors::white);
        else if (error && !pill)
            textColor = fc(FieldColors::choiceError);
        textStyleW700(textColor, pill ? 11 : 12).applyTo(m_label);
        update();
    }
    bool isSelected() const { return m_selected; }
    QColor fill() const
    {
        // A selected pill gets a 10 % tint under text in its own colour; a selected segment is
        // filled solid, which is why setState turns its text white.
        if (m_selected)
            return m_kind == FormUIHelper::ChoiceKind::Pills ? withOpacity(m_color, 0.1) : m_color;
        return m_error ? fc(FieldColors::choiceErrorFill) : AppColors::color(AppColors::white);
    }
    QColor border() const
    {
        if (m_selected)
            return m_color;
        return m_error ? fc(FieldColors::choiceError) : fc(FieldColors::choiceOutline);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border(), 1));
        p.setBrush(fill());
        // The pen is centred on the path, so the half pixel inset keeps the 1 px border inside the
        // widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke from 0 to 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }

private:
    FormUIHelper::ChoiceKind m_kind;
    QColor m_color;
    FieldIconView* m_check = nullptr;
    QLabel* m_label;
    bool m_selected = false;
    bool m_error = false;
};

// One half of the debit / credit switch. It knows nothing of the other half:
// buildDebitCreditSelection sets both in one go, which keeps exactly one of them current.
class SwitchSegment final : public Tappable {
public:
    SwitchSegment(const QString& label, const QColor& color, std::function<void()> onTap) : Tappable(std::move(onTap)), m_color(color)
    {
        // The object name hangs on the literal label "Debit"; with any other wording the segment
        // is named as the credit one.
        setObjectName(label == QLatin1String("Debit") ? QStringLiteral("debitSegment") : QStringLiteral("creditSegment"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 0, 6, 0);
        row->setSpacing(5);
        row->addStretch();
        m_check = new FieldIconView(FieldGlyph::CheckCircle, color, 13);
        row->addWidget(m_check);
        m_label = text(label, textStyleW600(fc(FieldColors::choiceText), 13), "segmentLabel");
        row->addWidget(m_label);
        row->addStretch();
    }
    void setCurrent(bool current)
    {
        m_current = current;
        m_check->setVisible(current);
        textStyleW600(current ? m_color : fc(FieldColors::choiceText), 13).applyTo(m_label);
        update();
    }
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The side that is not current paints nothing, so the track behind it shows through.
        if (!m_current)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(QColor(Qt::black), 0.06));
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 1, 0, 1), 9, 9);
        p.setBrush(AppColors::color(AppColors::white));
        p.drawRoundedRect(QRectF(rect()), 9, 9);
    }

private:
    QColor m_color;
    FieldIconView* m_check;
    QLabel* m_label;
    bool m_current = false;
};

// The background plate of the debit / credit switch. Its corner radius of 12 less the 3 px margin
// around the segments gives the radius of 9 that SwitchSegment paints, so the corners run
// parallel.
class SwitchTrack final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(fc(FieldColors::choiceOutline), 1));
        p.setBrush(fc(FieldColors::switchTrack));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// A header of label and hint above a picker row, as the choice pickers share it.
void addChoiceHeader(QVBoxLayout* column, const QString& label, const QString& hint, FormUIHelper::ChoiceKind kind,
                     QLabel** labelOut, QLabel** hintOut)
{
    const bool pill = kind == FormUIHelper::ChoiceKind::Pills;
    // Both out pointers stay untouched here. choices() sets them to null beforehand and takes a
    // null title to mean that there is no header.
    if (label.isEmpty() && hint.isEmpty())
        return;
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 4, 0, 4);
    headerColumn->setSpacing(2);
    *labelOut = text(label, pill ? textStyleW600(fc(FieldColors::sectionTitle), 12) : textStyleW700(fc(FieldColors::sectionTitle), 11),
                     "choiceTitle");
    // Shown or hidden once inside the header: a label shown without a parent opens as a window.
    headerColumn->addWidget(*labelOut);
    (*labelOut)->setVisible(!label.isEmpty());
    *hintOut = text(hint, textStyleW400(fc(FieldColors::choiceHint), 10), "choiceHint");
    headerColumn->addWidget(*hintOut);
    (*hintOut)->setVisible(!hint.isEmpty());
    column->addWidget(header);
}

} // namespace

// Puts the child in a vertical scroll area and that in the responsive container. A null child
// gives an empty body, and `padding` replaces the default margins as a whole, not side by side.
QWidget* FormUIHelper::buildRedesignFormWrapper(QWidget* child, QWidget* context, bool fullWidth, bool isExpanded,
                                                std::optional<QMargins> padding)
{
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("formBody"));
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(padding.value_or(QMargins(0, 16, 0, 24)));
    column->setSpacing(0);
    if (child)
        column->addWidget(child);
    // Takes up the spare height, so a short form stays at the top instead of being spread over the
    // viewport.
    column->addStretch();
    inner->setAutoFillBackground(false);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The body follows the viewport's width, so fields are expected to shrink; one with a larger
    // minimum width gets no bar to reach its hidden part.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);

    QWidget* frame = ResponsiveHelper::wrapWithResponsiveContainer(scroll, context, AppColors::color(AppColors::white), fullWidth);
    frame->setObjectName(QStringLiteral("formWrapper"));
    // Expanding lets the frame claim spare height from its parent layout; Preferred keeps it near
    // the height of its content, for a form placed among other widgets.
    frame->setSizePolicy(QSizePolicy::Preferred, isExpanded ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    return frame;
}

// Null children are skipped, so a caller can pass null for a field that does not apply.
QWidget* FormUIHelper::buildRedesignCard(const QList<QWidget*>& children)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("formCard"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(4);
    for (QWidget* child : children) {
        if (child)
            column->addWidget(child);
    }
    return card;
}

// Unlike the card, this needs every child to be non-null, since each one's size policy is read and
// changed.
QWidget* FormUIHelper::buildRedesignRow(const QList<QWidget*>& children, const std::vector<int>& flexes)
{
    auto* rowWidget = new QWidget;
    rowWidget->setObjectName(QStringLiteral("formRow"));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Children beyond the end of `flexes` get a share of 1. With {3, 2} and a row 504 px wide,
        // the 4 px gap leaves 500 px, split into 300 and 200; with {3} alone two children split 3
        // to 1.
        const int share = std::size_t(i) < flexes.size() ? flexes[std::size_t(i)] : 1;
        QWidget* child = children[i];
        // Ignored takes the child's own width hint out of the layout, so the shares alone decide
        // the widths; otherwise a field with long content could push its neighbour aside. The
        // vertical policy is kept.
        child->setSizePolicy(QSizePolicy::Ignored, child->sizePolicy().verticalPolicy());
        row->addWidget(child, share, Qt::AlignTop);
    }
    return rowWidget;
}

QWidget* FormUIHelper::buildResponsiveRow(QWidget* context, const QList<QWidget*>& children)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("responsiveRow"));
    auto* box = new QBoxLayout(QBoxLayout::TopToBottom, holder);
    box->setContentsMargins(0, 0, 0, 0);
    for (QWidget* child : children)
        box->addWidget(child, 1, Qt::AlignTop);
    // Runs again on later width changes, so a `context` that is given must live as long as the
    // holder. Without one the holder itself is measured.
    auto apply = [holder, box, context] {
        const bool desktop = ResponsiveHelper::isWebDesktop(context ? context : holder);
        box->setDirection(desktop ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        box->setSpacing(desktop ? 4 : 8);
    };
    // Sets the direction and spacing at build time, so the row does not depend on a first width
    // change to be laid out.
    apply();
    new WindowWidthWatcher(holder, apply);
    return holder;
}

QWidget* FormUIHelper::buildRedesignSectionHeader(const QString& title, qreal topPadding)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("sectionHeader"));
    // An empty title gives a widget of zero size rather than null, so callers can add the result
    // to a layout without a check.
    if (title.isEmpty()) {
        holder->setFixedSize(0, 0);
        return holder;
    }
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(16, qRound(topPadding), 16, 4);
    column->addWidget(text(title, textStyleW700(fc(FieldColors::sectionTitle), 13), "sectionTitle"));
    return holder;
}

// The flag behind `isExpanded` is the single source of the open state. The header tap only flips
// it, and the reaction below shows or hides the content, so code that sets the flag from elsewhere
// takes the same path.
ExpandableSectionMeta* FormUIHelper::buildRedesignExpandableSection(const QList<QWidget*>& children, bx::BoundField<bool> isExpanded,
                                                                   const QString& title, bx::Bound<bool> isError)
{
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("expandableColumn"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new Tappable([isExpanded] { isExpanded.set(!isExpanded.peek()); });
    header->setObjectName(QStringLiteral("sectionHeaderRow"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 6, 16, 4);
    QLabel* titleLabel = text(title, textStyleW700(fc(FieldColors::sectionTitle), 13), "sectionTitle");
    headerRow->addWidget(titleLabel, 1);
    auto* arrow = new FieldIconView(FieldGlyph::ArrowDown, fc(FieldColors::sectionArrow), 20);
    arrow->setObjectName(QStringLiteral("sectionArrow"));
    headerRow->addWidget(arrow);
    layout->addWidget(header);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sectionContent"));
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 10, 0, 6);
    contentColumn->addWidget(buildRedesignCard(children));
    layout->addWidget(content);

    // The effect is looked up on each step instead of being captured, because it is deleted at the
    // end of a fade and replaced when a new one starts. Removing it at t = 1 returns the content
    // to normal painting.
    auto* fade = new ClockAnimation(300, [content](qreal t) {
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(content->graphicsEffect()))
            effect->setOpacity(t);
        if (t >= 1.0)
            content->setGraphicsEffect(nullptr);
    }, column);

    auto* section = new ExpandableSectionMeta(isExpanded, column, isError);
    // The state last applied to the content, empty until the reaction has run once. It is shared
    // because the reaction has to remember it from run to run.
    auto shown = std::make_shared<std::optional<bool>>();
    bx::obx(section, [isExpanded, isError, titleLabel, arrow, content, fade, shown] {
        const bool expanded = isExpanded.value();
        const bool error = isError.value(false);
        const QColor titleColor = error ? fc(FieldColors::choiceError) : fc(FieldColors::sectionTitle);
        // Title and arrow are restyled before the early return below, since a run may come from a
        // change of the error alone.
        textStyleW700(titleColor, 13).applyTo(titleLabel);
        arrow->setColor(error ? fc(FieldColors::choiceError) : fc(FieldColors::sectionArrow));
        arrow->setTurn(expanded ? 1 : 0);
        // Collapsed content stays built (its fields still answer the validation), only hidden.
        if (*shown && **shown == expanded)
            return;
        // A section that starts open appears at once; only a later opening fades. Traced for a
        // section that starts open: the first run shows it without a fade, an error change stops
        // at the return above, a tap hides it, and the next tap shows it with the fade.
        const bool first = !shown->has_value();
        *shown = expanded;
        content->setVisible(expanded);
        if (expanded && !first) {
            // Setting a new effect makes Qt delete the one before, so reopening during a fade
            // leaves no stale effect behind.
            content->setGraphicsEffect(new QGraphicsOpacityEffect(content));
            fade->start();
        }
    });
    return section;
}

QWidget* FormUIHelper::buildRedesignAddButton(std::function<void()> onTap, const QString& label)
{
    auto* line = new Tappable(std::move(onTap));
    line->setObjectName(QStringLiteral("redesignAddButton"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(6);
    row->addWidget(new FieldIconView(FieldGlyph::Plus, primary(), 14));
    // The stretch lets the text fill the rest of the line.
    row->addWidget(text(label, textStyleW500(primary(), 12.5), "addButtonText"), 1);
    return line;
}

QWidget* FormUIHelper::buildRedesignEditButton(std::function<void()> onTap, const QString& label)
{
    auto* line = new Tappable(std::move(onTap));
    line->setObjectName(QStringLiteral("redesignEditButton"));
    // The fixed height replaces the vertical margins that the add button uses.
    line->setFixedHeight(40);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(14, 0, 14, 0);
    row->setSpacing(6);
    row->addWidget(new FieldIconView(FieldGlyph::Edit, primary(), 15));
    row->addWidget(text(label, textStyleW500(primary(), 12.5), "editButtonText"), 1);
    return line;
}

// Works on indexes only; the template in the header turns items into colours and names and the
// index back into an item. `colors` decides the number of entries.
QWidget* FormUIHelper::colorPalette(const std::vector<QColor>& colors, const QStringList& names, const QString& label,
                                    std::function<void(int)> onSelect, IndexReader selected)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("colorPalette"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!label.isEmpty()) {
        auto* title = text(label, textStyleW600(fc(FieldColors::sectionTitle), 12), "paletteTitle");
        title->setContentsMargins(0, 4, 0, 4);
        column->addWidget(title);
    }
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    std::vector<ColorEntry*> entries;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // QStringList::value gives an empty name when `names` is shorter than `colors`. Each entry
        // keeps its own copy of the index, and tapping the selected colour reports it again
        // instead of clearing it as the choice pickers do.
        auto* entry = new ColorEntry(colors[i], names.value(qsizetype(i)), [onSelect, i] {
            if (onSelect)
                onSelect(int(i));
        });
        // Replaces the common name set by the constructor with one that carries the index, such as
        // colorEntry_0.
        entry->setObjectName(QStringLiteral("colorEntry_%1").arg(i));
        row->addWidget(entry);
        entries.push_back(entry);
    }
    row->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(strip);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns the background fill on for its widget, so this has to come
    // after that call to let the form's background show through.
    strip->setAutoFillBackground(false);
    // The strip's size hint is only meaningful once all entries are in its row, so the height is
    // taken after the loop.
    scroll->setFixedHeight(strip->sizeHint().height() + 4);
    const int vertical = label.isEmpty() ? 10 : 2;
    scroll->setContentsMargins(0, vertical, 0, vertical);
    column->addSpacing(vertical);
    column->addWidget(scroll);
    // With a label the column adds 2 px above the strip and 2 + 8 = 10 px below; without one it
    // adds 10 px on both sides.
    column->addSpacing(vertical + (label.isEmpty() ? 0 : 8));
    bx::obx(holder, [entries, selected] {
        // Without a reader, or when it returns -1, no entry matches and the palette shows nothing
        // selected.
        const int current = selected ? selected() : -1;
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i]->setSelected(int(i) == current);
    });
    return holder;
}

// With the key "PENDING" the label "Pending" is found by the first lookup. With the key "Pending"
// it is found only if `secondLookup` is set, so keys for segments have to be upper case.
QColor FormUIHelper::choiceColor(const QString& label, const QHash<QString, QColor>& itemColors, bool secondLookup)
{
    if (const auto upper = itemColors.constFind(label.toUpper()); upper != itemColors.constEnd())
        return *upper;
    if (secondLookup) {
        if (const auto same = itemColors.constFind(label); same != itemColors.constEnd())
            return *same;
    }
    return primary();
}

// Builds both pickers from one body. Pills keep their natural width in a strip that scrolls
// sideways, while segments share the full width and have an error line below. After the build only
// the reaction at the end changes their look.
QWidget* FormUIHelper::choices(ChoiceKind kind, const QStringList& labels, const QString& label, std::function<void(int)> onSelect,
                               IndexReader selected, const QString& errorText, const QString& hint, std::function<bool()> isError,
                               const QHash<QString, QColor>& itemColors)
{
    const bool pill = kind == ChoiceKind::Pills;
    auto* holder = new QWidget;
    holder->setObjectName(pill ? QStringLiteral("selectionField") : QStringLiteral("selectionPalette"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel* title = nullptr;
    QLabel* hintLabel = nullptr;
    addChoiceHeader(column, label, hint, kind, &title, &hintLabel);
    const bool hasHeader = title != nullptr;
    // The space above and below the strip; it is smaller under a header, which brings 4 px margins
    // of its own.
    const int vertical = pill ? (hasHeader ? 2 : 10) : (hasHeader ? 4 : 12);

    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(pill ? 8 : 6);
    std::vector<ChoiceChip*> chips;
    // The index drawn last, -1 for none. The reaction writes it and the tap callbacks read it, so
    // a tap is judged against what the user sees: with 1 current, tapping 1 reports -1 and tapping
    // 0 reports 0.
    auto current = std::make_shared<int>(-1);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        auto* chip = new ChoiceChip(kind, labels[i], choiceColor(labels[i], itemColors, pill), [onSelect, current, i] {
            // The chosen item tapped again clears the choice.
            if (onSelect)
                onSelect(*current == int(i) ? -1 : int(i));
        });
        chip->setObjectName(QStringLiteral("choice_%1").arg(i));
        row->addWidget(chip, pill ? 0 : 1);
        chips.push_back(chip);
    }
    column->addSpacing(vertical);
    if (pill) {
        row->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(strip);
        scroll->viewport()->setAutoFillBackground(false);
        strip->setAutoFillBackground(false);
        // Measured after the chips are in the row, since the height comes from their size hints.
        scroll->setFixedHeight(strip->sizeHint().height() + 2);
        column->addWidget(scroll);
        column->addSpacing(vertical + (hasHeader ? 4 : 0));
    } else {
        column->addWidget(strip);
        column->addSpacing(vertical);
    }
    QLabel* error = nullptr;
    // Pills have no error line, so `error` stays null for them and the reaction tests for that.
    if (!pill) {
        error = text(errorText, textStyleW400(fc(FieldColors::choiceError), 11), "choiceErrorText");
        error->setContentsMargins(0, 0, 0, 12);
        // Hidden explicitly, so that showing the form does not show it as well; the reaction
        // reveals it when the check fails.
        error->hide();
        column->addWidget(error);
    }
    bx::obx(holder, [chips, selected, isError, current, title, hintLabel, error, errorText, pill] {
        *current = selected ? selected() : -1;
        // A missing `isError` means the field never fails.
        const bool failing = isError && isError();
        for (std::size_t i = 0; i < chips.size(); ++i)
            chips[i]->setState(int(i) == *current, failing);
        if (title) {
            // The two kinds mark a failure in different places: pills turn the title red, segments
            // keep the title and turn the hint red at 70 % opacity.
            const QColor titleColor = failing && pill ? fc(FieldColors::choiceError) : fc(FieldColors::sectionTitle);
            (pill ? textStyleW600(titleColor, 12) : textStyleW700(titleColor, 11)).applyTo(title);
        }
        if (hintLabel) {
            const QColor hintColor = failing && !pill ? withOpacity(fc(FieldColors::choiceError), 0.7) : fc(FieldColors::choiceHint);
            textStyleW400(hintColor, 10).applyTo(hintLabel);
        }
        if (error)
            error->setVisible(failing && !errorText.isEmpty());
    });
    return holder;
}

// Trimming and lower-casing come first, so " CR " becomes "cr" and counts as credit. An empty
// string does not, which makes Debit the side shown for an unset value.
bool FormUIHelper::isCreditSide(const QString& current)
{
    const QString side = current.trimmed().toLower();
    return side == QLatin1String("cr") || side == QLatin1String("credit");
}

// Reports "Dr" or "Cr" on every tap, also on the side already current. Showing Debit for an unset
// value does not call `onChanged`, so the caller's value stays unset until the user taps.
QWidget* FormUIHelper::buildDebitCreditSelection(std::function<void(const QString&)> onChanged, std::function<QString()> current)
{
    auto* track = new SwitchTrack;
    track->setObjectName(QStringLiteral("debitCreditSelection"));
    track->setFixedHeight(44);
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(0);
    auto report = [onChanged](const QString& side) {
        if (onChanged)
            onChanged(side);
    };
    auto* debit = new SwitchSegment(QStringLiteral("Debit"), fc(FieldColors::debit), [report] { report(QStringLiteral("Dr")); });
    auto* credit = new SwitchSegment(QStringLiteral("Credit"), fc(FieldColors::credit), [report] { report(QStringLiteral("Cr")); });
    row->addWidget(debit, 1);
    row->addWidget(credit, 1);
    // Both segments are set from one reading of the side, so they cannot disagree; without a
    // reader the empty string selects Debit.
    bx::obx(track, [debit, credit, current] {
        const bool isCredit = isCreditSide(current ? current() : QString());
        debit->setCurrent(!isCredit);
        credit->setCurrent(isCredit);
    });
    return track;
}
