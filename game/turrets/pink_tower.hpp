// The pink turret: spins without aiming and fires every half second; its projectiles grow on the turret, turning
// with it, before they fly. It takes no part in the kill-all volley.
#pragma once

#include "game/turrets/turret.hpp"
#include "game/turrets/turret_colours.hpp"
#include "game/turrets/turret_component.hpp"

class PinkTower : public TurretComponent {
public:
    static constexpr const TurretColour& kColour = kPinkTurret;

    float cast = 0;  ///< seconds the next projectile grows before it is released

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A quarter of a second later: a wreck in its place, and the turret and its selection target gone.
    void Raze();
};
