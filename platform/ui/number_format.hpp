// Numbers as the interface shows them.
#pragma once

#include <string>

namespace engine {

// The nearest whole number with no decimals, halves away from zero: 11.6 → "12", 2.5 → "3", −1 → "-1".
// A value that rounds to zero shows as "0", never "-0".
std::string FormatNumber0(double value);

}  // namespace engine
