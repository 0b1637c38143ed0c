/*
 * Turns an activity's action key into display text and into an icon with a colour. Both lookups
 * follow the same path: an absent or empty action gets a fixed fallback, otherwise the key is
 * normalised and looked up in a table built on first use. The tables pass their own keys through
 * the same normaliser, so stored and incoming keys are comparable. A key with no row still gets a
 * result: text derived from the key itself, or a general icon.
 */
#include "app/utils/helper/activity_action_helper.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <utility>
#include <vector>

namespace {

// The layout is 0xAARRGGBB with full alpha; QColor::fromRgba reads that alpha byte too, so a new
// colour needs its leading FF to be opaque.
constexpr QRgb kGreen = 0xFF4CAF50, kOrange = 0xFFFF9800, kBlue = 0xFF2196F3, kRed = 0xFFF44336, kPrimary = 0xFF3E3C98, kGrey = 0xFF757575;

const QHash<QString, QString>& labels()
{
    static const QHash<QString, QString> table = [] {
        const std::vector<std::pair<const char*, const char*>> rows{
            {"created", "Created"},
            {"updated", "Updated"},
            {"payment_added", "Payment Added"},
            {"payment_updated", "Payment Updated"},
            {"payment_deleted", "Payment Deleted"},
            {"payment_discount", "Payment Discount"},
            {"status_changed", "Status Changed"},
            {"reminder_updated", "Reminder Updated"},
            {"image_deleted", "Image Deleted"},
            {"employee_assigned", "Employee Assigned"},
            {"work_check", "Work Check"},
            {"remark_add_update", "Remark Added/Updated"},
            {"remark_delete", "Remark Deleted"},
            {"service_part_employee_change", "Service/Part/Employee Changed"},
            {"remark_created", "Remark Created"},
            {"remark_updated", "Remark Updated"},
            {"Call Back", "Call Back"},
            {"Price Issue", "Price Issue"},
            {"Registration Done", "Registration Done"},
            {"Live App Demo", "Live App Demo"},
        };
        QHash<QString, QString> out;
        // Normalising here lets rows keep the server's spelling: "Call Back" is stored under
        // "call_back". Two rows whose keys normalise alike would collapse into one, the later row
        // winning.
        for (const auto& [key, label] : rows)
            out.insert(ActivityActionHelper::normalizeAction(QString::fromLatin1(key)), QString::fromLatin1(label));
        return out;
    }();
    return table;
}

const QHash<QString, ActivityActionHelper::IconAndColor>& icons()
{
    static const QHash<QString, ActivityActionHelper::IconAndColor> table = [] {
        const std::vector<std::pair<QStringList, ActivityActionHelper::IconAndColor>> rows{
            {{"payment_added", "payment_updated"}, {"payment", QColor::fromRgba(kGreen)}},
            {{"payment_deleted", "payment_discount"}, {"payment", QColor::fromRgba(kOrange)}},
            {{"status_changed"}, {"swap_horiz", QColor::fromRgba(kBlue)}},
            {{"reminder_updated"}, {"notifications_active", QColor::fromRgba(kOrange)}},
            {{"employee_assigned"}, {"person_add", QColor::fromRgba(kGreen)}},
            {{"work_check"}, {"check_circle_outline", QColor::fromRgba(kGreen)}},
            {{"remark_add_update", "remark_created", "remark_updated"}, {"comment", QColor::fromRgba(kBlue)}},
            {{"remark_delete"}, {"comment", QColor::fromRgba(kRed)}},
            {{"service_part_employee_change"}, {"swap_horizontal_circle", QColor::fromRgba(kBlue)}},
            {{"image_deleted"}, {"delete_outline", QColor::fromRgba(kRed)}},
            {{"created"}, {"add_circle_outline", QColor::fromRgba(kGreen)}},
            {{"updated"}, {"edit_outlined", QColor::fromRgba(kBlue)}},
            {{"Registration Done", "Live App Demo"}, {"verified_user_outlined", QColor::fromRgba(kGreen)}},
            {{"Call Back"}, {"phone_callback_outlined", QColor::fromRgba(kBlue)}},
            {{"Price Issue"}, {"price_change_outlined", QColor::fromRgba(kOrange)}},
        };
        QHash<QString, ActivityActionHelper::IconAndColor> out;
        // One row may serve several keys, and each key gets its own copy of the look:
        // "payment_added" and "payment_updated" both end as the green "payment" icon.
        for (const auto& [keys, look] : rows)
            for (const QString& key : keys)
                out.insert(ActivityActionHelper::normalizeAction(key), look);
        return out;
    }();
    return table;
}

} // namespace

QString ActivityActionHelper::normalizeAction(const QString& action)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    // Trimming has to come before the replacement, or outer blanks would turn into underscores: "
    // Call Back " gives "call_back", not "_call_back_". Inner blanks are replaced one for one, so
    // two in a row give two underscores.
    QString out = action.trimmed();
    out.replace(blanks, QStringLiteral("_"));
    return out.toLower();
}

QString ActivityActionHelper::formatActionText(const std::optional<QString>& action)
{
    if (!action || action->isEmpty())
        return QStringLiteral("Activity");
    if (const auto it = labels().constFind(normalizeAction(*action)); it != labels().constEnd())
        return *it;
    // An unknown key is split in its original spelling, not its normal form, so only underscores
    // separate words: "invoice_SENT" becomes "Invoice Sent", but "Invoice SENT" is one piece and
    // becomes "Invoice sent". Empty pieces from doubled underscores are kept and show as extra
    // spaces.
    QStringList pieces = action->split(QLatin1Char('_'));
    for (QString& piece : pieces)
        if (!piece.isEmpty())
            piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    return pieces.join(QLatin1Char(' '));
}

ActivityActionHelper::IconAndColor ActivityActionHelper::getActionIconAndColor(const std::optional<QString>& action)
{
    // No action at all gives the grey info icon, which keeps it distinct from an unknown key,
    // shown further down with the bell in the primary colour.
    if (!action || action->isEmpty())
        return {QStringLiteral("info_outline"), QColor::fromRgba(kGrey)};
    if (const auto it = icons().constFind(normalizeAction(*action)); it != icons().constEnd())
        return *it;
    return {QStringLiteral("notifications_outlined"), QColor::fromRgba(kPrimary)};
}
