/*
 * Writes a double as rounded whole-number text, with words for NaN and the infinities.
 */
#include "platform/ui/number_format.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

std::string FormatNumber0(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    double whole = std::round(value);
    if (whole == 0) whole = 0;  // drops the sign of -0
    // The largest double has 309 digits, so sign and terminator bring the longest text to 311
    // bytes.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

}  // namespace engine
