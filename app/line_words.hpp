#pragma once
// The words of a line of a timeline or a replay, and the numbers they hold: the whole word must be the number,
// so that a word with a NUL byte or trailing junk is refused instead of read in part.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The line split at white space.
std::vector<std::string> Words(std::string_view line);

// A whole number in base 10 from low to high.
std::optional<long long> WholeWord(const std::string& word, long long low, long long high);

// A finite number.
std::optional<double> NumberWord(const std::string& word);

}  // namespace app
