/*
 * Fills the queen's slots as minions reach her and ends the level once no quota is left. Start
 * takes the quotas from the level's plan; each trigger then goes through Touch to FillSlot, which
 * places a sphere, tints the slot and lowers that colour's quota. Update watches the three counts,
 * so the loss is declared there and not by the touch itself.
 */
#include "game/waves/queen.hpp"

#include <array>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/waves/level_plan.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/render_tweens.hpp"

using namespace engine;

void Queen::Start() {
    if (slots.size() < kSlots || slotsMaterial.size() < kSlots)
        Log::Warn("Queen on \"", gameObject().name, "\": ", slots.size(), " slots and ", slotsMaterial.size(),
                  " slot materials, ", kSlots, " of each expected");
    if (!defaultMat) Log::Warn("Queen on \"", gameObject().name, "\": no default material");

    // FillSlot later tweens these same materials to minion colours, so they have to begin at the
    // default.
    for (std::size_t i = 0; i < kSlots && i < slotsMaterial.size(); ++i)
        if (slotsMaterial[i] && defaultMat) slotsMaterial[i]->color = defaultMat->color;

    const LevelPlan& plan = PlanFor(GameManager::instance ? GameManager::instance->level : 0);
    redCount = plan.redQuota;
    purpleCount = plan.purpleQuota;
    greenCount = plan.greenQuota;
}

void Queen::Update() {
    if (redCount <= 0 && purpleCount <= 0 && greenCount <= 0 && !isFail) {
        if (LevelManager::instance) LevelManager::instance->Fail(FailCause::QueenOverrun);
        isFail = true;
    }
}

void Queen::OnTriggerEnter(Collider& other) { Touch(other.gameObject()); }

void Queen::Touch(const GameObject& other) {
    if (isFail) return;
    const MinionColour* colour = FindMinionColour(other.tag);
    // A minion whose colour is used up leaves the slots alone: with quotas 3, 3, 0 a fourth red
    // one changes nothing here while purple stays open.
    if (colour && Quota(ColourIndex(*colour)) > 0) FillSlot(*colour);
}

void Queen::FillSlot(const MinionColour& colour) {
    const auto s = static_cast<std::size_t>(whichSlot);
    if (s < slots.size() && slots[s]) {
        Transform& slot = slots[s]->transform();
        if (slot.childCount() == 0)
            Log::Warn("Queen on \"", gameObject().name, "\": slot ", whichSlot, " (\"", slots[s]->name,
                      "\") has no marker child; its sphere goes at the slot itself");
        const glm::vec3 at = slot.childCount() > 0 ? slot.GetChild(0).position() : slot.position();
        if (GameObject* sphere = Instantiate(Resources::Load(colour.sphere), at, slot.rotation()))
            sphere->transform().SetParent(&slot, true);
    } else {
        Log::Warn("Queen on \"", gameObject().name, "\": no slot ", whichSlot, " to fill");
    }
    const std::shared_ptr<Material>& target = ColourMaterial(ColourIndex(colour));
    if (s < slotsMaterial.size() && slotsMaterial[s] && target)
        TweenColor(slotsMaterial[s], target->color, kColourSeconds);

    // Both counts move even when the slot or its material was missing, so a scene with too few
    // slots can still be lost.
    whichSlot += 1;
    Quota(ColourIndex(colour)) -= 1;
}

// The array holds pointers, so the result refers to the member itself and FillSlot can lower it;
// at() throws for an index past 2.
int& Queen::Quota(std::size_t colour) {
    const std::array<int*, 3> quotas{&redCount, &purpleCount, &greenCount};
    return *quotas.at(colour);
}

const std::shared_ptr<Material>& Queen::ColourMaterial(std::size_t colour) const {
    const std::array<const std::shared_ptr<Material>*, 3> materials{&redMat, &purpleMat, &greenMat};
    return *materials.at(colour);
}
