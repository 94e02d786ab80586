// The blow of the boss reaching the queen, on the effect left where it struck her: a burst of the boss's colour
// breaks out all round her body, her hurt is heard, and she reels, knocked back and aside, sways and settles leaning
// a little.
// The burst is the effect's own, played once it has been moved onto her (the queen grows, and the boss strikes her
// on her far side, behind her from the camera); the reel turns the queen object ("NewQueen") by game time. The effect
// object then goes as every lasting effect does.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/waves/dead_part_two.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class ParticleEffect;
}

namespace content {

class QueenReel : public DeadPart2 {
public:
    void Start() override;
    void Update() override;

    // Degrees the queen leans away from the blow, seconds after it.
    static float Lean(float seconds);

private:
    void BurstAround(const engine::GameObject& queen, engine::ParticleEffect& burst);

    engine::Ref<engine::GameObject> queen_;
    glm::quat rest_{1, 0, 0, 0};
    glm::vec3 axis_{1, 0, 0};
    float age_ = 0;
};

}  // namespace content
