/*
 * Splits a route location into a name and decoded query parameters, and looks up single values in
 * a page's settings with a fallback.
 */
#include "platform/navigation/route.h"

#include <QUrl>

namespace bx {

QVariantMap RouteSettings::argumentMap() const
{
    // The type must be exactly QVariantMap; a QVariantHash, though convertible, gives an empty
    // map.
    return arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
}

QVariant RouteSettings::argument(const QString& key, const QVariant& fallback) const
{
    if (arguments.typeId() != QMetaType::QVariantMap)
        return fallback;
    const QVariantMap map = arguments.toMap();
    const auto it = map.constFind(key);
    // A key that is present with an invalid value returns that value, not the fallback.
    return it == map.constEnd() ? fallback : it.value();
}

QString RouteSettings::parameter(const QString& key, const QString& fallback) const
{
    return parameters.value(key, fallback);
}

namespace {

QString decodeComponent(QString text)
{
    // Plus signs go first, so an encoded one survives: "a+b%2Bc" becomes "a b+c".
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

RouteLocation parseRouteLocation(const QString& location)
{
    RouteLocation result;
    const qsizetype question = location.indexOf(QLatin1Char('?'));
    if (question < 0) {
        result.name = location;
        return result;
    }
    result.name = location.left(question);
    QString query = location.mid(question + 1);
    // A fragment is not part of the parameters.
    if (const qsizetype hash = query.indexOf(QLatin1Char('#')); hash >= 0)
        query.truncate(hash);
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first '=' separates, so "q=a=b" gives q the value "a=b".
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = decodeComponent(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : decodeComponent(pair.mid(eq + 1));
        result.parameters.insert(key, value);
    }
    return result;
}

} // namespace bx
