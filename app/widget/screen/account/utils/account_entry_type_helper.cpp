/*
 * Picks a voucher's wording and accent colour from two strings and can paint them as a small pill.
 * A sub-type that is not empty decides the label; the type's table row gives the colour when the
 * sub-type brings none, and both when there is no sub-type. Label and colour are looked up
 * separately, and agree because both ask the sub-type first. Ledger cells go another way: their
 * colours come from words found inside a caption.
 */
#include "app/widget/screen/account/utils/account_entry_type_helper.h"

#include "app/models/json/number_parse.h"
#include "app/widget/app_colors.h"
#include "app/widget/app_text_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace {

struct Look {
    QString label;
    std::optional<QRgb> color; // none: the type's colour
};

// The sub-type decides first: a side, a kind, or an account id (a cash account).
std::optional<Look> subTypeLook(const QString& subType)
{
    if (subType.isEmpty())
        return std::nullopt;
    // Sub-types match in any letter case, while types must match their table row exactly.
    const QString lower = subType.toLower();
    if (lower == QLatin1String("payment"))
        return Look{QStringLiteral("Payment"), AppColors::entryPayment};
    if (lower == QLatin1String("receipt"))
        return Look{QStringLiteral("Receipt"), AppColors::entryReceipt};
    // A bare number such as "42" is an account id, so it reads "Cash" instead of showing the
    // digits.
    if (bx::json::parseIntegerText(subType.toStdString()))
        return Look{QStringLiteral("Cash"), AppColors::entryCash};
    if (lower == QLatin1String("debit"))
        return Look{QStringLiteral("Debit"), AppColors::entryPayment};
    if (lower == QLatin1String("credit"))
        return Look{QStringLiteral("Credit"), AppColors::entryReceipt};
    // An unknown word is still shown, tidied: "oPENING" becomes "Opening". It carries no colour,
    // so getColor goes on to the type's.
    return Look{subType.left(1).toUpper() + subType.mid(1).toLower(), std::nullopt};
}

std::pair<QString, QRgb> typeLook(const QString& type)
{
    struct Row {
        const char* type;
        const char* label;
        QRgb color;
    };
    static constexpr Row rows[] = {
        {"Sales", "Sales", AppColors::entrySales},
        {"Purchase", "Purchase", AppColors::entryPurchase},
        {"CashBank", "Cash/Bank", AppColors::entryBank},
        {"Cash", "Cash Entry", AppColors::entryCash},
        {"Bank", "Bank Entry", AppColors::entryBank},
        {"Journal", "Journal", AppColors::entryJournal},
        {"GstExpense", "GST Exp.", AppColors::entryGstExpense},
        {"Credit Note", "Credit Note", AppColors::entryReceipt},
        {"Debit Note", "Debit Note", AppColors::entryPayment},
    };
    for (const Row& row : rows)
        if (type == QLatin1String(row.type))
            return {QString::fromLatin1(row.label), row.color};
    // The empty label is what buildChip tests to leave the pill out; the colour is usable all the
    // same.
    return {QString(), AppColors::entryOther};
}

constexpr qreal kChipPadX = 8;
constexpr qreal kChipPadY = 3;
constexpr qreal kChipFontSize = 11;

// The pill: the colour at 12 % behind the label, a border of it at 25 %, the label in it.
class EntryTypeChip : public QWidget {
public:
    EntryTypeChip(QString label, QColor color, QWidget* parent) : QWidget(parent), m_label(std::move(label)), m_color(color)
    {
        setObjectName(QStringLiteral("accountEntryTypeChip"));
        setAccessibleName(m_label);
        // A copy for readers from outside; painting uses m_color, so changing the property does
        // not recolour the pill.
        setProperty("accentColor", m_color);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(textStyleW600(m_color, kChipFontSize).font());
        // Padding on both sides plus one pixel of border each side in width: a label 40 wide and
        // 14 high gives 40 + 16 + 2 = 58 by 14 + 6 = 20.
        return QSizeF(metrics.horizontalAdvance(m_label) + 2 * kChipPadX + 2, metrics.height() + 2 * kChipPadY).toSize();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A one pixel pen is centred on its path, so the half pixel inset keeps the border inside
        // the widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = m_color;
        fill.setAlphaF(0.12f);
        QColor border = m_color;
        border.setAlphaF(0.25f);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // A radius of half the height makes the ends semicircles: a widget 20 high has a box of 19
        // and a radius of 9.5.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setFont(textStyleW600(m_color, kChipFontSize).font());
        // The pen still holds the faint border colour; without this the label would be drawn at 25
        // % too.
        p.setPen(m_color);
        p.drawText(box, Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    QColor m_color;
};

} // namespace

QString AccountEntryTypeHelper::getLabel(const QString& type, const QString& subType)
{
    if (const auto look = subTypeLook(subType))
        return look->label;
    return typeLook(type).first;
}

QColor AccountEntryTypeHelper::getColor(const QString& type, const QString& subType)
{
    // Both tests are needed: there may be no sub-type, or one known only by its label.
    if (const auto look = subTypeLook(subType); look && look->color)
        return AppColors::color(*look->color);
    return AppColors::color(typeLook(type).second);
}

std::pair<QColor, QString> AccountEntryTypeHelper::getLabelAndColor(const QString& type, const QString& subType)
{
    // Colour first here, the reverse of typeLook's pair.
    return {getColor(type, subType), getLabel(type, subType)};
}

QWidget* AccountEntryTypeHelper::buildChip(QWidget* parent, const QString& type)
{
    const QString label = getLabel(type);
    if (label.isEmpty()) {
        // Callers get a widget even without a label, under the same object name, so they need no
        // null check before placing it.
        auto* box = new QWidget(parent);
        box->setObjectName(QStringLiteral("accountEntryTypeChip"));
        box->setFixedSize(0, 0);
        return box;
    }
    return new EntryTypeChip(label, getColor(type), parent);
}

std::pair<QColor, QColor> AccountEntryTypeHelper::getLedgerCellColors(const QString& text)
{
    const QString lower = text.toLower();
    const auto pair = [](QRgb fill, QRgb ink) { return std::pair{AppColors::color(fill), AppColors::color(ink)}; };
    // The first word found wins, so a caption with both "debit" and "credit" takes the debit
    // colours. "Inward" shares the credit pair and "outward" the debit pair.
    if (lower.contains(QLatin1String("debit")))
        return pair(AppColors::ledgerDebitFill, AppColors::entryPayment);
    if (lower.contains(QLatin1String("credit")) || lower.contains(QLatin1String("inward")))
        return pair(AppColors::ledgerCreditFill, AppColors::entryReceipt);
    if (lower.contains(QLatin1String("outward")))
        return pair(AppColors::ledgerDebitFill, AppColors::entryPayment);
    return pair(AppColors::ledgerOtherFill, AppColors::entryBank);
}
