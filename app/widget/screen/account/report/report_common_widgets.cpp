/*
 * Turns report values into display text and draws the small parts that show it. A stat card picks
 * its icon and accent from its title once, when built; after that each value goes through its
 * private show(), which formats it, writes it and hides the card if no text is left. The badge and
 * the table cell paint themselves. Their size hint, elided text and paint code measure with one
 * font and matching paddings, so those numbers have to change together.
 */
#include "app/widget/screen/account/report/report_common_widgets.h"

#include "app/core/country/currency_helper.h"
#include "app/core/fixed_text.h"
#include "app/web/widgets/generic_web_table.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/elided_label.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

// Blankness is tested on a trimmed copy, but the untrimmed text is formatted. Commas are removed
// last, so they go whether they came with the value or from the currency helper.
QString formatCurrencyValue(const bx::json::AnyValue& value)
{
    const QString amount = value.text();
    if (amount.trimmed().isEmpty())
        return {};
    return CurrencyHelper::formatAmountWithCurrency(amount).remove(QLatin1Char(','));
}

QString formatEmptyString(const bx::json::AnyValue& value)
{
    const QString text = value.text();
    if (text.trimmed().isEmpty())
        return {};
    return text;
}

// The table style is applied first, so the weight and colour set after it win. The label is
// created without a parent; whoever places the cell takes it over.
QWidget* reportTextCell(const QString& text, QColor color, QFont::Weight weight, Qt::Alignment align)
{
    auto* label = new ElidedLabel(text);
    styleWebTableText(label);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setToolTip(text);
    QFont font = label->font();
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // Set as a style sheet besides the palette, because a style sheet colour inherited from an
    // ancestor would win over the palette. name() writes #rrggbb, so an alpha in the colour is
    // dropped here.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

namespace report_cells {

// An exact match: blanks or " - " still count as something to show. formatEmptyString() already
// turns a text of blanks into an empty one.
bool showsNothing(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("-");
}

} // namespace report_cells

namespace {

constexpr QRgb kOrange = 0xFFFF9800;
constexpr QRgb kRed = 0xFFF44336;
constexpr QRgb kIndigo = 0xFF3F51B5;
constexpr QRgb kGreen = 0xFF4CAF50;
constexpr QRgb kBlue = 0xFF2196F3;
constexpr QRgb kGrey200 = 0xFFEEEEEE;
constexpr QRgb kGrey700 = 0xFF616161;

// First match wins. The icon and colour tables test in different orders, so "Closing Balance"
// takes the wallet of "balance" and the colour of "closing".
struct TitleIcon {
    const char* word;
    ReportIcon icon;
};
// Words are found as parts of the title, so the longer one has to come first: "Taxable Amount"
// also contains "tax" and would get the arrow if the two were swapped. "amount" stands after the
// tax words, so "Tax Amount" gets the arrow and not the wallet.
constexpr std::array<TitleIcon, 11> kIcons{{
    {"taxable", ReportIcon::Document},
    {"tax", ReportIcon::ArrowUp},
    {"bill amount", ReportIcon::Wallet},
    {"balance", ReportIcon::Wallet},
    {"amount", ReportIcon::Wallet},
    {"debit", ReportIcon::ArrowDown},
    {"credit", ReportIcon::ArrowUp},
    {"opening", ReportIcon::Inventory},
    {"inward", ReportIcon::RoundedArrowDown},
    {"outward", ReportIcon::RoundedArrowUp},
    {"closing", ReportIcon::CheckCircle},
}};

struct TitleColour {
    const char* word;
    QRgb color;
};
// There is no bare "amount" here: "Total Amount" is indigo by its own entry, while a title of just
// "Amount" matches nothing and gets the default of accentFor().
constexpr std::array<TitleColour, 11> kColours{{
    {"taxable", kOrange},
    {"tax", kRed},
    {"bill amount", kIndigo},
    {"total amount", kIndigo},
    {"debit", kRed},
    {"credit", kGreen},
    {"opening", kIndigo},
    {"inward", 0xFF10B981},
    {"outward", 0xFFF97316},
    {"closing", 0xFF3B82F6},
    {"balance", kIndigo},
}};

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The one font for measuring, eliding and painting in the badge and the table cell; a different
// font in one of these steps would make the hints too small or too large for the text. Black plays
// no part, as only the font is taken.
QFont cellFont(bool bold)
{
    return getAppTextStyle(Qt::black, bold ? 700 : 600, 11).font();
}

// Only digits, "." and "-" of a text.
QString numberChars(const QString& value)
{
    QString kept;
    for (const QChar c : value) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            kept += c;
    }
    return kept;
}

// The icon on its tinted square.
class StatIconTile : public QWidget {
public:
    StatIconTile(ReportIcon icon, QColor color, QWidget* parent) : QWidget(parent), m_icon(icon), m_color(std::move(color))
    {
        setObjectName(QStringLiteral("statIcon"));
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, 0.10));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        // The 16 pixel icon is centred by hand: 5 + 16 + 5 makes the fixed 26 of the tile.
        paintReportIcon(p, m_icon, QRectF(5, 5, 16, 16), m_color);
    }

private:
    ReportIcon m_icon;
    QColor m_color;
};

} // namespace

// ---- ReportStatCard ----

ReportStatCard::ReportStatCard(QString title, bx::Bound<QString> value, int, QWidget* parent) : QWidget(parent), m_title(std::move(title))
{
    // build() has to run first, because show() writes into the label it creates. With an unbound
    // value nothing follows, and the card stays hidden as build() left it.
    build();
    if (value.isBound())
        value.follow(this, [this](const QString& v) { show(v); });
}

ReportStatCard::ReportStatCard(QString title, const QString& value, int, QWidget* parent) : QWidget(parent), m_title(std::move(title))
{
    build();
    show(value);
}

void ReportStatCard::build()
{
    setObjectName(QStringLiteral("reportStatCard"));
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Read from m_title, which the constructors set before build() runs. The accent and the icon
    // are fixed from here on.
    const QColor accent = _effectiveColor();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 10, 8, 13); // room for a two-word caption such as "Opening Balance"
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    m_iconTile = new StatIconTile(_icon(), accent, this);
    head->addWidget(m_iconTile, 0, Qt::AlignVCenter);
    m_caption = new ElidedLabel(m_title, this);
    m_caption->setObjectName(QStringLiteral("statTitle"));
    textStyleW600(QColor::fromRgba(kGrey700), 11).applyTo(m_caption);
    head->addWidget(m_caption, 1);
    column->addLayout(head);
    m_value = new ElidedLabel(QString(), this);
    m_value->setObjectName(QStringLiteral("statValue"));
    textStyleW700(accent, 16).applyTo(m_value);
    column->addWidget(m_value);
    // Hidden until show() receives a text to write. Hiding it explicitly also keeps the card
    // hidden when its parent is shown.
    setVisible(false);
}

// For example "1,250.50" is kept as "1250.50" and written as 1251 with the currency. "15-01-2025"
// keeps all its characters but is no number, so the original text goes to the currency helper
// instead.
QString ReportStatCard::displayValue(const QString& value)
{
    if (report_cells::showsNothing(value))
        return {};
    const QString kept = numberChars(value);
    bool ok = false;
    const double number = kept.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return CurrencyHelper::formatAmountWithCurrency(value);
    return CurrencyHelper::formatAmountWithCurrency(bx::fixedText(number, 0));
}

QColor ReportStatCard::accentFor(const QString& title)
{
    const QString lower = title.toLower();
    for (const TitleColour& entry : kColours) {
        if (lower.contains(QLatin1String(entry.word)))
            return QColor::fromRgba(entry.color);
    }
    return QColor::fromRgba(kBlue);
}

ReportIcon ReportStatCard::iconFor(const QString& title)
{
    const QString lower = title.toLower();
    for (const TitleIcon& entry : kIcons) {
        if (lower.contains(QLatin1String(entry.word)))
            return entry.icon;
    }
    return ReportIcon::Wallet;
}

QString ReportStatCard::valueText() const
{
    return m_value->text();
}

QString ReportStatCard::shownTitle() const { return m_caption->shownText(); }
QString ReportStatCard::shownValue() const { return m_value->shownText(); }

// Formats again from m_raw, since the label's text may already be rounded. The flag stays set, so
// values that arrive later through the binding are written plainly too.
void ReportStatCard::showPlainNumber()
{
    m_plain = true;
    show(m_raw);
}

// Hides the card for an empty result and brings it back when a later value has text. The name
// hides QWidget::show() within this class, which is why visibility is changed with setVisible().
void ReportStatCard::show(const QString& value)
{
    m_raw = value;
    const QString text = m_plain ? (report_cells::showsNothing(value) ? QString() : value) : displayValue(value);
    m_value->setText(text);
    setVisible(!text.isEmpty());
}

// The 0.75 inset is half the 1.5 pen, so the border's stroke stays inside the widget. The 3.75 at
// the bottom leaves room for the shadow: moved down 2 and grown by at most 1, it ends 0.75 above
// the edge.
void ReportStatCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A faint shadow 2 pixels down, inside the card's own rectangle.
    const QRectF body = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -3.75);
    painter.setPen(Qt::NoPen);
    for (int ring = 2; ring >= 0; --ring) {
        // The widest ring comes first and is the faintest: alpha 2, then 4, then 6 of 255. The
        // white body drawn afterwards covers all but the rim.
        painter.setBrush(QColor(0, 0, 0, 6 - ring * 2));
        painter.drawRoundedRect(body.translated(0, 2).adjusted(-ring * 0.5, 0, ring * 0.5, ring * 0.5), 12, 12);
    }
    painter.setPen(QPen(QColor::fromRgba(kGrey200), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(body, 12, 12);
}

// ---- StockBadge ----

StockBadge::StockBadge(QString text, std::optional<QColor> color, bool bold, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_color(color && color->isValid() ? *color : colorFor(m_text)), m_bold(bold)
{
    // The initialiser list picks the colour from m_text after the text was moved into it, so
    // m_text has to stay declared before m_color. An invalid colour counts as none given.
    setObjectName(QStringLiteral("stockBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(m_text);
    setVisible(!report_cells::showsNothing(m_text));
}

QColor StockBadge::colorFor(const QString& text)
{
    // Tested before the words, so "Closing -5" is red and not indigo.
    if (text.contains(QLatin1Char('-')))
        return QColor::fromRgba(0xFFEF4444);
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("closing")))
        return QColor::fromRgba(0xFF4F46E5);
    if (lower.contains(QLatin1String("outward")))
        return QColor::fromRgba(0xFFF97316);
    if (lower.contains(QLatin1String("inward")))
        return QColor::fromRgba(0xFF10B981);
    return QColor::fromRgba(0xFF166534);
}

QSize StockBadge::sizeHint() const
{
    if (report_cells::showsNothing(m_text))
        return {0, 0};
    // Measured on this widget, as the painter will draw it, rounded up: a rounded-down width
    // cut the last figure of an amount.
    const QFontMetricsF metrics(cellFont(m_bold), this);
    // The 19 is 8 of padding on each side, 1 for the half-pixel inset at both ends and 2 spare. A
    // text 40.2 wide gives 41 + 19 = 60, and shownText() then has 60 - 17 = 43 for it.
    return {int(std::ceil(metrics.horizontalAdvance(m_text))) + 19, int(std::ceil(metrics.height())) + 8};
}

QString StockBadge::shownText() const
{
    // The same room the painter leaves inside the pill: 1 for the inset and 16 for the padding.
    const qreal room = qMin(width(), sizeHint().width()) - 1.0 - 16;
    return QFontMetricsF(cellFont(m_bold), this).elidedText(m_text, Qt::ElideRight, room);
}

void StockBadge::paintEvent(QPaintEvent*)
{
    if (report_cells::showsNothing(m_text))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    // In a cell larger than the hint the pill keeps its own size, at the left edge and centred
    // vertically.
    const QRectF pill(0.5, (height() - hint.height()) / 2.0 + 0.5, qMin(width(), hint.width()) - 1.0, hint.height() - 1.0);
    painter.setPen(QPen(withAlpha(m_color, 0.10), 0.5));
    painter.setBrush(withAlpha(m_color, 0.08));
    const qreal radius = std::min<qreal>(30, pill.height() / 2);
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(m_color);
    painter.setFont(cellFont(m_bold));
    painter.drawText(pill.adjusted(8, 0, -8, 0), Qt::AlignCenter, shownText());
}

// ---- StockDataTableCell ----

StockDataTableCell::StockDataTableCell(QString text, QColor color, bool bold, bool isBadge, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_color(std::move(color)), m_bold(bold), m_badge(isBadge)
{
    setObjectName(QStringLiteral("stockDataTableCell"));
    // Free to stretch or shrink in width with its column, while the height stays at the hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setToolTip(m_text);
    setVisible(!report_cells::showsNothing(m_text));
}

QSize StockDataTableCell::sizeHint() const
{
    if (report_cells::showsNothing(m_text))
        return {0, 0};
    const QFontMetricsF metrics(cellFont(m_bold), this);
    // Rounded up, and beyond the chip's border: its own measure never cuts the text.
    const int pad = m_badge ? 8 : 0;
    // For a chip, a text 40.2 wide gives 41 + 16 + 2 = 59; textArea() takes off 17, which leaves
    // 42. Plain text uses the full width and has 2 spare.
    return {int(std::ceil(metrics.horizontalAdvance(m_text))) + 2 * pad + 2, int(std::ceil(metrics.height())) + (m_badge ? 8 : 2)};
}

// The rectangle of the text, not of the chip. paintEvent() grows it by the same 8 on each side to
// get the chip back, so both numbers and the pad in sizeHint() must agree.
QRectF StockDataTableCell::textArea() const
{
    QRectF area = rect();
    if (m_badge) {
        const QSize hint = sizeHint();
        area = QRectF(0.5, (height() - hint.height()) / 2.0 + 0.5, qMin(width(), hint.width()) - 1.0, hint.height() - 1.0);
        area.adjust(8, 0, -8, 0);
    }
    return area;
}

QString StockDataTableCell::shownText() const
{
    return QFontMetricsF(cellFont(m_bold), this).elidedText(m_text, Qt::ElideRight, textArea().width());
}

void StockDataTableCell::paintEvent(QPaintEvent*)
{
    if (report_cells::showsNothing(m_text))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(cellFont(m_bold));
    const QRectF area = textArea();
    if (m_badge) {
        painter.setPen(QPen(withAlpha(m_color, kBorderAlpha), 0.5));
        painter.setBrush(withAlpha(m_color, kFillAlpha));
        painter.drawRoundedRect(area.adjusted(-8, 0, 8, 0), 4, 4);
    }
    painter.setPen(m_color);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shownText());
}
