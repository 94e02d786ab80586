#include "app/timeline.hpp"

#include <algorithm>

#include "app/line_words.hpp"
#include "app/read_file.hpp"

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
        if (bytes.size() < lead.length || byte(1) < lead.low || byte(1) > lead.high) return 0;
        for (std::size_t i = 2; i < lead.length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
        return lead.length;
    }
    return 0;
}

// The input's bytes as a terminal may show them: control characters (C0, DEL and C1) and bytes that are not
// UTF-8 become escapes such as \x1b and \u009b, so that a message never carries the input's raw controls.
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

// Reads the action of one line's words; returns what is wrong, or nothing.
std::string ReadAction(const std::vector<std::string>& words, TimelineAction& action) {
    const std::string& name = words[1];
    const std::size_t arguments = words.size() - 2;
    auto expect = [&](std::size_t count, const std::string& usage) -> std::string {
        return arguments == count ? std::string() : "\"" + name + "\" takes " + usage;
    };
    if (name == "tap") {
        if (auto fault = expect(2, "X Y (screen pixels)"); !fault.empty()) return fault;
        const auto x = NumberWord(words[2]);
        const auto y = NumberWord(words[3]);
        if (!x || !y) return "tap: X and Y must be numbers";
        if (*x < 0 || *y < 0 || *x > kSimScreen.x || *y > kSimScreen.y)
            return "tap: (" + Escaped(words[2]) + ", " + Escaped(words[3]) + ") is off the 1080 x 1920 screen";
        action.kind = TimelineAction::Kind::Tap;
        action.point = {*x, *y};
    } else if (name == "tap-spot") {
        if (auto fault = expect(1, "I (a build spot index, from 0)"); !fault.empty()) return fault;
        const auto spot = WholeWord(words[2], 0, 1000000);
        if (!spot) return "tap-spot: expected a build spot index from 0, got " + Quoted(words[2]);
        action.kind = TimelineAction::Kind::TapSpot;
        action.spot = static_cast<int>(*spot);
    } else if (name == "tap-turret") {
        if (auto fault = expect(1, "I (a turret slot, from 0)"); !fault.empty()) return fault;
        const auto slot = WholeWord(words[2], 0, 1000000);
        if (!slot) return "tap-turret: expected a turret slot from 0, got " + Quoted(words[2]);
        action.kind = TimelineAction::Kind::TapTurret;
        action.turret = static_cast<int>(*slot);
    } else if (name == "tap-boss") {
        if (auto fault = expect(0, "no arguments"); !fault.empty()) return fault;
        action.kind = TimelineAction::Kind::TapBoss;
    } else if (name == "press") {
        if (auto fault = expect(1, "NAME (" + ControlNames() + ")"); !fault.empty()) return fault;
        const auto* found = std::find_if(std::begin(kControls), std::end(kControls),
                                         [&](const Control& c) { return c.name == words[2]; });
        if (found == std::end(kControls))
            return "press: unknown control " + Quoted(words[2]) + " (known: " + ControlNames() + ")";
        action.kind = TimelineAction::Kind::Press;
        action.control = found;
    } else if (name == "key") {
        if (auto fault = expect(1, "NAME (space, a, ...)"); !fault.empty()) return fault;
        const auto key = engine::KeyFromName(words[2]);
        if (!key) return "key: unknown key " + Quoted(words[2]);
        action.kind = TimelineAction::Kind::Key;
        action.key = *key;
    } else {
        return "unknown action " + Quoted(name) + " (known: tap, tap-spot, tap-turret, tap-boss, press, key)";
    }
    return {};
}

}  // namespace

std::optional<std::vector<TimelineAction>> ParseTimeline(std::string_view text, std::string_view file,
                                                         std::string& error) {
    std::vector<TimelineAction> actions;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& what) {
            error = Escaped(file) + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (words.size() < 2) return fail("expected TIME ACTION [ARGS]");
        TimelineAction action;
        action.line = lineNumber;
        const auto time = NumberWord(words[0]);
        if (!time || *time < 0) return fail("TIME must be a number of seconds from 0, got " + Quoted(words[0]));
        action.time = *time;
        if (std::string fault = ReadAction(words, action); !fault.empty()) return fail(fault);
        actions.push_back(action);
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const TimelineAction& a, const TimelineAction& b) { return a.time < b.time; });
    return actions;
}

std::string QuotedForMessage(std::string_view bytes) { return Quoted(bytes); }

std::string ParseTimelineAction(std::string_view text, TimelineAction& action) {
    std::vector<std::string> words = Words(text);
    if (words.empty()) return "expected ACTION [ARGS]";
    words.insert(words.begin(), "0");  // where a timeline line has its time
    return ReadAction(words, action);
}

std::string ControlNames(std::string_view separator) {
    std::string names;
    for (const Control& c : kControls) {
        if (!names.empty()) names += separator;
        names += c.name;
    }
    return names;
}

std::optional<std::vector<TimelineAction>> ReadTimeline(const std::optional<std::string>& inputFile,
                                                        std::ostream& err) {
    if (!inputFile) return std::vector<TimelineAction>{};
    std::string readError;
    const std::optional<std::string> text = ReadFile(*inputFile, readError);
    if (!text) {
        err << "hueward: --input: " << readError << "\n";
        return std::nullopt;
    }
    std::string error;
    auto parsed = ParseTimeline(*text, *inputFile, error);
    if (!parsed) err << "hueward: " << error << "\n";
    return parsed;
}

}  // namespace app
