// The boss that ends the wave from level 3 on: walks the middle of the path, slower than a minion, with a health
// bar; every shot of the boss gun costs it a health point. At 0 health it dies and the level is won; if it reaches
// the queen it destroys her volume and the level is lost. In jump-to-queen mode it leaps at the end of the path.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/path/spline_path_component.hpp"

class HealthBar;
class Queen;

namespace engine {
class SkinnedMeshRenderer;
}

class Boss : public engine::Component {
public:
    int health = 0;                                 ///< shots it still takes
    engine::Ref<engine::SkinnedMeshRenderer> skin;  ///< blend shape 0 is the walk cycle
    engine::Ref<engine::SplinePathComponent> sc;
    float positionX = 0;   ///< sideways offset from the path, scene units
    float speed = 10;      ///< scene units per second along the path
    float blendShape = 0;  ///< walk-cycle weight, 0-100
    float blendSpeed = 0;  ///< weight per second

private:
    float distance = 0;  // walked along the path
    bool blendUp = false;
    bool blendDown = false;

public:
    bool onWay = false;
    bool isOver = false;  ///< past the end trigger: moves at the queen
    engine::Ref<engine::GameObject> Queen;
    engine::Ref<::Queen> queenScript;
    float blendMax = 0;
    bool isDead = false;  ///< died, or reached the queen

private:
    float maxHealth = 0;  // the health bar's full value

public:
    engine::Ref<HealthBar> healthBar;

private:
    bool repeat = false;  // the leap has been started

public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // One shot of the boss gun.
    void TakeDamage();
};
