#include "content/templates.hpp"

#include <string>

#include "content/colliders.hpp"
#include "content/colours.hpp"
#include "content/parts.hpp"
#include "content/turret_templates.hpp"
#include "content/ui_parts.hpp"
#include "content/world_label.hpp"
#include "game/waves/dead_part_two.hpp"
#include "game/waves/dead_particles.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/income_ui.hpp"
#include "game/waves/minion_colours.hpp"
#include "game/waves/stick_man.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"

namespace content {
namespace {

using engine::GameObject;

// Scene units above the death point where the income label starts: over the minion's head.
constexpr float kIncomeLift = 2.5f;

// The colour's shape, face up on top of a body.
void AddBadge(GameObject& body, const Colour& colour, float height) {
    AddMeshChild(body, "Badge", Meshes::Get().Badge(colour.shape), Palette::Get().badge, {0, height, 0});
}

// The rules' capsule, whatever the scale the body is drawn at, on its colour's layer.
void AddMinionCollider(GameObject& root, std::size_t slot) {
    constexpr float kShrink = kMinionRulesScale / kMinionScale;
    AddCapsuleCollider(root, {0, kMinionColliderLift, 0}, kMinionRadius * kShrink, kMinionHeight * kShrink, false);
    root.layer = MinionLayer(slot);
}

void RegisterMinions(engine::ResourceRegistry& registry, std::size_t slot) {
    const MinionColour& rules = kMinionColours[slot];
    const Colour& colour = kColours[slot];
    const MaterialPtr material = Palette::Get().colour[slot];

    // The ordinary minion's template is named after its tag.
    RegisterTemplate(
        registry, std::string(rules.minionTag), std::string(rules.minionTag),
        [&colour, material, slot](GameObject& root) {
            const Meshes& meshes = Meshes::Get();
            AddSkinnedMesh(root, meshes.minionBody, material).castShadow = true;
            AddMeshChild(root, "Eyes", meshes.minionEyes, Palette::Get().eyes, {0, 0, 0});
            AddBadge(root, colour, kBadgeHeight);
            AddMinionCollider(root, slot);
            root.AddComponent<Enemy>().deadMaterial = material;
        },
        kMinionScale);

    RegisterTemplate(
        registry, std::string(colour.stickManTemplate), std::string(rules.minionTag),
        [&colour, material, slot](GameObject& root) {
            AddMesh(root, Meshes::Get().stickManBody, material).castShadow = true;
            AddBadge(root, colour, kBadgeHeight + 0.25f);
            AddMinionCollider(root, slot);
            root.AddComponent<StickMan>().deadMaterial = material;
        },
        kMinionScale);
}

// The money paid where the effect is cloned (a kill's reward unless the cloner says otherwise), rising from there.
void AddIncomeLabel(GameObject& effect, int killReward) {
    GameObject& income = effect.world().CreateObject("Income", &effect.transform());
    auto& paid = income.AddComponent<IncomeUI>();
    paid.amount = killReward;
    auto& label = income.AddComponent<WorldLabel>();
    label.textSource = [amount = engine::Ref<IncomeUI>(paid)] {
        return amount ? "+" + std::to_string(amount->amount) : std::string();
    };
    label.color = kGold;
    label.fontSize = 76;
    label.lift = kIncomeLift;
    // Its object flies up 30 units in its second; the text floats up a tenth of that, by the kill it tells of.
    label.riseShare = 0.1f;
}

void RegisterEffects(engine::ResourceRegistry& registry, std::size_t slot) {
    const MinionColour& rules = kMinionColours[slot];
    const Colour& colour = kColours[slot];
    // An empty name in the rules table means that this colour has no such template; the mark and
    // the sphere below follow the same rule.
    if (!rules.deathEffect.empty())
        RegisterTemplate(registry, std::string(rules.deathEffect), "Untagged", [&rules, &colour](GameObject& root) {
            auto& effect = root.AddComponent<engine::ParticleEffect>();
            effect.burst.count = 24;
            effect.burst.speed = 7;
            effect.burst.lifetime = 0.9f;
            effect.burst.size = 0.35f;
            effect.burst.color = Opaque(colour.rgb);
            root.AddComponent<DeadParticles>();
            AddIncomeLabel(root, rules.killReward);
        });
    if (!rules.areaMark.empty())
        RegisterTemplate(registry, std::string(rules.areaMark), "Untagged", [slot](GameObject& root) {
            AddMesh(root, Meshes::Get().disc, Palette::Get().areaMark[slot]);
            root.AddComponent<DeadPart2>();
        });
    if (!rules.sphere.empty())
        RegisterTemplate(registry, std::string(rules.sphere), "Untagged", [&colour, slot](GameObject& root) {
            AddMesh(root, Meshes::Get().sphere, Palette::Get().colour[slot]);
            AddBadge(root, colour, 0.62f);
        });
}

}  // namespace

void RegisterTemplates(engine::ResourceRegistry& registry) {
    // The colour table sets the number of rounds, so the rules table needs at least as many
    // entries.
    for (std::size_t slot = 0; slot < kColours.size(); ++slot) {
        RegisterMinions(registry, slot);
        RegisterEffects(registry, slot);
    }
    RegisterTurretTemplates(registry);
}

}  // namespace content
