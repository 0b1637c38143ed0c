/*
 * Shows the chosen status as a tinted button and lets the user change it through a dialog of
 * tiles. A click runs openPicker(), which waits for the dialog and hands the chosen text to
 * pick(); that drops disabled and unchanged values and awaits the host's callback. The displayed
 * status changes through setStatus(), not in pick(), so the callback's side decides whether a pick
 * shows. The rows come from a provider that is asked again at each use, so colours and disabled
 * marks follow its current answer.
 */
#include "app/widget/screen/remark/remark_status_chip.h"

#include "app/widget/common/material_icons.h"
#include "app/widget/app_text_style.h"
#include "app/widget/dialog/app_dialog_helper.h"
#include "app/widget/dialog/dialog_card.h"
#include "platform/state/async.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QRgb kBrand = 0xFF3E3C98;

// The pixmap holds 36 real pixels a side at ratio 2, so the painter works in an 18 by 18 space and
// the icon stays sharp on dense screens.
QIcon rowIcon(const QString& name, const QColor& color)
{
    QPixmap pixmap(36, 36);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap has undefined contents, so it is cleared before the icon is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    MaterialIcons::paint(painter, name, QRectF(0, 0, 18, 18), color);
    return QIcon(pixmap);
}

} // namespace

RemarkStatusChip::RemarkStatusChip(Props props, QWidget* parent) : QPushButton(parent), m_props(std::move(props))
{
    setObjectName(QStringLiteral("remarkStatusChip"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QPushButton::clicked, this, [this] { bx::startDetached(openPicker(), QStringLiteral("status picker")); });
    restyle();
}

// Reads a QColor, text that QColor can parse, or an ARGB number whose top byte is the alpha. Other
// input gives an invalid colour, which callers must test for with isValid().
QColor RemarkStatusChip::colorOf(const QVariant& value)
{
    if (value.canConvert<QColor>() && value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.typeId() == QMetaType::QString)
        return QColor(value.toString());
    bool ok = false;
    const uint argb = value.toUInt(&ok);
    return ok ? QColor::fromRgba(argb) : QColor();
}

// The first row with a matching value decides. If its colour is unreadable the search ends without
// one, and a later duplicate is not tried.
std::optional<QColor> RemarkStatusChip::rowColor(const StatusRows& rows, const QString& status)
{
    for (const QVariantMap& row : rows) {
        if (row.value(QStringLiteral("value")).toString().toLower() == status.toLower()) {
            const QColor c = colorOf(row.value(QStringLiteral("color")));
            if (c.isValid())
                return c;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QString RemarkStatusChip::shownText() const { return m_props.status.isEmpty() ? QStringLiteral("Select Status") : m_props.status; }

void RemarkStatusChip::setStatus(const QString& status)
{
    m_props.status = status;
    restyle();
}

void RemarkStatusChip::restyle()
{
    setText(shownText() + QStringLiteral("  \u25BE"));
    const QColor color = m_props.status.isEmpty() ? QColor::fromRgba(kBrand)
                                                  : rowColor(m_props.rows ? m_props.rows() : StatusRows(), m_props.status).value_or(QColor::fromRgba(kBrand));
    QColor fill = color;
    fill.setAlphaF(0.08);
    QColor border = color;
    border.setAlphaF(0.3);
    setProperty("chipColor", color);
    // Fill and border are written as HexArgb because their alpha (0.08 and 0.3) must reach the
    // style sheet; name() alone would drop it.
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px; padding: 5px 12px;"
                                 " font-size: 13px; font-weight: 600; text-align: left; }"
                                 "QPushButton:focus { border: 2px solid %2; }")
                      .arg(fill.name(QColor::HexArgb), color.name(), border.name(QColor::HexArgb)));
}

// The value is taken by copy because the coroutine can outlive the caller's string. A value found
// in no row still goes to the callback, since just a matching disabled row blocks it.
QCoro::Task<> RemarkStatusChip::pick(QString value)
{
    const StatusRows rows = m_props.rows ? m_props.rows() : StatusRows();
    for (const QVariantMap& row : rows) {
        if (row.value(QStringLiteral("value")).toString() == value && row.value(QStringLiteral("disabled")).toBool())
            co_return;
    }
    if (value == m_props.status)
        co_return;
    if (m_props.onPicked)
        co_await m_props.onPicked(value);
}

QCoro::Task<> RemarkStatusChip::openPicker()
{
    const StatusRows rows = m_props.rows ? m_props.rows() : StatusRows();
    const QString current = m_props.status;
    // Taken before the await: the chip may be destroyed while the dialog is open, and no member
    // may be touched after that.
    auto alive = bx::guard(this);
    const QVariant chosen = co_await AppDialogHelper::showDialog(
        [rows, current] {
            auto* card = new DialogCard;
            card->setObjectName(QStringLiteral("statusPickerDialog"));
            card->setFixedWidth(420);
            auto* title = new QLabel(QStringLiteral("Select Status"), card);
            textStyleW700(QColor(0x0F, 0x17, 0x2A), 16).applyTo(title);
            card->bodyLayout()->addWidget(title);
            auto* grid = new QGridLayout;
            grid->setSpacing(8);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QString value = rows[i].value(QStringLiteral("value")).toString();
                QColor color = colorOf(rows[i].value(QStringLiteral("color")));
                if (!color.isValid())
                    color = QColor::fromRgba(kBrand);
                auto* tile = new QPushButton(rowIcon(rows[i].value(QStringLiteral("icon")).toString(), color), value, card);
                tile->setObjectName(QStringLiteral("statusTile:") + value);
                tile->setEnabled(!rows[i].value(QStringLiteral("disabled")).toBool());
                QColor fill = color;
                fill.setAlphaF(value == current ? 0.18 : 0.06);
                tile->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                                   " padding: 8px; font-size: 12px; font-weight: 600; text-align: left; }"
                                                   "QPushButton:disabled { color: #9E9E9E; background: #F5F5F5; border-color: #E0E0E0; }"
                                                   "QPushButton:focus { border: 2px solid %2; }")
                                        .arg(fill.name(QColor::HexArgb), color.name(), value == current ? color.name() : QStringLiteral("#E2E8F0")));
                QObject::connect(tile, &QPushButton::clicked, card, [card, value] { AppDialogHelper::close(card, value); });
                grid->addWidget(tile, int(i / 2), int(i % 2));
            }
            card->bodyLayout()->addLayout(grid);
            return card;
        },
        this);
    // The guard is tested first. An invalid result means the dialog closed without a tile being
    // chosen.
    if (!alive || !chosen.isValid())
        co_return;
    co_await pick(chosen.toString());
}
