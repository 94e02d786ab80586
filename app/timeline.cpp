#include "app/timeline.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/read_file.hpp"

namespace app {
namespace {

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

std::optional<double> Number(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    if (word.empty() || *end != '\0' || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> Whole(const std::string& word) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || errno != 0 || value < 0 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

// Reads the action of one line's words; returns what is wrong, or nothing.
std::string ReadAction(const std::vector<std::string>& words, TimelineAction& action) {
    const std::string& name = words[1];
    const std::size_t arguments = words.size() - 2;
    auto expect = [&](std::size_t count, const std::string& usage) -> std::string {
        return arguments == count ? std::string() : "\"" + name + "\" takes " + usage;
    };
    if (name == "tap") {
        if (auto fault = expect(2, "X Y (screen pixels)"); !fault.empty()) return fault;
        const auto x = Number(words[2]);
        const auto y = Number(words[3]);
        if (!x || !y) return "tap: X and Y must be numbers";
        if (*x < 0 || *y < 0 || *x > kSimScreen.x || *y > kSimScreen.y)
            return "tap: (" + words[2] + ", " + words[3] + ") is off the 1080 x 1920 screen";
        action.kind = TimelineAction::Kind::Tap;
        action.point = {*x, *y};
    } else if (name == "tap-spot") {
        if (auto fault = expect(1, "I (a build spot index, from 0)"); !fault.empty()) return fault;
        const auto spot = Whole(words[2]);
        if (!spot) return "tap-spot: expected a build spot index from 0, got \"" + words[2] + "\"";
        action.kind = TimelineAction::Kind::TapSpot;
        action.spot = *spot;
    } else if (name == "press") {
        if (auto fault = expect(1, "NAME (" + ControlNames() + ")"); !fault.empty()) return fault;
        const auto* found = std::find_if(std::begin(kControls), std::end(kControls),
                                         [&](const Control& c) { return c.name == words[2]; });
        if (found == std::end(kControls))
            return "press: unknown control \"" + words[2] + "\" (known: " + ControlNames() + ")";
        action.kind = TimelineAction::Kind::Press;
        action.control = found;
    } else if (name == "key") {
        if (auto fault = expect(1, "NAME (space, a, ...)"); !fault.empty()) return fault;
        const auto key = engine::KeyFromName(words[2]);
        if (!key) return "key: unknown key \"" + words[2] + "\"";
        action.kind = TimelineAction::Kind::Key;
        action.key = *key;
    } else {
        return "unknown action \"" + name + "\" (known: tap, tap-spot, press, key)";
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
            error = std::string(file) + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (words.size() < 2) return fail("expected TIME ACTION [ARGS]");
        TimelineAction action;
        action.line = lineNumber;
        const auto time = Number(words[0]);
        if (!time || *time < 0) return fail("TIME must be a number of seconds from 0, got \"" + words[0] + "\"");
        action.time = *time;
        if (std::string fault = ReadAction(words, action); !fault.empty()) return fail(fault);
        actions.push_back(action);
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const TimelineAction& a, const TimelineAction& b) { return a.time < b.time; });
    return actions;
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
    const std::optional<std::string> text = ReadFile(*inputFile);
    if (!text) {
        err << "hueward: --input: cannot read " << *inputFile << "\n";
        return std::nullopt;
    }
    std::string error;
    auto parsed = ParseTimeline(*text, *inputFile, error);
    if (!parsed) err << "hueward: " << error << "\n";
    return parsed;
}

}  // namespace app
