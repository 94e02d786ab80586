/*
 * Writes and reads the text form of a recorded run: a magic line, option lines, then inputs and
 * level ends. The writing functions each emit their own part and keep no state, so the caller must
 * call them in the order ParseRecordedRun() accepts. The parser goes line by line, fills the
 * options through ReadOption(), and stops at the first fault with its line number. Numbers go out
 * through Exact() so that the replay plays with the very values of the recording. StateHash()
 * boils a level's end down to the one number that an end line carries.
 */
#include "app/replay_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "app/line_words.hpp"

namespace app {
namespace {

// Exactly two words with one space between: the parser joins a line's first two words that way
// before comparing.
constexpr std::string_view kMagic = "hueward-replay 1";

// Ties a mode's word to its flag, so that the writer and the reader share one table and a new mode
// needs only a row in it and a mention in the reader's message.
struct Mode {
    std::string_view name;
    bool content::ContentOptions::*flag;
};
// The players a header names; the idle bot's presses are recorded as inputs, so its run is "none".
constexpr std::pair<std::string_view, Bot> kBots[] = {
    {"none", Bot::None}, {"auto", Bot::Auto}, {"tutorial", Bot::Tutorial}};

constexpr Mode kModes[] = {
    {"stick-man", &content::ContentOptions::stickMan},
    {"jump-to-queen", &content::ContentOptions::jumpToQueen},
    {"kill-all", &content::ContentOptions::killAll},
};

// The shortest text, plain or with an exponent, that reads back as the same number the way the readers read it
// (strtod, then T). Not to_chars: the browser build's C++ library writes no floating-point numbers with it.
template <class T>
std::string Exact(T value) {
    std::array<char, 400> text;  // room for a plain double of any size
    const auto write = [&](const char* format, int digits) {
        std::snprintf(text.data(), text.size(), format, digits, static_cast<double>(value));
        return std::string(text.data());
    };
    // Seventeen significant digits bring back any finite double, so this stands if nothing shorter
    // is found. Each format then tries rising digit counts and stops at the first that reads back.
    // 1000000 starts as "1000000" and ends as "1e+06". A float 0.1 starts as
    // "0.10000000149011612", but "0.1" narrows to the same float and wins.
    std::string best = write("%.*g", 17);
    for (const char* format : {"%.*f", "%.*g"})
        for (int digits = 0; digits <= 17; ++digits) {
            std::string candidate = write(format, digits);
            if (static_cast<T>(std::strtod(candidate.c_str(), nullptr)) != value) continue;
            if (candidate.size() < best.size()) best = std::move(candidate);
            break;
        }
    return best;
}

// Takes the whole word or nothing: "12x" stops early at the x, "-1" has a sign that unsigned
// parsing refuses, and a number over 64 bits comes back as an error.
std::optional<std::uint64_t> Unsigned(const std::string& word, int base) {
    std::uint64_t value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value, base);
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size()) return std::nullopt;
    return value;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the closing null. The zero padding matters, as the parser refuses a hash
    // of another length: 255 is written "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Reads one option line of the header into the run's options; returns what is wrong, or nothing.
std::string ReadOption(const std::vector<std::string>& words, SimOptions& options) {
    const std::string& name = words[0];
    // Handled before the one-value check, since this line may name several modes or none. It only
    // switches modes on; one that is not named keeps the value it had in options.
    if (name == "modes") {
        for (std::size_t i = 1; i < words.size(); ++i) {
            bool known = false;
            for (const Mode& mode : kModes)
                if (words[i] == mode.name) options.game.content.*mode.flag = known = true;
            if (!known) return "modes: unknown mode " + Quoted(words[i]) + " (known: stick-man, jump-to-queen, kill-all)";
        }
        return {};
    }
    if (words.size() != 2) return Quoted(name) + " takes one value";
    const std::string& value = words[1];
    if (name == "seed") {
        const auto seed = Unsigned(value, 10);
        if (!seed) return "seed: expected a whole number from 0, got " + Quoted(value);
        options.seed = *seed;
    } else if (name == "fps") {
        const auto fps = NumberWord(value);
        // The range is tested as "not inside" rather than "below or above", so that a NaN, for
        // which every comparison is false, is refused too.
        if (!fps || !(*fps >= 1 && *fps <= 1000)) return "fps: expected 1 to 1000, got " + Quoted(value);
        options.fps = *fps;
    } else if (name == "speed") {
        if (value != "1" && value != "2") return "speed: expected 1 or 2, got " + Quoted(value);
        options.speed = value == "2" ? 2 : 1;
    } else if (name == "level") {
        if (value == "stored") {
            // WriteRecordHeader() writes "stored" for any negative level, so this is its way back.
            options.game.content.level = -1;
        } else {
            const auto level = WholeWord(value, 1, 1000000);
            if (!level) return "level: expected stored or a level from 1, got " + Quoted(value);
            options.game.content.level = static_cast<int>(*level);
        }
    } else if (name == "levels") {
        const auto levels = WholeWord(value, 1, 1000);
        if (!levels) return "levels: expected 1 to 1000, got " + Quoted(value);
        options.levels = static_cast<int>(*levels);
    } else if (name == "bot") {
        const auto* bot =
            std::find_if(std::begin(kBots), std::end(kBots), [&](const auto& b) { return b.first == value; });
        if (bot == std::end(kBots)) return "bot: expected none, auto or tutorial, got " + Quoted(value);
        options.bot = bot->second;
    } else if (name == "tap-rate") {
        const auto rate = NumberWord(value);
        if (!rate || !(*rate >= 0.5 && *rate <= 20)) return "tap-rate: expected 0.5 to 20, got " + Quoted(value);
        options.tapRate = *rate;
    } else if (name == "reaction") {
        const auto seconds = NumberWord(value);
        if (!seconds || !(*seconds >= 0 && *seconds <= 60)) return "reaction: expected 0 to 60, got " + Quoted(value);
        options.reaction = *seconds;
    } else if (name == "until") {
        // ReadUntil() fills the options itself; its own fault text gives way to one that names
        // this line.
        if (!ReadUntil(value, options).empty())
            return "until: expected won, lost, over or seconds from 0 to 600, got " + Quoted(value);
    } else {
        return "unknown line " + Quoted(name) +
               " (known: seed, fps, speed, level, levels, until, modes, bot, tap-rate, reaction, input, end)";
    }
    return {};
}

}  // namespace

std::uint64_t StateHash(const LevelReport& report, int frames) {
    // The erased keys do not count, so reports that differ only in them hash alike. The frame
    // count does: the same state reached one frame later gives another hash. Any other change to
    // what ToJson() writes changes the hash as well, and recordings made before it no longer
    // match.
    nlohmann::json state = ToJson(report);
    for (const char* key : {"seconds", "seed", "engine"}) state.erase(key);
    state["frames"] = frames;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    // The bytes must be unsigned: a signed one above 127 would be sign-extended and flip the high
    // bits of the hash. The multiplication is meant to wrap at 64 bits.
    for (const unsigned char byte : state.dump()) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

void WriteRecordHeader(std::ostream& out, const SimOptions& options) {
    const content::ContentOptions& content = options.game.content;
    // The speed line is left out at 1, and the parser does not ask for it. The seed, fps, level,
    // levels and until lines are those it requires before the first input or end.
    out << "# A recorded run of Hueward: `hueward replay FILE` plays it again and checks every level's end.\n"
        << kMagic << "\n"
        << "seed " << options.seed << "\n"
        << "fps " << Exact(options.fps) << "\n"
        << (options.speed != 1 ? "speed " + std::to_string(options.speed) + "\n" : "")
        << "level " << (content.level < 0 ? std::string("stored") : std::to_string(content.level)) << "\n"
        << "levels " << options.levels << "\n"
        << "until ";
    // The value is left without a line end; each piece written after it starts with its own, and
    // the last statement closes the header.
    switch (options.until) {
        case Until::Won:
            out << "won";
            break;
        case Until::Lost:
            out << "lost";
            break;
        case Until::Over:
            out << "over";
            break;
        case Until::Seconds:
            out << Exact(options.untilSeconds);
            break;
    }
    // The idle bot's presses are recorded with the inputs; the auto and tutorial bots play again, as they played, at
    // their own pace.
    const Bot replayed = options.bot == Bot::Idle ? Bot::None : options.bot;
    // A bot without a row in kBots would get no line here, and the parser would then read the run
    // as having no bot.
    for (const auto& [botName, bot] : kBots)
        if (bot == replayed) out << "\nbot " << botName;
    if (replayed == Bot::Auto) out << "\ntap-rate " << Exact(options.tapRate);
    if (replayed == Bot::Tutorial) out << "\nreaction " << Exact(options.reaction);
    // Written even when no mode is on; the parser accepts the bare word.
    out << "\nmodes";
    for (const Mode& mode : kModes)
        if (content.*mode.flag) out << " " << mode.name;
    out << "\n";
}

// The result must be text that ParseTimelineAction() reads back as the same action, so points and
// seconds go through Exact(). A Press needs its control set, as its name is read without a check.
std::string ActionText(const TimelineAction& action) {
    switch (action.kind) {
        case TimelineAction::Kind::Tap:
            return "tap " + Exact(action.point.x) + " " + Exact(action.point.y);
        case TimelineAction::Kind::TapSpot:
            return "tap-spot " + std::to_string(action.spot);
        case TimelineAction::Kind::TapTurret:
            return "tap-turret " + std::to_string(action.turret);
        case TimelineAction::Kind::TapBoss:
            return "tap-boss";
        case TimelineAction::Kind::Press:
            return "press " + std::string(action.control->name);
        case TimelineAction::Kind::Key:
            return "key " + std::string(engine::KeyName(action.key));
        case TimelineAction::Kind::Hold:
            return "hold " + Exact(action.seconds);
    }
    return {};
}

void WriteRecordedInput(std::ostream& out, int run, int frame, const TimelineAction& action) {
    out << "input " << run << " " << frame << " " << ActionText(action) << "\n";
}

// Must follow every input of its run, since the parser refuses an input for a level that has
// already ended.
void WriteRecordedEnd(std::ostream& out, const RecordedEnd& end) {
    out << "end " << end.run << " " << end.level << " " << end.frames << " " << Hex(end.hash) << "\n";
}

std::optional<RecordedRun> ParseRecordedRun(std::string_view text, std::string_view file, std::string& error) {
    RecordedRun run;
    // A file without a bot line is played by its recorded inputs alone.
    run.options.bot = Bot::None;
    bool header = false;
    std::vector<std::string> seen;  // the header's option lines
    for (const WordLine& line : WordLines(text)) {
        const int lineNumber = line.number;
        const std::vector<std::string>& words = line.words;
        // Sets the error and yields an empty optional, so a check can refuse the file in one
        // return.
        auto fail = [&](const std::string& what) {
            error = Escaped(file) + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        if (!header) {
            if (words.size() != 2 || words[0] + " " + words[1] != kMagic)
                return fail("not a replay file: expected \"" + std::string(kMagic) + "\" first");
            header = true;
            continue;
        }
        const std::string& kind = words[0];
        if (kind == "input" || kind == "end") {
            // The body cannot be read without these: levels, for one, bounds the RUN of the lines
            // below.
            for (const char* required : {"seed", "fps", "level", "levels", "until"})
                if (std::find(seen.begin(), seen.end(), required) == seen.end())
                    return fail(kind + " before the header's \"" + required + "\" line");
        }
        if (kind == "input") {
            if (words.size() < 4) return fail("expected input RUN FRAME ACTION [ARGS]");
            RecordedInput input;
            // RUN counts from 0, so a run of 3 levels takes 0 to 2. This is the place in the run,
            // not the game's level number, which only the end line gives.
            const auto runIndex = WholeWord(words[1], 0, run.options.levels - 1);
            if (!runIndex) return fail("input: RUN must be a level of the run from 0, got " + Quoted(words[1]));
            const auto frame = WholeWord(words[2], 0, 1000000000);
            if (!frame) return fail("input: FRAME must be a whole number from 0, got " + Quoted(words[2]));
            input.run = static_cast<int>(*runIndex);
            input.frame = static_cast<int>(*frame);
            // Equal frames are allowed: several inputs of one frame stay in file order.
            if (!run.inputs.empty() && (input.run < run.inputs.back().run ||
                                        (input.run == run.inputs.back().run && input.frame < run.inputs.back().frame)))
                return fail("input: out of order (inputs go by run, then frame)");
            if (!run.ends.empty() && input.run <= run.ends.back().run)
                return fail("input: for level " + std::to_string(input.run) + " of the run, after its end");
            std::string action;
            // The action's words are joined again for the timeline's own parser, so a replay takes
            // the same actions, with the same checks, as a timeline.
            for (std::size_t i = 3; i < words.size(); ++i) action += words[i] + " ";
            if (std::string fault = ParseTimelineAction(action, input.action); !fault.empty())
                return fail("input: " + fault);
            input.action.line = lineNumber;
            run.inputs.push_back(input);
        } else if (kind == "end") {
            if (words.size() != 5) return fail("expected end RUN LEVEL FRAME HASH");
            RecordedEnd levelEnd;
            levelEnd.line = lineNumber;
            const auto runIndex = WholeWord(words[1], 0, run.options.levels - 1);
            // The number of ends read so far is the RUN expected next, so ends go 0, 1, 2 without
            // a gap or a repeat.
            if (!runIndex || *runIndex != static_cast<long long>(run.ends.size()))
                return fail("end: expected the end of level " + std::to_string(run.ends.size()) + " of the run, got " +
                            Quoted(words[1]));
            const auto level = WholeWord(words[2], 1, 1000000);
            if (!level) return fail("end: LEVEL must be a level from 1, got " + Quoted(words[2]));
            const auto frames = WholeWord(words[3], 1, 1000000000);
            if (!frames) return fail("end: FRAME must be a whole number from 1, got " + Quoted(words[3]));
            // Sixteen hexadecimal digits are exactly 64 bits, so the length check also rules out
            // overflow.
            const auto hash = words[4].size() == 16 ? Unsigned(words[4], 16) : std::nullopt;
            if (!hash) return fail("end: HASH must be 16 hexadecimal digits, got " + Quoted(words[4]));
            levelEnd.run = static_cast<int>(*runIndex);
            levelEnd.level = static_cast<int>(*level);
            levelEnd.frames = static_cast<int>(*frames);
            levelEnd.hash = *hash;
            run.ends.push_back(levelEnd);
        } else {
            // Options are closed once the body starts; a later levels line, say, would change the
            // bound that earlier lines were checked against.
            if (!run.inputs.empty() || !run.ends.empty()) return fail(Quoted(kind) + " after the first input or end");
            if (std::find(seen.begin(), seen.end(), kind) != seen.end()) return fail("a second " + Quoted(kind) + " line");
            if (std::string fault = ReadOption(words, run.options); !fault.empty()) return fail(fault);
            seen.push_back(kind);
        }
    }
    if (!header) {
        error = std::string(file) + ": empty, not a replay file";
        return std::nullopt;
    }
    // Too many ends cannot get this far, as their RUN is refused above, so a mismatch means too
    // few: levels 3 with ends for 0 and 1 reports 2 level ends for a run of 3.
    if (static_cast<int>(run.ends.size()) != run.options.levels) {
        error = std::string(file) + ": " + std::to_string(run.ends.size()) + " level ends recorded for a run of " +
                std::to_string(run.options.levels) + " levels (truncated?)";
        return std::nullopt;
    }
    return run;
}

}  // namespace app
