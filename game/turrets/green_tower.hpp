// The green turret: its projectiles grow on the muzzle for `cast` seconds and then fly at the head of that
// moment; an empty queue takes a green minion already inside its range.
#pragma once

#include <vector>

#include "game/turrets/turret.hpp"
#include "game/turrets/turret_colours.hpp"
#include "game/turrets/turret_component.hpp"

class GreenTower : public TurretComponent {
public:
    static constexpr const TurretColour& kColour = kGreenTurret;

    float cast = 0;  ///< seconds the next projectile grows before it is released
    std::vector<engine::Ref<engine::GameObject>> allEnemy;  ///< the minions of the kill-all volley

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A quarter of a second later: a wreck in its place, and the turret and its selection target gone.
    void Raze();

private:
    bool repeat = false;  // the kill-all volley has been fired
    friend struct Turret<GreenTower>;
};
