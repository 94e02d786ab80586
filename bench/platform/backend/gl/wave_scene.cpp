/*
 * Builds a fixed scene from procedural meshes and plain colours, with no random numbers, so every
 * run draws the same thing. The scene is built once, and the minions' blend shapes are then moved
 * on before each frame. Objects of one kind share a mesh, while many get a material of their own,
 * which gives the renderer both repeated and differing work. The returned scene holds plain
 * pointers to components that live in the world, so the world must outlive it.
 */
#include "bench/platform/backend/gl/wave_scene.hpp"

#include <cmath>
#include <memory>

#include "platform/core/game_object.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace engine::bench {
namespace {

constexpr int kMinions = 55;
constexpr int kTurrets = 12;
constexpr int kProjectiles = 30;
constexpr int kRoadFrames = 200;  // two vertices each

const glm::vec4 kColours[] = {{0.95f, 0.33f, 0.38f, 1}, {0.62f, 0.42f, 0.95f, 1}, {0.35f, 0.85f, 0.5f, 1}};

// As t goes from 0 to 1, z runs from -20 to 150 and x swings up to 18 units either way; 6 radians
// make almost one full wave.
glm::vec3 RoadPoint(float t) { return {18.0f * std::sin(t * 6.0f), 0.0f, -20.0f + 170.0f * t}; }

std::shared_ptr<const Mesh> Shared(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

std::shared_ptr<Material> Lit(glm::vec4 colour) { return std::make_shared<Material>("Bench", "lit", colour); }

// The mesh is passed by shared pointer, so one serves every object of its kind. The returned
// renderer lets a caller go on setting it up, as the minions' tint does.
template <class Renderer = MeshRenderer>
Renderer& Place(World& world, const std::shared_ptr<const Mesh>& mesh, std::shared_ptr<Material> material,
                glm::vec3 position, bool shadow = false) {
    GameObject& object = world.CreateObject(mesh->name);
    object.transform().SetPosition(position);
    Renderer& renderer = object.AddComponent<Renderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = std::move(material);
    renderer.castShadow = shadow;
    return renderer;
}

Mesh MinionMesh() {
    Mesh mesh = ProceduralMesh::Capsule(1.2f, 4.0f, 16, 6);
    mesh.name = "Minion";
    // Each function gives the offset of a point, not its new place. The order of the two calls
    // matters: AnimateWave addresses squash as 0 and lean as 1.
    ProceduralMesh::AddBlendShape(mesh, "squash",
                                  [](glm::vec3 p) { return glm::vec3(0.25f * p.x, -0.2f * p.y, 0.25f * p.z); });
    ProceduralMesh::AddBlendShape(mesh, "lean", [](glm::vec3 p) { return glm::vec3(0.0f, 0.0f, 0.3f * p.y); });
    return mesh;
}

Mesh RoadMesh() {
    std::vector<RibbonFrame> frames;
    for (int i = 0; i < kRoadFrames; ++i) {
        // Dividing by one less than the count puts the last frame exactly at the end: 199 / 199 is
        // 1.
        const float t = static_cast<float>(i) / (kRoadFrames - 1);
        const glm::vec3 ahead = RoadPoint(t + 0.001f) - RoadPoint(t);
        // Swapping x and z and negating one turns the direction of travel into the level direction
        // across the road: straight along +z gives (1, 0, 0). z grows at each step, so the vector
        // is never zero when normalised. The 0.02 lifts the road off the ground plane, so that the
        // two do not share a depth.
        frames.push_back({RoadPoint(t) + glm::vec3(0, 0.02f, 0), glm::normalize(glm::vec3(ahead.z, 0, -ahead.x))});
    }
    Mesh mesh = ProceduralMesh::Ribbon(frames, 10.0f);
    mesh.name = "Road";
    return mesh;
}

}  // namespace

WaveScene BuildWaveScene(World& world, glm::ivec2 offscreen) {
    WaveScene scene;
    GameObject& eye = world.CreateObject("Main Camera");
    eye.transform().SetPosition({0, 95, -75});
    eye.transform().LookAt({0, 0, 45});
    scene.camera = &eye.AddComponent<Camera>();
    scene.camera->isMain = true;
    if (offscreen.x > 0) {
        scene.camera->targetTexture = std::make_shared<RenderTexture>();
        scene.camera->targetTexture->width = offscreen.x;
        scene.camera->targetTexture->height = offscreen.y;
    }
    world.CreateObject("Sun").transform().SetEulerAngles({55, -30, 0});
    world.FindByName("Sun")->AddComponent<Light>();

    Place(world, Shared(ProceduralMesh::Plane({160, 260})), Lit({0.55f, 0.82f, 0.45f, 1}), {0, 0, 60});
    Place(world, Shared(RoadMesh()), Lit({0.96f, 0.86f, 0.66f, 1}), {0, 0, 0});

    const auto minion = Shared(MinionMesh());
    for (int i = 0; i < kMinions; ++i) {
        const float t = 0.05f + 0.9f * static_cast<float>(i) / kMinions;
        // The remainder gives -1, 0 or 1, so the minions walk in three lanes 2.5 apart; as it also
        // picks the colour below, each lane has one colour.
        const glm::vec3 side{static_cast<float>(i % 3 - 1) * 2.5f, 2.0f, 0.0f};
        auto& renderer = Place<SkinnedMeshRenderer>(world, minion, Lit(glm::vec4(1)), RoadPoint(t) + side, true);
        // Every minion tints its own copy of the material, as the game's colour tweens do.
        renderer.material().color = kColours[i % 3];
        scene.minions.push_back(&renderer);
    }

    const auto base = Shared(ProceduralMesh::Cylinder(2.6f, 2.0f));
    const auto top = Shared(ProceduralMesh::Cone(1.9f, 4.5f));
    const auto spot = Shared(ProceduralMesh::Disc(3.5f));
    const auto stone = Lit({0.93f, 0.93f, 0.97f, 1});
    const auto slab = Lit({0.8f, 0.8f, 0.86f, 1});
    for (int i = 0; i < kTurrets; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kTurrets;
        const glm::vec3 at = RoadPoint(t) + glm::vec3(i % 2 ? 11.0f : -11.0f, 0, 0);
        Place(world, spot, slab, at + glm::vec3(0, 0.03f, 0));
        Place(world, base, stone, at + glm::vec3(0, 1, 0), true);
        // The base is 2 high and centred at 1, so its top is at 2; half of the cone's 4.5 more
        // gives 4.25, and the cone rests on it.
        Place(world, top, Lit(kColours[i % 3]), at + glm::vec3(0, 4.25f, 0));
    }

    const auto ball = Shared(ProceduralMesh::Sphere(0.7f, 12, 8));
    for (int i = 0; i < kProjectiles; ++i) {
        const float t = static_cast<float>(i) / kProjectiles;
        auto material = Lit(kColours[i % 3]);
        material->SetColor("_EmissionColor", kColours[i % 3] * 0.5f);
        Place(world, ball, material, RoadPoint(t) + glm::vec3(4, 5, 0));
    }

    const auto mark = Shared(ProceduralMesh::Disc(3.0f));
    for (int i = 0; i < 6; ++i) {
        // Only alpha is scaled, from 1 to 0.45. The marks lie at 0.06, above the road at 0.02, so
        // the road does not hide them.
        auto material = Lit(kColours[i % 3] * glm::vec4(1, 1, 1, 0.45f));
        material->SetTransparent(true);
        Place(world, mark, material, RoadPoint(0.1f + 0.13f * static_cast<float>(i)) + glm::vec3(0, 0.06f, 0));
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& effect = world.CreateObject("Burst");
        effect.transform().SetPosition(RoadPoint(0.2f + 0.2f * static_cast<float>(i)) + glm::vec3(0, 2, 0));
        ParticleEffect& burst = effect.AddComponent<ParticleEffect>();
        burst.burst.count = 20;
        burst.burst.color = kColours[i % 3];
        burst.Play();
    }

    Place(world, Shared(ProceduralMesh::Sphere(7.0f)), Lit({1.0f, 0.72f, 0.85f, 1}),
          RoadPoint(1.0f) + glm::vec3(0, 7, 8), true);
    const auto trunk = Shared(ProceduralMesh::Cylinder(0.6f, 3.0f, 10));
    const auto crown = Shared(ProceduralMesh::Sphere(2.4f, 14, 10));
    for (int i = 0; i < 20; ++i) {
        const float z = -10.0f + 9.0f * static_cast<float>(i);
        // Trees alternate sides at 34, 40 or 46 from the middle. The road swings to 18 and the
        // turrets stand 11 beyond it, at 29 at most, so the trees keep clear of both.
        const float x = (i % 2 ? 1.0f : -1.0f) * (34.0f + 6.0f * static_cast<float>(i % 3));
        Place(world, trunk, Lit({0.6f, 0.45f, 0.35f, 1}), {x, 1.5f, z});
        Place(world, crown, Lit({0.3f, 0.7f, 0.42f, 1}), {x, 4.5f, z}, true);
    }
    return scene;
}

void AnimateWave(WaveScene& scene, int frame) {
    for (std::size_t i = 0; i < scene.minions.size(); ++i) {
        // The pose follows from the frame number alone, so a given number gives the same picture
        // again. A cycle takes 2 pi / 0.2, about 31 frames, and each minion is one radian ahead of
        // the one before, so they do not move in step. Both weights stay between 0 and 100, with
        // lean a quarter of a cycle from squash.
        const float phase = static_cast<float>(frame) * 0.2f + static_cast<float>(i);
        scene.minions[i]->SetBlendShapeWeight(0, 50.0f + 50.0f * std::sin(phase));
        scene.minions[i]->SetBlendShapeWeight(1, 50.0f + 50.0f * std::cos(phase));
    }
}

}  // namespace engine::bench
