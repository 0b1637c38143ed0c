#pragma once
// Text forms of JSON numbers, as the text readers give them.

#include <QString>

namespace bx::json {

// Shortest text that reads back as the same double, always with a fraction or an exponent:
// 2.5 gives "2.5", 2.0 gives "2.0", 1e21 gives "1e+21", 1.5e-7 gives "1.5e-7".
QString doubleText(double value);

} // namespace bx::json
