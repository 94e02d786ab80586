// The minion of stick-man mode: an ordinary minion without a walk cycle.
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
}

class StickMan : public engine::Component {
public:
    engine::Ref<engine::SplinePathComponent> sc;
    float positionX = 0;  ///< sideways offset from the path, scene units
    float speed = 10;     ///< scene units per second

private:
    float distance = 0;  // walked along the path

public:
    bool onWay = false;
    bool isOver = false;  ///< past the end trigger: walks at the queen
    std::shared_ptr<engine::Material> deadMaterial;
    engine::Ref<engine::GameObject> Queen;
    engine::Ref<::Queen> queenScript;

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
    friend struct Minion<StickMan>;
};
