// The red turret: queues red minions in its range and fires at the first every two seconds. On level 1 its
// third shot shows the tutorial hint; its kill-all volley is followed by the sequence that wins the level.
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

class TowerScript : public engine::Component {
public:
    static constexpr const TurretColour& kColour = kRedTurret;

    float reload = 0;                                       ///< seconds since the last ordinary shot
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
    int killCount = 0;  ///< ordinary shots fired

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
    friend struct Turret<TowerScript>;
};
