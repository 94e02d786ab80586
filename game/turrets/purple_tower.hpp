// The purple turret: as the red one, for purple minions, firing from its two muzzles by turns; a minion that
// leaves its range from the fourth slot stays queued.
#pragma once

#include <vector>

#include "game/turrets/turret.hpp"
#include "game/turrets/turret_colours.hpp"
#include "game/turrets/turret_component.hpp"

class PurpleTower : public TurretComponent {
public:
    static constexpr const TurretColour& kColour = kPurpleTurret;

    std::vector<engine::Ref<engine::GameObject>> allEnemy;  ///< the minions of the kill-all volley
    engine::Ref<engine::GameObject> leftPart;   ///< barrel flashed by a shot from the first muzzle
    engine::Ref<engine::GameObject> rightPart;  ///< barrel flashed by a shot from the second muzzle

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A quarter of a second later: a wreck in its place, and the turret and its selection target gone.
    void Raze();

private:
    bool left = false;    // the next shot leaves from the first muzzle
    bool repeat = false;  // the kill-all volley has been fired
    friend struct Turret<PurpleTower>;
};
