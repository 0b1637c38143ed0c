#include "app/widget/screen/account/report/report_common_widgets.h"

#include "app/utils/helper/currency_helper.h"
#include "app/utils/round2.h"
#include "app/widget/app_text_style.h"
#include "app/widget/common/app_icon.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <utility>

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

namespace report_cells {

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

struct TitleAccent {
    const char* word;
    QRgb color;
    IconGlyph glyph;
};

// First match wins, in this order: "tax" would otherwise take every taxable title.
constexpr std::array<TitleAccent, 11> kAccents{{
    {"taxable", kOrange, IconGlyph::DocumentOutline},
    {"tax", kRed, IconGlyph::DocumentOutline},
    {"bill amount", kIndigo, IconGlyph::DocumentOutline},
    {"total amount", kIndigo, IconGlyph::BarChartOutlined},
    {"debit", kRed, IconGlyph::BarChartOutlined},
    {"credit", kGreen, IconGlyph::BarChartOutlined},
    {"opening", kIndigo, IconGlyph::BarChartOutlined},
    {"inward", 0xFF10B981, IconGlyph::ShoppingCartOutlined},
    {"outward", 0xFFF97316, IconGlyph::ShoppingCartOutlined},
    {"closing", 0xFF3B82F6, IconGlyph::BarChartOutlined},
    {"balance", kIndigo, IconGlyph::BarChartOutlined},
}};

std::pair<QColor, IconGlyph> accentOf(const QString& title)
{
    const QString lower = title.toLower();
    for (const TitleAccent& accent : kAccents) {
        if (lower.contains(QLatin1String(accent.word)))
            return {QColor::fromRgba(accent.color), accent.glyph};
    }
    return {QColor::fromRgba(kBlue), IconGlyph::BarChartOutlined};
}

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

QFont cellFont(bool bold)
{
    return getAppTextStyle(Qt::black, bold ? 700 : 600, 11).font();
}

} // namespace

// ---- ReportStatCard ----

ReportStatCard::ReportStatCard(QString title, bx::Bound<QString> value, int width, QWidget* parent) : QWidget(parent), m_title(std::move(title))
{
    setObjectName(QStringLiteral("reportStatCard"));
    setFixedWidth(width);
    setAttribute(Qt::WA_StyledBackground, true);
    const auto [accent, glyph] = accentOf(m_title);
    setStyleSheet(QStringLiteral("#reportStatCard { background: %1; border: 1px solid %2; border-radius: 10px; }")
                      .arg(withAlpha(accent, 0.06).name(QColor::HexArgb), withAlpha(accent, 0.2).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    // The title has the card's whole width; the icon sits beside the value.
    auto* titleLabel = new QLabel(m_title, this);
    titleLabel->setObjectName(QStringLiteral("statTitle"));
    textStyleW500(QColor::fromRgba(0xFF64748B), 12).applyTo(titleLabel);
    column->addWidget(titleLabel);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("statValue"));
    textStyleW700(QColor::fromRgba(0xFF1E293B), 16).applyTo(m_value);
    line->addWidget(m_value, 1);
    line->addWidget(new AppIconView(glyph, accent, 16, this), 0, Qt::AlignVCenter);
    column->addLayout(line);
    setVisible(false);
    if (value.isBound())
        value.follow(this, [this](const QString& v) { show(v); });
}

QString ReportStatCard::displayValue(const QString& value)
{
    if (report_cells::showsNothing(value))
        return {};
    QString kept;
    for (const QChar c : value) {
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            kept += c;
    }
    bool ok = false;
    const double number = kept.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return CurrencyHelper::formatAmountWithCurrency(value);
    return CurrencyHelper::formatAmountWithCurrency(QString::number(bx::roundWhole(number), 'f', 0));
}

QColor ReportStatCard::accentFor(const QString& title)
{
    return accentOf(title).first;
}

QString ReportStatCard::valueText() const
{
    return m_value->text();
}

void ReportStatCard::show(const QString& value)
{
    const QString text = displayValue(value);
    m_value->setText(text);
    setVisible(!text.isEmpty());
}

// ---- StockBadge ----

StockBadge::StockBadge(QString text, std::optional<QColor> color, bool bold, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_color(color && color->isValid() ? *color : colorFor(m_text)), m_bold(bold)
{
    setObjectName(QStringLiteral("stockBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(m_text);
    setVisible(!report_cells::showsNothing(m_text));
}

QColor StockBadge::colorFor(const QString& text)
{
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
    // Measured on this widget, as the painter will draw it.
    const QFontMetrics metrics(cellFont(m_bold), this);
    return {metrics.horizontalAdvance(m_text) + 18, metrics.height() + 8};
}

void StockBadge::paintEvent(QPaintEvent*)
{
    if (report_cells::showsNothing(m_text))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    const QRectF pill(0.5, (height() - hint.height()) / 2.0 + 0.5, qMin(width(), hint.width()) - 1.0, hint.height() - 1.0);
    painter.setPen(QPen(withAlpha(m_color, 0.10), 1));
    painter.setBrush(withAlpha(m_color, 0.08));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(m_color);
    painter.setFont(cellFont(m_bold));
    const QFontMetrics metrics(painter.font());
    painter.drawText(pill.adjusted(8, 0, -8, 0), Qt::AlignCenter, metrics.elidedText(m_text, Qt::ElideRight, int(pill.width()) - 16));
}

// ---- StockDataTableCell ----

StockDataTableCell::StockDataTableCell(QString text, QColor color, bool bold, bool boxed, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_color(std::move(color)), m_bold(bold), m_boxed(boxed)
{
    setObjectName(QStringLiteral("stockDataTableCell"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setToolTip(m_text);
    setVisible(!report_cells::showsNothing(m_text));
}

QSize StockDataTableCell::sizeHint() const
{
    const QFontMetrics metrics(cellFont(m_bold), this);
    const int pad = m_boxed ? 8 : 0;
    return {metrics.horizontalAdvance(m_text) + 2 * pad, metrics.height() + (m_boxed ? 8 : 2)};
}

void StockDataTableCell::paintEvent(QPaintEvent*)
{
    if (report_cells::showsNothing(m_text))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(cellFont(m_bold));
    const QFontMetrics metrics(painter.font());
    QRectF area = rect();
    if (m_boxed) {
        const QSize hint = sizeHint();
        area = QRectF(0.5, (height() - hint.height()) / 2.0 + 0.5, qMin(width(), hint.width()) - 1.0, hint.height() - 1.0);
        painter.setPen(QPen(withAlpha(m_color, kBorderAlpha), 1));
        painter.setBrush(withAlpha(m_color, kFillAlpha));
        painter.drawRoundedRect(area, 4, 4);
        area.adjust(8, 0, -8, 0);
    }
    painter.setPen(m_color);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(m_text, Qt::ElideRight, int(area.width())));
}
