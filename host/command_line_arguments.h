#pragma once
// The host's command line as the application module receives it.

#include <QString>
#include <QStringList>

namespace bx {

// One argument as given by the system (UTF-8 on our desktops). A missing, empty or
// undecodable argument gives an empty text.
QString decodeArgument(const char* argument);

// The arguments without the program path, each decoded with decodeArgument, in order.
QStringList CommandLineArguments(int argc, const char* const* argv);

} // namespace bx
