#include "content/boss_templates.hpp"

#include <memory>
#include <string>

#include "content/colliders.hpp"
#include "content/mesh_parts.hpp"
#include "content/muzzle_flash.hpp"
#include "content/parts.hpp"
#include "content/queen_reel.hpp"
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

// The gun, pointing along +z with its pivot where the barrel leaves the body. The body, in gun metal: a receiver with
// a rail on top, a rear sight of two posts before the eye, a front sight on the barrel's end, a grip raked back
// under the receiver, its trigger and guard. The barrel, in the boss's hue: hexagonal, with cooling rings and a
// broad hexagonal muzzle.
constexpr float kBarrelLength = 2.7f;
constexpr float kGunRaise = -6;    // degrees about x
constexpr float kGunTurnIn = -16;  // degrees about y
constexpr float kGunSize = 1.15f;
constexpr float kBore = 0.12f;  // the barrel's axis above the pivot
Mesh HexagonAlongZ(float radius, float length, float middle) {
    Mesh part;
    ProceduralMesh::Append(part, ProceduralMesh::Cylinder(radius, length, kHexagon),
                           At({0, kBore, middle}) * TurnedX(90));
    return part;
}
Mesh GunBody() {
    Mesh gun;
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.72f, 0.66f, 1.6f}), At({0, 0.02f, -0.5f}));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.5f, 0.14f, 1.0f}), At({0, -0.34f, -0.05f}));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.24f, 0.1f, 1.5f}), At({0, 0.4f, -0.5f}));
    for (const float side : {-0.11f, 0.11f})
        ProceduralMesh::Append(gun, ProceduralMesh::Box({0.08f, 0.22f, 0.12f}), At({side, 0.55f, -1.15f}));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.06f, 0.2f, 0.16f}),
                           At({0, kBore + 0.3f, kBarrelLength - 0.55f}));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.3f, 0.95f, 0.42f}), At({0, -0.72f, -0.95f}) * TurnedX(-16));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.07f, 0.26f, 0.08f}), At({0, -0.42f, -0.5f}) * TurnedX(-10));
    ProceduralMesh::Append(gun, ProceduralMesh::Box({0.1f, 0.06f, 0.52f}), At({0, -0.62f, -0.45f}));
    return gun;
}
Mesh GunBarrel() {
    Mesh barrel;
    ProceduralMesh::Append(barrel, HexagonAlongZ(0.22f, kBarrelLength, kBarrelLength * 0.5f));
    for (const float at : {0.55f, 0.85f, 1.15f}) ProceduralMesh::Append(barrel, HexagonAlongZ(0.3f, 0.12f, at));
    ProceduralMesh::Append(barrel, HexagonAlongZ(0.36f, 0.34f, kBarrelLength - 0.17f));
    return barrel;
}

struct BossLook {
    std::shared_ptr<const Mesh> body = Share(BossBody(), "BossBody");
    std::shared_ptr<const Mesh> eyes = Share(BossEyes(), "BossEyes");
    std::shared_ptr<const Mesh> badge = Share(ForwardHexagon(), "BossBadge");
    std::shared_ptr<const Mesh> gunBody = Share(GunBody(), "GunBody");
    std::shared_ptr<const Mesh> gunBarrel = Share(GunBarrel(), "GunBarrel");
    MaterialPtr hue = std::make_shared<engine::Material>("Boss", "lit", glm::vec4(kBossRgb, 1));
    MaterialPtr metal = std::make_shared<engine::Material>("GunMetal", "lit", glm::vec4(0.3f, 0.31f, 0.38f, 1));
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
        // Turned in from the right and raised a little, so that the eye sees its side, not only its back.
        pivot.transform().SetLocalRotation(engine::Euler(kGunRaise, kGunTurnIn, 0));
        pivot.transform().SetLocalScale(glm::vec3(kGunSize));
        AddMeshChild(pivot, "Body", look.gunBody, look.metal, {0, 0, 0});
        AddMeshChild(pivot, "Barrel", look.gunBarrel, look.hue, {0, 0, 0});
        GameObject& muzzle = root.world().CreateObject("FirePoint", &pivot.transform());
        muzzle.transform().SetLocalPosition({0, kBore, kBarrelLength + 0.1f});
        gun.firePoint = muzzle;
    });
}

constexpr float kMuzzleHexagonLife = 0.12f;
constexpr float kMuzzleHexagonSize = 1.8f;

// What an effect object holds beside its burst: how long it stays, and any look of its own.
using Finish = void (*)(GameObject&);

void Short(GameObject& effect) { effect.AddComponent<DeadParticles>(); }
void Lasting(GameObject& effect) { effect.AddComponent<DeadPart2>(); }

// The boss's hexagon flashes at the muzzle, facing along the barrel, and shrinks to nothing at once.
void WithMuzzleHexagon(GameObject& flash) {
    const BossLook& look = BossLook::Get();
    engine::MeshRenderer& hexagon =
        AddMeshChild(flash, "Hexagon", look.muzzleHexagon, look.flash, {0, 0, 0}, glm::vec3(kMuzzleHexagonSize));
    auto& shrink = flash.AddComponent<MuzzleFlash>();
    shrink.hexagon = hexagon.gameObject();
    shrink.size = kMuzzleHexagonSize;
    shrink.life = kMuzzleHexagonLife;
}

// The boss's blow at the queen sends her reeling.
void WithQueenReel(GameObject& effect) { effect.AddComponent<QueenReel>(); }

struct Burst {
    const char* name;
    engine::BurstRecipe recipe;
    bool playOnAwake;
    Finish finish;
};

engine::BurstRecipe Recipe(int count, float speed, float lifetime, float size, glm::vec4 colour, float gravity,
                           float radius = 0, float spread = 1) {
    engine::BurstRecipe r;
    r.count = count;
    r.speed = speed;
    r.lifetime = lifetime;
    r.size = size;
    r.color = colour;
    r.gravity = gravity;
    r.radius = radius;
    r.spread = spread;
    return r;
}

void RegisterEffects(engine::ResourceRegistry& registry) {
    const glm::vec4 hue(kBossRgb, 1);
    const glm::vec4 spark{1.0f, 0.9f, 0.45f, 1};
    const glm::vec4 smoke{0.97f, 0.97f, 0.94f, 1};
    // The boss bursts from the whole of its body, in chunks of its hue that start out over its height.
    constexpr float kBossHeight = (kHeadTop - kSole) * kBossScale;
    constexpr float bossReach = 0.55f * kBossHeight;
    const Burst bursts[] = {
        // The muzzle flash is played by the gun when it has placed it.
        {"particles/GunHit", Recipe(12, 5, 0.22f, 0.22f, hue, 0), false, WithMuzzleHexagon},
        {"particles/GunHit2", Recipe(8, 6, 0.4f, 0.3f, spark, 4), true, Short},
        {"particles/GunMiss", Recipe(16, 5, 0.55f, 1.4f, smoke, 8, 0.5f, 0.8f), true, Short},
        {"BossDamage", Recipe(14, 7, 0.5f, 0.4f, hue, 8), true, Short},
        {"BossDead", Recipe(64, 7, 1.1f, 1.3f, hue, 12, bossReach), true, Lasting},
        // The blow at the queen is played round her by its reel, once it knows how big she has grown.
        {"QueenDead", Recipe(70, 12, 1.0f, 0.9f, hue, 10), false, WithQueenReel},
    };
    for (const Burst& burst : bursts)
        RegisterTemplate(registry, burst.name, "Untagged", [burst](GameObject& root) {
            auto& effect = root.AddComponent<engine::ParticleEffect>();
            effect.burst = burst.recipe;
            effect.playOnAwake = burst.playOnAwake;
            burst.finish(root);
        });
}

}  // namespace

void RegisterBossTemplates(engine::ResourceRegistry& registry) {
    RegisterBoss(registry);
    RegisterGun(registry);
    RegisterEffects(registry);
}

}  // namespace content
