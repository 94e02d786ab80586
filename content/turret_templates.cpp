#include "content/turret_templates.hpp"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "content/colliders.hpp"
#include "content/colours.hpp"
#include "content/ground_ring.hpp"
#include "content/mesh_parts.hpp"
#include "content/meshes.hpp"
#include "content/parts.hpp"
#include "game/turrets/fire_script.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/pink_tower.hpp"
#include "game/turrets/purple_tower.hpp"
#include "game/turrets/tower_script.hpp"
#include "game/waves/dead_particles.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/particle_effect.hpp"
#include "platform/render/procedural_mesh.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Mesh;
using engine::ProceduralMesh;

// The pink projectile's tag: no minion dies to it, and it flies only once released.
constexpr std::string_view kPinkBall = "Ball4";
// A little more than the drawn shot's 0.4, so a shot touches slightly before its picture does.
constexpr float kProjectileRadius = 0.5f;
constexpr float kBarrelHeight = 2.6f;
constexpr float kMuzzleReach = 2.2f;  // how far ahead of the turret's centre a shot starts
constexpr float kTwinOffset = 0.55f;  // purple's barrels, either side of the centre

struct TurretLook {
    MeshPtr base;    ///< the plinth on the build spot
    MeshPtr body;    ///< the head the barrel sticks out of
    MeshPtr barrel;  ///< along +z
    MeshPtr footer;
    MeshPtr range;
    MeshPtr shot;
    MaterialPtr metal;
    MaterialPtr footerMark;
    MaterialPtr rangeMark;

    static const TurretLook& Get() {
        static const TurretLook look = [] {
            TurretLook l;
            l.base = Share(ProceduralMesh::Cylinder(1.4f, 1.0f, 20), "TurretBase");
            Mesh body;
            ProceduralMesh::Append(body, ProceduralMesh::Sphere(1.0f, 16, 10), At({0, kBarrelHeight, 0}));
            l.body = Share(std::move(body), "TurretBody");
            Mesh barrel = ProceduralMesh::Cylinder(0.28f, 1.8f, 12);
            Mesh turned;
            ProceduralMesh::Append(turned, barrel,
                                   glm::rotate(glm::mat4(1), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
            l.barrel = Share(std::move(turned), "TurretBarrel");
            l.footer = Share(ProceduralMesh::Disc(1.0f, 28), "RazeFooter");
            l.range = Share(GroundRingMesh(kTurretRange, 0.35f, 64), "TurretRange");
            l.shot = Share(ProceduralMesh::Sphere(0.4f, 12, 8), "Shot");
            l.metal = std::make_shared<engine::Material>("TurretMetal", "lit", glm::vec4(0.42f, 0.44f, 0.5f, 1));
            l.footerMark = std::make_shared<engine::Material>("RazeFooter", "unlit", glm::vec4(1, 0.3f, 0.25f, 0.6f));
            l.footerMark->SetTransparent(true);
            l.rangeMark = std::make_shared<engine::Material>("TurretRange", "unlit", glm::vec4(1, 1, 1, 0.7f));
            l.rangeMark->SetTransparent(true);
            return l;
        }();
        return look;
    }
};

GameObject& Child(GameObject& parent, std::string name, glm::vec3 at) {
    GameObject& child = parent.world().CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

// A barrel object along +z at a sideways offset, drawn in the turret's metal.
GameObject& Barrel(GameObject& root, std::string name, float x) {
    GameObject& barrel = Child(root, std::move(name), {x, kBarrelHeight, 1.0f});
    AddMesh(barrel, TurretLook::Get().barrel, TurretLook::Get().metal);
    return barrel;
}

// Muzzles come first among the children, as the turret components expect; the range trigger sits on the root,
// on the layer that tap rays pass through, so that the selection target above the turret is what a tap hits.
template <class T>
void BuildTurretBody(GameObject& root, std::size_t slot) {
    const TurretLook& look = TurretLook::Get();
    const Colour& colour = kColours[slot];
    root.layer = engine::kIgnoreRaycastLayer;
    const bool twin = std::is_same_v<T, PurpleTower>;
    Child(root, "Muzzle", {twin ? -kTwinOffset : 0, kBarrelHeight, kMuzzleReach});
    if (twin) Child(root, "RightMuzzle", {kTwinOffset, kBarrelHeight, kMuzzleReach});

    AddMeshChild(root, "Base", look.base, look.metal, {0, 0.5f, 0});
    AddMeshChild(root, "Body", look.body, Palette::Get().colour[slot], {0, 0, 0});
    AddMeshChild(root, "Badge", Meshes::Get().Badge(colour.shape), Palette::Get().badge, {0, kBarrelHeight + 1.0f, 0},
                 glm::vec3(1.6f));
    // The range stands still and pairs with its own colour's minions only, and only the turret hears it: the minions
    // it meets have nothing to do with it.
    engine::SphereCollider& reach = AddSphereCollider(root, {0, 0, 0}, kTurretRange, true);
    reach.isStatic = true;
    reach.pairLayers = 1 << MinionLayer(slot);
    reach.heardByOthers = false;

    T& turret = root.AddComponent<T>();
    if constexpr (std::is_same_v<T, PurpleTower>) {
        turret.leftPart = Barrel(root, "LeftPart", -kTwinOffset);
        turret.rightPart = Barrel(root, "RightPart", kTwinOffset);
    } else {
        Barrel(root, "Barrel", 0);
    }
    GameObject& footer = Child(root, "RazeFooter", {0, 0.06f, 0});
    AddMesh(footer, look.footer, look.footerMark);
    footer.AddComponent<GroundRing>();
    footer.SetActive(false);
    turret.razeFooter = footer;
    GameObject& range = Child(root, "Range", {0, 0.08f, 0});
    AddMesh(range, look.range, look.rangeMark);
    range.AddComponent<GroundRing>();
    range.SetActive(false);
    turret.range = range;
}

std::string_view ProjectileTag(const MinionColour& colour) {
    return colour.ballTag.empty() ? kPinkBall : colour.ballTag;
}

void RegisterProjectile(engine::ResourceRegistry& registry, std::size_t slot) {
    const MinionColour& colour = kMinionColours[slot];
    RegisterTemplate(registry, std::string(colour.projectileTemplate), std::string(ProjectileTag(colour)),
                     [slot](GameObject& root) {
                         AddMesh(root, TurretLook::Get().shot, Palette::Get().colour[slot]);
                         AddSphereCollider(root, {0, 0, 0}, kProjectileRadius, true);
                         root.AddComponent<FireScript>();
                     });
}

// A burst of the colour where the turret stood, gone once it has played.
void RegisterWreck(engine::ResourceRegistry& registry, std::size_t slot) {
    const Colour& colour = kColours[slot];
    // The capture refers to the entry of kColours itself, so the builder can run after this
    // function has returned, as long as the table exists.
    RegisterTemplate(registry, std::string(kMinionColours[slot].wreck), "Untagged", [&colour](GameObject& root) {
        auto& effect = root.AddComponent<engine::ParticleEffect>();
        effect.burst.count = 32;
        effect.burst.speed = 8;
        effect.burst.lifetime = 1.0f;
        effect.burst.size = 0.5f;
        effect.burst.color = Opaque(colour.rgb);
        root.AddComponent<DeadParticles>();
    });
}

template <class T>
void RegisterTurret(engine::ResourceRegistry& registry, std::size_t slot, std::string name, std::string tag) {
    RegisterTemplate(registry, std::move(name), std::move(tag),
                     [slot](GameObject& root) { BuildTurretBody<T>(root, slot); });
}

}  // namespace

// A tower's slot has to be the index of its own colour in the tables, or it would wear another's
// body and badge. The loop is bounded by kMinionColours but also indexes kColours and the palette,
// so these need at least as many entries.
void RegisterTurretTemplates(engine::ResourceRegistry& registry) {
    RegisterTurret<TowerScript>(registry, 0, "RedTower", "RedTower");
    RegisterTurret<PurpleTower>(registry, 1, "PurpleTower", "PurpleTower");
    RegisterTurret<GreenTower>(registry, 2, "GreenTower", "GreenTower");
    RegisterTurret<PinkTower>(registry, 3, "PinkTower", "PinkTower");
    for (std::size_t slot = 0; slot < kMinionColours.size(); ++slot) {
        RegisterProjectile(registry, slot);
        RegisterWreck(registry, slot);
    }
}

}  // namespace content
