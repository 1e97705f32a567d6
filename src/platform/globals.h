#pragma once
// Program-wide values found once at start-up.

#include <QChar>

namespace vandrel {

// Character code of the locale's decimal separator: 46 (".") or 44 (",").
extern char16_t gDecimalSeparator;

inline QChar decimalSeparator() { return QChar(gDecimalSeparator); }

} // namespace vandrel
