/*
 * Turns the raw argument array into texts, decoding each argument strictly as UTF-8.
 */
#include "host/command_line_arguments.h"

#include <QStringDecoder>

namespace bx {

QString decodeArgument(const char* argument)
{
    if (!argument || !*argument)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(argument));
    // One malformed sequence empties the whole argument, which still keeps its place in the list,
    // so later arguments do not shift.
    if (decoder.hasError())
        return {};
    return text;
}

QStringList CommandLineArguments(int argc, const char* const* argv)
{
    QStringList arguments;
    if (!argv)
        return arguments;
    for (int i = 1; i < argc; ++i)
        arguments << decodeArgument(argv[i]);
    return arguments;
}

} // namespace bx
