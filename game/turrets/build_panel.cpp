#include "game/turrets/build_panel.hpp"

#include <string>

#include "game/flow/game_manager.hpp"
#include "platform/ui/number_format.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

Ref<BuildPanel> BuildPanel::instance;

namespace {

void ShowCost(const Ref<Text>& label, int cost) {
    if (label) label->text = FormatNumber0(static_cast<float>(cost)) + "G";
}

}  // namespace

void BuildPanel::Awake() {
    if (!instance) instance = this;
}

void BuildPanel::Start() {
    redCost = 50;
    purpleCost = 120;
    greenCost = 160;

    // Layout 1 offers red only, layouts 2 and 3 add purple, layouts 4 and 5 add green.
    const int level = GameManager::instance ? GameManager::instance->level : 0;
    const bool purpleOnly = level == 2 || level == 3 || (level > 5 && level % 3 == 0);
    const bool purpleAndGreen = level == 4 || level == 5 || (level > 5 && level % 3 != 0);
    if (purpleOnly) {
        if (PurpleUI) PurpleUI->SetActive(true);
    } else if (purpleAndGreen) {
        if (PurpleUI) PurpleUI->SetActive(true);
        if (GreenUI) GreenUI->SetActive(true);
    }
}

void BuildPanel::Update() {
    ShowCost(redCostText, redCost);
    ShowCost(purpleCostText, purpleCost);
    ShowCost(greenCostText, greenCost);
}
