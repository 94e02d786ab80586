/*
 * Passes the engine callbacks and Raze to Turret<PurpleTower>; without an OnTriggerStay, trigger
 * contact queues a minion only at the moment it enters.
 */
#include "game/turrets/purple_tower.hpp"

#include "platform/physics/collider.hpp"

void PurpleTower::Start() { Turret<PurpleTower>::Start(*this); }
void PurpleTower::Update() { Turret<PurpleTower>::Update(*this); }
void PurpleTower::OnTriggerEnter(engine::Collider& other) { Turret<PurpleTower>::Enter(*this, other.gameObject()); }
void PurpleTower::OnTriggerExit(engine::Collider& other) { Turret<PurpleTower>::Exit(*this, other.gameObject()); }
void PurpleTower::Raze() { Turret<PurpleTower>::Raze(*this); }
