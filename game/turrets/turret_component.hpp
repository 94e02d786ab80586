// What every turret component holds: its reload clock, its queue of four, the projectile fired last, the raze
// footer and the range shown on selection. TowerScript, PurpleTower, GreenTower and PinkTower add what is their
// own; Turret<T> works on both.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/core/sequence.hpp"

class BuildTurret;
class Enemy;
class FireScript;

class TurretComponent : public engine::Component {
public:
    float reload = 0;                        ///< seconds since the last ordinary shot
    engine::Ref<engine::GameObject> target;  ///< head of the queue: the minion aimed and fired at
    engine::Ref<engine::GameObject> target2;
    engine::Ref<engine::GameObject> target3;
    engine::Ref<engine::GameObject> target4;
    engine::Ref<engine::GameObject> razeFooter;  ///< shown and pulsing while raze mode is on
    engine::Ref<engine::GameObject> range;       ///< the firing range on the ground; the build controller shows it
    engine::Ref<BuildTurret> buildTurret;

    // The slot a minion that enters goes to: the first empty one when all after it are empty too; -1 when the queue
    // is full or has a gap before an occupied slot.
    int FreeSlot() const {
        const engine::Ref<engine::GameObject>* const queue[] = {&target, &target2, &target3, &target4};
        int filled = 0;
        while (filled < 4 && *queue[filled]) ++filled;
        for (int i = filled; i < 4; ++i)
            if (*queue[i]) return -1;
        return filled < 4 ? filled : -1;
    }
    // Enters and stays only fill slots, so what these say after the physics stage's exits holds to its end.
    bool CanActOnTriggerEnter() const override { return FreeSlot() >= 0; }
    bool CanActOnTriggerStay() const override { return !target && !target2 && !target3 && !target4; }

private:
    engine::Ref<FireScript> fireScript;  // the projectile fired last
    engine::Ref<Enemy> enemyScript;      // the head's minion, as last looked up
    bool razeRepeat = false;             // the next frame in raze mode shows the footer and starts a pulse
    engine::SequenceId footerPulse = 0;  // the running footer pulse, restarted at each entry into raze mode
    template <class>
    friend struct Turret;
};
