/*
 * Turns a hex colour string into floats by gathering each channel as an integer from 0 to 255, and
 * writes the parsed colour only once every digit has proved valid.
 */
#include "platform/core/color.hpp"

#include <array>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, glm::vec4& color) {
    color = glm::vec4(0);
    if (text.empty() || text.front() != '#') return false;
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255, so the forms without it come out opaque.
    std::array<int, 4> value{0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        int v;
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            // Repeats the digit: in "#F80" the 8 gives 8 * 17 = 136, the same as "88".
            v = d < 0 ? -1 : d * 17;
        } else {
            const int hi = HexDigit(digits[2 * i]), lo = HexDigit(digits[2 * i + 1]);
            v = hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
        }
        if (v < 0) return false;
        value[i] = v;
    }
    color = glm::vec4(value[0], value[1], value[2], value[3]) / 255.0f;
    return true;
}

}  // namespace engine
