// The money counter's goal on a level judged by its money: a bar at the foot of the money's card that fills as the
// in-level money nears the 170 the level needs when its wave is used up, and takes another colour once the money is
// there. On other levels the bar is hidden and the card keeps its size.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class MoneyGoal : public engine::Component {
public:
    engine::Ref<engine::GameObject> goal;  ///< the bar and its label, shown on levels judged by money only
    engine::Ref<engine::RectTransform> card;  ///< the money's card, which grows down to hold them
    float cardGrowth = 0;                     ///< canvas units
    engine::Ref<engine::Image> fill;       ///< filled to the share of the goal the money has reached
    glm::vec4 shortColour{1};              ///< the fill while the money is below the goal
    glm::vec4 reachedColour{1};            ///< and once it is there

    void Start() override;
    void Update() override;
};
