// An ordinary minion of the wave; its colour is its object's tag. Walks the path with a walk cycle, turns at the
// end trigger toward the queen, and dies to a projectile of its colour, at the queen, or when the level is over.
#pragma once

#include <memory>

#include "game/waves/minion.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/path/spline_path_component.hpp"

class Queen;

namespace engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

class Enemy : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skin;  ///< blend shape 0 is the walk cycle
    engine::Ref<engine::SplinePathComponent> sc;
    float positionX = 0;   ///< sideways offset from the path, scene units
    float speed = 10;      ///< scene units per second
    float blendShape = 0;  ///< walk-cycle weight, 0-100
    float blendSpeed = 0;  ///< weight per second

private:
    float distance = 0;  // walked along the path
    bool blendUp = false;
    bool blendDown = false;

public:
    bool onWay = false;
    bool isOver = false;  ///< past the end trigger: walks at the queen
    std::shared_ptr<engine::Material> deadMaterial;
    engine::Ref<engine::GameObject> Queen;
    engine::Ref<::Queen> queenScript;
    float blendMax = 0;

private:
    bool repeat = false;  // not yet counted off the wave

public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Charges the player for this minion's colour and removes it 8 seconds later, uncounted.
    void LoseMoney();

private:
    void Kill();
    friend struct Minion<Enemy>;
};
