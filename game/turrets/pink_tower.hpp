// The pink turret: spins without aiming and fires every half second; its projectiles grow on the turret, turning
// with it, before they fly. It takes no part in the kill-all volley.
#pragma once

#include <vector>

#include "game/turrets/turret.hpp"
#include "game/turrets/turret_colours.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/sequence.hpp"

class BuildTurret;
class Enemy;
class FireScript;

class PinkTower : public engine::Component {
public:
    static constexpr const TurretColour& kColour = kPinkTurret;

    float reload = 0;                        ///< seconds since the last ordinary shot
    float cast = 0;                          ///< seconds the next projectile grows before it is released
    engine::Ref<engine::GameObject> target;  ///< head of the queue: the minion aimed and fired at
    engine::Ref<engine::GameObject> target2;
    engine::Ref<engine::GameObject> target3;
    engine::Ref<engine::GameObject> target4;

private:
    engine::Ref<FireScript> fireScript;  // the projectile fired last
    engine::Ref<Enemy> enemyScript;      // the head's minion, as last looked up

public:
    engine::Ref<engine::GameObject> razeFooter;  ///< shown and pulsing while raze mode is on
    engine::Ref<engine::GameObject> range;       ///< the firing range on the ground; the build controller shows it

private:
    bool razeRepeat = false;  // the next frame in raze mode shows the footer and starts a pulse

public:
    engine::Ref<BuildTurret> buildTurret;

public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A quarter of a second later: a wreck in its place, and the turret and its selection target gone.
    void Raze();

private:
    engine::SequenceId footerPulse = 0;  // the running footer pulse, restarted at each entry into raze mode
    friend struct Turret<PinkTower>;
};
