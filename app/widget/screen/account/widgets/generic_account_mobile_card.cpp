/*
 * Paints a rounded white account card and fills it with child widgets in one of three forms:
 * entry, stacked or normal. New props pass through `setProps` into `rebuild`, which deletes the
 * old body, picks the form and builds a whole new widget tree instead of updating labels in place.
 * The three form builders share the top line, the text, chip and amount helpers and one menu
 * factory. `m_top` and `m_menu` point into the current body, so they are valid only until the next
 * rebuild. The frame, shadow and tap handling belong to the card itself and stay the same across
 * forms.
 */
#include "app/widget/screen/account/widgets/generic_account_mobile_card.h"

#include "app/widget/app_text_style.h"
#include "app/widget/common/material_icons.h"
#include "app/widget/screen/account/utils/account_entry_type_helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// `QColor::fromRgba` keeps the alpha byte, so each constant needs its leading FF to come out
// opaque.
constexpr QRgb kTitleInk = 0xFF1A1D23;
constexpr QRgb kChipGround = 0xFFF1F5F9;
constexpr QRgb kChipBorder = 0xFFE2E8F0;
constexpr QRgb kFootnoteInk = 0xFF64748B;
constexpr QRgb kChevron = 0xFF94A3B8;

// A missing text and an empty one count alike as absent; a text of blanks counts as present.
bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// Style sheet form of a colour, with alpha as a fraction: 0xFF1A1D23 becomes "rgba(26,29,35,1)".
QString rgba(const QColor& c) { return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF()); }

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// Draws the icon at twice its size for sharp edges on dense screens: size 12 gives a 24 by 24
// pixmap, while the ratio of 2 keeps the painter's coordinates and the label at 12.
QLabel* glyph(const QString& name, QColor color, int size, QWidget* parent)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels, so it has to be cleared before the icon is painted over
    // it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    MaterialIcons::paint(p, name, QRectF(0, 0, size, size), color);
    // The painter must let go of the pixmap before the label takes its copy.
    p.end();
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setFixedSize(size, size);
    return label;
}

// A label styled wholly by its sheet. Callers that want a heavier font insert a weight by
// replacing the text "font-size" in that sheet, so the property must stay in the template exactly
// once.
QLabel* chip(const QString& text, QColor ink, QColor ground, std::optional<QColor> border, qreal size, int radius, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: %3; border-radius: %4px; padding: 2px 6px; font-size: %5px; }")
                             .arg(rgba(ink), rgba(ground), border ? QStringLiteral("1px solid ") + rgba(*border) : QStringLiteral("none"))
                             .arg(radius)
                             .arg(size));
    return label;
}

} // namespace

GenericAccountMobileCard::GenericAccountMobileCard(QWidget* parent) : GenericAccountMobileCard(Props{}, parent) {}

GenericAccountMobileCard::GenericAccountMobileCard(Props props, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("genericAccountMobileCard"));
    // The root layout has to exist before `setProps`, because `rebuild` adds the body to it.
    m_root = new QVBoxLayout(this);
    // 12 from the sides, 5 below the previous card; 12 by 8 inside.
    m_root->setContentsMargins(12 + 12, 5 + 8, 12 + 12, 8);
    m_root->setSpacing(0);
    setProps(std::move(props));
}

// Replaces everything shown. `leading` and the tags placed in a layout become children of the body
// and die with it, so each call needs fresh widgets, not those handed over earlier. Pointers taken
// from the previous body are dead afterwards.
void GenericAccountMobileCard::setProps(Props props)
{
    m_props = std::move(props);
    rebuild();
}

// The entry flag wins when both flags are set; with neither, the form is normal.
GenericAccountMobileCard::Form GenericAccountMobileCard::form() const
{
    if (m_props.isEntryLayout)
        return Form::Entry;
    return m_props.isStacked ? Form::Stacked : Form::Normal;
}

// Decides whether a menu is built at all. Only callbacks and custom items count; an edit or view
// label alone gives no menu.
bool GenericAccountMobileCard::hasActions() const
{
    return m_props.onEdit || m_props.onDelete || m_props.onView || !m_props.menuItems.isEmpty();
}

// The type label takes precedence and brings only its own colour, grey when unset, even if a badge
// colour is given. Without a type label the badge text is used, coloured by the badge, else by the
// amount, else grey. The text may come back empty, so the caller checks for one first.
std::pair<QString, QColor> GenericAccountMobileCard::pillOf(const Props& props)
{
    if (present(props.typeLabel))
        return {*props.typeLabel, props.typeColor.value_or(QColor(Qt::gray))};
    const QColor color = props.badgeColor ? *props.badgeColor : props.amountColor ? *props.amountColor : QColor(Qt::gray);
    return {props.badgeText.value_or(QString()), color};
}

// Turns a raw amount into text, colours and a number. Only digits, dots and minus signs are kept
// for parsing: "-1,200.00" gives -1200, while "1,250.50 Dr" gives 1250.5. What still fails to
// parse, such as "-" or an empty value, counts as 0 and so never takes the negative colours.
GenericAccountMobileCard::AmountLook GenericAccountMobileCard::amountLook(const QString& label, const std::optional<QString>& value)
{
    static const QRegularExpression notNumber(QStringLiteral("[^0-9.\\-]"));
    const QString raw = value.value_or(QString());
    bool ok = false;
    double number = QString(raw).remove(notNumber).toDouble(&ok);
    if (!ok)
        number = 0;
    // The label chooses the colours first; a negative number overrides them only for balances.
    // "Closing Balance" qualifies through "closing", but "Net Balance" does not, since "balance"
    // must be the whole label.
    auto [ground, ink] = AccountEntryTypeHelper::getLedgerCellColors(label);
    const QString lower = label.toLower();
    if (number < 0 && (lower == QLatin1String("balance") || lower.contains(QLatin1String("closing")) || lower.contains(QLatin1String("opening")))) {
        ground = QColor::fromRgba(kNegativeGround);
        ink = QColor::fromRgba(kNegativeInk);
    }
    const QString trimmed = raw.trimmed();
    // Blank and "-" become an empty text, which hides the value chip. Anything else is shown as it
    // came, with its separators and suffix.
    return {trimmed.isEmpty() || trimmed == QLatin1String("-") ? QString() : raw, ground, ink, number};
}

// The label is made without a parent; the layout that takes it adopts it. Weights from 700 up and
// from 600 up have their own styles, and anything lower is drawn at 400.
QLabel* GenericAccountMobileCard::textLine(const QString& text, QColor color, qreal size, int weight, const QString& name, int lines)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    const AppTextStyle style = weight >= 700 ? textStyleW700(color, size) : weight >= 600 ? textStyleW600(color, size) : textStyleW400(color, size);
    style.applyTo(label);
    label->setWordWrap(lines > 1);
    // The height limit is measured after the style is applied. With a line spacing of 15, two
    // lines may take 15 * 2 + 2 = 32 pixels.
    if (lines > 1)
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 2);
    // An ignored width keeps a long text from widening the card; the text gets whatever the
    // layout's stretch leaves it. Callers that need the natural width set the policy back to
    // Preferred.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// Null without actions, and callers rely on that to leave the menu out or put something else in
// its place.
GenericActionMenu* GenericAccountMobileCard::buildMenu()
{
    if (!hasActions())
        return nullptr;
    return new GenericActionMenu({.onEdit = m_props.onEdit,
                                  .editLabel = m_props.editLabel,
                                  .onDelete = m_props.onDelete,
                                  .onView = m_props.onView,
                                  .viewLabel = m_props.viewLabel,
                                  .customItems = m_props.menuItems,
                                  .iconSize = 18});
}

// The old body goes at once, taking its menu and labels along, before the new one is built.
void GenericAccountMobileCard::rebuild()
{
    if (m_body) {
        m_root->removeWidget(m_body);
        delete m_body;
    }
    // Both pointed into the deleted body. The builders do not set them on every path, so they must
    // be cleared here.
    m_top = nullptr;
    m_menu = nullptr;
    switch (form()) {
    case Form::Entry: m_body = _buildEntryLayout(); break;
    case Form::Stacked: m_body = _buildStackedLayout(); break;
    case Form::Normal: m_body = _buildNormalLayout(); break;
    }
    m_body->setParent(this);
    m_root->addWidget(m_body);
}

// The line with date, number, pill and, if asked for, the menu. Returns null when it would be
// empty, so the caller can drop the spacing below it too. Actions alone justify the line only when
// `withMenu` is set.
QWidget* GenericAccountMobileCard::_buildTopSection(bool withMenu)
{
    const bool any = present(m_props.dateText) || present(m_props.numberText) || present(m_props.typeLabel) || present(m_props.badgeText);
    if (!any && !(withMenu && hasActions()))
        return nullptr;
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("cardTopSection"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QColor grey = QColor::fromRgba(kSubtleText);
    if (present(m_props.dateText)) {
        row->addWidget(glyph(QStringLiteral("calendar_today"), grey, 12, top));
        // Beside the stretch an ignored width would leave the date no room at all.
        auto* date = textLine(*m_props.dateText, grey, 11, 400, QStringLiteral("cardDate"));
        date->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(date);
    }
    // The stretch pushes number, pill and menu to the right edge, even when there is no date.
    row->addStretch(1);
    if (present(m_props.numberText)) {
        row->addWidget(glyph(QStringLiteral("description"), grey, 12, top));
        auto* number = textLine(*m_props.numberText, grey, 11, 400, QStringLiteral("cardNumber"));
        number->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(number);
    }
    if (present(m_props.typeLabel) || present(m_props.badgeText)) {
        if (present(m_props.numberText))
            row->addSpacing(8);
        const auto [text, color] = pillOf(m_props);
        row->addWidget(chip(text, color, withAlpha(color, 0.10), withAlpha(color, 0.30), 10, 12, QStringLiteral("cardPill"), top));
    }
    // `m_menu` is touched only when the menu belongs on this line; otherwise the form builder sets
    // it later.
    if (withMenu && (m_menu = buildMenu()))
        row->addWidget(m_menu);
    return top;
}

// A small label over its value chip. An expanded column ignores its natural width so that
// neighbours share the space evenly; otherwise it stays as wide as its content, as the scrolling
// strip needs.
QWidget* GenericAccountMobileCard::_buildAmountColumn(const QString& label, const std::optional<QString>& value, bool isExpanded)
{
    const AmountLook look = amountLook(label, value);
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("cardPair"));
    column->setProperty("pairLabel", label);
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(textLine(label, QColor::fromRgba(kSubtleText), 11, 400, QStringLiteral("cardPairLabel")));
    // The chip is given its parent right away: `setVisible(true)` on a parentless widget would
    // open it as a window of its own.
    auto* shown = chip(look.text, look.ink, look.ground, std::nullopt, 12, 6, QStringLiteral("cardPairValue"), column);
    shown->setStyleSheet(shown->styleSheet().replace(QStringLiteral("font-size"), QStringLiteral("font-weight: 600; font-size")));
    shown->setVisible(!look.text.isEmpty());
    // The colours otherwise exist only as style sheet text; the properties keep them readable from
    // the widget.
    shown->setProperty("ground", look.ground);
    shown->setProperty("ink", look.ink);
    box->addWidget(shown, 0, Qt::AlignLeft);
    column->setSizePolicy(isExpanded ? QSizePolicy::Ignored : QSizePolicy::Preferred, QSizePolicy::Preferred);
    return column;
}

// Title row on top, then texts and amounts side by side at 3 to 5. On a card 360 wide, 312 remain
// inside the margins and 304 after the gap of 8, so the texts get about 114 and the amounts about
// 190.
QWidget* GenericAccountMobileCard::_buildNormalLayout()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cardNormal"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The menu sits beside the title here, never on the top line alone.
    if ((m_top = _buildTopSection(false))) {
        column->addWidget(m_top);
        column->addSpacing(8);
    }
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    if (m_props.leading) {
        titleRow->addWidget(m_props.leading);
        titleRow->addSpacing(12);
    }
    titleRow->addWidget(textLine(m_props.title, QColor::fromRgba(kTitleInk), 13, 700, QStringLiteral("cardTitle")), 1);
    // This badge is coloured by the badge colour or grey; unlike the pill, it does not fall back
    // to the amount's colour.
    if (present(m_props.badgeText)) {
        const QColor color = m_props.badgeColor.value_or(QColor(Qt::gray));
        titleRow->addSpacing(8);
        auto* badge = chip(*m_props.badgeText, color, withAlpha(color, 0.10), std::nullopt, 10, 4, QStringLiteral("cardBadge"), body);
        badge->setStyleSheet(badge->styleSheet().replace(QStringLiteral("font-size"), QStringLiteral("font-weight: 700; font-size")));
        titleRow->addWidget(badge);
    }
    if ((m_menu = buildMenu()))
        titleRow->addWidget(m_menu);
    column->addLayout(titleRow);
    column->addSpacing(6);
    auto* detail = new QHBoxLayout;
    detail->setSpacing(8);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    // This form keeps both lines under the title: an absent text is replaced by a paler "Not
    // Available" on one line, where the other forms leave it out.
    const auto orMissing = [this](const std::optional<QString>& text, const QString& name, int lines) {
        return present(text) ? textLine(*text, QColor::fromRgba(kSubtleText), 12, 400, name, lines)
                             : textLine(QStringLiteral("Not Available"), QColor::fromRgba(kMissingText), 12, 400, name, 1);
    };
    left->addWidget(orMissing(m_props.subtitle, QStringLiteral("cardSubtitle"), 1));
    left->addWidget(orMissing(m_props.description, QStringLiteral("cardDescription"), 2));
    detail->addLayout(left, 3);
    auto* pairs = new QHBoxLayout;
    pairs->setSpacing(2);
    // A pair without a label takes no space, so the rest grow wider. A label without a value still
    // gets its column, with the chip hidden.
    for (int i = 0; i < 4; ++i)
        if (m_props.pairs[i].label)
            pairs->addWidget(_buildAmountColumn(*m_props.pairs[i].label, m_props.pairs[i].value, true), 1);
    detail->addLayout(pairs, 5);
    column->addLayout(detail);
    return body;
}

// Title block, a rule, then a strip of amounts that scrolls sideways. The description becomes a
// chip beside the title here, and absent texts are skipped.
QWidget* GenericAccountMobileCard::_buildStackedLayout()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cardStacked"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if ((m_top = _buildTopSection(false))) {
        column->addWidget(m_top);
        column->addSpacing(8);
    }
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    if (m_props.leading) {
        titleRow->addWidget(m_props.leading, 0, Qt::AlignBottom);
        titleRow->addSpacing(12);
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* firstLine = new QHBoxLayout;
    firstLine->setSpacing(8);
    firstLine->addWidget(textLine(m_props.title, QColor::fromRgba(kTitleInk), 13, 700, QStringLiteral("cardTitle")), 1);
    if (present(m_props.description))
        firstLine->addWidget(chip(*m_props.description, QColor::fromRgba(kSubtleText), QColor::fromRgba(kChipGround), std::nullopt, 11, 4,
                                  QStringLiteral("cardDescriptionChip"), body));
    titles->addLayout(firstLine);
    if (present(m_props.subtitle))
        titles->addWidget(textLine(*m_props.subtitle, QColor::fromRgba(kSubtleText), 12, 400, QStringLiteral("cardSubtitle")));
    titleRow->addLayout(titles, 1);
    // The chevron stands in for the menu when there are no actions, so the right end of the row is
    // never bare.
    if ((m_menu = buildMenu()))
        titleRow->addWidget(m_menu, 0, Qt::AlignBottom);
    else
        titleRow->addWidget(glyph(QStringLiteral("chevron_right"), QColor::fromRgba(kChevron), 20, body), 0, Qt::AlignBottom);
    column->addLayout(titleRow);
    column->addSpacing(12);
    auto* rule = new QWidget(body);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
    column->addWidget(rule);
    column->addSpacing(12);
    bool anyLabel = false;
    for (const Pair& p : m_props.pairs)
        anyLabel = anyLabel || p.label.has_value();
    // Without a labelled pair the whole strip is dropped, and the footnote with it.
    if (anyLabel) {
        auto* strip = new QWidget;
        auto* pairs = new QHBoxLayout(strip);
        pairs->setContentsMargins(0, 0, 0, 0);
        pairs->setSpacing(32);
        for (const Pair& p : m_props.pairs)
            if (p.label)
                pairs->addWidget(_buildAmountColumn(*p.label, p.value, false));
        if (present(m_props.footnote))
            pairs->addWidget(chip(*m_props.footnote, QColor::fromRgba(kFootnoteInk), QColor::fromRgba(kChipGround), QColor::fromRgba(kChipBorder), 10, 4,
                                  QStringLiteral("cardFootnote"), strip));
        // The strip is stretched to at least the viewport's width; this takes up the surplus so
        // that few pairs stay at the left.
        pairs->addStretch(1);
        auto* scroll = new QScrollArea(body);
        scroll->setObjectName(QStringLiteral("cardPairsScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(strip);
        // A scroll area does not shrink to its content's height by itself. The hint is read once
        // the strip is filled, or it would miss the chips.
        scroll->setFixedHeight(strip->sizeHint().height());
        column->addWidget(scroll);
    }
    return body;
}

// The only form with the menu on the top line, the amount at the right and the two tags. It shows
// no amount pairs.
QWidget* GenericAccountMobileCard::_buildEntryLayout()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("cardEntry"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if ((m_top = _buildTopSection(true))) {
        column->addWidget(m_top);
        // A top line holding nothing but a badge gets neither the rule nor its spacing.
        if (present(m_props.dateText) || present(m_props.numberText) || present(m_props.typeLabel) || hasActions()) {
            column->addSpacing(3);
            auto* rule = new QWidget(body);
            rule->setFixedHeight(1);
            rule->setStyleSheet(QStringLiteral("background: #E5E7EB;"));
            column->addWidget(rule);
            column->addSpacing(5);
        }
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    if (m_props.leading) {
        row->addWidget(m_props.leading);
        row->addSpacing(10);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    titleLine->addWidget(textLine(m_props.title, QColor::fromRgba(kTitleInk), 13, 700, QStringLiteral("cardTitle")), 1);
    if (m_props.titleTag)
        titleLine->addWidget(m_props.titleTag);
    texts->addLayout(titleLine);
    if (present(m_props.subtitle)) {
        auto* subLine = new QHBoxLayout;
        subLine->setSpacing(6);
        subLine->addWidget(textLine(*m_props.subtitle, QColor::fromRgba(kSubtleText), 12, 400, QStringLiteral("cardSubtitle")), 1);
        if (m_props.subtitleTag)
            subLine->addWidget(m_props.subtitleTag);
        texts->addLayout(subLine);
    } else if (m_props.subtitleTag) {
        // The tag has no line to sit on without a subtitle. The body still adopts it, hidden, so
        // that it is deleted with the rest.
        m_props.subtitleTag->hide();
        m_props.subtitleTag->setParent(body);
    }
    if (present(m_props.description))
        texts->addWidget(textLine(*m_props.description, QColor::fromRgba(kSubtleText), 12, 400, QStringLiteral("cardDescription"), 2));
    row->addLayout(texts, 1);
    row->addSpacing(8);
    if (present(m_props.amountText)) {
        auto* amount = textLine(*m_props.amountText, m_props.amountColor.value_or(QColor::fromRgba(kTitleInk)), 14, 700, QStringLiteral("cardAmount"));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Keeps the amount at its natural width; the title and other texts, which carry the
        // stretch, give way instead.
        amount->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(amount);
    }
    column->addLayout(row);
    return body;
}

void GenericAccountMobileCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixels centre the 1 pixel outline on whole pixels, which keeps it crisp under
    // antialiasing. The insets match the outer part of the root margins: 12 at the sides, 5 on
    // top.
    const QRectF frame = QRectF(rect()).adjusted(12.5, 5.5, -12.5, -0.5);
    // A soft shadow: black at 3.5 %, 2 down.
    for (int i = 4; i >= 1; --i) {
        QPainterPath shade;
        shade.addRoundedRect(frame.adjusted(-i, -i + 2, i, i + 2), 8 + i, 8 + i);
        p.fillPath(shade, QColor(0, 0, 0, int(255 * 0.035 / 4)));
    }
    QPainterPath path;
    path.addRoundedRect(frame, 8, 8);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor::fromRgba(kRule), 1));
    p.drawPath(path);
}

// A left release anywhere in the widget counts as a tap, the margin around the painted frame
// included. Other releases, or a card without `onTap`, go to the base class.
void GenericAccountMobileCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_props.onTap) {
        // The callback may call `setProps` and so replace `m_props.onTap` while it runs; the copy
        // keeps it alive. Nothing of the card is touched after the call.
        const auto tap = m_props.onTap;
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
