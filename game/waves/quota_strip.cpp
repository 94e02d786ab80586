/*
 * Shows the queen's progress as a row of lit and unlit pips. Start fixes which colour each pip
 * stands for from the level's plan and finds the queen by her tag; Update then compares her
 * remaining counts with the last ones shown and recolours the pips when they differ.
 */
#include "game/waves/quota_strip.hpp"

#include <algorithm>

#include "game/flow/game_manager.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"

using namespace engine;

namespace {

std::array<int, kWaveColours> Quotas(int level) {
    const LevelPlan& plan = PlanFor(level);
    return {plan.redQuota, plan.purpleQuota, plan.greenQuota};
}

}  // namespace

// Quotas 2, 2, 2 give 0, 0, 1, 1, 2, 2. Pips left over keep kWaveColours, which is no valid colour
// index, and Start hides them.
std::array<std::size_t, Queen::kSlots> QuotaStrip::PipColours(int level) {
    std::array<std::size_t, Queen::kSlots> colours;
    colours.fill(kWaveColours);
    std::size_t pip = 0;
    const std::array<int, kWaveColours> quotas = Quotas(level);
    for (std::size_t colour = 0; colour < kWaveColours; ++colour)
        for (int i = 0; i < quotas[colour] && pip < colours.size(); ++i) colours[pip++] = colour;
    return colours;
}

void QuotaStrip::Start() {
    const int level = GameManager::instance ? GameManager::instance->level : 0;
    colours_ = PipColours(level);
    quotas_ = Quotas(level);
    if (GameObject* object = FindWithTag("Queen")) queen_ = object->GetComponent<Queen>();
    for (std::size_t i = 0; i < pips.size(); ++i) {
        if (!pips[i]) continue;
        const bool used = colours_[i] < kWaveColours;
        pips[i]->gameObject().SetActive(used);
        if (used) pips[i]->sprite = looks[colours_[i]].sprite;
    }
    // shown_ starts at -1 for each colour, which no plan's quota equals, so this first call paints
    // the pips if the queen was found.
    Update();
}

void QuotaStrip::Update() {
    // A queen the boss has destroyed leaves the strip as she left it.
    const Queen* queen = queen_.get();
    if (!queen) return;
    const std::array<int, kWaveColours> left{queen->redCount, queen->purpleCount, queen->greenCount};
    if (left == shown_) return;
    shown_ = left;
    std::array<int, kWaveColours> seen{};
    for (std::size_t i = 0; i < pips.size(); ++i) {
        const std::size_t colour = colours_[i];
        if (!pips[i] || colour >= kWaveColours) continue;
        // With a red quota of 2 and 1 left, one is filled: the first red pip is lit and the second
        // is not. The clamp keeps the number within the quota whatever the queen's count holds.
        const int filled = std::clamp(quotas_[colour] - left[colour], 0, quotas_[colour]);
        pips[i]->color = seen[colour]++ < filled ? looks[colour].lit : looks[colour].unlit;
    }
}
