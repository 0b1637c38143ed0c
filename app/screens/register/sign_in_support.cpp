/*
 * Turns replies and stored values into plain results for the sign-in and splash code. The stored
 * reads share Constants::prefs and ask for the kind of a value before choosing the typed getter,
 * so a value saved under another type can still be used. Missing preferences, absent keys and
 * standard exceptions all end in the fallback or an empty string, so callers need no error
 * handling of their own.
 */
#include "app/screens/register/sign_in_support.h"
#include "app/utils/helper/failure_text.h"

#include "app/api/api_helper.h"
#include "app/core/constants.h"
#include "app/widget/common/custom_app_bar.h"
#include "platform/store/key_value_store.h"


namespace SignIn {

QString serverError(int httpStatus) { return QStringLiteral("Server error: ") + QString::number(httpStatus); }

// Trimming comes first, so a message of blanks alone also gives way to the fallback.
QString messageOr(const std::optional<QString>& message, const QString& fallback)
{
    const QString text = message.value_or(QString()).trimmed();
    return text.isEmpty() ? fallback : text;
}

// Converts by stored kind: a flag becomes 1 or 0, and a kind not listed here gives the fallback.
qint64 storedInt(const QString& key, qint64 fallback)
{
    if (!Constants::prefs)
        return fallback;
    bx::KeyValueStore& store = *Constants::prefs;
    try {
        const std::optional<bx::ValueKind> kind = store.kindOf(key);
        if (!kind)
            return fallback;
        switch (*kind) {
        case bx::ValueKind::Integer: return store.getInt(key).value_or(fallback);
        case bx::ValueKind::Flag: return store.getBool(key).value_or(false) ? 1 : 0;
        // The cast drops the fraction, so 2.9 reads as 2.
        case bx::ValueKind::Decimal: return qint64(store.getDouble(key).value_or(double(fallback)));
        case bx::ValueKind::Text: {
            bool ok = false;
            // The whole trimmed text must be an integer: " 42 " gives 42, while "4.5" or an empty
            // text leaves ok false and gives the fallback.
            const qint64 n = store.getString(key).value_or(QString()).trimmed().toLongLong(&ok);
            return ok ? n : fallback;
        }
        default: return fallback;
        }
    } catch (const std::exception&) {
        return fallback;
    }
}

QString storedText(const QString& key)
{
    if (!Constants::prefs)
        return {};
    try {
        bx::KeyValueStore& store = *Constants::prefs;
        if (store.kindOf(key) == bx::ValueKind::Text)
            return store.getString(key).value_or(QString());
        // An integer is returned as its digits, 42 as "42"; flags and decimals fall through to the
        // empty result.
        if (store.kindOf(key) == bx::ValueKind::Integer)
            return QString::number(*store.getInt(key));
    } catch (const std::exception&) {
    }
    return {};
}

// Stricter than storedInt: just a real flag counts, so a stored integer 1 or text "true" gives the
// fallback.
bool storedBool(const QString& key, bool fallback)
{
    if (!Constants::prefs)
        return fallback;
    try {
        bx::KeyValueStore& store = *Constants::prefs;
        if (store.kindOf(key) == bx::ValueKind::Flag)
            return store.getBool(key).value_or(fallback);
    } catch (const std::exception&) {
    }
    return fallback;
}

QString homeRouteOf(const QString& role) { return CustomAppBar::roleHomeRoute(role); }

QString normalizedRole(const QString& role) { return role.trimmed().toLower(); }

} // namespace SignIn
