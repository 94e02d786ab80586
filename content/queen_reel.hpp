// The blow of the boss reaching the queen, on the effect left where it struck her: she is knocked back, away from the
// blow, sways and settles leaning a little, hurt. It turns the queen object ("NewQueen") about a level axis across
// the blow, by game time, and the effect object then goes as every lasting effect does.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/waves/dead_part_two.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

class QueenReel : public DeadPart2 {
public:
    void Start() override;
    void Update() override;

    // Degrees the queen leans away from the blow, seconds after it.
    static float Lean(float seconds);

private:
    engine::Ref<engine::GameObject> queen_;
    glm::quat rest_{1, 0, 0, 0};
    glm::vec3 axis_{1, 0, 0};
    float age_ = 0;
};

}  // namespace content
