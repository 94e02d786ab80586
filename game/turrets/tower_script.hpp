// The red turret: queues red minions in its range and fires at the first every two seconds. On level 1 its
// third shot shows the tutorial hint; its kill-all volley is followed by the sequence that wins the level.
#pragma once

#include <vector>

#include "game/turrets/turret.hpp"
#include "game/turrets/turret_colours.hpp"
#include "game/turrets/turret_component.hpp"

class TowerScript : public TurretComponent {
public:
    static constexpr const TurretColour& kColour = kRedTurret;

    std::vector<engine::Ref<engine::GameObject>> allEnemy;  ///< the minions of the kill-all volley
    int killCount = 0;                                      ///< ordinary shots fired

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // A quarter of a second later: a wreck in its place, and the turret and its selection target gone.
    void Raze();

private:
    bool repeat = false;  // the kill-all volley has been fired
    friend struct Turret<TowerScript>;
};
