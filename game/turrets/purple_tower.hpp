// The purple turret: as the red one, for purple minions, firing from its two muzzles by turns; a minion that
// leaves its range from the fourth slot stays queued.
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

class PurpleTower : public engine::Component {
public:
    static constexpr const TurretColour& kColour = kPurpleTurret;

private:
    bool left = false;  // the next shot leaves from the first muzzle

public:
    float reload = 0;                                       ///< seconds since the last ordinary shot
    std::vector<engine::Ref<engine::GameObject>> allEnemy;  ///< the minions of the kill-all volley
    engine::Ref<engine::GameObject> target;                 ///< head of the queue: the minion aimed and fired at
    engine::Ref<engine::GameObject> target2;
    engine::Ref<engine::GameObject> target3;
    engine::Ref<engine::GameObject> target4;
    engine::Ref<engine::GameObject> leftPart;   ///< barrel flashed by a shot from the first muzzle
    engine::Ref<engine::GameObject> rightPart;  ///< barrel flashed by a shot from the second muzzle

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
    void OnTriggerExit(engine::Collider& other) override;
    // A quarter of a second later: a wreck in its place, and the turret and its selection target gone.
    void Raze();

private:
    engine::SequenceId footerPulse = 0;  // the running footer pulse, restarted at each entry into raze mode
    friend struct Turret<PurpleTower>;
};
