#pragma once
// The lines of a timeline or a replay: their words, the numbers those hold, and how a message shows their bytes.
// A number must be the whole word, so that a word with a NUL byte or trailing junk is refused, not read in part.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The line split at white space.
std::vector<std::string> Words(std::string_view line);

struct WordLine {
    int number = 0;  ///< from 1
    std::vector<std::string> words;
};

// The lines of a text that hold words; what follows a '#' on a line is a comment.
std::vector<WordLine> WordLines(std::string_view text);

// A whole number in base 10 from low to high.
std::optional<long long> WholeWord(const std::string& word, long long low, long long high);

// A finite number.
std::optional<double> NumberWord(const std::string& word);

// Outside bytes as a terminal may show them: control characters (C0, DEL and C1) and bytes that are not UTF-8
// become escapes such as \x1b and \u009b, so that a message never carries the input's raw controls.
std::string Escaped(std::string_view bytes);

// The same in double quotes.
std::string Quoted(std::string_view bytes);

}  // namespace app
