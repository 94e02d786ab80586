// The green turret: its projectiles grow on the muzzle for `cast` seconds and then fly at the head of that
// moment; an empty queue takes a green minion already inside its range.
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

class GreenTower : public engine::Component {
public:
    static constexpr const TurretColour& kColour = kGreenTurret;

    float reload = 0;                                       ///< seconds since the last ordinary shot
    float cast = 0;                                         ///< seconds the next projectile grows before it is released
    std::vector<engine::Ref<engine::GameObject>> allEnemy;  ///< the minions of the kill-all volley
    engine::Ref<engine::GameObject> target;                 ///< head of the queue: the minion aimed and fired at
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

private:
    bool repeat = false;  // the kill-all volley has been fired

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
    friend struct Turret<GreenTower>;
};
