#include "app/widget/common/string_title_case_extension.h"

#include <QStringList>

QString StringTitleCaseExtension::toTitleCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (word.isEmpty())
            continue;
        // A first character outside the basic plane takes both of its code units.
        const qsizetype head = word.at(0).isHighSurrogate() && word.size() > 1 ? 2 : 1;
        word = word.left(head).toUpper() + word.mid(head).toLower();
    }
    return words.join(QLatin1Char(' '));
}
