/*
 * Turns JSON into a SoundRecipe in two stages. Reading catches wrong types, unknown names and
 * missing fields; RecipeProblem then checks the ranges on the struct alone, so it also serves
 * recipes that never were JSON. Both stages stop at the first fault and name it by its JSON path.
 * A failed read leaves its message in the shared error text and returns false, which lets the
 * callers chain reads with ||.
 */
#include "platform/audio/sound_recipe.hpp"

#include <climits>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

struct WaveformName {
    const char* name;
    Waveform waveform;
};
// The spellings accepted in JSON. ReadWaveform's error text lists them again, so a new entry has
// to be added there too.
constexpr WaveformName kWaveforms[] = {{"sine", Waveform::Sine},
                                       {"square", Waveform::Square},
                                       {"triangle", Waveform::Triangle},
                                       {"saw", Waveform::Saw},
                                       {"noise", Waveform::Noise}};

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;
constexpr float kMaxFrequency = 20000.0f;
constexpr float kMaxDuration = 10.0f;
constexpr float kMaxStart = 60.0f;

// Describes a value outside [low, high] (low excluded when lowOpen), or "".
std::string OutOfRange(const std::string& field, float value, float low, float high, bool lowOpen, const char* unit) {
    // NaN fails these comparisons and so counts as outside. The open lower bound refuses 0 for
    // durations and frequencies, which the synthesiser divides by.
    const bool inside = (lowOpen ? value > low : value >= low) && value <= high;
    if (inside) return "";
    std::ostringstream out;
    out << field << ": must be from " << low << (lowOpen ? " (not included)" : "") << " to " << high << unit
        << ", got " << value;
    return out.str();
}

// The prefix in at includes its final dot: "segments[1]." and "duration" give
// "segments[1].duration".
std::string SegmentProblem(const SoundSegment& s, const std::string& at) {
    struct Check {
        const char* field;
        float value;
        float low, high;
        bool lowOpen;
        const char* unit;
    };
    // An unset start is checked as 0 and passes, so kMaxStart limits only starts that were given.
    const Check checks[] = {
        {"startFrequency", s.startFrequency, 0.0f, kMaxFrequency, true, " hertz"},
        {"endFrequency", s.endFrequency, 0.0f, kMaxFrequency, true, " hertz"},
        {"start", s.start.value_or(0.0f), 0.0f, kMaxStart, false, " seconds"},
        {"duration", s.duration, 0.0f, kMaxDuration, true, " seconds"},
        {"attack", s.attack, 0.0f, kMaxDuration, false, " seconds"},
        {"decay", s.decay, 0.0f, kMaxDuration, false, " seconds"},
        {"volume", s.volume, 0.0f, 1.0f, false, ""},
    };
    for (const Check& c : checks) {
        std::string problem = OutOfRange(at + c.field, c.value, c.low, c.high, c.lowOpen, c.unit);
        if (!problem.empty()) return problem;
    }
    return "";
}

// Reads the fields of one JSON object into values, naming each fault by the field's path.
class ObjectReader {
public:
    // Keeps references to the object and the error text, so both must outlive the reader. The path
    // is empty for the recipe itself and ends in a dot for a segment; Kind tells the two apart by
    // that.
    ObjectReader(const nlohmann::json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    bool IsObject() { return object_.is_object() || Fail(Kind(), "expected an object"); }

    // Reports a misspelt optional field, which would otherwise silently leave the default in
    // place. Both callers make sure first that the JSON is an object.
    bool OnlyKnownFields(std::initializer_list<const char*> known) {
        for (const auto& item : object_.items()) {
            bool found = false;
            for (const char* k : known) found = found || item.key() == k;
            if (!found) return Fail(path_ + item.key(), std::string("is not a field of a ") + Kind());
        }
        return true;
    }

    // Null means one of two things: a required key is missing and the error is set, or an optional
    // key is absent and nothing is wrong. The typed readers return !required to tell these apart,
    // and leave out untouched so that the default stays.
    const nlohmann::json* Find(const char* key, bool required) {
        const auto it = object_.find(key);
        if (it != object_.end()) return &*it;
        if (required) Fail(path_ + key, "is missing");
        return nullptr;
    }

    bool Number(const char* key, float& out, bool required = false) {
        const nlohmann::json* v = Find(key, required);
        if (!v) return !required;
        if (!v->is_number()) return Fail(path_ + key, std::string("expected a number, got ") + v->type_name());
        out = v->get<float>();
        return true;
    }

    bool WholeNumber(const char* key, int& out) {
        const nlohmann::json* v = Find(key, false);
        if (!v) return true;
        // A number written as 22050.0 is a floating-point value to the JSON library and is
        // refused.
        if (!v->is_number_integer()) return Fail(path_ + key, std::string("expected a whole number, got ") + v->dump());
        const long long n = v->get<long long>();
        // Clamps because a plain cast could turn a wrong number into a plausible one: 4294989346
        // would wrap to 22050, but as INT_MAX it fails the later range check.
        out = n > INT_MAX ? INT_MAX : (n < INT_MIN ? INT_MIN : static_cast<int>(n));
        return true;
    }

    bool Text(const char* key, std::string& out, bool required = false) {
        const nlohmann::json* v = Find(key, required);
        if (!v) return !required;
        if (!v->is_string()) return Fail(path_ + key, std::string("expected text, got ") + v->type_name());
        out = v->get<std::string>();
        return true;
    }

    // Returns false in every case, so that a caller can report and leave in one statement.
    bool Fail(const std::string& field, const std::string& what) {
        error_ = field + ": " + what;
        return false;
    }

private:
    const char* Kind() const { return path_.empty() ? "recipe" : "segment"; }

    const nlohmann::json& object_;
    std::string path_;
    std::string& error_;
};

bool ReadWaveform(ObjectReader& reader, const std::string& at, Waveform& out) {
    std::string name;
    if (!reader.Text("waveform", name, true)) return false;
    for (const WaveformName& w : kWaveforms) {
        // The match is exact, so "Sine" with a capital is refused.
        if (name == w.name) {
            out = w.waveform;
            return true;
        }
    }
    return reader.Fail(at + "waveform", "expected one of sine, square, triangle, saw, noise; got \"" + name + "\"");
}

bool ReadSegment(const nlohmann::json& json, const std::string& at, SoundSegment& s, std::string& error) {
    ObjectReader reader(json, at, error);
    // Cuts the final dot, since the fault is the segment itself and not one of its fields:
    // "segments[2]: expected an object".
    if (!json.is_object()) return reader.Fail(at.substr(0, at.size() - 1), "expected an object");
    if (!reader.OnlyKnownFields(
            {"waveform", "startFrequency", "endFrequency", "start", "duration", "attack", "decay", "volume"}))
        return false;
    float start = 0.0f;
    // An explicit 0 puts the segment at the clip's start, while an absent start puts it after the
    // segment before. The plain float that Number fills cannot show the difference, so presence is
    // noted separately.
    const bool hasStart = json.contains("start");
    if (!ReadWaveform(reader, at, s.waveform) || !reader.Number("startFrequency", s.startFrequency)) return false;
    // Has to stand between the two reads: a segment without endFrequency then holds its pitch.
    // With the struct's default of 440, a start of 880 would slide down an octave.
    s.endFrequency = s.startFrequency;
    if (!reader.Number("endFrequency", s.endFrequency) || !reader.Number("start", start) ||
        !reader.Number("duration", s.duration, true) || !reader.Number("attack", s.attack) ||
        !reader.Number("decay", s.decay) || !reader.Number("volume", s.volume))
        return false;
    if (hasStart) s.start = start;
    return true;
}

bool ReadRecipe(const nlohmann::json& json, SoundRecipe& recipe, std::string& error) {
    ObjectReader reader(json, "", error);
    // The object test comes first because the field checks after it count on an object.
    if (!reader.IsObject() || !reader.OnlyKnownFields({"name", "sampleRate", "volume", "segments"}) ||
        !reader.Text("name", recipe.name) || !reader.WholeNumber("sampleRate", recipe.sampleRate) ||
        !reader.Number("volume", recipe.volume))
        return false;
    // An empty list passes the reading stage and is refused later by RecipeProblem.
    const nlohmann::json* segments = reader.Find("segments", true);
    if (!segments) return false;
    if (!segments->is_array())
        return reader.Fail("segments", std::string("expected a list, got ") + segments->type_name());
    for (std::size_t i = 0; i < segments->size(); ++i) {
        SoundSegment segment;
        if (!ReadSegment((*segments)[i], "segments[" + std::to_string(i) + "].", segment, error)) return false;
        recipe.segments.push_back(segment);
    }
    return true;
}

}  // namespace

std::string RecipeProblem(const SoundRecipe& recipe) {
    if (recipe.sampleRate < kMinSampleRate || recipe.sampleRate > kMaxSampleRate) {
        return "sampleRate: must be from " + std::to_string(kMinSampleRate) + " to " + std::to_string(kMaxSampleRate) +
               ", got " + std::to_string(recipe.sampleRate);
    }
    std::string problem = OutOfRange("volume", recipe.volume, 0.0f, 1.0f, false, "");
    if (!problem.empty()) return problem;
    if (recipe.segments.empty()) return "segments: must hold at least one segment";
    for (std::size_t i = 0; i < recipe.segments.size(); ++i) {
        problem = SegmentProblem(recipe.segments[i], "segments[" + std::to_string(i) + "].");
        if (!problem.empty()) return problem;
    }
    return "";
}

std::optional<SoundRecipe> ParseSoundRecipe(const nlohmann::json& json, std::string_view where) {
    SoundRecipe recipe;
    std::string error;
    // The range check runs only after a successful read, and its result replaces the empty error
    // text, so error holds the one fault to log.
    if (!ReadRecipe(json, recipe, error) || !(error = RecipeProblem(recipe)).empty()) {
        Log::Error(where, ": ", error);
        return std::nullopt;
    }
    return recipe;
}

}  // namespace engine
