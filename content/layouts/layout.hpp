// Level layouts: what resources/levels/level-N.json holds and how it is checked.
//
// A layout file is one JSON object. Positions are [x, y, z] in scene units on the shared stage (stage.hpp):
// y is up, the ground is y = 0, the queen stands at the bottom of the screen and the playfield spans
// x -15..15, z -15..55. Fields:
//
//   "name"        string, optional: how logs and reports call the layout.
//   "path"        object with "points": an array of at least 2 positions, the road's control points. Minions
//                 start at the first; the last must be the queen's place (within 1 unit).
//   "endTrigger"  box {"center": position, "size": [x, y, z] all above 0}: the path must cross it (one unit
//                 above the ground, where minions walk) within its last 20 units.
//   "destroyers"  optional array of boxes like "endTrigger". They remove a minion without counting it, so none
//                 may touch the walking band of the path, nor the point below the ground where minions are
//                 cloned (0, -50, 0).
//   "buildSpots"  array of 6 to 12 positions, where turrets can be built: each 4 to 12 units from the path and
//                 at least 3.5 units from every other spot.
//   "hint"        position of the tutorial hint: required in level-1.json, refused in every other file.
//   "decoration"  optional array of {"kind": "tree" | "rock" | "bush", "position": position,
//                 "scale": number above 0 (optional, 1), "yaw": degrees (optional, 0)}, clear of the
//                 walking band.
//
// Every position of a layout lies inside the playfield. A field not named here is refused (a misspelt name
// would otherwise be ignored). A file that breaks a rule is reported as "file:line: field: reason", the field
// named by JSON pointer, for example "levels/level-3.json:7: /path/points/4: expected [x, y, z]", and its
// template is not registered.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

inline constexpr int kLayoutCount = 5;

struct LayoutBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

enum class DecorationKind { Tree, Rock, Bush };

struct Decoration {
    DecorationKind kind = DecorationKind::Tree;
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float yaw = 0.0f;  ///< degrees about y
};

struct Layout {
    int number = 0;
    std::string file;  ///< "levels/level-1.json"
    std::string name;
    std::vector<glm::vec3> pathPoints;
    LayoutBox endTrigger;
    std::vector<LayoutBox> destroyers;
    std::vector<glm::vec3> buildSpots;
    std::optional<glm::vec3> hint;
    std::vector<Decoration> decoration;
};

// What went wrong with a layout file, and where.
struct LayoutError {
    std::string file;
    std::string field;  ///< a JSON pointer, "/path/points/4"; empty when the fault is the file as a whole
    std::string reason;
    int line = 0;  ///< where the field (or the fault) stands in the file, from 1; 0 when the file was not read

    std::string Message() const;
};

// "levels/level-3.json"
std::string LayoutFileName(int number);
// "levels/level-3"
std::string LayoutTemplateName(int number);

// Parses and checks one file's text. On a fault, error says which field and why.
std::optional<Layout> ParseLayout(std::string_view text, int number, LayoutError& error);

// The text of a layout file: from the copies built into the program, or from resourceDirectory/levels/ when
// one is given. Nothing, with error set, when the file is missing or unreadable.
std::optional<std::string> ReadLayoutFile(int number, const std::optional<std::filesystem::path>& resourceDirectory,
                                          LayoutError& error);

// Reads and checks one layout.
std::optional<Layout> LoadLayout(int number, const std::optional<std::filesystem::path>& resourceDirectory,
                                 LayoutError& error);

}  // namespace content
