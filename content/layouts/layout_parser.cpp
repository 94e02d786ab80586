/*
 * Turns the JSON text of a level layout into a checked Layout, or into a LayoutError that names
 * one fault. ParseLayout limits the nesting, parses the text and passes the tree to ReadLayout,
 * whose Read functions share a Reader that does the type checks and records the fault. The path is
 * read first, because the end trigger, destroyers, build spots and decoration are measured against
 * samples of the spline built from it. For a fault in the content, the line number comes last, by
 * looking up the field's pointer in the text.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/layouts/layout.hpp"
#include "content/layouts/stage.hpp"
#include "platform/core/json_text.hpp"
#include "platform/path/spline_path.hpp"

namespace content {
namespace {

using nlohmann::json;

// The walking band is sampled this finely when distances to the path are checked.
constexpr float kPathSampleSpacing = 0.25f;

// A value as a message quotes it: long ones cut short.
std::string Shortened(std::string text) {
    constexpr std::size_t kMost = 40;
    if (text.size() <= kMost) return text;
    // text[cut] is the first byte to be dropped. If it continues a letter, the cut moves back to
    // that letter's first byte, so the letter goes whole: with a two-byte letter at bytes 39 and
    // 40, the cut falls from 40 to 39.
    std::size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 letter
    text = text.substr(0, cut) + "...";
    return text;
}

std::string Describe(glm::vec3 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return out.str();
}

// Fields are named by JSON pointer (RFC 6901): "/path/points/4", "" for the whole file.
std::string Index(const std::string& field, std::size_t i) { return field + "/" + std::to_string(i); }

// A key may itself hold the pointer's special characters, so they are escaped: key "a/b" at the
// top becomes "/a~1b". Unescaped, it would read as field b inside a.
std::string Child(const std::string& field, std::string_view key) {
    std::string pointer = field + "/";
    for (const char c : key) pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return pointer;
}

// Reads fields of one file, keeping the first fault.
class Reader {
public:
    // Holds a reference to the caller's error, which must outlive the Reader.
    explicit Reader(LayoutError& error) : error_(error) {}

    // Returns false so that a check can end in "return Fail(...)" or "test || Fail(...)". It
    // overwrites any fault already recorded; the first one survives only because callers stop as
    // soon as a check fails.
    bool Fail(std::string field, std::string reason) {
        error_.field = std::move(field);
        error_.reason = std::move(reason);
        return false;
    }

    // The JSON library keeps an object's keys sorted, so with two unknown fields the one reported
    // is the first by key, not the first in the file.
    bool OnlyKnownFields(const json& object, const std::string& field, std::initializer_list<const char*> known) {
        for (const auto& item : object.items()) {
            const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return item.key() == k; });
            if (!ok) return Fail(Child(field, item.key()), "unknown field");
        }
        return true;
    }

    // Null means two things: for a required field the fault is already recorded and the caller
    // must return false, while for an optional one nothing is wrong and the caller goes on. The
    // pointer leads into the parsed tree and is good only as long as that tree.
    const json* Member(const json& object, const std::string& parent, const char* key, bool required) {
        const auto found = object.find(key);
        if (found == object.end()) {
            if (required) Fail(Child(parent, key), "missing");
            return nullptr;
        }
        return &*found;
    }

    bool Object(const json& value, const std::string& field) {
        return value.is_object() || Fail(field, "expected an object");
    }

    bool Array(const json& value, const std::string& field) {
        return value.is_array() || Fail(field, "expected an array");
    }

    bool Number(const json& value, const std::string& field, float& out) {
        if (!value.is_number()) return Fail(field, "expected a number");
        out = value.get<float>();
        // A number can fit the parser's double and still be too large for a float: 1e39 turns
        // infinite here.
        if (!std::isfinite(out)) return Fail(field, "expected a finite number");
        return true;
    }

    // All three elements are tested for being numbers before any is converted, since get<float>()
    // throws on another type. A bad element is reported against the whole array, so [1, "2", 3]
    // names the position and not its index.
    bool Vec3(const json& value, const std::string& field, glm::vec3& out) {
        if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), IsNumber))
            return Fail(field, "expected [x, y, z]");
        for (int i = 0; i < 3; ++i) {
            out[i] = value[static_cast<std::size_t>(i)].get<float>();
            if (!std::isfinite(out[i])) return Fail(field, "expected [x, y, z] of finite numbers");
        }
        return true;
    }

    // The playfield's corners are two-dimensional: their y holds the ground's z, and height has
    // limits of its own. Positions exactly on a limit are accepted.
    bool OnPlayfield(glm::vec3 p, const std::string& field) {
        if (p.x >= kPlayfieldMin.x && p.x <= kPlayfieldMax.x && p.y >= kPlayfieldLowest && p.y <= kPlayfieldHighest &&
            p.z >= kPlayfieldMin.y && p.z <= kPlayfieldMax.y)
            return true;
        std::ostringstream out;
        out << Describe(p) << " lies outside the playfield (x " << kPlayfieldMin.x << ".." << kPlayfieldMax.x << ", y "
            << kPlayfieldLowest << ".." << kPlayfieldHighest << ", z " << kPlayfieldMin.y << ".." << kPlayfieldMax.y
            << ")";
        return Fail(field, out.str());
    }

    // Only the centre has to lie on the playfield; the sides may reach beyond it. On failure out
    // may be partly filled, so callers must not use it then.
    bool Box(const json& value, const std::string& field, LayoutBox& out) {
        if (!Object(value, field) || !OnlyKnownFields(value, field, {"center", "size"})) return false;
        const json* center = Member(value, field, "center", true);
        if (!center || !Vec3(*center, field + "/center", out.center)) return false;
        const json* size = Member(value, field, "size", true);
        if (!size || !Vec3(*size, field + "/size", out.size)) return false;
        if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0)
            return Fail(field + "/size", "every side must be above 0");
        return OnPlayfield(out.center, field + "/center");
    }

private:
    static bool IsNumber(const json& v) { return v.is_number(); }
    LayoutError& error_;
};

// Points on a face count as inside: a box of size 2 centred on x = 0 has a half size of 1 and
// takes in x = 1.
bool Inside(const LayoutBox& box, glm::vec3 p) {
    const glm::vec3 d = glm::abs(p - box.center);
    const glm::vec3 half = box.size * 0.5f;
    return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

// The box grown by the walking band's half width across the ground, so that a minion walking beside the
// path touches it too.
LayoutBox Widened(const LayoutBox& box) {
    // Size is a full side, so adding twice the half width moves each face out by one half width.
    // Were the half width 1, a box 4 wide at x = 10 would reach from 7 to 13 instead of 8 to 12.
    // Height is left as it was.
    return {box.center, box.size + glm::vec3(2 * kWalkHalfWidth, 0, 2 * kWalkHalfWidth)};
}

glm::vec3 WalkPoint(const engine::PathSample& s) { return s.position + glm::vec3(0, kWalkHeight, 0); }

// Ground distance (x and z) from a point to the nearest path sample.
float DistanceToPath(const std::vector<engine::PathSample>& samples, glm::vec3 p) {
    float best = std::numeric_limits<float>::max();
    for (const engine::PathSample& s : samples)
        best = std::min(best, glm::length(glm::vec2(p.x - s.position.x, p.z - s.position.z)));
    return best;
}

bool ReadPath(Reader& r, const json& root, Layout& layout) {
    const json* path = r.Member(root, "", "path", true);
    if (!path || !r.Object(*path, "/path") || !r.OnlyKnownFields(*path, "/path", {"points"})) return false;
    const json* points = r.Member(*path, "/path", "points", true);
    if (!points || !r.Array(*points, "/path/points")) return false;
    if (points->size() < 2)
        return r.Fail("/path/points", "expected at least 2 points, found " + std::to_string(points->size()));
    for (std::size_t i = 0; i < points->size(); ++i) {
        glm::vec3 p;
        const std::string field = Index("/path/points", i);
        if (!r.Vec3((*points)[i], field, p) || !r.OnPlayfield(p, field)) return false;
        // Only neighbours are compared, so the road may come back to an earlier place. The test
        // for an empty list keeps back() from being called at the first point.
        if (!layout.pathPoints.empty() && glm::length(p - layout.pathPoints.back()) < 0.01f)
            return r.Fail(field, "repeats the point before it");
        layout.pathPoints.push_back(p);
    }
    // There is a last point to look at because fewer than two were refused above.
    const glm::vec3 end = layout.pathPoints.back();
    if (glm::length(end - kQueenPlace) > kQueenPlaceTolerance)
        return r.Fail(Index("/path/points", points->size() - 1),
                      "the path must end at the queen's place " + Describe(kQueenPlace) + ", not at " + Describe(end));
    return true;
}

bool ReadBuildSpots(Reader& r, const json& root, Layout& layout, const std::vector<engine::PathSample>& samples) {
    const json* spots = r.Member(root, "", "buildSpots", true);
    if (!spots || !r.Array(*spots, "/buildSpots")) return false;
    const int count = static_cast<int>(spots->size());
    if (count < kMinBuildSpots || count > kMaxBuildSpots)
        return r.Fail("/buildSpots", "expected " + std::to_string(kMinBuildSpots) + " to " +
                                        std::to_string(kMaxBuildSpots) + " build spots, found " +
                                        std::to_string(count));
    // Each spot is compared with those accepted before it, which covers every pair once. If spots
    // 2 and 5 are too close, the fault is put on 5 and its reason names 2. Spacing is measured in
    // all three dimensions, the distance to the path on the ground only.
    for (std::size_t i = 0; i < spots->size(); ++i) {
        glm::vec3 p;
        const std::string field = Index("/buildSpots", i);
        if (!r.Vec3((*spots)[i], field, p) || !r.OnPlayfield(p, field)) return false;
        const float distance = DistanceToPath(samples, p);
        if (distance < kSpotMinDistance || distance > kSpotMaxDistance) {
            std::ostringstream out;
            out << "stands " << distance << " units from the path; a build spot stands " << kSpotMinDistance << " to "
                << kSpotMaxDistance << " units beside it";
            return r.Fail(field, out.str());
        }
        // Index j is also the spot's index in the file, because a refused spot ends the read and
        // none is ever skipped.
        for (std::size_t j = 0; j < layout.buildSpots.size(); ++j)
            if (glm::length(p - layout.buildSpots[j]) < kSpotMinSpacing)
                return r.Fail(field, "overlaps " + Index("/buildSpots", j));
        layout.buildSpots.push_back(p);
    }
    return true;
}

// The first sample inside the box decides, so a path that crosses the box early is refused even if
// it crosses again near its end. The box is not widened here: the middle of the road itself must
// enter it.
bool ReadEndTrigger(Reader& r, const json& root, Layout& layout, const engine::SplinePath& path,
                    const std::vector<engine::PathSample>& samples) {
    const json* trigger = r.Member(root, "", "endTrigger", true);
    if (!trigger || !r.Box(*trigger, "/endTrigger", layout.endTrigger)) return false;
    const double length = path.Length();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!Inside(layout.endTrigger, WalkPoint(samples[i]))) continue;
        // Turns a sample's index into a distance, taking the samples as evenly spaced. On a path
        // of 100 units with 401 samples, sample 300 is 75 along, 25 from the end and beyond a
        // reach of 20; sample 340 is 85 along and passes. A lone sample counts as the start, which
        // avoids dividing by zero.
        const double along = samples.size() > 1 ? length * static_cast<double>(i) / (samples.size() - 1) : 0;
        if (length - along > kEndTriggerReach)
            return r.Fail("/endTrigger", "the path crosses it " + std::to_string(static_cast<int>(length - along)) +
                                            " units before its end; it must lie on the last " +
                                            std::to_string(static_cast<int>(kEndTriggerReach)) + " units");
        return true;
    }
    return r.Fail("/endTrigger", "the path does not cross it (minions walk 1 unit above the path)");
}

bool ReadDestroyers(Reader& r, const json& root, Layout& layout, const std::vector<engine::PathSample>& samples) {
    const json* destroyers = r.Member(root, "", "destroyers", false);
    if (!destroyers) return true;
    if (!r.Array(*destroyers, "/destroyers")) return false;
    for (std::size_t i = 0; i < destroyers->size(); ++i) {
        LayoutBox box;
        const std::string field = Index("/destroyers", i);
        if (!r.Box((*destroyers)[i], field, box)) return false;
        // A box centred on the playfield can still reach far below the ground: with centre (0, 0,
        // 0) and size (2, 100, 2) its half height is 50, which just takes in (0, -50, 0).
        if (Inside(box, kSpawnPoint))
            return r.Fail(field, "covers the point " + Describe(kSpawnPoint) + " where minions are cloned");
        // The widened copy serves this test alone; the layout keeps the box as the file gives it.
        const LayoutBox band = Widened(box);
        for (const engine::PathSample& s : samples)
            if (Inside(band, WalkPoint(s)))
                return r.Fail(field,
                              "touches the path at " + Describe(s.position) + "; the wave must walk the whole path");
        layout.destroyers.push_back(box);
    }
    return true;
}

// Depends on layout.number being set beforehand. After the two refusals, a missing hint can only
// belong to a level other than 1, where it is correct.
bool ReadHint(Reader& r, const json& root, Layout& layout) {
    const json* hint = r.Member(root, "", "hint", false);
    if (layout.number == 1 && !hint) return r.Fail("/hint", "the level-1 layout needs the tutorial hint");
    if (layout.number != 1 && hint) return r.Fail("/hint", "only the level-1 layout has a tutorial hint");
    if (!hint) return true;
    glm::vec3 p;
    if (!r.Vec3(*hint, "/hint", p) || !r.OnPlayfield(p, "/hint")) return false;
    layout.hint = p;
    return true;
}

bool ReadDecoration(Reader& r, const json& root, Layout& layout, const std::vector<engine::PathSample>& samples) {
    const json* items = r.Member(root, "", "decoration", false);
    if (!items) return true;
    if (!r.Array(*items, "/decoration")) return false;
    static constexpr std::pair<const char*, DecorationKind> kKinds[] = {
        {"tree", DecorationKind::Tree}, {"rock", DecorationKind::Rock}, {"bush", DecorationKind::Bush}};
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        const std::string field = Index("/decoration", i);
        if (!r.Object(item, field) || !r.OnlyKnownFields(item, field, {"kind", "position", "scale", "yaw"}))
            return false;
        Decoration d;
        const json* kind = r.Member(item, field, "kind", true);
        if (!kind) return false;
        // is_string() has to come first: get<std::string>() throws on any other type, and
        // ParseLayout does not catch what is thrown while the tree is being read. A kind such as 7
        // thus matches nothing and gets the message below.
        const auto* match = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) {
            return kind->is_string() && kind->get<std::string>() == k.first;
        });
        if (match == std::end(kKinds))
            return r.Fail(field + "/kind", "expected \"tree\", \"rock\" or \"bush\", found " + Shortened(kind->dump()));
        d.kind = match->second;
        const json* position = r.Member(item, field, "position", true);
        if (!position || !r.Vec3(*position, field + "/position", d.position) ||
            !r.OnPlayfield(d.position, field + "/position"))
            return false;
        // Without the field, d keeps the default from its declaration, 1 for scale and 0 for yaw.
        if (const json* scale = r.Member(item, field, "scale", false)) {
            if (!r.Number(*scale, field + "/scale", d.scale)) return false;
            if (d.scale <= 0) return r.Fail(field + "/scale", "must be above 0");
        }
        if (const json* yaw = r.Member(item, field, "yaw", false))
            if (!r.Number(*yaw, field + "/yaw", d.yaw)) return false;
        // One unit is added to the walking band's half width, so that an item's centre stays clear
        // of the band's edge too.
        if (DistanceToPath(samples, d.position) < kWalkHalfWidth + 1.0f)
            return r.Fail(field + "/position", Describe(d.position) + " stands on the path");
        layout.decoration.push_back(d);
    }
    return true;
}

}  // namespace

// Parts that are not set are left out along with their separators, so a fault in the file as a
// whole reads "file: reason".
std::string LayoutError::Message() const {
    std::string message = file;
    if (line > 0) message += ":" + std::to_string(line);
    if (!field.empty()) message += ": " + field;
    return message + ": " + reason;
}

std::string LayoutFileName(int number) { return "levels/level-" + std::to_string(number) + ".json"; }
std::string LayoutTemplateName(int number) { return "levels/level-" + std::to_string(number); }

namespace {

// The deepest a layout goes is four (a decoration's position); anything far deeper is no layout.
constexpr int kMaxNesting = 16;

// Where the parser gave up: its byte, or for a number too large for a double, where that number stands.
int FaultLine(std::string_view text, const json::exception& fault) {
    // The library counts bytes from 1 and LineAt is given an offset from 0, hence the subtraction;
    // a byte of 0 is kept from wrapping round.
    if (const auto* parse = dynamic_cast<const json::parse_error*>(&fault))
        return engine::LineAt(text, parse->byte > 0 ? parse->byte - 1 : 0);
    const std::string what = fault.what();  // "... number overflow parsing '1e999'"
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open + 1) return 1;
    return engine::LineAt(text, text.find(what.substr(open + 1, close - open - 1)));
}

// Works on a tree that is already parsed and leaves error.line to the caller. error.file must be
// set before the call, as it becomes the layout's file. At the first fault the half-filled layout
// is dropped.
std::optional<Layout> ReadLayout(const json& root, int number, LayoutError& error) {
    Reader r(error);
    Layout layout;
    layout.number = number;
    layout.file = error.file;
    if (!root.is_object()) {
        r.Fail("", "expected a JSON object at the top");
        return std::nullopt;
    }
    if (!r.OnlyKnownFields(root, "", {"name", "path", "endTrigger", "destroyers", "buildSpots", "hint", "decoration"}))
        return std::nullopt;
    if (const json* name = r.Member(root, "", "name", false)) {
        if (!name->is_string()) {
            r.Fail("/name", "expected a string");
            return std::nullopt;
        }
        layout.name = name->get<std::string>();
    }
    if (!ReadPath(r, root, layout)) return std::nullopt;

    // Must follow ReadPath, which has made sure of at least two points with no neighbours in the
    // same place. The one set of samples then serves all the distance checks, so they agree on
    // where the road runs.
    engine::SplinePath path(layout.pathPoints, false, layout.file);
    const std::vector<engine::PathSample> samples = path.Sample(kPathSampleSpacing);
    if (!ReadEndTrigger(r, root, layout, path, samples) || !ReadDestroyers(r, root, layout, samples) ||
        !ReadBuildSpots(r, root, layout, samples) || !ReadHint(r, root, layout) ||
        !ReadDecoration(r, root, layout, samples))
        return std::nullopt;
    return layout;
}

}  // namespace

std::optional<Layout> ParseLayout(std::string_view text, int number, LayoutError& error) {
    error = {LayoutFileName(number), {}, {}, 0};
    // Runs on the raw text before parsing, so that no tree is built from a text nested too deeply.
    if (const std::optional<int> line = engine::NestedDeeperThan(text, kMaxNesting)) {
        error.line = *line;
        error.reason = "nested deeper than " + std::to_string(kMaxNesting) + " levels";
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep where and why.
        const std::string what = e.what();
        const std::size_t tagEnd = what.find("] ");
        error.reason = "not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
        error.line = FaultLine(text, e);
        return std::nullopt;
    }
    // Outside the try block, so the readers must check a value's type before converting it; an
    // exception from here would leave ParseLayout.
    std::optional<Layout> layout = ReadLayout(root, number, error);
    // The readers know a fault only by its pointer, so its line is found in the text here. An
    // empty pointer stands for the whole document.
    if (!layout) error.line = engine::LineOfPointer(text, error.field);
    return layout;
}

}  // namespace content
