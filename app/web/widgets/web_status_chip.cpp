/*
 * Turns a status text into a pill once, at construction: the constructor derives colours and label
 * from the status, and sizing and painting use that stored style. The matching is an ordered chain
 * in which the first rule that fits wins, so the order of the tests is part of the result.
 */
#include "app/web/widgets/web_status_chip.h"

#include "app/utils/ids/job_status.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kPadX = 10;
constexpr qreal kPadY = 4;

AppTextStyle chipText(const QColor& color) { return textStyleW600(color, 12); }

WebStatusChip::StatusStyle look(QRgb fill, QRgb text, QRgb border, QString label)
{
    return {AppColors::color(fill), AppColors::color(text), AppColors::color(border), std::move(label)};
}

bool containsAny(const QString& s, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (s.contains(QLatin1String(w)))
            return true;
    }
    return false;
}

bool equalsAny(const QString& s, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (s == QLatin1String(w))
            return true;
    }
    return false;
}

} // namespace

// m_style reads m_props.status and not the parameter, which has been moved from by then; this
// relies on m_props being declared before m_style.
WebStatusChip::WebStatusChip(Props props, QWidget* parent) : QWidget(parent), m_props(std::move(props)), m_style(_getStyle(m_props.status))
{
    setObjectName(QStringLiteral("webStatusChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(m_style.label);
}

QString WebStatusChip::_capitalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Empty pieces are kept, so repeated spaces survive the join: "in  progress" becomes "In
    // Progress".
    QStringList pieces = text.split(QLatin1Char(' '));
    for (QString& piece : pieces) {
        if (!piece.isEmpty())
            piece[0] = piece.at(0).toUpper();
    }
    return pieces.join(QLatin1Char(' '));
}

// Whole-text rules come before the looser word searches, and earlier searches beat later ones.
// "Body wash in progress" is blue through "progress", "body wash" is amber through "body", and
// "washing" is green.
WebStatusChip::StatusStyle WebStatusChip::_getStyle(const QString& status)
{
    const QString s = status.toLower().trimmed();
    const QString label = _capitalize(status);
    if (equalsAny(s, {"delivered", "closed job", "job done"}))
        return look(AppColors::chipGreenFill, AppColors::chipGreenText, AppColors::chipGreenBorder, label);
    // An exact match: a longer text such as "pending wash" goes on down the chain and ends green
    // through "wash".
    if (s == QLatin1String("pending"))
        return look(AppColors::chipOrangeFill, AppColors::chipOrangeText, AppColors::chipOrangeBorder, QStringLiteral("Pending"));
    if (containsAny(s, {"process", "progress"}))
        return look(AppColors::chipBlueFill, AppColors::chipBlueText, AppColors::chipBlueBorder, label);
    if (containsAny(s, {"body", "hold"}))
        return look(AppColors::chipAmberFill, AppColors::chipAmberText, AppColors::chipAmberBorder, label);
    // The bare "job done" has already matched above; here the words catch longer texts that
    // contain them.
    if (containsAny(s, {"wash", "ready", "job done"}))
        return look(AppColors::chipGreenFill, AppColors::chipGreenText, AppColors::chipGreenBorder, label);
    if (JobStatus::is(s, JobStatus::kCancelled))
        return look(AppColors::chipRedFill, AppColors::chipRedText, AppColors::chipRedBorder, QStringLiteral("Cancelled"));
    return look(AppColors::chipGreyFill, AppColors::chipGreyText, AppColors::chipGreyBorder, label);
}

QSize WebStatusChip::sizeHint() const
{
    const QFontMetricsF metrics(chipText(m_style.textColor).font());
    // The extra 2 pixels make room for the border at both ends.
    return QSizeF(metrics.horizontalAdvance(m_style.label) + 2 * kPadX + 2, metrics.height() + 2 * kPadY).toSize();
}

void WebStatusChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_style.borderColor, 1));
    p.setBrush(m_style.fillColor);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const AppTextStyle text = chipText(m_style.textColor);
    p.setFont(text.font());
    p.setPen(m_style.textColor);
    p.drawText(box, Qt::AlignCenter, m_style.label);
}
