#include "content/layout_templates.hpp"

#include <cmath>
#include <memory>

#include "content/colliders.hpp"
#include "content/ground_hint.hpp"
#include "content/layouts/stage.hpp"
#include "content/parts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace content {
namespace {

using engine::GameObject;

// The road drawn under the walking band, a little wider than it.
constexpr float kRoadWidth = 2 * kWalkHalfWidth + 2.0f;
// The road lies at 0.03 and its edge at 0.015, both just above the ground at 0; surfaces at equal
// heights would flicker where they overlap.
constexpr float kRoadLift = 0.03f;
constexpr float kRoadSampleSpacing = 1.0f;
// A build spot's tap target: the pad and a little above it.
constexpr glm::vec3 kSpotColliderSize{3.0f, 0.6f, 3.0f};

// The road's darker edge: a wider ribbon just under it, showing along both sides.
constexpr float kRoadEdgeWidth = kRoadWidth + 0.9f;
constexpr float kRoadEdgeLift = kRoadLift * 0.5f;

// The gate the road starts at, out of which minions come: two posts either side, a lintel and a dark mouth.
constexpr float kGateHeight = 3.6f;
constexpr float kPostSide = 0.9f;
constexpr float kMouthDepth = 1.2f;

// Light chevrons on the road, pointing the way the minions walk, one every few units from a little past the gate to
// short of the queen. None stands on another stretch of the road (where layout 1's rows cross its spine), so that
// each one tells a single way.
constexpr float kArrowSpacing = 5.0f;
constexpr float kArrowHalfWidth = 0.9f;  ///< across the road, from the tip to each arm's end
constexpr float kArrowLength = 0.8f;     ///< along the road, from the arms' ends to the tip
constexpr float kArrowThickness = 0.35f;
constexpr float kArrowLift = kRoadLift * 2;
constexpr float kArrowsFrom = 4.0f;              ///< units along the road from the gate to the first chevron
constexpr float kArrowsShortOf = 8.0f;           ///< units along the road from the last chevron to the road's end
constexpr float kOtherStretch = 3 * kRoadWidth;  ///< units along the road beyond which a stretch is another one

struct RoadMeshes {
    MeshPtr road;
    MeshPtr edge;
    MeshPtr arrows;
};

// Samples the spline through the path points and raises each sample by lift. The sample's right
// vector goes along with it, giving the ribbon the direction in which to spread its width.
MeshPtr Ribbon(const Layout& layout, float width, float lift, const std::string& name) {
    const engine::SplinePath path(layout.pathPoints, false, layout.file);
    std::vector<engine::RibbonFrame> frames;
    for (const engine::PathSample& s : path.Sample(kRoadSampleSpacing))
        frames.push_back({s.position + glm::vec3(0, lift, 0), s.right});
    engine::Mesh ribbon = engine::ProceduralMesh::Ribbon(frames, width);
    ribbon.name = name + " " + layout.file;
    return std::make_shared<const engine::Mesh>(std::move(ribbon));
}

// Whether a chevron at the point a distance `along` the road would lie on another stretch of it, one farther along it
// than kOtherStretch either way: the road's samples, a unit apart, are the stretches' middles.
bool OnAnotherStretch(const std::vector<engine::PathSample>& road, glm::vec3 point, float along) {
    for (std::size_t j = 0; j < road.size(); ++j) {
        if (std::abs(static_cast<float>(j) * kRoadSampleSpacing - along) <= kOtherStretch) continue;
        if (glm::distance(point, road[j].position) < kRoadWidth * 0.5f + kArrowHalfWidth + 0.5f) return true;
    }
    return false;
}

MeshPtr Arrows(const Layout& layout) {
    constexpr float kStep = 0.25f;  ///< units between the places tried for a chevron
    const engine::SplinePath path(layout.pathPoints, false, layout.file);
    const std::vector<engine::PathSample> road = path.Sample(kRoadSampleSpacing);
    const std::vector<engine::PathSample> places = path.Sample(kStep);
    engine::Mesh arrows;
    float next = kArrowsFrom;  // the least distance along the road for the next chevron
    const float last = static_cast<float>(places.size()) * kStep - kArrowsShortOf;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float along = static_cast<float>(i) * kStep;
        if (along > last) break;
        const engine::PathSample& s = places[i];
        if (along < next || OnAnotherStretch(road, s.position, along)) continue;
        next = along + kArrowSpacing;
        const glm::vec3 lift{0, kArrowLift, 0};
        const glm::vec3 tip = s.position + s.forward * (kArrowLength * 0.5f) + lift;
        const glm::vec3 up = glm::cross(s.right, s.forward);
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 end =
                s.position - s.forward * (kArrowLength * 0.5f) + s.right * (side * kArrowHalfWidth) + lift;
            const glm::vec3 across = glm::normalize(glm::cross(glm::normalize(tip - end), up));
            engine::ProceduralMesh::Append(
                arrows, engine::ProceduralMesh::Ribbon({{end, across}, {tip, across}}, kArrowThickness));
        }
    }
    arrows.name = "RoadArrows " + layout.file;
    return std::make_shared<const engine::Mesh>(std::move(arrows));
}

RoadMeshes RoadMesh(const Layout& layout) {
    return {Ribbon(layout, kRoadWidth, kRoadLift, "Road"), Ribbon(layout, kRoadEdgeWidth, kRoadEdgeLift, "RoadEdge"),
            Arrows(layout)};
}

GameObject& Child(GameObject& root, std::string name, std::string tag, glm::vec3 position) {
    GameObject& object = root.world().CreateObject(std::move(name), &root.transform());
    object.tag = std::move(tag);
    object.transform().SetLocalPosition(position);
    return object;
}

void AddHint(GameObject& root, glm::vec3 position) {
    const Meshes& meshes = Meshes::Get();
    GameObject& hint = Child(root, "Hint", "Untagged", position);
    AddMeshChild(hint, "Ring", meshes.hintRing, Palette::Get().hint, {0, 0.05f, 0});
    AddMeshChild(hint, "Arrow", meshes.hintArrow, Palette::Get().hint, {0, 0, 0});
    hint.AddComponent<GroundHint>();
    hint.SetActive(false);
}

void AddDecoration(GameObject& root, const Decoration& d, int index) {
    const Meshes& meshes = Meshes::Get();
    const Palette& palette = Palette::Get();
    // Indexed by the enum's value, so the order must match DecorationKind: Tree 0, Rock 1, Bush 2.
    static constexpr const char* kNames[] = {"Tree", "Rock", "Bush"};
    GameObject& item = Child(root, std::string(kNames[static_cast<int>(d.kind)]) + " " + std::to_string(index),
                             "Untagged", d.position);
    item.transform().SetLocalRotation(engine::Euler(0, d.yaw, 0));
    // The scale also stretches the offsets of the parts below: at scale 2 a tree's crown sits 6
    // units up instead of 3.
    item.transform().SetLocalScale(glm::vec3(d.scale));
    switch (d.kind) {
        case DecorationKind::Tree:
            AddMeshChild(item, "Trunk", meshes.treeTrunk, palette.trunk, {0, 1.0f, 0});
            AddMeshChild(item, "Crown", meshes.treeCrown, palette.leaves, {0, 3.0f, 0}).castShadow = true;
            break;
        case DecorationKind::Rock:
            AddMeshChild(item, "Stone", meshes.rock, palette.rock, {0, 0.3f, 0}, {1.3f, 0.8f, 1.1f}).castShadow = true;
            break;
        case DecorationKind::Bush:
            AddMeshChild(item, "Leaves", meshes.bush, palette.leaves, {0, 0, 0}).castShadow = true;
            break;
    }
}

// Faces along the road's first stretch, behind its first point, so that the road runs out of the gate.
void AddGate(GameObject& root, const Layout& layout) {
    if (layout.pathPoints.size() < 2) return;
    const glm::vec3 start = layout.pathPoints[0];
    const glm::vec3 ahead = layout.pathPoints[1] - start;
    const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
    GameObject& gate = Child(root, kGateName, "Untagged", start);
    gate.transform().SetLocalRotation(engine::Euler(0, yaw, 0));
    const Meshes& meshes = Meshes::Get();
    const Palette& palette = Palette::Get();
    const float side = kRoadEdgeWidth * 0.5f + kPostSide * 0.5f;
    for (const float x : {-side, side})
        AddMeshChild(gate, "Post", meshes.cube, palette.rock, {x, kGateHeight * 0.5f, 0},
                     {kPostSide, kGateHeight, kPostSide})
            .castShadow = true;
    AddMeshChild(gate, "Lintel", meshes.cube, palette.rock, {0, kGateHeight + 0.3f, 0},
                 {2 * side + kPostSide + 0.4f, 0.6f, kPostSide + 0.2f});
    AddMeshChild(gate, "Mouth", meshes.cube, palette.pit, {0, kGateHeight * 0.5f, -kMouthDepth * 0.5f},
                 {2 * side - kPostSide, kGateHeight, kMouthDepth});
}

void Build(GameObject& root, const Layout& layout, const RoadMeshes& road) {
    if (layout.hint) AddHint(root, *layout.hint);

    GameObject& path = Child(root, "Path", "sc", {0, 0, 0});
    auto& spline = path.AddComponent<engine::SplinePathComponent>();
    spline.path.points = layout.pathPoints;
    spline.path.name = layout.file;
    spline.path.Rebuild();
    AddMesh(path, road.road, Palette::Get().road);
    AddMeshChild(path, "RoadEdge", road.edge, Palette::Get().roadEdge, {0, 0, 0});
    AddMeshChild(path, "RoadArrows", road.arrows, Palette::Get().roadArrow, {0, 0, 0});
    AddGate(root, layout);

    GameObject& end = Child(root, "EndTrigger", "EndTrigger", layout.endTrigger.center);
    AddBoxCollider(end, {0, 0, 0}, layout.endTrigger.size, true);
    for (const LayoutBox& box : layout.destroyers) {
        GameObject& destroyer = Child(root, "Destroyer", "Destroyer", box.center);
        AddBoxCollider(destroyer, {0, 0, 0}, box.size, true);
    }

    for (std::size_t i = 0; i < layout.buildSpots.size(); ++i) {
        GameObject& spot = Child(root, "BuildSpot " + std::to_string(i), "tp", layout.buildSpots[i]);
        AddBoxCollider(spot, {0, kSpotColliderSize.y * 0.5f, 0}, kSpotColliderSize, false);
        AddMeshChild(spot, "Pad", Meshes::Get().pad, Palette::Get().pad, {0, 0.15f, 0});
        AddMeshChild(spot, "PadMark", Meshes::Get().padMark, Palette::Get().padMark, {0, 0.33f, 0});
    }

    for (std::size_t i = 0; i < layout.decoration.size(); ++i)
        AddDecoration(root, layout.decoration[i], static_cast<int>(i));
}

}  // namespace

// Computes the road meshes anew on each call, unlike a registered template.
void BuildLayout(GameObject& root, const Layout& layout) { Build(root, layout, RoadMesh(layout)); }

// The result is in number order but skips failed layouts, so an index is not a level number: if
// layout 3 fails, element 2 is layout 4. Use Layout::number instead.
std::vector<Layout> RegisterLayouts(engine::ResourceRegistry& registry,
                                    const std::optional<std::filesystem::path>& resourceDirectory) {
    std::vector<Layout> registered;
    for (int number = 1; number <= kLayoutCount; ++number) {
        LayoutError error;
        std::optional<Layout> layout = LoadLayout(number, resourceDirectory, error);
        if (!layout) {
            engine::Log::Error(error.Message(), "; the template ", LayoutTemplateName(number), " is not registered");
            continue;
        }
        // The build function outlives this loop, so it shares ownership of its own copy; the
        // original is moved into the result below.
        auto shared = std::make_shared<const Layout>(*layout);
        engine::Template description;
        description.name = LayoutTemplateName(number);
        // The road capture is evaluated here, once, not when a clone is built.
        description.build = [shared, road = RoadMesh(*shared)](GameObject& root) { Build(root, *shared, road); };
        registry.Register(std::move(description));
        registered.push_back(std::move(*layout));
    }
    return registered;
}

}  // namespace content
