/*
 * Lays out one timeline entry as a row of labels and paints its dot and connecting line by hand in
 * the left margin. The constructor turns the values into text once, through the two static text
 * helpers, and the paint code uses just the first and last flags and the widget's height.
 */
#include "app/widget/cards/activity/generic_activity_card.h"

#include "app/widget/app_text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kRail = 28;
constexpr QRgb kBrand = 0xFF3E3C98;
constexpr QRgb kLine = 0xFFE2E8F0;

QString capitalised(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Lowers the rest of each word too, so "JOB_CARD created", once its underscore is a blank,
    // becomes "Job Card Created". Runs of blanks collapse to one.
    for (QString& w : words)
        w = w.left(1).toUpper() + w.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

} // namespace

GenericActivityCardView::GenericActivityCardView(ActivityCardValues values, bool isFirst, bool isLast, bool showDetails, QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_isFirst(isFirst), m_isLast(isLast)
{
    setObjectName(QStringLiteral("activityEntry"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16 + kRail, 8, 16, 8);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Reads m_values because the `values` parameter has already been moved from.
    auto* action = new QLabel(actionTitle(m_values.action), this);
    action->setObjectName(QStringLiteral("activityAction"));
    textStyleW600(QColor(0x0F, 0x17, 0x2A), 13).applyTo(action);
    texts->addWidget(action);
    if (showDetails && m_values.description && !m_values.description->trimmed().isEmpty()) {
        auto* description = new QLabel(m_values.description->trimmed(), this);
        description->setObjectName(QStringLiteral("activityDescription"));
        description->setWordWrap(true);
        textStyleW400(QColor(0x47, 0x55, 0x69), 12).applyTo(description);
        texts->addWidget(description);
    }
    row->addLayout(texts, 4);
    auto* time = new QLabel(m_values.createdDate.value_or(QString()), this);
    time->setObjectName(QStringLiteral("activityTime"));
    textStyleW400(QColor(0x64, 0x74, 0x8B), 12).applyTo(time);
    // Inserted at index 0, so the time stands left of the texts although it is created after them.
    // The stretches are 2, 4 and 2.
    row->insertWidget(0, time, 2);
    auto* by = new QLabel(byText(m_values), this);
    by->setObjectName(QStringLiteral("activityBy"));
    textStyleW500(QColor(0x33, 0x41, 0x55), 12).applyTo(by);
    row->addWidget(by, 2);
}

QString GenericActivityCardView::actionTitle(const std::optional<QString>& action)
{
    // Underscores at the ends become blanks after the trim; capitalised() drops them, so "___"
    // ends as "Activity".
    const QString text = capitalised(action.value_or(QString()).trimmed().replace(QLatin1Char('_'), QLatin1Char(' ')));
    return text.isEmpty() ? QStringLiteral("Activity") : text;
}

QString GenericActivityCardView::byText(const ActivityCardValues& v)
{
    if (v.userName && !v.userName->trimmed().isEmpty())
        return v.userName->trimmed();
    if (v.loginType && !v.loginType->trimmed().isEmpty())
        return capitalised(v.loginType->trimmed().replace(QLatin1Char('_'), QLatin1Char(' ')));
    return QStringLiteral("System");
}

void GenericActivityCardView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Middle of the rail: 16 + 14 = 30, while the labels start at 16 + 28 = 44.
    const qreal x = 16 + kRail / 2.0;
    const qreal dotY = 18;
    p.setPen(QPen(QColor::fromRgba(kLine), 2));
    // The line runs to the widget's edges and stops 5 short of the dot's centre, so it looks
    // unbroken only where entries are stacked without a gap.
    if (!m_isFirst)
        p.drawLine(QPointF(x, 0), QPointF(x, dotY - 5));
    if (!m_isLast)
        p.drawLine(QPointF(x, dotY + 5), QPointF(x, height()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kBrand));
    p.drawEllipse(QPointF(x, dotY), 5, 5);
}
