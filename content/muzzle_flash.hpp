// The boss gun's muzzle flash: the boss's hexagon at the muzzle, shrinking to nothing by game time rather than by a
// tween, so that the end of the level, which stops every tween, never leaves it standing over the end panel. The
// flash object then goes as every short effect does.
#pragma once

#include "game/waves/dead_particles.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace content {

class MuzzleFlash : public DeadParticles {
public:
    engine::Ref<engine::GameObject> hexagon;
    float size = 1;      ///< the hexagon's scale at the shot
    float life = 0.12f;  ///< seconds until it has shrunk to nothing

    void Update() override;

private:
    float age_ = 0;
};

}  // namespace content
