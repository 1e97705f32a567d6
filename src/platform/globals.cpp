/*
 * Defines the shared decimal separator, a point until another is assigned.
 */
#include "platform/globals.h"

namespace vandrel {
char16_t gDecimalSeparator = u'.';
}
