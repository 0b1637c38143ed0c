/*
 * Paints three small read-only widgets for list rows: a status pill, an initials circle and a
 * vertical draft strip. The chip and the avatar work out their text and colours once, in the
 * constructor, from the string they are given; painting only reads those stored results, so a
 * changed status or name needs a new widget. The chip measures itself and paints with the same
 * font helper and padding constants, which keeps the pill and its text in step.
 */
#include "app/widget/cards/jobsheet/list_card_marks.h"

#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

QColor c(QRgb argb) { return AppColors::color(argb); }

constexpr qreal kChipPadX = 10;
constexpr qreal kChipPadY = 4;

QFont chipFont() { return textStyleW600(Qt::black, 12).font(); }

} // namespace

// ---- CustomStatusChip

CustomStatusChip::CustomStatusChip(const QString& status, QWidget* parent)
    : QWidget(parent), m_text(capitalizedWords(status)), m_colors(_getStatusColors(status))
{
    setObjectName(QStringLiteral("customStatusChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString CustomStatusChip::capitalizedWords(const QString& status)
{
    // Empty pieces are kept by the split and skipped in the loop, so double blanks survive the
    // join: "in  PROGRESS" becomes "In  Progress" with both blanks.
    QStringList pieces = status.split(QLatin1Char(' '));
    for (QString& piece : pieces) {
        if (!piece.isEmpty())
            piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return pieces.join(QLatin1Char(' '));
}

StatusColors CustomStatusChip::_getStatusColors(const QString& status)
{
    const QString s = status.trimmed().toLower();
    const StatusColors green{c(AppColors::chipGreenFill), c(AppColors::chipGreenText), c(AppColors::chipGreenBorder)};
    const StatusColors blue{c(AppColors::chipBlueFill), c(AppColors::chipBlueText), c(AppColors::chipBlueBorder)};
    const StatusColors orange{c(AppColors::chipOrangeFill), c(AppColors::chipOrangeText), c(AppColors::chipOrangeBorder)};
    const StatusColors grey{c(AppColors::chipGreyFill), c(AppColors::statusChipGreyText), c(AppColors::chipGreyBorder)};
    const std::pair<const char*, const StatusColors*> table[] = {
        {"delivered", &green}, {"closed", &green},   {"received", &green}, {"process", &blue},
        {"progress", &blue},   {"pending", &orange}, {"ready", &green},
    };
    // The table order decides when a status holds several words: "Ready, payment pending" comes
    // out orange because pending stands before ready. The match is on substrings, so a new short
    // word can also catch longer words that contain it.
    for (const auto& [word, colors] : table) {
        if (s.contains(QLatin1String(word)))
            return *colors;
    }
    return grey;
}

QSize CustomStatusChip::sizeHint() const
{
    const QFontMetricsF fm(chipFont());
    // toSize rounds to the nearest pixel, so the extra 1 keeps rounding down from cutting into the
    // text: an advance of 40.4 gives 61.4 and then 61, where 60.4 would have given 60.
    return QSizeF(fm.horizontalAdvance(m_text) + 2 * kChipPadX + 1, fm.height() + 2 * kChipPadY).toSize();
}

void CustomStatusChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF hint = sizeHint();
    // The 0.5 pen is centred on the outline, so an inset of 0.25 on each side keeps the border
    // inside the widget. Extra height from a layout leaves the pill centred, and a narrower width
    // shrinks it.
    const QRectF box(0.25, (height() - hint.height()) / 2 + 0.25, qMin(qreal(width()), hint.width()) - 0.5, hint.height() - 0.5);
    const qreal radius = qMin(30.0, box.height() / 2);
    p.setPen(QPen(m_colors.border, 0.5));
    p.setBrush(m_colors.bg);
    p.drawRoundedRect(box, radius, radius);
    p.setFont(chipFont());
    p.setPen(m_colors.text);
    p.drawText(box.adjusted(kChipPadX, 0, -kChipPadX, 0), Qt::AlignCenter, m_text);
}

// ---- WebAvatarCircle

WebAvatarCircle::WebAvatarCircle(const QString& name, qreal size, QWidget* parent)
    : QWidget(parent), m_initials(_initials(name)), m_fill(_color(name)), m_size(size)
{
    setObjectName(QStringLiteral("webAvatarCircle"));
    // Needs m_size, which the initialiser list has set by now; without it the hint would be read
    // from an uninitialised value.
    setFixedSize(sizeHint());
}

QString WebAvatarCircle::_initials(const QString& name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    if (words.size() == 1)
        return words[0].left(1).toUpper();
    return (words[0].left(1) + words[1].left(1)).toUpper();
}

quint32 WebAvatarCircle::nameHash(const QString& name)
{
    quint32 h = 0;
    // Taking the remainder at each step keeps h below 2^24, so h * 31 plus one unit fits in 32
    // bits. "AB" gives 65, then 65 * 31 + 66 = 2081, and 2081 % 6 picks palette entry 5.
    for (const QChar unit : name)
        h = (h * 31 + unit.unicode()) % (1U << 24);
    return h;
}

QColor WebAvatarCircle::_color(const QString& name)
{
    // The name is hashed untrimmed while the initials are trimmed, so two spellings that differ
    // only in a trailing blank share initials but may differ in colour.
    return c(AppColors::listAvatarPalette[nameHash(name) % 6]);
}

QSize WebAvatarCircle::sizeHint() const { return QSizeF(m_size, m_size).toSize(); }

void WebAvatarCircle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawEllipse(QRectF(0, 0, m_size, m_size));
    p.setFont(textStyleW700(Qt::white, m_size * 0.38).font());
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, m_size, m_size), Qt::AlignCenter, m_initials);
}

// ---- WebVerticalDraftLabel

WebVerticalDraftLabel::WebVerticalDraftLabel(std::optional<qreal> borderRadius, QWidget* parent)
    : QWidget(parent), m_radius(borderRadius)
{
    setObjectName(QStringLiteral("webVerticalDraftLabel"));
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QSize WebVerticalDraftLabel::sizeHint() const { return {kWidth, 48}; }

void WebVerticalDraftLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath shape;
    if (m_radius && *m_radius > 0) {
        // Rounded on the outer (right) side only; the left side meets the card.
        const qreal r = *m_radius;
        shape.moveTo(box.left(), box.top());
        shape.lineTo(box.right() - r, box.top());
        // Qt counts arc angles counter-clockwise from three o'clock, so starting at 90 and
        // sweeping -90 runs clockwise from the top edge to the right edge.
        shape.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -90);
        shape.lineTo(box.right(), box.bottom() - r);
        shape.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
        shape.lineTo(box.left(), box.bottom());
        shape.closeSubpath();
    } else {
        shape.addRect(box);
    }
    p.fillPath(shape, c(AppColors::draftStripFill));
    p.fillRect(QRectF(0, 0, 1, height()), c(AppColors::draftDash));
    AppTextStyle style = getAppTextStyle(c(AppColors::draftStripText), 700, 10, false, 1.5);
    p.setFont(style.font());
    p.setPen(style.color);
    // The origin moves to the centre before the turn, so the text rectangle swaps width and height
    // around it: a strip of 30 by 48 draws in (-24, -15, 48, 30).
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(270);
    p.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, QStringLiteral("DRAFT"));
}
