#include "content/boss_templates.hpp"

#include <memory>
#include <string>
#include <string_view>

#include "content/colliders.hpp"
#include "content/mesh_parts.hpp"
#include "content/parts.hpp"
#include "content/screen_pin.hpp"
#include "content/ui_parts.hpp"
#include "content/world_label.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "game/waves/dead_part_two.hpp"
#include "game/waves/dead_particles.hpp"
#include "game/waves/health_bar.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/procedural_mesh.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::ProceduralMesh;

// The boss's soles in its own space (one unit below its centre once scaled), as a minion's.
constexpr float kSole = -1.0f / kBossScale;
constexpr float kBodyRadius = 0.75f;
constexpr float kBodyHeight = 2.0f;
constexpr float kBodyCentre = kSole + 1.05f;
constexpr float kHeadTop = kBodyCentre + kBodyHeight * 0.5f;
// The health bar floats over the horns; its size on screen, in canvas units, reads at arm's length on a phone.
constexpr float kBarHeight = kHeadTop + 0.75f;
constexpr glm::vec2 kBarSize{250, 34};
constexpr float kBarBorder = 7;
constexpr glm::vec4 kBarFrame{0.12f, 0.1f, 0.16f, 0.9f};
constexpr glm::vec4 kBarEmpty{0.36f, 0.12f, 0.1f, 1};

constexpr int kHexagon = 6;

// A broad body on short legs with two horns; the walk squash flattens it about its soles as a step lands.
Mesh BossBody() {
    Mesh body;
    ProceduralMesh::Append(body, ProceduralMesh::Capsule(kBodyRadius, kBodyHeight, 20, 8), At({0, kBodyCentre, 0}));
    const Mesh leg = ProceduralMesh::Capsule(0.22f, 0.6f, 10, 4);
    ProceduralMesh::Append(body, leg, At({0.38f, kSole + 0.3f, 0}));
    ProceduralMesh::Append(body, leg, At({-0.38f, kSole + 0.3f, 0}));
    const Mesh horn = ProceduralMesh::Cone(0.16f, 0.55f, 10);
    ProceduralMesh::Append(body, horn, At({0.42f, kHeadTop - 0.05f, 0}) * TurnedZ(-25));
    ProceduralMesh::Append(body, horn, At({-0.42f, kHeadTop - 0.05f, 0}) * TurnedZ(25));
    ProceduralMesh::AddBlendShape(
        body, "walk", [](glm::vec3 p) { return glm::vec3(p.x * 0.14f, -(p.y - kSole) * 0.16f, p.z * 0.14f); });
    return body;
}

Mesh BossEyes() {
    Mesh eyes;
    const Mesh eye = ProceduralMesh::Sphere(0.15f, 10, 6);
    ProceduralMesh::Append(eyes, eye, At({0.26f, kBodyCentre + 0.5f, 0.66f}));
    ProceduralMesh::Append(eyes, eye, At({-0.26f, kBodyCentre + 0.5f, 0.66f}));
    return eyes;
}

// The boss's shape: a thin hexagon standing upright and facing forward, on its chest and at the gun's muzzle.
Mesh ForwardHexagon() {
    Mesh badge;
    ProceduralMesh::Append(badge, ProceduralMesh::Cylinder(0.34f, 0.08f, kHexagon), TurnedX(90));
    return badge;
}

// The gun, pointing along +z: a hexagonal barrel on a block, a hexagon ring near the muzzle.
constexpr float kBarrelLength = 2.6f;
Mesh GunBody() {
    Mesh gun;
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.8f, 0.7f, 1.3f}), At({0, 0, -0.4f}));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.3f, 0.8f, 0.35f}), At({0, -0.6f, -0.6f}));
    return gun;
}
Mesh GunBarrel() {
    Mesh barrel;
    ProceduralMesh::Append(barrel, ProceduralMesh::Cylinder(0.26f, kBarrelLength, kHexagon),
                           At({0, 0.1f, kBarrelLength * 0.5f}) * TurnedX(90));
    ProceduralMesh::Append(barrel, ProceduralMesh::Cylinder(0.38f, 0.22f, kHexagon),
                           At({0, 0.1f, kBarrelLength - 0.3f}) * TurnedX(90));
    return barrel;
}

struct BossLook {
    std::shared_ptr<const Mesh> body = Share(BossBody(), "BossBody");
    std::shared_ptr<const Mesh> eyes = Share(BossEyes(), "BossEyes");
    std::shared_ptr<const Mesh> badge = Share(ForwardHexagon(), "BossBadge");
    std::shared_ptr<const Mesh> gunBody = Share(GunBody(), "GunBody");
    std::shared_ptr<const Mesh> gunBarrel = Share(GunBarrel(), "GunBarrel");
    MaterialPtr hue = std::make_shared<engine::Material>("Boss", "lit", glm::vec4(kBossRgb, 1));
    MaterialPtr metal = std::make_shared<engine::Material>("GunMetal", "lit", glm::vec4(0.22f, 0.22f, 0.27f, 1));
    std::shared_ptr<const Mesh> muzzleHexagon = Share(ForwardHexagon(), "MuzzleHexagon");
    MaterialPtr flash = std::make_shared<engine::Material>("MuzzleFlash", "unlit", glm::vec4(1.0f, 0.78f, 0.35f, 1));

    static const BossLook& Get() {
        static const BossLook look;
        return look;
    }
};

// The bar lives on the label canvas, pinned over the boss's head; without a canvas (a bare world) it is kept under
// the bar's own object, where it still holds the fill.
void AddHealthBar(GameObject& boss, Boss& component) {
    GameObject& barObject = boss.world().CreateObject("HealthBar", &boss.transform());
    barObject.transform().SetLocalPosition({0, kBarHeight, 0});
    auto& bar = barObject.AddComponent<HealthBar>();
    component.healthBar = bar;

    GameObject* canvas = boss.world().FindByName(kLabelCanvas);
    const glm::vec2 frameSize = kBarSize + glm::vec2(2 * kBarBorder);
    engine::Image& frame = AddPicture(canvas ? *canvas : barObject, "BossHealth", kRoundedSprite, kBarFrame,
                                      Placement::At({0.5f, 0.5f}, {0, 0}, frameSize));
    AddPicture(frame.gameObject(), "Empty", "", kBarEmpty, Placement::At({0.5f, 0.5f}, {0, 0}, kBarSize));
    engine::Image& fill = AddPicture(frame.gameObject(), "Fill", "", glm::vec4(kBossRgb, 1),
                                     Placement::At({0.5f, 0.5f}, {0, 0}, kBarSize));
    fill.fillMethod = engine::FillMethod::Horizontal;
    bar.fill = fill;
    barObject.AddComponent<ScreenPin>().element = frame.gameObject().GetComponent<engine::RectTransform>();
}

void RegisterBoss(engine::ResourceRegistry& registry) {
    RegisterTemplate(
        registry, "Boss", "Boss",
        [](GameObject& root) {
            const BossLook& look = BossLook::Get();
            AddSkinnedMesh(root, look.body, look.hue);
            AddMeshChild(root, "Eyes", look.eyes, Palette::Get().eyes, {0, 0, 0});
            AddMeshChild(root, "Badge", look.badge, Palette::Get().badge, {0, kBodyCentre, kBodyRadius});
            // The body meets the end trigger and the queen's volume.
            AddCapsuleCollider(root, {0, kBodyCentre, 0}, kBodyRadius, kBodyHeight, true);
            // What taps hit: wider than the body, and on an object of its own so that it meets no volume for it.
            GameObject& tapArea = root.world().CreateObject("TapArea", &root.transform());
            tapArea.tag = "Boss";
            AddSphereCollider(tapArea, {0, kBodyCentre, 0}, kBossTapRadius, false);
            AddHealthBar(root, root.AddComponent<Boss>());
        },
        kBossScale);
}

void RegisterGun(engine::ResourceRegistry& registry) {
    RegisterTemplate(registry, "Gun", "Untagged", [](GameObject& root) {
        const BossLook& look = BossLook::Get();
        auto& gun = root.AddComponent<GunController>();
        // The first child recoils; the muzzle is at the barrel's end.
        GameObject& pivot = root.world().CreateObject("Pivot", &root.transform());
        AddMeshChild(pivot, "Body", look.gunBody, look.metal, {0, 0, 0});
        AddMeshChild(pivot, "Barrel", look.gunBarrel, look.hue, {0, 0, 0});
        GameObject& muzzle = root.world().CreateObject("FirePoint", &pivot.transform());
        muzzle.transform().SetLocalPosition({0, 0.1f, kBarrelLength + 0.1f});
        gun.firePoint = muzzle;
    });
}

constexpr const char* kMuzzleFlash = "particles/GunHit";
constexpr float kMuzzleHexagonLife = 0.12f;
constexpr float kMuzzleHexagonSize = 1.8f;

// The boss's hexagon flashes at the muzzle, facing along the barrel, and shrinks to nothing at once.
void AddMuzzleHexagon(GameObject& flash) {
    const BossLook& look = BossLook::Get();
    engine::MeshRenderer& hexagon =
        AddMeshChild(flash, "Hexagon", look.muzzleHexagon, look.flash, {0, 0, 0}, glm::vec3(kMuzzleHexagonSize));
    engine::TweenScale(hexagon.transform(), 0, kMuzzleHexagonLife).SetEase(engine::Ease::Linear);
}

struct Burst {
    const char* name;
    engine::BurstRecipe recipe;
    bool playOnAwake;
    bool lasting;  // kept 3 s (DeadPart2) instead of 1.5 s (DeadParticles)
};

engine::BurstRecipe Recipe(int count, float speed, float lifetime, float size, glm::vec4 colour, float gravity) {
    engine::BurstRecipe r;
    r.count = count;
    r.speed = speed;
    r.lifetime = lifetime;
    r.size = size;
    r.color = colour;
    r.gravity = gravity;
    return r;
}

void RegisterEffects(engine::ResourceRegistry& registry) {
    const glm::vec4 hue(kBossRgb, 1);
    const glm::vec4 spark{1.0f, 0.9f, 0.45f, 1};
    const glm::vec4 queen{0.98f, 0.7f, 0.85f, 1};
    const Burst bursts[] = {
        // The muzzle flash is played by the gun when it has placed it.
        {kMuzzleFlash, Recipe(12, 5, 0.22f, 0.22f, hue, 0), false, false},
        {"particles/GunHit2", Recipe(8, 6, 0.4f, 0.3f, spark, 4), true, false},
        {"BossDamage", Recipe(14, 7, 0.5f, 0.4f, hue, 8), true, false},
        {"BossDead", Recipe(70, 13, 1.3f, 0.7f, hue, 7), true, true},
        {"QueenDead", Recipe(60, 11, 1.3f, 0.6f, queen, 7), true, true},
    };
    for (const Burst& burst : bursts)
        RegisterTemplate(registry, burst.name, "Untagged", [burst](GameObject& root) {
            auto& effect = root.AddComponent<engine::ParticleEffect>();
            effect.burst = burst.recipe;
            effect.playOnAwake = burst.playOnAwake;
            if (burst.lasting)
                root.AddComponent<DeadPart2>();
            else
                root.AddComponent<DeadParticles>();
            if (std::string_view(burst.name) == kMuzzleFlash) AddMuzzleHexagon(root);
        });
}

}  // namespace

void RegisterBossTemplates(engine::ResourceRegistry& registry) {
    RegisterBoss(registry);
    RegisterGun(registry);
    RegisterEffects(registry);
}

}  // namespace content
