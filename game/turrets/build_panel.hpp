// Fixes the three turret costs and the colours the level's layout offers, and keeps the cost labels current.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Text;
}

class BuildPanel : public engine::Component {
public:
    static engine::Ref<BuildPanel> instance;

    int redCost = 0;     ///< money
    int purpleCost = 0;  ///< money
    int greenCost = 0;   ///< money
    engine::Ref<engine::Text> redCostText;
    engine::Ref<engine::Text> purpleCostText;
    engine::Ref<engine::Text> greenCostText;
    engine::Ref<engine::GameObject> RedUI;
    engine::Ref<engine::GameObject> PurpleUI;
    engine::Ref<engine::GameObject> GreenUI;

    void Awake() override;
    void Start() override;
    void Update() override;
};
