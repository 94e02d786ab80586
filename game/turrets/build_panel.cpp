/*
 * Copies the level plan's costs into fields at the start and writes them to the labels each frame,
 * so a cost changed later shows by itself; BuildTurret reads the same fields when it charges or
 * refunds.
 */
#include "game/turrets/build_panel.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/ui/number_format.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

Ref<BuildPanel> BuildPanel::instance;

namespace {

void ShowCost(const Ref<Text>& label, int cost) {
    if (label) label->text = FormatNumber0(cost) + "G";
}

}  // namespace

void BuildPanel::Awake() {
    if (!instance) instance = this;
}

void BuildPanel::Start() {
    // Waits for Start because GameManager settles its level in Awake; without a GameManager, level
    // 0 is looked up.
    const LevelPlan& plan = PlanFor(GameManager::instance ? GameManager::instance->level : 0);
    redCost = plan.redCost;
    purpleCost = plan.purpleCost;
    greenCost = plan.greenCost;
    // Red is on offer everywhere and left as the scene has it.
    if (plan.offersPurple && PurpleUI) PurpleUI->SetActive(true);
    if (plan.offersGreen && GreenUI) GreenUI->SetActive(true);
}

void BuildPanel::Update() {
    ShowCost(redCostText, redCost);
    ShowCost(purpleCostText, purpleCost);
    ShowCost(greenCostText, greenCost);
}
