#include "app/line_words.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace app {

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<long long> WholeWord(const std::string& word, long long low, long long high) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    if (word.empty() || end != word.c_str() + word.size() || errno != 0 || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> NumberWord(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || end != word.c_str() + word.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace app
