/*
 * Splits input text into numbered lines of words, reads words as numbers, and escapes bytes for
 * messages. WordLines cuts the comment off each line and passes the rest to Words; the number
 * readers take one word each and return nothing on failure. Escaped goes byte by byte and asks
 * Utf8Length only about bytes from 0x80 up.
 */
#include "app/line_words.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

// Well-formed UTF-8: each lead byte, the length of its sequence and the range of the byte after it (the bytes
// after that are 0x80..0xBF). What is not here (overlong forms, surrogates, above U+10FFFF) is not UTF-8.
struct Utf8Lead {
    unsigned char first, last;
    std::size_t length;
    unsigned char low, high;
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or 0 when it is not one.
std::size_t Utf8Length(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (const Utf8Lead& lead : kUtf8Leads) {
        if (byte(0) < lead.first || byte(0) > lead.last) continue;
        // The size test comes first so that byte(1) is never read past the end. E2 82 AC matches
        // the row E1..EC and gives 3; E2 82 alone is too short and gives 0.
        if (bytes.size() < lead.length || byte(1) < lead.low || byte(1) > lead.high) return 0;
        for (std::size_t i = 2; i < lead.length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
        return lead.length;
    }
    return 0;
}

}  // namespace


std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<long long> WholeWord(const std::string& word, long long low, long long high) {
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would refuse a good
    // word.
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    // An empty word leaves end at its start, which is also its end, so it needs its own test; 12x
    // stops at x and is refused.
    if (word.empty() || end != word.c_str() + word.size() || errno != 0 || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> NumberWord(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    // strtod also reads inf and nan, which isfinite refuses; 1e999 overflows and sets errno.
    if (word.empty() || end != word.c_str() + word.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string Escaped(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const std::size_t length = Utf8Length(bytes.substr(i)); length == 0) {
            // Only this byte is escaped; decoding resumes at the next one, so a good sequence
            // after a bad byte survives.
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        } else {
            const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
            if (c == 0xC2 && second < 0xA0)
                out += {'\\', 'u', '0', '0', kHex[second >> 4], kHex[second & 15]};
            else
                out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        ++i;
    }
    return out;
}

std::string Quoted(std::string_view bytes) { return "\"" + Escaped(bytes) + "\""; }

std::vector<WordLine> WordLines(std::string_view text) {
    std::vector<WordLine> lines;
    int number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so number matches the line in the text.
        ++number;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (std::vector<std::string> words = Words(line); !words.empty()) lines.push_back({number, std::move(words)});
    }
    return lines;
}

}  // namespace app
