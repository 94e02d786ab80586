// An ordinary minion of the wave; its colour is its object's tag. Walks the path with a walk cycle, turns at the
// end trigger toward the queen, and dies to a projectile of its colour, at the queen, or when the level is over.
#pragma once

#include "game/waves/minion.hpp"
#include "platform/core/object.hpp"

namespace engine {
class SkinnedMeshRenderer;
}  // namespace engine

class Enemy : public MinionBase {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skin;  ///< blend shape 0 is the walk cycle
    float blendShape = 0;                           ///< walk-cycle weight, 0-100
    float blendSpeed = 0;                           ///< weight per second
    float blendMax = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Charges the player for this minion's colour and removes it 8 seconds later, uncounted.
    void LoseMoney();

private:
    void Kill();

    bool blendUp = false;
    bool blendDown = false;

    friend struct Minion<Enemy>;
};
