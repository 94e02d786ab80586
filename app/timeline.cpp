/*
 * Turns timeline text into a list of typed actions sorted by time. ReadTimeline loads the file and
 * hands its text to ParseTimeline, which splits it into lines of words and passes each to
 * ReadAction; ParseTimelineAction uses the same reader for a single action without a time. Inside,
 * a fault travels as a message, and an empty string means success. One bad line gives up the whole
 * timeline, so callers do not get part of one.
 */
#include "app/timeline.hpp"

#include <algorithm>

#include "app/line_words.hpp"
#include "app/read_file.hpp"

namespace app {
namespace {

// The longest a hold may last, as long as a level may.
constexpr double kLongestHold = 600;

// Reads the action of one line's words; returns what is wrong, or nothing.
std::string ReadAction(const std::vector<std::string>& words, TimelineAction& action) {
    // Needs at least two words, time and action, or the unsigned count below would wrap.
    // ParseTimeline checks this, and ParseTimelineAction puts a time in front.
    const std::string& name = words[1];
    const std::size_t arguments = words.size() - 2;
    // Gives an empty string when the count fits. For "tap 5" there is one argument instead of two,
    // so the fault reads: "tap" takes X Y (screen pixels).
    auto expect = [&](std::size_t count, const std::string& usage) -> std::string {
        return arguments == count ? std::string() : "\"" + name + "\" takes " + usage;
    };
    if (name == "tap") {
        if (auto fault = expect(2, "X Y (screen pixels)"); !fault.empty()) return fault;
        const auto x = NumberWord(words[2]);
        const auto y = NumberWord(words[3]);
        if (!x || !y) return "tap: X and Y must be numbers";
        // The edges count as on the screen: 1080 1920 passes, 1080.5 0 does not.
        if (*x < 0 || *y < 0 || *x > kSimScreen.x || *y > kSimScreen.y)
            return "tap: (" + Escaped(words[2]) + ", " + Escaped(words[3]) + ") is off the 1080 x 1920 screen";
        action.kind = TimelineAction::Kind::Tap;
        action.point = {*x, *y};
    } else if (name == "tap-spot") {
        if (auto fault = expect(1, "I (a build spot index, from 0)"); !fault.empty()) return fault;
        // The upper bound keeps the cast to int in range. Whether the layout has such a spot is
        // only known when the action fires, so TimelineActor::TapSpot checks that.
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
        // The action keeps a pointer into kControls, which lives as long as the program, so
        // actions can be copied freely.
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
    } else if (name == "hold") {
        if (auto fault = expect(1, "SECONDS (of frames shown, above 0)"); !fault.empty()) return fault;
        const auto seconds = NumberWord(words[2]);
        // Written as a negated range so that a value that is not a number, which fails every
        // comparison, is refused too. 600 itself is accepted.
        if (!seconds || !(*seconds > 0 && *seconds <= kLongestHold))
            return "hold: expected seconds above 0 and at most " + std::to_string(static_cast<int>(kLongestHold)) +
                   ", got " + Quoted(words[2]);
        action.kind = TimelineAction::Kind::Hold;
        action.seconds = *seconds;
    } else {
        return "unknown action " + Quoted(name) + " (known: tap, tap-spot, tap-turret, tap-boss, press, key, hold)";
    }
    return {};
}

}  // namespace

std::optional<std::vector<TimelineAction>> ParseTimeline(std::string_view text, std::string_view file,
                                                         std::string& error) {
    std::vector<TimelineAction> actions;
    for (const WordLine& line : WordLines(text)) {
        const int lineNumber = line.number;
        const std::vector<std::string>& words = line.words;
        // Sets the caller's error and returns nullopt, so that a check can report and leave in one
        // statement.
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
    // Stable, so actions of the same time act in the order written: lines at 2, 1 and 2 seconds
    // come out as the second, the first, the third.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const TimelineAction& a, const TimelineAction& b) { return a.time < b.time; });
    return actions;
}


// Leaves the action's time and line as the caller set them. Use the action only when the returned
// string is empty: a refused hold has already been written into it.
std::string ParseTimelineAction(std::string_view text, TimelineAction& action) {
    std::vector<std::string> words = Words(text);
    if (words.empty()) return "expected ACTION [ARGS]";
    words.insert(words.begin(), "0");  // where a timeline line has its time
    std::string fault = ReadAction(words, action);
    if (fault.empty() && action.kind == TimelineAction::Kind::Hold) fault = "hold: a timeline's, not an input";
    return fault;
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
    // No file is not a failure: it gives an empty list, while nullopt is kept for a file that
    // cannot be used.
    if (!inputFile) return std::vector<TimelineAction>{};
    std::string readError;
    const std::optional<std::string> text = ReadFile(*inputFile, readError);
    if (!text) {
        err << "hueward: --input: " << readError << "\n";
        return std::nullopt;
    }
    std::string error;
    auto parsed = ParseTimeline(*text, *inputFile, error);
    // The message already begins with the file and line, so only the program's name is added.
    if (!parsed) err << "hueward: " << error << "\n";
    return parsed;
}

}  // namespace app
