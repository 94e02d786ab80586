// The values of a settings store and their text form, a JSON object of key -> integer.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The values a key may hold in a stored text; one outside them makes the text damaged, as a value that is no
// integer does.
struct KeyRange {
    std::string_view key;
    int min;
    int max;
};

class SettingsMap {
public:
    static bool IsValidKey(std::string_view key);

    // Parses the text form; on failure returns nothing and sets `error` to where and what is wrong:
    // "LINE: POINTER: reason", as in "3: /money: value of key "money" is a string, not an integer" (no pointer
    // when the fault is the text as a whole). Nothing but white space may follow the object; a key of `ranges`
    // must hold a value within its range.
    static std::optional<SettingsMap> Parse(std::string_view text, std::string& error,
                                            std::span<const KeyRange> ranges = {});
    std::string ToText() const;

    int Get(std::string_view key, int defaultValue) const;
    bool Has(std::string_view key) const;
    // Logs and ignores a key that is not a valid name.
    void Set(std::string_view key, int value);

private:
    std::map<std::string, int, std::less<>> values;
};

}  // namespace engine
