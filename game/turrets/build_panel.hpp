// Fixes the three turret costs and the colours the level's layout offers, and keeps the cost labels current: a colour
// the in-level money cannot pay for shows dimmed with its price in a warning colour, and a press on it shakes it.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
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

    // The look of a colour the money cannot pay for: its button's picture darkened by this share, its price in
    // the warning colour.
    float dimmedShade = 0.4f;
    glm::vec4 priceColor{1};
    glm::vec4 warningColor{1, 0.45f, 0.4f, 1};
    // Raised by a press that the money could not pay for, after the button has begun to shake.
    engine::Event<> refusedEvent;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Answers a press on a colour button that the money cannot pay for: the button shakes and the phone buzzes.
    void Refuse(const engine::Ref<engine::GameObject>& button);

private:
    void ShowPrice(std::size_t colour, int money);

    std::array<glm::vec4, 3> faceColors_{};  // each button's own picture colour, as the scene made it
};
