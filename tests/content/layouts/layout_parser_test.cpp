/*
 * Checks ParseLayout, which turns a level's JSON text and its number into a layout, or refuses it
 * and fills a LayoutError with file, field and reason. Most tests start from GoodLayout, a
 * document that passes, and change it through the json object before dumping it to text. The
 * BadCase tables do this with one fault a row, run by a single parameterised test. Tests of line
 * numbers, nesting and kept fuzz inputs pass raw text instead, since a dumped document stands on
 * one line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "content/layouts/layout.hpp"
#include "content/layouts/stage.hpp"

namespace content {
namespace {

using nlohmann::json;

// A small good layout: a straight road down the middle to the queen, three spots either side.
json GoodLayout(int number) {
    // A braced list becomes a JSON object when each of its entries is a pair led by a string, and
    // an array otherwise. That is why decoration has one more pair of braces: it is an array
    // holding one object. The six build spots are the fewest allowed, so taking one away is
    // already a fault.
    json doc = {
        {"path", {{"points", {{0, 0, 40}, {0, 0, 10}, {0, 0, -9}}}}},
        {"endTrigger", {{"center", {0, 1, -2}}, {"size", {8, 4, 3}}}},
        {"buildSpots", {{6, 0, 30}, {-6, 0, 30}, {6, 0, 20}, {-6, 0, 20}, {6, 0, 10}, {-6, 0, 10}}},
        {"decoration", {{{"kind", "tree"}, {"position", {10, 0, 40}}}}},
    };
    // The hint is bound to the level number: level 1 is refused without it and other levels are
    // refused with it.
    if (number == 1) doc["hint"] = {0, 0.1, 20};
    return doc;
}

TEST(LayoutParser, ReadsEveryField) {
    json doc = GoodLayout(1);
    doc["name"] = "Straight";
    // This box spans y -14 to -10, well under the road at y 0, so it doesn't touch the path
    // although it lies beneath much of it.
    doc["destroyers"] = {{{"center", {0, -12, 20}}, {"size", {30, 4, 60}}}};
    doc["decoration"][0]["scale"] = 1.5;
    doc["decoration"][0]["yaw"] = 30;
    LayoutError error;
    const auto layout = ParseLayout(doc.dump(), 1, error);
    ASSERT_TRUE(layout) << error.Message();
    EXPECT_EQ(layout->name, "Straight");
    EXPECT_EQ(layout->file, "levels/level-1.json");
    ASSERT_EQ(layout->pathPoints.size(), 3u);
    // The comparison is exact: the path's last point, (0, 0, -9), has to be the queen's place
    // itself.
    EXPECT_EQ(layout->pathPoints.back(), kQueenPlace);
    EXPECT_EQ(layout->endTrigger.size, glm::vec3(8, 4, 3));
    ASSERT_EQ(layout->destroyers.size(), 1u);
    EXPECT_EQ(layout->destroyers[0].center, glm::vec3(0, -12, 20));
    ASSERT_EQ(layout->buildSpots.size(), 6u);
    EXPECT_EQ(layout->buildSpots[1], glm::vec3(-6, 0, 30));
    ASSERT_TRUE(layout->hint);
    EXPECT_EQ(*layout->hint, glm::vec3(0, 0.1f, 20));
    ASSERT_EQ(layout->decoration.size(), 1u);
    EXPECT_EQ(layout->decoration[0].kind, DecorationKind::Tree);
    EXPECT_FLOAT_EQ(layout->decoration[0].scale, 1.5f);
    EXPECT_FLOAT_EQ(layout->decoration[0].yaw, 30.0f);
}

// GoodLayout leaves out destroyers, and the hint too for level 2, so with decoration erased no
// optional part remains. Each must come back empty rather than as an error.
TEST(LayoutParser, OptionalFieldsMayBeLeftOut) {
    json doc = GoodLayout(2);
    doc.erase("decoration");
    LayoutError error;
    const auto layout = ParseLayout(doc.dump(), 2, error);
    ASSERT_TRUE(layout) << error.Message();
    EXPECT_TRUE(layout->destroyers.empty());
    EXPECT_TRUE(layout->decoration.empty());
    EXPECT_FALSE(layout->hint);
}

TEST(LayoutParser, MessageNamesFileLineFieldAndReason) {
    const struct {
        const char* text;
        // Holds file, line, field and reason in that order. The field is a JSON pointer, in which
        // a slash inside a key is written ~1 and a tilde ~0, so the key a/b~c appears as a~1b~0c.
        // Syntax and nesting errors carry no field.
        const char* message;
    } cases[] = {
        {"{\n  \"path\": {\n    \"points\": [\n      [0, 0, 40],\n      [0, 0, 30],\n      [0, 0],\n      [0, 0, -9]\n"
         "    ]\n  }\n}\n",
         "levels/level-3.json:6: /path/points/2: expected [x, y, z]"},
        {"{\n  \"path\": {\"points\": [[0, 0, 40], [0, 0, -9]]},\n\n  \"a/b~c\": 1\n}",
         "levels/level-3.json:4: /a~1b~0c: unknown field"},
        {"{\"path\": {\"points\": [[0, 0, 40], [0, 0, -9]]},\n \"endTrigger\": {\"center\": [0, 1, -2]}}",
         "levels/level-3.json:2: /endTrigger/size: missing"},
        {"{\n\n  \"path\": {\"points\": [[0, 0, 1],,]}}", "levels/level-3.json:3: not valid JSON: "},
        {"\n[[[[[[[[[[[[[[[[\n[]]]]]]]]]]]]]]]]]", "levels/level-3.json:3: nested deeper than 16 levels"},
        {"{\"name\": \"x\",\n \"path\": 1e999}", "levels/level-3.json:2: not valid JSON: number overflow"},
    };
    for (const auto& c : cases) {
        LayoutError error;
        EXPECT_FALSE(ParseLayout(c.text, 3, error));
        // A result of 0 from rfind with start 0 means that the message begins with the expected
        // text. Only the beginning is compared, because the JSON library's own wording may follow
        // it.
        EXPECT_EQ(error.Message().rfind(c.message, 0), 0u) << error.Message();
    }
}

TEST(LayoutParser, DeepNestingIsRefusedBeforeItIsParsed) {
    // Deep enough to overflow the stack of any code that recursed through it.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The nesting is tried both as the whole text and as the value of a field. The message names
    // no field in either case, as the depth is judged before the fields are read.
    for (const std::string& text : {deep, "{\"path\": " + deep + "}"}) {
        LayoutError error;
        EXPECT_FALSE(ParseLayout(text, 2, error));
        EXPECT_EQ(error.Message(), "levels/level-2.json:1: nested deeper than 16 levels");
    }
    LayoutError error;
    // The string holds a run of brackets longer than the limit, then an escaped quote, which must
    // not be taken for the string's end, and more brackets. Blaming /path shows that the text
    // passed the depth check and was refused only for its missing path.
    EXPECT_FALSE(ParseLayout("{\"name\": \"[[[[[[[[[[[[[[[[[[[[\\\"[[[[\"}", 2, error));
    EXPECT_EQ(error.field, "/path") << "brackets inside a string are text: " << error.Message();
}

// One row of the tables: GoodLayout for the given level number, the change that spoils it, and the
// error that must follow. The change should break one rule only, or another field may be blamed
// first.
struct BadCase {
    const char* what;
    int number;
    std::function<void(json&)> spoil;
    // The JSON pointer of the part to blame, compared in full. Array entries are named by their
    // index from 0.
    const char* field;
    const char* reason;  ///< a part of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as the raw bytes of the struct instead of its
// description.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }

// An empty fixture that only carries the parameter. Both tables below are instantiated on it, so a
// new rule needs a row and no new test.
class BadLayout : public testing::TestWithParam<BadCase> {};

// The file and the field must match exactly, while the reason need only contain the row's text, so
// its wording can grow without touching the table.
TEST_P(BadLayout, IsRefusedNamingTheField) {
    const BadCase& c = GetParam();
    json doc = GoodLayout(c.number);
    c.spoil(doc);
    LayoutError error;
    EXPECT_FALSE(ParseLayout(doc.dump(), c.number, error));
    EXPECT_EQ(error.file, LayoutFileName(c.number));
    EXPECT_EQ(error.field, c.field) << error.Message();
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.Message();
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLayout,
    testing::Values(
        BadCase{"top level is an array", 2, [](json& d) { d = json::array({1}); }, "", "expected a JSON object"},
        BadCase{"misspelt field", 2, [](json& d) { d["buildspots"] = d["buildSpots"]; }, "/buildspots", "unknown field"},
        BadCase{"misspelt nested field", 2,
                [](json& d) {
                    // The correct center stays in place, so the misspelt key is the only fault and
                    // can't be reported as a missing field.
                    d["endTrigger"]["centre"] = {0, 1, -2};
                },
                "/endTrigger/centre", "unknown field"},
        BadCase{"name not a string", 2, [](json& d) { d["name"] = 5; }, "/name", "expected a string"},
        BadCase{"no path", 2, [](json& d) { d.erase("path"); }, "/path", "missing"},
        BadCase{"path not an object", 2, [](json& d) { d["path"] = json::array(); }, "/path", "expected an object"},
        BadCase{"no points", 2, [](json& d) { d["path"].erase("points"); }, "/path/points", "missing"},
        BadCase{"one point", 2,
                [](json& d) {
                    // The one point left is the queen's place, so the path still ends where it
                    // must and only the count is wrong.
                    d["path"]["points"] = {{0, 0, -9}};
                },
                "/path/points", "at least 2 points, found 1"},
        BadCase{"point of two numbers", 2,
                [](json& d) {
                    d["path"]["points"][1] = {0, 10};
                },
                "/path/points/1", "expected [x, y, z]"},
        BadCase{"point of text", 2,
                [](json& d) {
                    // Three entries, so the length is right and only the type of the first is
                    // wrong.
                    d["path"]["points"][0] = {"a", 0, 40};
                },
                "/path/points/0", "expected [x, y, z]"},
        BadCase{"point repeated", 2,
                [](json& d) {
                    // The same as point 0, which would make a stretch of no length. The later of
                    // the two is blamed.
                    d["path"]["points"][1] = {0, 0, 40};
                },
                "/path/points/1", "repeats"},
        BadCase{"point off the playfield", 2,
                [](json& d) {
                    // Only x is out of range: the field reaches from -15 to 15 in x, while z 40
                    // lies within its -15 to 55.
                    d["path"]["points"][0] = {40, 0, 40};
                },
                "/path/points/0", "outside the playfield"},
        BadCase{"path ends away from the queen", 2,
                [](json& d) {
                    // Stops 6 units short of the queen, who stands at z -9.
                    d["path"]["points"][2] = {0, 0, -3};
                },
                "/path/points/2", "queen's place"},
        BadCase{"no end trigger", 2, [](json& d) { d.erase("endTrigger"); }, "/endTrigger", "missing"},
        BadCase{"end trigger beside the path", 2,
                [](json& d) {
                    // With a width of 8 the box spans x 6 to 14, while the road runs along x 0.
                    d["endTrigger"]["center"] = {10, 1, -2};
                },
                "/endTrigger", "does not cross"},
        BadCase{"end trigger above the walkers", 2,
                [](json& d) {
                    // With a height of 4 the box spans y 4 to 8, so it hangs over the road without
                    // meeting those who walk on it.
                    d["endTrigger"]["center"] = {0, 6, -2};
                },
                "/endTrigger", "does not cross"},
        BadCase{"end trigger early on the path", 2,
                [](json& d) {
                    // This box does cross the road, at z 28.5 to 31.5, but more than 37 units of
                    // path are still to come before z -9.
                    d["endTrigger"]["center"] = {0, 1, 30};
                },
                "/endTrigger", "before its end"},
        BadCase{"end trigger of no depth", 2,
                [](json& d) {
                    d["endTrigger"]["size"] = {8, 4, 0};
                },
                "/endTrigger/size", "above 0"},
        BadCase{"end trigger without size", 2, [](json& d) { d["endTrigger"].erase("size"); }, "/endTrigger/size",
                "missing"},
        BadCase{"destroyers not an array", 2, [](json& d) { d["destroyers"] = 3; }, "/destroyers", "expected an array"},
        BadCase{"destroyer beside the walking band", 2,
                [](json& d) {
                    // The box spans x 1.5 to 3.5 and misses the path's middle line at x 0. It is
                    // refused all the same, because the path is tested as a band with a width and
                    // not as a line.
                    d["destroyers"] = {{{"center", {2.5, 1, 20}}, {"size", {2, 2, 2}}}};
                },
                "/destroyers/0", "touches the path"},
        BadCase{"destroyer over the spawn point", 2,
                [](json& d) {
                    // The box spans y -52 to -48, far below the road, so the path rule is not what
                    // refuses it: the place where minions are cloned lies there.
                    d["destroyers"] = {{{"center", {0, -50, 0}}, {"size", {4, 4, 4}}}};
                },
                "/destroyers/0", "where minions are cloned"},
        BadCase{"too few build spots", 2, [](json& d) { d["buildSpots"].erase(0); }, "/buildSpots",
                "expected 6 to 12 build spots, found 5"},
        BadCase{"too many build spots", 2,
                [](json& d) {
                    // Adds eight spots, at z -4, 4 and so on to 52, to the six already there,
                    // which makes 14 against a limit of 12.
                    for (int z = -4; z <= 52; z += 8) d["buildSpots"].push_back({10, 0, z});
                },
                "/buildSpots", "found 14"},
        BadCase{"build spot on the path", 2,
                [](json& d) {
                    // One unit from the road's middle line, which is too near.
                    d["buildSpots"][2] = {1, 0, 25};
                },
                "/buildSpots/2", "units from the path"},
        BadCase{"build spot far from the path", 2,
                [](json& d) {
                    // Still on the playfield, whose edge is at x -15, so it is the distance of 14
                    // from the road that is refused.
                    d["buildSpots"][3] = {-14, 0, 20};
                },
                "/buildSpots/3", "units from the path"},
        BadCase{"build spots on one another", 2,
                [](json& d) {
                    // Two units from spot 0 at (6, 0, 30). The later spot is the field blamed and
                    // the earlier one is named in the reason.
                    d["buildSpots"][1] = {6, 0, 32};
                },
                "/buildSpots/1", "overlaps /buildSpots/0"},
        BadCase{"level 1 without a hint", 1, [](json& d) { d.erase("hint"); }, "/hint", "needs the tutorial hint"},
        BadCase{"hint on another level", 3,
                [](json& d) {
                    // A well-formed position, so only the level number makes it wrong.
                    d["hint"] = {0, 0, 20};
                },
                "/hint", "only the level-1"},
        BadCase{"hint not a position", 1, [](json& d) { d["hint"] = "here"; }, "/hint", "expected [x, y, z]"},
        BadCase{"unknown decoration", 2, [](json& d) { d["decoration"][0]["kind"] = "house"; }, "/decoration/0/kind",
                "found \"house\""},
        BadCase{"decoration of no size", 2, [](json& d) { d["decoration"][0]["scale"] = 0; }, "/decoration/0/scale",
                "above 0"},
        BadCase{"decoration yaw as text", 2, [](json& d) { d["decoration"][0]["yaw"] = "north"; }, "/decoration/0/yaw",
                "expected a number"},
        BadCase{"decoration on the road", 2,
                [](json& d) {
                    // One unit from the road's middle line, like the build spot refused above:
                    // scenery has to keep off the path too.
                    d["decoration"][0]["position"] = {1, 0, 25};
                },
                "/decoration/0/position", "stands on the path"}));

// Heights are bounded like x and z: a fuzzed layout whose first point lay at y = 1e20 made the path's length
// overflow its sample count.
INSTANTIATE_TEST_SUITE_P(
    Heights, BadLayout,
    testing::Values(BadCase{"first point far above", 2, [](json& d) { d["path"]["points"][0][1] = 1e20; },
                            "/path/points/0", "outside the playfield (x -15..15, y -100..100, z -15..55)"},
                    BadCase{"first point far below", 2, [](json& d) { d["path"]["points"][0][1] = -1e20; },
                            "/path/points/0", "outside the playfield"},
                    BadCase{"a point near the largest float", 2, [](json& d) { d["path"]["points"][1][1] = 3e38; },
                            "/path/points/1", "outside the playfield"},
                    BadCase{"a point just above the field", 2, [](json& d) { d["path"]["points"][1][1] = 100.5; },
                            "/path/points/1", "outside the playfield"},
                    BadCase{"a build spot high above", 2, [](json& d) { d["buildSpots"][0][1] = 1e20; },
                            "/buildSpots/0", "outside the playfield"},
                    BadCase{"an end trigger far below", 2, [](json& d) { d["endTrigger"]["center"][1] = -1e20; },
                            "/endTrigger/center", "outside the playfield"}));

// Uses raw text with line breaks, because the tables' dumped documents can't show that the line is
// right. The text also lacks its end trigger and build spots, yet the height is what must be
// reported.
TEST(LayoutParser, AHeightIsRefusedWithItsLine) {
    LayoutError error;
    EXPECT_FALSE(ParseLayout("{\n  \"path\": {\"points\": [\n    [0, 1e20, 40],\n    [0, 0, -9]]}}", 2, error));
    EXPECT_EQ(error.Message().rfind("levels/level-2.json:3: /path/points/0: ", 0), 0u) << error.Message();
}

// The inputs of earlier fuzz findings, kept in the fuzz corpus, are refused with a reason.
TEST(LayoutParser, TheFuzzFindingsKeptAreRefused) {
    // Counts the files read, so that an empty directory fails the test instead of passing it with
    // nothing checked.
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HUEWARD_FUZZ_LAYOUTS_DIR)) {
        // Opened as binary so that the parser gets the file's bytes unchanged, whatever the
        // platform does to line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function instead of a string.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Level 1 demands a hint and level 3 forbids one, so each input is tried under both rules.
        for (const int number : {1, 3}) {
            LayoutError error;
            EXPECT_FALSE(ParseLayout(text, number, error)) << entry.path();
            EXPECT_FALSE(error.reason.empty()) << entry.path();
        }
        ++found;
    }
    EXPECT_GT(found, 0) << HUEWARD_FUZZ_LAYOUTS_DIR;
}

}  // namespace
}  // namespace content
