/*
 * Turns a flat JSON object of integers into a map and back. Parsing feeds the text to an event
 * reader that stores each pair as it arrives and stops at the first fault, leaving behind a reason
 * and the place of the fault. Parse turns that place into a line number and hands the map out only
 * when the whole text has passed. Reading and setting share one key rule, so the text written
 * holds no key that Parse would refuse as a name.
 */
#include "platform/store/settings_map.hpp"

#include "platform/core/json_text.hpp"
#include "platform/core/log.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace engine {
namespace {

using Json = nlohmann::json;

// Reads the flat object straight from the parser's events, so that a fault names its key
// and nothing throws.
class FlatObjectReader {
public:
    // The ranges are viewed, not copied, so their array must outlive the reader.
    explicit FlatObjectReader(std::span<const KeyRange> ranges) : ranges(ranges) {}

    SettingsMap values;
    std::string error;
    std::string field;                          ///< JSON pointer of the fault; empty for the whole text
    std::optional<std::size_t> errorPosition;  ///< where the text stops being JSON

    // Every handler answers true to go on and false to stop the parser, so the first fault is the
    // one reported.
    bool null() { return NotAnInteger("null"); }
    bool boolean(bool) { return NotAnInteger("a boolean"); }
    bool number_integer(Json::number_integer_t value) { return Store(value); }
    bool number_unsigned(Json::number_unsigned_t value) {
        // Tested before the cast, because a value above the signed 64-bit range would wrap:
        // 18446744073709551615 would become -1 and pass as an int.
        if (value > static_cast<Json::number_unsigned_t>(std::numeric_limits<int>::max())) return OutOfRange();
        return Store(static_cast<Json::number_integer_t>(value));
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return NotAnInteger("a fraction"); }
    bool string(Json::string_t&) { return NotAnInteger("a string"); }
    bool binary(Json::binary_t&) { return NotAnInteger("binary data"); }
    bool start_object(std::size_t) {
        // The test sees the depth before it is raised: the outer brace finds 0 and passes, a
        // nested one finds 1 and fails under the key that holds it.
        if (depth++ == 0) return true;
        return NotAnInteger("an object");
    }
    bool end_object() {
        --depth;
        return true;
    }
    bool start_array(std::size_t) {
        if (depth == 0) return Fail("the top level is an array, not an object");
        return NotAnInteger("an array");
    }
    bool end_array() { return true; }
    bool key(Json::string_t& name) {
        // Value events carry no key, so the name is kept here for the value that follows.
        currentKey = name;
        if (!SettingsMap::IsValidKey(name)) {
            field = Pointer(name);
            return Fail("key \"" + name + "\" is not a name of letters, digits and _");
        }
        return true;
    }
    // The field stays empty here, as broken syntax belongs to no key; the line is then found from
    // the position.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) {
        errorPosition = position;
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line, column and reason.
        const std::string what = fault.what();
        const std::size_t tagEnd = what.find("] ");
        return Fail("not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2)));
    }

private:
    std::span<const KeyRange> ranges;
    int depth = 0;
    std::string currentKey;

    bool Fail(std::string reason) {
        error = std::move(reason);
        return false;
    }
    static std::string Pointer(std::string_view key) {
        std::string pointer = "/";
        // JSON pointers escape ~ as ~0 and / as ~1, so the key a/b~ becomes /a~1b~0.
        for (const char c : key) pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
        return pointer;
    }
    bool NotAnInteger(const char* what) {
        if (depth == 0) return Fail(std::string("the top level is ") + what + ", not an object");
        field = Pointer(currentKey);
        return Fail("value of key \"" + currentKey + "\" is " + what + ", not an integer");
    }
    bool OutOfRange() {
        field = Pointer(currentKey);
        return Fail("value of key \"" + currentKey + "\" is out of the integer range");
    }
    bool Store(Json::number_integer_t value) {
        // A bare number as the whole text has no key to be stored under.
        if (depth == 0) return NotAnInteger("a number");
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return OutOfRange();
        // Both ends of a range are allowed. A key listed twice must fit both entries, and a key
        // not listed may hold any int.
        for (const KeyRange& range : ranges)
            if (range.key == currentKey && (value < range.min || value > range.max)) {
                field = Pointer(currentKey);
                return Fail("value of key \"" + currentKey + "\" is " + std::to_string(value) + ", outside " +
                            std::to_string(range.min) + " to " + std::to_string(range.max));
            }
        // The key has already passed the name check, so Set does not drop it. A key that appears
        // twice in the text keeps its last value.
        values.Set(currentKey, static_cast<int>(value));
        return true;
    }
};

}  // namespace

// The letters are spelled out as ASCII ranges, so the answer does not hang on the locale and the
// bytes of an accented letter are refused.
bool SettingsMap::IsValidKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<SettingsMap> SettingsMap::Parse(std::string_view text, std::string& error,
                                              std::span<const KeyRange> ranges) {
    FlatObjectReader reader(ranges);
    if (!Json::sax_parse(text, &reader)) {
        // The parser's position counts the characters read, so the one at fault lies one before
        // it; 0 is kept as it is, since taking one from it would wrap around.
        const int line = reader.errorPosition ? LineAt(text, *reader.errorPosition > 0 ? *reader.errorPosition - 1 : 0)
                                              : LineOfPointer(text, reader.field);
        error = std::to_string(line) + ": " + (reader.field.empty() ? "" : reader.field + ": ") + reader.error;
        return std::nullopt;
    }
    // The parser takes a NUL byte for the end of the text, so whatever follows one would go unread.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error = std::to_string(LineAt(text, nul)) + ": the text goes on after the object (a NUL byte)";
        return std::nullopt;
    }
    return std::move(reader.values);
}

std::string SettingsMap::ToText() const {
    // Starting from an object makes an empty map come out as {}; a default Json value would come
    // out as null, which Parse refuses.
    Json object = Json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object.dump(2) + "\n";
}

int SettingsMap::Get(std::string_view key, int defaultValue) const {
    // The map's transparent comparison finds a string_view without building a string for it.
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

bool SettingsMap::Has(std::string_view key) const { return values.find(key) != values.end(); }

void SettingsMap::Set(std::string_view key, int value) {
    if (!IsValidKey(key)) {
        Log::Warn("settings: key \"", key, "\" is not a name of letters, digits and _; value ", value, " ignored");
        return;
    }
    values.insert_or_assign(std::string(key), value);
}

}  // namespace engine
